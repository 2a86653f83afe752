/*
 * Explains in a popup why a store offer stays shut, with its content passed through GameStateData.
 * On load the outer class reads the description token and picture path, registers the picture and
 * hands both to its view, which picks a frame and fills in the text. Closing runs the other way:
 * the view plays its leaving clip, that clip's event calls GoBack, and GoBack fires the
 * transition. The view's allowInput flag guards the way out, so closing starts once per load.
 */
#include "screens/menus/dialogs/locked_pack_warning.h"

#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIBoxGachaLockedWarning, Window) {
    TSR_METHOD(GoBack);
}

TSR_TYPE(BoxGachaLockedWarning, UIBoxGachaLockedWarning) {
    TSR_FIELDS(btnClose, btnBG, bmpImage, contentLabel);
    TSR_FIELD(top).Clips("AnimOut");
    TSR_FIELD(content).Clips("Default Image");
    TSR_METHOD(Close);
}

namespace {

constexpr char kDefaultFrame[] = "Default";
constexpr char kImageFrame[] = "Image";
constexpr char kAnimOutState[] = "AnimOut";
constexpr float kClosedAt = 0.9f;

void PlayWarningSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

}  // namespace

void UIBoxGachaLockedWarning::OnLoad() {
    Window::OnLoad();
    const GameStateData& state = *GameStateData::Inst();
    std::string replacementName;
    if (state.boxGachaImagePath.IsSet()) {
        // Registered before Initialize runs, because the view then waits for a texture by this
        // name. Without a path the name stays empty, which selects the frame without a picture.
        UIManager::UpdateTextureReplacement(kTextureReplacementName, state.boxGachaImagePath);
        replacementName = kTextureReplacementName;
    }
    BoxGachaLockedWarning& view = View();
    view.Initialize(state.boxGachaLockedDescription, replacementName);
    view.allowInput = true;
    PlayWarningSound(UIAudioData::SpecialType::Open);
}

void UIBoxGachaLockedWarning::OnReleasedToPool() {
    Window::OnReleasedToPool();
    GameStateData& state = *GameStateData::Inst();
    // The game state outlives the popup: a value left here would turn up in the next warning whose
    // screen sets only the other one.
    state.boxGachaLockedDescription.clear();
    state.boxGachaImagePath = {};
}

void UIBoxGachaLockedWarning::GoBack() {
    UIManager::TriggerTransition(UITrigger::kDone);
}

void BoxGachaLockedWarning::OnCreate() {
    UIBoxGachaLockedWarning::OnCreate();
    btnClose->AddListener(Action(this, &BoxGachaLockedWarning::Close));
    btnBG->AddListener(Action(this, &BoxGachaLockedWarning::Close));
}

// Each time, as the pooled popup's animator forgets its callbacks when it closes.
void BoxGachaLockedWarning::OnEnable() {
    const SimpleAnimator::EventCallback closed{this, &BoxGachaLockedWarning::OnAnimOutComplete};
    top->RemoveEventListener(kAnimOutState, closed);
    top->AddAnimationEvent(kAnimOutState, closed, kClosedAt);
}

void BoxGachaLockedWarning::OnLoad() {
    // Stays false until the outer OnLoad has filled the view and raises it; until then Close does
    // nothing.
    allowInput = false;
    UIBoxGachaLockedWarning::OnLoad();
}

void BoxGachaLockedWarning::Initialize(std::string_view descriptionToken, std::string_view textureReplacementName) {
    SetFrame(textureReplacementName.empty() ? kDefaultFrame : kImageFrame);
    SetToken(descriptionToken);
    if (!textureReplacementName.empty()) {
        UIManager::WaitForTexture(textureReplacementName, bmpImage);
    }
}

void BoxGachaLockedWarning::SetFrame(std::string_view label) {
    content->GotoAndStopByLabel(label.empty() ? std::string_view(kDefaultFrame) : label);
}

void BoxGachaLockedWarning::SetToken(std::string_view token) {
    contentLabel->SetText(LocalizationManager::Localize(token.empty() ? "UI_VaultPopup_LockedDescription" : token));
}

void BoxGachaLockedWarning::OnBindingDown(std::string_view bindingName) {
    // The flag is tested here as well as in Close, so a cancel pressed while the popup is leaving
    // plays no sound.
    if (bindingName == KelmConstants::InputBinding::kCancel && allowInput) {
        PlayWarningSound(UIAudioData::SpecialType::Back);
        Close();
    }
}

void BoxGachaLockedWarning::Close() {
    // Reads and clears the flag in one step. The first call gets true and starts the clip; a
    // second, such as a click on btnBG during the clip, gets false and returns, so the clip does
    // not restart.
    if (!std::exchange(allowInput, false)) {
        return;
    }
    top->GotoAndPlayByLabel(kAnimOutState);
}

void BoxGachaLockedWarning::OnAnimOutComplete() {
    GoBack();
}

}  // namespace tsr
