#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/log.h"
#include "services/crash_report_client.h"

namespace tsr {

// Connects the game to the crash-report service: makes its client once a run, adds the game's context (server,
// build, player, screen, alliance, platform, heat, times) to every report, and lets other code add attributes and
// files to all reports or send one of its own. An error that the engine catches and logs is sent as unhandled.
class CrashReporterManager : public OssaBehaviour {
public:
    enum class CrashSeverity : int32_t {
        Message = 0,
        HandledException = 1,
        UnhandledException = 2,
        OOMException = 3,
        AnrException = 4,
        Count = 5,
    };
    // The report's "error.type" for each severity.
    static constexpr std::array<std::string_view, 5> CrashSeverityStrings = {
        "Message", "Exception", "Unhandled exception", "OOMException", "Hang"};
    // Written for context that is missing.
    static constexpr char UNKNOWN[] = "UNKNOWN";

    using Attributes = OrderedMap<std::string, std::string>;
    using AttributeFunction = Delegate<std::pair<std::string, std::string>()>;

    // The live instance, or none.
    static CrashReporterManager* Inst() { return _inst; }

    // Once; creation calls it.
    void Init();
    const CrashReportConfiguration& GetCrashReportConfiguration() const { return ProductionConfiguration; }

    // A function runs once on every report, however often it is added. Ignored without a client.
    void AddGlobalReportData(CrashReportClient::BeforeSend function);
    // On every report the function is asked for a pair; one with a key sets that attribute.
    void AddGlobalReportAttributeData(AttributeFunction function);
    // Stored for every report, replacing an earlier value; an empty key is ignored, an absent value sent empty.
    void AddGlobalReportAttributeData(std::string_view key, std::optional<std::string> value);
    // The file goes with every report. An empty path is ignored.
    void AddGlobalReportAttachmentData(std::string_view pathToAttachment);

    // `Count` is no severity.
    void SendReport(std::exception_ptr exception, const std::optional<Attributes>& customAttributes = {},
                    CrashSeverity severity = CrashSeverity::HandledException,
                    const std::optional<std::vector<std::string>>& attachmentPaths = {},
                    CrashReportClient::SendCallback sendCallback = {});
    void SendReport(std::string_view message, const std::optional<Attributes>& customAttributes = {},
                    CrashSeverity severity = CrashSeverity::HandledException,
                    const std::optional<std::vector<std::string>>& attachmentPaths = {},
                    CrashReportClient::SendCallback sendCallback = {});
    void SendReport(const std::shared_ptr<CrashReport>& report,
                    CrashSeverity severity = CrashSeverity::HandledException,
                    CrashReportClient::SendCallback sendCallback = {});

    // Send what the database holds; delete it.
    void FlushDatabase();
    void ClearDatabase();

    // Since Init: paused time left out; unfocused time left out. A pause or a focus loss still going on counts.
    int64_t GetRealTimeSinceStartup() const;
    float GetRealTimeSinceStartupInSeconds() const { return static_cast<float>(GetRealTimeSinceStartup()) / 1000; }
    int64_t GetGameTimeInFocusSinceStartup() const;
    float GetGameTimeInFocusSinceStartupInSeconds() const {
        return static_cast<float>(GetGameTimeInFocusSinceStartup()) / 1000;
    }

    // Real time in milliseconds from its start; 0 while not started.
    class Stopwatch {
    public:
        void Start();
        bool IsRunning() const { return startedAt.has_value(); }
        int64_t ElapsedMilliseconds() const;

    private:
        std::optional<double> startedAt;
    };

    Ref<tsr::CrashReportClient> CrashReportClient;
    CrashReportConfiguration AutoGameTestConfiguration;
    CrashReportConfiguration DebugConfiguration;
    CrashReportConfiguration ProductionConfiguration;
    bool IsInitialised = false;
    bool IsApplicationPaused = false;
    bool IsApplicationFocused = true;
    std::optional<Attributes> GlobalReportAttributes;
    static constexpr int64_t kNotSince = std::numeric_limits<int64_t>::max();
    int64_t TimePaused = 0;
    int64_t LastPauseTime = kNotSince;
    int64_t TimeUnfocused = 0;
    int64_t LastUnfocusTime = kNotSince;
    Stopwatch StartTime;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void Update() override;

private:
    TSR_REFLECTED(CrashReporterManager);

    // The game's context, added to every report.
    void AddGlobalContext(CrashReportData& data);
    void WriteGlobalContext(Attributes& attributes);
    // Errors that the engine logs may come from any thread; they are sent from the next frame.
    bool OnLogged(LogLevel level, std::string_view message);

    static inline CrashReporterManager* _inst = nullptr;

    int logHook = -1;
    std::mutex caughtMutex;
    std::vector<std::string> caughtErrors;
};

}  // namespace tsr
