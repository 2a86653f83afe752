/*
 * Sets up a two-button warning whose body depends on whether the current comic's hero is on a
 * saved team, and stores the button pressed as a pending answer in the game state.
 */
#include "screens/comics/teamups/consume_used_character_warning.h"

#include "app/ui/ui_manager.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "rewards/reward_claim_context.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIConsumeUsedCharacterWarning, UITextDialog) {}

namespace {

constexpr char kTitle[] = "UI_ConsumeUsedCharacterWarning_Title";
constexpr char kBodyWithShards[] = "UI_ConsumeUsedCharacterWarning_Body_WithShards";
constexpr char kBodyOnSavedTeam[] = "UI_ConsumeUsedCharacterWarning_Body_OnSavedTeam";

}  // namespace

void UIConsumeUsedCharacterWarning::OnCreate() {
    UITextDialog::OnCreate();
    SetTitleLocKey(kTitle);
    SetBodyLocKey(kBodyWithShards);
}

void UIConsumeUsedCharacterWarning::OnLoad() {
    // Chosen on every load, since the default from creation fits only a hero on no saved team, and
    // set before the base class loads.
    SetBodyLocKey(SavedTeamsManager::IsCurrentComicInfoCharacterOnATeam() ? kBodyOnSavedTeam : kBodyWithShards);
    UITextDialog::OnLoad();
    SetUITrigger(ksConsumeUsedCharWarningDone);
    SetTwoButtonMode(ksConfirm, ksCancel, false);
}

void UIConsumeUsedCharacterWarning::OnOptionSelected(int buttonIndex) {
    UIManager::TriggerTransition(ksTriggerDone);
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Index 0 confirms; every other index counts as a cancel.
        state->comicFinishPendingConsumption =
            buttonIndex == 0 ? PendingComicConsumption::Confirm : PendingComicConsumption::Cancel;
    }
}

}  // namespace tsr
