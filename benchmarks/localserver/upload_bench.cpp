#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_run.h"

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "localserver/database.h"
#include "localserver/local_server.h"
#include "support/engine/test_engine.h"

// The local server's answer to the upload of a record of many orders, as a long session of real-money purchases makes
// one: each order lies in the record three times (`GrantedOrders`, `CompletedIAPTable`, `CompletedIAPPurchases`), some
// 675 bytes in all. What is measured is the real time of an upload, and the resident memory that the server holds
// once uploads have come to each of its threads.
namespace tsr {
namespace {

constexpr int kUploads = 96;

// The rest of a player's record, about as large as a player's of a few weeks.
std::string RestOfRecord() {
    std::string rest;
    for (int comic = 0; comic < 300; ++comic) {
        rest += fmt::format(
            R"({}"{}": {{"Type": "ComicProgressData_Character", "InstanceID": {}, "CharacterProgress": {{"Identifier": )"
            R"("hero_{}", "Recruited": true, "XPLevel": 12, "EffectiveLevel": 40, "AbilitySlotUpgradeLevels": [3, 2, 1]}}}})",
            comic == 0 ? "" : ", ", comic, comic, comic % 40);
    }
    return R"("ComicProgressData": {)" + rest + "}";
}

std::string RecordOf(int orders) {
    std::string granted;
    std::string completed;
    std::string purchases;
    for (int order = 0; order < orders; ++order) {
        const std::string id = fmt::format("GPA.3391-4417-2201-{:05}", order);
        const char* comma = order == 0 ? "" : ", ";
        granted += fmt::format(
            R"({}"{}": {{"Context": {{"item_id": "HeroPoints100", "store_front_id": "Currency", "purchaseableItems": )"
            R"({{"currencies": [{{"type": "HeroPoints", "amount": 100}}], "comics": [], "boosts": []}}, "s_price": )"
            R"("$0.99", "f_price": 0.99, "usd_price": 0.99, "currency_code": "USD", "unique_id": )"
            R"("6b1f0c52-9d3e-4c1a-8f7e-{:012}", "AnalyticsCurrencyType": "Premium"}}, "itemId": "hero_points_100", )"
            R"("TimeStamp": {}, "State": "Completed", "Result": "ResultSuccess"}})",
            comma, id, order, 1798761600000 + order * 60000);
        completed += fmt::format(R"({}"{}": {})", comma, id, 1798761600000 + order * 60000);
        purchases += fmt::format(R"({}"{}": "6b1f0c52-9d3e-4c1a-8f7e-{:012}")", comma, id, order);
    }
    return fmt::format(R"({{"SaveLineage": "bench-line", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, {}, )"
                       R"("GrantedOrders": {{{}}}, "CompletedIAPTable": {{{}}}, "CompletedIAPPurchases": {{{}}}}})",
                       RestOfRecord(), granted, completed, purchases);
}

// The upload of the record under that counter, from one device; the real time that it took.
double Upload(const server::LocalServer& server, ByteView zipped, int counter) {
    HttpExchange exchange("POST", server.Origin() + "/v3/save/slot_0/");
    exchange.requestHeaders.Set("X-Halvix-Device-Id", "bench-device");
    exchange.requestHeaders.Set("X-Halvix-Save-Counter", std::to_string(counter));
    exchange.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(zipped)));
    exchange.requestBody.assign(zipped.begin(), zipped.end());
    const auto started = std::chrono::steady_clock::now();
    exchange.Send();
    exchange.Wait();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (exchange.StatusCode() != 200) {
        throw std::runtime_error(fmt::format("The upload was answered {}: {}", exchange.StatusCode(), exchange.Text()));
    }
    return seconds;
}

// Orders that the server was told of before the window that it sends, as an account that has bought for a year holds:
// kept under the device's player.
void KeepOlderOrders(const server::LocalServer& server, const std::filesystem::path& file, int orders) {
    HttpExchange exchange("GET", server.Origin() + "/v3/activity/refresh/");
    exchange.requestHeaders.Set("X-Halvix-Device-Id", "bench-device");
    exchange.Send();
    exchange.Wait();
    const std::string player = Json::Parse(exchange.Text())["player_guid"].AsText();
    server::Database db(file);
    server::Transaction transaction(db);
    for (int order = 0; order < orders; ++order) {
        db.Execute(
            "INSERT INTO purchase_orders VALUES (?, ?, '{\"Context\": {}}', ?)",
            {player, fmt::format("GPA.1180-0001-{:06}", order), Clock::UtcNow().AddDays(-400).ToUnixMilliseconds()});
    }
    transaction.Commit();
}

// With 0 and with 1,200 orders, as the record of a session of a thousand purchases holds, and with 1,200 and 20,000
// kept from before: `upload_ms` is the median upload, `rss_first_MiB` the process after the first upload and
// `rss_MiB` after all of them, `rss_grown_MiB` the difference.
void UploadOfManyOrders(benchmark::State& state) {
    const int orders = static_cast<int>(state.range(0));
    const int older = static_cast<int>(state.range(1));
    try {
        for (auto _ : state) {
            Report(state, InChild([&](Figures& out) {
                       TestEngine engine;
                       const server::LocalServer server({.dataFolder = engine.DataFolder() / "server",
                                                         .contentRoot = Folders::ShippedData(),
                                                         .utcNow = Clock::UtcNow});
                       const std::string record = RecordOf(orders);
                       const Bytes zipped = Deflate(AsBytes(record));
                       out["record_kB"] = static_cast<double>(record.size()) / 1024;
                       out["upload_kB"] = static_cast<double>(zipped.size()) / 1024;
                       std::vector<double> times;
                       if (older > 0) {
                           KeepOlderOrders(server, engine.DataFolder() / "server/server.db", older);
                       }
                       for (int counter = 1; counter <= kUploads; ++counter) {
                           times.push_back(Upload(server, zipped, counter));
                           if (counter == 1) {
                               out["rss_first_MiB"] = ResidentMiB("VmRSS");
                           }
                       }
                       std::ranges::sort(times);
                       out["upload_ms"] = times[times.size() / 2] * 1000;
                       out["rss_MiB"] = ResidentMiB("VmRSS");
                       out["rss_grown_MiB"] = out["rss_MiB"] - out["rss_first_MiB"];
                   }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(UploadOfManyOrders)
    ->Args({0, 0})
    ->Args({1200, 0})
    ->Args({1200, 20000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
