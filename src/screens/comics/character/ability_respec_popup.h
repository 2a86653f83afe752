#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class AbilityRespecPopup;
class CharacterBaseData;
class ComicCharacter;
class SimpleAnimator;
class TSRButton;
class UIAbilityRespecPopupArgs;

// One ability that may lose a level: its name, colour frame, shown level (a lock at 0) and description. A press
// reports the slot that it stands for.
class DelevelAbilityInfoButton : public OssaBehaviour {
public:
    using Callback = std::function<void(int)>;

    void Init(int id, Callback onChosen, std::string_view abilityName, int colour, int shownLevel,
              std::string_view description);
    // Shows another level's text and number; `level` stays as `Init` gave it.
    void SetPreviewPreviousLevel(std::string_view description, int shownLevel, bool previousLevel);
    int GetCurrentLevelIndex() const { return level - 1; }
    void OnDelevelAbility();

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(DelevelAbilityInfoButton);

    int Id = 0;
    int level = 0;
    Callback callback;
    Ref<engine::Label> txtAbility;
    Ref<engine::Label> txtAbilityDesc;
    Ref<engine::Label> txtLabelDetail;
    Ref<SceneObject> txtPreviousLevelFlag;
    Ref<Transform> abilityValue;
    Ref<Transform> lockedIcon;
    Ref<SimpleAnimator> abilityInfo;
    Ref<TSRButton> btnAbility;
};

// Asks which other ability of a hero loses a level so that one may rise past the hero's maximum. It changes nothing in
// the record: the chosen slot goes into its arguments, and the screen that opened it trains and lowers.
class UIAbilityRespecPopup : public GenericWindow<AbilityRespecPopup, UIAbilityRespecPopup> {
public:
    static constexpr char ksTransitionRespecPopup[] = "ShowRespecOptions";

    static void TransitionToPopupScreen(std::shared_ptr<UIAbilityRespecPopupArgs> args);

    void OnLoad() override;
    void OnReleasedToPool() override;

    void SelectedPreviewDelevel(int option, int levelIndex, bool previousLevel);
    void SelectedAbilityToDelevel(int option);
    void AttemptConfirmDelevel();
    void OnConfirmDelevel();

    // Option i stands for slot i below the raised slot, and for slot i + 1 from it on.
    int SlotForOption(int option) const;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIAbilityRespecPopup);

    std::string DescriptionFor(int slot, int storedUpgradeLevel) const;

    std::shared_ptr<ComicCharacter> charComic;
    std::string characterComicIdentifier;
    const CharacterBaseData* character = nullptr;
    bool waitingOnCurrencyPurchase = false;
    bool waitingOnConfirmation = false;
    int abilityToDeleveIndex = -1;
};

// The respec popup's view: the sub-heading, an option for each other ability and two preview toggles.
class AbilityRespecPopup : public UIAbilityRespecPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void AddAbilityOption(int option, std::string_view abilityName, int colour, int shownLevel,
                          std::string_view description);
    void PreviewDelevelAbility(int option, std::string_view description, int levelIndex, bool previousLevel);
    void InitPopup(std::string_view subHeading);
    void Close();
    void OnDismissClicked();
    void OnPreviewClicked1() { OnPreviewClicked(0); }
    void OnPreviewClicked2() { OnPreviewClicked(1); }

    bool Closing() const { return closing; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AbilityRespecPopup);

    void OnPreviewClicked(int option);
    void OnOptionChosen(int option);
    void OnCloseComplete();

    Ref<SimpleAnimator> top;
    Ref<TSRButton> btnDismiss;
    std::vector<Ref<DelevelAbilityInfoButton>> delevelAbilityButtons;
    Ref<SimpleAnimator> previewToggle1;
    Ref<SimpleAnimator> previewToggle2;
    Ref<TSRButton> btnPreviewDelevelAbility1;
    Ref<TSRButton> btnPreviewDelevelAbility2;
    Ref<engine::Label> abilityRespecSubHeadingTxtSubHeading;
    bool closing = false;
};

}  // namespace tsr
