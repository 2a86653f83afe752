/*
 * Runs horde waves and clears the tiles that fall with a downed character.
 * TryTagInNextHordeWaveOrWaveEnemy builds a short-lived Reinforcements, which cleans the queues,
 * closes a finished wave if allowed, and seats waiting enemies in free or downed slots. Enemies
 * and their supports wait in two lists that share positions, so entries leave them through
 * Dequeue. The current wave index must advance before slots are filled, because the filling draws
 * from the current wave's queue. Tile removal is separate: DownedTiles picks the tiles, which are
 * then queued as pending removals.
 */
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "comics/comic_manager.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// Brings a horde's enemies onto the board.
class Reinforcements {
public:
    explicit Reinforcements(GameModeGameBoard& battle) : battle(battle) {}

    bool TagIn(bool canStartNewWave) {
        // Has to run first: an invalid entry left in the queue would block the end of the wave or
        // be loaded as an enemy, and TryCompleteWave relies on the last wave not being empty.
        DropWhatCannotEnter();
        const bool newWave = canStartNewWave && TryCompleteWave();
        const bool replaced = FillSlots(newWave);

        // Worked out after the slots are filled, so newcomers count as standing. With two waiting
        // and three on the board, one of them downed, the UI is told 4.
        const int standing = battle.GetNumCharactersInTeam(kEnemyTeam) - battle.GetNumCharDownedOnTeam(kEnemyTeam);
        battle.UI->QueueUpdateCurrentWaveInfo(battle.currentHordeWave, Count(Waiting()) + standing);
        battle.UpdateAbilitiesFromBoardState(-1, -1, false);
        if (newWave) {
            StartWave();
        }
        battle.UpdateTeamColorAbilities(kEnemyTeam);
        if (newWave || replaced) {
            battle.UpdateTeamSize(kEnemyTeam);
        }
        battle.UpdateOwnerEffectCharacters();
        // True means that a newcomer took over an occupied slot. Enemies added to free slots, or a
        // new wave by itself, do not make it true.
        return replaced;
    }

private:
    using Queue = std::vector<std::shared_ptr<CharacterProgressData>>;

    // A reference to the live queue of the current wave, so it points at another queue once
    // currentHordeWave changes.
    Queue& Waiting() { return waves[battle.currentHordeWave]; }

    // Takes an enemy out of its queue, and answers its support.
    std::shared_ptr<SupportProgressData> Dequeue(int wave, int position) {
        waves[wave].erase(waves[wave].begin() + position);
        auto& supports = battle.hordeWaveSupportData;
        // The support list may be shorter than the enemy list or lack the wave; the enemy then
        // simply has no support.
        if (!IsValidIndex(supports, wave) || !IsValidIndex(supports[wave], position)) {
            return nullptr;
        }
        std::shared_ptr<SupportProgressData> support = supports[wave][position];
        // Erased at the same position as the enemy, so the rest stay paired: after position 1
        // goes, enemy 2 and support 2 both move to 1.
        supports[wave].erase(supports[wave].begin() + position);
        return support;
    }

    // An unknown enemy, or an empty last wave, would be waited for without end.
    void DropWhatCannotEnter() {
        for (int wave = battle.currentHordeWave; wave < Count(waves); ++wave) {
            // Goes from back to front, so an erased entry does not shift those still to be
            // checked.
            for (int position = Count(waves[wave]) - 1; position >= 0; --position) {
                if (const auto& enemy = waves[wave][position]; !enemy || !enemy->IsValid()) {
                    // Logged before the removal, because enemy refers to the queue entry that
                    // Dequeue erases. Waves are counted from 1 in the log.
                    Log::Error("Skipping the enemy '{}' of wave {}, which cannot be loaded",
                               enemy ? enemy->GetIdentifier() : "", wave + 1);
                    Dequeue(wave, position);
                }
            }
        }
        // The current wave is kept even when empty, since its index is in use. Empty waves in the
        // middle stay as well and are skipped in TryCompleteWave.
        while (Count(waves) > battle.currentHordeWave + 1 && waves.back().empty()) {
            LogEmptyWave(Count(waves) - 1);
            waves.pop_back();
        }
    }

    static void LogEmptyWave(int wave) { Log::Error("Skipping wave {}, which has no enemies", wave + 1); }

    bool TryCompleteWave() {
        const int wave = battle.currentHordeWave;
        // A wave is finished when nobody waits, another wave follows and each enemy on the board
        // is downed. The last wave is therefore not completed here.
        if (!Waiting().empty() || wave + 1 >= Count(waves) ||
            !std::ranges::all_of(battle.enemyChars, &Character::IsDowned)) {
            return false;
        }
        int next = wave + 1;
        // Ends without a bounds check because the last wave has at least one enemy after
        // DropWhatCannotEnter. If wave 0 is done and wave 1 is empty, next becomes 2.
        for (; waves[next].empty(); ++next) {
            LogEmptyWave(next);
        }

        const bool hasReward = IsValidIndex(battle.hordeWaveRewards, wave);
        // The name stays empty without a reward entry, without a mission, or when the mission does
        // not grant this wave's reward. An empty name later means that no comic is awarded.
        const std::string comic =
            hasReward && mission && mission->ShouldAwardWaveReward(wave) ? battle.hordeWaveRewards[wave].first : "";
        battle.UI->QueueWaveCompleteMessage(mission ? mission->GetHordeWaveID(wave) : "", wave + 1, Count(waves),
                                            Count(waves[next]), comic,
                                            !hasReward || battle.hordeWaveRewards[wave].second);
        // Called while currentHordeWave still names the finished wave; the index moves on
        // afterwards.
        OnCompletedHordeWave(wave, comic);
        battle.currentHordeWave = next;
        return true;
    }

    void OnCompletedHordeWave(int wave, const std::string& comic) {
        GameStateData& state = Deref(GameStateData::GetInstance());
        // The flag is up just while the wave's completion is handled. It is lowered again before
        // the save below.
        state.gameBoardWaveWon = true;
        if (mission) {
            mission->OnCompletedHordeWave(wave);
        }
        UIManager::SetCondition("ShowBattleEnd", true);
        if (!comic.empty()) {
            const ComicManager& comics = Deref(ComicManager::GetInstance());
            // The comic must be one the player can receive and must also have base data; otherwise
            // the award is skipped.
            if (comics.CanPlayerReceiveComic(comic) && comics.GetComicBaseData(comic, true)) {
                CurrentPlayer().TryAwardMissionComic(comic, battle.missionIdentifier);
            }
        }
        state.gameBoardWaveWon = false;
        if (const auto player = CurrentPlayerOrNull()) {
            player->SaveToSaveGame();
        }
    }

    // Within a wave one downed enemy is replaced at a time; a new wave takes or clears every slot.
    bool FillSlots(bool newWave) {
        bool replaced = false;
        for (int slot = 0; slot < kMaxTeamSize; ++slot) {
            if (Waiting().empty()) {
                break;
            }
            // Read before the set-up, which can add a character to the list and so make a free
            // slot look occupied.
            const bool wasOccupied = slot < Count(battle.enemyChars);
            // The set-up stands on the left of the && so that it runs for free slots too; the
            // right side just decides whether it counts as a replacement.
            replaced |= SetupCharacterSlotForHordeWaveEnemy(slot) && wasOccupied;
            if (replaced && !newWave) {
                return true;
            }
        }
        // After a new wave has filled what it could, those still downed are left over from the
        // wave before. Going backwards keeps the remaining slot numbers valid as the list shrinks.
        for (int slot = Count(battle.enemyChars) - 1; newWave && slot >= 0; --slot) {
            if (battle.enemyChars[slot]->IsDowned()) {
                ClearEnemyCharacterSlotForHorde(slot);
            }
        }
        return replaced;
    }

    void StartWave() {
        battle.UI->QueueResetFullTeam(kEnemyTeam);
        // Newcomers were each brought forward as they arrived, so the front is set back to start
        // the search at slot 0.
        battle.CycleActiveCharIndex(kEnemyTeam, 0, true, false);
        if (mission && mission->hordeClearEnemyTeamApOnWaveCompletion) {
            for (const ColorType color : ColorTypeC::kAPColors) {
                team.SetTeamActionPointsForColor(color, 0, false, true);
            }
            // The colours are set to zero first and the notifications flushed once after the loop.
            team.FlushCacheUINotifications(true);
        }
        // The index has already advanced and is at least 1 here, so the opening message for wave 0
        // is not sent on this path.
        battle.OnStartedHordeWave(battle.currentHordeWave);
    }

    void RemoveWithSupport(int slot) {
        battle.RemoveRegularCharacter(battle.enemyChars[slot], kEnemyTeam);
        // The support is found by the slot it serves, so this must happen before a newcomer's
        // support is registered for the same slot.
        battle.RemoveSupportCharacter(battle.GetSupportCharacter(kEnemyTeam, slot), kEnemyTeam);
    }

    void ClearEnemyCharacterSlotForHorde(int slot) {
        RemoveWithSupport(slot);
        battle.UI->QueueUpdateTeamSize(kEnemyTeam, Count(battle.enemyChars));
    }

    // False when someone still stands there.
    bool SetupCharacterSlotForHordeWaveEnemy(int slot) {
        const bool occupied = slot < Count(battle.enemyChars);
        if (occupied && !battle.enemyChars[slot]->IsDowned()) {
            return false;
        }
        // Held by a shared pointer of its own, because Dequeue erases the queue's entry on the
        // next line.
        const std::shared_ptr<CharacterProgressData> progress = Waiting().front();
        const std::shared_ptr<SupportProgressData> support = Dequeue(battle.currentHordeWave, 0);
        std::unique_ptr<Character> loaded =
            Character::Load(progress->GetIdentifier(), progress, &team, battle.missionIdentifier, &battle);
        if (occupied) {
            RemoveWithSupport(slot);
        }
        Character& enemy = Deref(battle.AddRegularCharacter(std::move(loaded), kEnemyTeam));
        // Replacing someone leaves the team size as it was, so the UI hears of a new size just
        // when a slot was added.
        if (!occupied) {
            battle.UI->QueueUpdateTeamSize(kEnemyTeam, Count(battle.enemyChars));
        }
        SeatNewcomer(battle, enemy, kEnemyTeam, slot);
        enemy.SetHordeWave(battle.currentHordeWave);
        battle.NPCCharData.push_back(progress);
        if (support && support->IsValid()) {
            AddSupport(support, *progress, slot);
        }
        // The team and the battle keep separate lists, and both are sorted once the newcomer and
        // its support have their indices.
        team.SortCharacters();
        battle.SortCharacters(kEnemyTeam);
        Introduce(enemy, slot);
        return true;
    }

    void AddSupport(const std::shared_ptr<SupportProgressData>& progress, const CharacterProgressData& wearer,
                    int slot) {
        // The support's progress is told whom it serves, and whether that character is a champion,
        // before the support is loaded from it.
        progress->SetRemoteCharacterInfo(wearer.GetIdentifier(), wearer.IsChampionStatusUnlocked());
        SupportCharacter& support = Deref(battle.AddSupportCharacter(
            SupportCharacter::Load(progress->GetIdentifier(), progress, &team, battle.missionIdentifier, &battle),
            kEnemyTeam));
        support.SetTeamAndCharIndex(kEnemyTeam, slot);
        // GetSupportCharacter searches by this index, so without it the support could not be found
        // for its slot or removed with its character.
        support.SetSupportedCharIndex(slot);
        support.SetPlayerInputRequestInterface(std::make_shared<GameBoardPlayerInputRequest>(&battle));
        battle.NPCSupportData.push_back(progress);
    }

    void Introduce(const Character& enemy, int slot) {
        UIValues values;
        if (battle.UI->IsDrawn()) {
            enemy.GetUIValues(&battle, battle.missionIdentifier, kEnemyTeam, values);
        }
        battle.UI->QueueSetUIValue(kEnemyTeam, slot, std::move(values), true);
        battle.UI->QueueSetUIAbilityValue(kEnemyTeam, slot, CharacterUIAbilityValueUtils::FillAllValues(enemy, battle));
        battle.UI->QueueUpdateCharacterDisplay(kEnemyTeam, slot, true);
        // Queued after the values and the display, so the UI has the newcomer's data before it is
        // asked to show it in front.
        battle.CycleActiveCharIndex(kEnemyTeam, slot, true, false);
    }

    // Must stay the first member: the initialisers below use it, and members are initialised in
    // the order of declaration.
    GameModeGameBoard& battle;
    std::vector<Queue>& waves = battle.hordeWaveCharacterData;
    Team& team = Deref(battle.GetTeam(kEnemyTeam));
    Mission* const mission = battle.GetMission();
};

bool IsTileSubTypesClearableForDownedCharacters(const TileSubTypeSet& subTypes) {
    using enum TileSubType;
    // One listed subtype is enough, whatever other subtypes the tile has.
    return subTypes.GetMembers().Overlaps({Countdown, Invisible, Trap, Target, Repeater, Minion});
}

// Finds the tiles that go down with a character and its support.
struct DownedTiles {
    bool IsTheirs(int absoluteIndex) const {
        // Both sides are absolute indices, not team slots. The support may be null and then
        // matches nothing.
        return absoluteIndex == downed || (support && absoluteIndex == support->GetAbsoluteIndex());
    }

    bool HasLostItsPoint(const TileCharacterEffect& effect) const {
        const auto isTheirs = [&](int index) { return IsTheirs(index); };
        // An effect loses its point in two ways: the character or its support caused it and its
        // causers have the downed status, or the downed character is among those affected and the
        // effect does not outlive that. The second way does not consider the support.
        return (std::ranges::any_of(effect.GetCausedByChars(&battle), isTheirs) &&
                effect.DoCausedByCharsHaveStatus(&battle, StatusType::Downed)) ||
               (effect.DoAffectedCharsHaveStatus(&battle, StatusType::Downed) &&
                ListExtension::Contains(effect.GetAffectedChars(&battle), downed) &&
                !effect.IsEffectStillValidWhenAffectedCharsAreDowned(&battle));
    }

    // It has effects that take their tile with them, and none of those lasts.
    bool GoesWithItsEffects(const GameBoardTile& tile) const {
        bool goes = false;
        for (const OwnerEffectPtr& effect : tile.ownerEffects) {
            if (effect && effect->GetClearTileWhenEffectIsInvalid()) {
                // One lasting effect is enough to keep the tile. With two such effects, one lapsed
                // and one still valid, the answer is false; effects that do not clear their tile
                // have no say.
                if (!HasLostItsPoint(*effect)) {
                    return false;
                }
                goes = true;
            }
        }
        return goes;
    }

    bool GoesWithItsOwner(const GameBoardTile& tile) const {
        return !tile.keepAlive && IsTileSubTypesClearableForDownedCharacters(tile.GetSubTypes()) &&
               (IsTheirs(tile.ownerCharAbsoluteIndex) ||
                (tile.targetCharAbsoluteIndex == downed && tile.DoesUseTarget()));
    }

    GameModeGameBoard& battle;
    int downed;
    const Character* support;
};

}  // namespace

int GameModeGameBoard::GetNumHordeCharactersLeft(int nTeam) const {
    int left = 0;
    for (int wave = 0; wave < GetNumHordeWaves(nTeam); ++wave) {
        // Counts those still queued, not the enemies on the board: queues of 0, 2 and 3 give 5.
        left += Count(hordeWaveCharacterData[wave]);
    }
    return left;
}

bool GameModeGameBoard::IsEntireTeamDownIncludeHorde(int nTeam) const {
    // Waves are indexed from 0, so with three waves the current index must have reached 2 before a
    // downed team counts.
    return currentHordeWave >= GetNumHordeWaves(kEnemyTeam) - 1 && IsEntireTeamDown(nTeam);
}

void GameModeGameBoard::ClearWave(int) {
    if (IsValidIndex(hordeWaveCharacterData, currentHordeWave)) {
        // Empties the current wave's queue but keeps its place in the list, so the indices of the
        // other waves hold.
        hordeWaveCharacterData[currentHordeWave].clear();
    }
}

void GameModeGameBoard::OnStartedHordeWave(int wave) {
    if (wave == 0 && IsHordeMission()) {
        UI->QueueWaveBeginMessage(1, GetNumHordeWaves(kEnemyTeam), Count(hordeWaveCharacterData.front()));
    }
    // The same start is announced from both sides: friendly for the enemy team, enemy for the
    // player's.
    ActivateEventAbilities(GameBoardEventType::FriendlyWaveStarted, kEnemyTeam, -1, false);
    ActivateEventAbilities(GameBoardEventType::EnemyWaveStarted, kPlayerTeam, -1, false);
}

bool GameModeGameBoard::TryTagInNextHordeWaveOrWaveEnemy(bool bCanStartNewWave) {
    // The index is checked first because Reinforcements reads the current wave's queue without
    // checking again.
    return IsValidIndex(hordeWaveCharacterData, currentHordeWave) && Reinforcements(*this).TagIn(bCanStartNewWave);
}

void GameModeGameBoard::RemoveSpecialTilesForDownedChar(Character* character) {
    if (!character || character->IsTeamUpCharacter() || !character->IsDowned()) {
        return;
    }
    // Captures the absolute index and the support once, so both tests work with the same pair for
    // the whole board.
    const DownedTiles tiles{*this, character->GetAbsoluteIndex(),
                            GetSupportCharacter(character->GetTeamIndex(), character->GetCharIndex())};
    std::vector<TileLocation> doomed;
    // The tiles are collected before any removal is queued, so the tests see an unchanged board. A
    // tile that passes both tests is still listed once.
    std::ranges::copy_if(board->Locations(), std::back_inserter(doomed), [&](TileLocation loc) {
        return tiles.GoesWithItsEffects(board->At(loc)) || tiles.GoesWithItsOwner(board->At(loc));
    });
    for (const TileLocation loc : doomed) {
        AddPendingTileRemoval({.reason = PendingTileRemovalReason::DownedCharacter,
                               .characterAbsoluteIndex = tiles.downed,
                               .tileLoc = loc,
                               .clearTile = true});
    }
    ClearTileDropEntries(character);
}

}  // namespace tsr
