#include "localserver/routes/players.h"

namespace tsr::server {
namespace {

// No operation is scheduled.
const Route kSchedule("GET", "/war/schedule/get_player_operation/{}/", [](Call& call) -> Reply {
    CallerNamed(call, call.Segment(0));
    return Json::Object({{"success", true}, {"message", ""}, {"body", nullptr}});
});

}  // namespace
}  // namespace tsr::server
