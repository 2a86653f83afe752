#pragma once

// The leaf conditions that read the player's record, the quests, the tutorials, the missions and the screen's state.
// Each answers from the live state every time it is asked and keeps none of its own.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/kelm_feature.h"
#include "core/ids/hstring.h"
#include "core/values/compare_type.h"
#include "core/values/nullable_value.h"
#include "triggers/game_condition.h"

namespace tsr {

// A kind whose recheck events are one list for all its instances.
template <class Kind, GameConditionType kType>
class StateGameConditionOf : public GameConditionOf<Kind, kType> {
public:
    const RecheckEventSet& GetRecheckConditionEventSet() const override {
        static const RecheckEventSet events = Kind::RecheckEvents();
        return events;
    }
};

// The recheck events of the UI-state conditions.
RecheckEventSet UIStateEvents();
// Those, then the kind's own.
RecheckEventSet WithUIStateEvents(std::initializer_list<const char*> names);
// Only above and below are answered: every other comparison is false.
bool AboveOrBelow(CompareType type, int value, int threshold);

class APBarShowingGameCondition
    : public StateGameConditionOf<APBarShowingGameCondition, GameConditionType::APBarShowing> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class CanRecruitRewardGameCondition
    : public StateGameConditionOf<CanRecruitRewardGameCondition, GameConditionType::CanRecruitReward> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class FeatureUnlockedGameCondition
    : public StateGameConditionOf<FeatureUnlockedGameCondition, GameConditionType::FeatureUnlocked> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    KelmFeature FeatureName{};
};

class HasAnySupportGameCondition
    : public StateGameConditionOf<HasAnySupportGameCondition, GameConditionType::HasAnySupport> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// The currency is always the command points.
class HasCommandPointsGameCondition
    : public StateGameConditionOf<HasCommandPointsGameCondition, GameConditionType::HasCommandPoints> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class HasEmptyRosterSlotsGameCondition
    : public StateGameConditionOf<HasEmptyRosterSlotsGameCondition, GameConditionType::HasEmptyRosterSlots> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class HasHeroOfRarityGameCondition
    : public StateGameConditionOf<HasHeroOfRarityGameCondition, GameConditionType::HeroRarity> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    int Rarity = 0;
};

class OldCommandPointPopupSeenGameCondition
    : public StateGameConditionOf<OldCommandPointPopupSeenGameCondition, GameConditionType::OldCommandPointPopupSeen> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return {}; }
};

// Compares the player's count of that id: only above and below are answered.
class PersistedCountIsGameCondition
    : public GameConditionOf<PersistedCountIsGameCondition, GameConditionType::PersistedCountIs> {
public:
    void Setup() override;
    bool Evaluate() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void CopyConfigurationFrom(const PersistedCountIsGameCondition& other);

    HString ID;
    tsr::CompareType CompareType = tsr::CompareType::GreaterThan;
    int Value = 0;

private:
    RecheckEventSet recheckEvents;
};

// The player's age in hours since the first day.
class PlayerAgeGameCondition : public StateGameConditionOf<PlayerAgeGameCondition, GameConditionType::PlayerAge> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    NullableValue<int> MaxPlayerAgeHours;
    NullableValue<int> MinPlayerAgeHours;
};

class PlayerInAllianceGameCondition
    : public StateGameConditionOf<PlayerInAllianceGameCondition, GameConditionType::PlayerInAlliance> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class PlayerLevelGameCondition : public StateGameConditionOf<PlayerLevelGameCondition, GameConditionType::PlayerLevel> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
    std::optional<int> GetMinLevel() const override;
    std::optional<int> GetMaxLevel() const override;

    NullableValue<int> MaxPlayerLevel;
    NullableValue<int> MinPlayerLevel;
};

// Compares the number of rewards waiting: only above and below are answered.
class RewardsCacheCountGameCondition
    : public StateGameConditionOf<RewardsCacheCountGameCondition, GameConditionType::RewardsCacheCount> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    tsr::CompareType CompareType = tsr::CompareType::GreaterThan;
    int Count = 0;
};

class RosteredCharacterCountGameCondition
    : public StateGameConditionOf<RosteredCharacterCountGameCondition, GameConditionType::RosteredCharacterCount> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    NullableValue<int> MaxNumRostered;
    NullableValue<int> MinNumRostered;
};

// Tokens of one kind, or of all: a bound of 0 or less is not applied.
class HasTokenCountGameCondition
    : public StateGameConditionOf<HasTokenCountGameCondition, GameConditionType::TokenCount> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    int MinTokenCount = 0;
    int MaxTokenCount = 0;
    HString TokenType;
};

class InNewPlayerEventGameCondition
    : public StateGameConditionOf<InNewPlayerEventGameCondition, GameConditionType::InNewPlayerEvent> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class CompletedNewPlayerEventGameCondition
    : public StateGameConditionOf<CompletedNewPlayerEventGameCondition, GameConditionType::CompletedNewPlayerEvent> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class HasPendingDeeplinkRewards
    : public StateGameConditionOf<HasPendingDeeplinkRewards, GameConditionType::HasPendingDeeplinkRewards> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// Some quest is complete and claimed.
class AnyQuestCompleteGameCondition
    : public StateGameConditionOf<AnyQuestCompleteGameCondition, GameConditionType::AnyQuestComplete> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
    void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) override;
};

class ClaimableQuestCountGameCondition
    : public StateGameConditionOf<ClaimableQuestCountGameCondition, GameConditionType::ClaimableQuestCount> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
    void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) override;

    int MinQuest = 1;
    NullableValue<int> MaxQuest;
};

// The older tutorial has finished.
class OldFTUECompleteGameCondition
    : public StateGameConditionOf<OldFTUECompleteGameCondition, GameConditionType::FTUEComplete> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// A sequence has run so many times, or, with no count, as often as it may.
class FTUESequenceCompletedGameCondition
    : public StateGameConditionOf<FTUESequenceCompletedGameCondition, GameConditionType::FTUESequenceCompleted> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    HString SequenceID;
    int MinimumCompletionCount = 0;
};

// A mission named by its id, as the tutorial's first, or as one of the first chapter's, counted from 1.
struct TutorialMissionChoice {
    // Empty when no way applies.
    std::string Choose() const;

    HString MissionID;
    bool FirstFTUEMission = false;
    NullableValue<int> FTUEChapterMission;
};

// The battle on the board is of that mission.
class InMissionGameCondition : public StateGameConditionOf<InMissionGameCondition, GameConditionType::InMission>,
                               public TutorialMissionChoice {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class MissionCompletedGameCondition
    : public StateGameConditionOf<MissionCompletedGameCondition, GameConditionType::MissionCompleted>,
      public TutorialMissionChoice {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

class MissionVisibleGameCondition
    : public StateGameConditionOf<MissionVisibleGameCondition, GameConditionType::MissionVisible> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();

    HString MissionID;
};

class NotInFTUESequenceGameCondition
    : public StateGameConditionOf<NotInFTUESequenceGameCondition, GameConditionType::NotInFTUESequence> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
};

// Every quest named is complete and claimed; true for none.
class QuestsCompleteGameCondition
    : public StateGameConditionOf<QuestsCompleteGameCondition, GameConditionType::QuestsComplete> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
    void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) override;

    std::shared_ptr<std::vector<HString>> QuestIds = std::make_shared<std::vector<HString>>();
};

// Every quest named is complete, claimed or not.
class QuestsCompletedOrClaimableGameCondition
    : public StateGameConditionOf<QuestsCompletedOrClaimableGameCondition,
                                  GameConditionType::QuestsCompletedOrClaimable> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents();
    void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) override;

    std::shared_ptr<std::vector<HString>> QuestIds = std::make_shared<std::vector<HString>>();
};

// The named machine is in the named state.
class InUIStateGameCondition : public StateGameConditionOf<InUIStateGameCondition, GameConditionType::InUIState> {
public:
    static bool InUIState(std::string_view stateMachine, std::string_view state, bool considerPendingTransitions,
                          bool requireInput);

    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return UIStateEvents(); }

    HString State;
    HString StateMachine;
    bool ConsiderPendingTransitions = false;
    bool RequireStateToReceiveInput = true;
};

// The screen is in portrait and `Mobile` is set, or in landscape and `Widescreen` is.
class IsAspectRatioGameCondition
    : public StateGameConditionOf<IsAspectRatioGameCondition, GameConditionType::IsAspectRatio> {
public:
    bool Evaluate() override;
    static RecheckEventSet RecheckEvents() { return {}; }

    bool Mobile = false;
    bool Widescreen = false;
};

}  // namespace tsr
