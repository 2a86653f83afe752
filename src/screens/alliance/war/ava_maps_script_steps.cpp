#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "content/client_settings.h"
#include "engine/host/script.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "missions/events_manager.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "platform/platform_manager.h"

namespace tsr {
namespace {

// war-advance: moves the calendar a second past the end of the war's present step, as the war's server gives it, by
// the server's clock as the game keeps it. The local server keeps the device's clock, so the war moves on with it and
// the map window sees its phase end.
const ScriptStep kWarAdvance("war-advance", [](ScriptLine) -> Routine {
    co_await Script::Await([] { return EventsManager::GetInstance() ? "" : "There is no events manager yet."; });
    struct Answer {
        bool waiting = true;
        std::shared_ptr<OperationSchedule> schedule;
    };
    auto answer = std::make_shared<Answer>();
    EventsManager::GetInstance()->GetAllianceVsAllianceInfo(
        [answer](std::shared_ptr<OperationSchedule> schedule, std::optional<int64_t>) {
            answer->schedule = std::move(schedule);
            answer->waiting = false;
        },
        true);
    co_await Script::Await([answer] { return answer->waiting ? "The war's server has not answered." : ""; });
    if (!answer->schedule) {
        Script::Fail("The war's server gave no schedule: the player is in no alliance.");
    }
    const OperationSchedule& schedule = *answer->schedule;
    const DateTime end = schedule.currentOffensive ? schedule.currentOffensive->endsAtUTC : schedule.endsAtUTC;
    const DateTime serverNow = GameClient::GetServerTimeOnDeviceClock();
    if (end > serverNow) {
        Clock::SetUtcNow(Clock::UtcNow() + (end - serverNow) + TimeSpan::FromSeconds(1));
    }
    co_await NextFrame();
});

// war-score POINTS [opponent]: the war's server, in developer mode, sets the player's own score in their alliance's
// latest offensive of the operation to POINTS, or that offensive's opponent's score. A lone player cannot outscore
// the opponent's strikes, so a scenario wins an operation this way. The war's windows see it at their next request.
const ScriptStep kWarScore("war-score", [](ScriptLine line) -> Routine {
    if (line.ArgumentCount() < 1 || line.ArgumentCount() > 2 ||
        (line.ArgumentCount() == 2 && line.Word(1) != "opponent")) {
        Script::Fail("war-score POINTS [opponent]");
    }
    std::string form = "score=" + PercentEncode(line.Word(0));
    if (line.ArgumentCount() == 2) {
        form += "&side=opponent";
    }
    HttpExchange exchange("POST", ApplicationController::GenerateURL("cheat/score/", true));
    exchange.timeoutSeconds = 5;
    exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    exchange.requestHeaders.Set("Authorization",
                                "TOKEN " + ApplicationController::GetCurrentClientSettings().AvAAuthToken());
    exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
    exchange.Send();
    exchange.Wait();
    const std::optional<Json> reply = Json::TryParse(exchange.Text());
    if (exchange.Result() != HttpResult::Success || exchange.StatusCode() != 200 || !reply ||
        !(*reply)["success"].IsBool() || !(*reply)["success"].AsBool()) {
        Script::Fail("The war's server did not set the score: " + exchange.Text() + exchange.Error());
    }
    co_return;
});

}  // namespace
}  // namespace tsr

#endif
