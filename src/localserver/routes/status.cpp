/*
 * Answers two GET routes without looking up the caller: a ping's fixed success, and the content's
 * `maintenance` file.
 */
#include "localserver/route.h"

namespace tsr::server {
namespace {

const Route kPing("GET", "/v3/ping/", [](Call&) -> Reply { return Json::Object({{"success", true}}); });
const Route kMaintenance("GET", "/v3/maintenance_status/",
                         [](Call& call) -> Reply { return call.content.File("maintenance"); });

}  // namespace
}  // namespace tsr::server
