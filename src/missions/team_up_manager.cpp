/*
 * Decides whether a team-up may join the coming battle, draws the enemy's own team-ups, prices
 * sales and patrol recalls, and keeps the list of team-up requests. Both the lock test and the
 * draw rest on play groups: two characters clash when their groups overlap. The draw uses no
 * random state: Mission::GetEnemyTeamUps hashes a seed string, and that number picks first an
 * enemy to take levels from and then, in GenerateTokenFromList, an entry of the team-up list.
 * Request changes reach the screens through dirty flags in the game state.
 */
#include "missions/team_up_manager.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/global_cache_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/team_up_holders.h"
#include "content/records/earned_from_data.h"
#include "content/records/team_up_token.h"
#include "core/collections/maps.h"
#include "engine/base/math.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/utf16.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

// Only the price table is described for reflection; the requests are runtime state, filled by
// OnReceiveTeamUpRequests.
TSR_TYPE(TeamUpManager, Component) {
    TSR_FIELD(sellPrices);
}

namespace {

// Null for an id without character data. Callers treat that as no clash, so an unknown character
// never locks a team-up.
const OrderedSet<std::string>* PlayGroupsOf(std::string_view characterId) {
    const CharacterBaseData* character = CharacterManager::TryGetData(characterId);
    return character ? &character->GetCharacterPlayGroups() : nullptr;
}

bool Clash(const OrderedSet<std::string>& a, const OrderedSet<std::string>& b) {
    return HashSetExtension::OverlapsNoAlloc(a, b);
}

}  // namespace

// --- Locks.

bool TeamUpManager::IsTeamUpLocked(const TeamUpToken& token, const std::vector<std::string>& friendlyCharacterIds,
                                   const std::vector<std::string>& enemyCharacterIds,
                                   const std::vector<std::shared_ptr<TeamUpToken>>& enemyTeamUps,
                                   CharacterLockedReason& reason, std::string& conflictingCharacterId) const {
    // Both outputs are reset before any exit, so a caller that reuses its variables for several
    // tokens never reads the previous token's answer.
    reason = CharacterLockedReason::Unknown;
    conflictingCharacterId.clear();
    const GameStateData* state = GameStateData::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    if (!state || !missions || !missions->IsMissionIdentifierValid(state->gameBoardMission)) {
        return false;
    }
    Mission& mission = Deref(missions->GetMission(state->gameBoardMission));
    const CharacterBaseData* character = CharacterManager::TryGetData(token.GetCharacterIdentifier());
    if (!character) {
        return false;
    }
    const OrderedSet<std::string>& groups = character->GetCharacterPlayGroups();
    // Writes both outputs together and returns true, so every refusal is one return statement.
    // Without a second argument the conflicting id ends up empty, as for category and level locks.
    const auto lock = [&](CharacterLockedReason why, std::string_view with = {}) {
        reason = why;
        conflictingCharacterId = with;
        return true;
    };

    // The tests run in a fixed order and the first hit decides the reason: a token that clashes
    // with a friend and also has the wrong category reports OnSameTeam. This loop runs whatever
    // the mission's flags say.
    for (const std::string& friendly : friendlyCharacterIds) {
        if (const auto* other = PlayGroupsOf(friendly); other && Clash(groups, *other)) {
            return lock(CharacterLockedReason::OnSameTeam, friendly);
        }
    }
    // Enemy clashes count unless the mission allows shared play groups. A horde mission also skips
    // them, except when it asks for team-ups to be locked.
    if (!mission.AllowCharactersInEnemyPlayGroups() && (!mission.IsHorde() || mission.HordeLocksTeamUps())) {
        for (const std::string& enemy : enemyCharacterIds) {
            if (const auto* other = PlayGroupsOf(enemy); other && Clash(groups, *other)) {
                return lock(CharacterLockedReason::OnOtherTeam, enemy);
            }
        }
        // The list may hold null tokens; they are passed over. The id reported is that of the
        // enemy's team-up character.
        for (const std::shared_ptr<TeamUpToken>& enemy : enemyTeamUps) {
            const auto* other = enemy ? PlayGroupsOf(enemy->GetCharacterIdentifier()) : nullptr;
            if (other && Clash(groups, *other)) {
                return lock(CharacterLockedReason::OnOtherTeam, enemy->GetCharacterIdentifier());
            }
        }
    }
    // An empty allowed list means no restriction from the mission. Otherwise the character needs
    // at least one allowed category and none of the locked ones.
    const std::vector<HString>& allowed = mission.GetAllowedCategories();
    if (mission.ApplyCategoryRestrictionsToTeamUps() && !allowed.empty()) {
        if (!character->IsInAtLeastOneCategory(allowed) ||
            character->IsInAtLeastOneCategory(mission.GetLockedCategories())) {
            return lock(CharacterLockedReason::NotCorrectCategory);
        }
    }
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (leaderboard && leaderboard->IsValid() && leaderboard->applyCategoryRestrictionsToTeamUps) {
        // The mission's own list takes precedence: the leaderboard's categories are consulted only
        // when the mission names none.
        if (!leaderboard->allowedCharacterCategories.empty() && allowed.empty() &&
            character->IsNotInAnyCategory(leaderboard->allowedCharacterCategories)) {
            return lock(CharacterLockedReason::NotCorrectCategory);
        }
        const int level = token.GetEffectiveLevel();
        const int minLevel = leaderboard->minLevel;
        const int maxLevel = leaderboard->maxLevel;
        // Level limits apply once either bound is at least 1, and a negative bound leaves its side
        // open. With a minimum of 10 and a maximum of -1, level 9 is too low while level 10 and
        // level 80 both pass.
        if (minLevel >= 1 || maxLevel >= 1) {
            if (minLevel >= 0 && level < minLevel) {
                return lock(CharacterLockedReason::LevelTooLow);
            }
            if (maxLevel >= 0 && level > maxLevel) {
                return lock(CharacterLockedReason::LevelTooHigh);
            }
        }
    }
    return false;
}

// --- The enemy's team-ups.

int LegacyStringHash(std::string_view text) {
    // Units go alternately to the two lanes, the first to lane1. For "a", lane1 becomes 5381 * 33
    // ^ 97 = 177604 and lane2 stays 5381. The lanes are unsigned because the arithmetic relies on
    // wrapping, which signed integers do not define.
    uint32_t lane1 = 5381;
    uint32_t lane2 = 5381;
    bool second = false;
    bool ended = false;
    engine::ForEachUtf16Unit(text, [&](char16_t unit) {
        // A zero unit ends the hash. Returning leaves only this call of the lambda, not the walk
        // over the text, so the flag is needed to ignore the units that follow.
        if (ended || unit == 0) {
            ended = true;
            return;
        }
        uint32_t& lane = second ? lane2 : lane1;
        lane = (lane * 33u) ^ unit;
        second = !second;
    });
    // The result may be negative; code that uses it as an index has to take the magnitude first.
    return static_cast<int>(lane1 + lane2 * 1566083941u);
}

const TeamUpData* TeamUpManager::teamUpData() {
    return GlobalCacheManager::Data().teamUpData;
}

std::string TeamUpManager::GetDefaultTeamUpListIdentifier() {
    const TeamUpData* data = teamUpData();
    return data ? data->defaultTeamUpListIdentifier.ToString() : std::string("DefaultList");
}

std::shared_ptr<TeamUpToken> TeamUpManager::GenerateTokenFromList(uint32_t hash,
                                                                  const OrderedSet<std::string>& excludedPlayGroups,
                                                                  std::string_view listId, int characterLevel,
                                                                  int abilityLevel) {
    const TeamUpData* data = teamUpData();
    const std::vector<HString>* list = data ? data->teamUpListTable.Lookup(HString::Create(listId)) : nullptr;
    // An unknown list and settings that have not loaded both end here with null.
    if (!list) {
        return nullptr;
    }
    // One entry per eligible ability slot, in list order and then slot order. A character with two
    // eligible slots takes two entries and so has two chances. The order matters: the same hash
    // picks another team-up if the entries move.
    std::vector<EligibleTeamUp> eligible;
    for (const HString id : *list) {
        const CharacterBaseData* character = CharacterManager::TryGetData(id);
        if (!character || Clash(character->GetCharacterPlayGroups(), excludedPlayGroups)) {
            continue;
        }
        // The wanted level is brought into the character's own range: 50 becomes 40 for a
        // character whose range is 10 to 40.
        const int level =
            std::clamp(characterLevel, character->GetMinEffectiveLevel(), character->GetMaxEffectiveLevel());
        for (int slot = 0; slot < character->GetNumAbilitySlots(); ++slot) {
            if (!character->IsNthAbilitySlotTeamUpEligible(slot)) {
                continue;
            }
            const int maxShown = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(
                character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0));
            eligible.push_back({id.ToString(), level, slot, std::min(abilityLevel, maxShown)});
        }
    }
    if (eligible.empty()) {
        return nullptr;
    }
    // The empty case has returned above, so the modulo never divides by zero. Hash 10 over 4
    // entries picks index 2.
    const EligibleTeamUp& pick = eligible[hash % eligible.size()];
    return std::make_shared<TeamUpToken>(pick.characterID, pick.abilitySlot, pick.characterLevel, pick.abilityLevel, "",
                                         "", false);
}

// Repeatable as long as the mission, the teams and the content stay the same: no random number is
// drawn, so asking again gives the same team-ups.
std::vector<std::shared_ptr<TeamUpToken>> Mission::GetEnemyTeamUps() const {
    std::vector<std::shared_ptr<TeamUpToken>> teamUps;
    const PVPBattle* battle = IsPVP() ? GetPVPData().get() : nullptr;
    if (IsPVP() && !battle) {
        return teamUps;
    }
    // The enemy index chosen below is used on both lists, so they must be equally long. Until they
    // are, or while there are no enemies, the mission has no enemy team-ups.
    const size_t levels = battle ? battle->enemyCharData.size() : modifiedEnemyLevels.size();
    if (runtimeEnemies.empty() || runtimeEnemies.size() != levels) {
        return teamUps;
    }
    OrderedSet<std::string> excluded;
    for (const HString enemy : runtimeEnemies) {
        if (const CharacterBaseData* character = CharacterManager::TryGetData(enemy)) {
            excluded.AddAll(character->GetCharacterPlayGroups());
        }
    }
    // The player's groups are excluded too, unless the mission lets both sides share them; the
    // same flag governs the enemy clash test in IsTeamUpLocked.
    if (!AllowCharactersInEnemyPlayGroups()) {
        PlayerTeamDescriptionFromGameStateData team;
        team.ReadFromGameStateData();
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            if (team.IsEmpty(slot)) {
                continue;
            }
            if (const CharacterBaseData* character = CharacterManager::TryGetData(team.GetCharIdentifier(slot))) {
                excluded.AddAll(character->GetCharacterPlayGroups());
            }
        }
    }
    // Outside PvP the identifier alone is the seed. In PvP the battle id is appended, so battles
    // on one mission can differ, and a heroic mission with a pair is seeded by the paired
    // mission's name.
    std::string seed = GetIdentifier();
    if (battle) {
        if (!pairedHeroicMission.IsEmpty() && heroic) {
            seed = pairedHeroicMission.ToString();
        }
        seed += battle->battleID;
    }
    // The magnitude of the lowest value does not fit 32 signed bits; unsigned it is 2^31.
    const int hash = LegacyStringHash(seed);
    // Negating in unsigned arithmetic avoids signed overflow; a hash of -5 gives 5.
    const uint32_t magnitude = hash < 0 ? 0u - static_cast<uint32_t>(hash) : static_cast<uint32_t>(hash);
    // This enemy only lends its level and ability levels; the team-up's character comes from the
    // list.
    const size_t enemy = magnitude % runtimeEnemies.size();
    const int level =
        battle ? Deref(battle->enemyCharData.at(enemy)).GetCurrentEffectiveLevel() : modifiedEnemyLevels[enemy];
    const CharacterBaseData* definition = CharacterManager::TryGetData(runtimeEnemies[enemy]);
    const int slots = definition ? definition->GetNumAbilitySlots() : 0;
    // The mean of the enemy's ability levels, with halves rounded to the even number: levels 2 and
    // 3 give 2, levels 3 and 4 give 4. It stays 1 for an enemy without data or slots.
    int abilityLevel = 1;
    if (slots > 0) {
        float sum = 0;
        for (int slot = 0; slot < slots; ++slot) {
            sum += static_cast<float>(GetEnemyAbilitySlotUpgradeLevel(static_cast<int>(enemy), slot));
        }
        abilityLevel = std::max(1, RoundHalfEvenToInt(sum / static_cast<float>(slots)));
    }
    const int copies = GameSettingsManager::settings().GetTeamUpMaxNumEnemyTeamUpAbilities();
    // The setting is an upper limit: a draw that finds nothing eligible adds no entry, so the list
    // never holds null.
    for (int i = 0; i < copies; ++i) {
        if (auto token =
                TeamUpManager::GenerateTokenFromList(magnitude, excluded, GetTeamUpListID(), level, abilityLevel)) {
            teamUps.push_back(std::move(token));
        }
    }
    return teamUps;
}

// --- Selling and recalling.

void TeamUpManager::SellTeamUp(std::string_view characterId) {
    // The price follows the rarity of the comic that awards the character. This method only grants
    // the currencies; it does not take the token from the player.
    const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(characterId);
    if (!comic) {
        return;
    }
    const SellPrice price = GetSellPriceByRarity(comic->rarityValue);
    // One positive amount is enough to go on; otherwise no grant is made.
    if (price.sellResultOrix < 1 && price.sellResultHeroPoints < 1 && price.sellResultCommandPoints < 1) {
        return;
    }
    PlayerData::CurrencyAmounts amounts;
    amounts.Overwrite(CurrencyType::Orix, price.sellResultOrix);
    amounts.Overwrite(CurrencyType::HeroPoints, price.sellResultHeroPoints);
    amounts.Overwrite(CurrencyType::CommandPoints, price.sellResultCommandPoints);
    const CharacterBaseData* character = CharacterManager::TryGetData(characterId);
    PlayerData::CurrencyGrantParameters grant;
    grant.earnedFrom =
        EarnedFromData(EarnedFrom::SellTeamUp, character ? character->GetCharacterRecruitmentGroup() : std::string());
    CurrentPlayer().GrantCurrencies(amounts, grant);
}

TeamUpManager::SellPrice TeamUpManager::GetSellPriceByRarity(int rarity) const {
    // Rarities count from 1 and the table from 0, so rarity 3 reads entry 2.
    if (rarity < 1 || rarity > static_cast<int>(sellPrices.size())) {
        return {};
    }
    return sellPrices[static_cast<size_t>(rarity - 1)];
}

// Adds up the bands like tax brackets. With 0 to 60 seconds at 1 and 60 to 120 at 0.5, a recall at
// 90 seconds costs 60 + 0.5 * 30 = 75. The sum relies on bands in ascending order without gaps.
float TeamUpManager::GetPatrolRecallCost(float seconds) {
    const TeamUpData* data = teamUpData();
    if (data) {
        const auto& bands = data->patrolRecallCosts;
        float earlier = 0;
        for (size_t i = 0; i < bands.size(); ++i) {
            const TeamUpPatrolRecallCost& band = Deref(bands[i]);
            const bool last = i + 1 == bands.size();
            // The last band has no upper end: in the same example 200 seconds cost 60 + 0.5 * 140
            // = 130.
            if (band.timeBoundaryLow <= seconds && (last || seconds <= band.timeBoundaryHigh)) {
                return earlier + band.recallCostPerSecond * (seconds - band.timeBoundaryLow);
            }
            earlier += band.recallCostPerSecond * (band.timeBoundaryHigh - band.timeBoundaryLow);
        }
    }
    // Reached without team-up data or bands, or when no band takes the time, such as one before
    // the first band's start.
    const GameSettingsData* settings = GlobalCacheManager::Data().gameSettingsData;
    return settings ? settings->GetDefaultTeamUpPatrolRecallCost() : 100.0f;
}

// --- The alliance's requests.

void TeamUpManager::OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests) {
    // Oldest first, so that back() below is the newest request. Requests with equal time stamps
    // keep the order they arrived in.
    StableSort(requests, [](const TeamUpRequest& a, const TeamUpRequest& b) {
        return a.createdAtTimeStamp < b.createdAtTimeStamp;
    });
    currentTeamUpRequests = std::move(requests);
    GameStateData* state = GameStateData::GetInstance();
    if (state) {
        state->allianceViewChatTeamUpRequestsDirty = true;
    }
    const PlayerData* player = CurrentPlayerOrNull();
    // The emptiness test must come before back(). Only a request newer than the last one the
    // player has seen raises the pending message.
    if (!currentTeamUpRequests.empty() && player && state &&
        currentTeamUpRequests.back().createdAtTimeStamp > player->GetLastTeamUpRequestSeenTimestamp()) {
        state->metagameMapPendingChatMessage = true;
    }
}

void TeamUpManager::UpdateTeamUpRequestDonationCount(std::string_view playerGuid, int count) {
    const auto found = std::ranges::find(currentTeamUpRequests, playerGuid, &TeamUpRequest::playerGuid);
    if (found == currentTeamUpRequests.end()) {
        return;
    }
    // The count replaces the old one rather than adding to it. An unknown player has returned
    // above, without marking the chat as changed.
    found->donationCount = count;
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->allianceViewChatTeamUpRequestsDirty = true;
    }
}

void TeamUpManager::RemoveTeamUpRequest(std::string_view playerGuid) {
    const auto found = std::ranges::find(currentTeamUpRequests, playerGuid, &TeamUpRequest::playerGuid);
    if (found != currentTeamUpRequests.end()) {
        currentTeamUpRequests.erase(found);
    }
    // Set even when no request matched, unlike in UpdateTeamUpRequestDonationCount.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->allianceViewChatTeamUpRequestsDirty = true;
    }
}

}  // namespace tsr
