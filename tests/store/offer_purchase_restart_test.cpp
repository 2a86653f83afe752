#include <gtest/gtest.h>
#include <signal.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/store_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/store_wall_widgets.h"
#include "screens/store/ui_currency_purchase_just_in_time.h"
#include "store/combined/combined_store_comic_purchase.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_vault_purchase.h"
#include "store/commerce/local_billing_service.h"
#include "store/kelm_commerce.h"
#include "store/vault_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

using State = CombinedStorePurchaseState;

int64_t HeroPoints() {
    return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
}

enum class Kind { Pack, Vault, DailyBundle };

const DateTime kBundleEnd(2027, 1, 5);

// What the purchase gives: the comics in the roster and the rewards cache, the vault's draws, or the bundle bought.
int Holdings(Kind kind) {
    if (kind == Kind::DailyBundle) {
        return CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", kBundleEnd) ? 1 : 0;
    }
    if (kind == Kind::Vault) {
        VaultInstance box;
        return CurrentPlayer().GetVaultInstance("EmberVault", box) ? box.claimedComics : 0;
    }
    return static_cast<int>(CurrentPlayer().GetAllComics().size() + CurrentPlayer().GetAllPendingRewards().size());
}

// The game on a data folder that outlives it, with real money on sale and the store's offers open.
class Launch {
public:
    explicit Launch(const std::filesystem::path& folder) : game({.dataFolder = folder}) {
        EXPECT_TRUE(game.RunUntilLoaded());
        Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        VaultManager::GetInstance()->RefreshAvailableOffers();
        EXPECT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
        game.Step(5);
        game.TakeTriggers();
    }

    void SaveNow() {
        CurrentPlayer().SaveToSaveGame(0, false);
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    }

    // Ticks the purchase each frame, as the store does.
    bool TickUntil(CombinedStorePurchase& purchase, const std::function<bool()>& done, float seconds = 30) {
        return game.RunUntil(
            [&] {
                if (!purchase.HasCompleted()) {
                    purchase.Tick();
                }
                return done();
            },
            seconds);
    }

    // Buys the top-up's Hero Points pack through the local billing service: the smallest that covers the need.
    void PressTopUpPack() {
        const char* pack = GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints] > 100
                               ? "HeroPoints220"
                               : "HeroPoints100";
        auto* topUp = dynamic_cast<CurrencyPurchaseJustInTime*>(TestUI::Find("UICurrencyPurchaseJustInTime"));
        ASSERT_TRUE(topUp) << "the top-up is open";
        StoreWallItemMC* item = nullptr;
        for (const Ref<StoreWallMC>& wall : topUp->StoreWalls()) {
            if (StoreWallItemMC* found = wall ? wall->GetWallItem("JustInTimeHeroPoints", pack) : nullptr) {
                item = found;
            }
        }
        ASSERT_TRUE(item);
        item->OnClickedItem();
        game.Settle();
    }

    void RunUntilNoPurchase() {
        ASSERT_TRUE(game.RunUntil(
            [] {
                return !KelmCommerce::Inst()->GetCurrentPurchaseData() &&
                       KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::None;
            },
            40));
        game.Step(3);
    }

    TestGame game;
};

// A purchase in Hero Points that the top-up must first make affordable: a heroic pack, one draw of the Ember Vault, or
// the novice's dawn bundle.
std::shared_ptr<CombinedStorePurchase> Buy(Kind kind) {
    if (kind == Kind::DailyBundle) {
        auto data = std::make_shared<CombinedStoreBundleOfferData>();
        data->offerId = "Dawn";
        data->dailyBundleDefinitionId = "DawnBundle_Novice";
        data->priceCurrencyType = CurrencyType::HeroPoints;
        data->priceCurrencyAmount = 40;
        data->endTime = kBundleEnd;
        data->currencyRewards = {{CurrencyType::Orix, 300}};
        return CombinedStoreBundlePurchase::Construct(CombinedStoreBundleOffer{data, {}}, std::nullopt, "daily_bundle");
    }
    if (kind == Kind::Vault) {
        static CombinedStoreVaultOffer offer;
        offer.offerData.offerId = "EmberVault";
        offer.packs.assign(1, {});
        offer.packs[0].priceId = "EmberVault_One";
        offer.packs[0].drawCount = 1;
        offer.packs[0].costHeroPoints = 30;
        offer.rewards.assign(12, {"Orix100", false, 0});
        return std::make_shared<CombinedStoreVaultPurchase>(&offer, 0);
    }
    static CombinedStoreComicOffer offer;
    offer.offerData.offerId = "Standard";
    offer.packs.assign(1, {});
    offer.packs[0].packId = "Heroic";
    offer.packs[0].numComics = 1;
    offer.packs[0].costHeroPoints = 200;
    return std::make_shared<CombinedStoreComicPurchase>(nullptr, &offer, 0, 0);
}

int64_t Price(Kind kind) {
    return kind == Kind::Pack ? 200 : kind == Kind::Vault ? 30 : 40;
}

// The Hero Points that the vault's draws paid out: its box holds piles of 25.
int64_t DrawnHeroPoints(Kind kind) {
    VaultInstance box;
    if (kind != Kind::Vault || !CurrentPlayer().GetVaultInstance("EmberVault", box)) {
        return 0;
    }
    int64_t paidOut = 0;
    for (size_t i = 0; i < box.comics.size(); ++i) {
        paidOut += box.claimedList[i] && box.comics[i] == "HeroPoints25" ? 25 : 0;
    }
    return paidOut;
}

// The Hero Points that the top-up's pack brings.
int64_t TopUp(Kind kind) {
    return kind == Kind::Pack ? 220 : 100;
}

// A moment at which a launch is killed, and what the launch does up to it.
struct RestartStage {
    const char* why;
    std::function<void(Launch&, CombinedStorePurchase&)> upToTheKill;
    bool topUpBought;
};

const std::vector<RestartStage>& RestartStages() {
    static const std::vector<RestartStage> stages = {
        {"the confirmation open, nothing bought", [](Launch&, CombinedStorePurchase&) {}, false},
        {"the top-up's pack charged, the store's answer not heard",
         [](Launch& t, CombinedStorePurchase&) {
             LocalBillingService::Get().loseNextPurchaseReport = true;
             t.PressTopUpPack();
             ASSERT_TRUE(t.game.RunUntil([] { return LocalBillingService::Get().purchasesCharged == 1; }, 20));
             t.game.Step(5);
         },
         true},
        {"the top-up's pack granted, not yet saved",
         [](Launch& t, CombinedStorePurchase&) {
             t.PressTopUpPack();
             ASSERT_TRUE(t.game.RunUntil(
                 [] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::PreFinalize; }, 20));
         },
         true},
        {"the purchase confirmed and paid, its save not yet written",
         [](Launch& t, CombinedStorePurchase& purchase) {
             t.PressTopUpPack();
             t.RunUntilNoPurchase();
             // What the top-up bought is shown, and taken, before the purchase that it paid for goes on.
             ASSERT_TRUE(t.game.CloseTopUpThanks());
             ASSERT_TRUE(t.TickUntil(
                 purchase, [] { return GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded.IsEmpty(); }));
             ASSERT_TRUE(t.TickUntil(purchase, [] { return TestUI::State("Dialogs") == "ConfirmationPopup"; }, 5));
             GameStateData::Inst()->confirmationPopupConfirmed = true;
             purchase.Tick();
             ASSERT_NE(purchase.GetPurchaseState(), State::Failed);
             ASSERT_NE(purchase.GetPurchaseState(), State::Cancelled);
         },
         true},
        {"the purchase confirmed, paid and saved",
         [](Launch& t, CombinedStorePurchase& purchase) {
             t.PressTopUpPack();
             t.RunUntilNoPurchase();
             // What the top-up bought is shown, and taken, before the purchase that it paid for goes on.
             ASSERT_TRUE(t.game.CloseTopUpThanks());
             ASSERT_TRUE(t.TickUntil(
                 purchase, [] { return GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded.IsEmpty(); }));
             GameStateData::Inst()->confirmationPopupConfirmed = true;
             // A bundle then waits for its rewards to be shown.
             ASSERT_TRUE(t.TickUntil(purchase, [&] { return purchase.GetPurchaseState() != State::Waiting; }, 5));
             t.SaveNow();
         },
         true},
    };
    return stages;
}

// Each purchase of the store that the top-up has to pay for, killed at a stage and then launched twice more: the
// top-up's pack is granted once, and the comic is either paid for and held, or neither. Each kind at each stage is a
// test of its own, so that they run side by side.
class OfferPurchaseRestart : public testing::TestWithParam<std::tuple<Kind, size_t>> {};

TEST_P(OfferPurchaseRestart, AKilledPurchaseIsSettledOnceAtTheNextLaunches) {
    const auto [kind, stageIndex] = GetParam();
    const RestartStage& stage = RestartStages()[stageIndex];
    SCOPED_TRACE(std::string(kind == Kind::Pack ? "pack: " : kind == Kind::Vault ? "vault: " : "bundle: ") + stage.why);
    TempFolder folder;
    const auto before = folder.Path() / "before.txt";
    InKilledProcess([&] {
        Launch t(folder.Path() / "data");
        CurrentPlayer().GrantCurrencies({{CurrencyType::HeroPoints, 10 - HeroPoints()}}, {});
        t.SaveNow();
        std::ofstream(before) << Holdings(kind);
        std::shared_ptr<CombinedStorePurchase> purchase = Buy(kind);
        ASSERT_EQ(purchase->GetPurchaseState(), State::Waiting);
        t.game.Settle();
        stage.upToTheKill(t, *purchase);
        raise(SIGKILL);
    });
    int held = 0;
    std::ifstream(before) >> held;
    for (int launch = 0; launch < 2; ++launch) {
        InFreshProcess([&] {
            Launch t(folder.Path() / "data");
            t.RunUntilNoPurchase();
            t.game.RunFor(2);
            t.RunUntilNoPurchase();
            const int64_t bought = stage.topUpBought ? TopUp(kind) : 0;
            const bool got = Holdings(kind) != held;
            EXPECT_EQ(Holdings(kind), held + (got ? 1 : 0)) << "launch " << launch;
            EXPECT_EQ(HeroPoints(), 10 + bought - (got ? Price(kind) : 0) + DrawnHeroPoints(kind))
                << "launch " << launch;
            EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
        });
    }
}

INSTANTIATE_TEST_SUITE_P(KindsAndStages, OfferPurchaseRestart,
                         testing::Combine(testing::Values(Kind::Pack, Kind::Vault, Kind::DailyBundle),
                                          testing::Range<size_t>(0, RestartStages().size())),
                         [](const testing::TestParamInfo<OfferPurchaseRestart::ParamType>& info) {
                             const Kind kind = std::get<0>(info.param);
                             return fmt::format("{}_Stage{}",
                                                kind == Kind::Pack    ? "Pack"
                                                : kind == Kind::Vault ? "Vault"
                                                                      : "Bundle",
                                                std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tsr
