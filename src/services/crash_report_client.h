#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "engine/json/json.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class HttpExchange;
}

namespace tsr {

// Where reports go. A path that starts with "/" is on the game server's origin.
struct CrashReportConfiguration {
    std::string serverUrl;
    // Reports kept unsent at most; the oldest go first.
    int maxStoredReports = 50;
    float timeoutSeconds = 15;
};

// What every function before a send may change: the report's attributes and the files that go with it.
struct CrashReportData {
    OrderedMap<std::string, std::string> attributes;
    std::vector<std::string> attachmentPaths;
};

// One report on its way: an error or a message, with its data.
struct CrashReport {
    std::string classifier;  // The error's type; "message" for a message.
    std::string message;
    CrashReportData data;
};

enum class CrashReportSendResult { Sent, Stored, Failed };

// The reports that could not be sent yet, kept in the data folder under `local_services/crash_reports.json`.
class CrashReportDatabase : public Component {
public:
    // The report as the service takes it.
    void Store(const Json& report);
    void Remove(const std::string& id);
    std::vector<Json> Reports() const;
    // Sends what is stored, oldest first; what is taken leaves the store.
    void Flush();
    void Clear();

    int maxStoredReports = 50;

private:
    TSR_REFLECTED(CrashReportDatabase);
};

// The game's side of the crash-report service. Before each send it runs the functions of its chain over the report's
// data, then posts the report as JSON, with its attachments, to the configured address; a report that does not arrive
// stays in the database beside it until a flush sends it.
class CrashReportClient : public Component {
public:
    CrashReportClient();
    ~CrashReportClient() override;

    using BeforeSend = Delegate<void(CrashReportData&)>;
    using SendCallback = Delegate<void(CrashReportSendResult)>;

    void SetConfiguration(const CrashReportConfiguration& configuration) { pendingConfiguration = configuration; }
    // The configuration set last takes effect.
    void Refresh();
    const CrashReportConfiguration& Configuration() const { return configuration; }

    // Each function runs once per report, in the order added.
    void AddBeforeSend(BeforeSend function);
    void RemoveBeforeSend(const BeforeSend& function);

    // Absent attributes give an empty table.
    static std::shared_ptr<CrashReport> CreateReport(
        std::exception_ptr error, const std::optional<OrderedMap<std::string, std::string>>& attributes,
        const std::optional<std::vector<std::string>>& attachmentPaths);
    static std::shared_ptr<CrashReport> CreateReport(
        std::string_view message, const std::optional<OrderedMap<std::string, std::string>>& attributes,
        const std::optional<std::vector<std::string>>& attachmentPaths);

    void Send(const std::shared_ptr<CrashReport>& report, SendCallback callback = {});
    // Posts one stored report again.
    void Resend(const Json& report, SendCallback callback = {});

    // Null when there is none beside the client.
    CrashReportDatabase* Database() const;

private:
    TSR_REFLECTED(CrashReportClient);

    std::string ResolvedUrl() const;
    Json ToJson(const CrashReport& report) const;

    CrashReportConfiguration configuration;
    std::optional<CrashReportConfiguration> pendingConfiguration;
    std::vector<BeforeSend> beforeSend;
    std::vector<std::unique_ptr<HttpExchange>> inFlight;
};

}  // namespace tsr
