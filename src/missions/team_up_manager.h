#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/character_locked_reason.h"
#include "content/records/team_up_prices.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/ordered_set.h"
#include "net/replies/team_up_records.h"

namespace tsr {

class TeamUpToken;
struct TeamUpData;

// The rules of team-ups: which of the player's are locked for the coming battle and why, which the enemy brings,
// what selling one brings, what recalling one from patrol costs, and what the alliance mates ask for.
class TeamUpManager : public ManagerBehaviour<TeamUpManager> {
public:
    // One ability that an enemy team-up may be drawn from.
    // What selling a team-up of one rarity brings; declared apart, as the content holds the table too.
    using SellPrice = TeamUpSellPrice;

    struct EligibleTeamUp {
        std::string characterID;
        int characterLevel = 0;
        int abilitySlot = 0;
        int abilityLevel = 0;
    };

    static constexpr float LoadingProgressWeight = 0.1f;

    // Null while the scenes have none.
    static TeamUpManager* GetInstance() { return ManagerBehaviour<TeamUpManager>::GetInstance(); }

    // True when the token may not be used in the game state's mission; `reason` and, for a clash,
    // `conflictingCharacterId` say why.
    bool IsTeamUpLocked(const TeamUpToken& token, const std::vector<std::string>& friendlyCharacterIds,
                        const std::vector<std::string>& enemyCharacterIds,
                        const std::vector<std::shared_ptr<TeamUpToken>>& enemyTeamUps, CharacterLockedReason& reason,
                        std::string& conflictingCharacterId) const;

    // A team-up of a character of the list whose play groups miss `excludedPlayGroups`, chosen by `hash`; null when
    // there is none.
    static std::shared_ptr<TeamUpToken> GenerateTokenFromList(uint32_t hash,
                                                              const OrderedSet<std::string>& excludedPlayGroups,
                                                              std::string_view listId, int characterLevel,
                                                              int abilityLevel);
    static std::string GetDefaultTeamUpListIdentifier();
    // Null before the settings cache has loaded.
    static const TeamUpData* teamUpData();

    void SellTeamUp(std::string_view characterId);
    // Zero amounts for a rarity outside the table.
    SellPrice GetSellPriceByRarity(int rarity) const;
    static float GetPatrolRecallCost(float seconds);

    const std::vector<TeamUpRequest>& GetTeamUpRequests() const { return currentTeamUpRequests; }
    void OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests);
    void UpdateTeamUpRequestDonationCount(std::string_view playerGuid, int count);
    void RemoveTeamUpRequest(std::string_view playerGuid);

    float LoadingProgress() const { return 0; }
    bool IsLoaded() const { return false; }

    std::vector<TeamUpRequest> currentTeamUpRequests;  // Oldest first.
    std::vector<SellPrice> sellPrices;                 // Entry r - 1 for rarity r.
};

// The 32-bit string hash that seeds the enemy's team-ups: two lanes over the UTF-16 units, wrapping.
int LegacyStringHash(std::string_view text);

}  // namespace tsr
