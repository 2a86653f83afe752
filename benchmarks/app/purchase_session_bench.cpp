#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "game_run.h"

#include "content/records/kelm_feature.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "engine/base/checked.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "save/current_player.h"
#include "save/file/save_game.h"
#include "save/player_data.h"
#include "store/commerce/mobile_commerce_manager.h"
#include "store/kelm_commerce.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

// One process of the game through a long session of real-money purchases, against its local server: each purchase is
// saved to the server before the store is asked and again once granted, and every save serialises, encodes and uploads
// the whole record, whose purchase lists hold each order of the last 30 days. Random play bought some 29 packs for each
// 1,000 inputs; a round here is those 29, with a minute of the game's clock after them.
namespace tsr {
namespace {

constexpr int kRounds = 40;
constexpr int kPurchasesARound = 29;
constexpr char kItem[] = "hero_points_100";

// Of every thread of the process, the game's and its server's, in the kernel and out of it: less swayed than the real
// time by what else the machine runs.
double ProcessorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class CountResults : public TransactionResultCallback {
public:
    void OnComplete(EPurchaseResult result) override {
        ++answered;
        succeeded += result == EPurchaseResult::ResultSuccess ? 1 : 0;
    }
    int answered = 0;
    int succeeded = 0;
};

std::shared_ptr<PurchaseContext> HeroPointsContext() {
    auto context = std::make_shared<PurchaseContext>();
    context->storeBundleID = "HeroPoints100";
    context->storeFrontID = "Currency";
    context->purchaseableItems.AddCurrency({CurrencyType::HeroPoints, 100});
    context->fUSDPrice = 0.99f;
    return context;
}

// The first round's and the last's: `s` their real time, `cpu_s` the processor time of the process in them, `rss_MiB`
// the process's resident memory after them; `orders` the record's granted orders at the end, and `record_kB` its JSON;
// `idle_rss_MiB` the resident memory of the next start on that save, after a minute of its clock.
void LongSessionOfPurchases(benchmark::State& state) {
    try {
        for (auto _ : state) {
            TempFolder folder;
            Report(state, InChild([&](Figures& out) {
                       TestGame game({.dataFolder = folder.Path(), .keepRequests = false});
                       if (!game.RunUntilLoaded()) {
                           throw std::runtime_error("The game did not load.");
                       }
                       CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
                       // As a player who buys has: the server takes it from the first save that it stores.
                       CurrentPlayer().playerName = "Quillon";
                       if (!game.RunUntil(
                               [] {
                                   const auto* store =
                                       dynamic_cast<MobileCommerceManager*>(CommerceManager::Inst().Get());
                                   return store && store->HasAllItemInfo();
                               },
                               5)) {
                           throw std::runtime_error("The store did not come.");
                       }
                       KelmCommerce& commerce = Deref(KelmCommerce::Inst().Get());
                       const auto results = std::make_shared<CountResults>();
                       for (int round = 1; round <= kRounds; ++round) {
                           const auto started = std::chrono::steady_clock::now();
                           const double processorBefore = ProcessorSeconds();
                           for (int purchase = 0; purchase < kPurchasesARound; ++purchase) {
                               const int before = results->answered;
                               commerce.PurchaseItemAndSaveGame(kItem, HeroPointsContext(), results);
                               if (!game.RunUntil([&] { return results->answered > before; }, 40)) {
                                   throw std::runtime_error(
                                       fmt::format("Purchase {} of round {} was not answered.", purchase + 1, round));
                               }
                           }
                           game.RunFor(60);
                           const double seconds =
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                           if (round == 1 || round == kRounds) {
                               const std::string name = round == 1 ? "first" : "last";
                               out[name + "_s"] = seconds;
                               out[name + "_cpu_s"] = ProcessorSeconds() - processorBefore;
                               out[name + "_rss_MiB"] = ResidentMiB("VmRSS");
                           }
                       }
                       if (results->succeeded != kRounds * kPurchasesARound) {
                           throw std::runtime_error(fmt::format("{} of the purchases succeeded.", results->succeeded));
                       }
                       out["orders"] = static_cast<double>(CurrentPlayer().grantedOrders.Count());
                       out["record_kB"] =
                           static_cast<double>(ToJsonText(CurrentPlayer(), SaveGame::kWriteOptions).size()) / 1024;
                   }));
            // The next start on that save, left idle for a minute of its clock.
            Report(state, InChild([&](Figures& out) {
                       TestGame game({.dataFolder = folder.Path(), .keepRequests = false});
                       if (!game.RunUntilLoaded()) {
                           throw std::runtime_error("The game did not load again.");
                       }
                       game.RunFor(60);
                       out["idle_rss_MiB"] = ResidentMiB("VmRSS");
                   }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(LongSessionOfPurchases)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
