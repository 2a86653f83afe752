#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class QuestReward;

// One reward of a quest: a currency's icon and amount, or a comic's name and count.
class QuestRewardWidget : public OssaBehaviour {
public:
    void SetReward(const QuestReward& reward);

private:
    TSR_REFLECTED(QuestRewardWidget);

    Ref<engine::Image> icon;
    Ref<engine::Label> amount;
    Ref<engine::Label> rewardName;
};

}  // namespace tsr
