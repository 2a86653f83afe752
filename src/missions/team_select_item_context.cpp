/*
 * Keeps one choice per battle slot, either a team-up token or a boost, from the selection screen
 * until the fight starts. The refresh methods rebuild the sorted lists of team-ups and boosts, and
 * filling slots, index lookups and screen updates all read those lists, so a refresh has to come
 * before them. Equipping changes the selection in memory and, unless told to skip it, the player's
 * saved choices too. Starting the battle fills the gaps, pays for the boosts, copies the result
 * into the game state and empties the selection.
 */
#include "missions/team_select_item_context.h"

#include <algorithm>

#include "content/boosts/game_boost_manager.h"
#include "content/records/character_stat_type.h"
#include "content/records/team_up_token.h"
#include "core/random/pseudo_random.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_up_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(TeamSelectItemContext, Component) {}

namespace {

using Token = std::shared_ptr<TeamUpToken>;

// Null when either singleton is missing, so callers have to cope with having no mission.
Mission* GameStateMission() {
    const GameStateData* state = GameStateData::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    return state && missions ? missions->GetMission(state->gameBoardMission) : nullptr;
}

// With a mission, the level is the character's effective level stat for that mission, cut to a
// whole number: 12.9 and 12.2 both count as 12, and the later sort keys decide. Without a mission
// or character data the token's own level stands in.
int SortLevel(const TeamUpToken& token, const Mission* mission) {
    if (!mission) {
        return token.effectiveLevel;
    }
    const CharacterBaseData* character = CharacterManager::TryGetData(token.characterID);
    if (!character) {
        return token.effectiveLevel;
    }
    return TruncateToInt(character->GetBaseStatForLevel(token.effectiveLevel, CharacterStatType::EffectiveLevel,
                                                        mission->GetIdentifier(), true));
}

// The order of the team-up lists: below zero when `a` comes first. Higher level, ability level and slot first, then by
// character.
struct TeamUpSort {
    static int Compare(const Token& a, const Token& b, const Mission* mission);
};

struct LockedTeamUpSort {
    // The lock reason and the conflicting character play no part, so locked entries follow the
    // same order as unlocked ones.
    static int Compare(const TeamSelectItemContext::LockedTeamUp& a, const TeamSelectItemContext::LockedTeamUp& b,
                       const Mission* mission) {
        return TeamUpSort::Compare(a.teamUpToken, b.teamUpToken, mission);
    }
};

// Seen boosts first, then by sort hint and identifier.
struct GameBoostSort {
    static bool Less(const GameBoost* a, const GameBoost* b, const PlayerData& player) {
        const bool seenA = player.HasSeenBoost(a->GetIdentifier());
        const bool seenB = player.HasSeenBoost(b->GetIdentifier());
        if (seenA != seenB) {
            return seenA;
        }
        // A lower hint comes first, 2 before 5. The identifier settles equal hints, so the order
        // does not depend on how the boost table is walked.
        if (a->GetSortHint() != b->GetSortHint()) {
            return a->GetSortHint() < b->GetSortHint();
        }
        return a->GetIdentifier() < b->GetIdentifier();
    }
};

// Three-way comparison in which the first differing key decides: level 40 against 35 gives -1
// whatever the ability levels are. A null token goes behind a real one; RefreshTeamUps keeps nulls
// out of both lists.
int TeamUpSort::Compare(const Token& a, const Token& b, const Mission* mission) {
    if (!a || !b) {
        return !a ? 1 : -1;
    }
    const int levelA = SortLevel(*a, mission);
    const int levelB = SortLevel(*b, mission);
    if (levelA != levelB) {
        return levelA > levelB ? -1 : 1;
    }
    if (a->abilityLevel != b->abilityLevel) {
        return a->abilityLevel > b->abilityLevel ? -1 : 1;
    }
    if (a->abilitySlot != b->abilitySlot) {
        return a->abilitySlot > b->abilitySlot ? -1 : 1;
    }
    return engine::Collate(a->characterID, b->characterID);
}

// Compares pointers, not contents: a second token object with equal fields does not count as held.
// Null is not held either, so callers can pass an empty slot without checking it first.
bool Holds(const std::vector<Token>& list, const Token& token) {
    return token && std::ranges::find(list, token) != list.end();
}

}  // namespace

// --- Lists.

void TeamSelectItemContext::RefreshTeamUps() {
    // May be null. The mission decides both where the enemies come from and which level the tokens
    // are sorted by.
    Mission* mission = GameStateMission();
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    std::vector<std::string> friendly;
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        // Empty slots are skipped, so positions are lost: with slots 0 and 2 filled, the list has
        // two entries.
        if (!team.IsEmpty(slot)) {
            friendly.push_back(team.GetCharIdentifier(slot));
        }
    }
    std::vector<std::string> enemies;
    std::vector<Token> enemyTeamUps;
    // Without a mission the enemy names come from the game state and the list of enemy team-ups
    // stays empty. The lock check below runs in either case.
    if (mission) {
        for (const HString enemy : mission->GetEnemies()) {
            enemies.emplace_back(enemy.ToString());
        }
        enemyTeamUps = mission->GetEnemyTeamUps();
    } else if (const GameStateData* state = GameStateData::GetInstance()) {
        enemies = {state->gameBoardEnemyCharacter0, state->gameBoardEnemyCharacter1, state->gameBoardEnemyCharacter2};
    }
    unlockedTeamUps.clear();
    lockedTeamUps.clear();
    const TeamUpManager* rules = TeamUpManager::GetInstance();
    // Walks a copy of the inventory, so a change to the original during the loop cannot invalidate
    // the iteration.
    for (const Token& token : std::vector(CurrentPlayer().GetTeamUpInventory())) {
        // Declared inside the loop so that one token's reason and conflict cannot carry over to
        // the next.
        CharacterLockedReason reason = CharacterLockedReason::Unknown;
        std::string conflicting;
        // Without a rules manager every non-null token counts as unlocked.
        if (token && rules && rules->IsTeamUpLocked(*token, friendly, enemies, enemyTeamUps, reason, conflicting)) {
            lockedTeamUps.push_back({token, reason, conflicting});
        } else if (token) {
            unlockedTeamUps.push_back(token);
        }
    }
    StableSortWith(unlockedTeamUps,
                   [mission](const Token& a, const Token& b) { return TeamUpSort::Compare(a, b, mission); });
    StableSortWith(lockedTeamUps, [mission](const LockedTeamUp& a, const LockedTeamUp& b) {
        return LockedTeamUpSort::Compare(a, b, mission);
    });
}

// The shared test for whether a boost may be chosen. A retired boost passes only while the player
// still has some; for other boosts the count is not checked here, so a listed boost may have none
// in stock and callers that equip or add up boosts check that themselves. A null mission skips the
// chapter and event point tests.
bool TeamSelectItemContext::OffersBoost(const GameBoost& definition, const Mission* mission) {
    const PlayerData& player = CurrentPlayer();
    const std::string& name = definition.GetIdentifier();
    if ((definition.IsRetired() && player.GetBoostCount(name) == 0) || !player.HasSeenBoost(name)) {
        return false;
    }
    if (mission && !definition.IsValidInChapter(HString::Create(mission->GetChapterId()))) {
        return false;
    }
    // A boost of event points acts only on a versus battle's rating change: it would be spent in any other battle for
    // nothing.
    return !mission || definition.GetPointsModifier() == 0 || mission->IsPVP();
}

// Works from the saved boosts of earlier battles, not from the current selection, and changes
// nothing. It predicts what filling empty slots from those records would bring.
float TeamSelectItemContext::GetComingEventPointsModifier(const Mission& mission) {
    const PlayerData& player = CurrentPlayer();
    std::vector<HString> used;
    float modifier = 0;
    for (const GameBoost::EquippedBoost& previous : player.GetPreviouslyEquippedBoosts()) {
        const GameBoost* definition = GameBoostManager::GetBoost(previous.identifier);
        const int held = definition ? player.GetBoostCount(definition->GetIdentifier()) : 0;
        // A boost recorded in two slots counts once, matching FillEmptySlots, which gives a boost
        // to one slot at most.
        if (!definition || held < 1 || !OffersBoost(*definition, &mission) ||
            std::ranges::find(used, previous.identifier) != used.end()) {
            continue;
        }
        used.push_back(previous.identifier);
        // The smallest of the wanted, held and permitted stack applies, but not less than the
        // default. Wanting 3 with 2 held and a maximum of 5 gives 2, if the default is no higher;
        // at 0.5 per boost that adds 1.0.
        const int stack = std::max(GameBoost::EquippedBoost::defaultStackSize,
                                   std::min({previous.stackSize, held, definition->GetMaxStackSize()}));
        modifier += definition->GetPointsModifier() * static_cast<float>(stack);
    }
    return modifier;
}

// The list stores raw pointers to the manager's definitions and does not own them. Indexes handed
// to a screen earlier may point to other boosts after this call.
void TeamSelectItemContext::RefreshBoosts(const Mission* mission) {
    sortedBoosts.clear();
    const PlayerData& player = CurrentPlayer();
    for (const auto& [id, boost] : GameBoostManager::GetBoostTable()) {
        const GameBoost* definition = boost.GetValue();
        if (definition && OffersBoost(*definition, mission)) {
            sortedBoosts.push_back(definition);
        }
    }
    StableSort(sortedBoosts,
               [&player](const GameBoost* a, const GameBoost* b) { return GameBoostSort::Less(a, b, player); });
}

// Each slot takes the first that fits: its current boost, its current team-up, the saved boost,
// the saved team-up, then a random unlocked team-up. Lower slots choose first, and a slot stays
// empty when nothing is left.
void TeamSelectItemContext::FillEmptySlots() {
    const PlayerData& player = CurrentPlayer();
    // Both records are copied because equipping a saved boost below writes to the player's data
    // while the loop is still reading them.
    const auto previousTeamUps = player.GetPreviouslyEquippedTeamUps();
    const auto previousBoosts = player.GetPreviouslyEquippedBoosts();
    std::vector<HString> usedBoosts;
    std::vector<Token> usedTokens;
    // Yields the definition only if the player holds at least one, the current boost list contains
    // it and no earlier slot has taken it. With an empty boost list it yields null for everything.
    const auto offered = [&](HString id) -> const GameBoost* {
        const GameBoost* definition = GameBoostManager::GetBoost(id);
        if (!definition || CurrentPlayer().GetBoostCount(id.ToString()) < 1 ||
            std::ranges::find(sortedBoosts, definition) == sortedBoosts.end() ||
            std::ranges::find(usedBoosts, id) != usedBoosts.end()) {
            return nullptr;
        }
        return definition;
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GameBoost::EquippedBoost& current = currentlySelectedBoosts[static_cast<size_t>(slot)];
        Token& teamUp = currentlySelectedTeamUps[static_cast<size_t>(slot)];
        if (!current.identifier.IsEmpty()) {
            if (const GameBoost* definition = offered(current.identifier)) {
                usedBoosts.push_back(current.identifier);
                // Equipping the same boost again brings its stack up to date: a stack of 3 drops
                // to 2 when only 2 are still held, given a default of 2 or less.
                SetEquippedBoost(slot, *definition, current.stackSize, true);
                continue;
            }
            current = {};
        }
        // Drops a token that has become locked since it was chosen, or that an earlier slot
        // already uses.
        if (Holds(unlockedTeamUps, teamUp) && !Holds(usedTokens, teamUp)) {
            usedTokens.push_back(teamUp);
            continue;
        }
        teamUp = nullptr;
        const GameBoost::EquippedBoost& previousBoost = previousBoosts[static_cast<size_t>(slot)];
        if (!previousBoost.identifier.IsEmpty() && current.identifier != previousBoost.identifier) {
            if (const GameBoost* definition = offered(previousBoost.identifier)) {
                usedBoosts.push_back(previousBoost.identifier);
                // This choice is saved, which records the adjusted stack and clears the slot's
                // saved team-up.
                SetEquippedBoost(slot, *definition, previousBoost.stackSize, false);
                continue;
            }
        }
        const Token& previousTeamUp = previousTeamUps[static_cast<size_t>(slot)];
        if (Holds(unlockedTeamUps, previousTeamUp) && !Holds(usedTokens, previousTeamUp)) {
            usedTokens.push_back(previousTeamUp);
            // Skips saving, as does the random pick below, so an automatic fill does not overwrite
            // the player's recorded choice.
            SetEquippedTeamUp(slot, previousTeamUp, true);
            continue;
        }
        const auto count = static_cast<uint32_t>(unlockedTeamUps.size());
        if (count == 0) {
            continue;
        }
        // Starts at a random place and wraps round, so a free token is found if there is one. With
        // 4 tokens and a start of 3 the order is 3, 0, 1, 2.
        const uint32_t start = GlobalRandom::UniformRandomUInt32n(count);
        for (uint32_t i = 0; i < count; ++i) {
            const Token& candidate = unlockedTeamUps[(start + i) % count];
            if (!Holds(usedTokens, candidate)) {
                usedTokens.push_back(candidate);
                SetEquippedTeamUp(slot, candidate, true);
                break;
            }
        }
    }
}

// --- Equipping.

void TeamSelectItemContext::SetEquippedBoost(int slot, const GameBoost& boost, int stackSize, bool skipSaving) {
    const size_t at = static_cast<size_t>(slot);
    PlayerData& player = CurrentPlayer();
    // Asking for 5 with 3 held and a maximum of 4 gives 3. The default stack size is the lower
    // bound, even when fewer are held.
    const int stack =
        std::max(GameBoost::EquippedBoost::defaultStackSize,
                 std::min({stackSize, player.GetBoostCount(boost.GetIdentifier()), boost.GetMaxStackSize()}));
    GameBoost::EquippedBoost& record = currentlySelectedBoosts.at(at);
    record.identifier = boost.identifier;
    record.stackSize = stack;
    // A slot holds a boost or a team-up, not both, so setting one clears the other. Both
    // bounds-checked accesses come before saving, so a bad slot number throws before the player's
    // data is touched.
    currentlySelectedTeamUps.at(at) = nullptr;
    if (!skipSaving) {
        player.OnEquipBoost(slot, record);
        player.AddPreviouslyEquippedTeamUp(slot, nullptr);
    }
}

void TeamSelectItemContext::SetEquippedTeamUp(int slot, std::shared_ptr<TeamUpToken> token, bool skipSaving) {
    const size_t at = static_cast<size_t>(slot);
    currentlySelectedTeamUps.at(at) = token;
    currentlySelectedBoosts.at(at) = {};
    if (!skipSaving) {
        PlayerData& player = CurrentPlayer();
        player.AddPreviouslyEquippedTeamUp(slot, token);
        // Passes the boost just emptied above, so the saved boost is replaced along with the
        // team-up.
        player.OnEquipBoost(slot, currentlySelectedBoosts[at]);
    }
}

void TeamSelectItemContext::ClearSlot(int slot) {
    const size_t at = static_cast<size_t>(slot);
    // The new token matches no list entry by pointer, so the screens show the slot as empty.
    // StartBattle fills slots first, which keeps this token out of the battle. Clearing an already
    // empty slot does nothing.
    if (currentlySelectedTeamUps.at(at)) {
        // The slot then holds a token without a character, which the next fill drops.
        SetEquippedTeamUp(slot, std::make_shared<TeamUpToken>(), false);
    } else if (!currentlySelectedBoosts.at(at).identifier.IsEmpty()) {
        currentlySelectedBoosts[at] = {};
        CurrentPlayer().OnEquipBoost(slot, currentlySelectedBoosts[at]);
    }
}

// --- What the screens read.

int TeamSelectItemContext::GetTeamUpsCount() const {
    return static_cast<int>(unlockedTeamUps.size() + lockedTeamUps.size());
}

// One index runs through the unlocked list and then the locked one: with 3 unlocked and 2 locked,
// index 4 is the second locked token and index 5 throws. A negative index gives null. Indexes hold
// only until the next refresh.
std::shared_ptr<TeamUpToken> TeamSelectItemContext::GetTeamUpByIndex(int index) const {
    const auto at = static_cast<size_t>(index);
    if (index < 0) {
        return nullptr;
    }
    if (at < unlockedTeamUps.size()) {
        return unlockedTeamUps[at];
    }
    return lockedTeamUps.at(at - unlockedTeamUps.size()).teamUpToken;
}

// Unknown is also the answer for an unlocked token or a negative index.
CharacterLockedReason TeamSelectItemContext::GetTeamUpLockReasonByIndex(int index) const {
    const auto at = static_cast<size_t>(index);
    if (index < 0 || at < unlockedTeamUps.size()) {
        return CharacterLockedReason::Unknown;
    }
    return lockedTeamUps.at(at - unlockedTeamUps.size()).reason;
}

std::string TeamSelectItemContext::GetTeamUpConflictingCharacterByIndex(int index) const {
    const auto at = static_cast<size_t>(index);
    if (index < 0 || at < unlockedTeamUps.size()) {
        return {};
    }
    return lockedTeamUps.at(at - unlockedTeamUps.size()).conflictingCharacterID;
}

std::vector<GameBoost::EquippedBoost> TeamSelectItemContext::GetEquippedBoosts() const {
    return {currentlySelectedBoosts.begin(), currentlySelectedBoosts.end()};
}

const GameBoost* TeamSelectItemContext::GetBoostDefinitionByIndex(int index) const {
    return sortedBoosts.at(static_cast<size_t>(index));
}

// Turns each slot's choice into its list index by searching the lists. A choice that is no longer
// listed is shown as empty.
void TeamSelectItemContext::SendEquippedItemsToScript(const TeamSelectItemContextCallbacks& callbacks,
                                                      bool teamUpsOnly) const {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        bool shown = false;
        if (const Token& token = currentlySelectedTeamUps[static_cast<size_t>(slot)]) {
            for (int index = 0; index < GetTeamUpsCount(); ++index) {
                if (GetTeamUpByIndex(index) == token) {
                    SendShowTeamUpInSlot(callbacks, slot, index);
                    shown = true;
                    break;
                }
            }
        }
        // In this mode slots without a listed team-up get no callback at all, not even the one for
        // an empty slot.
        if (teamUpsOnly) {
            continue;
        }
        const GameBoost::EquippedBoost& boost = currentlySelectedBoosts[static_cast<size_t>(slot)];
        if (!boost.identifier.IsEmpty()) {
            const auto found = std::ranges::find_if(
                sortedBoosts, [&boost](const GameBoost* offered) { return offered->identifier == boost.identifier; });
            if (found != sortedBoosts.end()) {
                SendShowBoostInSlot(callbacks, slot, static_cast<int>(found - sortedBoosts.begin()), boost.stackSize);
                continue;
            }
        }
        if (!shown) {
            SendShowEmptySlot(callbacks, slot);
        }
    }
}

void TeamSelectItemContext::SendShowTeamUpInSlot(const TeamSelectItemContextCallbacks& callbacks, int slot,
                                                 int listIndex) const {
    // The popup's callback takes precedence and needs just the index. If it is not set, the battle
    // screen's callback is called unchecked and so must be.
    if (callbacks.showTeamUpInSlotTeamUpsPopup) {
        callbacks.showTeamUpInSlotTeamUpsPopup(slot, listIndex);
        return;
    }
    TeamUpWidgetConfig config;
    config.Populate(GameStateMission(), Deref(GetTeamUpByIndex(listIndex)));
    callbacks.showTeamUpInSlotBattleTeamSelect(slot, config);
}

void TeamSelectItemContext::SendShowBoostInSlot(const TeamSelectItemContextCallbacks& callbacks, int slot,
                                                int boostIndex, int stackSize) const {
    BoostWidgetConfig config;
    config.Populate(Deref(GetBoostDefinitionByIndex(boostIndex)), stackSize);
    if (callbacks.showBoostInSlotTeamUpsPopup) {
        callbacks.showBoostInSlotTeamUpsPopup(slot, boostIndex, config);
    } else {
        callbacks.showBoostInSlotBattleTeamSelect(slot, config);
    }
}

void TeamSelectItemContext::SendShowEmptySlot(const TeamSelectItemContextCallbacks& callbacks, int slot) {
    callbacks.showEmptySlot(slot);
}

// --- The start of the battle.

void TeamSelectItemContext::StartBattle(IBattleTeamSelect& teamSelect) {
    // Has to come first: it drops choices that no longer qualify and refits the stacks before
    // anything is paid for.
    FillEmptySlots();
    GameStateData& state = Deref(GameStateData::GetInstance());
    // Runs ahead of the writes below so that it cannot wipe them.
    state.ResetBoostAndTeamUpInfo();
    PlayerData& player = CurrentPlayer();
    std::array<Token, kSlotCount> teamUps;
    std::array<GameBoost::EquippedBoost, kSlotCount> boosts;
    bool anyBoost = false;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        const GameBoost::EquippedBoost& boost = currentlySelectedBoosts[slot];
        if (currentlySelectedTeamUps[slot]) {
            teamUps[slot] = currentlySelectedTeamUps[slot];
        } else if (!boost.identifier.IsEmpty()) {
            // Set before payment is tried, so the player is saved even if every boost fails.
            anyBoost = true;
            // A boost that cannot be paid for does not go into the battle.
            if (player.UseBoost(boost)) {
                boosts[slot] = boost;
            } else {
                Log::Error("Failed to use boost");
            }
        }
    }
    if (anyBoost) {
        player.SaveToSaveGame(-1, false);
    }
    // Emptied so that the next selection starts from the saved choices instead of this battle's.
    currentlySelectedTeamUps = {};
    currentlySelectedBoosts = {};
    state.gameBoardPlayerTeamUp0 = teamUps[0];
    state.gameBoardPlayerTeamUp1 = teamUps[1];
    state.gameBoardPlayerTeamUp2 = teamUps[2];
    state.gameBoardPlayerBoost0 = boosts[0].identifier.ToString();
    state.gameBoardPlayerBoost1 = boosts[1].identifier.ToString();
    state.gameBoardPlayerBoost2 = boosts[2].identifier.ToString();
    state.gameBoardPlayerBoost0StackSize = boosts[0].stackSize;
    state.gameBoardPlayerBoost1StackSize = boosts[1].stackSize;
    state.gameBoardPlayerBoost2StackSize = boosts[2].stackSize;
    // Comes last, once the game state holds the final team-ups and boosts.
    teamSelect.StartFight();
}

}  // namespace tsr
