#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"
#include "screens/rewards/leaderboard_reward_widgets.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ChampionRewardList;
class ComicCoverWidget;
class ComicWidgetSmallConfig;
class DynamicScrollingListRecycle;
class SimpleAnimator;
class TSRButton;

// One row of the champion rewards: the reward comic's cover, name and subtitle, and the level that earns it.
class ChampionReward : public OssaBehaviour {
public:
    struct UpdateData {
        std::shared_ptr<ComicWidgetSmallConfig> comicConfig;
        int rewardLevel = 0;
        std::function<void(const std::string&)> onInfoClickedCallback;
        int backgroundIndex = 1;  // 1 or 2, alternating.
    };

    void UpdateDisplay(const UpdateData& data);
    void SetComicInfo(const ComicWidgetSmallConfig& config, int rewardLevel);
    void SetBackground(int index);
    void SetInfoClickedCallback(std::function<void(const std::string&)> callback);
    void ComicSelected();

    const std::string& ComicID() const { return comicID; }
    int BackgroundIndex() const { return backgroundIndex; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ChampionReward);

    Ref<ComicCoverWidget> comicBook;
    Ref<engine::Label> coverNameLabel;
    Ref<engine::Label> subheadingLabel;
    Ref<engine::Label> rewardLevelLabel;
    Ref<SimpleAnimator> entryColor;
    std::string comicID;
    std::function<void(const std::string&)> onInfoClickedCallback;
    int backgroundIndex = 1;
};

// Lists the rewards that a champion hero earns at each champion level past its maximum, marks those earned and
// scrolls to the last of them. A tap on a reward opens its comic's preview.
class UIChampionRewardList : public GenericWindow<ChampionRewardList, UIChampionRewardList> {
public:
    static constexpr char ksHeaderCharImageSymbol[] = "ChampionRewardList_HeaderCharImageSymbol";

    void OnLoad() override;

    void GoBack();
    void OnInfo(const std::string& comicIdentifier);

protected:
    void OnDisable() override;

private:
    TSR_REFLECTED(UIChampionRewardList);

    bool returnToStatsPopup = false;
    int64_t instanceId = 0;
};

// The reward list's view: the hero's header and the recycling list of rows.
class ChampionRewardList : public UIChampionRewardList {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetHeaderInfo(int64_t comicInstanceId, std::string_view comicId, std::string_view name,
                       std::string_view subtitle);
    void AddRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> config, bool addHeader, int rewardLevel);
    void RewardsUpdated();
    void ScrollToLastEarnedReward();
    void OnInfoClicked(const std::string& comicIdentifier);
    void OnBackClicked() { GoBack(); }

    // Empties the list for another showing.
    void ClearRewards();
    int NumHeaders() const { return numHeaders; }
    int LastEarnedRewardIndex() const { return lastEarnedRewardIndex; }
    int ItemCount() const;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ChampionRewardList);

    Ref<TSRButton> btnBack;
    Ref<DynamicScrollingListRecycle> rewardList;
    Ref<SceneObject> headerTemplate;
    Ref<SceneObject> rewardTemplate;
    Ref<engine::Label> characterHeadeName;
    Ref<engine::Label> characterHeadeSubtitle;
    Ref<engine::Image> headerPortrait;  // The hero in the costume of its progress.
    int numHeaders = 0;
    int lastEarnedRewardIndex = 0;
};

}  // namespace tsr
