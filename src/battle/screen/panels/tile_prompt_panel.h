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
// points. It only sends the answer, and stays open until the flow hides it.
class TilePromptPanel : public Component {
public:
    enum class Mode { TileSelection, Ruckus, CharacterChoice, EffectSetChoice, Pattern };

    // One offered choice.
    struct ChoiceInputData {
        std::string choice;
        bool enabled = false;
        bool isSelected = false;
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

    void ShowTileSelection(const std::string& message, int totalTiles);
    void UpdateTileSelection(const std::string& message, bool enableDone, int selected);
    void ShowRuckus(int cost, int64_t ruckusPoints);
    void UpdateRuckusInputPointDisplay(int cost, int64_t ruckusPoints);
    // The choices come first, each for a button of its own.
    int GetNumChoices() const { return numChoices; }
    void AddChoice(int button, const std::string& choice, const std::string& imageKey, bool enabled,
                   const std::string& caption = {});
    void ShowCharacterChoice(const std::string& message);
    void ShowEffectSetChoice(const std::string& headerToken, const std::string& backgroundKey, bool isShowcase);
    void ShowPattern(const std::string& headerToken, int length);
    void Hide();

    void Confirm();
    void Cancel();

private:
    TSR_REFLECTED(TilePromptPanel);

    void Show(Mode newMode, const std::string& message);
    void EnableOK(bool enable);
    void OnChoiceSelected(int button);
    void TogglePatternChoice(ChoiceButton& button);
    void OnRuckusStrongFire();

    Ref<SimpleAnimator> thisAnimator;
    Ref<Label> txtPrompt, txtSecondInputPrompt, txtRuckusReserves, txtRuckusCost;
    Ref<TSRButton> btnOK, btnCancel, btnRuckusStrongFire;
    std::vector<Ref<SceneObject>> checkhole, checkmark;
    std::vector<ChoiceButton> choice;
    Ref<SimpleAnimator> choiceBackgroundShowcase;
    Ref<Image> showcaseOrderImage;

    BattleFlow* flow = nullptr;
    Mode mode = Mode::TileSelection;
    bool tilePromptOKButtonEnabled = false;
    int numChoices = 0;
    int patternLength = 0;
};

}  // namespace tsr
