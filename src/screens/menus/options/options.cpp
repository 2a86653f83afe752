/*
 * Drives the options panel from opening to closing: it picks a layout for the window mode, fills
 * the controls from values handed in, reacts to changes and passes the result on at dismissal.
 * Listeners are bound once to both layouts, while filling, saving and animating work on
 * selectedContentData, so OnLoad has to choose the layout before the setters run. Checkbox states
 * wait in the boxes until SaveOptions reads them, but volume, texture quality, resolution and
 * language changes are passed on as they happen. Closing takes two steps: Dismiss sets the
 * dismissing flag, saves and starts the closing clip, then OnAnimOutComplete sends "Done". That
 * flag also silences the controls wrapped by WhileOpen.
 */
#include "screens/menus/options/options.h"

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/render/quality.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

// The isOn flag is not listed, as it is no part of the layout: SetIsOn is the one place that
// writes it.
TSR_TYPE(OptionsView::CheckboxButton) {
    TSR_FIELD(anim);
    TSR_FIELD(btn);
}

TSR_TYPE(OptionsView::LoginButtonOptions) {
    TSR_FIELD(Login);
    TSR_FIELD(Logout);
}

// The two checkbox group lists are not listed either. OnCreate builds them from the addresses of
// the boxes named here.
TSR_TYPE(OptionsView::ContentData) {
    TSR_FIELDS(sliderSoundEffectsVolume, sliderMusicVolume, sliderSoundEffectsLabel, sliderMusicLabel);
    TSR_FIELDS(TeamRecovered, DailyReward, Shields, Events, PvP, Updates, PendingRewardsExpiring, AllianceVsAlliance);
    TSR_FIELDS(CharacterEffects, EnemyAPBarSwitch, TilePhysics, OptionalDimming, AutoFireAbilities, EffectsOncePerMatch,
               batterySaverModeOn);
    TSR_FIELDS(FullTextureQuality, MediumTextureQuality, languageDropDown);
    // A layout may lack these three. Code that touches them has to allow for null, either with a
    // test of its own or through the SetActive helpers.
    TSR_OPTIONAL_FIELDS(resolutionDropDown, mcAd, enablePushNotify);
    TSR_FIELDS(gameboardToggles, scrollContent, options, optionsContentTxtVersion, optionContentTxtUser,
               assetPreDownloads, btnDismiss);
    TSR_FIELDS(btnFacebookConnect, facebookLoginTxt, facebookSwitchTxt, facebookConnectSuccess);
    TSR_FIELDS(btnGoogleSignIn, googleLoginTxt, googleSwitchTxt, googleConnectSuccess);
    TSR_FIELDS(btnSignInWithApple, btnAppleIcon, btnAppleDelete, signInWithAppleTextAppleSignIn,
               appleSignInSpecialTextAppleSignIn, btnAppleDeleteLabel);
    TSR_FIELDS(googlePlayGames, btnGooglePlayGames, btnGooglePlayAchievements);
    TSR_FIELDS(btnEmailLogin, btnEmailDisconnect, emailLoginText, disconnectEmailText);
    TSR_FIELDS(btnPrivacyPolicy, btnTodaysNews, btnSkipTutorials, btnResetHints, btnCredits, btnFeedback, btnExit,
               btnRedeemCode);
    TSR_FIELDS(btnPrivacyPolicyLabel, btnTodaysNewsLabel, btnSkipTutorialsLabel, btnResetHintsLabel, btnCreditsLabel);
    TSR_FIELDS(btnSocialPellowForums, btnSocialFacebook, btnSocialInstagram, btnSocialTwitter, btnSocialYouTube,
               btnSocialMailingList, socialBG);
}

TSR_TYPE(OptionsView, UIOptions) {
    TSR_FIELDS(contentDataPortrait, contentDataLandscape);
    TSR_FIELD(controllerDriven).OnlyWhenGiven();
    TSR_METHOD(OnDismissClicked);
}

namespace {

constexpr float kClipEventAt = 0.9f;
// Seconds of unscaled time between two sample sounds, so a steady drag of the effects slider plays
// about four a second at most.
constexpr float kSfxSampleInterval = 0.25f;

// Without an audio manager the sound is skipped, and the caller carries on.
void PlayOptionsSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

// A null node is ignored, so callers can pass optional parts without a test. For a
// Ref<SceneObject> this overload wins over the template below.
void SetActive(const Ref<SceneObject>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Switches the whole scene object that carries the component, not the component alone, so
// everything else on that object goes with it.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) {
        component->Object().SetActive(active);
    }
}

bool IsDesktop() {
    return PlatformManager::GetPlatform() == InternalPlatform::PC;
}

}  // namespace

// The state is recorded before the null tests, so a box without an animator or a button still
// reports the right value. No listener is told, which lets SetOptions fill the boxes without the
// effects of a click.
void OptionsView::CheckboxButton::SetIsOn(bool on) {
    isOn = on;
    if (anim) {
        anim->GotoAndStopByLabel(on ? "Checked" : "Unchecked");
    }
    if (btn) {
        btn->SetAudioType(on ? UIAudioData::ButtonType::CheckBoxFalse : UIAudioData::ButtonType::CheckBoxTrue);
    }
}

void OptionsView::OnCreate() {
    UIOptions::OnCreate();
    // The lists built here point into the view's own two layouts, so they hold only while the view
    // stays where it is in memory. Their order is a contract: SetOptions and SaveOptions address
    // the boxes by position, and a box inserted in the middle would shift the settings after it.
    for (ContentData* content : {&contentDataPortrait, &contentDataLandscape}) {
        // Bound once: the controls call whichever layout is in use through the view.
        content->notificationCheckBoxGroupData = {&content->TeamRecovered,
                                                  &content->DailyReward,
                                                  &content->Shields,
                                                  &content->Events,
                                                  &content->PvP,
                                                  &content->Updates,
                                                  &content->PendingRewardsExpiring,
                                                  &content->AllianceVsAlliance};
        content->gameplayCheckBoxGroupData = {&content->CharacterEffects,  &content->EnemyAPBarSwitch,
                                              &content->TilePhysics,       &content->OptionalDimming,
                                              &content->AutoFireAbilities, &content->EffectsOncePerMatch,
                                              &content->batterySaverModeOn};
        for (CheckboxButton* box : content->notificationCheckBoxGroupData) {
            if (box->btn) {
                // The flip comes first, so the status call gets the new value: a click on an
                // unticked box reports true.
                box->btn->AddListener(WhileOpen([this, box] {
                    OnCheckboxStateSwap(*box);
                    PushNotificationStatusChanged(box->IsOn());
                }));
            }
        }
        for (CheckboxButton* box : content->gameplayCheckBoxGroupData) {
            if (box->btn) {
                box->btn->AddListener(WhileOpen([this, box] { OnCheckboxStateSwap(*box); }));
            }
        }
        // The two texture boxes are not flipped like the others. SetTextureQuality redraws both
        // from the stored choice, so a click on the ticked one leaves it ticked.
        content->FullTextureQuality.btn->AddListener(
            WhileOpen([this] { SetTextureQuality(static_cast<int>(GameApp::TextureQualitySetting::Full)); }));
        content->MediumTextureQuality.btn->AddListener(
            WhileOpen([this] { SetTextureQuality(static_cast<int>(GameApp::TextureQualitySetting::Half)); }));
        // Needs no WhileOpen wrapper, because Dismiss tests the dismissing flag itself.
        content->btnDismiss->AddListener(Action(this, &OptionsView::Dismiss));
        if (content->resolutionDropDown) {
            content->resolutionDropDown->onValueChanged += {this, &OptionsView::OnResolutionChanged};
        }
        content->languageDropDown->onValueChanged += {this, &OptionsView::OnLanguageChanged};
        content->sliderSoundEffectsVolume->onValueChanged += {this, &OptionsView::OnSoundEffectsVolumeChanged};
        content->sliderMusicVolume->onValueChanged += {this, &OptionsView::OnMusicVolumeChanged};
        BindAccountRows(*content);
    }
}

// Not at creation: the animators forget their callbacks each time that the pooled screen closes.
void OptionsView::OnEnable() {
    UIOptions::OnEnable();
    for (ContentData* content : {&contentDataPortrait, &contentDataLandscape}) {
        for (const char* clip : {"AnimIn", "AnimInPC", "AnimInWide"}) {
            const SimpleAnimator::EventCallback in{this, &OptionsView::OnAnimInComplete};
            // Removed before it is added, so that enabling the screen again cannot leave the same
            // callback registered twice on a clip.
            content->options->RemoveEventListener(clip, in);
            content->options->AddAnimationEvent(clip, in, kClipEventAt);
        }
        // These names must cover each closing clip that Dismiss can ask PlayPanelClip for. "Done"
        // is sent from this callback, so a clip left out would slide the panel away without ever
        // leaving the screen.
        for (const char* clip : {"AnimOut", "AnimOutPC", "AnimOutWide"}) {
            const SimpleAnimator::EventCallback out{this, &OptionsView::OnAnimOutComplete};
            content->options->RemoveEventListener(clip, out);
            content->options->AddAnimationEvent(clip, out, kClipEventAt);
        }
    }
}

// The fill and save methods work on the layout chosen here. Called before it, they would write to
// the previous showing's layout, or to the portrait one on the first showing.
void OptionsView::BuildContent() {
    selectedContentData =
        WindowManager::Mode().Value() == WindowMode::Portrait ? &contentDataPortrait : &contentDataLandscape;
}

void OptionsView::OnLoad() {
    BuildContent();
    PrepareAccountRows();
    ContentData& content = *selectedContentData;
    LocalizeText::Show(*content.sliderSoundEffectsLabel, "UI_Options_SoundEffects");
    LocalizeText::Show(*content.sliderMusicLabel, "UI_Options_Music");
    SetActive(content.assetPreDownloads, true);
    FillLanguages();
    // The base runs last, so whatever it does on load finds the layout chosen, the account rows
    // prepared and the languages listed.
    UIOptions::OnLoad();
}

void OptionsView::OnBindingDown(std::string_view bindingName) {
    UIOptions::OnBindingDown(bindingName);
    if (bindingName == InputBinding::kCancel) {
        PlayOptionsSound(UIAudioData::SpecialType::Back);
        Dismiss();
    }
}

// The flags are neighbouring bools, so two swapped arguments compile without complaint. Their
// order also differs from that of the gameplay boxes: autoFireAbilities is passed second but
// belongs to the fifth box.
void OptionsView::SetOptions(float fSoundEffectsVolume, float fMusicVolume, bool bTeamRecoveredIn, bool bDailyRewardsIn,
                             bool bShieldExpirationIn, bool bEventsIn, bool bPvPIn, bool bNewsAndUpdatesIn,
                             bool bPendingRewardsExpiring, bool bAllianceVsAllianceUpdates,
                             bool bHasTodaysNewsToDisplay, bool bIsFtueFinished, bool bCharacterEffects,
                             bool autoFireAbilities, bool bEnemyAPBarSwitch, bool bTilePhysicsSwitch,
                             bool bOptionalDimmingSwitch, bool batterySaverModeOn) {
    ContentData& content = *selectedContentData;
    // Set without notice, because the change handler would still compare with the previous
    // showing's initial volume and could play a sample sound as the screen opens.
    content.sliderSoundEffectsVolume->SetValueWithoutNotify(fSoundEffectsVolume);
    content.sliderMusicVolume->SetValueWithoutNotify(fMusicVolume);
    // The current volume has to be set by hand, since the slider's handler did not run.
    // SaveOptions reads these fields and not the sliders, so it would otherwise save an old
    // volume.
    initialSoundEffectsVolume = soundEffectsVolume = fSoundEffectsVolume;
    initialMusicVolume = musicVolume = fMusicVolume;

    content.btnTodaysNews->SetInteractable(bHasTodaysNewsToDisplay);
    content.btnTodaysNews->SetAudioType(bHasTodaysNewsToDisplay ? UIAudioData::ButtonType::Confirm
                                                                : UIAudioData::ButtonType::Disabled);
    if (!bIsFtueFinished) {
        SetActive(content.btnTodaysNews, false);
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Skipping needs a loaded player whose new-player event is still incomplete, and no skip
    // earlier in this run. With no player data the button stays disabled.
    const bool canSkip = !didSkipFTUE && player && !player->IsNewPlayerEventComplete();
    content.btnSkipTutorials->SetInteractable(canSkip);
    if (!canSkip) {
        content.btnSkipTutorials->SetAudioType(UIAudioData::ButtonType::Disabled);
    }

    // Each box shows its own preference. A desktop once showed the daily rewards' one in the shield's box, and the
    // save wrote it over the shield's.
    const bool notifications[] = {
        bTeamRecoveredIn, bDailyRewardsIn,   bShieldExpirationIn,     bEventsIn,
        bPvPIn,           bNewsAndUpdatesIn, bPendingRewardsExpiring, bAllianceVsAllianceUpdates};
    // Box i takes value i, so the array above needs one entry for each box, in the order set by
    // OnCreate. Index 2, for example, is Shields and takes bShieldExpirationIn.
    for (size_t i = 0; i < content.notificationCheckBoxGroupData.size(); ++i) {
        content.notificationCheckBoxGroupData[i]->SetIsOn(notifications[i]);
    }
    // The starting point for HasAnyNotificationOptionsChanged. It is taken after the boxes are
    // filled, so filling them does not count as a change.
    initialNotificationOptions.assign(content.notificationCheckBoxGroupData.size(), false);
    for (size_t i = 0; i < content.notificationCheckBoxGroupData.size(); ++i) {
        initialNotificationOptions[i] = content.notificationCheckBoxGroupData[i]->IsOn();
    }

    const bool gameplay[] = {bCharacterEffects, bEnemyAPBarSwitch, bTilePhysicsSwitch, bOptionalDimmingSwitch,
                             autoFireAbilities};
    // Runs over the five values, not the seven boxes: index 5, EffectsOncePerMatch, is filled by
    // SetOptions2, and index 6, the battery saver, by name below.
    for (size_t i = 0; i < std::size(gameplay); ++i) {
        content.gameplayCheckBoxGroupData[i]->SetIsOn(gameplay[i]);
    }
    RedrawTextureBoxes();
    content.batterySaverModeOn.SetIsOn(batterySaverModeOn);
}

// Belongs with SetOptions: SaveOptions reads this box too, so without this call it would save
// whatever state the box had before.
void OptionsView::SetOptions2(bool effectsOncePerMatch) {
    selectedContentData->EffectsOncePerMatch.SetIsOn(effectsOncePerMatch);
}

bool OptionsView::HasAnyNotificationOptionsChanged() const {
    const ContentData& content = *selectedContentData;
    // Before the first SetOptions the snapshot is empty while the group has eight boxes, so the
    // answer is true. Afterwards the sizes match and the values decide: a box clicked twice counts
    // as unchanged.
    if (content.notificationCheckBoxGroupData.size() != initialNotificationOptions.size()) {
        return true;
    }
    for (size_t i = 0; i < initialNotificationOptions.size(); ++i) {
        if (content.notificationCheckBoxGroupData[i]->IsOn() != initialNotificationOptions[i]) {
            return true;
        }
    }
    return false;
}

void OptionsView::OnCheckboxStateSwap(CheckboxButton& box) {
    box.SetIsOn(!box.IsOn());
}

void OptionsView::SetTextureQuality(int setting) {
    // Stores the choice, and sets the engine's limit as OnTextureQualityChanged does.
    GameApp::SetTextureQuality(static_cast<GameApp::TextureQualitySetting>(setting));
    // Must follow the store, because the boxes are drawn from what GameApp reports and not from
    // the argument.
    RedrawTextureBoxes();
}

void OptionsView::OnTextureQualityChanged(int setting) {
    // The setting's number serves directly as the mipmap limit, with no table between.
    // RedrawTextureBoxes relies on the same numbers, 0 for full and 1 for medium, so renumbering
    // the settings would affect both.
    engine::Quality::Textures().mipmapLimit = setting;
}

void OptionsView::RedrawTextureBoxes() {
    ContentData& content = *selectedContentData;
    const int quality = static_cast<int>(GameApp::GetTextureQuality());
    // SetIsOn also picks a sound, CheckBoxFalse for the ticked box, so it has to run before the
    // sounds are replaced below. Quality 1 unticks full and ticks medium; a value other than 0 or
    // 1 ticks neither and keeps the sounds from SetIsOn.
    content.FullTextureQuality.SetIsOn(quality == 0);
    content.MediumTextureQuality.SetIsOn(quality == 1);
    // The chosen one makes no sound: a click on it changes nothing.
    if (quality == 0) {
        content.FullTextureQuality.btn->SetAudioType(UIAudioData::ButtonType::Disabled);
        content.MediumTextureQuality.btn->SetAudioType(UIAudioData::ButtonType::CheckBoxTrue);
    } else if (quality == 1) {
        content.FullTextureQuality.btn->SetAudioType(UIAudioData::ButtonType::CheckBoxTrue);
        content.MediumTextureQuality.btn->SetAudioType(UIAudioData::ButtonType::Disabled);
    }
}

void OptionsView::OnMusicVolumeChanged(float value) {
    // Kept for SaveOptions, which does not read the slider.
    musicVolume = value;
    SetMusicVolume(value);
}

void OptionsView::OnSoundEffectsVolumeChanged(float value) {
    soundEffectsVolume = value;
    // Applied before the sample below, so that the sample is requested with the new volume already
    // set.
    SetSoundEffectsVolume(value);
    const float now = Clock::UnscaledTime();
    // Silent at the volume that the screen opened with, and within a quarter second of the last
    // sample: after one at 10.0, a change at 10.1 is silent and one at 10.25 plays. Unscaled time
    // keeps this pace even if the game's clock is slowed or stopped.
    if (value != initialSoundEffectsVolume && now - _lastSfxSliderSoundTime >= kSfxSampleInterval) {
        PlayOptionsSound(UIAudioData::SpecialType::SFXSlider);
        _lastSfxSliderSoundTime = now;
    }
}

// Also starts the opening clip, so it has to come after OnLoad has chosen the layout. The platform
// argument is ignored: PlayPanelClip asks PlatformManager instead. With a controller the dismiss
// button is hidden, and the cancel binding still closes the screen.
void OptionsView::SetUIPlatform(int /*ePlatform*/, bool bControllerDriven) {
    ContentData& content = *selectedContentData;
    SetActive(content.btnDismiss, !bControllerDriven);
    PlayPanelClip("AnimIn", "AnimInPC", "AnimInWide");
    SetActive(content.mcAd, false);
    SetActive(content.enablePushNotify, false);
    content.gameboardToggles->GotoAndStopByLabel(
        GameSettingsManager::settings().NewTileMovementActive() ? "TilePhysics" : "NoTilePhysics");
}

void OptionsView::PlayPanelClip(std::string_view portraitClip, std::string_view desktopClip,
                                std::string_view wideClip) {
    // Portrait is tested before the platform, so a desktop window in portrait mode plays "AnimIn"
    // and not "AnimInPC". The wide clip is left for other platforms outside portrait.
    const std::string_view clip = WindowManager::Mode().Value() == WindowMode::Portrait ? portraitClip
                                  : IsDesktop()                                         ? desktopClip
                                                                                        : wideClip;
    selectedContentData->options->GotoAndPlayByLabel(clip);
}

void OptionsView::SetVisibilityForGameBoard() {
    ContentData& content = *selectedContentData;
    content.scrollContent->GotoAndStopByLabel("GameBoard");
    // Buttons outside this list, such as btnResetHints, are not touched by the loop.
    for (const Ref<TSRButton>& button : {content.btnPrivacyPolicy, content.btnRedeemCode, content.btnTodaysNews,
                                         content.btnSkipTutorials, content.btnFacebookConnect, content.btnEmailLogin,
                                         content.btnCredits, content.btnFeedback, content.btnExit}) {
        SetActive(button, false);
    }
    SetSocialButtonVisibility(false);
}

void OptionsView::SetVisibilityForMetamap(bool bGSISupported, bool bAppleSignInSupported) {
    // The case with both services has to be tested first, or the Google test alone would catch it
    // and choose the state without Apple. Google without Apple gives "MetamapGoogleAvailable".
    const char* state = bGSISupported && bAppleSignInSupported ? "MetamapGoogleAndAppleAvailable"
                        : bGSISupported                        ? "MetamapGoogleAvailable"
                        : bAppleSignInSupported                ? "MetamapAppleAvailable"
                                                               : "Metamap";
    selectedContentData->scrollContent->GotoAndStopByLabel(state);
}

void OptionsView::SetVersionAndPlayer(std::string_view sVersion, std::string_view sPlayer) {
    selectedContentData->optionsContentTxtVersion->SetText(sVersion);
    selectedContentData->optionContentTxtUser->SetText(sPlayer);
}

void OptionsView::FollowLanguageInVersion(std::function<std::string()> version) {
    // The function is kept and run again on later language changes, so whatever it captures must
    // live as long as the label follows it.
    LocalizeText::Compose(*selectedContentData->optionsContentTxtVersion, std::move(version));
}

void OptionsView::ClearResolutionList() {
    // The drop-down is optional in a layout. This method and the next two do nothing where it is
    // absent.
    if (const Ref<engine::Dropdown>& dropDown = selectedContentData->resolutionDropDown) {
        dropDown->ClearOptions();
    }
}

void OptionsView::AddResolutionOption(std::string_view resolution) {
    if (const Ref<engine::Dropdown>& dropDown = selectedContentData->resolutionDropDown) {
        dropDown->AddOption(std::string(resolution));
    }
}

void OptionsView::SetResolutionIndex(int index) {
    if (const Ref<engine::Dropdown>& dropDown = selectedContentData->resolutionDropDown) {
        // Set without notice, or showing the current resolution would run OnResolutionChanged and
        // set it again.
        dropDown->SetValueWithoutNotify(index);
    }
}

void OptionsView::InitializeResolutions(int activeResolution) {
    // The argument serves only for this test: -1 keeps the present list, and any other value
    // empties it. The entries and the selection come from AddResolutionOption and
    // SetResolutionIndex.
    if (activeResolution != -1) {
        ClearResolutionList();
    }
}

void OptionsView::OnResolutionChanged(int index) {
    // The position in the list is passed on as it is, so entries must be added in the order that
    // GameApp numbers its resolutions.
    GameApp::SetResolution(index);
}

void OptionsView::FillLanguages() {
    const Ref<engine::Dropdown>& dropDown = selectedContentData->languageDropDown;
    // Kept beside the displayed names in the same order, so that OnLanguageChanged can turn a
    // chosen index back into a language.
    shownLanguages = UIOptions::OfferedLanguages();
    std::vector<std::string> names;
    int current = 0;
    for (const std::string& language : shownLanguages) {
        if (language == LocalizationManager::GetCurrentLanguage()) {
            // The count of names so far is the index that this language is about to get: with two
            // names already listed, it is 2. If no language matches, index 0 stays selected.
            current = static_cast<int>(names.size());
        }
        names.push_back(LocalizationManager::Localize("UI_Options_Language_" + language));
    }
    dropDown->SetOptions(std::move(names));
    // Set without notice, since marking the current language must not run OnLanguageChanged.
    dropDown->SetValueWithoutNotify(current);
}

void OptionsView::OnLanguageChanged(int index) {
    // An index outside the offered list, such as -1 or any index while the list is empty, is
    // ignored.
    if (index >= 0 && index < static_cast<int>(shownLanguages.size())) {
        ChangeLanguage(shownLanguages[index]);
    }
}

void OptionsView::OnAnimInComplete() {
    SetActive(selectedContentData->scrollContent, true);
}

// Not while a screen is on its way or stands over the options: it would take their closing "Done" for its own.
void OptionsView::Dismiss() {
    if (dismissing || !IsTop() || UIManager::HasPendingTransitions()) {
        return;
    }
    // Set before the clip starts, because OnAnimOutComplete sends "Done" only when it finds this
    // flag. It also turns away a second Dismiss.
    dismissing = true;
    TakeTouches(false);
    // Saved before the slide and not at its end, so the settings have been handed over by the time
    // "Done" is sent.
    SaveOptions();
    PlayPanelClip("AnimOut", "AnimOutPC", "AnimOutWide");
}

// The touches pass to the scrim while the panel slides away, but a key still presses the control that holds the
// selection: what it would do then, a dialog above all, waits for the next showing.
Action OptionsView::WhileOpen(std::function<void()> act) {
    // The flag is read at each press and not when the action is built, so the actions bound once
    // in OnCreate serve every later showing. The view is captured by bare pointer and must outlive
    // the controls that hold the action.
    return Action([this, act = std::move(act)] {
        if (!dismissing) {
            act();
        }
    });
}

// While the panel slides away its touches pass to the scrim: a control pressed then would open a dialog, which would
// take the panel's closing "Done" for its own and leave the options open with nothing on them.
void OptionsView::TakeTouches(bool takes) {
    // The group sits on the panel's root and is added on first use if the layout has none.
    selectedContentData->options->Object().GetOrAddComponent<CanvasGroup>().blocksRaycasts = takes;
}

void OptionsView::SaveOptions() {
    const ContentData& content = *selectedContentData;
    const auto on = [](const CheckboxButton* box) { return box->IsOn(); };
    const std::vector<CheckboxButton*>& note = content.notificationCheckBoxGroupData;
    const std::vector<CheckboxButton*>& play = content.gameplayCheckBoxGroupData;
    // The positions follow the lists built in OnCreate, and the arguments follow the callee's
    // order, which differs: play[4], AutoFireAbilities, goes right after play[0],
    // CharacterEffects. A change to either order has to be matched here.
    UIOptions::SaveOptions(soundEffectsVolume, musicVolume, on(note[0]), on(note[1]), on(note[2]), on(note[3]),
                           on(note[4]), on(note[5]), on(note[6]), on(note[7]), on(play[0]), on(play[4]), on(play[1]),
                           on(play[2]), on(play[3]), on(play[5]), content.batterySaverModeOn.IsOn());
}

void OptionsView::OnAnimOutComplete() {
    if (!dismissing) {
        return;  // An opening that a closing interrupted.
    }
    UIManager::TriggerTransition(UITrigger::kDone);
    // The map refresh waits for the closing, and the flag is cleared so that later closings do not
    // force another one.
    if (pendingSkipFTUERefresh) {
        pendingSkipFTUERefresh = false;
        GameStateData::Inst()->metagameMapForceRefresh = true;
    }
}

}  // namespace tsr
