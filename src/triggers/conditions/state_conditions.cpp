/*
 * Answers yes-or-no questions about the player's record, roster, quests, tutorials, missions and
 * current screen for the trigger system. Evaluate reads live state from the managers or, through
 * AskPlayer, from the loaded player record, while RecheckEvents names the script events after
 * which an answer may have changed. The quest conditions also fill a list of the quests they
 * depend on, by way of GenerateObservationSet. PersistedCountIsGameCondition works out its events
 * per instance, so its Setup has to run once its ID is known. The tables at the end bind each
 * condition to its alias and its fields to their keys.
 */
#include "triggers/conditions/state_conditions.h"

#include <array>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_manager.h"
#include "content/records/currency_type.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "core/values/current_window_mode.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/persisted_count.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

using namespace ScriptEventComparatorConstants;

// Every condition here answers false while no player's record is loaded.
const PlayerData* Player() {
    // Looked up afresh on each call and not held here, so a record loaded or replaced later is
    // seen by the next Evaluate.
    return PlayerDataLoader::LoadedPlayerData();
}

// Runs the test on the loaded record, or answers false without running it when there is none. A
// test can therefore take its reference as valid, but only for the length of the call.
template <class Test>
bool AskPlayer(Test test) {
    const PlayerData* player = Player();
    return player && test(*player);
}

// Both ends are inclusive and an unset end is open, so with neither set any value passes. The
// value is a double to let fractional hours through: with a minimum of 24 and a maximum of 48,
// 24.0 passes and 48.5 fails. Integer counts and levels convert exactly.
bool WithinBounds(double value, const NullableValue<int>& minimum, const NullableValue<int>& maximum) {
    return (!minimum.HasValue || value >= minimum.Value) && (!maximum.HasValue || value <= maximum.Value);
}

// The quest types that are searched. A type left out of this list is invisible to the Evaluate
// methods that look quests up by id or scan them all.
constexpr std::array kQuestTypeOrder = {QuestType::Daily, QuestType::Event, QuestType::Permanent};

// Quests are looked up per type, so one id may be found under several types. A quest that fails
// the test does not end the search; the next type still gets its chance.
template <class Test>
bool AnyQuestOfId(std::string_view id, Test test) {
    for (const QuestType type : kQuestTypeOrder) {
        if (const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(type, id); quest && test(*quest)) {
            return true;
        }
    }
    return false;
}

// An id that is found under no type counts as a failure, so a misspelt id keeps the answer false.
// An empty list answers true, and a repeated id changes nothing. With needClaimed set, a quest
// that is complete but not yet claimed fails; without it, that quest passes.
bool AllQuestsNamed(const std::vector<HString>& ids, bool needClaimed) {
    for (const HString& id : ids) {
        if (!AnyQuestOfId(id.ToString(), [needClaimed](const QuestData& quest) {
                return quest.IsComplete() && (!needClaimed || quest.IsClaimed());
            })) {
            return false;
        }
    }
    return true;
}

// Appends to what is already in the list. The pointers do not own their quests: they stay good
// only while the table, or another shared owner, keeps the quest alive.
void AddAllQuests(const QuestTable& allQuests, std::vector<QuestData*>& found) {
    for (const auto& [id, quest] : allQuests) {
        found.push_back(quest.get());
    }
}

// Follows the order of the ids, not of the table. Ids that this table lacks are skipped, and an id
// given twice is added twice. The pointers are non-owning, as in AddAllQuests.
void AddNamedQuests(const std::vector<HString>& ids, const QuestTable& allQuests, std::vector<QuestData*>& found) {
    for (const HString& id : ids) {
        if (const std::shared_ptr<QuestData>* quest = allQuests.Lookup(id.ToString())) {
            found.push_back(quest->get());
        }
    }
}

}  // namespace

// The events for conditions whose answer depends on which screen is up: entering a UI state, and
// UI triggers being consumed.
RecheckEventSet UIStateEvents() {
    return {kOnEnteredUIStateScriptEvent, kOnUITriggersConsumedScriptEvent};
}

// The UI state events come first, then the given names in their order. Nothing removes duplicates,
// so a name that UIStateEvents already holds would appear twice.
RecheckEventSet WithUIStateEvents(std::initializer_list<const char*> names) {
    RecheckEventSet events = UIStateEvents();
    events.insert(events.end(), names.begin(), names.end());
    return events;
}

// Both comparisons are strict, so equality is false either way: with a threshold of 5, a value of
// 5 is neither above nor below. To ask for "at least 5" with whole numbers, use GreaterThan with
// 4. Any other compare type answers false.
bool AboveOrBelow(CompareType type, int value, int threshold) {
    switch (type) {
        case CompareType::GreaterThan: return value > threshold;
        case CompareType::LessThan: return value < threshold;
        default: return false;
    }
}

// --- The player's record ---

bool APBarShowingGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.IsAPBarShowing(); });
}

// One toggle event serves for both showing and hiding, since Evaluate reads the current state and
// not the event.
RecheckEventSet APBarShowingGameCondition::RecheckEvents() {
    return {kOnAPBarToggleScriptEvent};
}

bool CanRecruitRewardGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.HasPendingRewardToRecruit(); });
}

RecheckEventSet CanRecruitRewardGameCondition::RecheckEvents() {
    return {kOnRewardsCacheChangedScriptEvent};
}

bool FeatureUnlockedGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) { return player.IsFeatureUnlocked(FeatureName); });
}

RecheckEventSet FeatureUnlockedGameCondition::RecheckEvents() {
    return {kOnFeatureUnlockedScriptEvent};
}

bool HasAnySupportGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.HasAnySupports(); });
}

RecheckEventSet HasAnySupportGameCondition::RecheckEvents() {
    return {kOnSupportAddedScriptEvent};
}

bool HasCommandPointsGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.GetCurrency(CurrencyType::CommandPoints) > 0; });
}

RecheckEventSet HasCommandPointsGameCondition::RecheckEvents() {
    return {kOnCurrencyChangedScriptEvent};
}

// Needs both the comic manager and a player record. The comparison is strict: 9 active comics in
// 10 slots leave room, 10 in 10 do not.
bool HasEmptyRosterSlotsGameCondition::Evaluate() {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && AskPlayer([comics](const PlayerData& player) {
               return comics->GetNumActiveCharacterComics() < player.GetCurrentNumberOfComicSlots();
           });
}

// Selling and unlocking move the comic count, and buying slots moves the limit, so both sides of
// the comparison are covered.
RecheckEventSet HasEmptyRosterSlotsGameCondition::RecheckEvents() {
    return {kOnCharacterSoldScriptEvent, kOnCharacterUnlockedScriptEvent, kOnRosterSlotsPurchasedScriptEvent};
}

// Asks the comic manager alone and does not go through AskPlayer. The given rarity is a floor, so
// a higher one also satisfies it.
bool HasHeroOfRarityGameCondition::Evaluate() {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && comics->HasACharacterComicOfAtLeastRarity(Rarity);
}

RecheckEventSet HasHeroOfRarityGameCondition::RecheckEvents() {
    return {kOnCharacterUnlockedScriptEvent, kOnCharacterSoldScriptEvent};
}

bool OldCommandPointPopupSeenGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.GetHasSeenCommandPointsTutorial(); });
}

// The events depend on which count ID names, so they are worked out per instance and kept in
// recheckEvents. Run this after ID is set, and again if ID changes, or the condition goes on
// listening for the old count's events. An ID with no such count leaves the set empty.
void PersistedCountIsGameCondition::Setup() {
    const PersistedCount* count = PersistedCountManager::GetPersistedCountById(ID.ToString());
    recheckEvents = count ? count->GetRelevantScriptEvents() : RecheckEventSet();
}

// Reads the count from the player's record by ID and does not use what Setup found. The comparison
// is strict, as AboveOrBelow has it.
bool PersistedCountIsGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) {
        return AboveOrBelow(CompareType, player.GetPersistedCount(ID.ToString()), Value);
    });
}

// Copies only the configured fields. recheckEvents is not among them, because Setup derives it
// from ID. A new configurable field has to be added here as well as in the type's table.
void PersistedCountIsGameCondition::CopyConfigurationFrom(const PersistedCountIsGameCondition& other) {
    ID = other.ID;
    CompareType = other.CompareType;
    Value = other.Value;
}

bool PlayerAgeGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) {
        // The age in fractional hours since the player's day zero, so 90 minutes is 1.5 and
        // already fails a maximum of 1.
        const double hours = (Clock::UtcNow() - player.GetDayZeroTime()).TotalHours();
        return WithinBounds(hours, MinPlayerAgeHours, MaxPlayerAgeHours);
    });
}

// Age moves with the clock and no event marks the moment a bound is crossed, so the condition
// borrows a UI event as its occasion to look again.
RecheckEventSet PlayerAgeGameCondition::RecheckEvents() {
    return {kOnUITriggersConsumedScriptEvent};
}

bool PlayerInAllianceGameCondition::Evaluate() {
    const GameClient* client = GameClient::GetInstance();
    return client && client->IsPlayerInAlliance();
}

RecheckEventSet PlayerInAllianceGameCondition::RecheckEvents() {
    return {kOnPlayerJoinedAllianceScriptEvent, kOnPlayerLeftAllianceScriptEvent};
}

bool PlayerLevelGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) {
        return WithinBounds(player.GetPlayerLevel(), MinPlayerLevel, MaxPlayerLevel);
    });
}

RecheckEventSet PlayerLevelGameCondition::RecheckEvents() {
    return {kOnPlayerLeveledUpScriptEvent};
}

// Gives the bound as an optional, so a caller can tell "no bound" from a bound of 0.
std::optional<int> PlayerLevelGameCondition::GetMinLevel() const {
    return MinPlayerLevel.HasValue ? std::optional(MinPlayerLevel.Value) : std::nullopt;
}

std::optional<int> PlayerLevelGameCondition::GetMaxLevel() const {
    return MaxPlayerLevel.HasValue ? std::optional(MaxPlayerLevel.Value) : std::nullopt;
}

bool RewardsCacheCountGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) {
        return AboveOrBelow(CompareType, player.GetAllPendingRewardsCount(), Count);
    });
}

RecheckEventSet RewardsCacheCountGameCondition::RecheckEvents() {
    return {kOnRewardsCacheChangedScriptEvent};
}

// The roster size comes from the comic manager, so no player record is asked for. Both bounds are
// inclusive and either may be left unset.
bool RosteredCharacterCountGameCondition::Evaluate() {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && WithinBounds(comics->GetNumActiveCharacterComics(), MinNumRostered, MaxNumRostered);
}

RecheckEventSet RosteredCharacterCountGameCondition::RecheckEvents() {
    return {kOnCharacterUnlockedScriptEvent, kOnCharacterSoldScriptEvent};
}

bool HasTokenCountGameCondition::Evaluate() {
    return AskPlayer([this](const PlayerData& player) {
        // With no token type, tokens of all types are counted together; otherwise only those of
        // the named type.
        const int64_t count = TokenType.IsEmpty() ? player.GetTotalComicPackTokenCount()
                                                  : player.GetComicPackTokenCount(TokenType.ToString());
        // Here a bound of zero or less means no bound, unlike the nullable bounds that
        // WithinBounds takes. With a minimum of 3 and a maximum of 0, a count of 3 or 300 passes
        // and 2 fails. A maximum of 0 therefore cannot be used to ask for no tokens at all.
        return (MinTokenCount <= 0 || count >= MinTokenCount) && (MaxTokenCount <= 0 || count <= MaxTokenCount);
    });
}

RecheckEventSet HasTokenCountGameCondition::RecheckEvents() {
    return {kOnComicPulledScriptEvent, kOnTokenReceivedScriptEvent};
}

bool InNewPlayerEventGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.IsInNewPlayerEvent(); });
}

RecheckEventSet InNewPlayerEventGameCondition::RecheckEvents() {
    return {kOnEnteredNewPlayerEventEvent, kOnCompletedNewPlayerEventEvent};
}

bool CompletedNewPlayerEventGameCondition::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.IsNewPlayerEventComplete(); });
}

RecheckEventSet CompletedNewPlayerEventGameCondition::RecheckEvents() {
    return {kOnCompletedNewPlayerEventEvent};
}

bool HasPendingDeeplinkRewards::Evaluate() {
    return AskPlayer([](const PlayerData& player) { return player.HasPendingDeeplinkRewards(); });
}

RecheckEventSet HasPendingDeeplinkRewards::RecheckEvents() {
    return {kOnSupportAddedScriptEvent};
}

// --- Quests, tutorials and missions ---

bool AnyQuestCompleteGameCondition::Evaluate() {
    for (const QuestType type : kQuestTypeOrder) {
        if (const QuestTable* quests = QuestManager::GetAllQuests(type)) {
            for (const auto& [id, quest] : *quests) {
                if (quest && quest->IsComplete() && quest->IsClaimed()) {
                    return true;
                }
            }
        }
    }
    return false;
}

RecheckEventSet AnyQuestCompleteGameCondition::RecheckEvents() {
    return {kOnQuestCompleteScriptEvent};
}

// Any quest could turn the answer true, so the whole table given is put under observation.
void AnyQuestCompleteGameCondition::GenerateObservationSet(const QuestTable& allQuests,
                                                           std::vector<QuestData*>& questsFoundSoFar) {
    AddAllQuests(allQuests, questsFoundSoFar);
}

bool ClaimableQuestCountGameCondition::Evaluate() {
    const QuestManager* quests = QuestManager::GetInstance();
    if (!quests) {
        return false;
    }
    const int count = quests->GetUnclaimedQuestCount();
    // The minimum is a plain number that applies in every case, while the maximum applies only
    // when set. Both are inclusive: with a minimum of 1 and no maximum, one unclaimed quest is
    // enough.
    return count >= MinQuest && (!MaxQuest.HasValue || count <= MaxQuest.Value);
}

RecheckEventSet ClaimableQuestCountGameCondition::RecheckEvents() {
    return {kOnQuestCompleteScriptEvent, kOnQuestClaimableScriptEvent};
}

// The count can move with any quest, so none in the table is left out.
void ClaimableQuestCountGameCondition::GenerateObservationSet(const QuestTable& allQuests,
                                                              std::vector<QuestData*>& questsFoundSoFar) {
    AddAllQuests(allQuests, questsFoundSoFar);
}

bool OldFTUECompleteGameCondition::Evaluate() {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    return tutorial && tutorial->IsFTUEFinished();
}

RecheckEventSet OldFTUECompleteGameCondition::RecheckEvents() {
    return {kOnFTUECompletedScriptEvent};
}

// There are two measures of completion. A non-zero MinimumCompletionCount is compared directly,
// without looking the sequence up. At zero, the sequence must exist and have been completed as
// often as its maxRepeats. With maxRepeats of 3 and 2 completions, a minimum of 2 answers true,
// but a minimum of 0 answers false.
bool FTUESequenceCompletedGameCondition::Evaluate() {
    const std::string id = SequenceID.ToString();
    const int count = FTUESettingsManager::GetCompletionCount(id);
    if (MinimumCompletionCount != 0) {
        return count >= MinimumCompletionCount;
    }
    const Sequence* sequence = FTUESettingsManager::GetSequence(id);
    return sequence && count >= sequence->maxRepeats;
}

RecheckEventSet FTUESequenceCompletedGameCondition::RecheckEvents() {
    return {kOnFTUESequenceCompletedScriptEvent};
}

// Settles which mission is meant, in a fixed order of precedence: an explicit MissionID, then the
// first tutorial mission, then a numbered mission of the first chapter. A later choice is ignored
// when an earlier one is set. An empty result means no mission was chosen, and callers must test
// for it.
std::string TutorialMissionChoice::Choose() const {
    if (!MissionID.IsEmpty()) {
        return MissionID.ToString();
    }
    const FTUESettingsData& settings = FTUESettingsData::Current();
    if (FirstFTUEMission) {
        return settings.GetFirstMissionId();
    }
    if (FTUEChapterMission.HasValue) {
        const std::vector<std::string>& missions = settings.GetFirstChapterMissionIDs();
        // The configured number counts from 1 and the list from 0, so 1 picks missions[0]. With 5
        // missions, 0 and 6 both fall outside the range check and end in the empty result.
        const int index = FTUEChapterMission.Value - 1;
        if (index >= 0 && index < static_cast<int>(missions.size())) {
            return missions[index];
        }
    }
    return {};
}

bool InMissionGameCondition::Evaluate() {
    const std::string mission = Choose();
    // The empty test comes first so that a choice that came to nothing can't match an empty
    // current mission id. The battle flow is asked for its mission only once it is known to be
    // valid.
    return !mission.empty() && BattleFlow::IsValid() && BattleFlow::GetCurrentMissionID() == mission;
}

// Listens for UI state changes as well as the mission's start, because leaving a battle must be
// able to turn the answer false again.
RecheckEventSet InMissionGameCondition::RecheckEvents() {
    return WithUIStateEvents({kOnMissionStartedScriptEvent});
}

bool MissionCompletedGameCondition::Evaluate() {
    const std::string mission = Choose();
    const MissionManager* missions = MissionManager::GetInstance();
    return !mission.empty() && missions && missions->IsMissionCompleted(mission);
}

RecheckEventSet MissionCompletedGameCondition::RecheckEvents() {
    return {kOnMissionCompletedScriptEvent};
}

// Uses MissionID as it stands and not Choose, so the tutorial mission choices play no part here.
bool MissionVisibleGameCondition::Evaluate() {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && missions->IsMissionVisible(MissionID.ToString());
}

RecheckEventSet MissionVisibleGameCondition::RecheckEvents() {
    return {kOnMissionVisibilityChangedScriptEvent};
}

bool NotInFTUESequenceGameCondition::Evaluate() {
    return FTUESettingsManager::GetActiveSequence() == nullptr;
}

// The start of a sequence turns the answer false and its completion may turn it true, so both are
// needed.
RecheckEventSet NotInFTUESequenceGameCondition::RecheckEvents() {
    return {kOnFTUESequenceStartedScriptEvent, kOnFTUESequenceCompletedScriptEvent};
}

// Each named quest must be complete and its reward claimed. An empty list is true at once.
bool QuestsCompleteGameCondition::Evaluate() {
    return AllQuestsNamed(Deref(QuestIds.get()), true);
}

RecheckEventSet QuestsCompleteGameCondition::RecheckEvents() {
    return {kOnQuestCompleteScriptEvent};
}

// Only the named quests can change the answer, so only those present in the given table are added.
void QuestsCompleteGameCondition::GenerateObservationSet(const QuestTable& allQuests,
                                                         std::vector<QuestData*>& questsFoundSoFar) {
    AddNamedQuests(Deref(QuestIds.get()), allQuests, questsFoundSoFar);
}

// The looser form of QuestsCompleteGameCondition: completion is enough, claimed or not.
bool QuestsCompletedOrClaimableGameCondition::Evaluate() {
    return AllQuestsNamed(Deref(QuestIds.get()), false);
}

RecheckEventSet QuestsCompletedOrClaimableGameCondition::RecheckEvents() {
    return {kOnQuestClaimableScriptEvent};
}

void QuestsCompletedOrClaimableGameCondition::GenerateObservationSet(const QuestTable& allQuests,
                                                                     std::vector<QuestData*>& questsFoundSoFar) {
    AddNamedQuests(Deref(QuestIds.get()), allQuests, questsFoundSoFar);
}

// --- The screens ---

bool InUIStateGameCondition::InUIState(std::string_view stateMachine, std::string_view state,
                                       bool considerPendingTransitions, bool requireInput) {
    return UIManager::GetStateMachineCurrentStateId(stateMachine) == state &&
           (!considerPendingTransitions || !UIManager::HasPendingTransitions()) &&
           (!requireInput || UIManager::CanStateMachineReceiveInput(stateMachine));
}

bool InUIStateGameCondition::Evaluate() {
    // InUIState takes views, so it must not keep them: any temporary strings made here last only
    // until the call returns.
    return InUIState(StateMachine.ToString(), State.ToString(), ConsiderPendingTransitions, RequireStateToReceiveInput);
}

// The two flags say which orientations are accepted: in landscape the answer is Widescreen, in
// portrait it is Mobile. With both flags set, either orientation passes; with neither, none does.
// A window mode of Both answers false whatever the flags say.
bool IsAspectRatioGameCondition::Evaluate() {
    switch (CurrentWindowMode().Value()) {
        case WindowMode::Landscape: return Widescreen;
        case WindowMode::Portrait: return Mobile;
        case WindowMode::Both: return false;
    }
    // Reached only by a value outside the named modes; it keeps the function from ending without a
    // result.
    return false;
}

// --- Their tables ---

TSR_TYPE(APBarShowingGameCondition, GameCondition) {
    type.Alias("APBarShowing");
}

TSR_TYPE(CanRecruitRewardGameCondition, GameCondition) {
    type.Alias("CanRecruitReward");
}

TSR_TYPE(FeatureUnlockedGameCondition, GameCondition) {
    type.Alias("FeatureUnlocked");
    TSR_FIELD(FeatureName).Key("FeatureName");
}

TSR_TYPE(HasAnySupportGameCondition, GameCondition) {
    type.Alias("HasAnySupport");
}

TSR_TYPE(HasCommandPointsGameCondition, GameCondition) {
    type.Alias("HasCommandPoints");
}

TSR_TYPE(HasEmptyRosterSlotsGameCondition, GameCondition) {
    type.Alias("HasEmptyRosterSlots");
}

TSR_TYPE(HasHeroOfRarityGameCondition, GameCondition) {
    // The alias is not the class name without its ending, so a search for the class name will not
    // turn up uses of "HeroRarity".
    type.Alias("HeroRarity");
    TSR_FIELD(Rarity).Key("Rarity");
}

TSR_TYPE(OldCommandPointPopupSeenGameCondition, GameCondition) {
    type.Alias("OldCommandPointPopupSeen");
}

TSR_TYPE(PersistedCountIsGameCondition, GameCondition) {
    type.Alias("PersistedCountIs");
    TSR_FIELD(ID).Key("ID");
    TSR_FIELD(CompareType).Key("CompareType");
    TSR_FIELD(Value).Key("Value");
}

TSR_TYPE(PlayerAgeGameCondition, GameCondition) {
    type.Alias("PlayerAge");
    TSR_FIELD(MaxPlayerAgeHours).Key("MaxPlayerAgeHours");
    TSR_FIELD(MinPlayerAgeHours).Key("MinPlayerAgeHours");
}

TSR_TYPE(PlayerInAllianceGameCondition, GameCondition) {
    type.Alias("PlayerInAlliance");
}

TSR_TYPE(PlayerLevelGameCondition, GameCondition) {
    type.Alias("PlayerLevel");
    TSR_FIELD(MaxPlayerLevel).Key("MaxPlayerLevel");
    TSR_FIELD(MinPlayerLevel).Key("MinPlayerLevel");
}

TSR_TYPE(RewardsCacheCountGameCondition, GameCondition) {
    type.Alias("RewardsCacheCount");
    TSR_FIELD(CompareType).Key("CompareType");
    TSR_FIELD(Count).Key("Count");
}

TSR_TYPE(RosteredCharacterCountGameCondition, GameCondition) {
    type.Alias("RosteredCharacterCount");
    TSR_FIELD(MaxNumRostered).Key("MaxNumRostered");
    TSR_FIELD(MinNumRostered).Key("MinNumRostered");
}

TSR_TYPE(HasTokenCountGameCondition, GameCondition) {
    // The alias drops the "Has" of the class name.
    type.Alias("TokenCount");
    TSR_FIELD(MinTokenCount).Key("MinTokenCount");
    TSR_FIELD(MaxTokenCount).Key("MaxTokenCount");
    TSR_FIELD(TokenType).Key("TokenType");
}

TSR_TYPE(InNewPlayerEventGameCondition, GameCondition) {
    type.Alias("InNewPlayerEvent");
}

TSR_TYPE(CompletedNewPlayerEventGameCondition, GameCondition) {
    type.Alias("CompletedNewPlayerEvent");
}

TSR_TYPE(HasPendingDeeplinkRewards, GameCondition) {
    type.Alias("HasPendingDeeplinkRewards");
}

TSR_TYPE(AnyQuestCompleteGameCondition, GameCondition) {
    type.Alias("AnyQuestComplete");
}

TSR_TYPE(ClaimableQuestCountGameCondition, GameCondition) {
    type.Alias("ClaimableQuestCount");
    // The keys are plural while the members are singular.
    TSR_FIELD(MinQuest).Key("MinQuests");
    TSR_FIELD(MaxQuest).Key("MaxQuests");
}

TSR_TYPE(OldFTUECompleteGameCondition, GameCondition) {
    // The alias carries no "Old", though the class does; FTUESequenceCompleted below is a separate
    // condition about a single sequence.
    type.Alias("FTUEComplete");
}

TSR_TYPE(FTUESequenceCompletedGameCondition, GameCondition) {
    type.Alias("FTUESequenceCompleted");
    TSR_FIELD(SequenceID).Key("SequenceID");
    TSR_FIELD(MinimumCompletionCount).Key("MinimumCompletionCount");
}

TSR_TYPE(InMissionGameCondition, GameCondition) {
    type.Alias("InMission");
    // The same three fields feed Choose, for this type and for MissionCompletedGameCondition. A
    // new way of choosing a mission needs its field in both tables.
    TSR_FIELD(MissionID).Key("MissionID");
    TSR_FIELD(FirstFTUEMission).Key("FirstFTUEMission");
    TSR_FIELD(FTUEChapterMission).Key("FTUEChapterMission");
}

TSR_TYPE(MissionCompletedGameCondition, GameCondition) {
    type.Alias("MissionCompleted");
    TSR_FIELD(MissionID).Key("MissionID");
    TSR_FIELD(FirstFTUEMission).Key("FirstFTUEMission");
    TSR_FIELD(FTUEChapterMission).Key("FTUEChapterMission");
}

TSR_TYPE(MissionVisibleGameCondition, GameCondition) {
    type.Alias("MissionVisible");
    TSR_FIELD(MissionID).Key("MissionID");
}

TSR_TYPE(NotInFTUESequenceGameCondition, GameCondition) {
    type.Alias("NotInFTUESequence");
}

TSR_TYPE(QuestsCompleteGameCondition, GameCondition) {
    type.Alias("QuestsComplete");
    TSR_FIELD(QuestIds).Key("QuestIds");
}

TSR_TYPE(QuestsCompletedOrClaimableGameCondition, GameCondition) {
    type.Alias("QuestsCompletedOrClaimable");
    TSR_FIELD(QuestIds).Key("QuestIds");
}

TSR_TYPE(InUIStateGameCondition, GameCondition) {
    type.Alias("InUIState");
    TSR_FIELD(State).Key("State");
    TSR_FIELD(StateMachine).Key("StateMachine");
    TSR_FIELD(ConsiderPendingTransitions).Key("ConsiderPendingTransitions");
    TSR_FIELD(RequireStateToReceiveInput).Key("RequireStateToReceiveInput");
}

TSR_TYPE(IsAspectRatioGameCondition, GameCondition) {
    type.Alias("IsAspectRatio");
    TSR_FIELD(Mobile).Key("Mobile");
    TSR_FIELD(Widescreen).Key("Widescreen");
}

}  // namespace tsr
