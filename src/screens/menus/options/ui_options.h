#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/auth_types.h"
#include "engine/time/date_time.h"

namespace tsr {

class OptionsView;

// An address that the settings give for a page (privacy, terms, support): a path is a page of the game's own server.
// In the player's language.
std::string LocalizedPageURL(std::string_view configured);

// The options screen's logic: it keeps the settings in the player's record, links and unlinks the sign-ins, and opens
// the pages and screens that the options offer. The main menu and the battle screen open it on "Options"; the
// condition "OptionsOnGameBoard" says which, and the battle's variant shows no account rows and no links.
class UIOptions : public GenericWindow<OptionsView, UIOptions> {
public:
    static constexpr char ksOptionsOnGameBoard[] = "OptionsOnGameBoard";

    void OnLoad() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;

    void UpdateEnablePushNotifyState();
    // Writes the settings back into the record, with their notification side effects. Without a loaded record only
    // the battery saver, a preference of the device, is kept.
    void SaveOptions(float fSoundEffectsVolume, float fMusicVolume, bool bTeamRecovered, bool bDailyRewards,
                     bool bShieldExpiration, bool bEvents, bool bPvP, bool bNewsAndUpdates,
                     bool bPendingRewardsExpiring, bool bAllianceVsAlliance, bool bCharacterEffects,
                     bool bAutoFireAbilities, bool bEnemyAPBarSwitch, bool bUseTilePhysics, bool bDimBoardOnEnemyTurn,
                     bool effectsOncePerMatch, bool batterySaverModeOn);
    // After a notification box has flipped: whether the preferences must go to the server, and the permission.
    void PushNotificationStatusChanged(bool boxIsOn);
    // The bus volumes alone; the record takes them on save.
    void SetMusicVolume(float volume);
    void SetSoundEffectsVolume(float volume);

    // The account rows.
    void RefreshAuthenticationUI();
    void OnPlatformSignInStatusChanged();
    void OnFacebookStatusChanged();
    void AuthenticateWithFacebook();
    void AuthenticateWithGoogleSignIn();
    void AuthenticateWithAppleSignIn();
    void AuthenticateWithEmailSignIn();
    void AuthenticateWithAppleDeleteAccount() { DeleteAccount(); }
    // Opens the deletion page for this player and device.
    void DeleteAccount();
    void DisconnectFromLinkedEmail();
    void GooglePlayLogIn();
    void GooglePlayLogOut();
    void GooglePlayGames();

    // The links.
    void ShowPrivacyPolicy();
    void TodaysNews();
    void OpenFeedbackForm();
    void SelectedExit();
    // Opens the address that the settings give the channel, for this platform or for all; nothing without one.
    void OpenSocialChannelURL(std::string_view channelKey);
    void SkipTutorials();
    // The languages whose texts ship, by name ("English", "French"), in the order of the languages' file.
    static std::vector<std::string> OfferedLanguages();
    // Switches the game's texts to that language, and keeps the choice on the device.
    void ChangeLanguage(std::string_view languageName);
    void ResetHints() { resetHints = true; }

    // The deletion page's address for these values: `salt` is the setting that the deletion service shares.
    static std::string DeleteAccountLink(std::string_view baseUrl, std::string_view playerName,
                                         std::string_view publicGuid, std::string_view deviceId, std::string_view salt);
    // The part of the device's identifier that the deletion page is given.
    static std::string DeleteAccountDeviceId(std::string_view deviceId);

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // The settings are kept only when the screen closes: a game quit or sent away with the screen open keeps them too,
    // as the system may end it there.
    void OnQuit() override;
    void OnPause(bool paused) override;

    // Starts the account-linking flow for that type.
    void StartAuthConnect(AuthConnectType type);

    DateTime timeOfLastSound;
    bool localPushNotificationStatusDirty = false;
    bool resetHints = false;
    bool skipTutorials = false;
    // The ways to sign in as the rows last showed them: a link or an unlink that ends while the screen is open shows.
    std::string shownAccounts;
    // The screen was the top window in the last frame.
    bool wasTop = false;

private:
    TSR_REFLECTED(UIOptions);

    void RecomputePushDirty();
    // What the account rows show, as a text that changes when any of it does.
    static std::string AccountState();
};

}  // namespace tsr
