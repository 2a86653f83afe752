/*
 * Plays a mission's story dialogue by turning its lines into calls on the view. Loading picks the
 * mission and its dialogue, copies it into dialog and numbers the speakers; from then on the view
 * sets the pace by reporting a finished line, and the window answers with the following one or
 * with the end. A line's portrait travels apart from its text, as a texture replacement named
 * after the speaker's slot, which is written before the line is sent.
 */
#include "screens/menus/dialogue/ui_dialog.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogue/map_dialogue.h"
#include "triggers/mission_dialogue_manager.h"

namespace tsr {

TSR_TYPE(UIDialog, Window) {
    TSR_FIELD(debugForcedDialogueIdentifier).OnlyWhenGiven();
}

namespace {

std::string DialogSlotName(int slot) {
    return std::string(UIDialog::ksTexturePrefix) + std::to_string(slot);
}

}  // namespace

void UIDialog::OnLoad() {
    Window::OnLoad();
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->tutorialAnalyticsTrackingData.seenDialogScreen = true;
    }
    GameStateData* state = GameStateData::GetInstance();
    const std::string& lastCompleted = Mission::GetLastCompletedMission();
    // Post-battle needs both the flag and a completed mission. With the flag set but no completed
    // mission, the board's mission is used instead and its pre-battle dialogue is picked.
    const bool postBattle = state && state->dialogIsShowingPostBattleDialog && !lastCompleted.empty();
    if (postBattle) {
        missionIdentifier = lastCompleted;
    } else if (state && !state->gameBoardMission.empty()) {
        missionIdentifier = state->gameBoardMission;
    }

    const MissionManager* missions = MissionManager::GetInstance();
    const Mission* mission = missions ? missions->GetMission(missionIdentifier) : nullptr;
    const MissionDialogueManager* dialogues = MissionDialogueManager::GetInstance();
    const MapDialog* found = nullptr;
    if (mission && dialogues) {
        std::string dialogueId;
        if (postBattle) {
            dialogueId = mission->GetPostBattleDialogueID();
            // A mission without a post-battle dialogue of its own borrows that of its owning horde
            // mission, if that resolves; otherwise the id stays empty and goes to the lookup as it
            // is.
            const Mission* owner =
                dialogueId.empty() ? missions->GetMission(mission->GetOwningHordeMission().ToString()) : nullptr;
            if (owner) {
                dialogueId = owner->GetPostBattleDialogueID();
            }
        } else {
            dialogueId = mission->GetPreBattleDialogueID();
        }
        // The forced id overrides either choice, but it still needs a resolved mission and the
        // dialogue manager, since the lookup sits inside this branch.
        if (!debugForcedDialogueIdentifier.empty()) {
            dialogueId = debugForcedDialogueIdentifier;
        }
        found = dialogues->GetDialogue(dialogueId);
    }
    if (!found) {
        View().CloseDialogScreen(postBattle);
        return;
    }
    dialog = MapDialog();
    dialog.CopyFrom(*found);
    StartFirstLine(postBattle);
    // Reached only when a dialogue was found: with none, the early return above skips this save.
    if (postBattle) {
        if (PlayerData* player = CurrentPlayerOrNull()) {
            player->SaveToSaveGame(-1, false);
        }
    }
}

void UIDialog::StartFirstLine(bool postBattle) {
    _currentDialogLine = 0;
    // The slots must exist before the line is prepared: both the portrait replacement and the slot
    // sent to the view look the speaker up in characters.
    RebuildCharacters();
    const MapDialog::DialogLine* line = dialog.GetDialogLine(0);
    if (!line) {
        View().CloseDialogScreen(postBattle);
        return;
    }
    UpdateTextureSubstitutionForLine(*line);
    SpriteReference background = dialog.GetBackgroundImagePath().Get();
    if (!background.IsSet()) {
        background = GameSettingsManager::settings().GetDefaultMapDialogueBackgroundPath();
    }
    // A narrative line is sent with slot -1 even if it names a character, and the small box counts
    // for narrative lines alone.
    const bool narrative = line->IsNarrative();
    View().StartDialog(line->GetLineOfDialog(), narrative ? -1 : GetCharacterSlot(line->GetCharacter()),
                       line->IsLeftSide(), line->GetOnInSoundEventOverrideName(),
                       line->GetOnOutSoundEventOverrideName(), narrative, narrative && line->UseSmallNarrativeBox(),
                       postBattle, line->ShouldHideTextBubble(), background);
}

void UIDialog::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
}

void UIDialog::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    // The flag outlives a transition whose next state still holds this window. A real exit clears
    // it, so that the next load isn't taken for a post-battle one.
    if (!bIsInNextState) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->dialogIsShowingPostBattleDialog = false;
        }
    }
}

void UIDialog::OnDialogLineComplete() {
    // Advances before it looks: with three lines, the third call asks for index 3 and takes the
    // null as the end.
    ++_currentDialogLine;
    const MapDialog::DialogLine* line = dialog.GetDialogLine(_currentDialogLine);
    if (!line) {
        View().EndDialog();
        return;
    }
    UpdateTextureSubstitutionForLine(*line);
    const bool narrative = line->IsNarrative();
    View().SetNextDialogLine(line->GetLineOfDialog(), narrative ? -1 : GetCharacterSlot(line->GetCharacter()),
                             line->IsLeftSide(), line->GetOnInSoundEventOverrideName(),
                             line->GetOnOutSoundEventOverrideName(), narrative,
                             narrative && line->UseSmallNarrativeBox(), line->ShouldHideTextBubble());
}

void UIDialog::RebuildCharacters() {
    characters.clear();
    // Lines spoken by hero, rival, hero and nobody give hero slot 0 and rival slot 1. The numbers
    // hold for the whole dialogue, as the list is built once at its start.
    for (const MapDialog::DialogLine& line : dialog.dialogLines) {
        const std::string& speaker = line.GetCharacter();
        if (!speaker.empty() && std::ranges::find(characters, speaker) == characters.end()) {
            characters.push_back(speaker);
        }
    }
}

int UIDialog::GetCharacterSlot(const std::string& speaker) const {
    const auto found = std::ranges::find(characters, speaker);
    return found == characters.end() ? -1 : static_cast<int>(found - characters.begin());
}

void UIDialog::UpdateTextureSubstitutionForLine(const MapDialog::DialogLine& line) const {
    // A speaker keeps one texture name throughout, so a later line with another side or portrait
    // replaces the picture in that slot; slot 1 is "DialogChar1".
    const int slot = GetCharacterSlot(line.GetCharacter());
    if (slot >= 0) {
        UIManager::UpdateTextureReplacement(DialogSlotName(slot), GetTextureSubstitutionFilePathForLine(line));
    }
}

SpriteReference UIDialog::GetTextureSubstitutionFilePathForLine(const MapDialog::DialogLine& line) {
    if (const CharacterBaseData* character = CharacterManager::TryGetData(line.GetCharacter())) {
        return character->GetGameBoardAttackPoseFilePath(HString(), !line.IsLeftSide()).Get();
    }
    if (!line.GetPortraitOverride().IsEmpty()) {
        return line.GetPortraitOverride().Get();
    }
    return CharacterManager::GetEmptyTeamSlotPortraitFilePath();
}

}  // namespace tsr
