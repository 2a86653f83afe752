#pragma once

#include <optional>

#include "core/components/ossa_behaviour.h"
#include "rewards/pending_reward.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class QuestWidget;
class SimpleAnimator;
class TSRButton;

// One reward of a quest: a currency's amount, a token's icon, or a comic's or shard's cover, with its claim animation.
class QuestRewardWidget : public OssaBehaviour {
public:
    // How a reward stands once its quest is claimed: every reward of an ordinary quest was the player's, while a
    // choice quest gave the chosen one and passed over the others.
    enum class Look { Idle, Claimed, Chosen, PassedOver };

    // `owner` may be null, as in the pick-one-of-three popup.
    void SetReward(const QuestReward& reward, QuestWidget* owner = nullptr, Look look = Look::Idle);
    void SetLook(Look look);
    void PlayClaimAnimation();
    void PlayClaimAnimationWithAlternate(const QuestReward& alternateReward);
    void OnClicked();
    void OnClaimAnimationComplete();

    const std::optional<QuestReward>& GetReward() const { return reward; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(QuestRewardWidget);

    // Lays one side out; `sounds` says whether the button's sounds follow the reward.
    void LayOut(const QuestReward& shown, engine::Label& count, engine::Image& icon, ComicCoverWidget& cover,
                SimpleAnimator& layout, bool sounds);

    Ref<QuestWidget> owner;
    std::optional<QuestReward> reward;
    Ref<engine::Label> txtCount;
    Ref<ComicCoverWidget> comicCoverWidget;
    Ref<engine::Image> itemIconParent;
    Ref<engine::Label> txtAlternateCount;
    Ref<engine::Image> alternateItemIconParent;
    Ref<ComicCoverWidget> alternateComicCoverWidget;
    Ref<SimpleAnimator> content;
    Ref<SimpleAnimator> alternateContent;
    Ref<TSRButton> btnMain;
    Ref<SimpleAnimator> thisAnimator;
};

}  // namespace tsr
