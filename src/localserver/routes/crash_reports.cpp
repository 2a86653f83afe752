#include "localserver/route.h"

namespace tsr::server {
namespace {

// The crash-report service: it keeps every report that it is sent, once for each id.
const Table kCrashReports(
    "CREATE TABLE IF NOT EXISTS crash_reports (id TEXT PRIMARY KEY, received TEXT NOT NULL, report TEXT NOT NULL)");

const Route kReceive("POST", "/crash/report/", [](Call& call) -> Reply {
    const std::optional<Json> report = Json::TryParse(call.request.body);
    if (!report || !report->IsObject() || !(*report)["id"].IsText() || (*report)["id"].Text().empty() ||
        !(*report)["attributes"].IsObject()) {
        throw Refusal(kBadRequest, "A report is an object with an id and its attributes");
    }
    // A report that is sent again, after its answer was lost, is kept once.
    call.db.Execute("INSERT OR IGNORE INTO crash_reports VALUES (?, ?, ?)",
                    {(*report)["id"].Text(), call.now.ToIsoString(), report->Dump()});
    return Json::Object({{"success", true}});
});

// What was received, oldest first, for the people who read the reports and for tests.
const Route kList("GET", "/crash/reports/", [](Call& call) -> Reply {
    if (!call.developerMode) {
        throw Refusal(kForbidden, "Reports are read in developer mode");
    }
    Json reports = Json::Array();
    for (const Json& row : call.db.Query("SELECT report FROM crash_reports ORDER BY rowid")) {
        reports.Add(Json::Parse(row["report"].AsText()));
    }
    return Json::Object({{"reports", std::move(reports)}});
});

}  // namespace
}  // namespace tsr::server
