#pragma once

#include <string>
#include "comics/widget_configs.h"
#include "core/clips/simple_animator.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/instance_spawned.h"

namespace tsr {

// A badge of a hero's or a support's shards, with a meter towards their next use; its template is "comics/shard".
class ShardWidget : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    static constexpr char SHARD_WIDGET_AMOUNT_TOKEN[] = "ShardWidget_Amount";
    // The labels of the hex frame and the stars.
    static constexpr char RARITY_FRAME_3_Star[] = "3star";
    static constexpr char RARITY_FRAME_4_Star[] = "4star";
    static constexpr char RARITY_FRAME_5_Star[] = "5star";
    static constexpr char RARITY_FRAME_6_Star[] = "6star";
    static constexpr char RARITY_FRAME_Support[] = "Support";
    // The sizes, which are the labels of the widget's own animator.
    static constexpr char WIDGET_FRAME_Large[] = "Large";
    static constexpr char WIDGET_FRAME_Medium[] = "Medium";
    static constexpr char WIDGET_FRAME_MediumNoProgress[] = "MediumNoProgress";
    static constexpr char WIDGET_FRAME_MediumNoStars[] = "MediumNoStars";
    static constexpr char WIDGET_FRAME_Small[] = "Small";
    static constexpr char WIDGET_FRAME_SmallSoloIcon[] = "SmallSoloIcon";
    // New shards take at least this share of the meter, so that they can be seen.
    static constexpr float PROGRESS_MIN_PERCENT_FOR_NEW_SHARDS_VISUAL_ONLY = 0.035f;

    struct Configuration {
        ShardWidgetConfig nativeConfig;
        std::string frame = WIDGET_FRAME_Large;
        bool showCountAsNew = false;
        bool addCountToProgress = false;
        // On a card whose name plate lies across the badge's foot, which then leaves the plate its room.
        bool onNamedCard = false;
    };

    void Init(Configuration configuration);
    int GetProgressToDisplay() const;
    // The favourite marker that a support card or window sets; null when the template has none.
    SimpleAnimator* GenericIcon() const { return genericIcon.Get(); }
    void OnReleasedToPool() override;

    static void UpdateFavoriteHeroShardMC(SimpleAnimator& icon, bool genericIconMode, bool selected, int rarity,
                                          bool readyToUpgrade, bool acknowledged, ShardType shardType);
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
