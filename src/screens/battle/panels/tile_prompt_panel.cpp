/*
 * Runs the prompt that asks the player for tiles, a Ruckus decision, a character, an effect set or
 * a pattern. `tilePromptInputMode` is the shared state: each Show method sets it first,
 * `ShowTilePromptPanel` picks its setup by it, and the button handlers use it to choose which
 * `BattleFlow` method to call. Choices are added before their input is shown, since the lists'
 * sizes decide layout or numbering, and hiding an input empties its list. The choice buttons are
 * common to three inputs and carry a copy of the choice last attached to them.
 */
#include "screens/battle/panels/tile_prompt_panel.h"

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

// The state of the tile selection, whose mode has no label of its own.
constexpr char kTileSelectionState[] = "TileSelection";

// Activates the first `count` marks and deactivates the rest, so 0 hides the whole row and a count
// beyond its size shows all of it.
void ShowFirst(const std::vector<Ref<SceneObject>>& marks, int count) {
    for (int i = 0; i < Count(marks); ++i) {
        marks[i]->SetActive(i < count);
    }
}

// A key without a replacement hides the image, so no picture from an earlier use is left showing.
void ShowPicture(Image& image, const std::string& key) {
    const SpriteReference sprite = UIManager::GetTextureReplacement(key);
    image.Object().SetActive(sprite.IsSet());
    if (sprite.IsSet()) {
        AssetReferenceLoader::SetSprite(image, sprite);
    }
}

}  // namespace

TSR_TYPE(TilePromptPanel::ChoiceButton) {
    TSR_FIELD(btn);
    TSR_FIELD(prompt);
    TSR_FIELD(lockObj);
    TSR_FIELD(selectedMark);
    TSR_FIELD(characterICONArt);
}

TSR_TYPE(TilePromptPanel, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(tilePromptPanelRuckusPose);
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

// `flow` is not owned, so the battle has to outlive the panel. The panel ends up inactive until
// one of the Show methods, or `UpdateTilePromptMessage`, activates it.
void TilePromptPanel::Init(BattleFlow& battle) {
    flow = &battle;
    btnOK->AddListener({this, &TilePromptPanel::ConfirmTilePromptPanel});
    btnCancel->AddListener({this, &TilePromptPanel::CancelTilePromptPanel});
    InitRuckusInput();
    InitCharacterChoiceInput();
    InitEffectSetChoiceInput();
    InitPatternInput();
    Object().SetActive(false);
}

void TilePromptPanel::InitRuckusInput() {
    btnRuckusStrongFire->AddListener({this, &TilePromptPanel::DoRuckusStrongFire});
}

// The buttons are shared by the three choice inputs; each click goes to whichever of them is open.
void TilePromptPanel::InitCharacterChoiceInput() {
    choiceData.clear();
    for (int i = 0; i < Count(choice); ++i) {
        // The index bound here is what `OnChoiceSelected` receives, so it must match the button's
        // place in `choice`.
        choice[i].btn->AddListener(TSRButtonActionData({this, &TilePromptPanel::OnChoiceSelected}, i));
        choice[i].btn->Object().SetActive(false);
    }
}

void TilePromptPanel::InitEffectSetChoiceInput() {
    choiceBackgroundShowcase->GotoAndPlayByLabel("Default");
    choiceBackgroundShowcase->Object().SetActive(false);
    effectSetChoiceData.clear();
}

void TilePromptPanel::InitPatternInput() {
    patternChoiceData.clear();
}

// Picks the setup by the current mode, which therefore has to be set before this call. With no
// mode it is a tile selection, the one case that uses `targets`; the others pass 0.
void TilePromptPanel::ShowTilePromptPanel(const std::string& message, int targets) {
    if (GetInRuckusInputMode()) {
        SetupTilePromptForRuckus(message);
    } else if (GetInChoiceMode()) {
        SetupTilePromptForChoice(message);
    } else {
        SetupTilePromptForTileSelection(message, targets);
    }
    Object().SetActive(true);
}

// OK is enabled from the start because here it is an answer in itself, the refusal.
void TilePromptPanel::SetupTilePromptForRuckus(const std::string& message) {
    txtPrompt->SetText(message);
    EnableOK(true);
    btnRuckusStrongFire->Object().SetActive(true);
}

// A choice is made by touching its button, so there is nothing for OK to confirm.
void TilePromptPanel::SetupTilePromptForChoice(const std::string& message) {
    txtPrompt->SetText(message);
    EnableOK(false);
    btnRuckusStrongFire->Object().SetActive(false);
}

void TilePromptPanel::SetupTilePromptForTileSelection(const std::string& message, int targets) {
    txtPrompt->SetText(message);
    EnableOK(false);
    btnRuckusStrongFire->Object().SetActive(false);
    thisAnimator->GotoAndPlayByLabel(kTileSelectionState);
    // One tile needs no row of holes.
    if (targets > 1) {
        // Holes for the tiles wanted, with no marks yet: for 3 targets, three holes show and
        // `UpdateTilePromptMessage` fills them as tiles are selected.
        ShowFirst(checkhole, targets);
        ShowFirst(checkmark, 0);
    } else {
        ShowFirst(checkhole, 0);
    }
}

// Refreshes an open prompt without rerunning its setup, so the mode, animation and holes stay as
// they were. `selected` is a count: 2 lights the first two marks, whichever tiles were chosen.
void TilePromptPanel::UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) {
    txtPrompt->SetText(message);
    EnableOK(enableDone);
    ShowFirst(checkmark, selected);
    Object().SetActive(true);
}

// Clearing the mode makes the next plain `ShowTilePromptPanel` a tile selection. The choice lists
// are not emptied here; the Hide method of each input does that first.
void TilePromptPanel::HideTilePromptPanel() {
    tilePromptInputMode.clear();
    Object().SetActive(false);
    choiceBackgroundShowcase->Object().SetActive(false);
}

// Keeps the flag and the button's visibility together; `ConfirmTilePromptPanel` tests the flag, so
// change both through here.
void TilePromptPanel::EnableOK(bool enable) {
    tilePromptOKButtonEnabled = enable;
    btnOK->Object().SetActive(enable);
}

void TilePromptPanel::ConfirmTilePromptPanel() {
    if (!tilePromptOKButtonEnabled) {
        return;
    }
    WindowManager::StartSoundEvent("onTilePromptOK");
    if (GetInRuckusInputMode()) {
        // In this mode OK declines; accepting has its own button, handled by `DoRuckusStrongFire`.
        flow->SelectedRuckusInputNo();
    } else {
        flow->SelectedConfirmTilePrompt();
    }
}

// Tells the battle which input was cancelled. Apart from the showcase background, the panel does
// not hide itself or clear its mode here.
void TilePromptPanel::CancelTilePromptPanel() {
    if (GetInEffectSetChoiceInputMode()) {
        choiceBackgroundShowcase->Object().SetActive(false);
    }
    WindowManager::StartSoundEvent("onTilePromptCancel");
    if (GetInRuckusInputMode()) {
        flow->SelectedRuckusInputCancel();
    } else if (GetInCharacterChoiceInputMode()) {
        flow->SelectedCharacterChoiceInputCancel();
    } else if (GetInEffectSetChoiceInputMode()) {
        flow->SelectedEffectSetChoiceInputCancel();
    } else if (GetInPatternInputMode()) {
        flow->SelectedPatternInputCancel();
    } else {
        flow->SelectedCancelTilePrompt();
    }
}

void TilePromptPanel::ShowRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) {
    tilePromptInputMode = kRuckusMode;
    thisAnimator->GotoAndPlayByLabel(kRuckusMode);
    // The pose's label is the costume's own ID, with a fixed label when there is no costume.
    tilePromptPanelRuckusPose->GotoAndPlayByLabel(costumeID.IsEmpty() ? kNoCostumePose : costumeID.ToString());
    UpdateRuckusInputPointDisplay(cost, ruckusPoints);
    ShowTilePromptPanel(LocalizationManager::Localize("UI_GameBoard_RuckusPrompt"), 0);
    txtSecondInputPrompt->SetText(LocalizationManager::Localize("UI_GameBoard_RuckusSecondPrompt"));
}

// Reserves come first and are not capped: 120 points against a cost of 100 read "120/100".
void TilePromptPanel::UpdateRuckusInputPointDisplay(int cost, int64_t ruckusPoints) {
    txtRuckusReserves->SetText(fmt::format("{}/{}", ruckusPoints, cost));
    txtRuckusCost->SetText(std::to_string(cost));
}

void TilePromptPanel::DoRuckusStrongFire() {
    if (GetInRuckusInputMode()) {
        WindowManager::StartSoundEvent("onTilePromptOK");
        flow->SelectedRuckusInputYes();
    }
}

// Shows the buttons from 0 up to `count`, so choices have to occupy the lowest places without
// gaps.
void TilePromptPanel::ShowButtons(int count) {
    for (int i = 0; i < Count(choice); ++i) {
        choice[i].btn->Object().SetActive(i < count);
    }
}

// Resets the whole look of a shared button, as the previous input may have left a lock, mark or
// picture on it. The caption is left to the caller.
TilePromptPanel::ChoiceButton& TilePromptPanel::Attach(const ChoiceInputData& data) {
    ChoiceButton& button = At(choice, data.index);
    // Stored as a copy, because the list that `data` lives in can grow or be emptied while the
    // button remains.
    button.choiceInputData = data;
    button.lockObj->SetActive(!data.enabled);
    button.selectedMark->SetActive(false);
    button.btn->SetInteractable(data.enabled);
    ShowPicture(*button.characterICONArt, data.imageSymbol);
    return button;
}

// Offers the click to all three inputs; each handler checks the mode and ignores a click that is
// not its own.
void TilePromptPanel::OnChoiceSelected(int button) {
    OnCharacterChoiceSelected(button);
    OnEffectSetChoiceSelected(button);
    OnPatternChoiceSelected(button);
}

// Here the caller names the button, whereas the other two inputs number their choices in the order
// they are added.
void TilePromptPanel::AddInputCharacterChoice(int button, const std::string& value, const std::string& imageKey,
                                              bool enabled, const std::string& caption) {
    const ChoiceInputData& data = choiceData.emplace_back(ChoiceInputData{value, imageKey, enabled, false, button});
    ChoiceButton& shown = Attach(data);
    shown.prompt->SetText(caption);
    shown.prompt->Object().SetActive(!caption.empty());
}

void TilePromptPanel::ShowCharacterChoiceInput(const std::string& prompt) {
    // Up to three choices use the small layout and four or more the large one. The count comes
    // from the list, so the choices must be added before this call.
    tilePromptInputMode = GetNumCharacterChoices() > 3 ? kCharacterChoice6Mode : kCharacterChoiceMode;
    thisAnimator->GotoAndPlayByLabel(tilePromptInputMode);
    ShowButtons(GetNumCharacterChoices());
    ShowTilePromptPanel(prompt, 0);
}

void TilePromptPanel::HideCharacterChoiceInput() {
    choiceData.clear();
    HideTilePromptPanel();
}

void TilePromptPanel::OnCharacterChoiceSelected(int button) {
    DoCharacterChoice(At(choice, button).choiceInputData);
}

void TilePromptPanel::DoCharacterChoice(const ChoiceInputData& data) {
    // The mode test matters because the button keeps its copy after the input is hidden. `enabled`
    // is tested again, besides the button having been made non-interactable.
    if (GetInCharacterChoiceInputMode() && data.enabled) {
        WindowManager::StartSoundEvent("onTilePromptOK");
        flow->SelectedCharacterChoiceInput(data.choice);
    }
}

void TilePromptPanel::AddInputEffectSetChoice(const std::string& value, const std::string& imageKey, bool enabled,
                                              const std::string& caption) {
    // Read before the choice is added, so the first gets button 0 and the next button 1.
    const int button = Count(effectSetChoiceData);
    ChoiceButton& shown =
        Attach(effectSetChoiceData.emplace_back(ChoiceInputData{value, imageKey, enabled, false, button}));
    shown.prompt->SetText(caption);
    shown.prompt->Object().SetActive(!caption.empty());
}

// `numChoices` sets how many buttons show, independently of the list, so it should match the
// number of choices added.
void TilePromptPanel::ShowEffectSetChoiceInput(const std::string& headerToken, int numChoices,
                                               const std::string& backgroundKey, bool isShowcase) {
    tilePromptInputMode = kEffectSetChoiceMode;
    effectSetChoicePrompt = headerToken;
    thisAnimator->GotoAndPlayByLabel(kEffectSetChoiceMode);
    choiceBackgroundShowcase->Object().SetActive(true);
    // Without a picture of its own, the panel keeps the one it had.
    if (!backgroundKey.empty()) {
        ShowPicture(*showcaseOrderImage, backgroundKey);
    }
    choiceBackgroundShowcase->GotoAndPlayByLabel(isShowcase ? "Showcase" : "Default");
    ShowButtons(numChoices);
    ShowTilePromptPanel(LocalizationManager::Localize(effectSetChoicePrompt), 0);
}

void TilePromptPanel::HideEffectSetChoiceInput() {
    effectSetChoiceData.clear();
    HideTilePromptPanel();
}

void TilePromptPanel::OnEffectSetChoiceSelected(int button) {
    DoEffectSetChoice(At(choice, button).choiceInputData);
}

void TilePromptPanel::DoEffectSetChoice(const ChoiceInputData& data) {
    if (GetInEffectSetChoiceInputMode() && data.enabled) {
        WindowManager::StartSoundEvent("onTilePromptOK");
        flow->SelectedEffectSetChoiceInput(data.choice);
    }
}

// A pattern's choices show no lock; a disabled one only refuses the touch.
void TilePromptPanel::AddInputPatternChoice(const std::string& value, const std::string& imageKey, bool enabled) {
    const int button = Count(patternChoiceData);
    ChoiceButton& shown =
        Attach(patternChoiceData.emplace_back(ChoiceInputData{value, imageKey, enabled, false, button}));
    shown.lockObj->SetActive(false);
    shown.prompt->Object().SetActive(false);
}

// Starts afresh: the counter, each record's flag and each mark are reset together, because
// `DoPatternChoice` adjusts all three by one step at a time.
void TilePromptPanel::ShowPatternInput(const std::string& headerToken, int length) {
    tilePromptInputMode = kPatternMode;
    patternInputPrompt = headerToken;
    patternLength = length;
    numPatternChoicesSelected = 0;
    thisAnimator->GotoAndPlayByLabel(kPatternMode);
    // The buttons are shared, so only those with a pattern's choice show.
    ShowButtons(Count(patternChoiceData));
    for (ChoiceInputData& data : patternChoiceData) {
        data.isSelected = false;
        At(choice, data.index).selectedMark->SetActive(false);
    }
    ShowTilePromptPanel(LocalizationManager::Localize(patternInputPrompt), 0);
}

void TilePromptPanel::HidePatternInput() {
    patternChoiceData.clear();
    HideTilePromptPanel();
}

void TilePromptPanel::OnPatternChoiceSelected(int button) {
    DoPatternChoice(At(choice, button).choiceInputData);
}

// Each touch toggles a choice, and reaching `patternLength` sends the pattern at once without OK.
// With a length of 2, selecting A, deselecting A, then selecting B and C gives counts 1, 0, 1, 2
// and sends on C.
void TilePromptPanel::DoPatternChoice(const ChoiceInputData& data) {
    if (!GetInPatternInputMode() || !data.enabled) {
        return;
    }
    // The toggle is kept in the list, not in the button's copy, since `SendPatternInput` reads the
    // list.
    ChoiceInputData& record = At(patternChoiceData, data.index);
    record.isSelected = !record.isSelected;
    numPatternChoicesSelected += record.isSelected ? 1 : -1;
    At(choice, data.index).selectedMark->SetActive(record.isSelected);
    if (numPatternChoicesSelected == patternLength) {
        SendPatternInput();
    }
}

// Reports choices in list order, not in the order touched, and numbers them from 1: records 0 and
// 3 are sent as 1 and 4. They have to be handed over before `SelectedPatternInput` closes the
// answer.
void TilePromptPanel::SendPatternInput() {
    for (int u = 0; u < Count(patternChoiceData); ++u) {
        if (patternChoiceData[u].isSelected) {
            flow->AddSelectedPatternChoice(u + 1);
        }
    }
    WindowManager::StartSoundEvent("onTilePromptOK");
    flow->SelectedPatternInput();
}

}  // namespace tsr
