/*
 * Keeps the records tiles need between board resolutions and tells the UI about countdowns, colour
 * icons and owned tiles. A removal becomes a modification at once, or goes to a retry list when
 * its location is busy; the retry pass later empties that list and resolves what comes of it.
 * Special tiles draw IDs from one counter, and a log ties those IDs to turns. Countdowns advance
 * at most once for a turn number, which a sorted log of turns ensures.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/content/asset_reference.h"
#include "engine/scene/random.h"

namespace tsr {
namespace {

// The dearest ability of the colour that the player can pay for, and whose owner can use it; or null.
Ability* FindChargedAbility(GameModeGameBoard& battle, ColorType color) {
    const int points = Deref(battle.GetTeam(kPlayerTeam)).GetTeamActionPointsForColor(color);
    const int count = battle.GetNumAbilitiesForColor(kPlayerTeam, color);
    Ability* charged = nullptr;
    // The last ability to pass both tests wins. With 10 points and costs of 6, 9 and 12, the third
    // ends the loop and the second is returned; if the second's owner cannot act, the first stays
    // chosen.
    for (int i = 0; i < count; ++i) {
        Ability& ability = Deref(battle.GetNthAbilityForColor(kPlayerTeam, color, i));
        const bool affordable = ability.GetChargeCost() <= points;
        // Stopping here relies on costs not falling from the second ability on. The first is
        // exempt: when it is too dear, the search still goes on to the next.
        if (!affordable && i > 0) {
            break;
        }
        if (affordable && ability.HasOwner() && ability.GetOwner()->CanActivateAbilities()) {
            charged = &ability;
        }
    }
    return charged;
}

}  // namespace

void GameModeGameBoard::AddPendingTileRemoval(const PendingTileRemoval& removal) {
    const TileLocation loc = removal.tileLoc;
    // A location takes no second modification while one is waiting or being resolved there, so the
    // request is kept for RetryRemoveSpecialTiles.
    if (pendingTileMods->FindFirstMatchingModification(loc) || resolvingTileMods->FindFirstMatchingModification(loc)) {
        AddRetryPendingTileRemoval(removal);
        return;
    }

    TileTypeStruct types = board->At(loc).GetFullType();
    // A blank tile gets a fresh colour if clearTile is set or removeTile is not; a blank one with
    // removeTile alone becomes None. A tile that is not blank becomes None with removeTile, and
    // otherwise keeps its type and loses just its subtypes below.
    if (types.IsBlank() && (removal.clearTile || !removal.removeTile)) {
        types.type = FindNewTileTypeToUseAsReplacement(loc);
    } else if (removal.removeTile) {
        types.type = TileType::None;
    }
    types.subTypes.Clear();
    types.subTypeDisplay = TileSubTypeDisplay::Default;

    auto mod = std::make_shared<GameBoardTileModification>(loc);
    mod->SetConvertToTypes(types);
    mod->SetAssignOwner(-1, false, false, -1);
    mod->SetAssignTarget(-1, false, -1);
    mod->resolveQuietly = removal.resolveQuietly;
    mod->ClearOwnerEffects();

    // The effect belongs to the modification and has to be filled in before the modification is
    // handed over at the end.
    GameBoardEffect& effect = *mod->CreateEffect();
    effect.effect = EffectType::BombTileCleared;
    effect.loc = loc;
    // If the character cannot be found, the tile is still removed, but the effect names no
    // character or instigator.
    if (const Character* character = GetAbsoluteCharacter(removal.characterAbsoluteIndex)) {
        effect.SetChar(character->GetTeamIndex(), character->GetCharIndex());
        effect.SetInstigator(character->GetTeamIndex(), character->GetCharIndex(), 0);
    }
    AddModification(std::move(mod));
}

void GameModeGameBoard::AddRetryPendingTileRemoval(const PendingTileRemoval& removal) {
    // Equal requests are kept once, so asking again while the tile is busy does not lead to
    // several retries.
    if (std::ranges::count(retryPendingTileRemoval, removal) == 0) {
        retryPendingTileRemoval.push_back(removal);
    }
}

void GameModeGameBoard::RetryRemoveSpecialTiles() {
    bool acted = false;
    // The member list is emptied before the loop. A removal that has to be put off again lands in
    // the new list for the next call, instead of growing the one being walked.
    for (const PendingTileRemoval& removal : std::exchange(retryPendingTileRemoval, {})) {
        Character* character = GetAbsoluteCharacter(removal.characterAbsoluteIndex);
        if (!character) {
            continue;
        }
        // The first two reasons work from the character and do not use the stored location;
        // expired owner effects need it.
        switch (removal.reason) {
            case PendingTileRemovalReason::DownedCharacter: RemoveSpecialTilesForDownedChar(character); break;
            case PendingTileRemovalReason::UnavailableAbility:
                RemoveSpecialTilesForUnavailableAbilities(character);
                break;
            case PendingTileRemovalReason::ExpiredOwnerEffects:
                RemoveTileIfAllOwnerEffectsExpired(removal.tileLoc, removal.resolveQuietly);
                break;
            // This moves on to the next removal and skips the line that marks work as done.
            case PendingTileRemovalReason::None: continue;
        }
        acted = true;
    }
    if (acted) {
        // One resolution serves all the removals of this pass.
        ResolveModifications();
    }
}

// Strikes the colours of the neighbouring tiles, so the new tile cannot line up with one beside
// it. Neighbours of red, red and blue strike two colours, and the choice falls among the rest.
// There must be more basic colours than directions, or none might be left to pick.
TileType GameModeGameBoard::FindNewTileTypeToUseAsReplacement(TileLocation loc) const {
    std::vector colors(ColorTypeC::kBasicColors.begin(), ColorTypeC::kBasicColors.end());
    for (const Vec2 direction : GameBoardTileBoard::kDirections) {
        std::erase(colors, board->At(loc + direction).GetColor());
    }
    return ColorTypeExtension::GetBasicTileTypeForColor(colors[Random::Rules().Range(0, Count(colors))]);
}

bool GameModeGameBoard::IsTileAboutToBeCleared(const GameBoardTileModificationSet& set, TileLocation loc) {
    const ModificationGroupPtr group = set.FindFirstMatchingModification(loc);
    if (!group || !group->isConvert) {
        return false;
    }
    // The first modification speaks for its whole group. A conversion to another colour gives
    // false; only one to None counts as clearing.
    const GameBoardTileModification& first = *group->mods.front();
    return first.convertTypes && first.convertToTypes.type == TileType::None;
}

int64_t GameModeGameBoard::GetUniqueTileID(const TileTypeStruct& types) {
    if (!types.IsSpecial()) {
        return 0;
    }
    // Zero means a tile without an ID, so the counter steps over it: -1 becomes 1, while 5 becomes
    // 6.
    uniqueTileIDCounter += uniqueTileIDCounter == -1 ? 2 : 1;
    return uniqueTileIDCounter;
}

void GameModeGameBoard::LogTileCreation(const TileCreation& creation) {
    if (creation.tileID != 0) {
        tileCreationLog.push_back(creation);
    }
}

bool GameModeGameBoard::WasTileCreateOnTurn(int turn, int64_t tileID) const {
    return std::ranges::count(tileCreationLog, TileCreation{turn, tileID}) > 0;
}

void GameModeGameBoard::ClearExpiredTileCreationLogs() {
    // Entries of the current turn stay. At turn 7 those of turn 6 go, and WasTileCreateOnTurn then
    // answers false for them.
    std::erase_if(tileCreationLog, [&](const TileCreation& creation) { return creation.turn < totalTurnsSinceInit; });
}

void GameModeGameBoard::AdvanceCountdownTiles(int turn, int nTeam) {
    // While ability input is awaited, the call returns without logging the turn, so the same turn
    // can still be advanced later.
    if (UI->IsWaitingForAbilityInput() || HaveAdvancedCountdownTiles(turn)) {
        return;
    }
    board->AdvanceTileCounters(this, nTeam);
    // Inserted in order, because HaveAdvancedCountdownTiles uses a binary search that needs a
    // sorted log.
    countdownAdvancementLog.insert(std::ranges::lower_bound(countdownAdvancementLog, turn), turn);
    DoPostAbilityFireActivations();
}

bool GameModeGameBoard::HaveAdvancedCountdownTiles(int turn) const {
    return std::ranges::binary_search(countdownAdvancementLog, turn);
}

void GameModeGameBoard::QueueAdvanceCountdownTiles(int turn, int nTeam) {
    // The wait is queued ahead of the advance and in the same phase, to leave time after an
    // activated ability.
    UI->QueueWaitForTime(UIInteractionPhase::PostTileSettle, UI->GetAbilityActivatedPostDelaySec());
    UI->QueueAdvanceCountdownTiles(UIInteractionPhase::PostTileSettle, turn, nTeam);
}

void GameModeGameBoard::ActivateExpiredCountdownTiles() {
    // One countdown may run another down.
    while (board->ActivateExpiredCountdownTiles(this)) {
    }
}

void GameModeGameBoard::AdvanceStandardTargetTiles() {
    board->AdvanceTileTargets(this);
}

bool GameModeGameBoard::GetIsValidTileForCountdownHelp(int column, int row) const {
    const GameBoardTile& tile = board->At({column, row});
    return tile.GetSubTypes().HasSubType(TileSubType::Countdown) && tile.ownerTeam == kEnemyTeam &&
           !tile.IsActionFrozen();
}

void GameModeGameBoard::SendUIForUpdateTileCounterText(TileLocation loc, const std::string& text, bool visible) {
    UI->QueueUpdateTileCounterText(loc, text, visible);
}

void GameModeGameBoard::CalcAndSendUIForTileColorIconOpacity(ColorType color) {
    Ability* charged = FindChargedAbility(*this, color);
    const Character* pictured = charged ? charged->GetOwner() : nullptr;
    int percent = charged ? 100 : 0;

    if (const auto helpPopups = BattleHelp::Find(); helpPopups && charged) {
        if (color != ColorType::Auxiliary) {
            helpPopups->NotifyAbilityCharged(this, charged, color);
        } else {
            helpPopups->NotifyTeamUpAbilityCharged();
        }
    }
    // Only a view shows whom the icon pictures, and how strongly.
    if (!UI->IsDrawn()) {
        // An undrawn UI gets the plain charge state of 0 or 100, without a picture and without the
        // override for IconsShowAttacker.
        UI->QueueSetTileColorIconOpacity(tileColorIconContext, color, SpriteReference(), percent, false);
        return;
    }

    // In this context the icon is at full strength whether or not an ability is charged. If no
    // strongest character is found, the charged ability's owner, if any, stays pictured.
    if (tileColorIconContext == TileColorIconContext::IconsShowAttacker) {
        percent = 100;
        if (const int slot = GetStrongestCharacterForColor(kPlayerTeam, color, false); slot != kNoCharacter) {
            pictured = GetCharacter(kPlayerTeam, slot);
        }
    }
    UI->QueueSetTileColorIconOpacity(tileColorIconContext, color,
                                     pictured ? pictured->GetTileAbilityIconFilePath(color) : SpriteReference(),
                                     percent, false);
}

void GameModeGameBoard::UpdateTeamTileColorIcons(int nTeam) {
    if (nTeam != kPlayerTeam) {
        return;
    }
    for (const ColorType color : ColorTypeC::kBasicColors) {
        CalcAndSendUIForTileColorIconOpacity(color);
    }
}

void GameModeGameBoard::SetTileColorIconsContext(TileColorIconContext context) {
    tileColorIconContext = context;
    // The context affects both picture and strength, so icons already sent have to be sent again.
    UpdateTeamTileColorIcons(kPlayerTeam);
}

void GameModeGameBoard::SendUIForHighlightOwnedTilesOfSubtype(int ownerTeam, int ownerChar, bool ownerIsTeamUp,
                                                              TileSubType subType) {
    if (ownerTeam >= GetNumTeams() || !showCountdownOwnerHighlight) {
        return;
    }
    const Character* owner = GetCharacterPointer(ownerTeam, ownerChar, ownerIsTeamUp);
    if (!owner || owner->IsDowned()) {
        return;
    }
    std::vector<TileLocation> owned;
    TileLocation loc;
    // The location is usable only after GetNextLocColMajorBottomUp has returned true; that call
    // also does the advancing, which is why the loop has no step of its own.
    for (board->InitLocColMajorBottomUp(loc); board->GetNextLocColMajorBottomUp(loc);) {
        const GameBoardTile& tile = board->At(loc);
        // Team and absolute index must both match, so tiles of the owner's teammates are left out.
        if (tile.GetSubTypes().HasSubType(subType) && tile.ownerTeam == owner->GetTeamIndex() &&
            tile.ownerCharAbsoluteIndex == owner->GetAbsoluteIndex()) {
            owned.push_back(loc);
        }
    }
    if (!owned.empty()) {
        UI->QueueHighlightOwnedTiles(owned);
    }
}

}  // namespace tsr
