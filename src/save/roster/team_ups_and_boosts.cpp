/*
 * Keeps the player's team-ups and boosts: the inventory, what was last equipped in which slot, and
 * the boost stock. Adding by character ID checks the request, builds a token and hands it to the
 * token overload of AddTeamUp, where the hard cap is applied. Equipped slots have to hold the
 * inventory's own token objects, because removal matches them by pointer;
 * VerifyPreviouslyEquippedTeamUps restores that after a load. Equipping boosts writes to the
 * record, while the points modifier is read from the boosts in GameStateData.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "content/records/team_up_token.h"
#include "content/ui_requests.h"
#include "core/collections/lists.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_missions.h"

namespace tsr {

// AddTeamUp does not consult this limit, so a caller that wants it kept must ask first. With a cap
// of 20, 19 tokens leave space and 20 do not.
bool PlayerData::HaveSpaceForMoreTeamUps() const {
    return Count(teamUpTokens) < GameSettingsManager::settings().teamUpCap;
}

bool PlayerData::HaveSpaceForMoreTeamUpsHardCapped() const {
    return Count(teamUpTokens) < GameSettingsManager::settings().teamUpHardCap;
}

// The checks come before the write, so a refused token is left unchanged. A champion's ability
// level is overwritten with the slot's maximum, and as the token is shared, the caller's pointer
// shows the new level too.
bool PlayerData::AddTeamUp(std::shared_ptr<TeamUpToken> token) {
    if (!token || !token->IsValidTeamUp() || !HaveSpaceForMoreTeamUpsHardCapped()) {
        return false;
    }
    if (token->isChampion) {
        token->abilityLevel = Deref(CharacterManager::GetCharacter(token->characterID))
                                  .GetNthAbilitySlotAbilityMaxUpgradeLevels(token->abilitySlot, 0);
    }
    teamUpTokens.push_back(std::move(token));
    return true;
}

// abilityLevel is on the scaled scale here: it must lie between 1 and the character's maximum
// converted to that scale, and is converted back because the token stores the non-scaled level.
bool PlayerData::AddTeamUp(std::string_view characterId, int abilitySlot, int characterDisplayLevel, int abilityLevel) {
    const CharacterBaseData* character = CharacterManager::TryGetData(characterId);
    if (!character || !character->IsNthAbilitySlotTeamUpEligible(abilitySlot) || abilityLevel < 1 ||
        abilityLevel > CharacterProgressData::TryConvertAbilityLevelToScaledAbility(
                           character->GetNthAbilitySlotAbilityMaxUpgradeLevels(abilitySlot, 0))) {
        return false;
    }
    const int level = character->GetEffectiveLevelForDisplayLevel(characterDisplayLevel);
    return AddTeamUp(std::make_shared<TeamUpToken>(
        characterId, abilitySlot, level,
        CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(abilityLevel), "", "",
        level > character->GetMaxEffectiveLevel()));
}

bool PlayerData::AddTeamUps(int count, std::string_view characterId, int abilitySlot, int characterDisplayLevel,
                            int abilityLevel, std::string_view /*rewardLeaderboardName*/) {
    int added = 0;
    // Stops at the first refusal, so a count of 5 with room for 2 adds 2 and still returns true. A
    // count of 0 returns false.
    while (added < count && AddTeamUp(characterId, abilitySlot, characterDisplayLevel, abilityLevel)) {
        ++added;
    }
    return added > 0;
}

void PlayerData::RemoveTeamUp(std::shared_ptr<TeamUpToken> token) {
    ListExtension::Remove(teamUpTokens, token);
    // Without this, an equipped slot would go on holding a token that the inventory no longer has.
    RemovePreviouslyEquippedTeamUp(token);
}

void PlayerData::AddPreviouslyEquippedTeamUp(int slot, std::shared_ptr<TeamUpToken> token) {
    At(previouslyEquippedTeamUps, slot) = std::move(token);
}

void PlayerData::RemovePreviouslyEquippedTeamUp(std::shared_ptr<TeamUpToken> token) {
    // Blanks the slot in place, so the other slots keep their positions.
    std::ranges::replace(previouslyEquippedTeamUps, token, nullptr);
}

void PlayerData::VerifyPreviouslyEquippedTeamUps() {
    // A load gives the slots copies. Each gets the inventory's own token back, and no token serves two.
    auto unused = teamUpTokens;
    for (std::shared_ptr<TeamUpToken>& slot : previouslyEquippedTeamUps) {
        slot = ListExtension::Find(unused, [&](const auto& token) { return slot && token && *token == *slot; });
        // Erases by pointer, so a second token with equal contents stays available for a later
        // slot.
        std::erase(unused, slot);
    }
}

bool PlayerData::MarkCurrentTeamUpRequestsAsSeen() {
    const PlayerTeamUps* teamUps = PlayerTeamUps::Find();
    const std::optional<DateTime> newest = teamUps ? teamUps->GetNewestTeamUpRequestTime() : std::nullopt;
    // Stores the newest time and returns whether it differs from the one before, so a repeat call
    // with the same newest request returns false. With no request, the stored time is left alone.
    return newest && std::exchange(lastSeenTeamUpRequestTimestamp, *newest) != *newest;
}

// Raises a level to the roster average, then clamps it. For roster levels 100, 101 and 103 the
// integer average is 304 / 3 = 101, so a level of 90 becomes 101, or 95 if that is the maximum.
// When the roster characters cannot be had, the level comes back unclamped.
int PlayerData::GetScaledUpTeamUpLevel(int effectiveLevel, int minEffectiveLevel, int maxEffectiveLevel) const {
    Characters lowest;
    if (!GetTopNCharactersByEffectiveLevel(GameSettingsManager::settings().numRosterCharsForAvgEffectiveTeamUpLevel,
                                           lowest)) {
        return effectiveLevel;
    }
    int sum = 0;
    for (const auto& character : lowest) {
        sum += character->GetCurrentEffectiveLevel();
    }
    return Clamp(std::max(effectiveLevel, sum / Count(lowest)), minEffectiveLevel, maxEffectiveLevel);
}

// A maximum below 1 means no cap, and the count is stored as given. With a maximum of 10, a count
// of 12 is stored as 10.
void PlayerData::SetBoostCount(std::string_view id, int count) {
    const int max = GameBoostManager::GetMaxBoostsPerSlot();
    availableBoostQuantities.Overwrite(id, max < 1 ? count : std::min(count, max));
}

// All or nothing: with 3 held, a stack of 2 leaves 1, and the same stack again is refused with no
// change and no event. Stacks below 1 are refused, so a negative size cannot add stock.
bool PlayerData::UseBoost(const GameBoost::EquippedBoost& boost) {
    int* held = availableBoostQuantities.Lookup(boost.identifier.ToString());
    if (!held || boost.stackSize < 1 || *held < boost.stackSize) {
        return false;
    }
    *held -= boost.stackSize;
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnBoostUsedScriptEvent, {boost.stackSize});
    return true;
}

// The slot is written to the array and also to its own numbered id and stack size fields, and the
// two must stay in step. The slot must be 0 to 2.
void PlayerData::OnEquipBoost(int slot, const GameBoost::EquippedBoost& boost) {
    At(previouslyEquippedBoosts, slot) = boost;
    const std::array ids = {&previouslyEquippedBoost0, &previouslyEquippedBoost1, &previouslyEquippedBoost2};
    const std::array sizes = {&previouslyEquippedBoost0StackSize, &previouslyEquippedBoost1StackSize,
                              &previouslyEquippedBoost2StackSize};
    *ids[slot] = boost.identifier.ToString();
    *sizes[slot] = boost.stackSize;
}

// The span needs an entry for each slot of the record, unused ones included. An entry with a stack
// size below 1 is recorded but takes nothing from the stock.
void PlayerData::OnEquipBoosts(std::span<const GameBoost::EquippedBoost> boosts, bool bRemoveFromInventory) {
    for (int slot = 0; slot < Count(previouslyEquippedBoosts); ++slot) {
        OnEquipBoost(slot, At(boosts, slot));
        if (bRemoveFromInventory) {
            UseBoost(previouslyEquippedBoosts[slot]);
        }
    }
}

float PlayerData::GetEquippedBoostsTotalEventPointsModifier() const {
    const auto modifier = [](const std::string& id, int stackSize) {
        const GameBoost* boost = GameBoostManager::GetBoost(id);
        // An ID with no known boost adds 0. A modifier of 0.25 with a stack of 2 adds 0.5.
        return boost ? boost->GetPointsModifier() * static_cast<float>(stackSize) : 0;
    };
    const GameStateData& state = *GameStateData::Inst();
    return modifier(state.gameBoardPlayerBoost0, state.gameBoardPlayerBoost0StackSize) +
           modifier(state.gameBoardPlayerBoost1, state.gameBoardPlayerBoost1StackSize) +
           modifier(state.gameBoardPlayerBoost2, state.gameBoardPlayerBoost2StackSize);
}

}  // namespace tsr
