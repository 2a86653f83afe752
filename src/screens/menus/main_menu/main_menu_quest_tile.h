#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"
#include "screens/rewards/quest_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class QuestData;
class SimpleAnimator;
class TSRButton;

// The main menu's quest tile: the one quest that most wants the player's attention, with the time left on it. A press
// opens the quest screen; a claim made on the tile holds its refreshes back until the claim's animation is over.
class MainMenuQuestTile : public OssaBehaviour, public QuestWidget::IClaimListener {
public:
    // Lower is preferred.
    enum class FeaturedQuestBucket {
        ClaimableEvent = 0,
        ClaimableMilestone = 1,
        ClaimableDaily = 2,
        IncompleteEvent = 3,
        IncompleteDaily = 4,
        IncompleteMilestone = 5,
        CompleteEvent = 6,
        CompleteMilestone = 7,
        CompleteDaily = 8,
        Ignored = 9,
    };

    static FeaturedQuestBucket BucketOf(const QuestData& quest);
    // The quest to feature among the visible ones, or null; `forcedQuestId` wins over the ranking.
    std::shared_ptr<QuestData> GetFeaturedQuest() const;
    // The same among quests in their sorted order: the first of the lowest bucket, or the forced one wherever it is.
    static std::shared_ptr<QuestData> PickFeatured(const std::vector<std::shared_ptr<QuestData>>& sorted,
                                                   const std::optional<std::string>& forcedQuestId);
    // What the countdown of a quest of a timed group counts to at `now`: its run's end while the run lasts; after it,
    // for a quest won and not claimed, the end of the days in which it can still be claimed. The zero date for none.
    static DateTime CountdownEnd(const QuestData& quest, DateTime now);

    void Refresh(EventArgs arguments = {});
    void RefreshTimer(EventArgs arguments = {});
    // The first argument names the quest to feature from now on; none lets the ranking choose.
    void ForceFeaturedQuest(EventArgs arguments);
    void OnClicked();

    void AddPendingWidgetClaimAnimation() override;
    void OnWidgetClaimAnimationComplete(bool updateImmediately) override;
    void OnClaimFinished() override;

    int PendingClaimAnimations() const { return pendingClaimAnimations; }
    DateTime EndTime() const { return endTime; }

private:
    TSR_REFLECTED(MainMenuQuestTile);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<QuestWidget> questWidget;
    int pendingClaimAnimations = 0;
    std::optional<std::string> forcedQuestId;
    Ref<engine::Label> txtTimer;
    // The zero date: no countdown.
    DateTime endTime;
    // The quest shown, whose countdown moves from its run's end to its claim's end as the run ends.
    std::shared_ptr<QuestData> featured;
    Ref<SimpleAnimator> animator;
    Ref<TSRButton> btnQuestScreen;
};

}  // namespace tsr
