#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/widgets/lists/scrollable_element.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/time/date_time.h"
#include "screens/rewards/quest_reward_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class QuestData;
class SimpleAnimator;
class TSRButton;

// The row that draws one quest: its text, progress, up to four rewards and the claim button. A claim runs from the row:
// it claims, plays one animation for each reward granted and tells its listener of every step.
class QuestWidget : public ScrollableElement, public IReleasedToPoolHandler {
public:
    static constexpr float kMinShineTime = 8.01f;
    static constexpr float kMaxShineTime = 12.01f;
    static constexpr int kRewardSlots = 4;

    // Told around a claim made on the row, so that its owner can wait for the claim's animations.
    class IClaimListener {
    public:
        virtual void AddPendingWidgetClaimAnimation() = 0;
        virtual void OnWidgetClaimAnimationComplete(bool updateImmediately) = 0;
        virtual void OnClaimFinished() = 0;

    protected:
        ~IClaimListener() = default;
    };

    struct Info {
        std::shared_ptr<QuestData> quest;
        IClaimListener* claimListener = nullptr;
    };

    // Takes an `Info`.
    void Setup(const Arg& data) override;
    void Setup(const Info& info);
    void SetQuest(const Info& info);
    Vec2 rectSize() const override { return _rectSize; }

    void OnClaimClicked();
    void OnClaimChoice(int choice);
    // The pick-one-of-three popup's answer: -1 enables the claim button again, any other index claims that reward.
    void ReturnFromChoicePopup(int choice);
    void OnRewardClaimAnimationComplete();
    // The list hides the row: its running animations count as done.
    void EntryHidden();

    const Info& GetQuestInfo() const { return questWidgetInfo; }
    // The quest that the row shows now; null before `Setup`.
    const std::shared_ptr<QuestData>& GetQuest() const { return questWidgetInfo.quest; }
    int ClaimsAnimating() const { return claimsAnimating; }
    void OnReleasedToPool() override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(QuestWidget);

    void ReportPending();
    void ReportComplete(bool updateImmediately);
    void ReportFinished();
    void DisableButtons();
    static QuestRewardWidget::Look ClaimedLook(const QuestData& quest, int slot);

    int claimsAnimating = 0;
    Info questWidgetInfo;
    std::vector<Ref<QuestRewardWidget>> rewardWidgets = std::vector<Ref<QuestRewardWidget>>(kRewardSlots);
    DateTime nextShineTime;
    Ref<engine::Label> txtProgressLabel;
    Ref<engine::Label> txtRequirementText;
    Ref<SimpleAnimator> progressBar;
    Ref<TSRButton> btnClaim;
    Ref<engine::Label> btnClaimLabel;
    Ref<engine::Label> btnCompleteNotClaimableLabel;
    Ref<SimpleAnimator> rewardIcons;
    Ref<SimpleAnimator> sheen;
    Ref<SimpleAnimator> sheenC1;
    Ref<SimpleAnimator> sheenC2;
    Ref<SimpleAnimator> sheenC3;
    Ref<TSRButton> btnChoice1;
    Ref<TSRButton> btnChoice2;
    Ref<TSRButton> btnChoice3;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

}  // namespace tsr
