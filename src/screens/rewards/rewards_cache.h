#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "rewards/reward_claim_context.h"
#include "screens/rewards/ui_rewards_cache.h"

namespace tsr::engine {
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class CurrencyWidget;
class DropDownList;
class DynamicScrollingListRecycle;
class SimpleAnimator;
class TSRButton;

// What one row of the rewards cache shows, as the logic hands it over.
struct RewardItemInfo {
    std::shared_ptr<ComicWidgetSmallConfig> comicConfig;
    int sellResultOrix = 0;
    int sellResultHeroPoints = 0;
    int sellResultCommandPoints = 0;
    int sellResultItemComicCount = 0;
    std::string itemComicTextureReplacement;
    int rewardIndex = -1;  // In the logic's working list.
    bool FTUEFinished = true;
    RewardClaimContext rewardClaimContext = RewardClaimContext::Recruit;
    std::string expirationText;
    bool expiresSoon = false;
    int BGFrameIndex = 1;  // 1 or 2, alternating.
    bool allowSwap = false;
};

// One row of the rewards cache: the cover, its name, the claim buttons that its claim context offers, what selling
// it gives, and when it expires. Rows are recycled, so every filling starts from `InitButtons`.
class RewardItem : public OssaBehaviour {
public:
    void InitButtons();
    void UpdatedDisplay(const RewardItemInfo* info);
    void UpdateItemButtonFrame(RewardClaimContext context);
    void SetSellPrice(int orix, int heroPoints, int commandPoints, std::string_view itemComicTexture,
                      int itemComicCount);
    void SetExpirationText(std::string_view text, bool expiresSoon);
    void SetBackground(int frame);

    int RewardIndex() const { return rewardIndex; }

    void OnClaimInitialClicked();
    void OnClaimAgainClicked();
    void OnClaimItemClicked();
    void OnAddLevelClicked();
    void OnTrainClicked();
    void OnBankCoverClicked();
    void OnSellClicked();
    void OnSwapClicked();
    void OnCoverClicked();

private:
    TSR_REFLECTED(RewardItem);

    UIRewardsCache* Logic() const;

    bool FTUEFinished = true;
    Ref<ComicCoverWidget> coverWidget;
    Ref<engine::Label> coverNameLabel;
    Ref<engine::Label> subheadingLabel;
    int rewardIndex = -1;
    Ref<SceneObject> buttonContainerRecruitInitial;
    Ref<SceneObject> buttonContainerRecruitAgain;
    Ref<SceneObject> buttonContainerAddLevel;
    Ref<SceneObject> buttonContainerClaim;
    Ref<SceneObject> buttonContainerTrain;
    Ref<SceneObject> buttonContainerSave;
    Ref<SceneObject> buttonContainerSwap;
    Ref<SceneObject> buttonContainerPersonalHero;
    Ref<SceneObject> buttonContainerPersonalHeroStatesSparkles;
    Ref<engine::Label> sellButtonSellValuesCPValueLabel;
    Ref<engine::Label> sellButtonSellValuesHeroValueLabel;
    Ref<engine::Label> sellButtonSellValuesOrixValueLabel;
    Ref<engine::Label> sellButtonSellValuesTokenValueLabel;
    Ref<SimpleAnimator> sellButtonSellValues;
    Ref<engine::Image> bmpItemComicIcon;
    Ref<Transform> sellButtonSellValuesTokenIconDynamicImageRegistrationPoint;
    Ref<SceneObject> sellButton;
    Ref<engine::Label> expireTimeExpireTxtLabel;
    Ref<SimpleAnimator> expireTime;
    int backgroundIndex = 1;
    Ref<SimpleAnimator> entryColor;
    Ref<TSRButton> claimInitialButton;
    Ref<TSRButton> claimAgainButton;
    Ref<TSRButton> claimItemButton;
    Ref<TSRButton> addLevelButton;
    Ref<TSRButton> trainButton;
    Ref<TSRButton> bankCoverButton;
    Ref<TSRButton> swapButton;
};

// The rewards cache's view: a recycling list of rows, the back and sell-all buttons, the rarity filter, the currency
// widget and the message of an empty list. It is pooled: each load starts it over, filter list and all.
class RewardsCache : public UIRewardsCache {
public:
    static constexpr char ksSellAllToken[] = "UI_RewardsCache_SellAll";
    static constexpr char sellAllToken[] = "UI_RewardsCache_SellAll";
    static constexpr char sellAllByRarityToken[] = "UI_RewardsCache_SellAllByRarity";
    static constexpr int dropDownColumnLengthMax = 6;
    static constexpr int kMaxRowInstances = 6;

    void ClearPrizeInfo();
    void AddPrizeInfo(std::shared_ptr<ComicWidgetSmallConfig> comicConfig, int orix, int heroPoints, int commandPoints,
                      int itemComicCount, std::string_view itemComicTexture, std::string_view expirationText,
                      bool expiresSoon, RewardClaimContext claimContext, bool allowSwap, int rewardIndex);
    void OnPrizesLoaded();
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void SaveScrollerPosition();
    void SetSavedScrollerPosition();
    void SetFTUEFinished(bool finished);
    void SetDisableComicSelling(bool disable) { disableComicSelling = disable; }
    void SetConstantValues(int maxRarity) { maxRarityValue = maxRarity; }
    void ResetFilterText();
    // The filter list built again, on its first entry: a pooled view keeps nothing of its last opening.
    void ResetFilterState();
    void SetFilterIndex(int index);
    void ClearFilterList();
    void AddFilterOption(std::string_view text);
    void SetTeamUpsOnly() {}
    void GoBack();
    void OnFilterChanged(int index);

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    const std::vector<RewardItemInfo>& PrizeList() const { return prizeList; }
    bool NoFilterApplied() const { return noFilterApplied; }
    int MaxRarityValue() const { return maxRarityValue; }
    bool disableComicSelling = false;
    int maxRarityValue = 6;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(RewardsCache);

    // The filter entries: all, then one for each rarity.
    void BuildFilterList();

    Ref<CurrencyWidget> currencyWidget;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> sellAllButton;
    Ref<engine::Label> sellAllButtonSellAll;
    Ref<DropDownList> filterDropDown;
    std::vector<ComicFilterType> filterTypes;
    std::vector<std::string> filterAdditionalData;
    bool noFilterApplied = true;
    Ref<engine::ScrollView> scroller;
    Ref<Transform> prizesContainer;
    Ref<DynamicScrollingListRecycle> dynamicScrollingList;
    Vec2 savedScrollerPosition;
    bool scrollerPositionSaved = false;
    std::vector<RewardItemInfo> prizeList;
    int prizeCount = 0;
    bool FTUEFinished = true;
    Ref<SimpleAnimator> emptyMessage;
    Ref<SimpleAnimator> sellAllButtonSellAllType;
    Ref<SceneObject> rowTemplate;
};

}  // namespace tsr
