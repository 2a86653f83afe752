#include <fmt/format.h>

#include <any>
#include <optional>
#include <string>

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

// A report as its route's body reader read it: its JSON, and the text that is kept of it.
struct ReadReport {
    std::optional<Json> report;
    std::string text;
};

std::any ReadReportBody(const Request& request) {
    ReadReport read{.report = Json::TryParse(request.body), .text = {}};
    if (read.report) {
        read.text = read.report->Dump();
    }
    return read;
}

// The report that the body reader read; read here when it did not run.
ReadReport TakeReport(const Call& call) {
    if (auto* read = call.request.read ? std::any_cast<ReadReport>(call.request.read.get()) : nullptr) {
        return std::move(*read);
    }
    return std::any_cast<ReadReport>(ReadReportBody(call.request));
}

const Route kReceive("POST", "/crash/report/", ReadReportBody, [](Call& call) -> Reply {
    const Player player = Caller(call);
    const ReadReport read = TakeReport(call);
    const std::optional<Json>& report = read.report;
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
    call.db.Execute("INSERT INTO crash_reports VALUES (?, ?, ?)", {id, call.now.ToIsoString(), read.text});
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
