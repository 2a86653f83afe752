/*
 * Picks one quest out of the visible ones, shows it in a widget and keeps a countdown beside it.
 * Quests are sorted, then ranked by bucket, and a script event can name a quest that beats the
 * ranking. Refresh chooses the quest and stores it with its end time; RefreshTimer then works from
 * those two on each timed event, without choosing again. Claim animations are counted, and while
 * the count is above zero Refresh does nothing. The last one to end sets a flag in the game state
 * that asks for a refresh.
 */
#include "screens/menus/main_menu/main_menu_quest_tile.h"

#include <algorithm>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "content/records/quest_records.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"

namespace tsr {

TSR_TYPE(MainMenuQuestTile, OssaBehaviour) {
    TSR_FIELDS(questWidget, txtTimer, btnQuestScreen);
    TSR_FIELD(animator).Clips("Unlocked");
}

namespace {

// Each of these leads to a full Refresh. OnEnable and OnDisable both walk this one list, so an
// event added here is also unsubscribed.
constexpr std::string_view kRefreshEvents[] = {"OnQuestTimedReset", "OnQuestCheatUsed", "OnQuestProgress",
                                               "OnEventQuestUpdate"};
constexpr std::string_view kForceFeaturedQuestEvent = "SCRIPT_ForceFeaturedQuest";

}  // namespace

MainMenuQuestTile::FeaturedQuestBucket MainMenuQuestTile::BucketOf(const QuestData& quest) {
    using Bucket = FeaturedQuestBucket;
    const bool complete = quest.IsComplete();
    // Claimed counts only for a complete quest, so each type splits into three states. A complete,
    // unclaimed daily quest gets bucket 2 and so beats an incomplete event quest in bucket 3.
    const bool claimed = complete && quest.IsClaimed();
    switch (quest.GetQuestType()) {
        case QuestType::Daily:
            return !complete ? Bucket::IncompleteDaily : claimed ? Bucket::CompleteDaily : Bucket::ClaimableDaily;
        case QuestType::Event:
            return !complete ? Bucket::IncompleteEvent : claimed ? Bucket::CompleteEvent : Bucket::ClaimableEvent;
        case QuestType::Permanent:
            return !complete ? Bucket::IncompleteMilestone
                   : claimed ? Bucket::CompleteMilestone
                             : Bucket::ClaimableMilestone;
    }
    // Reached by a quest of any type without a case above; PickFeatured does not choose such a
    // quest by rank.
    return Bucket::Ignored;
}

std::shared_ptr<QuestData> MainMenuQuestTile::GetFeaturedQuest() const {
    std::vector<std::shared_ptr<QuestData>> quests = QuestManager::GatherAllVisibleQuests();
    // Nulls must go before the sort, since both the comparison and PickFeatured dereference every
    // entry.
    std::erase(quests, nullptr);
    StableSortWith(quests, [](const std::shared_ptr<QuestData>& a, const std::shared_ptr<QuestData>& b) {
        return QuestManager::CompareQuestsForSorting(*a, *b);
    });
    return PickFeatured(quests, forcedQuestId);
}

std::shared_ptr<QuestData> MainMenuQuestTile::PickFeatured(const std::vector<std::shared_ptr<QuestData>>& sorted,
                                                           const std::optional<std::string>& forcedQuestId) {
    std::shared_ptr<QuestData> best;
    FeaturedQuestBucket bestBucket = FeaturedQuestBucket::Ignored;
    for (const std::shared_ptr<QuestData>& quest : sorted) {
        // The forced quest is returned whatever its bucket, even Ignored. An id that matches none
        // of the quests, or an empty one, leaves the choice to the ranking.
        if (forcedQuestId && !forcedQuestId->empty() && quest->GetID() == *forcedQuestId) {
            return quest;
        }
        // The strict comparison keeps the earlier quest on a tie: for buckets 4, 2, 2 the second
        // quest wins. The test for no best yet takes the first quest even if it is Ignored, and
        // the return below turns that into null if nothing better came.
        if (const FeaturedQuestBucket bucket = BucketOf(*quest); !best || bucket < bestBucket) {
            best = quest;
            bestBucket = bucket;
        }
    }
    return bestBucket == FeaturedQuestBucket::Ignored ? nullptr : best;
}

DateTime MainMenuQuestTile::CountdownEnd(const QuestData& quest, DateTime now) {
    const std::shared_ptr<TimedQuestGroup>& group = quest.GetTimedQuestGroup();
    if (!group) {
        return {};
    }
    // The run's end stays the target until it passes, and also afterwards unless the quest is
    // complete and unclaimed. If the run ends on day 10 and the grace period were 2 days, a won
    // quest on day 11 counts to day 12, and an unfinished one still to day 10. The exact moment of
    // the end already counts as after it.
    if (now < group->endsAt || !quest.IsComplete() || quest.IsClaimed()) {
        return group->endsAt;
    }
    return group->endsAt + QuestManager::GetEventQuestClaimGracePeriod();
}

void MainMenuQuestTile::OnCreate() {
    OssaBehaviour::OnCreate();
    animator->GotoAndStopByLabel("Unlocked");
    btnQuestScreen->AddListener(Action(this, &MainMenuQuestTile::OnClicked));
}

void MainMenuQuestTile::OnEnable() {
    OssaBehaviour::OnEnable();
    for (const std::string_view event : kRefreshEvents) {
        EventDispatcher::Subscribe(event, {this, &MainMenuQuestTile::Refresh});
    }
    EventDispatcher::Subscribe(kForceFeaturedQuestEvent, {this, &MainMenuQuestTile::ForceFeaturedQuest});
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kTimedRefreshEvent,
                               {this, &MainMenuQuestTile::RefreshTimer});
}

void MainMenuQuestTile::OnDisable() {
    // Mirrors OnEnable pair by pair, so a tile that is switched off and on again does not end up
    // subscribed twice.
    for (const std::string_view event : kRefreshEvents) {
        EventDispatcher::UnSubscribe(event, {this, &MainMenuQuestTile::Refresh});
    }
    EventDispatcher::UnSubscribe(kForceFeaturedQuestEvent, {this, &MainMenuQuestTile::ForceFeaturedQuest});
    EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kTimedRefreshEvent,
                                 {this, &MainMenuQuestTile::RefreshTimer});
    OssaBehaviour::OnDisable();
}

void MainMenuQuestTile::OnClicked() {
    UIManager::TriggerTransition(UITrigger::kQuests);
}

void MainMenuQuestTile::ForceFeaturedQuest(EventArgs arguments) {
    // A missing first argument, or one that is not a string, clears the forced quest. The tile is
    // not redrawn here; the flag below asks for that refresh.
    forcedQuestId = !arguments.empty() && arguments[0].Is<std::string>()
                        ? std::optional(arguments[0].Get<std::string>())
                        : std::nullopt;
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
}

void MainMenuQuestTile::Refresh(EventArgs) {
    // The claim's animation finishes first, and its end asks for a refresh.
    if (pendingClaimAnimations >= 1) {
        return;
    }
    const std::shared_ptr<QuestData> quest = GetFeaturedQuest();
    // Stored before RefreshTimer is called below, because that method works out the end time from
    // it. Holding the shared pointer also keeps the quest alive between timer events.
    featured = quest;
    if (!quest) {
        endTime = {};
        questWidget->Object().SetActive(false);
        txtTimer->Object().SetActive(false);
        return;
    }
    // The tile hands itself over with the quest because it is the listener for the widget's claim
    // animations.
    questWidget->Setup({quest, this});
    questWidget->Object().SetActive(true);
    txtTimer->Object().SetActive(false);
    if (quest->GetQuestType() == QuestType::Daily) {
        // Daily quests share one reset time, which is fixed here and left alone by RefreshTimer.
        // The other types have theirs worked out again on every timer event.
        endTime = QuestManager::GetNextDailyQuestResetTime();
    } else {
        endTime = CountdownEnd(*quest, GameClient::GetServerTimeOnDeviceClock());
    }
    RefreshTimer();
}

void MainMenuQuestTile::RefreshTimer(EventArgs) {
    // The countdown reads the clock that the quest screen and the claim read: the server's time on the device's
    // calendar. A run that ends with the menu open goes on to the days left to claim its quest won, and a clock put
    // back into the run counts to the run's end again.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    if (featured && featured->GetQuestType() != QuestType::Daily) {
        endTime = CountdownEnd(*featured, now);
    }
    if (endTime == DateTime()) {
        txtTimer->Object().SetActive(false);
        return;
    }
    // A time already past shows as 0 rather than a negative count. The division drops part
    // seconds, so 1.9 seconds left reads as 1.
    const int64_t seconds = std::max<int64_t>(0, (endTime - now).Ticks() / TimeSpan::kTicksPerSecond);
    txtTimer->SetText(KelmUtilities::TimeToString(seconds));
    txtTimer->Object().SetActive(true);
}

void MainMenuQuestTile::AddPendingWidgetClaimAnimation() {
    ++pendingClaimAnimations;
}

void MainMenuQuestTile::OnWidgetClaimAnimationComplete(bool) {
    // Several claims can overlap. With two pending, the first end leaves 1 and returns, and only
    // the second goes on to ask for the refresh and look for character unlocks to show.
    if (--pendingClaimAnimations > 0) {
        return;
    }
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    state->metagameMapForceRefresh = true;
    if (!state->UIUnlockNotificationIds.empty()) {
        UIManager::TriggerTransition(UITrigger::kQuestClaimCharacterUnlock);
    }
}

// Nothing happens at this point, as the tile's refresh waits for the end of the animation.
void MainMenuQuestTile::OnClaimFinished() {}

}  // namespace tsr
