#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/lists/scrollable_element.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "screens/rewards/ui_prize_notify_popup.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class SimpleAnimator;
class TSRButton;

// A row of a claim-all listing that holds one comic, with whoever gave it.
class GroupedReward : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    void OnPlayerDetailsClicked();
    void OnCoverSelected();

    const std::string& ComicID() const { return comicID; }
    const std::string& GifterName() const { return gifterName; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(GroupedReward);

    std::string comicID;
    Ref<engine::Label> coverNameLabel, coverSubNameLabel;
    std::string gifterName, gifterGUID;
    Ref<TSRButton> btnPlayerDetails;
    Ref<engine::Label> playerDetailsPlayerNameTxtLabel;
    Ref<ComicCoverWidget> comicBook;
    Delegate<void(std::string_view)> onInfoClickedCallback;
    Vec2 _rectSize{};
};

// A comic of a pick reward that the player can choose. The rows in the list know one another, so that choosing one
// unselects the others.
class SelectableReward : public ScrollableElement {
public:
    class Data {
    public:
        PrizeNotifyPopup::RewardData rewardData;
        int32_t rewardID = 0;  // The row's index in the list.
    };

    // The live rows of the current list.
    static std::set<SelectableReward*>& spawnedSelectableRewards();
    static void StartNewList();

    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    void SetSelected(bool selected);
    void OnSelectedCallback(int index);
    void OnSelectClicked();
    void OnCoverSelected();

    int RewardID() const { return rewardID; }
    bool Selected() const { return selected; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(SelectableReward);

    std::string comicID;
    Ref<engine::Label> coverNameLabel, coverSubNameLabel;
    Ref<ComicCoverWidget> comicBook;
    Delegate<void(std::string_view)> onInfoClickedCallback;
    Ref<TSRButton> btnSelect;
    int32_t rewardID = 0;
    Ref<SimpleAnimator> BG;
    Data data;
    bool selected = false;
    Vec2 _rectSize{};
};

// A row of up to four comics of an event listing.
class ClaimAllComicRewardsGrouping : public ScrollableElement {
public:
    static constexpr int maxNumberOfComics = 4;

    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    void OnCoverSelected(int slot);

    const OrderedMap<int, std::string>& ComicIDs() const { return comicIDs; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ClaimAllComicRewardsGrouping);

    OrderedMap<int, std::string> comicIDs;
    std::vector<Ref<ComicCoverWidget>> comicCoverWidgets;
    Delegate<void(std::string_view)> onInfoClickedCallback;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

// The event's name over its rewards.
class ClaimAllEventTitleMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

private:
    TSR_REFLECTED(ClaimAllEventTitleMC);

    Ref<engine::Label> txtLabel;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

// The kind of the rewards below it: progress, score target, placement or alliance.
class ClaimAllEventSubTitleMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

private:
    TSR_REFLECTED(ClaimAllEventSubTitleMC);

    Ref<engine::Label> txtLabel;
    Vec2 _rectSize{};
};

// The score or wins that a progress reward was reached at.
class ClaimAllEventProgressHeaderMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // Its reward's covers follow beside it, where there is room, and never the covers of the reward before.
    bool StartsLine() const override { return true; }
    void Setup(const Arg& data) override;

private:
    TSR_REFLECTED(ClaimAllEventProgressHeaderMC);

    Ref<SimpleAnimator> Score;
    Ref<engine::Label> ScoreLabel, ScorPVPRatingNumber;
    Ref<SceneObject> ScoreResourceIcon;
    Vec2 _rectSize{};
};

// A reward's own description in an event listing.
class ClaimAllRewardTextMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // Its reward's covers follow beside it, where there is room, and never the covers of the reward before.
    bool StartsLine() const override { return true; }
    void Setup(const Arg& data) override;

private:
    TSR_REFLECTED(ClaimAllRewardTextMC);

    Ref<engine::Label> Label;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

// A member of the player's alliance in the daily reward panel: whether they played since the day before the last daily
// reward, and the Orix that this adds.
class AllianceMemberListEntry : public OssaBehaviour {
public:
    void Init(Delegate<void(std::string_view, std::string_view)> showRoster);

    const std::string& memberName() const { return sName; }
    void memberName(std::string_view name);
    bool recentlyPlayed() const { return playedRecently; }
    void recentlyPlayed(bool played);
    void bonusContribution(int bonus);

    std::string guid;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AllianceMemberListEntry);

    void OnShowRosterClicked();

    Ref<TSRButton> btnShowRoster;
    Delegate<void(std::string_view, std::string_view)> callbackShowRoster;
    std::string sName;
    Ref<engine::Label> playerDetailsButtonStatesPlayerNameTxtLabel;
    bool playedRecently = false;
    Ref<SimpleAnimator> thisAnimator;
    Ref<engine::Label> bonusValueLabel;
};

}  // namespace tsr
