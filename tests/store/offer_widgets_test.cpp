#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "screens/store/ui_combined_store_bundle_offer.h"
#include "screens/store/ui_combined_store_comic_offer.h"
#include "screens/store/ui_combined_store_vault_offer.h"
#include "screens/store/ui_vault_reward.h"
#include "store/combined/combined_store_offers.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class OfferWidgets : public testing::Test {
protected:
    template <class Widget>
    Widget& Make(std::string_view templateName) {
        SceneObject& root = Templates::Instantiate(templateName, &ui.Root());
        return Deref(root.GetComponent<Widget>());
    }

    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
};

CombinedStoreComicPackData Pack(std::string id, int orix) {
    CombinedStoreComicPackData pack;
    pack.packId = std::move(id);
    pack.costOrix = orix;
    pack.numComics = 1;
    return pack;
}

// An offer's art is clipped to a square: each corner of it lies inside the card's rounded corner, so that none shows
// beside the card's outline.
TEST_F(OfferWidgets, AnOffersArtStaysInsideTheCardsRoundedCorners) {
    constexpr float kCornerRadius = 32;
    const std::pair<const char*, const char*> cards[] = {{"store/bundle_offer", "backgroundHolder"},
                                                         {"store/comic_offer", "dynamicImageRegistrationPointHolder"},
                                                         {"store/vault_offer", "art"}};
    for (const auto& [name, artNode] : cards) {
        SCOPED_TRACE(name);
        SceneObject& card = Templates::Instantiate(name, &ui.Root());
        ui.Step();
        const Rect outer = card.GetTransform().WorldRect();
        const Rect art = Deref(card.Find(artNode)).GetTransform().WorldRect();
        for (const Vec2 corner :
             {art.Min(), art.Max(), Vec2{art.Min().x, art.Max().y}, Vec2{art.Max().x, art.Min().y}}) {
            // The middle of the card's rounded corner nearest to this one.
            const Vec2 middle{std::clamp(corner.x, outer.Min().x + kCornerRadius, outer.Max().x - kCornerRadius),
                              std::clamp(corner.y, outer.Min().y + kCornerRadius, outer.Max().y - kCornerRadius)};
            EXPECT_LE(Length(corner - middle), kCornerRadius) << corner.x << ", " << corner.y;
        }
        DestroyImmediate(&card);
    }
}

// Placeholders may stand anywhere in an offer's list of packs: each button still buys the pack that it shows.
TEST_F(OfferWidgets, EachPackButtonStandsForThePackThatItShows) {
    UICombinedStoreComicOffer& card = Make<UICombinedStoreComicOffer>("store/comic_offer");
    CombinedStoreComicOfferView view;
    view.offer = std::make_shared<CombinedStoreComicOffer>();
    view.offer->offerData.offerId = "Tidefair";
    view.offer->packs = {Pack("Empty", 0), Pack("Tidefair", 300), Pack("", 0), Pack("TidefairThree", 800)};
    card.Setup(view);
    EXPECT_EQ(card.PackIndexOfButton(0), 1);
    EXPECT_EQ(card.PackIndexOfButton(1), 3);
    EXPECT_EQ(card.PackIndexOfButton(2), -1) << "no third real pack";
    EXPECT_EQ(card.GetPack(card.PackIndexOfButton(1))->packId, "TidefairThree");
    EXPECT_EQ(TestUI::Text("comicPackButtons1/costPanelCurrencyValueNewNumberMain"), "800");
    EXPECT_FALSE(TestUI::Shows("comicPackButtons2")) << "two packs";
}

// A banner longer than the card is wide goes on in a second line inside the card, on its own backing, under the
// title: it neither runs past the card's edge nor shrinks over the title.
TEST_F(OfferWidgets, ALongBannerWrapsInsideTheCardUnderTheTitle) {
    UICombinedStoreComicOffer& card = Make<UICombinedStoreComicOffer>("store/comic_offer");
    CombinedStoreComicOfferView view;
    view.offer = std::make_shared<CombinedStoreComicOffer>();
    view.offer->offerData.offerId = "Standard";
    view.offer->offerData.titleLocToken = "Store_Offer_Standard_Title";
    view.offer->offerData.bannerLocToken = "Store_Offer_Standard_Banner";
    view.offer->packs = {Pack("Standard", 300)};
    card.Setup(view);
    ui.Step();
    const std::string banner = "detailsTextdetailOfferBannerDetailOfferBannerTxtLabel";
    ASSERT_GT(TestUI::Text(banner).size(), 60U);
    Label& label = Deref(Deref(card.GetTransform().FindDescendant(banner)).Object().GetComponent<Label>());
    EXPECT_GE(label.LineCount(), 2);
    TestUI::ExpectTextAtItsSizeInside(banner, "header");
    const Rect text = TestUI::WorldRect(banner);
    const Rect backing = TestUI::WorldRect("mcDetailTextDetailOfferBannerDetailOfferBannerArt");
    EXPECT_EQ(backing.Intersection(text), text) << "its backing holds it";
    EXPECT_LE(text.Max().y, TestUI::WorldRect("titleTextLabel").Min().y + 0.5f) << "under the title";
    EXPECT_LE(card.GetTransform().WorldRect().Min().x, text.Min().x);
    EXPECT_LE(text.Max().x, card.GetTransform().WorldRect().Max().x);
}

TEST_F(OfferWidgets, ATokenPackWithoutTokensIsDisabledUnlessTheOfferShowsSuch) {
    for (const bool showZero : {false, true}) {
        SCOPED_TRACE(showZero);
        UICombinedStoreComicOffer& card = Make<UICombinedStoreComicOffer>("store/comic_offer");
        CombinedStoreComicOfferView view;
        view.offer = std::make_shared<CombinedStoreComicOffer>();
        view.offer->offerData.offerId = "Tokens";
        view.offer->offerData.tokenOnlyOffer = true;
        view.offer->offerData.showPacksWithZeroTokens = showZero;
        view.offer->packs = {Pack("Standard", 0)};
        card.Setup(view);
        EXPECT_EQ(card.PackFullyDisabled(0), !showZero);
        card.Object().SetActive(false);
    }
}

CombinedStoreVaultPackData Price(int draws, int heroPoints) {
    CombinedStoreVaultPackData pack;
    pack.priceId = "Price" + std::to_string(draws);
    pack.drawCount = draws;
    pack.costHeroPoints = heroPoints;
    return pack;
}

// A pack that the player holds tokens for shows how many, counted as the language counts: "1 token".
TEST_F(OfferWidgets, AComicPackAndAVaultCountTheTokensHeldInWordsThatAgreeWithTheirNumber) {
    for (const int64_t tokens : {1, 2}) {
        SCOPED_TRACE(tokens);
        const std::string expected = tokens == 1 ? "1 token" : "2 tokens";
        UICombinedStoreComicOffer& comics = Make<UICombinedStoreComicOffer>("store/comic_offer");
        CombinedStoreComicOfferView comicView;
        comicView.offer = std::make_shared<CombinedStoreComicOffer>();
        comicView.offer->offerData.offerId = "Standard";
        comicView.offer->packs = {Pack("Standard", 300)};
        comicView.offer->packs[0].haveTokensCount = tokens;
        comics.Setup(comicView);
        EXPECT_EQ(TestUI::Text("comicPackButtons0/tokenOverlayComicPackTokenCountLabel"), expected);
        comics.Object().SetActive(false);

        UICombinedStoreVaultOffer& vault = Make<UICombinedStoreVaultOffer>("store/vault_offer");
        CombinedStoreVaultOfferView vaultView;
        vaultView.offer = std::make_shared<CombinedStoreVaultOffer>();
        vaultView.offer->offerData.offerId = "EmberVault";
        vaultView.offer->packs = {Price(1, 30)};
        vaultView.offer->packs[0].haveTokensCount = tokens;
        vault.Setup(vaultView);
        EXPECT_EQ(TestUI::Text("packButtons0/tokenOverlayComicPackTokenCountLabel"), expected);
        vault.Object().SetActive(false);
    }
}

// The tokens held stand on the pack's button at their size: a pack's count over its call to open, neither over the
// other, and a vault's count, for one token as for many.
TEST_F(OfferWidgets, TheTokensHeldReadInsideThePackButtonClearOfItsCallToOpen) {
    for (const int64_t tokens : {1, 12}) {
        SCOPED_TRACE(tokens);
        UICombinedStoreComicOffer& comics = Make<UICombinedStoreComicOffer>("store/comic_offer");
        CombinedStoreComicOfferView comicView;
        comicView.offer = std::make_shared<CombinedStoreComicOffer>();
        comicView.offer->offerData.offerId = "Standard";
        comicView.offer->offerData.getYourCoversLocToken = "UI_CombinedStore_GetCover";
        comicView.offer->packs = {Pack("Standard", 300)};
        comicView.offer->packs[0].haveTokensCount = tokens;
        comics.Setup(comicView);
        ui.Step();
        const std::string count = "comicPackButtons0/tokenOverlayComicPackTokenCountLabel";
        const std::string call = "comicPackButtons0/tokenOverlayGetYourCoversTokenOverlayTxtLabel";
        ASSERT_FALSE(TestUI::Text(call).empty());
        TestUI::ExpectTextAtItsSizeInside(count, "storeButton");
        TestUI::ExpectTextAtItsSizeInside(call, "storeButton");
        EXPECT_GE(TestUI::WorldRect(call).Size().y, 28) << "the call to open has no room of its own";
        EXPECT_FALSE(TestUI::WorldRect(count).Overlaps(TestUI::WorldRect(call))) << "the count lies over its call";
        EXPECT_GT(TestUI::WorldRect(count).Min().y, TestUI::WorldRect(call).Max().y) << "the count stands above";
        comics.Object().SetActive(false);

        UICombinedStoreVaultOffer& vault = Make<UICombinedStoreVaultOffer>("store/vault_offer");
        CombinedStoreVaultOfferView vaultView;
        vaultView.offer = std::make_shared<CombinedStoreVaultOffer>();
        vaultView.offer->offerData.offerId = "EmberVault";
        vaultView.offer->packs = {Price(1, 30)};
        vaultView.offer->packs[0].haveTokensCount = tokens;
        vault.Setup(vaultView);
        ui.Step();
        TestUI::ExpectTextAtItsSizeInside("packButtons0/tokenOverlayComicPackTokenCountLabel", "tokenOverlay");
        vault.Object().SetActive(false);
    }
}

// The card has four price buttons: a fifth price is left off, not written past them.
TEST_F(OfferWidgets, AVaultShowsAtMostFourPrices) {
    UICombinedStoreVaultOffer& card = Make<UICombinedStoreVaultOffer>("store/vault_offer");
    CombinedStoreVaultOfferView view;
    view.offer = std::make_shared<CombinedStoreVaultOffer>();
    view.offer->offerData.offerId = "EmberVault";
    view.offer->packs = {Price(1, 30), Price(3, 80), Price(5, 120), Price(10, 220), Price(0, 0)};
    view.offer->packs[1].discounted = true;
    view.offer->packs[1].discountCostHeroPoints = 40;
    card.Setup(view);
    EXPECT_EQ(card.ShownPackCount(), 4);
    EXPECT_TRUE(TestUI::Shows("packButtons3"));
    EXPECT_EQ(TestUI::Text("packButtons1/dailyNewNumberMainDiscount"), "40");
    EXPECT_EQ(TestUI::Text("packButtons1/dailyNewNumberMain"), "80");
}

// A price in two currencies charges both, so its button shows both, at the daily deal's price too.
TEST_F(OfferWidgets, AVaultPriceInTwoCurrenciesShowsBoth) {
    UICombinedStoreVaultOffer& card = Make<UICombinedStoreVaultOffer>("store/vault_offer");
    CombinedStoreVaultOfferView view;
    view.offer = std::make_shared<CombinedStoreVaultOffer>();
    view.offer->offerData.offerId = "EmberVault";
    view.offer->packs = {Price(1, 30), Price(3, 80)};
    for (CombinedStoreVaultPackData& pack : view.offer->packs) {
        pack.costOrix = 1200;
        pack.discountCostHeroPoints = 40;
        pack.discountCostOrix = 600;
    }
    view.offer->packs[1].discounted = true;
    card.Setup(view);
    EXPECT_EQ(TestUI::Text("packButtons0/costNewNumberMain"), "30  <sprite name=\"currency/orix\">1,200");
    EXPECT_EQ(TestUI::Text("packButtons1/dailyNewNumberMain"), "80  <sprite name=\"currency/orix\">1,200");
    EXPECT_EQ(TestUI::Text("packButtons1/dailyNewNumberMainDiscount"), "40  <sprite name=\"currency/orix\">600");
}

TEST_F(OfferWidgets, ABundleWithoutAFeaturedComicListsEveryItemInTheWideListAndFallsBackToPurple) {
    UICombinedStoreBundleOffer& card = Make<UICombinedStoreBundleOffer>("store/bundle_offer");
    auto data = std::make_shared<CombinedStoreBundleOfferData>();
    data->offerId = "Crate";
    data->backgroundColor = static_cast<ColorType>(12);
    data->priceCurrencyType = CurrencyType::Orix;
    data->priceCurrencyAmount = 300;
    data->customPriceString = "$4.99";
    data->currentlyAvailable = true;
    data->currencyRewards = {{CurrencyType::Orix, 1500}, {CurrencyType::HeroPoints, 0}};
    CombinedStoreBundleOfferView view;
    view.offer = CombinedStoreBundleOffer(data, {});
    card.Setup(view);
    ASSERT_EQ(card.BundleContents().size(), 1u) << "a currency of 0 is left out";
    EXPECT_EQ(card.BundleContents()[0].currencyType, "Orix");
    EXPECT_TRUE(TestUI::Shows("bundleContentScrollerContentWide"));
    EXPECT_FALSE(TestUI::Shows("bundleContentScrollerContent"));
    EXPECT_EQ(Deref(card.Object().Find("bundleBackgrounds")).GetComponent<SimpleAnimator>()->Label(), "Purple");
    EXPECT_EQ(Deref(card.Object().Find("buttonArt")).GetComponent<SimpleAnimator>()->Label(), "RealMoney");
    EXPECT_EQ(TestUI::Text("buttonArtLabel"), "$4.99");
    // Without a cover its place goes too, and the title takes the card's width from its left edge.
    ui.Settle();
    EXPECT_FALSE(TestUI::Shows("featured"));
    EXPECT_LT(TestUI::WorldRect("texts").x - card.GetTransform().WorldRect().x, 100) << "no empty half before them";
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The pull without a cover: a tap in each stage moves it on, and it ends once, at the first icon moment after the
// spin-down, without projecting anything.
TEST(VaultPull, TapsSkipAheadAndTheWindowEndsOnce) {
    TestUI ui;
    ui.Spawn<GameStateData>();
    // The drawn comic, an item with no cover to project, follows in the store.
    ui.SetCondition("CombinedStoreRewardFlow", true);
    UIVaultReward::QueueVaultPull({});
    UIVaultReward& pull = ui.Open<UIVaultReward>("UIVaultReward");
    ui.TakeTriggers();
    EXPECT_EQ(pull.VaultState(), UIVaultReward::kVaultStateClosing);
    EXPECT_FALSE(pull.HasCoverImage());
    pull.OnVaultOpenClick();
    EXPECT_EQ(pull.VaultState(), UIVaultReward::kVaultStateIconCycle) << "a tap while closing";
    pull.OnVaultOpenClick();
    EXPECT_EQ(pull.VaultState(), UIVaultReward::kVaultStateIconCycleSpinDown);
    for (int frame = 0; frame < 400 && ui.TakeTriggers().empty(); ++frame) {
        ASSERT_NE(frame, 399) << "the pull never ended";
        ui.Step();
    }
    for (int frame = 0; frame < 200; ++frame) {
        ui.Step();
    }
    EXPECT_EQ(ui.TakeTriggers(), "") << "Done fires once";
}

// With a cover, a touch in the icon cycle spins the inner door down, and the vault opens on the cover and ends.
TEST(VaultPull, WithACoverTheVaultOpensAndEnds) {
    TestUI ui;
    ui.Spawn<GameStateData>();
    UIVaultReward::QueueVaultPull(SpriteReference("art/portraits/kessa"));
    // The window goes in the frame that ends it.
    const Ref<UIVaultReward> pull = &ui.Open<UIVaultReward>("UIVaultReward");
    ui.TakeTriggers();
    EXPECT_TRUE(pull->HasCoverImage());
    std::string triggers;
    for (int frame = 0; frame < 2000 && triggers.empty(); ++frame) {
        ui.Step();
        if (pull && pull->VaultState() == UIVaultReward::kVaultStateIconCycle) {
            pull->OnVaultOpenClick();
        }
        triggers = ui.TakeTriggers();
    }
    EXPECT_EQ(triggers, "Done");
    EXPECT_EQ(UIVaultReward::queuedCoverPath, SpriteReference("art/portraits/kessa"));
}

}  // namespace
}  // namespace tsr
