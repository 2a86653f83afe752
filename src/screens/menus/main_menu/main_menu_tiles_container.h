#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CombinedStoreBundleOfferData;
class ComicCoverWidget;
class MainMenuBundleOfferButton;
class MainMenuFeatureUnlockButton;
class MainMenuFeaturedBackground;
class MainMenuFeaturedChapter;
class MainMenuQuestTile;
class PlayerXPWidgetMC;
class SimpleAnimator;
class TSRButton;
struct MainMenuActiveChapterData;
struct MainMenuChapterData;
struct MainMenuListChapterData;
struct MainMenuPlayerXPData;

// The main menu's home face: a board of tiles (campaign, story and versus events, daily reward, VIP, season pass, the
// player's level, the rewards inbox, a store bundle) around the featured chapter and the featured background. It keeps
// the tiles current on each menu refresh and turns their clicks into UI triggers or a switch to the chapter select.
class MainMenuTilesContainer : public OssaBehaviour {
public:
    using Entry = std::shared_ptr<MainMenuListChapterData>;

    void OnMainMenuRefresh();
    void UpdatePlayerXP(const MainMenuPlayerXPData& data);
    // "Unknown" for a day without a milestone reward.
    void UpdateDailyReward(const std::string& comicId, bool claimed);
    void ResetBundleOffers();
    void AddBundleOffer(const CombinedStoreBundleOfferData& offer);
    void DoneAddingBundleOffers();
    // Whether the offer, added among the others at its place in the store, may show on the bundle tile in place of the
    // one that it shows now.
    bool MayTakeBundleTile(const CombinedStoreBundleOfferData& offer) const;

    void ClearChapters();
    void BeginChapterList();
    void AddChapterToList(const Entry& entry);
    void EndChapterList();
    void DoneAddingChapterLists();
    void AddActiveChapter(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active);
    void DoneAddingChapters();
    void UpdateInboxButton();

    void OnStoryClicked();
    void OnVersusClicked();
    void OnCampaignClicked();
    void OnDailyRewardClicked();
    void OnVIPClicked();
    void OnPlayerXPClicked();
    void OnInboxClicked();
    void OnSeasonPassClicked();

    MainMenuFeaturedChapter* FeaturedChapter() const { return featuredChapter.Get(); }
    const std::shared_ptr<CombinedStoreBundleOfferData>& BestBundleOffer() const { return bestBundleOfferData; }

private:
    TSR_REFLECTED(MainMenuTilesContainer);

    void OnCreate() override;
    void OnEnable() override;
    void SwitchToChapterSelectOnArc(int arc);

    Ref<MainMenuQuestTile> questTile;
    Ref<MainMenuFeatureUnlockButton> btnStory;
    Ref<MainMenuFeatureUnlockButton> btnVersus;
    Ref<MainMenuFeatureUnlockButton> btnCampaign;
    Ref<MainMenuFeatureUnlockButton> btnCampaignWide;
    Ref<MainMenuFeatureUnlockButton> btnDailyReward;
    Ref<MainMenuFeatureUnlockButton> btnVIPButton;
    Ref<SimpleAnimator> VIPButtonContent;
    Ref<MainMenuFeaturedBackground> featuredBackground;
    Ref<SceneObject> versusBreadcrumb;
    std::vector<Entry> versusChapterData;
    std::vector<std::string> versusLeaderboardGuids;
    Ref<SceneObject> storyBreadcrumb;
    std::vector<Entry> storyChapterData;
    std::vector<std::string> storyLeaderboardGuids;
    Ref<engine::Label> txtInboxCount;
    Ref<MainMenuFeaturedChapter> featuredChapter;
    Ref<PlayerXPWidgetMC> playerXPWidget;
    Ref<TSRButton> btnPlayerXPWidget;
    Ref<ComicCoverWidget> dailyRewardCover;
    Ref<SimpleAnimator> dailyRewardCoverParent;
    std::shared_ptr<CombinedStoreBundleOfferData> bestBundleOfferData;
    Ref<MainMenuBundleOfferButton> bundleOfferButton;
    Ref<TSRButton> btnInbox;
    Ref<TSRButton> seasonPassTile;
    Ref<TSRButton> seasonPassTileWide;
    Ref<engine::Image> seasonPassTileArt;
    Ref<engine::Image> seasonPassTileArtWide;
};

}  // namespace tsr
