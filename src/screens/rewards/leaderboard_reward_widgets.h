#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/purchaseable_items.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicWidgetSmallConfig;
class DynamicScrollingListRecycle;
class SimpleAnimator;
class TSRButton;

// One row of a leaderboard's prizes: what it takes (a score, a rank range), the comics it grants in one of two inner
// lists, and a box of currency amounts.
class LeaderboardRewardTier : public OssaBehaviour {
public:
    static constexpr char WithCurrencyBoxFrame[] = "WithCurrencyBox";
    static constexpr char NoCurrencyBoxFrame[] = "NoCurrencyBox";
    static constexpr char AmountReplaceToken[] = "${Amount}";
    static constexpr char LightBG[] = "lightBG";
    static constexpr char DarkBG[] = "darkBG";
    static constexpr char LightBG_Alliance[] = "lightBG_Alliance";
    static constexpr char DarkBG_Alliance[] = "darkBG_Alliance";

    // `targetText` may hold "${EventType}", which takes the icon of the leaderboard's type.
    void Init(std::string_view leaderboardType, std::string_view targetText, const std::vector<Currency>& currencies,
              bool showCurrencyBox, bool earned, std::string_view backgroundFrame, bool centerRewards);
    void RefreshScroller();
    void AddComicReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    // The first amount of each of command points, hero points, support points and Orix, one line each.
    static std::string GetCurrencyText(const std::vector<Currency>& currencies);
    // A tap on a comic opens its preview.
    void ComicSelected(ComicCoverWidget* cover);

    bool IsEarnedTier() const { return earnedTier; }
    bool IsInitialized() const { return initialized; }
    bool CenterRewardsInScroller() const { return centerRewardsInScroller; }

protected:
    void Setup();

    bool earnedTier = false;
    bool centerRewardsInScroller = false;
    bool initialized = false;
    Ref<DynamicScrollingListRecycle> rewardContents;
    Ref<DynamicScrollingListRecycle> rewardContentsCenter;
    Ref<SceneObject> rewardTemplate;
    Ref<SceneObject> rewardTemplateCenter;
    Ref<engine::Label> txtTargetText;
    Ref<engine::Label> txtCurrencyBoxText;
    Ref<SceneObject> currencyBox;
    Ref<SimpleAnimator> animator;    // "WithCurrencyBox", "NoCurrencyBox"
    Ref<SimpleAnimator> entryColor;  // "lightBG", "darkBG", "lightBG_Alliance", "darkBG_Alliance"

private:
    TSR_REFLECTED(LeaderboardRewardTier);
};

// A prize row with one more line, for a prize that is neither comics nor currency.
class LeaderboardRewardTierWithExtraText : public LeaderboardRewardTier {
public:
    void Init(std::string_view leaderboardType, std::string_view targetText, const std::vector<Currency>& currencies,
              bool showCurrencyBox, bool earned, std::string_view backgroundFrame, bool centerRewards,
              std::string_view extraRewardText);

private:
    TSR_REFLECTED(LeaderboardRewardTierWithExtraText);

    Ref<engine::Label> txtExtraRewardText;
};

// The head of a group of prizes of one kind, with an optional button that leads to the alliances.
class PrizeHeader : public OssaBehaviour {
public:
    // Each field left empty keeps what the header shows.
    struct UpdateData {
        std::optional<Delegate<void()>> onJoinAllianceClickedCallback;
        std::optional<std::string> label;
        std::optional<std::string> description;
    };

    void InitButton(Delegate<void()> action);
    void UpdateDisplay(const UpdateData* data);
    void UpdateDisplay(const UpdateData& data) { UpdateDisplay(&data); }
    void OnJoinAllianceClicked();

    std::string label() const;
    void label(std::string_view text);
    std::string description() const;
    void description(std::string_view text);
    void buttonEnabled(bool enabled) { _buttonEnabled = enabled; }
    bool IsButtonEnabled() const { return _buttonEnabled; }
    SimpleAnimator* Animator() const { return animator.Get(); }
    TSRButton* JoinButton() const { return btnJoinAlliance.Get(); }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PrizeHeader);

    bool _buttonEnabled = false;
    Delegate<void()> onJoinAllianceClickedCallback;
    Ref<TSRButton> btnJoinAlliance;
    Ref<SimpleAnimator> animator;  // "Rewards", "AllianceUpsell"
    Ref<engine::Label> titleText;
    Ref<engine::Label> titleDetailText;
};

// The line between two tiers of prizes.
class TierSeparator : public OssaBehaviour {
public:
    // `tier` counts from 0 and reads from 1; `description` is a localisation token.
    void Init(int tier, std::string_view description, bool showTierNumber);

    // The lines the separator shows: the second is empty for a single line.
    struct Lines {
        std::string first, second;
    };
    static Lines MakeLines(int tier, std::string_view description, bool showTierNumber);

private:
    TSR_REFLECTED(TierSeparator);

    Ref<SimpleAnimator> animator;  // "OneLine", "TwoLines"
    Ref<engine::Label> singleLine;
    Ref<engine::Label> lineOne;
    Ref<engine::Label> lineTwo;
};

}  // namespace tsr
