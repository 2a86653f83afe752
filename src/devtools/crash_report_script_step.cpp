/*
 * Polls the server over HTTP until one crash report carries every wanted attribute, then fetches
 * the reports again and examines each for identifiers that must not be there. KeptReports does the
 * fetching for both passes, and Mismatch turns a comparison into text in which empty means a
 * match. The step exists in developer builds only.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/host/script.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "net/application_controller.h"
#include "platform/platform_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

// crash-report [KEY VALUE]...: waits until the crash-report service of the game's server holds a report with those
// attributes. A report that names the player must do so by their public id, and none may hold the device's id.
namespace tsr {
namespace {

#if TSR_DEVELOPER

std::vector<Json> KeptReports() {
    HttpExchange exchange("GET", ApplicationController::ServerPageURL("/crash/reports/"));
    exchange.timeoutSeconds = 5;
    exchange.Send();
    exchange.Wait();
    if (exchange.Result() != HttpResult::Success) {
        Script::Fail("The crash-report service does not answer: " + exchange.Error());
    }
    return Json::Parse(exchange.Text())["reports"].Items();
}

// Gives the first difference in the order of the wanted pairs. A value must be a JSON text to
// match, so the number 3 does not satisfy the word 3.
std::string Mismatch(const Json& attributes, const std::vector<std::pair<std::string, std::string>>& wanted) {
    for (const auto& [key, value] : wanted) {
        if (!attributes[key].IsText() || attributes[key].Text() != value) {
            return key + " is " + (attributes.Has(key) ? "\"" + attributes[key].AsText() + "\"" : "missing");
        }
    }
    return {};
}

const ScriptStep kCrashReport("crash-report", [](ScriptLine line) -> Routine {
    if (line.ArgumentCount() % 2 != 0) {
        Script::Fail("Each attribute needs its value.");
    }
    std::vector<std::pair<std::string, std::string>> wanted;
    for (int i = 0; i < line.ArgumentCount(); i += 2) {
        wanted.emplace_back(line.Word(i), line.Word(i + 1));
    }
    // An empty text ends the wait; until then the text describes the last report looked at. With
    // no wanted pairs the first report of any kind is enough.
    co_await Script::Await([&]() -> std::string {
        std::string closest = "No report has come.";
        for (const Json& report : KeptReports()) {
            closest = Mismatch(report["attributes"], wanted);
            if (closest.empty()) {
                return {};
            }
        }
        return closest;
    });

    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    const std::string deviceIds[] = {player ? player->GetID() : "", PlatformManager::GetPlatformUUID()};
    for (const Json& report : KeptReports()) {
        // The whole report is searched in its dumped form, so that an id in a nested field is
        // found as well.
        const std::string text = report.Dump();
        for (const std::string& id : deviceIds) {
            // Without a loaded player the first id is empty, and an empty text would be found in
            // every report.
            if (!id.empty() && text.find(id) != std::string::npos) {
                Script::Fail("A crash report holds the device's id.");
            }
        }
        const std::string named = report["attributes"]["PlayerID"].AsText();
        if (player && named != "UNKNOWN" && named != player->GetPublicGUID()) {
            Script::Fail("A crash report names the player as " + named);
        }
    }
});

#endif

}  // namespace
}  // namespace tsr
