/*
 * Each quest kind here measures its own progress, and they do it in three ways. Some work it out
 * afresh from the live game on each call, others write it to the shared status the first time they
 * see the goal met, and two are told of changes by a comparator or a persisted count.
 * GetCurrentProgress can therefore complete the quest as well as report on it.
 * RecheckCompletionOnQuestEvent names the script events that can change the answer. Content is
 * copied in first, then Setup builds the live helpers, and activation and deactivation connect and
 * disconnect them.
 */
#include "triggers/quests/quest_kinds.h"

#include <algorithm>
#include <cmath>

#include "app/ui/ui_manager.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/quest_records.h"
#include "content/records/script_events.h"
#include "core/display/aspect_ratio_util.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/persisted_count.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_screen_queries.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

using namespace ScriptEventComparatorConstants;

// These blocks tie each member to the key that content uses for it. Members start in lower case
// and keys in upper case, so the two are matched only by the strings given here.
TSR_TYPE(CompleteAndClaimQuests, QuestData) {
    type.Alias("CompleteAndClaimQuests");
    TSR_FIELD(targetAmount).Key("TargetAmount");
    TSR_FIELD(requiredQuestTypes).Key("RequiredQuestTypes");
    TSR_FIELD(requiredTags).Key("RequiredTags");
    TSR_FIELD(requiredQuestIds).Key("RequiredQuestIds");
}

// The alias is the name of the QuestCompletionType value, without the Quest ending of the class.
// The same holds for the kinds below.
TSR_TYPE(CountEventsWhileRunningQuest, QuestData) {
    type.Alias("CountEventsWhileRunning");
    TSR_FIELD(eventComparators).Key("EventComparators");
    TSR_FIELD(targetCount).Key("TargetCount");
}

TSR_TYPE(GainTotalSupportLevelsQuest, QuestData) {
    type.Alias("GainTotalSupportLevels");
    TSR_FIELD(targetLevelUps).Key("TargetLevelUps");
}

TSR_TYPE(EnterChapterQuest, QuestData) {
    type.Alias("EnterChapter");
    TSR_FIELD(chapterID).Key("ChapterID");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
    TSR_FIELD(subchapterNameLocToken).Key("SubchapterNameLocToken");
}

TSR_TYPE(HaveCharacterOfLevelQuest, QuestData) {
    type.Alias("HaveCharacterOfLevel");
    TSR_FIELD(targetLevel).Key("TargetLevel");
}

TSR_TYPE(HaveCharacterOfRarityQuest, QuestData) {
    type.Alias("HaveCharacterOfRarity");
    TSR_FIELD(rarity).Key("Rarity");
}

TSR_TYPE(MissionCompletedQuest, QuestData) {
    type.Alias("MissionCompleted");
    TSR_FIELD(missionID).Key("MissionID");
    TSR_FIELD(firstFTUEMission).Key("FirstFTUEMission");
    TSR_FIELD(FTUEChapterMission);
    TSR_FIELD(missionNameLocToken).Key("MissionNameLocToken");
    TSR_FIELD(chapterNameLocToken).Key("ChapterNameLocToken");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
    TSR_FIELD(subchapterNameLocToken).Key("SubchapterNameLocToken");
}

TSR_TYPE(ReachPlayerLevelQuest, QuestData) {
    type.Alias("ReachPlayerLevel");
    TSR_FIELD(targetLevel).Key("TargetLevel");
}

TSR_TYPE(ReferencePersistedCountQuest, QuestData) {
    type.Alias("ReferencePersistedCount");
    TSR_FIELD(referencePersistedCountId).Key("ReferencePersistedCountId");
    TSR_FIELD(targetCount).Key("TargetCount");
}

TSR_TYPE(ViewAPQuest, QuestData) {
    type.Alias("ViewAP");
}

TSR_TYPE(ViewEnemyAbilitiesQuest, QuestData) {
    type.Alias("ViewEnemyAbilities");
}

TSR_TYPE(ViewLeaderboardPositionQuest, QuestData) {
    type.Alias("ViewLeaderboardPosition");
    TSR_FIELD(leaderboards).Key("Leaderboards");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
}

// The parent is the leaderboard kind, not QuestData, so the leaderboards and the event name are
// declared there and this kind adds no field.
TSR_TYPE(ViewProgressionRewardsQuest, ViewLeaderboardPositionQuest) {
    type.Alias("ViewProgressionRewards");
}

namespace {

// Localizes the token first and then puts the result in place of the placeholder. Calls can be
// nested or chained, each working on the text that the last one returned.
std::string FillIn(std::string text, std::string_view placeholder, HString token) {
    return LocalizationManager::Replace(text, placeholder, LocalizationManager::Localize(token));
}

bool IsOneOf(std::string_view eventId, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, eventId) != names.end();
}

}  // namespace

// --- Complete and claim quests ---

bool CompleteAndClaimQuests::Counts(const QuestData& quest) const {
    // One shared tag is enough. With required tags A and B, a quest tagged only B passes, and with
    // no required tags every quest passes.
    const bool tagged = requiredTags.empty() || std::ranges::any_of(requiredTags, [&](const HString& tag) {
                            return std::ranges::find(quest.tags, tag) != quest.tags.end();
                        });
    // A quest kept for the claim of an ended run, beside the later run's quest of its id, counts for its run alone.
    if (quest.GetQuestType() == QuestType::Event && QuestManager::TemplateQuestId(quest.GetID()) != quest.GetID() &&
        (!timedQuestGroup || !quest.GetTimedQuestGroup() ||
         timedQuestGroup->guid != quest.GetTimedQuestGroup()->guid)) {
        // A missing group on either side is treated as a mismatch. Daily and permanent quests
        // never get here, nor does an event quest whose id is still its template id.
        return false;
    }
    // Completion alone is not enough: the rewards must have been claimed too.
    return tagged && quest.IsComplete() && quest.IsClaimed();
}

// Counts afresh from the manager's live quests and stores nothing, so the result depends on which
// quests the manager still holds.
int CompleteAndClaimQuests::GetCurrentProgress() {
    int count = 0;
    constexpr QuestType kAllTypes[] = {QuestType::Daily, QuestType::Event, QuestType::Permanent};
    // With ids given, only those quests are looked up, but they must still pass the tag and claim
    // tests. Without required types, all three types are searched, whichever ones the settings
    // enable.
    if (!requiredQuestIds.empty()) {
        const std::vector<QuestType> types = requiredQuestTypes
                                                 ? *requiredQuestTypes
                                                 : std::vector<QuestType>(std::begin(kAllTypes), std::end(kAllTypes));
        for (const HString& questId : requiredQuestIds) {
            for (const QuestType type : types) {
                if (const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(type, questId.ToString())) {
                    count += Counts(*quest) ? 1 : 0;
                    // The first type that has the id settles it, even when that quest does not
                    // count. If the id exists as both a daily and an event quest, only the daily
                    // one is looked at in the default order, so an id adds at most 1 each time it
                    // is listed.
                    break;
                }
            }
        }
    } else {
        // Without ids, every quest of the chosen types is tested. Here the fallback is the enabled
        // types, and with no settings the list stays empty and the count is 0.
        std::vector<QuestType> types;
        if (requiredQuestTypes) {
            types = *requiredQuestTypes;
        } else if (const QuestSettings* settings = QuestManager::GetQuestSettings()) {
            types = settings->EnabledQuestTypes;
        }
        for (const QuestType type : types) {
            if (const QuestTable* quests = QuestManager::GetAllQuests(type)) {
                for (const auto& [questId, quest] : *quests) {
                    count += quest && Counts(*quest) ? 1 : 0;
                }
            }
        }
    }
    // Extra quests do not push progress past the goal: 5 matching quests with a target of 3 give
    // 3.
    return std::min(count, targetAmount);
}

bool CompleteAndClaimQuests::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnQuestCompleteScriptEvent;
}

// Adds the quests that this one's progress rests on. Since progress is recounted from live quests,
// removing an ended one that had counted would lower it, and being observed is what keeps such a
// quest.
void CompleteAndClaimQuests::GenerateObservationSet(const QuestTable& allQuests,
                                                    std::vector<QuestData*>& questsFoundSoFar) {
    // A quest that is already in the list has been dealt with, so its sources are not gathered a
    // second time.
    if (std::ranges::find(questsFoundSoFar, this) != questsFoundSoFar.end()) {
        return;
    }
    QuestData::GenerateObservationSet(allQuests, questsFoundSoFar);
    for (const auto& [questId, quest] : allQuests) {
        if (quest && Counts(*quest)) {
            questsFoundSoFar.push_back(quest.get());
        }
    }
}

// CopyBaseFrom has to come first: it checks that the other quest is of the same kind, which is
// what makes the static_cast below valid. The other kinds follow the same order.
bool CompleteAndClaimQuests::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const CompleteAndClaimQuests&>(other);
    targetAmount = source.targetAmount;
    requiredQuestTypes = source.requiredQuestTypes;
    requiredTags = source.requiredTags;
    requiredQuestIds = source.requiredQuestIds;
    return true;
}

// --- Count events while running ---

CountEventsWhileRunningQuest::~CountEventsWhileRunningQuest() {
    // The comparators are held by plain pointers and were given this quest as their owner.
    // Unregistering stops their events, and clearing the owner keeps them from calling a quest
    // that is gone.
    for (EventComparator* comparator : events) {
        comparator->UnregisterForEvents();
        comparator->Setup(nullptr);
    }
}

// Builds live comparators from the content's ones, skipping null entries. They are only created
// here; listening starts in ActivateQuest. A repeated Setup first unregisters the earlier set, so
// that one event is not counted by both.
void CountEventsWhileRunningQuest::Setup(QuestType type, const std::string& questId) {
    QuestData::Setup(type, questId);
    for (EventComparator* comparator : events) {
        comparator->UnregisterForEvents();
    }
    events.clear();
    for (const RefPointer<EventComparator>& comparator : eventComparators) {
        if (comparator) {
            events.push_back(&EventComparatorManager::CreateEventComparator(*comparator, this));
        }
    }
}

// The completion check runs before registering, so a quest that is already complete never starts
// listening.
void CountEventsWhileRunningQuest::ActivateQuest() {
    active = true;
    CheckIfComplete();
    if (!IsComplete()) {
        for (EventComparator* comparator : events) {
            comparator->RegisterForEvents();
        }
    }
}

void CountEventsWhileRunningQuest::DeactivateQuest() {
    active = false;
    for (EventComparator* comparator : events) {
        comparator->UnregisterForEvents();
    }
}

// Adds to the stored progress and caps it at the target. With a target of 5 and 3 stored, a
// trigger of 4 gives min(5, 7) = 5 and completes the quest, while a trigger of 1 stores 4 and
// leaves it open. Triggers on an inactive or complete quest are dropped.
void CountEventsWhileRunningQuest::EventTriggered(EventComparator&, int triggeredCount) {
    if (!active || IsComplete()) {
        return;
    }
    const int reached = std::min(targetCount, StoredProgress() + triggeredCount);
    UpdateProgress(reached, reached >= targetCount);
}

// Each comparator fills in its own tokens, in content order. The live comparators are used, so
// before Setup the base text comes back unchanged.
std::string CountEventsWhileRunningQuest::GetDescription() const {
    std::string text = QuestData::GetDescription();
    for (const EventComparator* comparator : events) {
        text = comparator->ReplaceTokens(std::move(text));
    }
    return text;
}

bool CountEventsWhileRunningQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const CountEventsWhileRunningQuest&>(other);
    // Only the content's comparators are copied. The live list is left alone, so Setup must run
    // after a copy for the new ones to take effect.
    ICopyableExtensions::PolymorphicCopyFrom(eventComparators, source.eventComparators);
    targetCount = source.targetCount;
    return true;
}

// --- Support levels ---

int GainTotalSupportLevelsQuest::GetCurrentProgress() {
    const ComicManager* comics = ComicManager::GetInstance();
    const float gained = comics ? comics->GetTotalSupportLevelsGained() : 0;
    // The cast drops the fraction, so 4.9 levels gained count as 4. Without a comic manager the
    // progress is 0.
    return std::min(targetLevelUps, static_cast<int>(gained));
}

bool GainTotalSupportLevelsQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnSupportLeveledUpScriptEvent;
}

bool GainTotalSupportLevelsQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    targetLevelUps = static_cast<const GainTotalSupportLevelsQuest&>(other).targetLevelUps;
    return true;
}

// --- Enter a chapter ---

int EnterChapterQuest::GetCurrentProgress() {
    const PlayerData* player = CurrentPlayerOrNull();
    // The chapter counts only while the player is on the map screen with that chapter current. The
    // result is stored, so leaving the chapter afterwards does not undo it, and the test for 0
    // keeps the quest from being completed again.
    if (StoredProgress() == 0 && UIManager::IsInState("GameScreens", "MetagameMap") && player &&
        player->GetChapterName() == chapterID.ToString()) {
        CompleteWithOne();
    }
    return StoredProgress();
}

bool EnterChapterQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnEnteredUIStateScriptEvent;
}

std::string EnterChapterQuest::GetDescription() const {
    return FillIn(FillIn(QuestData::GetDescription(), EventNameToken, eventNameLocToken), SubchapterNameToken,
                  subchapterNameLocToken);
}

bool EnterChapterQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const EnterChapterQuest&>(other);
    chapterID = source.chapterID;
    eventNameLocToken = source.eventNameLocToken;
    subchapterNameLocToken = source.subchapterNameLocToken;
    return true;
}

// --- A hero's level ---

int HaveCharacterOfLevelQuest::GetCurrentProgress() {
    const ComicManager* comics = ComicManager::GetInstance();
    // Stores the best level seen, capped at the target, and never lowers it. With a target of 10
    // and 5 stored, a highest level of 7 stores 7 and leaves the quest open, and a level of 12
    // stores 10 and completes it.
    const int reached = std::min(targetLevel, comics ? comics->GetHighestCharacterDisplayLevel() : 0);
    if (StoredProgress() < reached) {
        UpdateProgress(reached, reached >= targetLevel);
    }
    return StoredProgress();
}

// Unlocking matters as well as levelling up, because the progress is the highest level among the
// characters and a new one can raise it.
bool HaveCharacterOfLevelQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return IsOneOf(eventId, {kOnCharacterUnlockedScriptEvent, kOnCharacterLeveledUpScriptEvent});
}

bool HaveCharacterOfLevelQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    targetLevel = static_cast<const HaveCharacterOfLevelQuest&>(other).targetLevel;
    return true;
}

// --- A hero's rarity ---

int HaveCharacterOfRarityQuest::GetCurrentProgress() {
    // Once stored, the result stands and the comics are not asked again.
    if (StoredProgress() == 1) {
        return 1;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    if (comics && comics->HasACharacterComicOfAtLeastRarity(rarity)) {
        CompleteWithOne();
        return 1;
    }
    return 0;
}

bool HaveCharacterOfRarityQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnCharacterUnlockedScriptEvent;
}

bool HaveCharacterOfRarityQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    rarity = static_cast<const HaveCharacterOfRarityQuest&>(other).rarity;
    return true;
}

// --- A mission ---

int MissionCompletedQuest::GetCurrentProgress() {
    const MissionManager* missions = MissionManager::GetInstance();
    // An empty id or a missing mission manager means not completed, so a quest for which content
    // named no mission stays at 0.
    const auto isCompleted = [&](std::string_view missionId) {
        return missions && !missionId.empty() && missions->IsMissionCompleted(missionId);
    };
    // Three sources can name the mission, and the last one set decides: the chapter position
    // overrides the first-mission flag, which overrides the mission id. Each replaces the earlier
    // answer and does not combine with it.
    bool done = isCompleted(missionID.ToString());
    if (firstFTUEMission) {
        done = isCompleted(FTUESettingsData::Current().GetFirstMissionId());
    }
    if (FTUEChapterMission) {
        const std::vector<std::string>& chapter = FTUESettingsData::Current().GetFirstChapterMissionIDs();
        // The position counts from 1: in a chapter of 4 missions, 1 reads index 0 and 4 reads
        // index 3. Positions of 0 or 5 fail the range test before the list is read.
        done = *FTUEChapterMission >= 1 && *FTUEChapterMission <= static_cast<int>(chapter.size()) &&
               isCompleted(chapter[*FTUEChapterMission - 1]);
    }
    if (done && StoredProgress() == 0) {
        CompleteWithOne();
    }
    return StoredProgress();
}

bool MissionCompletedQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnMissionCompletedScriptEvent;
}

// The attempt wording is filled in first, then the mission, chapter, event and subchapter names,
// each pass working on the text left by the one before.
std::string MissionCompletedQuest::GetDescription() const {
    std::string text = LocalizationManager::Replace(QuestData::GetDescription(), "${AttemptType}",
                                                    LocalizationManager::Localize("QuestDesc_Attempt_Win"));
    text = FillIn(std::move(text), MissionNameToken, missionNameLocToken);
    text = FillIn(std::move(text), ChapterNameToken, chapterNameLocToken);
    text = FillIn(std::move(text), EventNameToken, eventNameLocToken);
    return FillIn(std::move(text), SubchapterNameToken, subchapterNameLocToken);
}

bool MissionCompletedQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const MissionCompletedQuest&>(other);
    missionID = source.missionID;
    firstFTUEMission = source.firstFTUEMission;
    FTUEChapterMission = source.FTUEChapterMission;
    missionNameLocToken = source.missionNameLocToken;
    chapterNameLocToken = source.chapterNameLocToken;
    eventNameLocToken = source.eventNameLocToken;
    subchapterNameLocToken = source.subchapterNameLocToken;
    return true;
}

// --- The player's level ---

int ReachPlayerLevelQuest::GetCurrentProgress() {
    const PlayerData* player = CurrentPlayerOrNull();
    // Read from the player each time and not stored. Level 12 with a target of 10 shows as 10, and
    // with no current player the progress is 0.
    return std::min(player ? player->GetPlayerXPState().playerLevel : 0, targetLevel);
}

bool ReachPlayerLevelQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnPlayerLeveledUpScriptEvent;
}

bool ReachPlayerLevelQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    targetLevel = static_cast<const ReachPlayerLevelQuest&>(other).targetLevel;
    return true;
}

// --- A persisted count ---

ReferencePersistedCountQuest::~ReferencePersistedCountQuest() {
    // A quest can be destroyed while still active, so it takes itself off the count's listeners
    // here too. This also runs after DeactivateQuest has already removed it.
    if (persistedCount) {
        persistedCount->RemoveListener(this);
    }
}

void ReferencePersistedCountQuest::Setup(QuestType type, const std::string& questId) {
    QuestData::Setup(type, questId);
    // The lookup can yield null. The other methods then treat the count as 0, add no listener and
    // leave the description's tokens alone.
    persistedCount = PersistedCountManager::GetPersistedCountById(referencePersistedCountId.ToString());
}

// A count that had reached the target before activation is caught by the check; later changes
// arrive through PersistedCountUpdated.
void ReferencePersistedCountQuest::ActivateQuest() {
    active = true;
    CheckIfComplete();
    if (persistedCount) {
        persistedCount->AddListener(this);
    }
}

void ReferencePersistedCountQuest::DeactivateQuest() {
    active = false;
    if (persistedCount) {
        persistedCount->RemoveListener(this);
    }
}

int ReferencePersistedCountQuest::GetCurrentProgress() {
    return std::min(persistedCount ? persistedCount->GetCount() : 0, targetCount);
}

// Only reaching the target is written to the status. This kind reads its progress from the count
// and never from the stored number, so the 0 passed here does not show as its progress. The checks
// for active and complete keep later updates from completing it twice.
void ReferencePersistedCountQuest::PersistedCountUpdated() {
    if (active && !IsComplete() && GetCurrentProgress() >= targetCount) {
        UpdateProgress(0, true);
    }
}

std::string ReferencePersistedCountQuest::GetDescription() const {
    std::string text = QuestData::GetDescription();
    return persistedCount ? persistedCount->ReplaceTokens(std::move(text)) : text;
}

bool ReferencePersistedCountQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const ReferencePersistedCountQuest&>(other);
    referencePersistedCountId = source.referencePersistedCountId;
    targetCount = source.targetCount;
    return true;
}

// --- What the player looks at ---

namespace {

bool IsBattleBoardOpen() {
    const BattleFlow* battle = BattleFlow::Current();
    return battle && battle->IsDrawn();
}

}  // namespace

int ViewAPQuest::GetCurrentProgress() {
    const PlayerData* player = CurrentPlayerOrNull();
    // In battle, landscape layout counts as seeing the AP bar whatever the player's setting is,
    // and even without a current player. Otherwise the setting must be on.
    if (IsBattleBoardOpen() && StoredProgress() == 0 &&
        ((player && player->GetShowAPBar()) || AspectRatioUtil::IsLandscape())) {
        CompleteWithOne();
    }
    return StoredProgress();
}

// The toggle alone would miss a player who enters a battle with the bar already on, so entering a
// UI state is checked as well.
bool ViewAPQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return IsOneOf(eventId, {kOnAPBarToggleScriptEvent, kOnEnteredUIStateScriptEvent});
}

bool ViewAPQuest::PolymorphicCopyFrom(const QuestData& other) {
    return CopyBaseFrom(other);
}

int ViewEnemyAbilitiesQuest::GetCurrentProgress() {
    const QuestScreenQueries* screens = QuestScreenQueries::Get();
    // With no screens registered, nothing can be seen as shown, and the stored progress is
    // returned unchanged.
    if (IsBattleBoardOpen() && screens && screens->IsShowingEnemyAbilities() && StoredProgress() == 0) {
        CompleteWithOne();
    }
    return StoredProgress();
}

bool ViewEnemyAbilitiesQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnBattleCharacterInfoChangedScriptEvent;
}

bool ViewEnemyAbilitiesQuest::PolymorphicCopyFrom(const QuestData& other) {
    return CopyBaseFrom(other);
}

// Shared by the two leaderboard kinds, which differ only in the screen they ask about. A null
// leaderboards list accepts any open screen, while an empty one matches nothing. Otherwise one
// displayed chapter in the list is enough.
int ViewLeaderboardPositionQuest::ProgressFor(bool isOpen, const std::vector<std::string>& displayed) {
    if (isOpen && StoredProgress() == 0) {
        const bool listed = !leaderboards || std::ranges::any_of(displayed, [&](const std::string& chapter) {
            return std::ranges::find(*leaderboards, chapter) != leaderboards->end();
        });
        if (listed) {
            CompleteWithOne();
        }
    }
    return StoredProgress();
}

int ViewLeaderboardPositionQuest::GetCurrentProgress() {
    std::vector<std::string> displayed;
    const QuestScreenQueries* screens = QuestScreenQueries::Get();
    // The query fills displayed while the arguments are being evaluated. This works in either
    // order because ProgressFor takes the vector by reference; taken by value, it could be copied
    // while still empty.
    return ProgressFor(screens && screens->IsLeaderboardListOpen(displayed), displayed);
}

bool ViewLeaderboardPositionQuest::RecheckCompletionOnQuestEvent(std::string_view eventId) const {
    return eventId == kOnEnteredUIStateScriptEvent;
}

std::string ViewLeaderboardPositionQuest::GetDescription() const {
    return FillIn(QuestData::GetDescription(), EventNameToken, eventNameLocToken);
}

bool ViewLeaderboardPositionQuest::PolymorphicCopyFrom(const QuestData& other) {
    if (!CopyBaseFrom(other)) {
        return false;
    }
    const auto& source = static_cast<const ViewLeaderboardPositionQuest&>(other);
    leaderboards = source.leaderboards;
    eventNameLocToken = source.eventNameLocToken;
    return true;
}

int ViewProgressionRewardsQuest::GetCurrentProgress() {
    std::vector<std::string> displayed;
    const QuestScreenQueries* screens = QuestScreenQueries::Get();
    return ProgressFor(screens && screens->IsLeaderboardMainOpen(displayed), displayed);
}

// The parent's copy checks the kind and covers both content fields, as this kind has none of its
// own.
bool ViewProgressionRewardsQuest::PolymorphicCopyFrom(const QuestData& other) {
    return ViewLeaderboardPositionQuest::PolymorphicCopyFrom(other);
}

// --- The screens that the watching kinds ask ---

namespace {

// One shared slot that does not own its object, so whoever registers must unregister before being
// destroyed.
QuestScreenQueries*& RegisteredScreens() {
    static QuestScreenQueries* screens = nullptr;
    return screens;
}

}  // namespace

QuestScreenQueries* QuestScreenQueries::Get() {
    return RegisteredScreens();
}

// A new registration replaces the earlier one without telling it.
void QuestScreenQueries::Register(QuestScreenQueries* screens) {
    RegisteredScreens() = screens;
}

// Clears the slot only for the object that holds it. If A registers, then B, and A unregisters
// late, B stays registered.
void QuestScreenQueries::Unregister(QuestScreenQueries* screens) {
    if (RegisteredScreens() == screens) {
        RegisteredScreens() = nullptr;
    }
}

}  // namespace tsr
