#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr {

namespace engine {
class Image;
class Label;
}  // namespace engine

class BattleFlow;
class SimpleAnimator;
class TSRButton;

// The panel that an ability waits behind: for tiles, a character, one of its effects, a pattern, or the player's
// points. Its mode decides its layout and what OK and Cancel send. It only sends the answer, and stays open until the
// flow hides it. The three choice inputs share one set of buttons, since only one of them is ever open.
class TilePromptPanel : public Component {
public:
    // The mode labels, which are also the panel's states. Any other mode is the tile selection.
    static constexpr char kRuckusMode[] = "Ruckus";
    static constexpr char kCharacterChoiceMode[] = "CharacterChoicePrompt";
    static constexpr char kCharacterChoice6Mode[] = "CharacterChoicePrompt_6Choice";
    static constexpr char kEffectSetChoiceMode[] = "EffectSetChoicePrompt";
    static constexpr char kPatternMode[] = "ShapeSetChoicePrompt";

    // One offered choice, and the button that shows it.
    struct ChoiceInputData {
        std::string choice;  // What is sent back.
        std::string imageSymbol;
        bool enabled = false;
        bool isSelected = false;  // Patterns only.
        int index = 0;
    };

    // A button, and the choice that it shows.
    struct ChoiceButton {
        Ref<TSRButton> btn;
        Ref<Label> prompt;
        Ref<SceneObject> lockObj;
        Ref<SceneObject> selectedMark;
        Ref<Image> characterICONArt;
        ChoiceInputData choiceInputData;
    };

    void Init(BattleFlow& battle);
    bool IsOpen() const { return IsActiveAndEnabled(); }

    bool GetInRuckusInputMode() const { return tilePromptInputMode == kRuckusMode; }
    bool GetInCharacterChoiceInputMode() const {
        return tilePromptInputMode == kCharacterChoiceMode || tilePromptInputMode == kCharacterChoice6Mode;
    }
    bool GetInEffectSetChoiceInputMode() const { return tilePromptInputMode == kEffectSetChoiceMode; }
    bool GetInPatternInputMode() const { return tilePromptInputMode == kPatternMode; }
    bool GetInChoiceMode() const {
        return GetInCharacterChoiceInputMode() || GetInEffectSetChoiceInputMode() || GetInPatternInputMode();
    }

    // Lays the panel out for its mode and opens it; `targets` is the number of tiles to pick.
    void ShowTilePromptPanel(const std::string& message, int targets);
    // Also opens the panel again should it have closed.
    void UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected);
    // Forgets the mode.
    void HideTilePromptPanel();
    // Nothing while OK is not live.
    void ConfirmTilePromptPanel();
    void CancelTilePromptPanel();

    // The player's points, for a stronger ability, beside the pose of the costume that the ability's owner wears.
    static constexpr char kNoCostumePose[] = "NoCostume";
    void ShowRuckusInput(int cost, int64_t ruckusPoints, HString costumeID);
    void UpdateRuckusInputPointDisplay(int cost, int64_t ruckusPoints);
    void DoRuckusStrongFire();

    int GetNumCharacterChoices() const { return Count(choiceData); }
    // On the button that stands where the character's portrait does.
    void AddInputCharacterChoice(int button, const std::string& choice, const std::string& imageKey, bool enabled,
                                 const std::string& caption);
    void ShowCharacterChoiceInput(const std::string& prompt);
    void HideCharacterChoiceInput();
    void DoCharacterChoice(const ChoiceInputData& data);

    void AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                 const std::string& caption);
    void ShowEffectSetChoiceInput(const std::string& headerToken, int numChoices, const std::string& backgroundKey,
                                  bool isShowcase);
    void HideEffectSetChoiceInput();
    void DoEffectSetChoice(const ChoiceInputData& data);

    void AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled);
    void ShowPatternInput(const std::string& headerToken, int length);
    void HidePatternInput();
    // Toggles the choice; the pattern goes once enough are picked.
    void DoPatternChoice(const ChoiceInputData& data);
    // The picked choices, counted from 1 in the order offered, whatever order they were picked in.
    void SendPatternInput();

    const std::string& Mode() const { return tilePromptInputMode; }
    bool IsOKEnabled() const { return tilePromptOKButtonEnabled; }
    int NumPatternChoicesSelected() const { return numPatternChoicesSelected; }

private:
    TSR_REFLECTED(TilePromptPanel);

    void InitRuckusInput();
    void InitCharacterChoiceInput();
    void InitEffectSetChoiceInput();
    void InitPatternInput();
    void SetupTilePromptForRuckus(const std::string& message);
    void SetupTilePromptForChoice(const std::string& message);
    void SetupTilePromptForTileSelection(const std::string& message, int targets);
    void EnableOK(bool enable);
    void ShowButtons(int count);
    ChoiceButton& Attach(const ChoiceInputData& data);
    void OnChoiceSelected(int button);
    void OnCharacterChoiceSelected(int button);
    void OnEffectSetChoiceSelected(int button);
    void OnPatternChoiceSelected(int button);

    Ref<SimpleAnimator> thisAnimator;
    Ref<SimpleAnimator> tilePromptPanelRuckusPose;  // A state for each costume.
    Ref<Label> txtPrompt, txtSecondInputPrompt, txtRuckusReserves, txtRuckusCost;
    Ref<TSRButton> btnOK, btnCancel, btnRuckusStrongFire;
    std::vector<Ref<SceneObject>> checkhole, checkmark;
    std::vector<ChoiceButton> choice;
    Ref<SimpleAnimator> choiceBackgroundShowcase;
    Ref<Image> showcaseOrderImage;

    BattleFlow* flow = nullptr;
    std::string tilePromptInputMode;
    bool tilePromptOKButtonEnabled = false;
    std::vector<ChoiceInputData> choiceData, effectSetChoiceData, patternChoiceData;
    std::string effectSetChoicePrompt, patternInputPrompt;
    int patternLength = 0;
    int numPatternChoicesSelected = 0;
};

}  // namespace tsr
