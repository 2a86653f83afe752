#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/values/ref_pointer.h"

namespace tsr {

// The kinds of condition. Content names a condition's class by the name of its kind, and stores these numbers.
enum class GameConditionType {
    And,
    AnyQuestComplete,
    APBarShowing,
    BattleCharacterInfoDisplaying,
    BattleInputAllowed,
    CanActivateAbility,
    CanRecruitReward,
    CanRotateCharacters,
    CanSpendShards,
    CharacterCanLevelUp,
    CharacterCanUpgradeAbilities,
    CharacterInfoState,
    ClaimableQuestCount,
    CountWhile,
    EnemyBelowHealthPercent,
    EventInstance,
    EventLatch,
    FeatureUnlocked,
    FTUEComplete,
    FTUESequenceCompleted,
    HasAnySupport,
    HasCommandPoints,
    HasEmptyRosterSlots,
    HeroRarity,
    InBattleEndComicAward,
    InBattleEndPointsTotal,
    InLeaderboardView,
    InMainMenuTiles,
    InMetagameMap,
    InMetagameMapIntroMessage,
    InMetagameMapPinInfo,
    InMission,
    InQuestTab,
    InTeamSelect,
    InUIState,
    IsAspectRatio,
    MatchCanSwapCharacters,
    MatchSizePossible,
    MissionCompleted,
    MissionVisible,
    Not,
    NotInFTUESequence,
    OldCommandPointPopupSeen,
    Or,
    Ordered,
    PersistedCountIs,
    PlayerAge,
    PlayerInAlliance,
    PlayerLevel,
    QuestsComplete,
    QuestsCompletedOrClaimable,
    RewardsCacheCount,
    RosteredCharacterCount,
    SellingCharacter,
    TeamSelectCharacterHealthIs,
    TileInfoDisplaying,
    TileOnBoard,
    TimerWhile,
    TokenCount,
    WidescreenTileHoverDisplaying,
    InNewPlayerEvent,
    CompletedNewPlayerEvent,
    NewPlayerEventHideConditions,
    HasPendingDeeplinkRewards,
};

class GameCondition;
class QuestData;

using GameConditionList = std::vector<RefPointer<GameCondition>>;
// Script events after which a condition may have changed.
using RecheckEventSet = std::vector<std::string>;
// The live quests of one type, by id.
using QuestTable = SerializableDictionary<std::string, std::shared_ptr<QuestData>>;

// A yes-or-no question about the game, written in content. Its owner sets it up, registers it while it watches, and
// asks it again after each of its recheck events; then unregisters it.
class GameCondition {
public:
    GameCondition() = default;
    GameCondition(const GameCondition&) = default;
    GameCondition& operator=(const GameCondition&) = default;
    virtual ~GameCondition() = default;

    // Copies the configuration, and no state, from a condition of the same kind. False, having logged it and copied
    // nothing, for another kind: the caller then puts the other object in this one's place.
    virtual bool PolymorphicCopyFrom(const GameCondition& other) = 0;
    virtual GameConditionType Type() const = 0;
    // Whether Setup may run away from the main thread.
    virtual bool CanInitOnBackgroundThread() const { return true; }
    // Before anything else. A second call changes nothing for the kinds built by code.
    virtual void Setup() {}
    virtual bool Evaluate() = 0;
    virtual void UnregisterEventComparator() {}
    // After Setup. Owners subscribe to these names and never change the list.
    virtual const RecheckEventSet& GetRecheckConditionEventSet() const = 0;
    virtual void RegisterEventComparator() {}
    // Back to the starting state; nothing for a condition without state.
    virtual void ResetState() {}
    // For a condition that registered for the event with the condition manager.
    virtual void OnReceivedUIEvent(std::string_view /*sEvent*/) {}
    // Adds the quests of `allQuests` on whose progress this condition depends.
    virtual void GenerateObservationSet(const QuestTable& /*allQuests*/,
                                        std::vector<QuestData*>& /*questsFoundSoFar*/) {}
    // The bounds of the player's level that the condition implies.
    virtual std::optional<int> GetMinLevel() const { return std::nullopt; }
    virtual std::optional<int> GetMaxLevel() const { return std::nullopt; }

    // In list order, to the first false one; true for an empty list. An empty element throws.
    static bool EvaluateAll(const GameConditionList& aGameConditions);
    static void RegisterEventComparators(const GameConditionList& gameConditions);
    static void UnregisterEventComparators(const GameConditionList& gameConditions);
    static void ResetStates(const GameConditionList& gameConditions);

protected:
    // False, having logged it, for a condition of another kind.
    bool HasSameType(const GameCondition& other) const;
};

// The base of one kind of condition. The kind's configuration is copied by its `CopyConfigurationFrom`, which by
// default assigns the whole object: a kind with state of its own hides it.
template <class Kind, GameConditionType kType>
class GameConditionOf : public GameCondition {
public:
    static constexpr GameConditionType kConditionType = kType;

    GameConditionType Type() const final { return kType; }

    bool PolymorphicCopyFrom(const GameCondition& other) final {
        if (!HasSameType(other)) {
            return false;
        }
        static_cast<Kind&>(*this).CopyConfigurationFrom(static_cast<const Kind&>(other));
        return true;
    }

    void CopyConfigurationFrom(const Kind& other) { static_cast<Kind&>(*this) = other; }
};

}  // namespace tsr
