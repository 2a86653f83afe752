/*
 * Gets the remote content catalogs ready at startup and works through other catalogs when one
 * fails. ContentVersionRequest may first set a preferred and a fallback change list; it has to
 * finish before InitializeContentCatalog, which reads the preferred one at its start. That loop
 * initialises the system, updates the catalogs and, on failure, lets FallBack choose the next
 * catalog by changing catalogPathOverride, which the address rewrite reads at each request. When
 * the attempts are used up, the player is asked and the round starts again.
 */
#include "screens/startup/content_catalog_startup.h"

#include <algorithm>
#include <cctype>

#include "app/widgets/game_version_displayer.h"
#include "engine/base/log.h"
#include "engine/content/remote_content.h"
#include "engine/device/device.h"
#include "engine/text/strings.h"
#include "net/application_controller.h"
#include "net/content_version.h"
#include "screens/assets/download_retry_overlay.h"

namespace tsr {
namespace {

// Limits two separate counts: failed update checks and failed rounds of the loop.
constexpr int kMaxAttempts = 3;

void UseChangeList(const std::string& changeList) {
    ApplicationController::buildVersion().ChangeListVersion = changeList;
    if (GameVersionDisplayer* display = GameVersionDisplayer::Inst()) {
        display->RefreshVersion();
    }
}

}  // namespace

Routine ContentCatalogStartup::ContentVersionRequest() {
    const std::optional<ContentVersion> version = co_await ContentVersion::Request();
    // No answer leaves both overrides as they were, and startup goes on with them.
    if (!version) {
        co_return;
    }
    // A preferred catalog must not be older than the build; the fallback below is checked only for
    // its characters.
    if (IsValidChangeList(version->changelist) &&
        version->IsNotOlderThan(ApplicationController::buildVersion().ChangeListVersion)) {
        catalogPathOverride = version->changelist;
    }
    if (IsValidChangeList(version->fallback)) {
        catalogFallbackOverride = version->fallback;
    }
}

bool ContentCatalogStartup::IsValidChangeList(std::string_view text) {
    // The text becomes part of a catalog's file name, so "r12_3-a" passes while "a/b" and "a.b" do
    // not. The unsigned parameter matters: isalnum is undefined for negative values.
    const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    return !text.empty() && std::ranges::all_of(text, isAllowed);
}

std::string ContentCatalogStartup::OnGenerateContentCatalogPath(const std::string& address) {
    // Local addresses and other remote files pass through unchanged, as does everything once
    // FallBack has cleared the override.
    if (catalogPathOverride.empty() || !address.starts_with("http") || !Contains(address, "catalog_latest")) {
        return address;
    }
    std::string rewritten = address;
    for (const std::string extension : {".bin", ".json", ".hash"}) {
        // With the override "r12", "catalog_latest.json" becomes "catalog_r12.json". The extension
        // is part of the match, so other names that begin the same way stay as they are.
        rewritten = ReplaceAll(rewritten, "catalog_latest" + extension, "catalog_" + catalogPathOverride + extension);
    }
    Log::Info("[Content] {}", rewritten);
    return rewritten;
}

void ContentCatalogStartup::LogContentLoadException(const ContentHandle& operation) {
    // The error is lowered first because the phrase is matched in lower case. Being offline is an
    // expected state and so only a warning.
    const bool isOffline = Contains(ToLowerAscii(operation.Error()), "cannot connect to destination host");
    Log::Write(isOffline ? LogLevel::Warning : LogLevel::Error,
               fmt::format("[Content] {}: {}", operation.DebugName(), operation.Error()));
}

void ContentCatalogStartup::LogContentLoadExceptionWith404Check(const ContentHandle& operation) {
    if (Contains(operation.Error(), "404 Not Found")) {
        // Not logged, only remembered: UpdateCatalogs uses it to decide whether another check is
        // worth the wait.
        wasCatalogError404 = true;
    } else {
        LogContentLoadException(operation);
    }
}

Routine ContentCatalogStartup::InitializeContentCatalog(std::function<Routine()> waitForInternet) {
    const std::string preferred = catalogPathOverride;
    if (!preferred.empty()) {
        UseChangeList(preferred);
    }
    // Read after the preferred list was applied, so this is the preferred one if there is one and
    // the build's own if not. It is put back after the player has been asked.
    const std::string changeList = ApplicationController::buildVersion().ChangeListVersion;
    RemoteContent::SetAddressRewrite(&OnGenerateContentCatalogPath);
    Content::SetErrorHandler({this, &ContentCatalogStartup::LogContentLoadExceptionWith404Check});

    while (true) {
        Outcome outcome = Outcome::Failed;
        if (co_await InitializeContentSystem()) {
            co_await waitForInternet();
            outcome = co_await UpdateCatalogs();
        }
        if (outcome == Outcome::Ready) {
            break;
        }
        if (outcome == Outcome::CheckAgain) {
            // The wait grows with the count: one second after the first failed check, two after
            // the second. The third failed check no longer comes here.
            co_await WaitSeconds(static_cast<float>(catalogRetryCount));
            continue;
        }
        FallBack();
        co_await NextFrame();
        RemoteContent::Reset();
        co_await NextFrame();
        // With both overrides set, a round tries the preferred catalog, the fallback and the
        // latest, and then asks the player. The counters and the preferred catalog are then
        // restored for a new round.
        if (retryCount >= kMaxAttempts) {
            co_await AskPlayer(preferred);
            retryCount = catalogRetryCount = 0;
            catalogPathOverride = preferred;
            UseChangeList(changeList);
        }
    }
    // The handler bound to this object gives way to one that needs no object, and later addresses
    // are no longer rewritten.
    Content::SetErrorHandler(&LogContentLoadException);
    RemoteContent::SetAddressRewrite(nullptr);
}

Task<bool> ContentCatalogStartup::InitializeContentSystem() {
    const ContentHandle initialisation = RemoteContent::Initialize();
    co_await initialisation;
    // The result and the error are read before Release gives up the handle.
    const bool succeeded = initialisation.Succeeded();
    if (!succeeded) {
        ++displayErrorMessages["The content system failed to initialise: " + initialisation.Error()];
    }
    initialisation.Release();
    co_return succeeded;
}

Task<ContentCatalogStartup::Outcome> ContentCatalogStartup::UpdateCatalogs() {
    const Handle<std::vector<std::string>> check = RemoteContent::CheckForCatalogUpdates();
    const std::vector<std::string> outdated = co_await check;
    const bool wasChecked = check.Succeeded();
    const std::string error = fmt::format("[{}] {}", ToString(check.Status()), check.Error());
    check.Release();
    if (!wasChecked) {
        // A 404 while online means that the catalog is not there, so checking again would not help
        // and the next catalog gets its turn. Otherwise the first two failures ask for another
        // check.
        if (++catalogRetryCount < kMaxAttempts && !(wasCatalogError404 && Device::Get().IsOnline())) {
            co_return Outcome::CheckAgain;
        }
        ++displayErrorMessages["Failed to check for catalog updates. Error: " + error];
        co_return Outcome::Failed;
    }
    if (outdated.empty()) {
        co_return Outcome::Ready;
    }

    // The cached dependencies of each outdated catalog are cleared before the update; the handles
    // are released without waiting for them.
    for (const std::string& catalog : outdated) {
        RemoteContent::ClearDependencyCache(catalog).Release();
    }
    const ContentHandle update = RemoteContent::UpdateCatalogs();
    co_await update;
    const bool wasUpdated = update.Succeeded();
    update.Release();
    if (!wasUpdated) {
        ++displayErrorMessages["Failed to update catalogs."];
        Log::Warning("Failed to update catalogs.");
    }
    co_return wasUpdated ? Outcome::Ready : Outcome::Failed;
}

void ContentCatalogStartup::FallBack() {
    // The next catalog is judged by its own errors.
    wasCatalogError404 = false;
    // The fallback has its turn only on the first failure of a round. Without one, the first
    // failure goes straight from the preferred catalog to the latest.
    if (++retryCount == 1 && !catalogFallbackOverride.empty()) {
        Log::Info("[Content] Falling back to the catalog '{}'.", catalogFallbackOverride);
        catalogPathOverride = catalogFallbackOverride;
        UseChangeList(catalogFallbackOverride);
    } else if (!catalogPathOverride.empty()) {
        Log::Info("[Content] Falling back to the latest catalog.");
        catalogPathOverride.clear();
    } else {
        constexpr char kMessage[] = "The content system failed to initialise even with no catalog overrides.";
        ++displayErrorMessages[kMessage];
        Log::Error("{}", kMessage);
    }
}

Routine ContentCatalogStartup::AskPlayer(std::string preferred) {
    // Added before the summary is built and before the caller sets retryCount to zero, so the
    // total covers all rounds.
    totalRetries += retryCount;
    Log::Error("Failed to use provided catalogs (Preferred: {}, Fallback: {}). Showing the Error Popup to players.",
               preferred, catalogFallbackOverride);
    const Promise<> answered;
    // The answer itself is not looked at: whichever it is, the loop tries again.
    DownloadRetryOverlay::DisplayFailedOverlayPopup([answered](PopupResult) { answered.SetResult(); },
                                                    {.errorCode = TakeErrorSummary(),
                                                     .showPopupUI = true,
                                                     .popupType = PopupTemplateType::AddressablesInitFailed,
                                                     .blockIgnoring = true});
    co_await answered.GetFuture();
}

std::string ContentCatalogStartup::TakeErrorSummary() {
    std::string summary = fmt::format("Total Retries: {}", totalRetries);
    for (const auto& [message, count] : displayErrorMessages) {
        // A message seen twice reads "2x" before its text; one seen once stands alone.
        summary += count > 1 ? fmt::format("\n{}x {}", count, message) : "\n" + message;
    }
    // The next popup lists only new errors, while the total of retries goes on.
    displayErrorMessages.Clear();
    return summary;
}

}  // namespace tsr
