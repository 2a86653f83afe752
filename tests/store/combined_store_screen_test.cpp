/*
 * Checks the combined store from its sort rules up to whole purchases. The first tests need no
 * running game: small builders make offer views, which are wrapped, sorted and compared by id. The
 * rest share a fixture that loads a fresh game, opens the store by its trigger and leaves it by
 * its back button, while the tests step the clock, click paths and read the screen, dialog and
 * popup states. Tabs fill over several frames, so a test waits until a tab is no longer due, or
 * until its offer is there, before it reads a list. The real-money tests hold a payment or its
 * save at a chosen stage, through the local billing service and server faults, and then count
 * charges and currency.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/combined_store_settings.h"
#include "content/records/forced_comic_offer.h"
#include "content/records/kelm_feature.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "platform/platform_manager.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/store/combined_store.h"
#include "screens/store/combined_store_offer_base.h"
#include "screens/store/combined_store_sorting.h"
#include "screens/store/ui_combined_store.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_purchase.h"
#include "store/commerce/local_billing_service.h"
#include "store/kelm_commerce.h"
#include "support/engine/expect_log.h"
#include "support/scene_census.h"
#include "support/server_clock.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "triggers/step_screen_specific.h"

namespace tsr {
namespace {

using Tab = CombinedStoreTab;

// Makes a bundle view for sorting. Whether it is available is passed in as a flag and not worked
// out from the dates, so a bundle can be unavailable inside its own window. The end is the same
// for each; only the start day varies.
CombinedStoreBundleOfferView Bundle(std::string id, bool available, bool purchased, bool pinned, int priority,
                                    int startDay) {
    auto data = std::make_shared<CombinedStoreBundleOfferData>();
    data->offerId = std::move(id);
    data->currentlyAvailable = available;
    data->purchased = purchased;
    data->isPinned = pinned;
    data->sortPriority = priority;
    data->startTime = DateTime(2026, 1, startDay);
    data->endTime = DateTime(2026, 2, 1);
    return {CombinedStoreBundleOffer(std::move(data), {})};
}

// Makes one pack for each entry in tokens, all at the same command point cost, with ids such as
// "offer_0" and "offer_1". The default of a single 0 still makes a pack, which matters because the
// cost is held by the packs: an empty list would leave the offer with no cost to sort by.
CombinedStoreComicOfferView Comics(std::string id, bool expired, bool tokenOnly, int commandPointCost, int day,
                                   std::vector<int64_t> tokens = {0}) {
    auto offer = std::make_shared<CombinedStoreComicOffer>();
    offer->offerData.offerId = std::move(id);
    offer->offerData.expired = expired;
    offer->offerData.tokenOnlyOffer = tokenOnly;
    offer->offerData.expiresAt = DateTime(2026, 3, day);
    for (size_t i = 0; i < tokens.size(); ++i) {
        CombinedStoreComicPackData& pack = offer->packs.emplace_back();
        pack.packId = offer->offerData.offerId + "_" + std::to_string(i);
        pack.costCommandPoints = commandPointCost;
        pack.haveTokensCount = tokens[i];
    }
    return {offer};
}

// A vault here has a draw pack in any case. What makes it resettable is a second pack that draws
// nothing, so the sort tests tell the two kinds apart by that pack alone.
CombinedStoreVaultOfferView Vault(std::string id, bool expired, bool resettable, int day, int64_t tokens = 0) {
    auto offer = std::make_shared<CombinedStoreVaultOffer>();
    offer->offerData.offerId = std::move(id);
    offer->offerData.expired = expired;
    offer->offerData.expiresAt = DateTime(2026, 3, day);
    offer->packs.push_back({.priceId = "Draw1", .drawCount = 1, .haveTokensCount = tokens});
    if (resettable) {
        offer->packs.push_back({.priceId = "Reset", .drawCount = 0});
    }
    return {offer};
}

// Takes the wrappers by value, so it can number and reorder its own copy, and returns only the
// ids, which make a failed comparison easy to read.
template <class Wrapper>
std::vector<std::string> Sorted(std::vector<Wrapper> wrappers) {
    // The input position is the tie-breaker and must be set before the sort. In the bundle test
    // "plainEarly" is number 3 and "twinOfEarly" number 6 with equal rank, so the twin has to come
    // out behind.
    for (size_t i = 0; i < wrappers.size(); ++i) {
        wrappers[i].indexForSortTieBreaking = static_cast<int>(i);
    }
    StableSortWith(wrappers, &Wrapper::CompareForSorting);
    std::vector<std::string> ids;
    for (const Wrapper& wrapper : wrappers) {
        ids.push_back(wrapper.offerId);
    }
    return ids;
}

// Chooses the wrapper type from the view type at compile time. Whatever is neither a bundle nor a
// comic view is taken for a vault, so a fourth kind of view needs a branch of its own here.
template <class View>
auto Wrap(const std::vector<View>& views) {
    using Wrapper = std::conditional_t<std::is_same_v<View, CombinedStoreBundleOfferView>, BundleOfferViewWrapper,
                                       std::conditional_t<std::is_same_v<View, CombinedStoreComicOfferView>,
                                                          ComicOfferViewWrapper, VaultOfferViewWrapper>>;
    std::vector<Wrapper> wrappers;
    for (const View& view : views) {
        wrappers.emplace_back(view.GetOfferId(), view);
    }
    return wrappers;
}

// Each bundle has something in its favour that a stronger rule must override. "bought" is
// available, pinned and has priority 99, yet comes last; "soonPinned" has priority 50 but cannot
// be bought yet; "pinned" beats "priority10" with priority 0 and the latest start; "priority10"
// beats the plain ones though it starts on day 20.
TEST(CombinedStoreSorting, BundlesGoAvailableFirstThenPinnedThenByPriorityThenByStart) {
    // The defaults: by priority, then by start time, earlier first.
    const std::vector<std::string> order = Sorted(Wrap(std::vector{
        Bundle("bought", true, true, true, 99, 1),
        Bundle("soonPinned", false, false, true, 50, 1),
        Bundle("plainLate", true, false, false, 2, 9),
        Bundle("plainEarly", true, false, false, 2, 3),
        Bundle("priority10", true, false, false, 10, 20),
        Bundle("pinned", true, false, true, 0, 25),
        Bundle("twinOfEarly", true, false, false, 2, 3),
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"pinned", "priority10", "plainEarly", "twinOfEarly", "plainLate",
                                               "soonPinned", "bought"}));
}

// Expiry alone does not decide the bucket. The standard offer and the token-only one are both
// marked expired and still keep their usual buckets and links; only "gone", which is neither,
// falls into the expired bucket and under Legacy.
TEST(CombinedStoreSorting, ComicOffersFallIntoBucketsAndJumpLinksByOrderAndCost) {
    const CombinedStoreSettings& settings = CombinedStore::settings();
    ASSERT_FALSE(settings.OrderedStandardComicOfferIds.empty());
    // The id is read from the settings, so the test follows a change of that list. It must be the
    // first entry, because the index checked below is 0.
    const std::string standard = settings.OrderedStandardComicOfferIds.front();
    const struct {
        CombinedStoreComicOfferView view;
        ComicOfferSortBucket bucket;
        ComicOfferJumpLinkCategory link;
    } cases[] = {
        {Comics("limited", false, false, 0, 5), ComicOfferSortBucket::GeneralNonCommandPoints,
         ComicOfferJumpLinkCategory::Limited},
        {Comics(standard, true, false, 0, 1), ComicOfferSortBucket::ExplicitlyOrderedNonCommandPoints,
         ComicOfferJumpLinkCategory::Standard},
        {Comics("legendary", false, false, 300, 5), ComicOfferSortBucket::GeneralCommandPoints,
         ComicOfferJumpLinkCategory::CommandPoints},
        {Comics("tokensOnly", true, true, 0, 5), ComicOfferSortBucket::GeneralNonCommandPoints,
         ComicOfferJumpLinkCategory::Limited},
        {Comics("gone", true, false, 0, 5), ComicOfferSortBucket::GeneralExpired, ComicOfferJumpLinkCategory::Legacy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view.GetOfferId());
        // The wrapper works out its bucket, link and index as it is built, so no sort is needed
        // before they are read.
        const ComicOfferViewWrapper wrapper(c.view.GetOfferId(), c.view);
        EXPECT_EQ(wrapper.sortBucket, c.bucket);
        EXPECT_EQ(wrapper.jumpLinkCategory, c.link);
        // An offer named in the settings' order carries its position there; the others in this
        // table carry -1.
        EXPECT_EQ(wrapper.explicitSortIndexWithinBucket, c.view.GetOfferId() == standard ? 0 : -1);
    }
    // Within a bucket the soonest expiry leads, and equal ones keep their order.
    EXPECT_EQ(Sorted(Wrap(std::vector{Comics("gone", true, false, 0, 1), Comics("late", false, false, 0, 9),
                                      Comics("tieA", false, false, 0, 4), Comics(standard, false, false, 0, 1),
                                      Comics("tieB", false, false, 0, 4)})),
              (std::vector<std::string>{"tieA", "tieB", "late", standard, "gone"}));
}

// The bucket outranks the date. "plain" ends on day 5 and still leads "resettable", which ends on
// day 1; the vault named in the settings follows both; "expiredOrdered" is last although its date
// is among the earliest.
TEST(CombinedStoreSorting, VaultsThatCannotBeResetComeFirstAndExpiredOnesLast) {
    const std::string ordered = CombinedStore::settings().OrderedVaultOfferIds.front();
    EXPECT_EQ(Sorted(Wrap(std::vector{Vault("expiredOrdered", true, false, 1), Vault(ordered, false, false, 9),
                                      Vault("resettable", false, true, 1), Vault("plain", false, false, 5)})),
              (std::vector<std::string>{"plain", "resettable", ordered, "expiredOrdered"}));
    const VaultOfferViewWrapper expired(ordered, Vault(ordered, true, false, 1));
    EXPECT_EQ(expired.sortBucket, VaultOfferSortBucket::Expired) << "an expired vault is expired, ordered or not";
}

TEST(CombinedStoreOffers, ComicTokensCountEachPackOnceAndVaultTokensAddUp) {
    CombinedStoreComicOfferView comics = Comics("offer", false, false, 0, 1, {2, 5});
    // Both packs now have one id, so the second pack's 5 tokens are passed over: the answer is 2
    // and not 7.
    comics.offer->packs[1].packId = comics.offer->packs[0].packId;
    EXPECT_EQ(comics.GetHaveTokensCount(), 2);
    CombinedStoreVaultOfferView vault = Vault("vault", false, true, 1, 3);
    // The builder gives tokens to the draw pack only, so the reset pack gets its 3 by hand. Vault
    // packs are summed without regard to repeats, 3 + 3 = 6.
    vault.offer->packs[1].haveTokensCount = 3;
    EXPECT_EQ(vault.GetHaveTokensCount(), 6);
}

// An offer widget with nothing of its own but the base.
class ProbeOffer : public CombinedStoreOfferBase {
public:
    void Setup(const Arg&) override {}
    bool everHasStartTime() const override { return false; }
    // A hide is recorded as -1 in the same list as the seconds, so one comparison checks the
    // calls, their values and their order.
    void HideEndTime() override { shown.push_back(-1); }
    void ShowEndTime(int32_t seconds) override { shown.push_back(seconds); }
    // Lets a test run the base's update by hand, and so decide exactly when the end time is looked
    // at again.
    void Tick() { Update(); }

    std::vector<int32_t> shown;
};

class CombinedStoreScreen : public testing::Test {
protected:
    void SetUp() override {
        // Nothing below can work before the game has loaded. A fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_TRUE(game.RunUntilLoaded());
        // The consent prompt would lie over the store.
        PlatformManager::Inst()->SetGDPRAccepted(true);
        UIManager::SetCondition("GDPRCheckAccepted", true);
        game.Step(5);
        // Drops the triggers left from loading, so that a later TakeTriggers does not return them
        // as if the test had caused them.
        game.TakeTriggers();
    }

    // Opens the store by the trigger and allows half a second for the change of screen. The state
    // is only expected, not asserted, because gtest's fatal assertions need a function that
    // returns void. A test that opens the store again should take the new reference and not keep
    // the old one.
    CombinedStore& Open() {
        game.Trigger("CombinedStore");
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "CombinedStore");
        return Deref(dynamic_cast<CombinedStore*>(TestUI::Find("CombinedStore")));
    }

    // The store on its bundles, where the real-money Wayfarer's Satchel is for sale.
    void OpenOnTheSatchel() {
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        // The commerce side must have its item information before the store opens. The tab is then
        // watched until the Satchel itself is listed, since a tab that has been switched to may
        // not be filled yet.
        ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
        CombinedStore& view = Open();
        view.SwitchToBundlesTab();
        ASSERT_TRUE(game.RunUntil([&] {
            return std::ranges::any_of(view.BundleOffers(), [](const BundleOfferViewWrapper& offer) {
                return offer.offerId == "WayfarerSatchel";
            });
        }));
    }

    // Leaves by the back button, as a player would, and checks that the main menu follows. Earlier
    // triggers are discarded first, so whatever a test takes afterwards stems from the closing or
    // later.
    void Close() {
        game.TakeTriggers();
        game.Click("CombinedStore/btnBack");
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
    }

    // gtest makes a new fixture for each test, so each one gets a game of its own and no test may
    // count on what another one did.
    TestGame game;
};

// The seconds are cut down, not rounded: 1.7 s gives 1, and 0.4 s gives 0, which counts as hidden
// just as a past end does. The upper limit is exclusive, so exactly 100 days is hidden too. 23 h
// 59 min is 1439 minutes, or 86340 seconds.
TEST_F(CombinedStoreScreen, TheEndTimeShowsOnlyWithinAHundredDaysAndTellsTheWidgetWhenTheSecondChanges) {
    const DateTime now = GameClient::GetCurrentServerTime();
    const struct {
        const char* why;
        std::optional<DateTime> end;
        int32_t seconds;
    } cases[] = {
        {"no end", std::nullopt, CombinedStoreOfferBase::kiHiddenSeconds},
        {"in 0.4 s", now + TimeSpan::FromSeconds(0.4), CombinedStoreOfferBase::kiHiddenSeconds},
        {"past", now - TimeSpan::FromSeconds(10), CombinedStoreOfferBase::kiHiddenSeconds},
        {"in 100 days", now + TimeSpan::FromDays(100), CombinedStoreOfferBase::kiHiddenSeconds},
        {"in 1.7 s", now + TimeSpan::FromSeconds(1.7), 1},
        {"in 23 h 59 min", now + TimeSpan::FromMinutes(23 * 60 + 59), (23 * 60 + 59) * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CombinedStoreOfferBase::GetSecondsFromNow(c.end), c.seconds);
    }
    SceneObject& holder = SceneObject::Create("probe");
    ProbeOffer& probe = holder.AddComponent<ProbeOffer>();
    // 30.5 s is cut to 30 and shown by the first tick. The second tick finds the same 30 and stays
    // silent, and the cleared end brings a single hide, hence 30 and then -1.
    probe.endTime = now + TimeSpan::FromSeconds(30.5);
    probe.Tick();
    probe.Tick();
    probe.endTime.reset();
    probe.Tick();
    EXPECT_EQ(probe.shown, (std::vector<int32_t>{30, -1})) << "told once per change";
}

TEST_F(CombinedStoreScreen, ABuyClickWithinHalfASecondOfTheLastIsIgnored) {
    SceneObject& holder = SceneObject::Create("probe");
    ProbeOffer& probe = holder.AddComponent<ProbeOffer>();
    EXPECT_TRUE(probe.ShouldIgnoreThisPurchaseClick()) << "no offer";
    probe.offerId = "offer";
    // The question is not a plain getter: an accepted click is remembered by the very call that
    // accepts it, and the next calls are measured from there.
    EXPECT_FALSE(probe.ShouldIgnoreThisPurchaseClick());
    game.RunFor(0.3f);
    EXPECT_TRUE(probe.ShouldIgnoreThisPurchaseClick());
    // The click ignored at 0.3 s must not restart the wait. If it did, this one would come only
    // 0.3 s after it and be refused as well.
    game.RunFor(0.3f);
    EXPECT_FALSE(probe.ShouldIgnoreThisPurchaseClick()) << "0.6 s after the first accepted one";
}

TEST_F(CombinedStoreScreen, BundlesThatArriveWhileTheTabIsOpenJoinBelowTheCardsShown) {
    CombinedStore& view = Open();
    view.SwitchToBundlesTab();
    // Both conditions are needed: the tab's rebuild must be over, and it must have brought cards,
    // or there would be no places to keep.
    ASSERT_TRUE(game.RunUntil([&] { return !view.TabIsDue(Tab::Bundles) && !view.BundleOffers().empty(); }));
    std::vector<std::string> shown;
    for (const BundleOfferViewWrapper& offer : view.BundleOffers()) {
        shown.push_back(offer.offerId);
    }
    // Two offers come in while the player looks, one pinned, which a whole sort would put first.
    view.AddBundleOffer(Bundle("latePlain", true, false, false, 0, 1));
    // Added second but expected first of the two. Priority and start are equal, so only the pin
    // can put it ahead of "latePlain".
    view.AddBundleOffer(Bundle("latePinned", true, false, true, 0, 1));
    view.BundleOffersRefreshed();
    std::vector<std::string> expected = shown;
    expected.insert(expected.end(), {"latePinned", "latePlain"});
    std::vector<std::string> now;
    for (const BundleOfferViewWrapper& offer : view.BundleOffers()) {
        now.push_back(offer.offerId);
    }
    EXPECT_EQ(now, expected) << "the cards shown keep their places; the newcomers are sorted among themselves";
    Close();
}

TEST_F(CombinedStoreScreen, OpensOnTheTabItWasAskedForAndRebuildsThatTabFirstThenTheOthersOnePerFrame) {
    // This feature alone would open the store on Bundles, so landing on Vaults proves that the
    // waiting vault id has the stronger say.
    CurrentPlayer().UnlockFeature(KelmFeature::DefaultToBundlesInStore);
    GameStateData::GetInstance()->vaultOfferID = "SomeVault";
    game.Trigger("CombinedStore");
    CombinedStore* store = nullptr;
    // The screen may not exist in the first frames, and its active tab reads COUNT until one has
    // been chosen, so the store is looked up afresh on each pass and both are awaited.
    ASSERT_TRUE(game.RunUntil([&] {
        store = dynamic_cast<CombinedStore*>(TestUI::Find("CombinedStore"));
        return store && store->ActiveTab() != Tab::COUNT;
    }));
    EXPECT_EQ(store->ActiveTab(), Tab::Vaults);
    EXPECT_TRUE(GameStateData::GetInstance()->vaultOfferID.empty()) << "the request is used once";
    ASSERT_TRUE(game.RunUntil([&] {
        return !store->TabIsDue(Tab::Comics) && !store->TabIsDue(Tab::Bundles) && !store->TabIsDue(Tab::Vaults);
    }));
    // One tab a frame, so each was rebuilt at a time of its own.
    EXPECT_LT(store->TabRefreshTime(Tab::Vaults), store->TabRefreshTime(Tab::Comics));
    // Strictly less is what matters: two tabs rebuilt in the same frame would share a time and
    // fail here.
    EXPECT_LT(store->TabRefreshTime(Tab::Comics), store->TabRefreshTime(Tab::Bundles));
    Close();

    // Nothing asked for: the player's feature decides.
    store = &Open();
    // The vault id was used up by the first opening, so the same feature now gets its way.
    EXPECT_EQ(store->ActiveTab(), Tab::Bundles);
    Close();
}

TEST_F(CombinedStoreScreen, OpensOnTheComicOfferThatATutorialStepQueuedUntilAStepClearsIt) {
    CurrentPlayer().UnlockFeature(KelmFeature::DefaultToBundlesInStore);
    CombinedStore* store = &Open();
    // The feature opens the store on Bundles, so the comic tab has to be chosen by hand before its
    // list can be read.
    store->SwitchToComicsTab();
    ASSERT_TRUE(game.RunUntil([&] { return !store->TabIsDue(Tab::Comics) && !store->ComicOffers().empty(); }));
    // The id is copied into a string of its own, because the store it comes from is closed on the
    // next line.
    const std::string offerId = store->ComicOffers().back().offerId;
    Close();

    StepScreenSpecific queue;
    queue.queueShopHighlightComicOffer = std::make_unique<ForcedComicOffer>();
    queue.queueShopHighlightComicOffer->offerID = HString::Create(offerId);
    queue.queueShopHighlightComicOffer->highlightedPackIndex = 1;
    queue.ExecuteRequiredActions("Sequence", "Queue");
    // The queued offer is static on the store class, so a step can set it while no store screen is
    // open, as here.
    ASSERT_TRUE(CombinedStore::forcedComicOffer) << "the store holds what the step queued";
    EXPECT_EQ(CombinedStore::forcedComicOffer->offerID.ToString(), offerId);
    EXPECT_EQ(CombinedStore::forcedComicOffer->highlightedPackIndex, 1);
    store = &Open();
    EXPECT_EQ(store->ActiveTab(), Tab::Comics) << "the queued offer wins over the player's feature";
    Close();

    StepScreenSpecific clear;
    // This step carries nothing but the reset flag. It empties the static, and the next opening
    // falls back to the feature's choice, Bundles.
    clear.resetShopHighlightComicOffer = true;
    clear.ExecuteRequiredActions("Sequence", "Clear");
    EXPECT_FALSE(CombinedStore::forcedComicOffer);
    store = &Open();
    EXPECT_EQ(store->ActiveTab(), Tab::Bundles);
    Close();
}

TEST_F(CombinedStoreScreen, ABadgeCountsUpToItsMaximumAndHidesAtNone) {
    CombinedStore& store = Open();
    Transform* found = store.GetTransform().Find("content/body/tabBar/tabComics/badgeComics/count");
    ASSERT_TRUE(found);
    auto* count = found->Object().GetComponent<engine::Label>();
    ASSERT_TRUE(count);
    // The badge is the parent of the count label. The update is handed only the label, yet it is
    // the parent that it shows or hides.
    const SceneObject& badge = found->Parent()->Object();
    // 1003 is over the tab's maximum of 999, so the text is the maximum with a plus sign and not
    // the number itself.
    CombinedStore::UpdateNotificationText(count, 1003, CombinedStore::MaxNotificationsForTab(Tab::Comics));
    EXPECT_EQ(count->Text(), "999+");
    EXPECT_TRUE(badge.ActiveSelf());
    CombinedStore::UpdateNotificationText(count, 4, 999);
    EXPECT_EQ(count->Text(), "4");
    CombinedStore::UpdateNotificationText(count, 0, 999);
    EXPECT_FALSE(badge.ActiveSelf());
    // COUNT is the end marker of the tabs and not a tab, so no notifications belong to it.
    EXPECT_EQ(CombinedStore::MaxNotificationsForTab(Tab::COUNT), 0);
    Close();
}

TEST_F(CombinedStoreScreen, OpenedAndClosedTwiceItLeavesAsManySceneObjectsAsItFound) {
    // The first round is a warm-up. Objects that the game makes once and then keeps are in place
    // after it and do not look like a leak in the second round.
    Open();
    game.RunFor(1);
    Close();
    game.RunFor(1);
    // Counted a second after closing, which gives objects removed late time to go. The second
    // count is taken after the same wait, so the two can be compared.
    const int after = SceneCensus();
    Open();
    game.RunFor(1);
    Close();
    game.RunFor(1);
    EXPECT_EQ(SceneCensus(), after);
}

// The real-money flow checks its record against the bundle that the store says it shows. A bundle bought with game
// currency is never such a record, and the top-up it may open buys a pack of its own: it names no bundle.
TEST_F(CombinedStoreScreen, OnlyARealMoneyBundleNamesItselfToTheRealMoneyFlow) {
    CombinedStore& store = Open();
    store.SwitchToBundlesTab();
    ASSERT_TRUE(game.RunUntil([&] { return !store.TabIsDue(Tab::Bundles) && !store.BundleOffers().empty(); }));
    const auto held = [&](std::string_view id) {
        return std::ranges::any_of(store.BundleOffers(),
                                   [&](const BundleOfferViewWrapper& offer) { return offer.offerId == id; });
    };
    ASSERT_TRUE(held("HarvestHamper"));
    // A leftover name is planted first. Without it an empty result would prove nothing, as the
    // field might have been empty all along.
    CurrentPlayer().SetCurrentActivePurchase("Stale");
    store.StartPurchaseBundleOffer("HarvestHamper");
    ASSERT_TRUE(store.ActivePurchase());
    EXPECT_EQ(store.ActivePurchaseTab(), Tab::Bundles);
    EXPECT_EQ(CurrentPlayer().GetCurrentActivePurchase(), "");
}

// The comic tab's jump links are tabs of the one shared look: the link tapped is highlighted and undimmed and stays so
// while the list rests, the others are plain, and a link with no offers is dimmed as disabled.
TEST_F(CombinedStoreScreen, ATappedJumpLinkLooksSelectedAndTheOthersPlain) {
    CombinedStore& store = Open();
    store.SwitchToComicsTab();
    ASSERT_TRUE(game.RunUntil([&] { return !store.TabIsDue(Tab::Comics) && !store.ComicOffers().empty(); }));
    game.RunFor(0.5f);
    constexpr std::array<std::string_view, 4> links{"jumpLimited", "jumpStandard", "jumpCommand", "jumpLegacy"};
    // Finds the last visible node on the link's path and gives null when the link is not shown at
    // all, so callers must check before they use it.
    const auto button = [](std::string_view link) -> const TSRButton* {
        const std::vector<SceneObject*> nodes = Script::VisibleNodes("CombinedStore/" + std::string(link));
        return nodes.empty() ? nullptr : Deref(nodes.back()).GetComponent<TSRButton>();
    };
    std::vector<std::string_view> withOffers;
    for (std::string_view link : links) {
        // A link falls into one of three groups: not shown, which is passed over; usable, which is
        // kept for tapping; or shown but unusable, which must then not have the plain white tint.
        if (const TSRButton* each = button(link); each && each->IsInteractable()) {
            withOffers.push_back(link);
        } else if (each) {
            EXPECT_NE(each->Look().tint, Color::White()) << link << " has no offers and is not dimmed";
        }
    }
    ASSERT_GE(withOffers.size(), 2u) << "the store's comic offers fall under two links at least";
    // From the last to the first, so that each tap moves the mark.
    for (auto tapped = withOffers.rbegin(); tapped != withOffers.rend(); ++tapped) {
        SCOPED_TRACE(*tapped);
        game.Click("CombinedStore/" + std::string(*tapped));
        game.RunFor(0.5f);
        for (std::string_view link : withOffers) {
            SCOPED_TRACE(link);
            const std::string path = "CombinedStore/" + std::string(link);
            // True for the tapped link and false for the rest, so this catches both a missing mark
            // and one left behind on the link tapped before.
            EXPECT_EQ(TestUI::Shows(path + "/highlight"), link == *tapped);
            EXPECT_EQ(Deref(button(link)).Look().tint, Color::White()) << "dimmed as a disabled button";
            EXPECT_TRUE(Deref(button(link)).IsInteractable());
        }
    }
}

TEST_F(CombinedStoreScreen, AnOfferIdFindsItsTabAndNothingElseFindsNone) {
    // Starts on a real tab, so that the COUNT read afterwards must have been written by the failed
    // search.
    Tab tab = Tab::Comics;
    EXPECT_FALSE(UICombinedStore::GetTabForOfferId("NoSuchOffer", tab));
    EXPECT_EQ(tab, Tab::COUNT);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The prize window opens as a popup over the store: claiming what a bought bundle gave ends the purchase there, so
// that the store sells again, and the bundle is not granted twice.
TEST_F(CombinedStoreScreen, ABoughtBundleShowsItsRewardsAndEndsWhenThePrizeWindowCloses) {
    // Enough Hero Points for the purchase, so that the plain confirmation comes up.
    CurrentPlayer().GrantCurrencies({{CurrencyType::HeroPoints, 5000}}, {});
    Open();
    game.RunFor(1);
    UICombinedStore& store = Deref(UICombinedStore::BackEnd());
    store.StartPurchaseBundleOffer("HarvestHamper");
    ASSERT_TRUE(store.ActivePurchase());
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    game.Click("UIConfirmationPopup/currencyConfirmButton");
    game.RunFor(2);
    ASSERT_EQ(TestUI::State("Popups"), "PrizeNotification");
    ASSERT_TRUE(store.ActivePurchase());
    EXPECT_EQ(store.ActivePurchase()->GetPurchaseState(), CombinedStorePurchaseState::ShowingRewards);
    // Read after the payment, with the prize window already open. An unchanged amount after the
    // claim shows that closing the window neither charges nor grants again.
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);

    game.Click("UIPrizeNotifyPopup/btnClaim");
    game.RunFor(2);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(TestUI::State("GameScreens"), "CombinedStore");
    EXPECT_FALSE(store.ActivePurchase()) << "the purchase ended with the window";
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints);

    // Its hero, featured and so given once, waits in the rewards cache, where every hero of a bundle goes.
    int rowans = 0;
    for (const auto& reward : CurrentPlayer().GetAllPendingRewards()) {
        // Adds 1 for each pending reward that is this hero, so a bundle granted twice would give
        // 2.
        rowans += reward->GetComicID() == "Rowan";
    }
    EXPECT_EQ(rowans, 1);

    // The Hamper is on sale once in each of its windows: bought, neither the store nor the offer between screens puts
    // it before the player again.
    for (const char* storefront : {"CombinedStore", "InterstitialOffer"}) {
        std::vector<std::optional<CombinedStoreBundleOffer>> offers;
        OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
        UICombinedStore::GatherBundleOfferData(storefront, offers, snapshots, 10);
        EXPECT_FALSE(snapshots.Contains("HarvestHamper")) << storefront;
    }
}

// The store's currency widget opens the currency store over a real-money bundle whose payment has just gone through,
// while the save that records it is still refused and retried. The pack bought there is its own purchase, not the
// bundle's: it is granted and thanked for, and once the currency store has gone the bundle's rewards show and its
// purchase ends. Each is charged and granted once.
TEST_F(CombinedStoreScreen, APackBoughtOverAPaidBundleIsItsOwnPurchaseAndTheBundleEndsAfterIt) {
    // A fatal failure inside a helper returns from the helper only. The wrapper makes the test
    // stop as well, rather than go on without the Satchel.
    ASSERT_NO_FATAL_FAILURE(OpenOnTheSatchel());
    UICombinedStore& store = Deref(UICombinedStore::BackEnd());
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    // Charges and Hero Points are compared with their values at the start, so the test does not
    // depend on what the game began with.
    const int charged = LocalBillingService::Get().purchasesCharged;
    // Done means both that no purchase data is held and that the state is back at None; either
    // alone could be seen while a purchase is still winding up.
    const auto noPurchase = [] {
        return !KelmCommerce::Inst()->GetCurrentPurchaseData() &&
               KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::None;
    };

    // The charge is made but its report does not reach the game. That leaves a pause in which the
    // save fault can be set before the purchase goes on.
    LocalBillingService::Get().loseNextPurchaseReport = true;
    store.StartPurchaseBundleOffer("WayfarerSatchel");
    ASSERT_TRUE(store.ActivePurchase());
    ASSERT_TRUE(game.RunUntil([&] { return LocalBillingService::Get().purchasesCharged == charged + 1; }, 40));
    // The refused saves log these errors. The expectations are set up before the fault, so the
    // first refusal is already covered.
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError cloud("CloudSaveFailed");
    // Answers saves with status 503 until the faults are cleared, which holds the purchase at the
    // stage awaited below.
    game.Server().AddFault({.path = "/save/", .times = server::Fault::kAlways, .status = 503});
    // Brings in the lost report, and with it the purchase moves on to the save that is being
    // refused.
    LocalBillingService::Get().FetchPurchases();
    ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::PreFinalize; }));
    game.RunFor(2);
    game.Click("CombinedStore/topBar/currency/btnMgr");
    // Cleared only after the click, so the currency store opens while the bundle is still unsaved.
    // The next retry can then succeed.
    game.Server().ClearFaults();
    ASSERT_TRUE(game.RunUntil(noPurchase, 40));
    game.RunFor(0.5f);
    // The bundle is now settled, yet its prize window has not pushed in: the currency store is
    // still the popup on show.
    ASSERT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150) << "the bundle was paid";

    game.Click("UICurrencyPurchase/HeroPointPacks_HeroPoints220/btnItem");
    ASSERT_TRUE(game.RunUntil(noPurchase, 40));
    game.RunFor(0.5f);
    // The bundle's 150 and the pack's 220 put the player 370 above the start.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150 + 220);
    ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary") << "the pack is thanked for";
    EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/currencyAmount"), "220");
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    game.RunFor(0.5f);
    game.Click("UICurrencyPurchase/topBar/btnBack");
    game.RunFor(1);

    ASSERT_EQ(TestUI::State("Popups"), "PrizeNotification") << "the bundle's rewards show once the store is back";
    ASSERT_TRUE(store.ActivePurchase());
    game.Click("UIPrizeNotifyPopup/btnClaim");
    game.RunFor(2);
    EXPECT_FALSE(store.ActivePurchase());
    EXPECT_EQ(CurrentPlayer().GetCurrentActivePurchase(), "");
    // The same total as before the claim, so the prize window only showed the bundle's 150 and did
    // not add them again.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150 + 220);
    // One charge for the bundle and one for the pack.
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, charged + 2);
}

// The Satchel is sold once: bought while the save that records it is refused and retried, it leaves the open store as
// soon as it is granted, rather than stay on sale for a tap that would do nothing; its rewards show once the save is
// done. It is charged and granted once.
TEST_F(CombinedStoreScreen, AOnceOnlyBundleBoughtWhileItsSaveWaitsLeavesTheStoreAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTheSatchel());
    LocalBillingService& billing = LocalBillingService::Get();
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    const int charged = billing.purchasesCharged;
    billing.loseNextPurchaseReport = true;
    Deref(UICombinedStore::BackEnd()).StartPurchaseBundleOffer("WayfarerSatchel");
    ASSERT_TRUE(game.RunUntil([&] { return billing.purchasesCharged == charged + 1; }, 40));
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError cloud("CloudSaveFailed");
    // Set after the charge and before the report is fetched, so the purchase meets the refused
    // save on its way through.
    game.Server().AddFault({.path = "/save/", .times = server::Fault::kAlways, .status = 503});
    billing.FetchPurchases();
    ASSERT_TRUE(
        game.RunUntil([] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::PreFinalize; }, 40));
    game.RunFor(2);
    // The grant does not wait for the save: the 150 are there while the server still refuses it.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150) << "granted";
    const auto satchelShown = [](CombinedStore& view) {
        return std::ranges::any_of(view.BundleOffers(), [](const BundleOfferViewWrapper& offer) {
            return offer.offerId == "WayfarerSatchel";
        });
    };
    CombinedStore& view = Deref(dynamic_cast<CombinedStore*>(TestUI::Find("CombinedStore")));
    EXPECT_FALSE(satchelShown(view)) << "granted, its save waiting";
    // The prize window does wait: nothing may open over the store until the save has gone through.
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    game.Server().ClearFaults();
    ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::None; }, 60));
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "PrizeNotification") << "its rewards show once the save is done";
    game.Click("UIPrizeNotifyPopup/btnClaim");
    game.RunFor(2);
    EXPECT_FALSE(Deref(UICombinedStore::BackEnd()).ActivePurchase());
    // Checked again at the end, because a tab rebuilt after the save must not bring the Satchel
    // back.
    EXPECT_FALSE(satchelShown(view));
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150);
    EXPECT_EQ(billing.purchasesCharged, charged + 1);
}

// A real-money bundle whose payment the store has not answered lies under a spinner: the store's currency widget under
// it opens no currency store, so no second purchase starts and none is refused. Once the store answers, the spinner
// goes, the bundle's rewards show, and it is charged and granted once.
TEST_F(CombinedStoreScreen, WhileABundlesPaymentWaitsForTheStoreNoSecondPurchaseCanStart) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTheSatchel());
    UICombinedStore& store = Deref(UICombinedStore::BackEnd());
    LocalBillingService& billing = LocalBillingService::Get();
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    const int charged = billing.purchasesCharged;
    // With the report lost, the payment stays unanswered for as long as the test likes, until it
    // fetches the purchases itself.
    billing.loseNextPurchaseReport = true;

    store.StartPurchaseBundleOffer("WayfarerSatchel");
    ASSERT_TRUE(game.RunUntil([&] { return billing.purchasesCharged == charged + 1; }, 40));
    game.RunFor(1);
    ASSERT_TRUE(KelmCommerce::Inst()->GetCurrentPurchaseData()) << "the store has not answered";
    EXPECT_EQ(TestUI::State("Dialogs"), "PurchaseInFlight");
    // The button lies under the spinner, so this click should reach nothing. The state is read a
    // second later, to leave time for a popup that would wrongly open.
    game.Click("CombinedStore/topBar/currency/btnMgr");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "Empty") << "the currency store stays shut";
    EXPECT_EQ(TestUI::State("Dialogs"), "PurchaseInFlight") << "nothing was refused";
    ASSERT_TRUE(store.ActivePurchase());
    // The bundle's own purchase is untouched by the click and still waits for its answer.
    EXPECT_EQ(store.ActivePurchase()->GetPurchaseState(), CombinedStorePurchaseState::Waiting);

    billing.FetchPurchases();
    ASSERT_TRUE(game.RunUntil([] { return !KelmCommerce::Inst()->GetCurrentPurchaseData(); }, 40));
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    ASSERT_EQ(TestUI::State("Popups"), "PrizeNotification");
    game.Click("UIPrizeNotifyPopup/btnClaim");
    game.RunFor(2);
    EXPECT_FALSE(store.ActivePurchase());
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150);
    // A single charge in all, so the click under the spinner started no purchase that only came to
    // light later.
    EXPECT_EQ(billing.purchasesCharged, charged + 1);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// A pack of several new heroes shows each over the store, one after another: each is recruited and celebrated by the
// store's own notification, whose continue goes on to the next hero, and the last one returns to the store.
TEST_F(CombinedStoreScreen, EachHeroThatAPackBroughtShowsInTurnAndTheLastReturnsToTheStore) {
    Open();
    game.RunFor(1);
    ComicPackManager& packs = Deref(ComicPackManager::GetInstance());
    // The heroes show first, then the Orix, which is collected.
    packs.AwardComicsWithFeaturedRecruitmentGroups("Heroic", {"Orix100", "Haldric", "Oswin"}, false, {}, 0, {});
    // Read after the award and before anything is shown. The 100 expected on top at the end are
    // therefore credited while the comics are shown, not by the award itself.
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    ASSERT_TRUE(packs.TryShowNextAwardedComic("ShowAwardedComics", "", true));
    game.RunFor(1);
    for (const char* hero : {"Haldric", "Oswin"}) {
        SCOPED_TRACE(hero);
        ASSERT_EQ(TestUI::State("GameScreens"), "CombinedStoreAwardedComicInfo");
        // The info screen takes the comic to show from this id, so it has to be set for each hero
        // in turn.
        EXPECT_EQ(GameStateData::GetInstance()->comicInfoComicInstanceID.has_value(), true);
        game.Click("UIComicStoreComicInfo/btnRecruit");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "ComicStoreUnlockNotification");
        EXPECT_EQ(TestUI::Text("UIComicStoreUnlockNotification/txtName"),
                  LocalizationManager::Localize(Deref(CharacterManager::GetData(hero)).GetName(true)));
        game.Click("UIComicStoreUnlockNotification/btnContinue");
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
    // The third turn is the Orix. It uses the same screen, but there is nobody to recruit, so it
    // is left by the continue button and no unlock popup comes between.
    ASSERT_EQ(TestUI::State("GameScreens"), "CombinedStoreAwardedComicInfo");
    game.Click("UIComicStoreComicInfo/btnContinue");
    game.RunFor(1);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 100);
    EXPECT_EQ(TestUI::State("GameScreens"), "CombinedStore");
    const std::string triggers = game.TakeTriggers();
    EXPECT_NE(triggers.find("AdvanceMoreComics"), std::string::npos) << triggers;
    // Nothing is left in the queue, so the return to the store was the true end of the round.
    EXPECT_EQ(packs.PeekAwardedComic(), nullptr);
    for (const char* hero : {"Haldric", "Oswin"}) {
        int recruited = 0;
        for (const std::shared_ptr<ComicCharacter>& comic : ComicManager::GetInstance()->CopyCharacterComicList()) {
            // Counts only comics that are this hero and are recruited. One for each hero means
            // that none was missed and none was given twice.
            recruited += comic->GetIdentifier() == hero && comic->GetCharacterProgressData()->IsRecruited();
        }
        EXPECT_EQ(recruited, 1) << hero;
    }
}

// A vault's Orix and Hero Points show their currency's icon on their cover, with their count printed once beside it, so
// that no cover stands as an empty box.
TEST_F(CombinedStoreScreen, AVaultsCurrenciesShowTheirIconAndTheirCountOnce) {
    CombinedStore& store = Open();
    store.SwitchToVaultsTab();
    std::vector<const CombinedStoreVaultRewardItem*> currencies;
    ASSERT_TRUE(game.RunUntil([&] {
        // Each pass starts with an empty list. Pointers from an earlier pass would otherwise stay
        // in it twice, or point at items that a rebuild has replaced.
        currencies.clear();
        for (const CombinedStoreVaultRewardItem* item :
             store.Object().GetComponentsInChildren<CombinedStoreVaultRewardItem>()) {
            const std::string& id = item->ComicIdentifier();
            // Items that are not active are skipped, since a hidden one says nothing about what
            // the player sees.
            if (item->Object().ActiveInHierarchy() && (id.starts_with("Orix") || id.starts_with("HeroPoints"))) {
                currencies.push_back(item);
            }
        }
        return !currencies.empty();
    }));
    for (const CombinedStoreVaultRewardItem* item : currencies) {
        SCOPED_TRACE(item->ComicIdentifier());
        const ComicCoverWidget& cover = Deref(item->Object().GetComponentInChildren<ComicCoverWidget>());
        // Rests on the order of the enum: the currency covers start at Orix, and covers of other
        // kinds come before it. A new cover type has to be placed with that in mind.
        EXPECT_GE(cover.GetCoverType(), CoverType::Orix) << "the cover shows no currency";
        int counts = 0;
        for (const engine::Label* label : item->Object().GetComponentsInChildren<engine::Label>()) {
            // A label counts only when it is both active and has text, so an empty or hidden spare
            // does no harm, while a count printed twice gives 2.
            counts += label->Object().ActiveInHierarchy() && !label->Text().empty() ? 1 : 0;
        }
        EXPECT_EQ(counts, 1) << "the count is not printed once";
    }
    Close();
}

// A daily vault is left out once its end has passed by the server's time, which gives that end, on a device whose
// calendar is months behind the server's or ahead of it.
TEST_F(CombinedStoreScreen, ADailyVaultEndsByTheServersTime) {
    CombinedStore& store = Open();
    int made = 0;
    for (const ServerClockCase& c : kServerClockCases) {
        SCOPED_TRACE(c.why);
        const DateTime server = AnswerWithTheServersTime(c.serverAheadDays);
        // A new id for each case, such as "PVE_Daily_Probe_1", so that a vault left in the list by
        // an earlier case is not taken for this one.
        const std::string id = "PVE_Daily_Probe_" + std::to_string(++made);
        CombinedStoreVaultOfferView vault = Vault(id, false, false, 1);
        // Replaces the builder's fixed March date with an end measured from the server's time. The
        // device's calendar can then differ by months without changing the answer expected.
        vault.offer->offerData.expiresAt = server.AddHours(c.endsInHours);
        store.AddVaultOffer(vault);
        // The list is read straight after the add, with no frame between, so it is the add itself
        // that must leave out a vault that has ended.
        const bool listed = std::ranges::any_of(
            store.VaultOffers(), [&](const VaultOfferViewWrapper& offer) { return offer.offerId == id; });
        EXPECT_EQ(listed, c.holds);
    }
    Close();
}

// The daily shop's turns, as the server names them, with the store left open on its bundles: the ended turn's Dawn
// bundle leaves as its window ends, with no countdown past, and the next turn's comes with the tab's next rebuild once
// the server names it, counting down to its own end.
TEST_F(CombinedStoreScreen, TheDailyShopsTurnEndsAndTheNextComesWithTheStoreOpen) {
    // Plays the server's part by handing the client an activity reply. It carries the time the
    // client already holds, so the clock does not jump when a turn is named. Note that the
    // visibility entry takes the end before the start, the other way round from the parameters
    // here.
    const auto answer = [](DateTime start, DateTime end) {
        ActivityResult reply;
        reply.currentTimeStamp = GameClient::GetCurrentServerTime();
        reply.comicPackOffers.defaultOffer = "Standard";
        reply.comicPackOffers.visibleOffers = {"Standard"};
        reply.comicPackOffers.comicPackOfferVisibilityInfoList = {{"DawnBundle", "", end, start}};
        GameClient::GetInstance()->HandleActivityResult(reply);
    };
    // Gives the offer's data, or null while the bundle is not in the list, so one helper serves
    // for both waiting and checking.
    const auto dawn = [](const CombinedStore& view) -> std::shared_ptr<CombinedStoreBundleOfferData> {
        for (const BundleOfferViewWrapper& offer : view.BundleOffers()) {
            if (offer.offerId == "DawnBundle") {
                return offer.offerView.GetOfferData();
            }
        }
        return nullptr;
    };
    CurrentPlayer().playerXPState.playerLevel = 1;  // The novice's bundle, past the first battle.
    const DateTime now = GameClient::GetCurrentServerTime();
    // A turn that began 23 hours ago and has 30 seconds left, so its end falls within the test.
    answer(now.AddHours(-23), now.AddSeconds(30));
    CombinedStore& view = Open();
    view.SwitchToBundlesTab();
    ASSERT_TRUE(game.RunUntil([&] { return dawn(view) != nullptr; }));
    EXPECT_TRUE(dawn(view)->currentlyAvailable);
    EXPECT_EQ(dawn(view)->endTime, now.AddSeconds(30));
    // One second past the end of the turn.
    game.RunFor(31);
    // Watches for another second instead of looking once, so a bundle that left and then came back
    // would be caught too.
    EXPECT_FALSE(game.RunUntil([&] { return dawn(view) != nullptr; }, 1)) << "the ended turn's bundle stays";
    // The next turn starts exactly where the first one ended. That moment has already passed, so
    // the bundle can be bought as soon as it is listed.
    answer(now.AddSeconds(30), now.AddSeconds(30).AddDays(1));
    // The open store rebuilds a tab five seconds after its last rebuild.
    ASSERT_TRUE(game.RunUntil([&] { return dawn(view) != nullptr; }, 6)) << "the next turn's bundle does not come";
    EXPECT_TRUE(dawn(view)->currentlyAvailable);
    // The new end is a full day after the old one, which shows that the card has the new turn's
    // window and not the old data.
    EXPECT_EQ(dawn(view)->endTime, now.AddSeconds(30).AddDays(1));
    Close();
}
}  // namespace
}  // namespace tsr
