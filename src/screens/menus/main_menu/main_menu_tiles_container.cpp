/*
 * Keeps the home tiles current in two ways: callers push in the player's level, the daily reward,
 * store offers and chapters, while a refresh reads the rest from the current player and the active
 * season pass. Offers and chapters arrive in rounds: a reset or clear, the adds, then a done call.
 * Chapters go to the featured chapter and are also sorted by arc into lists that last until the
 * next clear. The refresh lights the breadcrumbs from those lists, so it belongs after the adds.
 */
#include "screens/menus/main_menu/main_menu_tiles_container.h"

#include <memory>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter_util.h"
#include "missions/main_menu_list_chapter_data.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_bundle_offer_button.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/main_menu/main_menu_feature_unlock_button.h"
#include "screens/menus/main_menu/main_menu_featured_chapter.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/menus/main_menu/main_menu_quest_tile.h"
#include "screens/rewards/player_xp_widget_mc.h"
#include "store/combined/combined_store_offers.h"

namespace tsr {

TSR_TYPE(MainMenuTilesContainer, OssaBehaviour) {
    TSR_FIELD(questTile);
    TSR_FIELD(btnStory);
    TSR_FIELD(btnVersus);
    TSR_FIELD(btnCampaign);
    TSR_FIELD(btnCampaignWide);
    TSR_FIELD(btnDailyReward);
    TSR_FIELD(btnVIPButton);
    TSR_FIELD(VIPButtonContent).Clips("IsVIP NotVIP_Renew NotVIP");
    TSR_FIELD(featuredBackground);
    TSR_FIELD(versusBreadcrumb);
    TSR_FIELD(storyBreadcrumb);
    TSR_FIELD(txtInboxCount);
    TSR_FIELD(featuredChapter);
    TSR_FIELD(playerXPWidget);
    TSR_FIELD(btnPlayerXPWidget);
    TSR_FIELD(dailyRewardCover);
    TSR_FIELD(dailyRewardCoverParent).Clips("RandomReward VisibleReward");
    TSR_FIELD(bundleOfferButton);
    TSR_FIELD(btnInbox);
    TSR_FIELD(seasonPassTile);
    TSR_FIELD(seasonPassTileWide);
    TSR_FIELD(seasonPassTileArt);
    TSR_FIELD(seasonPassTileArtWide);
    TSR_METHOD(OnStoryClicked);
    TSR_METHOD(OnVersusClicked);
    TSR_METHOD(OnCampaignClicked);
    TSR_METHOD(OnDailyRewardClicked);
    TSR_METHOD(OnVIPClicked);
    TSR_METHOD(OnPlayerXPClicked);
    TSR_METHOD(OnInboxClicked);
    TSR_METHOD(OnSeasonPassClicked);
}

namespace {

// Compared as text with the comic id given to UpdateDailyReward. UIMainMenu has its own constant
// with the same word, so the two must change together.
constexpr char kUnknownReward[] = "Unknown";

bool AnyCTA(const std::vector<MainMenuTilesContainer::Entry>& entries) {
    return std::ranges::any_of(entries, [](const auto& entry) { return ChapterUtil::HasCTA(entry.get()); });
}

bool AnyHighlighted(const std::vector<std::string>& guids) {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && std::ranges::any_of(
                         guids, [&](const std::string& guid) { return player->ShouldMainMenuHighlightEvent(guid); });
}

// Whether `offer` should take the bundle tile from `best`.
bool Replaces(const CombinedStoreBundleOfferData* best, const CombinedStoreBundleOfferData& offer) {
    if (!best) {
        return true;
    }
    // An available offer takes the tile from an unavailable one before end times are compared,
    // even if the unavailable one ends within the hour and the available one has no end.
    if (!best->currentlyAvailable && offer.currentlyAvailable) {
        return true;
    }
    // MinValue stands for no end. An offer that ends beats one that does not, and of two that end
    // the earlier wins: against a best ending at 12:00, one ending at 10:00 replaces it and one
    // ending at 14:00 does not. Equal ends, or none on both sides, give false, so the offer added
    // first stays.
    const bool bestEnds = best->endTime != DateTime::MinValue();
    const bool offerEnds = offer.endTime != DateTime::MinValue();
    return bestEnds ? offerEnds && offer.endTime < best->endTime : offerEnds;
}

}  // namespace

void MainMenuTilesContainer::OnCreate() {
    OssaBehaviour::OnCreate();
    btnStory->Init(Action(this, &MainMenuTilesContainer::OnStoryClicked), {KelmFeature::PVEEventsTab});
    btnVersus->Init(Action(this, &MainMenuTilesContainer::OnVersusClicked), {KelmFeature::PVPEventsParticipation});
    for (MainMenuFeatureUnlockButton* campaign : {btnCampaign.Get(), btnCampaignWide.Get()}) {
        campaign->Init(Action(this, &MainMenuTilesContainer::OnCampaignClicked),
                       {KelmFeature::Campaign, KelmFeature::LegacyPrologue});
    }
    btnDailyReward->Init(Action(this, &MainMenuTilesContainer::OnDailyRewardClicked), {KelmFeature::DailyRewards});
    btnVIPButton->Init(Action(this, &MainMenuTilesContainer::OnVIPClicked), {KelmFeature::VIP});
    btnPlayerXPWidget->AddListener(Action(this, &MainMenuTilesContainer::OnPlayerXPClicked));
    btnInbox->AddListener(Action(this, &MainMenuTilesContainer::OnInboxClicked));
    seasonPassTile->AddListener(Action(this, &MainMenuTilesContainer::OnSeasonPassClicked));
    seasonPassTileWide->AddListener(Action(this, &MainMenuTilesContainer::OnSeasonPassClicked));
    // The reward's cover fills the daily tile: a touch on it opens the days, as the tile does.
    dailyRewardCover->AddOnSelectedCallback(Action(this, &MainMenuTilesContainer::OnDailyRewardClicked));
}

void MainMenuTilesContainer::OnEnable() {
    OssaBehaviour::OnEnable();
    dailyRewardCover->SetShowSelected(false);
    featuredBackground->Refresh();
}

// The arc is stored before the switch, so the chapter select opens with it already set on the
// player. Without a player the switch still happens, and without a MainMenu above this object only
// the arc changes.
void MainMenuTilesContainer::SwitchToChapterSelectOnArc(int arc) {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetCurrentArc(arc);
    }
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->SwitchToChapterSelect();
    }
}

// Arcs are plain numbers: 0 for campaign, 1 for story, 2 for versus. AddChapterToList and
// AddActiveChapter sort by the same values, so a change must reach them too.
void MainMenuTilesContainer::OnStoryClicked() {
    SwitchToChapterSelectOnArc(1);
}

void MainMenuTilesContainer::OnVersusClicked() {
    SwitchToChapterSelectOnArc(2);
}

void MainMenuTilesContainer::OnCampaignClicked() {
    SwitchToChapterSelectOnArc(0);
}

void MainMenuTilesContainer::OnDailyRewardClicked() {
    UIManager::TriggerTransition("DailyRewardProgression");
}

void MainMenuTilesContainer::OnVIPClicked() {
    const PlayerData* player = CurrentPlayerOrNull();
    UIManager::TriggerTransition(player && player->IsVip() ? "VipPopup" : "VipPurchase");
}

void MainMenuTilesContainer::OnPlayerXPClicked() {
    UIManager::TriggerTransition("PlayerXPPopup");
}

void MainMenuTilesContainer::OnInboxClicked() {
    UIManager::TriggerTransition("RewardsCache");
}

// Checked again at the click, since a season can end between the last refresh and the touch; the
// click then does nothing.
void MainMenuTilesContainer::OnSeasonPassClicked() {
    if (GameSettingsManager::IsSeasonPassEnabled() && ComicManager::GetActiveSeasonPass()) {
        UIManager::TriggerTransition("SeasonPass");
    }
}

void MainMenuTilesContainer::OnMainMenuRefresh() {
    questTile->Refresh();
    // Comes first because the daily reward cover and the VIP label further down are decided by the
    // tiles' unlocked state.
    for (MainMenuFeatureUnlockButton* tile :
         {btnStory.Get(), btnVersus.Get(), btnCampaign.Get(), btnDailyReward.Get(), btnVIPButton.Get()}) {
        tile->RefreshFeatureUnlock();
    }
    // A locked daily reward tile shows its padlock alone: the reward it would give waits behind the lock.
    dailyRewardCoverParent->Object().SetActive(btnDailyReward->unlocked);
    // The two are crossed, as the art was drawn: the normal tile shows the wide art and the wide tile the normal.
    // Between seasons the tile goes, rather than open a pass that has nothing to give or sell.
    const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
    if (pass) {
        AssetReferenceLoader::SetSprite(*seasonPassTileArt, pass->TileArtWide().Get());
        AssetReferenceLoader::SetSprite(*seasonPassTileArtWide, pass->TileArt().Get());
    }
    seasonPassTile->Object().SetActive(pass != nullptr);
    // Drawn in its new state at once: from the template's closed look, a fade would show a running season's tile greyed
    // for the menu's first moments.
    for (TSRButton* tile : {seasonPassTile.Get(), seasonPassTileWide.Get()}) {
        if (tile->Interactable() != (pass != nullptr)) {
            tile->SetInteractable(pass != nullptr);
            tile->RefreshState(true);
        }
    }
    // A locked VIP tile keeps the label it had. Otherwise a current VIP gets IsVIP, a lapsed one
    // NotVIP_Renew, and anyone else, a missing player included, NotVIP.
    if (btnVIPButton->unlocked) {
        const PlayerData* player = CurrentPlayerOrNull();
        const char* label = player && player->IsVip()        ? "IsVIP"
                            : player && player->HasBeenVip() ? "NotVIP_Renew"
                                                             : "NotVIP";
        VIPButtonContent->GotoAndStopByLabel(label, 0);
    }
    featuredBackground->Refresh();
    UpdateInboxButton();
    // The flag picks the source for both breadcrumbs: the entries kept by AddChapterToList or the
    // guids kept by AddActiveChapter. The lists are read as they stand, so a refresh with no new
    // round of chapters goes on using the earlier ones.
    const bool flag = GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022();
    versusBreadcrumb->SetActive(false);
    versusBreadcrumb->SetActive(flag ? AnyCTA(versusChapterData) : AnyHighlighted(versusLeaderboardGuids));
    storyBreadcrumb->SetActive(false);
    storyBreadcrumb->SetActive(flag ? AnyCTA(storyChapterData) : AnyHighlighted(storyLeaderboardGuids));
}

void MainMenuTilesContainer::UpdatePlayerXP(const MainMenuPlayerXPData& data) {
    playerXPWidget->Init(LocalizationManager::FormatNumber(data.currentLevel), "PlayerXP_XPProgressFraction",
                         data.XPTowardsNextLevel, data.requiredXPForNextLevel, false, data.hasPendingLevelUp,
                         data.isMaxLevel, false);
    btnPlayerXPWidget->Object().SetActive(true);
}

// Claimed without an id closes the tile, "Unknown" shows the mystery cover, and another id shows
// that comic, marked as earned if claimed. UIMainMenu sends the last daily reward once today's is
// received, else the milestone of the next battle day: after 6 unique days it looks up day 7, and
// sends "Unknown" if that day has none.
void MainMenuTilesContainer::UpdateDailyReward(const std::string& comicId, bool claimed) {
    SceneObject& cover = dailyRewardCover->Object();
    if (claimed && comicId.empty()) {
        btnDailyReward->button->SetInteractable(false);
        cover.SetActive(false);
        return;
    }
    btnDailyReward->button->SetInteractable(true);
    const char* label = nullptr;
    if (comicId == kUnknownReward) {
        dailyRewardCover->SetCoverType(CoverType::Unknown);  // The mystery cover, which hides the name.
        dailyRewardCover->SetShowEarned(false);              // Not the mark of the reward claimed the day before.
        label = "RandomReward";
    } else {
        // Hidden before the lookup, so an empty or unresolved id leaves no cover rather than the
        // one from the previous update.
        cover.SetActive(false);
        const std::optional<ComicBaseDataView> comic =
            comicId.empty() ? std::nullopt : ComicManager::GetComicBaseDataView(comicId);
        if (!comic) {
            return;
        }
        std::shared_ptr<ComicWidgetSmallConfig> config = comic->GetWidgetSmallConfig();
        if (claimed) {
            config->earned = true;
        }
        ComicCoverWidget::Configuration options(config);
        options.shardFrame = "Medium";
        options.showAbilityNumber = false;
        options.showEarnedUI = true;
        dailyRewardCover->Configure(options);
        label = "VisibleReward";
    }
    cover.SetActive(true);
    dailyRewardCoverParent->GotoAndStopByLabel(label, 0);
}

// Starts a round, and also empties the tile: while prices are awaited, UIMainMenu resets its view
// a second time after the adds and skips the done call.
void MainMenuTilesContainer::ResetBundleOffers() {
    bestBundleOfferData.reset();
    bundleOfferButton->Hide();
}

void MainMenuTilesContainer::AddBundleOffer(const CombinedStoreBundleOfferData& offer) {
    if (offer.purchased) {
        return;
    }
    if (Replaces(bestBundleOfferData.get(), offer)) {
        // A copy, so the best offer stays valid for BestBundleOffer after the caller's own object
        // is gone.
        bestBundleOfferData = std::make_shared<CombinedStoreBundleOfferData>(offer);
    }
}

// Asks without changing the best offer: true for a win or a tie, false when the current best would
// itself replace the offer. With both available and the best ending at 10:00, an offer ending at
// 12:00 gets false and one also ending at 10:00 gets true.
bool MainMenuTilesContainer::MayTakeBundleTile(const CombinedStoreBundleOfferData& offer) const {
    const CombinedStoreBundleOfferData* best = bestBundleOfferData.get();
    // Between two that neither replaces, the one that comes first in the store keeps the tile: the offer may be it.
    return !offer.purchased && (!best || Replaces(best, offer) || !Replaces(&offer, *best));
}

// With no offer kept, the tile stays hidden, as ResetBundleOffers left it.
void MainMenuTilesContainer::DoneAddingBundleOffers() {
    if (bestBundleOfferData) {
        bundleOfferButton->Show(*bestBundleOfferData);
    }
}

// The adds only append. Without this call before a new round, chapters would be listed twice, and
// one that has gone could keep its breadcrumb lit.
void MainMenuTilesContainer::ClearChapters() {
    featuredChapter->ClearChapters();
    versusChapterData.clear();
    versusLeaderboardGuids.clear();
    storyChapterData.clear();
    storyLeaderboardGuids.clear();
}

void MainMenuTilesContainer::BeginChapterList() {
    featuredChapter->BeginChapterList();
}

// The featured chapter gets every entry, but the breadcrumb lists take only those with a
// leaderboard guid in arc 1 or 2. A campaign chapter, arc 0, lights no breadcrumb.
void MainMenuTilesContainer::AddChapterToList(const Entry& entry) {
    featuredChapter->AddChapter(entry);
    if (entry->leaderboardGuid.empty()) {
        return;
    }
    if (entry->arc == 1) {
        if (!MainMenuChapterSelectContainer::IsStoryChapterHidden(*entry)) {
            // The entry is shared, not copied, so HasCTA sees its state at the time of the
            // refresh.
            storyChapterData.push_back(entry);
        }
    } else if (entry->arc == 2) {
        versusChapterData.push_back(entry);
    }
}

void MainMenuTilesContainer::EndChapterList() {
    featuredChapter->EndChapterList();
}

void MainMenuTilesContainer::DoneAddingChapterLists() {
    featuredChapter->DoneAddingChapterLists();
}

// Applies the same filters as AddChapterToList, but keeps just the guid for the breadcrumbs;
// whether it is highlighted is asked of the player at each refresh.
void MainMenuTilesContainer::AddActiveChapter(const MainMenuChapterData& chapter,
                                              const MainMenuActiveChapterData& active) {
    featuredChapter->AddChapter(chapter, active);
    if (active.leaderboardGuid.empty()) {
        return;
    }
    if (chapter.arc == 1) {
        if (!MainMenuChapterSelectContainer::IsStoryChapterHidden(chapter)) {
            storyLeaderboardGuids.push_back(active.leaderboardGuid);
        }
    } else if (chapter.arc == 2) {
        versusLeaderboardGuids.push_back(active.leaderboardGuid);
    }
}

void MainMenuTilesContainer::DoneAddingChapters() {
    featuredChapter->DoneAddingChapterLists();
}

void MainMenuTilesContainer::UpdateInboxButton() {
    const PlayerData* player = CurrentPlayerOrNull();
    const int count = player ? player->GetAllPendingRewardsCount() : 0;
    // The badge is the label's parent, so the number and its surround are hidden together. A label
    // without a parent still gets its text, but nothing is hidden.
    SceneObject* badge = txtInboxCount->Object().GetTransform().Parent()
                             ? &txtInboxCount->Object().GetTransform().Parent()->Object()
                             : nullptr;
    // At 3 pending rewards the text is rebuilt before the badge is turned on. At 0, or without a
    // player, the old text stays under the hidden badge.
    if (count >= 1) {
        txtInboxCount->SetText(LocalizationManager::LocalizeAndReplace("UI_CacheFilledNotification", "${NumRewards}",
                                                                       LocalizationManager::FormatNumber(count)));
    }
    if (badge) {
        badge->SetActive(count >= 1);
    }
}

}  // namespace tsr
