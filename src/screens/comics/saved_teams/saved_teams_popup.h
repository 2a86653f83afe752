#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <string_view>
#include <vector>
#include "core/text/input_field_utils.h"

#include "app/ui/dialogs/ui_text_dialog.h"
#include "app/ui/window.h"
#include "app/widgets/lists/scrollable_element.h"
#include "core/events/event_dispatcher.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class CharacterPortraitWidget;
class ReRecycleScrollingList;
class SavedTeamRowWidget;
class SavedTeamView;
class SimpleAnimator;

class TSRButton;

// The pair of buttons on the team selection that saves the team being assembled and opens the saved teams.
class SavedTeamsButtonsWidget : public Component {
public:
    // Enabled only with a player record loaded and saved teams unlocked.
    void EnableIfFeatureSupported();
    void SetButtonsActive(bool enable);
    void OnClickedOpen();
    void OnClickedSave();

    Ref<TSRButton> btnOpen;
    Ref<TSRButton> btnSave;
    // Played when a team was saved.
    Ref<SimpleAnimator> teamRemovedPopup;
    // Reused for every save.
    std::shared_ptr<SavedTeamView> currentTeam;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(SavedTeamsButtonsWidget);
};

// Lists the saved teams, one row each, and empty rows for the free slots: apply, rename or remove a team.
class SavedTeamsPopup : public Window {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnReleasedToPool() override;

    void BuildTeamList();
    std::string GenerateUniqueTeamName() const;
    bool ValidateTeamName(std::string_view sNewTeamName);
    static int MinimumNameLength();
    static int MaximumNameLength();
    static bool AllowCustomNames();
    static std::string NameRestrictedCharacterSet();
    void OnTeamRowSelectButtonPressed(SavedTeamRowWidget& row);
    void OnTeamRowRemoveButtonPressed(SavedTeamRowWidget& row);
    void OnSavedTeamRemoved();
    void OnClickedDismiss();
    void StartClosing();

    Ref<SimpleAnimator> invalidTeamName;
    Ref<ReRecycleScrollingList> scrollingList;
    Ref<SavedTeamRowWidget> rowTemplate;
    Ref<engine::Label> topContentSlotCountTxtSlotCount;
    std::vector<std::shared_ptr<SavedTeamView>> teamViews;
    Ref<TSRButton> btnDismiss;
    bool closing = false;
    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> topContentTeamRemovedPopup;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SavedTeamsPopup);

    void OnSavedTeamRemovedEvent(EventArgs args);
    void OnAnimOutComplete();
    // The row whose name is being edited, if any.
    SavedTeamRowWidget* RenamingRow() const;

    bool subscribed = false;
};

// One row of the saved teams list: the name, the members' portraits and the buttons; no team for an empty slot.
class SavedTeamRowWidget : public ScrollableElement {
public:
    struct SavedTeamRowWidgetData {
        std::shared_ptr<SavedTeamView> team;
        std::function<void(SavedTeamRowWidget&)> onTeamRowSelectButtonPressed;
        std::function<void(SavedTeamRowWidget&)> onTeamRowRemoveButtonPressed;
        std::function<bool(std::string_view)> validateTeamName;
    };

    // The list's fill call: no data, or data of another kind, gives an empty row.
    void Setup(const Arg& data) override;
    void Init(const SavedTeamRowWidgetData& data);
    void InitEmpty();
    void InitShared();
    void UpdateFrame();
    void OnClickedSelect();
    void OnClickedRemove();
    void OnClickedEditName();
    void OnClickedSubmitName();
    void OnClickedCancelRename();
    void DoneEditingName();
    // Closes an open rename; true when there was one.
    bool TryCancel();
    void StartClosing();
    void OnAnimOutComplete();

    Vec2 rectSize() const override { return _rectSize; }

    std::shared_ptr<SavedTeamView> team;
    std::function<void(SavedTeamRowWidget&)> onSelectCallback;
    std::function<void(SavedTeamRowWidget&)> onRemoveCallback;
    std::function<bool(std::string_view)> validateNameCallback;
    bool isAvailable = false;
    std::vector<Ref<CharacterPortraitWidget>> characterPortraits;
    Ref<TSRButton> btnSelect;
    Ref<TSRButton> btnRemove;
    Ref<TSRButton> btnEditName;
    Ref<TSRButton> btnSaveName;
    Ref<TSRButton> teamNameTextInputSubmitTeamNameOverlay;
    Ref<SceneObject> teamNameTextInput;
    Ref<engine::TextInput> txtTeamNameTextInput;
    // Says which characters a team's name cannot hold, from the moment that one is typed until the field opens again.
    Ref<engine::Label> txtTeamNameCharacterRefused;
    Ref<engine::Label> teamNameLabelTeamName;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SavedTeamRowWidget);

    bool IsRenaming() const;
    void OnNameCharacterTyped(char32_t character, bool refused);
    void SayNameNotice();

    NameFieldNotice nameNotice;
};

// Asks before a saved team is removed. The team waiting for the answer is held class-wide until any answer.
class SavedTeamRemovalConfirmation : public UITextDialog {
public:
    static constexpr std::string_view ksBodyTeamNameToken = "${TeamName}";
    static constexpr std::string_view ksConfirm = "UI_DeleteSavedTeamConfirmation_Confirm";
    static constexpr std::string_view ksCancel = "UI_DeleteSavedTeamConfirmation_Cancel";
    static constexpr std::string_view ksTransitionStart = "RemoveTeam";
    static constexpr std::string_view ksTransitionEnd = "Done";

    // Ignored for id 0.
    static void ConfirmTeamRemoval(int teamID, std::string_view teamName);
    // Forgets a pending removal, as between tests.
    static void ResetPending();

    void OnLoad() override;
    void OnOptionSelected(int iButtonIndex) override;

    static int teamID;
    static std::string teamName;
};

}  // namespace tsr
