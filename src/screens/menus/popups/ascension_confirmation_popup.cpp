/*
 * Asks the player to confirm an ascension against a chosen sacrifice, and passes the answer on as
 * flags in GameStateData. The logic class looks up the sacrifice on load and fills or empties the
 * view's slot; the view derives from it, so its button handlers call the logic's methods directly.
 * Closing and confirming each start a clip, and the events on that clip trigger the transition, so
 * the popup stays until they fire. `closing` keeps a second click from starting either again.
 */
#include "screens/menus/popups/ascension_confirmation_popup.h"

#include <algorithm>
#include <memory>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(UIAscensionConfirmationPopup, Window) {}

TSR_TYPE(TextDialogueAscension, UIAscensionConfirmationPopup) {
    TSR_FIELDS(title, confirmButtonLabel, btnClose, btnOption1, btnSacrifice, noComic, selectedComic,
               ascensionVFXComic);
    // The code plays and listens for AnimOut and both effects by these names, so a clip renamed
    // here must be renamed there too. An event on a label that never plays would leave the popup
    // open.
    TSR_FIELD(top).Clips("AnimIn AnimOut AscensionVFX_16x9 AscensionVFX_9x16");
    TSR_METHOD(OnCloseClicked);
    TSR_METHOD(OnAscendClicked);
    TSR_METHOD(OnSacrificeClicked);
}

namespace {

constexpr char kEffectLandscape[] = "AscensionVFX_16x9";
constexpr char kEffectPortrait[] = "AscensionVFX_9x16";

void PlayAscensionSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

void UIAscensionConfirmationPopup::OnCreate() {
    Window::OnCreate();
    confirmed = false;
}

void UIAscensionConfirmationPopup::OnLoad() {
    Window::OnLoad();
    GameStateData& state = *GameStateData::GetInstance();
    // No id is the normal case of a sacrifice not chosen yet, and shows the empty slot.
    if (!state.ascensionAscensionSacrificeComicInstanceID) {
        View().ClearSelectedComic();
        return;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<Comic> comic =
        comics ? comics->GetComic(*state.ascensionAscensionSacrificeComicInstanceID) : nullptr;
    // The cast is valid only after IsCharacterComic has said yes; a missing comic or one of
    // another kind ends as null progress.
    const std::shared_ptr<CharacterProgressData> progress =
        comic && comic->IsCharacterComic() ? static_cast<const ComicCharacter&>(*comic).GetCharacterProgressData()
                                           : nullptr;
    if (!progress) {
        // An id that leads to no hero must go, since OnAscendClicked looks at the id alone: with
        // it left in place the player could confirm an ascension while the slot is empty.
        state.ascensionAscensionSacrificeComicInstanceID.reset();
        View().ClearSelectedComic();
        return;
    }
    View().SetSelectedComic(ComicWidgetSmallConfig(*progress, "AscensionPopup_SmallComic"));
}

void UIAscensionConfirmationPopup::OnConfirmAscension() {
    GameStateData::GetInstance()->ascensionConfirmAscension = true;
}

void UIAscensionConfirmationPopup::OnSelectSacrifice() {
    GameStateData::GetInstance()->ascensionSelectSacrifice = true;
}

void UIAscensionConfirmationPopup::GoBack() {
    UIManager::TriggerTransition(View().UITrigger);
}

// --- The view ---

void TextDialogueAscension::OnCreate() {
    UIAscensionConfirmationPopup::OnCreate();
    LocalizeText::Show(*title, "UI_ComicInfo_AscensionPopupTitle");
    LocalizeText::Show(*confirmButtonLabel, "UI_ComicInfo_AscendToAscension");
    btnClose->AddListener(Action(this, &TextDialogueAscension::OnCloseClicked));
    btnOption1->AddListener(Action(this, &TextDialogueAscension::OnAscendClicked));
    btnSacrifice->AddListener(Action(this, &TextDialogueAscension::OnSacrificeClicked));
    ClearSelectedComic();
    PlayAscensionSound(UIAudioData::SpecialType::Open);
}

void TextDialogueAscension::OnEnable() {
    UIAscensionConfirmationPopup::OnEnable();
    // The same object can be shown again after closing, and would ignore its buttons if this
    // stayed true.
    closing = false;
    const SimpleAnimator::EventCallback out{this, &TextDialogueAscension::OnAnimOutComplete};
    const SimpleAnimator::EventCallback half{this, &TextDialogueAscension::OnEffectHalfway};
    const SimpleAnimator::EventCallback done{this, &TextDialogueAscension::OnEffectComplete};
    // Each listener is removed before it is added, as OnEnable can run more than once on one
    // object. Registered twice, OnAnimOutComplete would ask for the transition twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
    // Both effects get their events, because which of them plays is decided only at the click,
    // from the window mode at that moment.
    for (const char* effect : {kEffectLandscape, kEffectPortrait}) {
        top->RemoveEventListener(effect, half);
        top->RemoveEventListener(effect, done);
        top->AddAnimationEvent(effect, half, 0.5f);
        top->AddAnimationEvent(effect, done, 0.9f);
    }
}

void TextDialogueAscension::OnBindingDown(std::string_view bindingName) {
    // Checked first, so a name on this list is ignored even if it is the cancel or the action
    // binding.
    if (std::ranges::find(ignorableBindings, bindingName) != ignorableBindings.end()) {
        return;
    }
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayAscensionSound(UIAudioData::SpecialType::Back);
        OnCloseClicked();
    } else if (bindingName == KelmConstants::InputBinding::kAction) {
        OnAscendClicked();
    }
}

void TextDialogueAscension::SetSelectedComic(const ComicWidgetSmallConfig& config) {
    // The cover gets its own copy of the config, since the caller's may be a temporary, as in
    // OnLoad. The slot and the effect share it, so that the effect shows the sacrifice chosen.
    ComicCoverWidget::Configuration cover(std::make_shared<ComicWidgetSmallConfig>(config));
    selectedComic->Configure(cover);
    ascensionVFXComic->Configure(cover);
    noComic->SetActive(false);
    selectedComic->Object().SetActive(true);
}

void TextDialogueAscension::ClearSelectedComic() {
    noComic->SetActive(true);
    selectedComic->Object().SetActive(false);
}

void TextDialogueAscension::OnCloseClicked() {
    if (closing) {
        return;
    }
    closing = true;
    // Backing out forgets the sacrifice, so that the next showing starts with an empty slot.
    GameStateData::GetInstance()->ascensionAscensionSacrificeComicInstanceID.reset();
    top->GotoAndPlayByLabel("AnimOut");
}

void TextDialogueAscension::OnAscendClicked() {
    if (closing) {
        return;
    }
    // Without a sacrifice the button leads to choosing one. `closing` is still false here, as no
    // clip has been started.
    if (!GameStateData::GetInstance()->ascensionAscensionSacrificeComicInstanceID) {
        OnSacrificeClicked();
        return;
    }
    closing = true;
    StartSoundEvent("onAscend");
    OnConfirmAscension();
    top->GotoAndPlayByLabel(WindowManager::Mode().Value() == WindowMode::Portrait ? kEffectPortrait : kEffectLandscape);
}

void TextDialogueAscension::OnSacrificeClicked() {
    // Leaves without a closing clip and keeps the sacrifice's id, unlike OnCloseClicked.
    UIManager::TriggerTransition(UISacrificeTrigger);
    OnSelectSacrifice();
}

void TextDialogueAscension::OnAnimOutComplete() {
    GoBack();
}

void TextDialogueAscension::OnEffectHalfway() {
    StartSoundEvent("onAscend2");
}

void TextDialogueAscension::OnEffectComplete() {
    // Raised before the transition, so that the state already holds it when the next screen takes
    // over.
    GameStateData::GetInstance()->ascensionPlayRefreshVFX = true;
    UIManager::TriggerTransition(UIAscensionTrigger);
}

}  // namespace tsr
