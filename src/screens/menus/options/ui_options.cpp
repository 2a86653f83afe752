/*
 * Fills the options view from the player's record on load, and turns the view's values back into a
 * record when they are saved. In between, the volume setters act on the audio buses at once, while
 * the record waits for SaveOptions. A quit or a pause with the screen open asks the view to save,
 * unless it is already being dismissed. Update compares the accounts and the window's place in
 * each frame, so that a finished link shows without an event. Without a loaded record OnLoad
 * leaves the screen, and the later hooks check for one again.
 */
#include "screens/menus/options/ui_options.h"

#include <array>

#include <fmt/format.h>

#include "app/common/kelm_utilities.h"
#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/options.h"
#include "core/controls/tsr_button.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/slider.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "platform/sdk/platform.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/menus/options/options.h"
#include "services/notification_manager.h"
#include "services/notification_util.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIOptions, Window) {}

namespace {

bool IsLoaded() {
    return PlayerDataLoader::LoadedPlayerData() != nullptr;
}

// No manager counts as finished: only a manager that is there and reports an unfinished tutorial
// gives false.
bool IsFtueFinished() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    return !ftue || ftue->IsFTUEFinished();
}

}  // namespace

void UIOptions::OnLoad() {
    Window::OnLoad();
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        UIManager::TriggerTransition(UITrigger::kDone);
        return;
    }
    OptionsView& view = View();
    const tsr::Options& options = player->options;
    const NotificationPreferences& notes = options.notificationPrefs;
    const EventsManager* events = EventsManager::GetInstance();
    // The arguments go by position and most are plain booleans, so two swapped neighbours would
    // still compile. The tile physics setting has more than an on and off reading at the source:
    // anything but TernaryTrue is shown as off.
    view.SetOptions(options.soundEffectsVolume, options.musicVolume, notes.teamRecovered, notes.dailyRewards,
                    notes.shieldExpiration, notes.events, notes.pvp, notes.newsAndUpdates, notes.pendingRewardsExpiring,
                    notes.allianceVsAlliance, events && events->HasCurrentlyDisplayableServerMessages(),
                    IsFtueFinished(), options.characterEffects, options.autoFireAbilities,
                    player->ShouldEnemyAPBarSwitch(), options.useTilePhysics == Ternary::TernaryTrue,
                    options.dimBoardOnEnemyTurn, tsr::Options::BatterySaverModeOn());
    view.SetOptions2(options.effectsOncePerMatch);

    if (UIManager::GetCondition(ksOptionsOnGameBoard)) {
        view.SetVisibilityForGameBoard();
    } else {
        const sdk::IPlatformSDK* sdk = sdk::Platform::SDK();
        const bool google = sdk && sdk->PlatformId() == sdk::PlatformIdentifier::GooglePlayGames;
        const bool apple =
            PlatformManager::GetPlatform() == InternalPlatform::IOS && GameSettingsManager::GetAppleSignInEnabled();
        view.SetVisibilityForMetamap(google, apple);
    }

    if (PlatformManager::GetPlatform() == InternalPlatform::PC) {
        // A negative index leaves the list untouched. Otherwise the old entries go first, so that
        // a second load doesn't double them, and the index is set last, when the row it points to
        // exists.
        if (const int active = GameApp::GetActiveRenderModeIndex(); active >= 0) {
            view.ClearResolutionList();
            for (const ResolutionOption& resolution : GameApp::GetAvailableResolutions()) {
                view.AddResolutionOption(resolution.text);
            }
            view.SetResolutionIndex(active);
        }
    }

    RefreshAuthenticationUI();
    // Starts as true, so that the first Update doesn't take the newly opened window for one that
    // has come back to the top and call EndConnecting.
    wasTop = true;
    GameStateData::Inst()->UIOptionsPushNotificationStatusDirty = true;

    // The view keeps this function to build the line again in another language, so it holds the
    // name and not the player pointer. The version text is fetched anew on each call. A player
    // "Nova" on version "1.0" gives "[Nova] 1.0"; without a name only "1.0" is left.
    const auto versionLine = [name = player->GetName()] {
        const std::string version = KelmUtilities::GetVersionString();
        return name.empty() ? version : fmt::format("[{0}] {1}", name, version);
    };
    const GameClient* client = GameClient::GetInstance();
    // The counter and the size follow each other without a separator: GUID "G", counter 12 and
    // size 345 give "G-12345". Without a client both are 0, which gives "G-00".
    view.SetVersionAndPlayer(versionLine(), fmt::format("{0}-{1}{2}", player->GetPublicGUID(),
                                                        client ? client->GetStatistic(GameClient::SaveCounter) : 0,
                                                        client ? client->GetStatistic(GameClient::SaveSize) : 0));
    view.FollowLanguageInVersion(versionLine);
    view.SetUIPlatform(0, false);
}

void UIOptions::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->ClearLockedButton();
    }
}

void UIOptions::OnEnable() {
    Window::OnEnable();
    // OnDisable must remove the same pairs of object and method; a handler left behind would still
    // be called on a disabled window.
    PlatformManager::onPlatformSignInStatusChanged += {this, &UIOptions::OnPlatformSignInStatusChanged};
    FacebookManager::onSignInStatusChanged += {this, &UIOptions::OnFacebookStatusChanged};
}

void UIOptions::OnDisable() {
    PlatformManager::onPlatformSignInStatusChanged -= {this, &UIOptions::OnPlatformSignInStatusChanged};
    FacebookManager::onSignInStatusChanged -= {this, &UIOptions::OnFacebookStatusChanged};
    if (GameStateData* state = GameStateData::Inst()) {
        state->UIOptionsOpen = false;
    }
    Window::OnDisable();
}

void UIOptions::OnQuit() {
    if (IsLoaded() && !View().IsDismissing()) {
        View().SaveOptions();
        // The record's quit may have come first: what was just asked for is written all the same.
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            player->FinishSavingAtQuit();
        }
    }
    Window::OnQuit();
}

void UIOptions::OnPause(bool paused) {
    // Only the way into the pause saves; the call with `paused` false on return writes nothing.
    if (paused && IsLoaded() && !View().IsDismissing()) {
        View().SaveOptions();
    }
    Window::OnPause(paused);
}

void UIOptions::Update() {
    // A link started here ends with its windows: whatever it came to, the buttons answer again. A link made while the
    // player was signed in already brings no sign-in event, which would leave them dead until the next showing.
    const bool top = IsTop();
    if (top && !wasTop) {
        View().EndConnecting();
    }
    // Stored in each frame, so that EndConnecting runs once for each return to the top: with `top`
    // false, false, true, true it runs in the third frame only.
    wasTop = top;
    if (IsLoaded() && AccountState() != shownAccounts) {
        RefreshAuthenticationUI();
    }
    GameStateData* state = GameStateData::Inst();
    // An unset flag counts as clean. While no record is loaded the flag stays up, and is handled
    // in the first frame that has one.
    if (state && state->UIOptionsPushNotificationStatusDirty.value_or(false) && IsLoaded()) {
        UpdateEnablePushNotifyState();
    }
}

void UIOptions::UpdateEnablePushNotifyState() {
    // Lowers the flag that brought Update here; left up, it would bring Update here in each frame.
    // The state isn't checked for null, so a caller has to do that first, as Update does.
    GameStateData::Inst()->UIOptionsPushNotificationStatusDirty = false;
}

void UIOptions::PushNotificationStatusChanged(bool boxIsOn) {
    // Computed at once, so that a save before the player answers the permission request already
    // has the right value, and again when the answer comes. The callback holds a Ref and tests it,
    // since the window may be gone by then.
    RecomputePushDirty();
    NotificationManager* notifications = NotificationManager::Inst();
    if (boxIsOn && notifications) {
        notifications->RequestAuthorization(true, [self = Ref(this)](bool /*granted*/) {
            if (self) {
                self->RecomputePushDirty();
            }
        });
    }
}

void UIOptions::RecomputePushDirty() {
    localPushNotificationStatusDirty = View().HasAnyNotificationOptionsChanged();
}

void UIOptions::SetMusicVolume(float volume) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->SetCategoryVolume("bus:/Music", volume);
    }
}

void UIOptions::SetSoundEffectsVolume(float volume) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->SetCategoryVolume("bus:/SFX", volume);
    }
}

void UIOptions::SaveOptions(float fSoundEffectsVolume, float fMusicVolume, bool bTeamRecovered, bool bDailyRewards,
                            bool bShieldExpiration, bool bEvents, bool bPvP, bool bNewsAndUpdates,
                            bool bPendingRewardsExpiring, bool bAllianceVsAlliance, bool bCharacterEffects,
                            bool bAutoFireAbilities, bool bEnemyAPBarSwitch, bool bUseTilePhysics,
                            bool bDimBoardOnEnemyTurn, bool effectsOncePerMatch, bool batterySaverModeOn) {
    // Starts from default values and not from the player's current options, so an option added to
    // the screen must also be set here, or each save would put its default into the record.
    tsr::Options options;
    options.soundEffectsVolume = fSoundEffectsVolume;
    options.musicVolume = fMusicVolume;
    NotificationPreferences& notes = options.notificationPrefs;
    notes.teamRecovered = bTeamRecovered;
    notes.dailyRewards = bDailyRewards;
    notes.shieldExpiration = bShieldExpiration;
    notes.events = bEvents;
    notes.pvp = bPvP;
    notes.newsAndUpdates = bNewsAndUpdates;
    notes.pendingRewardsExpiring = bPendingRewardsExpiring;
    notes.allianceVsAlliance = bAllianceVsAlliance;
    options.characterEffects = bCharacterEffects;
    options.autoFireAbilities = bAutoFireAbilities;
    options.enemyAPBarSwitch = bEnemyAPBarSwitch ? Ternary::TernaryTrue : Ternary::TernaryFalse;
    options.useTilePhysics = bUseTilePhysics ? Ternary::TernaryTrue : Ternary::TernaryFalse;
    options.dimBoardOnEnemyTurn = bDimBoardOnEnemyTurn;
    options.effectsOncePerMatch = effectsOncePerMatch;
    tsr::Options::SetBatterySaverMode(batterySaverModeOn);

    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    // Both requests are lowered once carried out, so that a second save in the same showing, such
    // as a pause followed by closing, doesn't repeat them. Without a record they stay pending.
    if (resetHints) {
        player->ResetHelpPopupTracking();
        resetHints = false;
    }
    if (skipTutorials) {
        player->SetTutorialsCompleted();
        skipTutorials = false;
    }
    player->SetOptions(options);
    // The status itself is passed back as it was; the call is made for the changed preferences.
    // The last argument is true for a save on quit or pause, which happen only while the view
    // isn't being dismissed.
    if (localPushNotificationStatusDirty) {
        player->SetClientPushNotificationStatus(player->GetClientPushNotificationStatus(), true,
                                                !View().IsDismissing());
    }
    player->TryScheduleExpiringPendingRewardNotifications();
    player->SaveToSaveGame();

    // Storing a box as off doesn't by itself withdraw notifications scheduled earlier, so they are
    // cancelled here. This runs on each save with the box off, not just when it has changed.
    if (!bTeamRecovered) {
        NotificationUtil::CancelNotifications(std::array{KelmLocalNotificationID::LocalNotificationTeamRecovered});
    }
    if (!bDailyRewards) {
        NotificationUtil::CancelPlayWithMeNotifications();
        NotificationUtil::CancelNotifications(std::array{KelmLocalNotificationID::LocalNotificationDailyReward1,
                                                         KelmLocalNotificationID::LocalNotificationDailyReward2,
                                                         KelmLocalNotificationID::LocalNotificationDailyReward3});
    }
    if (!bAllianceVsAlliance) {
        NotificationUtil::CancelAvANotifications();
    }
    player->TryScheduleShieldLocalNotification();
}

std::vector<std::string> UIOptions::OfferedLanguages() {
    return LocalizationManager::ShippedLanguages();
}

void UIOptions::ChangeLanguage(std::string_view languageName) {
    if (LocalizationManager* localization = LocalizationManager::GetInstance()) {
        // The choice is written out before the texts change. Without a localization manager
        // neither happens, so the stored language can't run ahead of a game that was unable to
        // switch.
        Preferences::SetString(LocalizationManager::kLanguagePreference, languageName);
        Preferences::Save();
        localization->ChangeLanguage(languageName);
    }
}

}  // namespace tsr
