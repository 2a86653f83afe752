#include <fmt/format.h>

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {
namespace {

// The crash-report service: it keeps every report that it is sent, once for each id of each player, and the latest few
// of each player, so that no device can fill the disk. A report is kept under its sender's guid and its own id, so that
// one device's report never stands for another's of the same id.
constexpr int kMostReportsOfAPlayer = 100;

const Table kCrashReports(
    "CREATE TABLE IF NOT EXISTS crash_reports (id TEXT PRIMARY KEY, received TEXT NOT NULL, report TEXT NOT NULL)",
    {.json = {{"report", Table::Shape::Object}}});
// Who sent each report; those kept from before senders were recorded have none.
const Table kSenders(
    "CREATE TABLE IF NOT EXISTS crash_report_senders (id TEXT PRIMARY KEY REFERENCES crash_reports, player TEXT NOT "
    "NULL REFERENCES players)");

const Route kReceive("POST", "/crash/report/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::optional<Json> report = Json::TryParse(call.request.body);
    if (!report || !report->IsObject() || !(*report)["id"].IsText() || (*report)["id"].Text().empty() ||
        !(*report)["attributes"].IsObject()) {
        throw Refusal(kBadRequest, "A report is an object with an id and its attributes");
    }
    const std::string id = fmt::format("{}/{}", player.guid, (*report)["id"].Text());
    // A report that is sent again, after its answer was lost, is kept once; one kept before reports were kept under
    // their senders is found under its own id, with its sender.
    if (!call.db
             .QueryOne(
                 "SELECT 1 FROM crash_reports LEFT JOIN crash_report_senders USING (id) WHERE id = ?1 OR (id = ?2 "
                 "AND player = ?3)",
                 {id, (*report)["id"], player.guid})
             .IsNull()) {
        return Json::Object({{"success", true}});
    }
    call.db.Execute("INSERT INTO crash_reports VALUES (?, ?, ?)", {id, call.now.ToIsoString(), report->Dump()});
    call.db.Execute("INSERT INTO crash_report_senders VALUES (?, ?)", {id, player.guid});
    const std::vector<Json> older = call.db.Query(
        "SELECT crash_reports.id AS id FROM crash_reports JOIN crash_report_senders USING (id) WHERE player = ? "
        "ORDER BY crash_reports.rowid DESC LIMIT -1 OFFSET ?",
        {player.guid, kMostReportsOfAPlayer});
    for (const Json& row : older) {
        call.db.Execute("DELETE FROM crash_report_senders WHERE id = ?", {row["id"]});
        call.db.Execute("DELETE FROM crash_reports WHERE id = ?", {row["id"]});
    }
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
