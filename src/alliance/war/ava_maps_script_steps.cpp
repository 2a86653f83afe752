#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <memory>

#include <fmt/format.h>

#include "engine/host/script.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "net/war/operation_schedule.h"

namespace tsr {
namespace {

// war-advance: moves the calendar a second past the end of the war's present step, as the war's server gives it. The
// local server keeps the device's clock, so the war moves on with it and the map window sees its phase end.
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
    if (end > Clock::UtcNow()) {
        Clock::SetUtcNow(end.AddSeconds(1));
    }
    co_await NextFrame();
});

}  // namespace
}  // namespace tsr

#endif
