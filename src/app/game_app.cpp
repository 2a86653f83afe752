/*
 * Connects the application's life cycle, pauses, links, version check and store callbacks to the
 * managers that do the work. OnCreate installs this object's table of store callbacks and
 * remembers the one before, to which the callbacks also pass their calls; OnDestroy puts that one
 * back. OpenURL sorts links into internal triggers, support addresses and those for the device.
 * The version check has two halves: IssueVersionCheck asks the server, and HandleVersionCheckData
 * judges a record and keeps it, which ends the asking once the record is initialized.
 */
#include "app/game_app.h"

#include <algorithm>

#include "app/app_reports.h"
#include "app/app_server.h"
#include "app/app_store.h"
#include "app/commands/debug_command.h"
#include "app/settings/application_settings.h"
#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_manager.h"
#include "core/events/event_dispatcher.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/version_data.h"

namespace tsr {

TSR_TYPE(GameApp, Component) {}
TSR_TYPE(GameMain, Component) {}

TSR_COMMAND(GameApp, DebugResetCacheCleanVersion, {DebugCategory::Misc});

namespace {

constexpr std::string_view kInternalScheme = "tsr_internal://";
constexpr std::string_view kDeveloperTriggerPrefixes[] = {"Cheat", "Debug", "KelmGameCommand"};

void PauseBoardSounds(bool paused) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->SetSoundPaused(paused, "bus:/SFX/Down");
        audio->SetSoundPaused(paused, "bus:/SFX/gameboard");
    }
}

void FireTransitions(std::string_view list) {
    for (const std::string& entry : Split(list, ',')) {
        const std::string_view trigger = Trim(entry);
        // The entry is trimmed before the test, so a space after the comma does not hide a prefix.
        // Outside a developer build, "Shop, DebugMenu" fires "Shop" and refuses "DebugMenu"; a
        // refusal does not stop the rest of the list.
        if (kDeveloperBuild || !GameApp::IsDeveloperTrigger(trigger)) {
            UIManager::TriggerTransition(trigger);
        } else {
            Log::Warning("GameApp::OpenURL - Refused the developer trigger '{}'", trigger);
        }
    }
}

// Those of the store pages in the settings, such as "market".
std::vector<std::string> StoreSchemes() {
    const GameMainSettings& settings = GameMain::settings();
    std::vector<std::string> schemes;
    for (const std::string& url :
         {settings.GameUpdateURLAndroid, settings.GameUpdateURLIOS, settings.GameUpdateURLPC}) {
        // An address without a colon adds nothing, and two with the same scheme add it twice.
        if (Contains(url, ":")) {
            schemes.push_back(url.substr(0, url.find(':')));
        }
    }
    return schemes;
}

}  // namespace

GameMainSettings& GameMain::settings() {
    return Deref(GlobalCacheManager::Data().gameMainSettings);
}

void GameApp::OnCreate() {
    _inst = this;
    currentVirtuals = {{this, &GameApp::CanHandlePurchasedItems},
                       {this, &GameApp::OnItemPurchased},
                       {this, &GameApp::OnItemInfoRefreshed}};
    // The table is filled before it is installed, because the engine may call through it from then
    // on. What was there before may be null, so the callbacks test it.
    previousVirtuals = std::exchange(EngineVirtuals::engineVirtuals, &currentVirtuals);
    EventDispatcher::Subscribe(UIManager::GetUIStateChangeEventId(), &OnUIStateChange);
    PlatformManager::onPlatformSignInStatusChanged += {this, &GameApp::OnPlatformSignInStatusChanged};
    FacebookManager::onSignInStatusChanged += {this, &GameApp::OnPlatformSignInStatusChanged};
    ApplyTextureQualitySetting(GetTextureQuality());
    SetRecommendedAsyncQualitySettings();
}

void GameApp::OnDestroy() {
    // If another table has been installed since, it is left in place.
    if (EngineVirtuals::engineVirtuals == &currentVirtuals) {
        EngineVirtuals::engineVirtuals = previousVirtuals;
    }
}

void GameApp::OnFocus(bool focused) {
    AppReports::Get().ScheduleFtueRetentionNotification(focused);
}

void GameApp::OnUIStateChange(std::span<const Arg>) {
    UIManager::BroadcastEvent("SCRIPT_OnEnteredUIState");
}

void GameApp::ApplyPlayerData(PlayerData& playerData) {
    if (sessionRunning) {
        return;
    }
    playerData.OnSessionStarted();
    AppReports& reports = AppReports::Get();
    reports.SchedulePlayWithMeLocalNotification();
    reports.StartAnalytics();
    if (playerData.battleCount == 0) {
        reports.OnFirstExperience();
    }
    sessionRunning = true;
}

void GameApp::Pause() {
    // Only the step from 0 to 1 has an effect. The board hears of it before the sounds stop, and
    // UnPause goes in the opposite order.
    if (pauseCounter++ == 0) {
        onBoardPaused(true);
        PauseBoardSounds(true);
    }
}

void GameApp::UnPause() {
    // A call without a matching Pause does nothing. After two pauses the first call only lowers
    // the count to 1, and the board stays paused.
    if (pauseCounter > 0 && --pauseCounter == 0) {
        PauseBoardSounds(false);
        onBoardPaused(false);
    }
}

void GameApp::SetPaused(bool paused) {
    // Neither the board nor its sounds are told, even when the count leaves or reaches zero. It is
    // held at zero or above because IsPaused takes any other value for a pause.
    pauseCounter = std::max(0, pauseCounter + (paused ? 1 : -1));
}

void GameApp::OpenURL(std::string_view url) {
    url = Trim(url, "'\"");
    // This prefix lies within the internal scheme, so it is tested first. Any other internal
    // address that the support desk does not take ends here and is not passed to the device.
    if (url.starts_with(kTransitionsUrl)) {
        FireTransitions(url.substr(kTransitionsUrl.size()));
    } else if (!AppReports::Get().OpenSupportDeskURL(url) && !url.starts_with(kInternalScheme)) {
        Device::Get().OpenUrl(std::string(url), StoreSchemes());
    }
}

bool GameApp::IsDeveloperTrigger(std::string_view trigger) {
    return std::ranges::any_of(kDeveloperTriggerPrefixes,
                               [&](std::string_view prefix) { return trigger.starts_with(prefix); });
}

void GameApp::ShowAppStoreToRateThisApp() {
    PlatformManager::Inst()->ShowAppStoreReview();
}

void GameApp::IssueVersionCheck() const {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    const bool isKnown = lastKelmVersionRequestData && lastKelmVersionRequestData->IsInitialized();
    // With no player loaded the request goes out. A loaded player holds it back until
    // IsOldFTUEFinished is true.
    if (!isKnown && (!player || player->IsOldFTUEFinished())) {
        app_server::RequestVersions();
    }
}

void GameApp::HandleVersionCheckData(const std::shared_ptr<const KelmVersionRequestData>& data) {
    using namespace UICondition;
    const std::array<std::string_view, 4> busy{kAtGameBoard, kInJustInTimeIAPFlow, kInUIInterstitialIAPFlow,
                                               kKelmCommercePurchasing};
    // A record that arrives at a busy moment is not kept either. If none was held before,
    // IssueVersionCheck can therefore ask again later.
    if (!data || std::ranges::any_of(busy, &UIManager::GetCondition)) {
        return;
    }
    // The requirement goes first and is raised each time. On build 5, a required 6 raises its
    // dialog whatever is recommended, while a required 4 with a recommended 6 raises the other
    // one.
    if (!data->required.IsLessThanOrEqualToCurrentBuild()) {
        UIManager::SetCondition(kRequiredDialogUp, true);
    } else if (!data->recommended.IsLessThanOrEqualToCurrentBuild() && data != lastKelmVersionRequestData) {
        UIManager::SetCondition(kRecommendedDialogUp, true);
    }
    lastKelmVersionRequestData = data;
}

std::string GameApp::GetGameUpdateURL() {
    const InternalPlatform platform = PlatformManager::GetPlatform();
    switch (platform) {
        case InternalPlatform::PC: return GameMain::settings().GameUpdateURLPC;
        case InternalPlatform::IOS: return GameMain::settings().GameUpdateURLIOS;
        case InternalPlatform::Android: return GameMain::settings().GameUpdateURLAndroid;
        // The caller gets an empty address for a platform without a page.
        default: Log::Error("Invalid platform: {}", static_cast<int>(platform)); return {};
    }
}

bool GameApp::CanHandlePurchasedItems() const {
    // One yes is enough, so the earlier table can accept purchases before this game's own data is
    // ready.
    if (previousVirtuals && previousVirtuals->canHandlePurchasedItems()) {
        return true;
    }
    // The store is asked last, only when a player and the comic manager are there.
    return PlayerDataLoader::LoadedPlayerData() && ComicManager::GetInstance() &&
           AppStore::Get().CanHandlePurchasedItems();
}

void GameApp::OnItemPurchased(const std::string& itemId, EPurchaseResult result,
                              const PurchaseReceiptData& receipt) const {
    // Both receive each purchase, the earlier table first; its answer does not keep the store from
    // being told.
    if (previousVirtuals) {
        previousVirtuals->onItemPurchased(itemId, result, receipt);
    }
    AppStore::Get().OnItemPurchased(itemId, result, receipt);
}

void GameApp::OnItemInfoRefreshed(ERefreshResult result) const {
    if (previousVirtuals) {
        previousVirtuals->onItemInfoRefreshed(result);
    }
    AppStore::Get().OnItemInfoRefreshed(result);
}

}  // namespace tsr
