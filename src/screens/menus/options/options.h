#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/menus/options/ui_options.h"

namespace tsr::engine {
class Dropdown;
class Label;
class Slider;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The options screen's view: two complete layouts, one for each orientation, of which the one of the present mode is
// used. Settings are held in its controls until the screen is dismissed, except the volumes and the texture quality,
// which take effect at once.
class OptionsView : public UIOptions {
public:
    // A box that a click flips. Its sound tells what the next click does.
    struct CheckboxButton {
        Ref<SimpleAnimator> anim;
        Ref<TSRButton> btn;

        bool IsOn() const { return isOn; }
        void SetIsOn(bool on);

    private:
        bool isOn = false;
    };

    // A Google Play Games row: its signed-out and signed-in parts.
    struct LoginButtonOptions {
        Ref<SceneObject> Login;
        Ref<SceneObject> Logout;
    };

    // One orientation's layout.
    struct ContentData {
        Ref<engine::Slider> sliderSoundEffectsVolume, sliderMusicVolume;
        Ref<engine::Label> sliderSoundEffectsLabel, sliderMusicLabel;
        // Built on load, in the order of the notification preferences and of the gameplay settings.
        std::vector<CheckboxButton*> notificationCheckBoxGroupData, gameplayCheckBoxGroupData;
        CheckboxButton TeamRecovered, DailyReward, Shields, Events, PvP, Updates, PendingRewardsExpiring,
            AllianceVsAlliance;
        CheckboxButton CharacterEffects, EnemyAPBarSwitch, TilePhysics, OptionalDimming, AutoFireAbilities,
            EffectsOncePerMatch, batterySaverModeOn;
        CheckboxButton FullTextureQuality, MediumTextureQuality;
        Ref<engine::Dropdown> resolutionDropDown, languageDropDown;
        Ref<SimpleAnimator> gameboardToggles, scrollContent, options;
        Ref<engine::Label> optionsContentTxtVersion, optionContentTxtUser;
        Ref<SceneObject> mcAd, enablePushNotify, assetPreDownloads;
        Ref<TSRButton> btnDismiss;

        // The account rows.
        Ref<TSRButton> btnFacebookConnect;
        Ref<SceneObject> facebookLoginTxt, facebookSwitchTxt, facebookConnectSuccess;
        Ref<TSRButton> btnGoogleSignIn;
        Ref<SceneObject> googleLoginTxt, googleSwitchTxt, googleConnectSuccess;
        Ref<TSRButton> btnSignInWithApple, btnAppleIcon, btnAppleDelete;
        Ref<engine::Label> signInWithAppleTextAppleSignIn, appleSignInSpecialTextAppleSignIn, btnAppleDeleteLabel;
        LoginButtonOptions googlePlayGames;
        Ref<TSRButton> btnGooglePlayGames, btnGooglePlayAchievements;
        Ref<TSRButton> btnEmailLogin, btnEmailDisconnect;
        Ref<engine::Label> emailLoginText, disconnectEmailText;

        // The links.
        Ref<TSRButton> btnPrivacyPolicy, btnTodaysNews, btnSkipTutorials, btnResetHints, btnCredits, btnFeedback,
            btnExit, btnRedeemCode;
        Ref<engine::Label> btnPrivacyPolicyLabel, btnTodaysNewsLabel, btnSkipTutorialsLabel, btnResetHintsLabel,
            btnCreditsLabel;
        Ref<TSRButton> btnSocialPellowForums, btnSocialFacebook, btnSocialInstagram, btnSocialTwitter, btnSocialYouTube,
            btnSocialMailingList;
        Ref<SceneObject> socialBG;
    };

    // Kept for the rest of the run: the tutorials cannot be skipped twice.
    static inline bool didSkipFTUE = false;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Saves everything and closes with "Done"; a second call while closing does nothing.
    void Dismiss();
    void TakeTouches(bool takes);
    void OnDismissClicked() { Dismiss(); }
    // Hands the controls' values to the logic.
    void SaveOptions();
    void SetOptions(float fSoundEffectsVolume, float fMusicVolume, bool bTeamRecoveredIn, bool bDailyRewardsIn,
                    bool bShieldExpirationIn, bool bEventsIn, bool bPvPIn, bool bNewsAndUpdatesIn,
                    bool bPendingRewardsExpiring, bool bAllianceVsAllianceUpdates, bool bHasTodaysNewsToDisplay,
                    bool bIsFtueFinished, bool bCharacterEffects, bool autoFireAbilities, bool bEnemyAPBarSwitch,
                    bool bTilePhysicsSwitch, bool bOptionalDimmingSwitch, bool batterySaverModeOn);
    void SetOptions2(bool effectsOncePerMatch);
    bool HasAnyNotificationOptionsChanged() const;
    void SetUIPlatform(int ePlatform, bool bControllerDriven);
    void SetVisibilityForGameBoard();
    void SetVisibilityForMetamap(bool bGSISupported, bool bAppleSignInSupported);
    void SetVersionAndPlayer(std::string_view sVersion, std::string_view sPlayer);
    // The version line holds a word of the language: it is built again when the language changes.
    void FollowLanguageInVersion(std::function<std::string()> version);
    void ClearResolutionList();
    void AddResolutionOption(std::string_view resolution);
    void SetResolutionIndex(int index);
    void InitializeResolutions(int activeResolution);
    void OnResolutionExpandedOrCollapsed() {}
    void OnResolutionChanged(int index);
    void OnTextureQualityChanged(int setting);
    void OnMusicVolumeChanged(float value);
    void OnSoundEffectsVolumeChanged(float value);
    void OnCheckboxStateSwap(CheckboxButton& box);
    void OnAnimInComplete();
    void OnAnimOutComplete();

    // The account rows.
    void SetFacebookButtonState(bool linked, bool linkedElsewhere);
    void SetGoogleSignInButtonState(bool linked, bool linkedElsewhere);
    void SetAppleSignInButtonState(bool linked, bool linkedElsewhere);
    // While the server is asked to unlink the games service's account, the sign-out says so and cannot be pressed.
    void SetGooglePlayButtonVisibility(bool signedIn, bool signingOut = false);
    // While the server is asked to unlink the address, its row says so and cannot be pressed.
    void SetEmailButtonState(bool linked, std::string_view address, bool unlinking = false);
    void SetSocialButtonVisibility(bool visible);
    // Google, Facebook or Apple.
    bool IsConnectingToService() const;

    void OnFacebookConnectClicked();
    void OnGoogleSignInClicked();
    void OnAppleSignInClicked();
    void OnAppleDeleteAccountClicked();
    void OnGooglePlayClicked();
    void InvokeGooglePlay();
    void ButtonBeginVerifyEmail();
    void DisconnectFromEmail();
    void OnPrivacyPolicyClicked();
    void OnTodaysNewsClicked();
    void OnSkipTutorialClicked();
    void OnResetHintsClicked();
    void OnCreditsClicked();
    void OnFeedbackClicked();
    void OnExitClicked();
    void OnRedeemCodeClicked();
    void OnSocialPellowForumsClicked();
    void OnSocialFacebookClicked();
    void OnSocialInstagramClicked();
    void OnSocialTwitterClicked();
    void OnSocialYouTubeClicked();
    void OnSocialMailingListClicked();

    void AppleLoginFinished() { connectingToApple = false; }
    void GoogleLoginFinished() { connectingToGoogle = false; }
    void FacebookLoginFinished() { connectingToFacebook = false; }
    void OnEmailLoginFinished() { connectingToEmail = false; }
    void AppleAccountDeleted() { deletingAppleAccount = false; }
    // No sign-in started here is under way any more.
    void EndConnecting() { connectingToGoogle = connectingToFacebook = connectingToApple = connectingToEmail = false; }

    bool IsDismissing() const { return dismissing; }
    const ContentData& SelectedContent() const { return *selectedContentData; }

private:
    friend class UIOptions;
    TSR_REFLECTED(OptionsView);

    void OnCreate() override;
    void OnEnable() override;
    // A control's action, which does nothing once the options are closing.
    Action WhileOpen(std::function<void()> act);
    void BindAccountRows(ContentData& content);
    void FillLanguages();
    void OnLanguageChanged(int index);
    void BuildContent();
    void PrepareAccountRows();
    void RedrawTextureBoxes();
    void SetTextureQuality(int setting);
    void PlayPanelClip(std::string_view portraitClip, std::string_view desktopClip, std::string_view wideClip);
    void DrawSwitchRow(Ref<TSRButton> button, Ref<SceneObject> loginTxt, Ref<SceneObject> switchTxt,
                       Ref<SceneObject> successTxt, bool linked, bool linkedElsewhere);

    ContentData contentDataPortrait, contentDataLandscape;
    ContentData* selectedContentData = &contentDataPortrait;

    float initialSoundEffectsVolume = 1, soundEffectsVolume = 1;
    float initialMusicVolume = 1, musicVolume = 1;
    // Unscaled seconds.
    float _lastSfxSliderSoundTime = 0;
    std::vector<bool> initialNotificationOptions;
    // The languages that the drop-down offers, in its order.
    std::vector<std::string> shownLanguages;
    bool dismissing = false;
    bool pendingSkipFTUERefresh = false;
    bool controllerDriven = false;

    bool connectedToGoogle = false;
    bool connectingToGoogle = false, connectingToFacebook = false, connectingToApple = false, connectingToEmail = false;
    bool authenticatingWithGoogleSignIn = false, authenticatingWithFacebook = false,
         authenticatingWithAppleSignIn = false, authenticatingWithEmail = false;
    bool deletingAppleAccount = false;
};

}  // namespace tsr
