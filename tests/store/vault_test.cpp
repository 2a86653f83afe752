/*
 * Tests how vaults are offered, filled, drawn from and saved. A small set of hand-built offers is
 * put into the shared VaultManager; a test then fills a VaultInstance from an offer and draws from
 * it, or sets visibility windows and tokens and reads the resulting list. Drawing marks slots in
 * the instance it is given, while tokens, saved boxes and random streams belong to the current
 * player, so tests that use them load the game first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/holders/store_holders.h"
#include "content/records/comic_pack_records.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "core/random/pseudo_random.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/vault_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Builds an offer with a single contents entry. The count is the number of slots in the whole box,
// not per comic: three comics with a count of 6 fill six slots.
std::shared_ptr<VaultOffer> Offer(std::vector<const char*> comics, int count, std::vector<const char*> prices = {},
                                  bool tutorial = false) {
    auto offer = std::make_shared<VaultOffer>();
    VaultContents contents;
    for (const char* comic : comics) {
        contents.comicIdentifiers.push_back(HString::Create(comic));
    }
    contents.count = count;
    offer->contents.push_back(contents);
    for (const char* price : prices) {
        offer->prices.push_back({});
        offer->prices.back().identifier = HString::Create(price);
        offer->prices.back().drawCount = 1;
    }
    offer->FTUE = tutorial;
    return offer;
}

// The vaults of these tests, for the life of the process, as loaded content is.
const VaultDataHolder& Vaults() {
    // VaultManager is handed this holder's address, so the holder has to outlive the tests that
    // use it. The static is built on the first call and then kept.
    static const VaultDataHolder holder = [] {
        VaultDataHolder vaults;
        vaults.data.Add(HString::Create("Box"), Offer({"Kessa", "Quill", "Sabeth"}, 6));
        vaults.data.Add(HString::Create("Windowed"), Offer({"Kessa"}, 1, {"WindowedPrice"}));
        vaults.data.Add(HString::Create("Later"), Offer({"Kessa"}, 1));
        vaults.data.Add(HString::Create("Tutorial"), Offer({"Kessa"}, 1, {}, true));
        vaults.data.Add(HString::Create("ByToken"), Offer({"Kessa"}, 1, {"Cheap", "TokenPrice"}));
        vaults.data.Add(HString::Create("Broken"), Offer({"NoSuchComic"}, 2));
        return vaults;
    }();
    return holder;
}

VaultManager& StartVaults() {
    VaultManager& vaults = *VaultManager::GetInstance();
    vaults.SetHolder(&Vaults());
    return vaults;
}

// A save can be waiting in the queue or already running, so both must be over before the process
// ends, or the next one could load old data. A failed ASSERT here leaves just this helper, not the
// calling test.
void FinishSaving(TestGame& game) {
    CurrentPlayer().SaveToSaveGame(0, true);
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
}

// The comics and claimedList vectors run in parallel, one entry per slot, so a comic that fills
// two claimed slots is returned twice.
std::vector<std::string> Claimed(const VaultInstance& box) {
    std::vector<std::string> claimed;
    for (size_t i = 0; i < box.comics.size(); ++i) {
        if (box.claimedList[i]) {
            claimed.push_back(box.comics[i]);
        }
    }
    return claimed;
}

TEST(Vaults, ABoxEmptiesAcrossARestartWithNoSlotDrawnTwice) {
    TempFolder folder;
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        VaultManager& vaults = StartVaults();
        VaultInstance box;
        ASSERT_TRUE(vaults.FillVaultInstance("Box", vaults.FindOffer("Box"), box));
        ASSERT_EQ(box.comics.size(), 6u);
        std::vector<std::string> drawn;
        ASSERT_TRUE(VaultManager::DrawComics(box, 4, drawn));
        EXPECT_EQ(drawn.size(), 4u);
        EXPECT_EQ(box.claimedComics, 4);
        EXPECT_EQ(box.totalDraws, 4);
        // The draws were made on a local box, so it is handed back to the player before saving;
        // otherwise the restart would not see them.
        CurrentPlayer().SetVaultInstance(box);
        FinishSaving(game);
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntilLoaded());
        VaultInstance box;
        ASSERT_TRUE(CurrentPlayer().GetVaultInstance("Box", box));
        ASSERT_EQ(std::ranges::count(box.claimedList, true), 4);
        const std::vector<std::string> before = Claimed(box);
        std::vector<std::string> rest;
        for (size_t i = 0; i < box.comics.size(); ++i) {
            if (!box.claimedList[i]) {
                rest.push_back(box.comics[i]);
            }
        }

        std::vector<std::string> drawn;
        // A request for 3 with 2 left is refused whole: it logs this error, returns false and
        // claims nothing, rather than handing out the 2 that remain. The expectation is set up
        // before the call that logs.
        ExpectError tooMany("cannot draw 3 comics with 2 left");
        EXPECT_FALSE(VaultManager::DrawComics(box, 3, drawn));
        EXPECT_EQ(Claimed(box), before);
        ASSERT_TRUE(VaultManager::DrawComics(box, 2, drawn));
        // The order of drawing is random, so both lists are sorted; a comic that fills two slots
        // is still compared twice.
        std::ranges::sort(drawn);
        std::ranges::sort(rest);
        EXPECT_EQ(drawn, rest);
        EXPECT_EQ(std::ranges::count(box.claimedList, true), 6);
        EXPECT_EQ(box.claimedComics, 6);
        EXPECT_EQ(box.totalDraws, 6);
    });
}

TEST(Vaults, TheSavedStreamReplaysItsDraws) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    VaultInstance box;
    box.vaultIdentifier = "Box";
    box.comics = {"a", "b", "c", "d", "e", "f"};
    box.claimedList.assign(6, false);
    ASSERT_TRUE(CurrentPlayer().SeedVault("Box", Clock::UtcNow().AddDays(1)));
    TimedPseudoRandom* stream = CurrentPlayer().randomSeeds.Lookup("__VAULT__Box");
    ASSERT_TRUE(stream && stream->random);
    // A copy of the generator's state, not a pointer to it, since the draws advance the original.
    const PseudoRandom saved = *stream->random;
    const auto drawAll = [&] {
        // Each run draws from its own copy, so the original box stays unclaimed; 4 and then 2
        // empty its six slots.
        VaultInstance copy = box;
        std::vector<std::string> all, part;
        EXPECT_TRUE(VaultManager::DrawComics(copy, 4, all));
        EXPECT_TRUE(VaultManager::DrawComics(copy, 2, part));
        all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> once = drawAll();
    *stream->random = saved;
    // With the state put back, the second run repeats the first in the same order. Without that
    // step it would go on from where the first run stopped.
    EXPECT_EQ(drawAll(), once);
    std::vector<std::string> sorted = once;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, box.comics);
}

TEST(Vaults, AvailableOffersComeFromWindowsAndTokens) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    VaultManager& vaults = StartVaults();
    const DateTime now = GameClient::GetCurrentServerTime();
    CurrentPlayer().comicPackTokens.Overwrite("TokenPrice", 2);
    CurrentPlayer().comicPackTokens.Overwrite("WindowedPrice", 1);
    // Each window gives its end before its start. Windowed has two, and its single listed entry
    // carries the end of the two-hour one; Later begins in an hour, so it is not listed yet.
    vaults.SetOfferVisibility({{"Windowed", "", now.AddHours(2), now},
                               {"Windowed", "", now.AddHours(9), now},
                               {"Later", "", now.AddHours(3), now.AddHours(1)},
                               {"Tutorial", "", now.AddHours(2), now.AddHours(-1)},
                               {"Missing", "", now.AddHours(2), now.AddHours(-1)}});
    EXPECT_EQ(vaults.GetOfferVisibilityInfos().size(), 4u) << "the window of a missing offer is dropped";

    std::vector<std::string> listed;
    for (const VaultOfferInfo& info : vaults.GetAvailableOffers()) {
        listed.push_back(info.offerID);
    }
    // Windowed is listed by its window, ByToken by the tokens held for one of its prices. ByToken
    // has no window, so its entry is marked expired even though it is available.
    EXPECT_EQ(listed, (std::vector<std::string>{"Windowed", "ByToken"}));
    const VaultOfferInfo& windowed = vaults.GetAvailableOffers()[0];
    EXPECT_EQ(windowed.expiresAt, now.AddHours(2));
    EXPECT_FALSE(windowed.expired);
    EXPECT_EQ(windowed.tokenCount, std::vector<int64_t>{1});
    const VaultOfferInfo& byToken = vaults.GetAvailableOffers()[1];
    EXPECT_TRUE(byToken.expired);
    // Counts follow the order of the offer's prices: none held for Cheap, 2 for TokenPrice.
    EXPECT_EQ(byToken.tokenCount, (std::vector<int64_t>{0, 2}));
    EXPECT_TRUE(vaults.IsOfferVisible("ByToken"));
    EXPECT_FALSE(vaults.IsOfferVisible("Later"));
    EXPECT_FALSE(vaults.IsOfferVisible("Tutorial")) << "the old tutorial is over";

    // A box filled for a listed offer ends with its window; one for an offer without one lasts the default week.
    VaultInstance box;
    ASSERT_TRUE(vaults.FillVaultInstance("Windowed", vaults.FindOffer("Windowed"), box));
    EXPECT_EQ(box.expiresAt, now.AddHours(2));
    ASSERT_TRUE(vaults.FillVaultInstance("Box", vaults.FindOffer("Box"), box));
    EXPECT_EQ(box.expiresAt, GameClient::GetCurrentServerTime().AddHours(168));

    ExpectError broken("Vault 'Broken' has invalid comic identifier 'NoSuchComic'");
    EXPECT_FALSE(vaults.FillVaultInstance("Broken", vaults.FindOffer("Broken"), box));
}

// A vault's window is the server's: it is listed by the server's time on the device's calendar, so that on a device
// months behind the server it is listed while it runs, and a calendar moved past its end, or back before its start,
// takes it off the list at once, before the server answers again.
TEST(Vaults, AWindowIsListedByTheServersTimeOnTheDevicesCalendar) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    VaultManager& vaults = StartVaults();
    const DateTime device = Clock::UtcNow();
    ActivityResult reply;
    // The reply puts the server 306 days ahead of the device. Moving the device's clock afterwards
    // carries the server's time along by the same number of hours.
    reply.currentTimeStamp = device.AddDays(306);
    GameClient::GetInstance()->HandleActivityResult(reply);
    const DateTime serverNow = reply.currentTimeStamp;
    const struct {
        const char* why;
        int calendarMovedHours;
        bool listed;
    } cases[] = {
        {"the window running", 0, true}, {"the calendar past its end", 3, false}, {"back before its start", -2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device.AddHours(c.calendarMovedHours));
        // The window runs from 1 hour before the server's answer to 2 hours after it, so a
        // calendar moved 3 hours on is an hour past the end, and one moved 2 hours back is an hour
        // before the start.
        vaults.SetOfferVisibility({{"Windowed", "", serverNow.AddHours(2), serverNow.AddHours(-1)}});
        EXPECT_EQ(std::ranges::any_of(vaults.GetAvailableOffers(),
                                      [](const VaultOfferInfo& info) { return info.offerID == "Windowed"; }),
                  c.listed);
    }
    Clock::SetUtcNow(device);
}

TEST(Vaults, APriceIsLockedByItsFirstMatchingCondition) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    CurrentPlayer().comicPackTokens.Overwrite("Owned", 1);
    const auto when = [](bool everPurchased, const char* token, const char* previous, bool locked) {
        VaultPriceVisCondition condition;
        condition.everPurchased = everPurchased;
        condition.ownToken = HString::Create(token);
        condition.prevPackVisible = HString::Create(previous);
        condition.locked = locked;
        return condition;
    };
    VaultPrice price;
    price.lockedByDefault = true;
    EXPECT_TRUE(price.Locked(0, {}));
    price.lockConditions = {when(false, "Owned", "", false)};
    EXPECT_FALSE(price.Locked(0, {}));
    // With no purchase neither condition matches, as the token is not owned, so the default
    // applies and the price is locked. One purchase makes the second match, and its own value,
    // false, replaces the default.
    price.lockConditions = {when(false, "NotOwned", "", false), when(true, "", "", false)};
    EXPECT_TRUE(price.Locked(0, {}));
    EXPECT_FALSE(price.Locked(1, {}));
    // The player owns the token, so the second condition matches in both checks. With PackA
    // visible the first matches too and decides, leaving the price open; with PackB it does not,
    // and the second locks it.
    price.lockConditions = {when(false, "", "PackA", false), when(false, "Owned", "", true)};
    EXPECT_FALSE(price.Locked(0, {"PackA"}));
    EXPECT_TRUE(price.Locked(0, {"PackB"}));
}

// A vault's copy owns its looks; its preload list is the button's pictures, then the page's.
TEST(Vaults, AnOfferCopiesItsLooksDeeplyAndListsButtonThenPage) {
    const auto picture = [](const char* path) {
        DynamicTextureSubstitutionSpec spec;
        spec.imagePath = FilePath(HString::Create(path), TextureType::Vault);
        return spec;
    };
    VaultOffer offer;
    offer.storeButtonDisplayConfiguration->dynamicBackgroundTextureList = {picture("button")};
    offer.comicPackOfferPageDisplayConfiguration->dynamicTextureList = {picture("page")};
    VaultOffer copy;
    copy.CopyFrom(offer);
    // Emptied after the copy is made: if the copy shared this configuration, its button picture
    // would be gone and the list would hold one asset, not two.
    offer.storeButtonDisplayConfiguration->dynamicBackgroundTextureList.clear();

    std::vector<AssetDefinition> assets;
    copy.GetContent(assets, HString::Create("Store"));
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].asset, picture("button").imagePath);
    EXPECT_EQ(assets[1].asset, picture("page").imagePath);
}

}  // namespace
}  // namespace tsr
