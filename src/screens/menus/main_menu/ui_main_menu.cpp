#include "screens/menus/main_menu/ui_main_menu.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/ui/async_player_message_manager.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/ui/you_got_currency_popup.h"
#include "assets/downloads/asset_pre_downloader.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/player_xp_config.h"
#include "content/records/comic_content_records.h"
#include "content/records/help_popup_types.h"
#include "content/records/kelm_feature.h"
#include "content/records/orix_records.h"
#include "core/system/system_util.h"
#include "core/time/date_time_extension.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "heroes/progress/player_xp_state.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/main_menu/main_menu_tiles_container.h"
#include "screens/rewards/ui_vip_popup.h"
#include "screens/rewards/ui_vip_purchase.h"
#include "screens/store/ui_combined_store.h"
#include "screens/store/ui_interstitial_offer.h"
#include "services/deep_links/deep_link_manager.h"
#include "store/combined/combined_store_offers.h"
#include "store/commerce/commerce_manager.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIMainMenu, Window) {}

namespace {

constexpr char kPlayerXPUpdated[] = "PlayerXPUpdated";
constexpr char kDailyBundlesChanged[] = "OnDailyBundlesChanged";
constexpr char kUnknownRewardName[] = "Unknown";
// The page of a comic awarded over the menu, which returns to the menu when collected, sold or recruited.
constexpr std::string_view kAwardedComicPageState = "MainMenuAwardedComicInfo";

// Null in a scene that has no game, where the menu only draws.
GameStateData* StateOrNull() {
    return GameStateData::GetInstance();
}

GameStateData& MenuGameState() {
    return Deref(StateOrNull());
}

// Right after a start, until the device's store has answered with its products and their prices.
bool PricesAwaited() {
    const CommerceManager* commerce = CommerceManager::Inst().Get();
    return commerce && commerce->AwaitsFirstProducts();
}

bool ClientBlocks() {
    const GameClient* client = GameClient::GetInstance();
    return client && client->GetBlockOnMetagameMap();
}

void SetDeepLinkState(DeepLinkManager::StateType state) {
    DeepLinkManager::SetDeepLinkActionState(state);
}

}  // namespace

MainMenuPlayerXPData::MainMenuPlayerXPData(const PlayerXPState& state)
    : currentLevel(state.GetPlayerLevel()), XPTowardsNextLevel(state.GetXPTowardNextLevel()) {
    isMaxLevel = !PlayerXPConfigManager::GetXPToLevelFrom(currentLevel, requiredXPForNextLevel);
    hasPendingLevelUp = state.GetPendingLevelUpDisplay() != nullptr;
}

void UIMainMenu::OnLoad() {
    Window::OnLoad();
    if (!StateOrNull()) {
        return;
    }
    vipRewardOfferPending = true;

    GameStateData& state = MenuGameState();
    state.forceShowMetagameMapIntroMessage = false;
    for (std::string* text :
         {&state.metagameMapIntroTitle, &state.metagameMapIntroBody, &state.metagameMapMissionCompleteFXName,
          &state.metagameMapMissionCompleteFXChapter, &state.metagameMapMissionCompleteEntranceClipName,
          &state.metagameMapMissionCompleteEntranceClipChapter, &state.metagameMapPinWarningToken,
          &state.metagameMapPinWarningFrame}) {
        text->clear();
    }
    state.metagameMapPinWarningShown = false;
    state.metagameMapCompleteMissionSelectionID.clear();
    state.minimizedPickPopup = false;

    const bool blocked = ClientBlocks();
    state.leaderboardsMainLeaderboardGuid.clear();
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->TryUpdatePendingRank();
    }
    state.leaderboardGuidRankPaused.clear();
    if (blocked) {
        state.metagameMapForceRefresh = true;  // The first frame that is not blocked refreshes.
    } else {
        Refresh();
    }
    if (MainMenuChapterSelectContainer* chapterSelect = View().ChapterSelect()) {
        chapterSelect->ClearExpiredLastSelectedChapterSelections();
    }
    if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
        tutorial->OnScreenEvent(FTUEEventType::ChapterSelectOpened);
    }
    if (state.metagameMapCheckForMissedComics.value_or(true)) {
        ComicManager* comics = ComicManager::GetInstance();
        if (comics && comics->ClaimMissedItemComics()) {
            if (PlayerData* player = CurrentPlayerOrNull()) {
                player->SaveToSaveGame(-1, false);
            }
        }
        state.metagameMapCheckForMissedComics = false;
    }
    RefreshPlayerXP();
    if (GameClient* client = GameClient::GetInstance()) {
        client->ClaimPendingDeepLinkCampaigns();
    }
    EventDispatcher::Subscribe(kPlayerXPUpdated, {this, &UIMainMenu::PlayerXPUpdated});
    // The server's next answer may name the daily shop's next turn while the menu stays open: its tile offers it then.
    EventDispatcher::Subscribe(kDailyBundlesChanged, {this, &UIMainMenu::OnDailyBundlesChanged});
}

void UIMainMenu::OnReleasedToPool() {
    Window::OnReleasedToPool();
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->ClearRefreshLeaderboardRankDelegate();
    }
    EventDispatcher::UnSubscribe(kPlayerXPUpdated, {this, &UIMainMenu::PlayerXPUpdated});
    EventDispatcher::UnSubscribe(kDailyBundlesChanged, {this, &UIMainMenu::OnDailyBundlesChanged});
}

void UIMainMenu::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    showingAwardedComics = false;
    GameStateData* state = StateOrNull();
    // Back from an awarded comic's page, the menu shows the next comic it was given before anything else opens.
    if (state && previous && previous->GetStateIdentifier() == kAwardedComicPageState) {
        state->UICheckForAwardedComics = true;
    }
    // The menu's own state is still being entered: the popup gate opens once it stands, and the first popup it lets
    // through is what an earlier session left on its cards.
    claimMissedRewardsOnTop = !bIsInNextState;
    SetDeepLinkState(DeepLinkManager::StateType::ActionImmediately);
}

void UIMainMenu::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    SetDeepLinkState(DeepLinkManager::StateType::PromptPlayer);
}

void UIMainMenu::UpdateLogic(float deltaTime) {
    if (AssetPreDownloader* downloader = AssetPreDownloader::Inst().Get();
        downloader && downloader->initialiseInMainMenu) {
        downloader->Initialise();
    }
    if (ClientBlocks() || !StateOrNull()) {
        return;
    }
    // While a transition is being taken, as while the map that the refresh has asked for is still loading, the menu
    // waits: what it would clear or open now is the next screen's, such as the notice of a chapter found on the way,
    // or a popup that would come up over that screen.
    if (UIManager::HasPendingTransitions()) {
        return;
    }
    PlayerData* player = CurrentPlayerOrNull();
    GameStateData& state = MenuGameState();
    if (player) {
        player->UnlockedNewChapter();  // Read to clear it: the refresh shows new chapters anyway.
    }
    if (refreshWhenBack && ShouldCheckForPopupsAndTransitions()) {
        refreshWhenBack = false;
        state.metagameMapForceRefresh = true;
    }
    if (player && player->GetChapterName().empty()) {
        // The end of the wait for the prices, or their coming, shows the offers and the sale that they bring.
        if ((bundleOffersAwaitPrices && !BundleOffersWaitForPrices()) || (refreshedBeforePrices && !PricesAwaited()) ||
            ShownBundleOfferTurned()) {
            RefreshBundleOffers();
            View().OnMainMenuRefresh();  // The currency widget's sale tag, say, reads the same prices.
        }
    }
    if (state.metagameMapForceRefresh) {
        Refresh();
        if (UIManager::HasPendingTransitions()) {
            return;
        }
    }
    state.metagameMapForceRefreshShieldDisplay = false;
    state.onShieldPurchaseFXName.clear();  // The menu shows no shield effect.
    if (!state.onShieldPurchaseSoundName.empty()) {
        const std::string sound = std::exchange(state.onShieldPurchaseSoundName, {});
        StartSoundEvent(sound);
    }
    if (player) {
        player->CheckActiveCanister();
        if (OrixCanisterChanged() && player->GetChapterName().empty()) {
            RefreshOrixCanister();
        }
    }

    timeSinceLastThrottledUpdate += deltaTime;
    if (timeSinceLastThrottledUpdate >= throttledUpdateTime) {
        timeSinceLastThrottledUpdate = 0;
        // A VIP period, a play day with its daily reward or a season that ends or begins with the menu open: the tiles
        // that show them, and the heroes' recovery, follow at once.
        if (player && refreshedAs && *refreshedAs != TimedState(*player)) {
            state.metagameMapForceRefresh = true;
        }
        if (player) {
            player->CheckActiveSeasonPass();
            player->TryQueuePendingGiftRewards();
            player->TryShowQueuedDailyRewards();
            if (!state.minimizedPickPopup) {
                player->TryShowQueuedPickRewards();
            }
            player->TryShowQueuedBundleRewards();
        }
    }

    if (ShouldCheckForPopupsAndTransitions() && ChoosePopup()) {
        return;
    }
    HandOverJoinedEvent();
}

// One pending popup or transition a frame, in a fixed order of importance.
bool UIMainMenu::ChoosePopup() {
    PlayerData* player = CurrentPlayerOrNull();
    GameStateData& state = MenuGameState();
    if (!player) {
        return false;
    }
    // What an earlier session left on its cards: the summary of what the start paid for it comes first, then the
    // heroes' cards, each in turn.
    if (std::exchange(claimMissedRewardsOnTop, false) && state.hasPendingRewardsFromEarlierSession) {
        UIYouGotCurrencyPopup::PrepareMissedRewards();
        UIManager::TriggerTransition("ClaimMissedRewards");
        showingAwardedComics = true;
        state.hasPendingRewardsFromEarlierSession = false;
        return true;
    }
    player->CheckAndAutoSellRewards();
    if (UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards("YouGotCurrencyFromExpiredRewards")) {
        state.metagameMapForceRefresh = true;
        return true;
    }
    if (state.UIMessagePopupDisplayingMessage.value_or(false)) {
        return true;  // Nothing opens over a message.
    }
    if (state.pendingShowOptions) {
        state.pendingShowOptions = false;
        UIManager::TriggerTransition("Options");
        return true;
    }
    if (state.pendingShowCanisterOpen) {
        UIManager::TriggerTransition("OrixCanisterPopup");  // The popup clears the request.
        return true;
    }
    if (AsyncPlayerMessageManager* messages = AsyncPlayerMessageManager::GetInstance();
        messages && messages->TryShowMessage()) {
        return true;
    }
    if (player->TryShowServerMessage()) {
        return true;
    }
    const EventsManager* events = EventsManager::GetInstance();
    if (player->IsFeatureUnlocked(KelmFeature::Campaign) && player->IsOldFTUEFinished() && events &&
        events->HasPendingPlayerRewards() && !state.minimizedPickPopup) {
        UIManager::TriggerTransition("PrizeNotification");
        return true;
    }
    if (player->TryShowQueuedPVPBattleResults()) {
        return true;
    }
    if (player->IsPendingVIP() && !player->IsVip()) {
        const bool awardStreak = player->GetInitiatedVIPPurchaseWhileStreakRewardOfferActive() ||
                                 GameClient::GetCurrentServerTime() <= player->GetVIPStreakRewardExpirationTime();
        const bool initialRewards = player->BeginVipMode(awardStreak);
        state.vipJustPurchased = true;
        state.battleEndSPDisplayVIPPurchase = true;
        if (initialRewards) {
            UIVipPurchase::PrepareBattleEndForRewards();
            UIManager::TriggerTransition("PendingVipGrantSuccess");
        } else {
            UIManager::TriggerTransition("PendingVipGrantSuccessNoReward");
        }
        return true;
    }
    if (player->IsPendingVIP() && player->IsVip() && player->UpdateSavedVIPStatus()) {
        player->SaveToSaveGame(-1, true);
    }
    if (player->TryShowVipUpsell()) {
        // The upsell is this visit's offer: the special offer does not follow it.
        hasTriedToShowInterstitial = true;
        UIInterstitialOffer::StartCooldown();
        return true;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    if (settings.GetCostumeUnlockNotificationEnabled() && !state.UICostumeUnlockNotificationCostumeIds.empty()) {
        UIManager::TriggerTransition("CostumeUnlock");
        return true;
    }
    if (UIYouGotCurrencyPopup::TryTransitionToDuplicateCostume()) {
        return true;
    }
    // A comic that waits in the queue shows too, as the rest of a purchase's rewards after the first: the VIP reward's
    // claim below shows its own comic from the same queue.
    ComicPackManager* packs = ComicPackManager::GetInstance();
    if (!showingAwardedComics && (state.UICheckForAwardedComics || (packs && packs->PeekAwardedComic()))) {
        state.UICheckForAwardedComics = false;
        if (packs && packs->TryShowNextAwardedComic("ShowAwardedComics", "", true)) {
            showingAwardedComics = true;
            return true;
        }
    }
    if (!showingAwardedComics && std::exchange(vipRewardOfferPending, false) && UIVipPopup::ShowIfReady("VipPopup")) {
        return true;
    }
    if (!hasTriedToShowInterstitial) {
        hasTriedToShowInterstitial = true;
        if (UIInterstitialOffer::TryShowInterstitialOffer()) {
            return true;
        }
    }
    if (AssetPreDownloader* downloader = AssetPreDownloader::Inst().Get();
        downloader && downloader->oneTimePopupEnabled && !AssetPreDownloader::ShownOneTimePopup() &&
        !AssetPreDownloader::ShowingOneTimePopup() && downloader->GetState() == AssetPreDownloader::State::Ready &&
        downloader->ShowOneTimePopup()) {
        return true;
    }
    if (state.forceDisplayVIPPopup) {
        state.forceDisplayVIPPopup = false;
        if (player->IsVip()) {
            UIManager::TriggerTransition("VipPopup");
            return true;
        }
    }
    if (GameApp* app = GameApp::Inst().Get()) {
        app->TickRecurringFacebookOperations();
    }
    MainMenuSharedHelpers::TryShowRateMeMessage();
    return false;
}

// An event joined from the join screen opens as soon as the menu is back.
void UIMainMenu::HandOverJoinedEvent() {
    GameStateData& state = MenuGameState();
    if (!state.UIJoinLeaderboardJoined || state.UIJoinLeaderboardChapterName.empty()) {
        return;
    }
    const std::string chapter = std::exchange(state.UIJoinLeaderboardChapterName, {});
    state.UIJoinLeaderboardJoined = false;
    CurrentPlayer().SetChapterName(chapter);
    Refresh();
    MainMenuSharedHelpers::OnChapterSelected(chapter);
}

void UIMainMenu::Refresh() {
    if (!StateOrNull()) {
        return;
    }
    GameStateData& state = MenuGameState();
    state.metagameMapForceRefresh = false;
    MissionManager* missions = MissionManager::GetInstance();
    EventsManager* events = EventsManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    if (!missions || !player) {
        return;
    }
    missions->ResetValidChapters();
    missions->_Update();
    player->CheckForExpiredShields();
    player->CheckForNewlyExpiredEvents();
    player->CheckForExpiredAvAEvents();
    bool pageOpening = false;
    if (!showingAwardedComics && ShouldCheckForPopupsAndTransitions(*this)) {
        ComicPackManager* packs = ComicPackManager::GetInstance();
        showingAwardedComics = pageOpening = packs && packs->TryShowNextAwardedComic("ShowAwardedComics", "", true);
    }
    // An awarded comic's page stands over the menu, or is on its way: what the rest would open (the chapter's map, an
    // event's join screen) waits until the menu is on top again.
    if (pageOpening || UIManager::GetStateMachineCurrentStateId("GameScreens") == kAwardedComicPageState) {
        refreshWhenBack = true;
        return;
    }
    if (!state.metagameMapGoToChapter.empty()) {
        const std::string chapter = std::exchange(state.metagameMapGoToChapter, {});
        state.metagameMapForceRefresh = true;
        SelectActiveChapter(chapter);
        return;
    }
    const auto addVisibleChapters = [&] {
        for (const Mission* mission : std::vector(missions->GetVisibleMissions())) {
            if (const Chapter* chapter = mission ? missions->GetChapter(mission->GetChapterId()) : nullptr) {
                missions->AddValidChapter(chapter->GetIdentifier());
            }
        }
    };
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (leaderboard && leaderboard->IsValid() && events->TryShowEventJoinUI(leaderboard)) {
        if (GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022()) {
            missions->_Update();
            addVisibleChapters();
        }
        return;
    }
    if (state.shouldPromptAuthLogin) {
        player->TriggerAuthLoginPrompt();
    }
    addVisibleChapters();
    if (player->GetChapterName().empty()) {
        RefreshDailyReward();
        RefreshBundleOffers();
        RefreshChapterData();
        RefreshOrixCanister();
        RefreshOrixMultiplier();
        View().OnMainMenuRefresh();
    } else {
        UIManager::TriggerTransition("ChapterMap");
    }
    if (player->IsLoaded() && player->UpdateSavedVIPStatus()) {
        player->SaveToSaveGame(-1, false);
    }
    refreshedAs = TimedState(*player);
}

UIMainMenu::TimedFaces UIMainMenu::TimedState(const PlayerData& player) {
    return {.vip = player.IsVip(),
            .dailyRewardReceived = player.HaveReceivedTodaysDailyReward(),
            .seasonPass = ComicManager::GetActiveSeasonPass()};
}

void UIMainMenu::RefreshPlayerXP() {
    if (const PlayerData* player = CurrentPlayerOrNull()) {
        View().UpdatePlayerXP(MainMenuPlayerXPData(player->GetPlayerXPState()));
    }
}

void UIMainMenu::RefreshDailyReward() {
    const PlayerData& player = CurrentPlayer();
    const bool received = player.HaveReceivedTodaysDailyReward();
    std::string comicId;
    if (received) {
        comicId = player.GetLastDailyReward();
    } else {
        const HString* reward = ComicManager::FindMilestoneReward(player.GetTotalUniqueDaysPlayedABattle() + 1);
        comicId = reward ? std::string(reward->ToString()) : kUnknownRewardName;
    }
    View().UpdateDailyReward(comicId, received);
}

// The offer on the tile has ended, or has begun, since the tile was drawn: what is offered now takes its place.
bool UIMainMenu::ShownBundleOfferTurned() {
    const MainMenuTilesContainer* tiles = View().Tiles();
    const std::shared_ptr<CombinedStoreBundleOfferData> shown = tiles ? tiles->BestBundleOffer() : nullptr;
    if (!shown) {
        return false;
    }
    // By the server's time on the device's calendar, as the tile counts down and the store decides what it sells.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    const auto passed = [&](DateTime time) { return time != DateTime::MinValue() && time <= now; };
    if (!passed(shown->endTime) && !(!shown->currentlyAvailable && passed(shown->startTime))) {
        return false;
    }
    // Once for each offer: one that the store still gives after its time is not gathered again every frame.
    const std::string turned = fmt::format("{}@{}", shown->offerId, shown->endTime.ToUnixSeconds());
    return std::exchange(turnedBundleOffer, turned) != turned;
}

// A few seconds at most: a store that does not answer leaves the tile to the offers that need no prices.
bool UIMainMenu::BundleOffersWaitForPrices() const {
    return PricesAwaited() && bundleOffersAwaitSince &&
           engine::Clock::RealTime() - *bundleOffersAwaitSince < kSecondsToWaitForPrices;
}

void UIMainMenu::RefreshBundleOffers() {
    MainMenu& view = View();
    view.ResetBundleOffers();
    std::vector<std::optional<CombinedStoreBundleOffer>> offers;
    OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
    std::vector<CombinedStoreBundleOffer> unpriced;
    UICombinedStore::GatherBundleOfferData("CombinedStore", offers, snapshots, std::numeric_limits<int32_t>::max(),
                                           &unpriced);
    for (const std::optional<CombinedStoreBundleOffer>& offer : offers) {
        if (offer && offer->offerData) {
            view.AddBundleOffer(*offer->offerData);
        }
    }
    // Right after a start the store's real-money prices are a few frames away. An offer that waits for its price and
    // may take the tile once it comes keeps the tile waiting, hidden, rather than show one offer and put another in
    // its place under the player's finger; else the tile shows at once. The few seconds of the wait are counted from
    // the menu's first refresh, once.
    if (!bundleOffersAwaitSince) {
        bundleOffersAwaitSince = engine::Clock::RealTime();
    }
    const MainMenuTilesContainer* tiles = view.Tiles();
    bundleOffersAwaitPrices = tiles && BundleOffersWaitForPrices() &&
                              std::ranges::any_of(unpriced, [&](const CombinedStoreBundleOffer& offer) {
                                  return offer.offerData && tiles->MayTakeBundleTile(*offer.offerData);
                              });
    refreshedBeforePrices = PricesAwaited();
    if (bundleOffersAwaitPrices) {
        view.ResetBundleOffers();
        return;
    }
    view.DoneAddingBundleOffers();
    // The tile puts its store bundle before the player as the store does, and the bundle's timed window starts at
    // its first showing: unrecorded, the window would start again at every showing, and never end. The save that the
    // gathering queued is written after this, and holds the showing.
    const std::shared_ptr<CombinedStoreBundleOfferData> shown = tiles ? tiles->BestBundleOffer() : nullptr;
    const std::optional<StoreBundle::Snapshot>* snapshot = shown ? snapshots.Find(shown->offerId) : nullptr;
    if (PlayerData* player = CurrentPlayerOrNull(); player && snapshot && *snapshot) {
        player->ReportStoreBundleShown(shown->offerId);
    }
}

// The bank shows the player's own canister while it runs, with its contents and its end: a canister whose end has
// come is expired first, and the one that runs next shows once an Orix income has taken it up.
void UIMainMenu::RefreshOrixCanister() {
    PlayerData* player = CurrentPlayerOrNull();
    if (player) {
        player->CheckActiveCanister();
    }
    const OrixCanisterInfo* info = player ? &player->GetActiveOrixCanister() : nullptr;
    shownOrixCanister = info ? std::optional(*info) : std::nullopt;
    if (info && info->canisterID != "None" && info->capacity > 0) {
        const float fill = static_cast<float>(info->contents) / static_cast<float>(info->capacity);
        const bool full = info->contents >= info->capacity && !info->purchased;
        View().UpdateOrixCanisterInfo(!info->opened, fill, info->expirationDate, full);
    } else {
        View().UpdateOrixCanisterInfo(false, 0, GameClient::GetServerTimeOnDeviceClock(), false);
    }
}

// True when the record's canister is no longer the one the bank was drawn from: taken up, filled, bought, opened or
// ended since.
bool UIMainMenu::OrixCanisterChanged() const {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return false;
    }
    const OrixCanisterInfo& info = player->GetActiveOrixCanister();
    return !shownOrixCanister || shownOrixCanister->canisterID != info.canisterID ||
           shownOrixCanister->contents != info.contents || shownOrixCanister->capacity != info.capacity ||
           shownOrixCanister->purchased != info.purchased || shownOrixCanister->opened != info.opened ||
           shownOrixCanister->expirationDate != info.expirationDate;
}

void UIMainMenu::RefreshOrixMultiplier() {
    const PlayerData* player = CurrentPlayerOrNull();
    const bool active = player && player->GetActiveOrixMultiplier().multiplierID != "None";
    if (GameStateData* state = StateOrNull()) {
        state->hasActiveOrixMultiplier = active;
    }
    View().SetOrixMultiplier(active);
}

void UIMainMenu::SelectActiveChapter(std::string_view chapterId) {
    if (MainMenuSharedHelpers::TrySelectChapter(chapterId)) {
        Refresh();  // Opens the chapter's map, the chapter being set now.
        if (!chapterId.empty()) {
            MainMenuSharedHelpers::OnChapterSelected(chapterId);
        }
    }
}

void UIMainMenu::SelectExpiredChapter(std::string_view leaderboardGuid) {
    MainMenuSharedHelpers::SelectExpiredChapter(leaderboardGuid);
}

void UIMainMenu::OnOrixCanisterExpired() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->CheckActiveCanister();
    }
}

void UIMainMenu::PlayerXPUpdated(EventArgs) {
    RefreshPlayerXP();
}

bool UIMainMenu::ShouldCheckForPopupsAndTransitions() {
    return MainMenuSharedHelpers::ShouldCheckForPopupsAndTransitions(View());
}

bool UIMainMenu::ShouldCheckForPopupsAndTransitions(const Window& window) {
    const WindowManager* windows = WindowManager::GetInstance();
    if (!windows || windows->GetCurrentWindow() != &window) {
        return false;
    }
    const FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance();
    const GameStateData* state = GameStateData::GetInstance();
    return !(tutorials && tutorials->IsNewFTUEEnabled()) || !(state && state->hasActiveFTUESequence.value_or(false));
}

void UIMainMenu::OnDailyBundlesChanged(EventArgs) {
    RefreshBundleOffers();
}

void UIMainMenu::OnStoreBundlesRefreshed() {
    RefreshBundleOffers();
}

void UIMainMenu::PlayerLevelUpdated() {
    RefreshBundleOffers();
}

void UIMainMenu::OnPendingCampaignsUpdated(EventArgs) {
    if (GameClient* client = GameClient::GetInstance()) {
        client->ClaimPendingDeepLinkCampaigns();
    }
}

void UIMainMenu::BackOutOfMainMenu() {
    SystemUtil::QuitApplication();
}

}  // namespace tsr
