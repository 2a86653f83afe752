#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/dialogs/ui_text_dialog.h"
#include "app/ui/window.h"

namespace tsr::engine {
class SceneObject;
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

    TSRButton* btnOpen = nullptr;
    TSRButton* btnSave = nullptr;
    // Played when a team was saved.
    SimpleAnimator* teamRemovedPopup = nullptr;
    // Reused for every save.
    std::shared_ptr<SavedTeamView> currentTeam;

protected:
    void OnCreate() override;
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

    SimpleAnimator* invalidTeamName = nullptr;
    ReRecycleScrollingList* scrollingList = nullptr;
    engine::SceneObject* rowTemplate = nullptr;
    engine::Label* topContentSlotCountTxtSlotCount = nullptr;
    std::vector<std::shared_ptr<SavedTeamView>> teamViews;
    TSRButton* btnDismiss = nullptr;
    bool closing = false;
    SimpleAnimator* top = nullptr;
    SimpleAnimator* topContentTeamRemovedPopup = nullptr;

protected:
    void OnCreate() override;
};

// One row of the saved teams list: the name, the members' portraits and the buttons; no team for an empty slot.
class SavedTeamRowWidget : public Component {
public:
    struct SavedTeamRowWidgetData {
        std::shared_ptr<SavedTeamView> team;
        std::function<void(SavedTeamRowWidget&)> onTeamRowSelectButtonPressed;
        std::function<void(SavedTeamRowWidget&)> onTeamRowRemoveButtonPressed;
        std::function<bool(std::string_view)> validateTeamName;
    };

    // The list's fill call: no data gives an empty row.
    void Setup(const SavedTeamRowWidgetData* data);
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

    std::array<float, 2> rectSize() const { return _rectSize; }

    std::shared_ptr<SavedTeamView> team;
    std::function<void(SavedTeamRowWidget&)> onSelectCallback;
    std::function<void(SavedTeamRowWidget&)> onRemoveCallback;
    std::function<bool(std::string_view)> validateNameCallback;
    bool isAvailable = false;
    std::vector<CharacterPortraitWidget*> characterPortraits;
    TSRButton* btnSelect = nullptr;
    TSRButton* btnRemove = nullptr;
    TSRButton* btnEditName = nullptr;
    TSRButton* btnSaveName = nullptr;
    TSRButton* teamNameTextInputSubmitTeamNameOverlay = nullptr;
    engine::SceneObject* teamNameTextInput = nullptr;
    engine::TextInput* txtTeamNameTextInput = nullptr;
    engine::Label* teamNameLabelTeamName = nullptr;
    SimpleAnimator* thisAnimator = nullptr;
    std::array<float, 2> _rectSize{};

protected:
    void OnCreate() override;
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
