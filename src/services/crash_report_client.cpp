/*
 * Builds crash reports, keeps them on disk and posts them as JSON. Send runs the chain of
 * functions over the report, turns it into JSON once, stores that JSON and hands it to Resend,
 * which does the posting. Flush feeds stored reports into the same Resend, and a successful post
 * removes the report from the store by its id. The client finds its database as a component on the
 * same object and also works without one, but then a failed report is lost.
 */
#include "services/crash_report_client.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/encoding.h"
#include "net/application_controller.h"
#include "platform/local/local_service.h"
#include "platform/platform_manager.h"

namespace tsr {

TSR_TYPE(CrashReportConfiguration) {
    TSR_FIELD(serverUrl);
    TSR_FIELD(maxStoredReports);
    TSR_FIELD(timeoutSeconds);
}

TSR_TYPE(CrashReportDatabase, Component) {
    TSR_FIELD(maxStoredReports);
}

TSR_TYPE(CrashReportClient, Component) {}

namespace {

// One file holds the whole store. Store and Remove read it in full, change the list and write it
// back.
constexpr char kDatabaseFile[] = "crash_reports.json";

Json AttributesToJson(const OrderedMap<std::string, std::string>& attributes) {
    Json object = Json::Object();
    for (const auto& [key, value] : attributes) {
        object.Set(key, value);
    }
    return object;
}

}  // namespace

// --- The database ---

std::vector<Json> CrashReportDatabase::Reports() const {
    const Json state = LocalService::ReadState(kDatabaseFile);
    const Json& reports = state["reports"];
    // Anything but an array under "reports" counts as an empty store.
    return reports.IsArray() ? reports.Items() : std::vector<Json>();
}

void CrashReportDatabase::Store(const Json& report) {
    std::vector<Json> reports = Reports();
    reports.push_back(report);
    // The newest report is at the end, so the surplus is cut from the front: with 51 reports and a
    // limit of 50, the first one goes. A negative limit turns the trimming off, and a limit of 0
    // keeps nothing.
    if (maxStoredReports >= 0 && static_cast<int>(reports.size()) > maxStoredReports) {
        reports.erase(reports.begin(), reports.end() - maxStoredReports);
    }
    LocalService::WriteState(kDatabaseFile, Json::Object({{"reports", Json::Array(std::move(reports))}}));
}

void CrashReportDatabase::Remove(const std::string& id) {
    std::vector<Json> reports = Reports();
    std::erase_if(reports, [&](const Json& report) { return report["id"].AsText() == id; });
    LocalService::WriteState(kDatabaseFile, Json::Object({{"reports", Json::Array(std::move(reports))}}));
}

void CrashReportDatabase::Flush() {
    CrashReportClient* client = Object().GetComponent<CrashReportClient>();
    if (!client) {
        return;
    }
    // Reports() returns a copy, so a Remove made by a finished transfer does not disturb this
    // loop.
    for (const Json& report : Reports()) {
        client->Resend(report);
    }
}

void CrashReportDatabase::Clear() {
    LocalService::WriteState(kDatabaseFile, Json::Object({{"reports", Json::Array()}}));
}

// --- The client ---

CrashReportClient::CrashReportClient() = default;

// Drops the transfers under way.
CrashReportClient::~CrashReportClient() = default;

// SetConfiguration only parks its value, which is taken over here once. The store's limit is
// passed on at each call, even with nothing pending, so a database added later gets it at the next
// Refresh.
void CrashReportClient::Refresh() {
    if (pendingConfiguration) {
        configuration = *std::exchange(pendingConfiguration, std::nullopt);
    }
    if (CrashReportDatabase* database = Database()) {
        database->maxStoredReports = configuration.maxStoredReports;
    }
}

void CrashReportClient::AddBeforeSend(BeforeSend function) {
    // Empty functions are turned away here, because Send calls the entries of the chain without
    // testing them.
    if (function) {
        beforeSend.push_back(std::move(function));
    }
}

void CrashReportClient::RemoveBeforeSend(const BeforeSend& function) {
    std::erase(beforeSend, function);
}

std::shared_ptr<CrashReport> CrashReportClient::CreateReport(
    std::exception_ptr error, const std::optional<OrderedMap<std::string, std::string>>& attributes,
    const std::optional<std::vector<std::string>>& attachmentPaths) {
    auto report = std::make_shared<CrashReport>();
    // An exception_ptr cannot be inspected directly, so the error is thrown again and sorted by
    // the handlers. A null pointer gives the classifier "error" with an empty message, and a
    // thrown value that is no std::exception gives "unknown".
    try {
        if (error) {
            std::rethrow_exception(error);
        }
        report->classifier = "error";
    } catch (const std::exception& exception) {
        // The reference keeps the error's dynamic type, so a std::out_of_range is not reported as
        // a plain std::exception. The spelling of the name depends on the compiler.
        report->classifier = typeid(exception).name();
        report->message = exception.what();
    } catch (...) {
        report->classifier = "unknown";
    }
    report->data.attributes = attributes.value_or(OrderedMap<std::string, std::string>());
    report->data.attachmentPaths = attachmentPaths.value_or(std::vector<std::string>());
    return report;
}

std::shared_ptr<CrashReport> CrashReportClient::CreateReport(
    std::string_view message, const std::optional<OrderedMap<std::string, std::string>>& attributes,
    const std::optional<std::vector<std::string>>& attachmentPaths) {
    auto report = std::make_shared<CrashReport>();
    report->classifier = "message";
    report->message = std::string(message);
    report->data.attributes = attributes.value_or(OrderedMap<std::string, std::string>());
    report->data.attachmentPaths = attachmentPaths.value_or(std::vector<std::string>());
    return report;
}

CrashReportDatabase* CrashReportClient::Database() const {
    return Object().GetComponent<CrashReportDatabase>();
}

std::string CrashReportClient::ResolvedUrl() const {
    const std::string& url = configuration.serverUrl;
    // An empty setting stays empty, which Resend reads as having nowhere to send.
    return url.starts_with("/") ? ApplicationController::ServerPageURL(url) : url;
}

// Attachments are read now and embedded as base64, so a stored report can be sent later even if
// the files have changed or gone. A file that cannot be read is left out, and the report still
// goes.
Json CrashReportClient::ToJson(const CrashReport& report) const {
    Json attachments = Json::Array();
    for (const std::string& path : report.data.attachmentPaths) {
        if (const Result<Bytes> content = Files::Read(path)) {
            attachments.Add(Json::Object({{"name", Path(path).filename().string()}, {"data", ToBase64(*content)}}));
        } else {
            Log::Warning("A crash report goes without its attachment {}", Path(path).filename().string());
        }
    }
    // The id is 16 random bytes written as 32 hex digits, and Remove finds the report by it. Id
    // and time are fixed here, so a report sent again later keeps both.
    return Json::Object({{"id", ToHex(SecureRandomBytes(16))},
                         {"time", Clock::UtcNow().ToIsoString()},
                         {"classifier", report.classifier},
                         {"message", report.message},
                         {"attributes", AttributesToJson(report.data.attributes)},
                         {"attachments", std::move(attachments)}});
}

// The functions change the passed report itself, not a copy. One that throws a std::exception is
// logged and skipped: the changes it had made stay, and the rest of the chain still runs.
void CrashReportClient::Send(const std::shared_ptr<CrashReport>& report, SendCallback callback) {
    // A function may add or remove functions: run a copy of the chain.
    for (const BeforeSend& function : std::vector(beforeSend)) {
        try {
            function(report->data);
        } catch (const std::exception& error) {
            // Not an error in the log: that would be reported in its turn.
            Log::Warning("A crash report's function failed: {}", error.what());
        }
    }
    // Made after the chain has run, so that its changes are included, and made once, so that the
    // stored and the posted report share an id.
    const Json json = ToJson(*report);
    // Kept until the service has it, so that a report survives the end of the process.
    if (CrashReportDatabase* database = Database()) {
        database->Store(json);
    }
    Resend(json, std::move(callback));
}

// Does not store anything itself. The report passed in is expected to be in the database already,
// if there is one, and the results Stored and Failed rest on that.
void CrashReportClient::Resend(const Json& report, SendCallback callback) {
    const std::string url = ResolvedUrl();
    if (url.empty()) {
        if (callback) {
            callback(Database() ? CrashReportSendResult::Stored : CrashReportSendResult::Failed);
        }
        return;
    }
    // The list holds pointers, so an exchange keeps its address when the list grows or shrinks.
    // Both this reference and the address captured below depend on that.
    auto& exchange = *inFlight.emplace_back(std::make_unique<HttpExchange>("POST", url));
    exchange.timeoutSeconds = configuration.timeoutSeconds;
    exchange.SetBody(AsBytes(report.Dump()), "application/json");
    // The game's own server takes reports only from a device that it knows; no other service is told the device's id.
    if (configuration.serverUrl.starts_with("/")) {
        exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    }
    // The exchange is found again by address, as its index may have changed while other transfers
    // ended. It is moved out of the list before the erase, since erasing it in place would destroy
    // it while its own callback runs and its result is still to be read.
    exchange.Send({this, [this, sent = &exchange, id = report["id"].AsText(), callback] {
                       const auto found =
                           std::ranges::find_if(inFlight, [&](const auto& held) { return held.get() == sent; });
                       // Lives to the end of this call.
                       const std::unique_ptr<HttpExchange> done = std::move(*found);
                       inFlight.erase(found);
                       // Looked up again and not captured, because the component may have been
                       // added or removed since the post began.
                       CrashReportDatabase* database = Database();
                       CrashReportSendResult result = CrashReportSendResult::Sent;
                       if (done->Result() == HttpResult::Success) {
                           if (database) {
                               database->Remove(id);
                           }
                       } else {
                           Log::Warning("A crash report was not taken: {}", done->Error());
                           // Nothing needs writing on a failure: a stored report simply stays
                           // where it is.
                           result = database ? CrashReportSendResult::Stored : CrashReportSendResult::Failed;
                       }
                       // Called last, so that the caller finds the store already up to date.
                       if (callback) {
                           callback(result);
                       }
                   }});
}

}  // namespace tsr
