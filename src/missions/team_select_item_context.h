#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/boosts/game_boost.h"
#include "content/records/character_locked_reason.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/delegate.h"
#include "missions/team_up_widget_configs.h"

namespace tsr {

class Mission;
class TeamUpToken;

// The player's choice of team-ups and boosts for the next battle, shared by the team-select screen and the team-ups
// popup. Each of the three item slots holds at most one team-up or one boost. Tokens are the player record's own,
// compared by identity.
class TeamSelectItemContext : public ManagerBehaviour<TeamSelectItemContext> {
public:
    static constexpr int kSlotCount = 3;

    // One of the player's team-ups that this battle refuses, and why.
    struct LockedTeamUp {
        std::shared_ptr<TeamUpToken> teamUpToken;
        CharacterLockedReason reason = CharacterLockedReason::Unknown;
        std::string conflictingCharacterID;
    };

    // How the asking screen shows a slot. The popup sets its own two, the team-select screen its two.
    struct TeamSelectItemContextCallbacks {
        Delegate<void(int slot, int listIndex)> showTeamUpInSlotTeamUpsPopup;
        Delegate<void(int slot, int listIndex, const BoostWidgetConfig&)> showBoostInSlotTeamUpsPopup;
        Delegate<void(int slot, const TeamUpWidgetConfig&)> showTeamUpInSlotBattleTeamSelect;
        Delegate<void(int slot, const BoostWidgetConfig&)> showBoostInSlotBattleTeamSelect;
        Delegate<void(int slot)> showEmptySlot;
    };

    // What starts the fight once the choice is written: the team-select screen.
    class IBattleTeamSelect {
    public:
        virtual void StartFight() = 0;

    protected:
        ~IBattleTeamSelect() = default;
    };

    // Null while the scenes have none.
    static TeamSelectItemContext* GetInstance() { return ManagerBehaviour<TeamSelectItemContext>::GetInstance(); }

    void RefreshTeamUps();
    // `mission` may be null.
    void RefreshBoosts(const Mission* mission);
    // Whether the selection offers the boost for the mission's battle (any battle when `mission` is null).
    static bool OffersBoost(const GameBoost& definition, const Mission* mission);
    // The event-points modifier of the boosts that the selection brings back into the mission's battle from the slots
    // of the last one, as it fills them when it opens: what a forecast of the battle's rating counts.
    static float GetComingEventPointsModifier(const Mission& mission);
    void FillEmptySlots();

    void SetEquippedTeamUp(int slot, std::shared_ptr<TeamUpToken> token, bool skipSaving);
    void SetEquippedBoost(int slot, const GameBoost& boost, int stackSize, bool skipSaving);
    void ClearSlot(int slot);

    // The list index runs over the usable team-ups and then the locked ones.
    int GetTeamUpsCount() const;
    std::shared_ptr<TeamUpToken> GetTeamUpByIndex(int index) const;
    CharacterLockedReason GetTeamUpLockReasonByIndex(int index) const;
    std::string GetTeamUpConflictingCharacterByIndex(int index) const;
    const std::array<std::shared_ptr<TeamUpToken>, kSlotCount>& GetEquippedTeamUps() const {
        return currentlySelectedTeamUps;
    }
    std::vector<GameBoost::EquippedBoost> GetEquippedBoosts() const;
    int GetBoostsCount() const { return static_cast<int>(sortedBoosts.size()); }
    const GameBoost* GetBoostDefinitionByIndex(int index) const;

    void SendEquippedItemsToScript(const TeamSelectItemContextCallbacks& callbacks, bool teamUpsOnly) const;
    void SendShowTeamUpInSlot(const TeamSelectItemContextCallbacks& callbacks, int slot, int listIndex) const;
    void SendShowBoostInSlot(const TeamSelectItemContextCallbacks& callbacks, int slot, int boostIndex,
                             int stackSize) const;
    static void SendShowEmptySlot(const TeamSelectItemContextCallbacks& callbacks, int slot);

    // The last step before the battle: writes the choice into the game state, spends the boosts and starts the fight.
    void StartBattle(IBattleTeamSelect& teamSelect);

private:
    std::vector<LockedTeamUp> lockedTeamUps;
    std::vector<std::shared_ptr<TeamUpToken>> unlockedTeamUps;
    std::vector<const GameBoost*> sortedBoosts;
    std::array<std::shared_ptr<TeamUpToken>, kSlotCount> currentlySelectedTeamUps;
    std::array<GameBoost::EquippedBoost, kSlotCount> currentlySelectedBoosts;
};

}  // namespace tsr
