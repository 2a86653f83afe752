/*
 * Holds what is common to every kind of condition: the names of the kinds, the check that guards
 * copying, and the calls that pass one request down a list. An owner sets its conditions up first,
 * registers the list, evaluates it as often as it needs, and unregisters it before the conditions
 * go. No state is kept here; it stays in the conditions themselves.
 */
#include "triggers/game_condition.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"

namespace tsr {

// GameConditionManager looks up a condition's class by these names, so a kind whose name differs
// from that of its class gets nothing from its factory. A kind added to the enum needs its name
// here too.
TSR_ENUM(GameConditionType, And, AnyQuestComplete, APBarShowing, BattleCharacterInfoDisplaying, BattleInputAllowed,
         CanActivateAbility, CanRecruitReward, CanRotateCharacters, CanSpendShards, CharacterCanLevelUp,
         CharacterCanUpgradeAbilities, CharacterInfoState, ClaimableQuestCount, CountWhile, EnemyBelowHealthPercent,
         EventInstance, EventLatch, FeatureUnlocked, FTUEComplete, FTUESequenceCompleted, HasAnySupport,
         HasCommandPoints, HasEmptyRosterSlots, HeroRarity, InBattleEndComicAward, InBattleEndPointsTotal,
         InLeaderboardView, InMainMenuTiles, InMetagameMap, InMetagameMapIntroMessage, InMetagameMapPinInfo, InMission,
         InQuestTab, InTeamSelect, InUIState, IsAspectRatio, MatchCanSwapCharacters, MatchSizePossible,
         MissionCompleted, MissionVisible, Not, NotInFTUESequence, OldCommandPointPopupSeen, Or, Ordered,
         PersistedCountIs, PlayerAge, PlayerInAlliance, PlayerLevel, QuestsComplete, QuestsCompletedOrClaimable,
         RewardsCacheCount, RosteredCharacterCount, SellingCharacter, TeamSelectCharacterHealthIs, TileInfoDisplaying,
         TileOnBoard, TimerWhile, TokenCount, WidescreenTileHoverDisplaying, InNewPlayerEvent, CompletedNewPlayerEvent,
         NewPlayerEventHideConditions, HasPendingDeeplinkRewards);

TSR_TYPE(GameCondition) {
    type.Polymorphic();
}

bool GameCondition::HasSameType(const GameCondition& other) const {
    if (Type() != other.Type()) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", EnumName(Type()), EnumName(other.Type()));
        return false;
    }
    return true;
}

bool GameCondition::EvaluateAll(const GameConditionList& aGameConditions) {
    // By index: a condition may run game code that changes the list's owner.
    for (size_t i = 0; i < aGameConditions.size(); ++i) {
        // The first false answer ends the walk: with results true, false, true the third condition
        // is not asked, and whatever its Evaluate would have done does not happen.
        if (!At(aGameConditions, i)->Evaluate()) {
            return false;
        }
    }
    return true;
}

void GameCondition::RegisterEventComparators(const GameConditionList& gameConditions) {
    for (size_t i = 0; i < gameConditions.size(); ++i) {
        At(gameConditions, i)->RegisterEventComparator();
    }
}

void GameCondition::UnregisterEventComparators(const GameConditionList& gameConditions) {
    for (size_t i = 0; i < gameConditions.size(); ++i) {
        At(gameConditions, i)->UnregisterEventComparator();
    }
}

void GameCondition::ResetStates(const GameConditionList& gameConditions) {
    for (size_t i = 0; i < gameConditions.size(); ++i) {
        At(gameConditions, i)->ResetState();
    }
}

}  // namespace tsr
