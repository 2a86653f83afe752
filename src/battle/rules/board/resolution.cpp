/*
 * Applies queued tile modification groups to the board and tells the battle what they did.
 * ResolveBoard searches for matches, orders their groups and calls ResolveModifications for each
 * round of them. Resolution then runs passes while groups are pending: a pass records the old
 * tiles, changes them, and activates traps, counters and queued damage, which may queue more
 * groups. Only afterwards does the board settle and do match, conversion and destruction events
 * and quest news go out, in that order. Nested calls share pendingTileMods and resolvingTileMods,
 * and a resolving set that isn't empty turns them away.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/block_pool.h"
#include "engine/base/checked.h"
#include "engine/base/sort.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

using namespace ScriptEventComparatorConstants;

// Asked about for every match and tile.
const EventDispatcher::EventId kTileRemoved{kOnTileRemovedScriptEvent};
const EventDispatcher::EventId kTilesMatched{kOnTilesMatchedScriptEvent};
const EventDispatcher::EventId kTileCreated{kOnTileCreatedScriptEvent};

bool IsTrap(const GameBoardTile& tile) {
    return tile.GetSubTypes().HasSubType(TileSubType::Trap) || tile.HasOwnerEffectOfType(TileCharacterEffectType::Trap);
}

// Both parts matter: without convertTypes the target type isn't applied as a conversion, so a None
// there must not be read as a cell left empty.
bool EmptiesCell(const GameBoardTileModification& mod) {
    return mod.convertTypes && mod.convertToTypes.type == TileType::None;
}

// Of a match's own tiles, only the crit tile that it leaves behind counts.
bool CreatesTile(const GameBoardTileModification& mod) {
    // A plain conversion to a type counts. A match tile turned into None or a non-crit type
    // doesn't, a match tile turned into Crit does, and a destruction attempt never does, whatever
    // type it carries.
    const TileType type = mod.convertToTypes.type;
    return type != TileType::None && !mod.isDestructionAttempt && (!mod.isMatchTile || type == TileType::Crit);
}

// The team as tutorials and quests know it: everyone but the team-ups.
Arg TeamIdentifiers(const GameModeGameBoard& battle, int nTeam) {
    std::vector<Arg> identifiers;
    for (const Character* character : Deref(battle.GetTeam(nTeam)).characters) {
        if (!character->IsTeamUpCharacter()) {
            identifiers.emplace_back(character->GetIdentifier());
        }
    }
    return identifiers;
}

// Notes the first seven moves of a new player, for the tutorial's funnel.
void TrackFirstMatches(TutorialAnalyticsTrackingData& tracking) {
    // Each call sets the first flag that is still false and stops there. With the first two set,
    // the exchange returns true twice, then sets thirdMatch, returns false and breaks; once all
    // seven are set the loop changes nothing.
    for (bool* made : {&tracking.firstMatch, &tracking.secondMatch, &tracking.thirdMatch, &tracking.fourthMatch,
                       &tracking.fifthMatch, &tracking.sixthMatch, &tracking.seventhMatch}) {
        if (!std::exchange(*made, true)) {
            break;
        }
    }
    tracking.firstMatchAfterSeeingCountdownTiles |= tracking.firstCountdownTileSeen;
}

// What quests are told of a tile that a match or a destruction takes off the board, as it was before it changed.
struct RemovedTileFacts {
    // Values are copied because Apply changes the tile in place long before quests are told. The
    // owner is kept as an index and looked up again in AnnounceRemovedTile.
    explicit RemovedTileFacts(const GameBoardTile& tile)
        : type(tile.GetTileType()),
          subTypes(tile.GetSubTypes()),
          frozen(tile.GetFrozenType()),
          ownerTeam(tile.ownerTeam),
          ownerIsHazard(tile.ownerIsHazard),
          ownerCharAbsoluteIndex(tile.ownerCharAbsoluteIndex) {}

    TileType type;
    TileSubTypeSet subTypes;
    TileFrozenType frozen;
    int ownerTeam;
    bool ownerIsHazard;
    int ownerCharAbsoluteIndex;
};

// What a resolution gathers. Their lists keep their room for the next resolution; resolutions nest, so each takes a
// set of its own.
struct ResolutionLists {
    // Of all passes, as the parameters of the events that will report them. Their tile copies are made only where
    // someone may hear the events.
    std::vector<GameBoardEventParametersPtr> matches, conversions, destructions;
    // Of all passes, for the quests: the matched tiles, and the player's tiles destroyed completely.
    std::vector<RemovedTileFacts> matchedTiles, destroyedTiles;
    // Of the pass under way.
    std::vector<GameBoardTileTrapActivation> traps;
    std::vector<GameBoardTileCounterActivation> counters;

    void Clear() {
        destroyedTiles.clear();
        matchedTiles.clear();
        counters.clear();
        traps.clear();
        destructions.clear();
        conversions.clear();
        matches.clear();
    }
};

// Works as a stack for each thread, so no lock is needed. It grows to the deepest nesting reached
// on that thread: with one resolution inside another, two sets exist and both lie here once the
// outer one ends.
thread_local std::vector<std::unique_ptr<ResolutionLists>> spareLists;

class BorrowedLists {
public:
    BorrowedLists() {
        if (spareLists.empty()) {
            lists = std::make_unique<ResolutionLists>();
        } else {
            lists = std::move(spareLists.back());
            spareLists.pop_back();
        }
    }
    ~BorrowedLists() {
        lists->Clear();
        spareLists.push_back(std::move(lists));
    }
    BorrowedLists(const BorrowedLists&) = delete;
    BorrowedLists& operator=(const BorrowedLists&) = delete;

    ResolutionLists* operator->() const { return lists.get(); }

private:
    std::unique_ptr<ResolutionLists> lists;
};

}  // namespace

// One call of ResolveModifications: applies the pending groups pass by pass, keeps a record of what they did, and lets
// abilities and quests react to it once the board has settled.
class GameModeGameBoard::Resolution {
public:
    Resolution(GameModeGameBoard& battle, const TileMatchSettings& settings, GameBoardEventPtr event)
        : battle(battle),
          board(*battle.board),
          settings(settings),
          event(std::move(event)),
          copiesMatchedTiles(battle.MayEverBeHeard(GameBoardEventType::Match)),
          copiesConvertedTiles(battle.MayEverBeHeard(GameBoardEventType::TilesConverted)),
          copiesDestroyedTiles(battle.MayEverBeHeard(GameBoardEventType::TilesDestroyed)) {}

    // Passes go on until nothing is pending, as what one sets off may queue more. Settling waits
    // for that, so cells emptied in different passes are filled together, and the events come
    // last: their listeners meet the settled board and learn of the old tiles only from the
    // records.
    void Run() {
        while (battle.pendingTileMods->GetSize() > 0) {
            RunPass();
        }
        battle.HandleResolveSettleTiles();
        ++battle.resolves;
        // resolvingTileMods is empty by now, so an ability raised from here on that queues groups
        // and resolves them starts a nested Resolution with lists of its own; the records walked
        // here stay as they are.
        HandleResolveMatchActivations();
        ++battle.resolves;
        HandleTilesConvertedActivations();
        HandleTilesDestroyedActivations();
        HandleQuestProgressForTiles();
        ++battle.resolves;
        battle.AdvanceStandardTargetTiles();
        battle.AdvanceOwnerEffectTargetTiles();
    }

private:
    void RunPass() {
        battle.previousBoard = &board;
        GameBoardTileModificationSet& groups = *battle.resolvingTileMods;
        // The swap leaves the pending set with the emptied vector of the last pass. Groups added
        // while this pass runs land there and wait for the next one, instead of growing the list
        // being walked.
        groups.SwapModificationGroups(battle.pendingTileMods->mods);

        // A group is shown only when the next one starts, as what it sets off may still add messages to it.
        ModificationGroupPtr previous;
        for (int i = 0; i < groups.GetSize(); ++i) {
            const ModificationGroupPtr group = groups.GetGroup(i);
            if (!group || group->IsEmpty()) {
                continue;
            }
            // With groups A, B and C, starting B shows A, starting C shows B, and the call after
            // the loop shows C. At the first group previous is null and Show does nothing.
            Show(std::exchange(previous, group));
            HandleResolveStartOfNewGroup(group);
            for (int n = 0; n < group->GetSize(); ++n) {
                Apply(*group->GetNth(n), *group);
            }
            if (group->isMatch && battle.curTeam == kPlayerTeam) {
                AnnounceMatch(*group);
            }
        }
        if (previous) {
            battle.UI->QueueResetMoveHintTimer();
        }
        Show(previous);
        ++battle.resolves;
        // Cleared before the activations below, which may resolve modifications themselves:
        // ResolveModifications returns at once while this set holds groups.
        groups.Clear();

        HandleResolveTileStatusActivations();
        ++battle.resolves;
        battle.DoQueuedCharacterDamages();
    }

    void Show(const ModificationGroupPtr& group) {
        if (group && !(event && event->GetParams()->blocksTileModifyUI)) {
            battle.UI->QueueModifyTileGroup(*group);
        }
    }

    // Order matters here. MarkConversion compares the new types with the old ones, and the hidden
    // and shapeshifted characters are fetched first because the modification may remove the very
    // subtype or owner that leads to them. Their state is worked out only after the tile has
    // changed.
    void Apply(GameBoardTileModification& mod, const GameBoardTileModificationGroup& group) {
        GameBoardTile& tile = board.At(mod.loc);
        if (mod.convertTypes) {
            MarkConversion(tile, mod, group);
        }
        const bool mayReveal = mod.convertTypes && tile.GetSubTypes().HasSubType(TileSubType::Invisible);
        const bool mayChangeShape =
            (mod.assignOwner || mod.convertTypes) && tile.HasOwnerEffectOfType(TileCharacterEffectType::Shapeshift);
        Character* hidden = mayReveal ? tile.GetTargetCharacter(&battle) : nullptr;
        Character* shapeshifter = mayChangeShape ? tile.GetOwnerCharacter(&battle) : nullptr;

        board.ApplyModification(&battle, mod);

        if (hidden) {
            battle.UpdateCharacterInvisibility(hidden);
        }
        if (shapeshifter) {
            battle.UpdateCharacterShapeshift(shapeshifter);
        }
    }

    void MarkConversion(GameBoardTile& tile, const GameBoardTileModification& mod,
                        const GameBoardTileModificationGroup& group) {
        if (mod.convertToTypes.subTypes != tile.GetSubTypes()) {
            tile.SetTileSubTypeConvertedSinceLastChecked();
            // The message is for a trap whose subtypes are changed by something other than a
            // match, and not quietly. A trap with an effect for its destruction gives no message,
            // as SetOffDestroyedTile may set that effect off instead.
            if (tile.GetSubTypes().HasSubType(TileSubType::Trap) && !tile.tileDestroyedEffectSet.IsSet() &&
                !group.isMatch && !mod.resolveQuietly) {
                battle.UI->QueueTrapDisarmedMessage(&mod);
            }
        }
        if (mod.convertToTypes.type != TileType::None) {
            tile.SetTileColorTypeConvertedSinceLastChecked();
        }
    }

    // All that must be read from the group's tiles before they change.
    void HandleResolveStartOfNewGroup(const ModificationGroupPtr& group) {
        // Comes first because StartMatch writes the matching character into the group, and the
        // lookup below reads it. When that lookup finds nobody, the current team and its active
        // character stand in.
        if (group->isMatch) {
            StartMatch(group);
        }

        const Character* modifier = battle.GetAbsoluteCharacter(group->modifyingCharacterAbsoluteIndex);
        const int team = modifier ? modifier->GetTeamIndex() : battle.curTeam;
        const int absoluteIndex =
            modifier ? modifier->GetAbsoluteIndex() : battle.GetActiveCharAbsoluteIndexForTeam(team);
        GameBoardEventParametersPtr converted, destroyed;
        // Makes the record at the first tile that needs it, so a null pointer afterwards means
        // that the group did nothing of that kind. Locations and copies are added in step and
        // share an index; without listeners the copies stay empty while the locations still fill.
        const auto record = [&](GameBoardEventParametersPtr& into, TileLocation loc,
                                bool copiesTiles) -> GameBoardEventParameters& {
            if (!into) {
                into = GameBoardEventParameters::Make();
                into->team = team;
                into->charAbsoluteIndex = absoluteIndex;
            }
            into->tileLocs.push_back(loc);
            if (copiesTiles) {
                into->tileCopies.push_back(MakePooled<GameBoardTile>(board.At(loc)));
            }
            return *into;
        };

        for (int n = 0; n < group->GetSize(); ++n) {
            const ModificationPtr mod = group->GetNth(n);
            const bool creates = CreatesTile(*mod);
            if (creates) {
                AnnounceCreatedTile(*mod, *group, team);
            }
            // StartMatch has already recorded the match's own tiles. They are skipped only after
            // the creation news, as a crit tile left by the match must still be announced.
            if (mod->isMatchTile) {
                continue;
            }
            const GameBoardTile& tile = board.At(mod->loc);
            if (creates) {
                GameBoardEventParameters& conversion = record(converted, mod->loc, copiesConvertedTiles);
                if (copiesConvertedTiles) {
                    conversion.tileCopiesPostConvert.push_back(CopyAsConverted(tile, *mod));
                }
            }
            // An attempt that doesn't empty the cell is recorded too, with false in
            // fullyDestroyed, unless the tile is indestructible. A modification never lands in
            // both records: creating needs a type and no destruction attempt, while this needs
            // None or an attempt.
            if (EmptiesCell(*mod) || (mod->isDestructionAttempt && !tile.IsIndestructible())) {
                record(destroyed, mod->loc, copiesDestroyedTiles).fullyDestroyed.push_back(EmptiesCell(*mod));
                if (team == kPlayerTeam && EmptiesCell(*mod)) {
                    lists->destroyedTiles.emplace_back(tile);
                }
            }
            if (const Character* owner = tile.GetOwnerCharacter(&battle)) {
                SetOffDestroyedTile(tile, *mod, *owner, team);
            }
        }

        if (converted) {
            conversions.push_back(std::move(converted));
        }
        if (destroyed) {
            destructions.push_back(std::move(destroyed));
        }
    }

    // Pictures the tile after the change without touching the board, as the record is made before
    // Apply runs. What isn't set here, such as the owner, is carried over from the old tile, and
    // of several new subtypes only the primary one is passed on.
    static GameBoardTilePtr CopyAsConverted(const GameBoardTile& tile, const GameBoardTileModification& mod) {
        auto copy = MakePooled<GameBoardTile>(tile);
        copy->SetType(mod.convertToTypes.type);
        copy->SetSubType(mod.convertToTypes.subTypes.GetPrimarySubType());
        copy->subtypeValue = mod.subtypeValue;
        return copy;
    }

    // Settles who made the match, records it and queues its traps, all before the tiles change.
    // With no character for the colour the match is still recorded and still counts as a cascade,
    // but nobody is notified.
    void StartMatch(const ModificationGroupPtr& group) {
        battle.ResolveModGroupAsMatch(*group, settings);

        const int team = battle.curTeam;
        const int slot = battle.GetStrongestCharacterForColor(team, group->matchColor, false);
        Character* matcher = slot == kNoCharacter ? nullptr : battle.GetCharacter(team, slot);
        if (matcher && team == kPlayerTeam && settings.rotateMatchCharacters) {
            battle.SetActiveCharIndexAsActive(team, slot, true, SetActiveCharContext::Match);
        }

        auto match = GameBoardEventParameters::Make();
        match->color = group->matchColor;
        match->team = team;
        match->character = slot;
        match->charAbsoluteIndex = matcher ? matcher->GetAbsoluteIndex() : -1;
        match->matchSize = group->match;
        match->matchTargetCharAbsoluteIndex = battle.GetActiveCharAbsoluteIndexForTeam(GetOpposingTeam(team));
        if (copiesMatchedTiles) {
            match->tileCopies.reserve(group->mods.size());
        }
        match->tileLocs.reserve(group->mods.size());
        for (const ModificationPtr& mod : group->mods) {
            if (mod->isMatchTile) {
                const GameBoardTile& tile = board.At(mod->loc);
                if (copiesMatchedTiles) {
                    match->tileCopies.push_back(MakePooled<GameBoardTile>(tile));
                }
                lists->matchedTiles.emplace_back(tile);
                match->tileLocs.push_back(mod->loc);
                SetOffMatchedTrap(tile, mod->loc);
            }
        }
        matches.push_back(std::move(match));

        if (matcher) {
            group->modifyingCharacterAbsoluteIndex = matcher->GetAbsoluteIndex();
            HandleResolveMatchAnalyticsTracking();
            matcher->NotifyMatch(&battle, event, *group, settings);
        }
        // Counted after the matcher is notified, so the first match of a chain is handled at
        // cascade 0. Counting goes by match group and not by pass: two matches in one pass run at
        // 0 and 1.
        battle.IncrementCascade();
    }

    void HandleResolveMatchAnalyticsTracking() const {
        if (battle.curTeam != kPlayerTeam || battle.cascade != 0) {
            return;
        }
        if (const auto player = CurrentPlayerOrNull()) {
            TrackFirstMatches(player->tutorialAnalyticsTrackingData);
            player->SaveToSaveGame(-1, false);
        }
    }

    void SetOffMatchedTrap(const GameBoardTile& tile, TileLocation loc) {
        const Character* owner = IsTrap(tile) && tile.TriggersTrapOnMatch() ? tile.GetOwnerCharacter(&battle) : nullptr;
        if (!owner) {
            return;
        }
        const AbilityEffectSet& set =
            battle.curTeam == owner->GetTeamIndex() ? tile.allyTrapEffectSet : tile.enemyTrapEffectSet;
        if (set.IsSet()) {
            traps.push_back({tile.trapDelegate, set, loc, owner->GetAbsoluteIndex(), true});
        }
    }

    // Decides what a tile sets off when it is changed outside a match. A trap goes off when its
    // cell is emptied or the modification unfreezes it; a counting tile only when its cell is
    // emptied with turns left and the modification doesn't set its counter.
    void SetOffDestroyedTile(const GameBoardTile& tile, const GameBoardTileModification& mod, const Character& owner,
                             int destroyingTeam) {
        const bool staysFrozen = mod.convertToTypes.IsFrozen();
        if (!tile.GetSubTypes().IsCountingSubType()) {
            const bool thaws = tile.IsFrozen() && !staysFrozen && !tile.IsActionFrozen();
            if (IsTrap(tile) && tile.tileDestroyedEffectSet.IsSet() && (EmptiesCell(mod) || thaws)) {
                traps.push_back(
                    {tile.trapDelegate, tile.tileDestroyedEffectSet, mod.loc, owner.GetAbsoluteIndex(), true});
            }
            return;
        }
        if (!EmptiesCell(mod) || tile.counterTurnsLeft <= 0 || mod.setCounterTurnsDelta || tile.IsActionFrozen() ||
            staysFrozen) {
            return;
        }
        const AbilityEffectSet& sided =
            destroyingTeam == owner.GetTeamIndex() ? tile.allyTileDestroyedEffectSet : tile.enemyTileDestroyedEffectSet;
        for (const AbilityEffectSet* set : {&tile.tileDestroyedEffectSet, &sided}) {
            if (set->IsSet()) {
                counters.push_back({tile.counterDelegate, *set, mod.loc, owner.GetAbsoluteIndex(), true});
            }
        }
    }

    // Traps go before counters, and counters are skipped when the battle's end cuts the traps
    // short. The walk holds references into the lists, which stay valid when an activation starts
    // a nested resolution, as that one fills its own set.
    void HandleResolveTileStatusActivations() {
        const auto activateAll = [&](const auto& activations) {
            for (const auto& activation : activations) {
                if (battle.WillGameEnd()) {
                    return false;
                }
                activation.Activate(&battle);
                ++battle.resolves;
            }
            return true;
        };
        if (activateAll(traps)) {
            activateAll(counters);
        }
        ++battle.resolves;
        // Emptied even after an early stop, or the next pass would activate the same entries
        // again.
        traps.clear();
        counters.clear();
    }

    void Raise(GameBoardEventType type, const std::vector<GameBoardEventParametersPtr>& records) {
        for (const GameBoardEventParametersPtr& record : records) {
            battle.ActivateEventAbilities(type, record, -1, -1, false);
        }
        ++battle.resolves;
    }

    void HandleResolveMatchActivations() { Raise(GameBoardEventType::Match, matches); }
    void HandleTilesConvertedActivations() { Raise(GameBoardEventType::TilesConverted, conversions); }
    void HandleTilesDestroyedActivations() { Raise(GameBoardEventType::TilesDestroyed, destructions); }

    void HandleQuestProgressForTiles() {
        if (!EventDispatcher::HasSubscribers(kTileRemoved)) {
            return;
        }
        if (battle.curTeam == kPlayerTeam) {
            for (const RemovedTileFacts& tile : lists->matchedTiles) {
                AnnounceRemovedTile(tile, true);
            }
        }
        for (const RemovedTileFacts& tile : lists->destroyedTiles) {
            AnnounceRemovedTile(tile, false);
        }
    }

    // Quests and tutorials hear of tiles through script events. Their arguments take lists and texts to make, so they
    // are made only for a listener.
    void AnnounceMatch(const GameBoardTileModificationGroup& group) {
        if (!EventDispatcher::HasSubscribers(kTilesMatched)) {
            return;
        }
        ColorInfo selection;
        selection.customColorType = CustomColorSelectionType::StrongestColors;
        std::vector<ColorType> strongest;
        selection.GetColors(&battle, kPlayerTeam, strongest, nullptr, nullptr);
        const bool isStrongest = !strongest.empty() && strongest.front() == group.matchColor;
        EventDispatcher::Invoke(kTilesMatched, {group.matchColor, isStrongest, group.clearsRowOrColumn, group.match,
                                                TeamIdentifiers(battle, kPlayerTeam)});
    }

    void AnnounceCreatedTile(const GameBoardTileModification& mod, const GameBoardTileModificationGroup& group,
                             int team) {
        if (!EventDispatcher::HasSubscribers(kTileCreated)) {
            return;
        }
        const TileTypeStruct& types = mod.convertToTypes;
        EventDispatcher::Invoke(kTileCreated,
                                {team == kPlayerTeam, group.isMatch, types.type, types.subTypes.GetAllSubTypes(),
                                 types.frozen, mod.GetAssignTeam(), TeamIdentifiers(battle, team)});
    }

    void AnnounceRemovedTile(const RemovedTileFacts& tile, bool byMatch) {
        if (!EventDispatcher::HasSubscribers(kTileRemoved)) {
            return;
        }
        const Character* owner = battle.GetAbsoluteCharacter(tile.ownerCharAbsoluteIndex);
        EventDispatcher::Invoke(
            kTileRemoved,
            {byMatch, tile.type, tile.subTypes.GetAllSubTypes(), tile.frozen, tile.ownerTeam, tile.ownerIsHazard,
             owner ? owner->GetIdentifier() : std::string(), TeamIdentifiers(battle, kPlayerTeam)});
    }

    GameModeGameBoard& battle;
    GameBoardTileBoard& board;
    const TileMatchSettings settings;
    const GameBoardEventPtr event;

    // Must stay declared above the references below. Members are initialised in the order of their
    // declaration, and the references are bound through this one.
    const BorrowedLists lists;
    std::vector<GameBoardEventParametersPtr>& matches = lists->matches;
    std::vector<GameBoardEventParametersPtr>& conversions = lists->conversions;
    std::vector<GameBoardEventParametersPtr>& destructions = lists->destructions;
    std::vector<GameBoardTileTrapActivation>& traps = lists->traps;
    std::vector<GameBoardTileCounterActivation>& counters = lists->counters;
    const bool copiesMatchedTiles;
    const bool copiesConvertedTiles;
    const bool copiesDestroyedTiles;
};

void GameModeGameBoard::AddModification(ModificationPtr modification) {
    pendingTileMods->AddModification(std::move(modification));
}

void GameModeGameBoard::AddModificationGroup(ModificationGroupPtr group) {
    pendingTileMods->AddGroup(std::move(group));
}

void GameModeGameBoard::ResolveModifications(const TileMatchSettings& matchSettings, const GameBoardEventPtr& event) {
    // A pass is applying its groups. The call can return, as the loop in Run picks up what is
    // pending once that pass is over.
    if (resolvingTileMods->GetSize() > 0) {
        return;
    }
    if (pendingTileMods->GetSize() == 0) {
        ++resolves;
        return;
    }
    Resolution(*this, matchSettings, event).Run();
}

void GameModeGameBoard::ResolveModifications(const GameBoardEventPtr& event) {
    ResolveModifications(TileMatchSettings{}, event);
}

void GameModeGameBoard::ResolveModifications() {
    ResolveModifications(GameBoardEvent::MakeEvent(GameBoardEventType::Null));
}

// Resolves matches round by round until the board has none, then puts the right character in
// front. Calls made while the board settles or from within this function return at once, which
// keeps resolveBoardCurStackDepth at 0 or 1.
void GameModeGameBoard::ResolveBoard(const TileMatchSettings& matchSettings, const GameBoardEventPtr& event) {
    if (currentlySettlingBoard || resolveBoardCurStackDepth > 0) {
        return;
    }
    ++resolveBoardCurStackDepth;
    const int frontBefore = GetActiveCharIndex(curTeam);

    int matchedTiles = board->CountMatchesAndMakeModifications(this);
    // Taken before any group resolves, as the slot that matched in the player's swap; kNoCharacter
    // when no tiles were swapped or no match came of it.
    const int vulnerable = SortPendingModificationSetCurrentTeam(matchSettings.didPlayerSwapTiles);
    while (matchedTiles > 0) {
        ResolveModifications(matchSettings, event);
        // Asked for from inside a pass: that pass's call will resolve the groups, and looking again would find the
        // same.
        if (resolvingTileMods->GetSize() > 0) {
            break;
        }
        matchedTiles = board->CountMatchesAndMakeModifications(this);
        SortPendingModificationSetCurrentTeam(false);
    }
    cascade = 0;

    // Whoever made the swapped match stays in front to take the enemy's blow, however the cascades moved the team.
    if (vulnerable != kNoCharacter) {
        const int previous = GetActiveCharIndex(curTeam);
        SetActiveCharIndexAsTarget(curTeam, vulnerable, false, SetActiveCharContext::None);
        if (GetActiveCharIndex(curTeam) != vulnerable) {
            SetActiveCharIndexAnyValid(curTeam, frontBefore, false, SetActiveCharContext::None);
        }
        SendUIForActiveCharacter(curTeam, GetActiveCharIndex(curTeam), previous, SetActiveCharContext::None, true);
    }
    --resolveBoardCurStackDepth;
}

void GameModeGameBoard::ResolveBoard(const GameBoardEventPtr& event, bool bDidPlayerSwapTiles) {
    ResolveBoard(TileMatchSettings{.didPlayerSwapTiles = bDidPlayerSwapTiles}, event);
}

void GameModeGameBoard::ResolveBoard(bool bDidPlayerSwapTiles) {
    ResolveBoard(GameBoardEvent::MakeEvent(GameBoardEventType::Null), bDidPlayerSwapTiles);
}

void GameModeGameBoard::IncrementCascade() {
    ++cascade;
    ++cascadesLastPhase;
}

float GameModeGameBoard::GetCurrentCascadeMultiplier() const {
    float multiplier = 1;
    // The product is the base to the power of cascade: a base of 1.5 gives 1 at cascade 0, 1.5 at
    // 1 and 2.25 at 2.
    for (int i = 0; i < cascade; ++i) {
        multiplier *= baseCascadeMultiplier;
    }
    return multiplier;
}

// Puts matches before other groups, and matches in the order of their characters' slots. Two
// groups that aren't matches compare as equal, as neither comes before the other, so a stable sort
// keeps their order.
bool GameModeGameBoard::CompareModificationGroupsInFront(const ModificationGroupPtr& a,
                                                         const ModificationGroupPtr& b) const {
    if (!a->isMatch || !b->isMatch) {
        return a->isMatch;
    }
    return GetStrongestCharacterForColor(curTeam, a->matchColor, false) <
           GetStrongestCharacterForColor(curTeam, b->matchColor, false);
}

int GameModeGameBoard::SortPendingModificationSetCurrentTeam(bool bDidPlayerSwapTiles) {
    std::vector<ModificationGroupPtr>& groups = pendingTileMods->mods;
    std::erase(groups, nullptr);
    StableSort(groups, [&](const auto& a, const auto& b) { return CompareModificationGroupsInFront(a, b); });
    if (bDidPlayerSwapTiles && !lastSwappedLocs.empty()) {
        const auto swapped = std::ranges::find_if(
            groups, [&](const ModificationGroupPtr& group) { return group->HasModForLoc(lastSwappedLocs.back()); });
        if (swapped != groups.end()) {
            // Moves the one group to the front and shifts those before it by one: with A, B, C, D
            // and C swapped the result is C, A, B, D. The order numbers are given only after this.
            std::rotate(groups.begin(), swapped, swapped + 1);
        }
    }
    for (int i = 0; i < Count(groups); ++i) {
        groups[i]->order = i;
    }

    // After a swap the group at the last swapped place leads, so if it is a match, its colour
    // picks the slot returned. Otherwise the first match in sorted order does.
    const auto firstMatch = std::ranges::find_if(groups, &GameBoardTileModificationGroup::IsMatch);
    return bDidPlayerSwapTiles && firstMatch != groups.end()
               ? GetStrongestCharacterForColor(curTeam, (*firstMatch)->matchColor, false)
               : kNoCharacter;
}

}  // namespace tsr
