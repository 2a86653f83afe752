/*
 * Chooses between the support desk's SDK and its web pages, and keeps the player's login with the
 * SDK up to date. OnCreate reads the settings and starts InitAsync, which sets help only once the
 * install has succeeded. That pointer then picks the route: with it, articles open in the SDK and
 * logins go through; without it, articles open at pcUrl and logins are ignored.
 */
#include "services/support_desk_manager.h"

#include <fmt/format.h>

#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/files/settings.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "services/support_desk_service.h"

namespace tsr {

TSR_TYPE(SupportDeskManager, Component) {
    TSR_FIELD(pcUrl);
}

namespace {

// Keeps letters, digits and "-._~"; everything else is sent as %XX, so that an id cannot change the address.
std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // std::isalnum is undefined for a negative char, so the byte is made unsigned first.
        // Escaping works byte by byte: a space becomes %20 and the two UTF-8 bytes of é become
        // %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

SupportDeskManager::Settings DefaultSettings() {
    return {.appId = "pellow_platform_" + Settings::GetString("supportDeskPlatformId"),
            .domainName = Settings::GetString("supportDeskDomain")};
}

}  // namespace

void SupportDeskManager::OnCreate() {
    _inst = this;
    androidSettings = DefaultSettings();
    iosSettings = DefaultSettings();
    // An address already set on the component wins. The path's {0} and {1} stay in the text as
    // placeholders for ShowFAQ to fill.
    if (pcUrl.empty() && !androidSettings.domainName.empty()) {
        pcUrl = "https://" + androidSettings.domainName + std::string(kFaqPath);
    }
    InitAsync();
}

std::string SupportDeskManager::UserSuffix() const {
    return settings ? settings->userSuffix : std::string();
}

void SupportDeskManager::InitAsync() {
    // The SDK's own work runs off the frame; here it is only asked, a frame later.
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        // Set before help, so UserSuffix has its value by the time a login can get through.
        settings = androidSettings;
        if (settings->appId.empty()) {
            co_return;
        }
        ISupportDeskService* sdk = ISupportDeskService::Get();
        if (!sdk) {
            co_return;
        }
        try {
            sdk->Install(settings->appId, settings->domainName,
                         {{"enableLogging", true}, {"enableInAppNotification", false}});
            // Reached only when Install did not throw; after a failure help stays null and
            // IsInitialized stays false.
            help = sdk;
        } catch (const std::exception& failure) {
            Log::Warning("The support desk could not be installed: {}", failure.what());
        }
    });
}

const std::string& SupportDeskManager::GetLocale() {
    if (activeLocale.empty()) {
        activeLocale = LocalizationManager::GetLanguageCode();
    }
    return activeLocale;
}

void SupportDeskManager::ShowFAQ(std::string_view faqPublishId) {
    if (help) {
        help->ShowSingleFAQ(std::string(faqPublishId), {});
    } else if (!pcUrl.empty()) {
        Device::Get().OpenUrl(
            fmt::format(fmt::runtime(pcUrl), PercentEncode(GetLocale()), PercentEncode(faqPublishId)));
    }
}

void SupportDeskManager::SupportDeskSetUserID(std::string_view userName, std::string_view userId) {
    if (!help || userId == loggedInUserId) {
        return;
    }
    // The old player is logged out before the new one is sent. Clearing the id at once means a
    // refused login leaves it empty, so the same id can be tried again.
    if (!loggedInUserId.empty()) {
        help->Logout();
        loggedInUserId.clear();
    }
    OrderedMap<std::string, std::string> user;
    if (!userId.empty()) {
        user.Set("userId", std::string(userId));
    }
    if (!userName.empty()) {
        user.Set("userName", std::string(userName));
    }
    if (help->Login(user)) {
        loggedInUserId = userId;
    }
}

}  // namespace tsr
