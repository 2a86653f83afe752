/*
 * Asks the player for an answer in battle and passes it to the flow. Show stores the mode and
 * picks the animation by it, and the button handlers use the same mode to choose the flow call
 * that carries the answer. For choices, AddChoice fills the buttons first and the matching Show
 * method opens the panel afterwards. Hide empties the buttons and their count, so it has to run
 * between two sets of choices.
 */
#include "battle/screen/panels/tile_prompt_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/asset_reference_loader.h"
#include "battle/flow/battle_flow.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

// By mode.
constexpr std::array kModeLabels = {"TileSelection", "Ruckus", "CharacterChoicePrompt", "EffectSetChoicePrompt",
                                    "ShapeSetChoicePrompt"};

// With five marks and a count of 3, marks 0 to 2 are on and 3 and 4 off. A count of 0 clears the
// row, and one above the size lights it all.
void ShowFirst(const std::vector<Ref<SceneObject>>& marks, int count) {
    for (int i = 0; i < Count(marks); ++i) {
        marks[i]->SetActive(i < count);
    }
}

// Without a sprite the image is hidden, so a reused button does not keep the picture of an earlier
// choice.
void ShowPicture(Image& image, const std::string& key) {
    const SpriteReference sprite = UIManager::GetTextureReplacement(key);
    image.Object().SetActive(sprite.IsSet());
    if (sprite.IsSet()) {
        AssetReferenceLoader::SetSprite(image, sprite);
    }
}

}  // namespace

// choiceInputData is not registered: AddChoice sets it at run time and Hide clears it.
TSR_TYPE(TilePromptPanel::ChoiceButton) {
    TSR_FIELD(btn);
    TSR_FIELD(prompt);
    TSR_FIELD(lockObj);
    TSR_FIELD(selectedMark);
    TSR_FIELD(characterICONArt);
}

TSR_TYPE(TilePromptPanel, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(txtPrompt);
    TSR_FIELD(txtSecondInputPrompt);
    TSR_FIELD(txtRuckusReserves);
    TSR_FIELD(txtRuckusCost);
    TSR_FIELD(btnOK);
    TSR_FIELD(btnCancel);
    TSR_FIELD(btnRuckusStrongFire);
    TSR_FIELD(checkhole);
    TSR_FIELD(checkmark);
    TSR_FIELD(choice);
    TSR_FIELD(choiceBackgroundShowcase);
    TSR_FIELD(showcaseOrderImage);
}

void TilePromptPanel::Init(BattleFlow& battle) {
    flow = &battle;
    btnOK->AddListener({this, &TilePromptPanel::Confirm});
    btnCancel->AddListener({this, &TilePromptPanel::Cancel});
    btnRuckusStrongFire->AddListener({this, &TilePromptPanel::OnRuckusStrongFire});
    // Each listener carries its button's index, which OnChoiceSelected uses to look into the same
    // vector, so the order of the buttons must not change after this.
    for (int i = 0; i < Count(choice); ++i) {
        choice[i].btn->AddListener(TSRButtonActionData({this, &TilePromptPanel::OnChoiceSelected}, i));
    }
    Hide();
}

void TilePromptPanel::Show(Mode newMode, const std::string& message) {
    mode = newMode;
    txtPrompt->SetText(message);
    // Ruckus can be confirmed at once. Tile selection waits until UpdateTileSelection enables the
    // button, and the choice modes answer through their own buttons.
    EnableOK(mode == Mode::Ruckus);
    Object().SetActive(true);
    // The mode's number is the index, so kModeLabels must keep the order of the enum: Pattern is 4
    // and plays "ShapeSetChoicePrompt".
    thisAnimator->GotoAndPlayByLabel(kModeLabels[static_cast<int>(mode)]);
}

void TilePromptPanel::Hide() {
    mode = Mode::TileSelection;
    numChoices = 0;
    for (ChoiceButton& button : choice) {
        button.choiceInputData = {};
        button.btn->Object().SetActive(false);
    }
    choiceBackgroundShowcase->Object().SetActive(false);
    Object().SetActive(false);
}

void TilePromptPanel::EnableOK(bool enable) {
    // The flag is kept beside the button's visibility because Confirm checks it, and Confirm can
    // also be reached from a key binding.
    tilePromptOKButtonEnabled = enable;
    btnOK->Object().SetActive(enable);
}

void TilePromptPanel::ShowTileSelection(const std::string& message, int totalTiles) {
    // A single tile needs no row of holes: a total of 1 shows none, a total of 3 shows three.
    ShowFirst(checkhole, totalTiles > 1 ? totalTiles : 0);
    ShowFirst(checkmark, 0);
    Show(Mode::TileSelection, message);
}

// Goes round Show, so the mode stays and the opening animation does not restart with each tile
// picked.
void TilePromptPanel::UpdateTileSelection(const std::string& message, bool enableDone, int selected) {
    txtPrompt->SetText(message);
    EnableOK(enableDone);
    ShowFirst(checkmark, selected);
    Object().SetActive(true);
}

void TilePromptPanel::ShowRuckus(int cost, int64_t ruckusPoints) {
    UpdateRuckusInputPointDisplay(cost, ruckusPoints);
    txtSecondInputPrompt->SetText(LocalizationManager::Localize("UI_GameBoard_RuckusSecondPrompt"));
    Show(Mode::Ruckus, LocalizationManager::Localize("UI_GameBoard_RuckusPrompt"));
}

void TilePromptPanel::UpdateRuckusInputPointDisplay(int cost, int64_t ruckusPoints) {
    txtRuckusReserves->SetText(fmt::format("{}/{}", ruckusPoints, cost));
    txtRuckusCost->SetText(std::to_string(cost));
}

void TilePromptPanel::AddChoice(int button, const std::string& value, const std::string& imageKey, bool enabled,
                                const std::string& caption) {
    ChoiceButton& shown = At(choice, button);
    // isSelected is left at false, which the hidden selectedMark below has to match.
    shown.choiceInputData = {value, enabled};
    shown.prompt->SetText(caption);
    shown.prompt->Object().SetActive(!caption.empty());
    shown.lockObj->SetActive(!enabled);
    shown.selectedMark->SetActive(false);
    // A locked choice stays visible under its lock but cannot be pressed; OnChoiceSelected checks
    // the same flag again.
    shown.btn->SetInteractable(enabled);
    shown.btn->Object().SetActive(true);
    ShowPicture(*shown.characterICONArt, imageKey);
    // Counts calls, not buttons, so each button is to be filled once per prompt.
    ++numChoices;
}

void TilePromptPanel::ShowCharacterChoice(const std::string& message) {
    Show(Mode::CharacterChoice, message);
}

void TilePromptPanel::ShowEffectSetChoice(const std::string& headerToken, const std::string& backgroundKey,
                                          bool isShowcase) {
    ShowPicture(*showcaseOrderImage, backgroundKey);
    choiceBackgroundShowcase->Object().SetActive(true);
    Show(Mode::EffectSetChoice, LocalizationManager::Localize(headerToken));
    choiceBackgroundShowcase->GotoAndPlayByLabel(isShowcase ? "Showcase" : "Default");
}

void TilePromptPanel::ShowPattern(const std::string& headerToken, int length) {
    // The number of buttons that must be selected before TogglePatternChoice sends the pattern.
    patternLength = length;
    Show(Mode::Pattern, LocalizationManager::Localize(headerToken));
}

void TilePromptPanel::OnChoiceSelected(int button) {
    // A copy, because the flow may hide the panel while it handles the answer, and Hide empties
    // the button's own data.
    const ChoiceInputData data = choice[button].choiceInputData;
    if (!data.enabled) {
        return;
    }
    // A pattern tap only toggles a button, so it leaves before the OK sound, which is played once
    // the pattern is full.
    if (mode == Mode::Pattern) {
        return TogglePatternChoice(choice[button]);
    }
    WindowManager::StartSoundEvent("onTilePromptOK");
    if (mode == Mode::CharacterChoice) {
        flow->SelectedCharacterChoiceInput(data.choice);
    } else {
        flow->SelectedEffectSetChoiceInput(data.choice);
    }
}

// The full pattern is sent in the order of the buttons, which count from 1.
void TilePromptPanel::TogglePatternChoice(ChoiceButton& button) {
    if (!flow->AcceptingInput()) {
        return;
    }
    button.choiceInputData.isSelected = !button.choiceInputData.isSelected;
    button.selectedMark->SetActive(button.choiceInputData.isSelected);
    const auto isSelected = [](const ChoiceButton& other) { return other.choiceInputData.isSelected; };
    // A tap on a selected button takes it back. With a length of 3, two selected buttons wait, and
    // the tap that makes it three sends the pattern without a confirmation.
    if (std::ranges::count_if(choice, isSelected) != patternLength) {
        return;
    }
    for (int i = 0; i < Count(choice); ++i) {
        if (isSelected(choice[i])) {
            // Selected buttons 0, 2 and 5 are sent as 1, 3 and 6, whatever order they were tapped
            // in. All must be added before SelectedPatternInput ends the pattern.
            flow->AddSelectedPatternChoice(i + 1);
        }
    }
    WindowManager::StartSoundEvent("onTilePromptOK");
    flow->SelectedPatternInput();
}

void TilePromptPanel::OnRuckusStrongFire() {
    if (mode == Mode::Ruckus) {
        WindowManager::StartSoundEvent("onTilePromptOK");
        flow->SelectedRuckusInputYes();
    }
}

void TilePromptPanel::Confirm() {
    if (!tilePromptOKButtonEnabled) {
        return;
    }
    WindowManager::StartSoundEvent("onTilePromptOK");
    // In Ruckus mode the OK button is the "no" answer; the "yes" comes from OnRuckusStrongFire.
    if (mode == Mode::Ruckus) {
        flow->SelectedRuckusInputNo();
    } else {
        flow->SelectedConfirmTilePrompt();
    }
}

void TilePromptPanel::Cancel() {
    WindowManager::StartSoundEvent("onTilePromptCancel");
    // Each mode has its own cancel call. A new mode needs a case here, or Cancel would only play
    // the sound.
    switch (mode) {
        case Mode::TileSelection: return flow->SelectedCancelTilePrompt();
        case Mode::Ruckus: return flow->SelectedRuckusInputCancel();
        case Mode::CharacterChoice: return flow->SelectedCharacterChoiceInputCancel();
        case Mode::EffectSetChoice: return flow->SelectedEffectSetChoiceInputCancel();
        case Mode::Pattern: return flow->SelectedPatternInputCancel();
    }
}

}  // namespace tsr
