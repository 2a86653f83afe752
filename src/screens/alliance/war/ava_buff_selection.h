#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"

namespace tsr::engine {
class Animator;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVABuffSelection;
class CurrencyWidget;
class TSRButton;
struct BuffSelectionResult;

// One toggle of the blessing window: a buff, with its name and description, or an affiliation, with its name.
class BuffSelectionOption : public OssaBehaviour {
public:
    // `toggledCallback` hears the option's index when it is switched on, and -1 when it is switched off.
    void Initialise(int selectionIndex, Delegate<void(int)> toggledCallback);
    // A buff names a character definition whose first ability describes it; a buff without one hides the option.
    void SetDisplayData(std::string_view identifier, bool affiliation);
    void SetToggleState(bool isToggled);
    void OnButtonClicked();

    bool isOn() const { return _isOn; }
    int selectionIndex() const { return _selectionIndex; }
    std::string NameText() const;
    std::string DescriptionText() const;

private:
    TSR_REFLECTED(BuffSelectionOption);

    Ref<engine::Label> buffNameText;
    Ref<engine::Label> buffDescText;
    Ref<engine::Animator> toggleAnimator;  // "On", "Off"
    Ref<TSRButton> button;

    int _selectionIndex = -1;
    bool _isOn = false;
    Delegate<void(int)> toggledCallback;
};

// One orientation's view of the blessing window: a row of buffs, a row of affiliations and the confirm button.
class AVABuffSelectionUI : public OssaBehaviour {
public:
    void Initialize(AVABuffSelection& window, const BuffSelectionResult& result);
    // Shows as many choices as there are options, and hides the options left over.
    void SetAvailableBuffs(const std::vector<std::string>& buffs, const std::vector<std::string>& affiliations);
    void RefreshUI();
    void OnBuffOptionSelected(int optionIndex);
    void OnAffiliationOptionSelected(int optionIndex);
    void OnConfirmButtonPressed();

    const std::vector<Ref<BuffSelectionOption>>& BuffOptions() const { return buffOptions; }
    const std::vector<Ref<BuffSelectionOption>>& AffiliationOptions() const { return affiliationOptions; }
    TSRButton* ConfirmButton() const { return confirmButton.Get(); }

private:
    TSR_REFLECTED(AVABuffSelectionUI);

    Ref<CurrencyWidget> currencyWidget;
    std::vector<Ref<BuffSelectionOption>> buffOptions;
    std::vector<Ref<BuffSelectionOption>> affiliationOptions;
    Ref<TSRButton> confirmButton;
    Ref<AVABuffSelection> buffSelection;
};

// The window in which an alliance picks its blessing for the war: one buff and the affiliation (hero category) that
// it favours, from the choices that the server offers. Both orientation views share the choice, which it holds.
class AVABuffSelection : public Window {
public:
    int SelectedBuffIndex = -1;  // -1: nothing chosen.
    int SelectedAffiliationIndex = -1;

    void OnLoad() override;
    void OnWindowModeChanged(WindowMode mode) override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnBackButton();
    // Fires "Back".
    void ExitMenu();
    // False unless both indexes name one of the offered choices.
    bool GetSelectedOptions(std::string& buff, std::string& affiliation) const;
    // The same index again changes nothing.
    void SetBuffSelected(int optionIndex);
    void SetAffiliationSelected(int optionIndex);
    void RefreshUI();
    void UpdateUIAspect(bool landscape);
    AVABuffSelectionUI* currentUI() const;
    // Sends the choice; on success the window closes, on a refusal the server's message shows.
    void Confirm();

    const std::shared_ptr<BuffSelectionResult>& SelectionData() const { return buffSelectionData; }

private:
    TSR_REFLECTED(AVABuffSelection);

    void OnSelectReply(bool success, const std::string& message, std::string buff, std::string affiliation);

    Ref<AVABuffSelectionUI> portraitUI;
    Ref<AVABuffSelectionUI> landscapeUI;
    std::shared_ptr<BuffSelectionResult> buffSelectionData;
};

// The blessing in force, as the war overlay shows it. Each text is optional: reading a missing one gives none, and
// writing it does nothing.
class AVABuffListingUI : public OssaBehaviour {
public:
    std::optional<std::string> buff() const;
    void buff(std::string_view value);
    std::optional<std::string> description() const;
    void description(std::string_view value);
    std::optional<std::string> affiliation() const;
    void affiliation(std::string_view value);

private:
    TSR_REFLECTED(AVABuffListingUI);

    Ref<engine::Label> _buff;
    Ref<engine::Label> _description;
    Ref<engine::Label> _affiliation;
};

}  // namespace tsr
