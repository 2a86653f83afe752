/*
 * Builds and tears down a battle's state, passes the turn between teams, and answers small
 * questions about textures, puzzle mode and characters' names. What the player is to see goes out
 * through `UI`, mostly as plain forwarding, so those methods need a battle that has not been
 * disposed of. Texture lookups read the `GameBoardData` passed to the constructor, which is held
 * by reference and must outlive the battle. Puzzle text is put together from `winCondition` and
 * `ruleModifiers`, and names from the current line-up, so the same character can be described
 * differently after the front changes.
 */
#include <algorithm>

#include "alliance/ava_battle.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/stored_variables.h"
#include "battle/abilities/team_char_index.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/holders/presentation_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_manager.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "missions/mission.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// Where a character stands, when a team-mate has the same name; otherwise null.
const char* PositionSuffixToken(const GameModeGameBoard& battle, const Character& character) {
    const int team = character.GetTeamIndex();
    // Names are compared but the character itself is skipped by address, so a lone character never
    // counts as its own namesake.
    const bool hasNamesake = std::ranges::any_of(battle.ListRegularCharacters(team), [&](const Character* other) {
        return other != &character && other->GetName() == character.GetName();
    });
    if (!hasNamesake) {
        return nullptr;
    }
    const int front = battle.GetActiveCharIndex(team);
    if (&character == battle.GetCharacter(team, front)) {
        return "UI_GameBoard_CharacterPositionDescSuffix_Front";
    }
    int middle = 0;
    // The search starts one place behind the front and takes the first valid target, whether or
    // not it can act. If it finds nobody, or comes round to the front again, no one is called the
    // middle.
    if (battle.FindAndGetFirstChar(team, battle.GetNextCharacterInDisplayOrder(team, front), middle, false, true) &&
        &character == battle.GetCharacter(team, middle)) {
        return "UI_GameBoard_CharacterPositionDescSuffix_Middle";
    }
    // Whoever is neither front nor middle ends up here, so in a larger team several namesakes
    // could share this suffix.
    return "UI_GameBoard_CharacterPositionDescSuffix_Back";
}

}  // namespace

GameModeGameBoard::GameModeGameBoard(BattleFlow& flow, const GameBoardData& data)
    : UI(&flow),
      startTime(Clock::UtcNow()),
      board(std::make_unique<GameBoardTileBoard>()),
      pendingTileMods(std::make_unique<GameBoardTileModificationSet>()),
      resolvingTileMods(std::make_unique<GameBoardTileModificationSet>()),
      storedVariables(std::make_unique<StoredVariables>()),
      data(data),
      emptyBoard(std::make_unique<GameBoardTileBoard>()) {
    // Set in the body because `emptyBoard` is declared after `previousBoard` and so is initialised
    // later; an initialiser for `previousBoard` would read it too early.
    previousBoard = emptyBoard.get();
}

// Defined here, where the owned types are complete; the header only forward-declares some of them,
// and `unique_ptr` needs the full type to delete.
GameModeGameBoard::~GameModeGameBoard() = default;

void GameModeGameBoard::Dispose() {
    UI = nullptr;
    teams.clear();
    NPCCharData.clear();
    teamUpCharData.clear();
    hazardCharData.clear();
    NPCSupportData.clear();
    hordeWaveCharacterData.clear();
    hordeWaveSupportData.clear();
    // Only the abilities go now. The characters themselves are owned by `ownedChars` and live
    // until the battle is destroyed.
    for (Character* character : absoluteChars) {
        character->RemoveAbilities();
    }
    // The state may have gone first when the game quits during a battle.
    if (GameStateData* state = GameStateData::GetInstance()) {
        // These fields belong to the game state, which can outlive the battle, so they would
        // otherwise carry over.
        state->gameBoardTileSetup.clear();
        state->gameBoardTileDropList.clear();
        state->gameBoardMissionWon = false;
    }
}

Team* GameModeGameBoard::GetTeam(int nTeam) const {
    return IsValidIndex(teams, nTeam) ? teams[nTeam].get() : nullptr;
}

// Unlike `SetCurrentTeamIndex`, this counts a turn: one player turn and one enemy turn add 2. The
// count rises before old creation logs are dropped, so expiry is judged against the new turn.
void GameModeGameBoard::SetActiveTeamIndex(int nTeam) {
    curTeam = nTeam;
    AdvanceTileDropEntries(nTeam);
    ++totalTurnsSinceInit;
    ClearExpiredTileCreationLogs();
    UI->QueueSetActiveTeam(nTeam);
    UI->UpdateAbilityListCostsAndActiveStatus(nTeam);
}

int GameModeGameBoard::GetNumCols() const {
    return board->GetNumCols();
}

int GameModeGameBoard::GetNumRows() const {
    return board->GetNumRows();
}

std::string GameModeGameBoard::GetAvABuffedAffiliation() const {
    if (mission && mission->avaData && mission->IsAVA()) {
        return mission->avaData->AffiliationId;
    }
    Log::Error("Requesting AvA battle data in a non-AvA mission");
    return {};
}

void GameModeGameBoard::DisplayEffect(const GameBoardEffect& effect) {
    UI->QueueEffect(effect);
}

void GameModeGameBoard::SendUIForTileEffects(const GameBoardEffect& effect, const std::vector<TileLocation>& tiles) {
    UI->QueueTileEffects(effect, tiles);
}

void GameModeGameBoard::SendUIForWaitForTime(UIInteractionPhase phase, float seconds) {
    UI->QueueWaitForTime(phase, seconds);
}

void GameModeGameBoard::SendUIForUpdateEnvironment(EnvironmentType environment) {
    UI->UpdateEnvironmentTextures(environment);
}

const SpriteReference& GameModeGameBoard::GetTileSubTypeTextureFilePath(int nTeam, TileSubTypeDisplay subType) const {
    const Textures& textures = data.textures;
    // Any index other than the player's gets the enemy textures.
    return (nTeam == kPlayerTeam ? textures.playerTileSubTypeTextures : textures.enemyTileSubTypeTextures)[subType]
        .Get();
}

const SpriteReference& GameModeGameBoard::GetTileSubTypeTextureFilePath(TileSubTypeDisplay subType) const {
    return data.textures.nonTeamTileSubTypeTextures[subType].Get();
}

const std::vector<FilePath>& GameModeGameBoard::GetCustomTileSubTypeTexturePaths() const {
    return data.textures.customTileSubTypeTextures;
}

const SpriteReference& GameModeGameBoard::GetTeamUpAbilityWidgetTextureFilePath() const {
    return data.textures.teamUpAbilityWidgetTexturePath.Get();
}

bool GameModeGameBoard::IsPuzzleModeActive() const {
    // Either half is enough: a puzzle may have rules without a win condition. Of the rules, only
    // the first is consulted.
    return winCondition.IsValid() || (!ruleModifiers.empty() && ruleModifiers.front().IsValid());
}

void GameModeGameBoard::UpdatePuzzleModeText(bool bUpdateProgressOnly) {
    if (!IsPuzzleModeActive()) {
        return;
    }
    const auto [condition, hazard] = winCondition;
    const std::string progress = winCondition.IsValid() ? condition->GetLocalizedProgress(hazard, this) : "";
    if (bUpdateProgressOnly) {
        // With no progress to show, nothing is sent and the text on screen stays as it was.
        if (!progress.empty()) {
            UI->UpdatePuzzleModeProgress(progress);
        }
        return;
    }

    // `condition` may be null when only rules are active, so a default title stands in.
    const std::string title =
        winCondition.IsValid() ? condition->GetLocalizedBoardTitle(hazard, this)
                               : LocalizationManager::Localize(PuzzleModeManager::GetDefaultWinConditionTitleToken());
    std::vector<std::string> descriptions;
    for (const RuleModifierHazard& rule : ruleModifiers) {
        if (rule.IsValid()) {
            descriptions.push_back(rule.ruleModifier->GetLocalizedBoardDescription(rule.hazard, this));
        }
    }
    UI->UpdatePuzzleModeText(title, progress, descriptions);
}

std::string GameModeGameBoard::ToString(const std::vector<TeamCharIndex>& teamChars) const {
    std::string text;
    for (const TeamCharIndex& index : teamChars) {
        const Character* character = GetCharacterPointer(index);
        if (!character) {
            continue;
        }
        text += LocalizationManager::Localize(character->GetName());
        if (const char* suffix = PositionSuffixToken(*this, *character)) {
            text += LocalizationManager::Localize(suffix);
        }
        // Compares addresses, not values, so a character listed twice is still separated properly.
        // The loop must keep binding by reference, as a copy would never match the last element.
        // Three names get two separators.
        if (&index != &teamChars.back()) {
            text += LocalizationManager::Localize("UI_TeamCharacter_NameSeparator");
        }
    }
    return text;
}

}  // namespace tsr
