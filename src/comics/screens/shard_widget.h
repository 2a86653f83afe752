/*
 * Declares a badge that is set up through one Configuration, which joins the shard figures of a
 * ShardWidgetConfig with a frame choice and two display switches. Its drawing is divided into art,
 * rarity, amount and progress. GetMeterFrame turns a count and a cost into the meter's position.
 */
#pragma once

#include <string>
#include "comics/screens/instance_spawned.h"
#include "comics/widget_configs.h"
#include "core/clips/simple_animator.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

// A badge of a hero's or a support's shards, with a meter towards their next use; its template is "comics/shard".
class ShardWidget : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    static constexpr char kFrameLarge[] = "Large";
    static constexpr char kFrameMedium[] = "Medium";
    static constexpr char kFrameMediumNoProgress[] = "MediumNoProgress";
    static constexpr char kFrameMediumNoStars[] = "MediumNoStars";
    static constexpr char kFrameSmall[] = "Small";
    static constexpr char kFrameSmallSoloIcon[] = "SmallSoloIcon";

    // By default the frame is large and both switches are off.
    struct Configuration {
        ShardWidgetConfig nativeConfig;
        std::string frame = kFrameLarge;
        bool showCountAsNew = false;
        bool addCountToProgress = false;
    };

    void Init(Configuration configuration);
    int GetProgressToDisplay() const;
    void OnReleasedToPool() override;

    static void UpdateFavoriteHeroShardMC(SimpleAnimator& icon, bool genericIconMode, bool selected, int rarity,
                                          bool readyToUpgrade, bool acknowledged, ShardType shardType);
    // Gives progress as a share of the cost: 30 of 40 gives 0.75. The result is not capped, so 50
    // of 40 gives 1.25. A cost of 0 gives 0 and avoids the division.
    static float GetMeterFrame(double progress, int needed) {
        return needed == 0 ? 0 : static_cast<float>(progress / needed);
    }

private:
    TSR_REFLECTED(ShardWidget);

    void ShowArt();
    void ShowRarity();
    void ShowAmount();
    void ShowProgress();

    Configuration config;
    Ref<SimpleAnimator> thisAnimator, hexFrame, shardMeter, genericIcon;
    Ref<Transform> textureParent;
    Ref<SceneObject> art;
    InstanceSpawned rarityStars, shardMeterNewShards;
    Ref<SceneObject> shardMeterNotFull;
    Ref<SceneObject> shardMeterFull;
    Ref<Label> txtShardAmount, txtProgress;
};

}  // namespace tsr
