/*
 * Gathers errors and messages, adds the state of the game to them and passes them to the
 * crash-report client. Init sets up the client, registers AddGlobalContext in its chain and hooks
 * the log. Errors that the engine caught are queued by the hook and sent from Update, while other
 * code calls SendReport directly. The context is written when a report is sent, so it shows the
 * game at that moment. Focus and pause events feed the times given in it, which are all in
 * milliseconds.
 */
#include "services/crash_reporter_manager.h"

#include <algorithm>
#include <string>

#include "app/ui/ui_manager.h"
#include "core/values/internal_platform.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/thermal_reporter_manager.h"

namespace tsr {

TSR_TYPE(CrashReporterManager, OssaBehaviour) {
    TSR_FIELD(AutoGameTestConfiguration);
    TSR_FIELD(DebugConfiguration);
    TSR_FIELD(ProductionConfiguration);
}

namespace {

// What the engine writes for an error that it caught at a hook, a routine step or a callback.
constexpr std::string_view kCaughtErrorPrefixes[] = {"Exception in ", "Unknown exception in "};

// The name of the system the game runs on, as the service lists platforms.
std::string PlatformName(InternalPlatform platform) {
    switch (platform) {
        case InternalPlatform::Android: return "Android";
        case InternalPlatform::IOS: return "iOS";
        // Whatever is neither Android nor iOS is reported as "PC".
        default: return "PC";
    }
}

std::string_view TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// --- Time ---

void CrashReporterManager::Stopwatch::Start() {
    startedAt = Clock::PreciseRealTime();
}

int64_t CrashReporterManager::Stopwatch::ElapsedMilliseconds() const {
    // Gives 0 before Start. Fractions are cut off, not rounded: 1.2347 s gives 1234.
    return startedAt ? static_cast<int64_t>((Clock::PreciseRealTime() - *startedAt) * 1000) : 0;
}

int64_t CrashReporterManager::GetRealTimeSinceStartup() const {
    // TimePaused grows when a pause ends, so a pause still under way is not yet taken off. After
    // 10,000 ms with one finished pause of 4,000 ms the result is 6,000.
    return StartTime.ElapsedMilliseconds() - TimePaused;
}

int64_t CrashReporterManager::GetGameTimeInFocusSinceStartup() const {
    return StartTime.ElapsedMilliseconds() - TimeUnfocused;
}

// Relies on kNotSince being later than any elapsed time. The minimum then keeps the first of
// several losses in a row, and a gain without a loss adds nothing. Lost at 1,000, reported lost
// again at 1,500 and regained at 3,000, the focus was away for 2,000 ms.
void CrashReporterManager::OnFocus(bool focused) {
    const int64_t now = StartTime.ElapsedMilliseconds();
    IsApplicationFocused = focused;
    if (!focused) {
        LastUnfocusTime = std::min(now, LastUnfocusTime);
    } else if (LastUnfocusTime <= now) {
        // Regained within the same millisecond, the loss still ends here, so that the next one counts from its own
        // start.
        TimeUnfocused += now - LastUnfocusTime;
        LastUnfocusTime = kNotSince;
    }
}

// Works as OnFocus does, with its own pair of fields, because a pause and a loss of focus may
// overlap or come alone. A pause from 2,000 to 5,000 adds 3,000 to TimePaused.
void CrashReporterManager::OnPause(bool paused) {
    const int64_t now = StartTime.ElapsedMilliseconds();
    IsApplicationPaused = paused;
    if (paused) {
        LastPauseTime = std::min(now, LastPauseTime);
    } else if (LastPauseTime <= now) {
        TimePaused += now - LastPauseTime;
        LastPauseTime = kNotSince;
    }
}

// --- Life ---

void CrashReporterManager::OnCreate() {
    // A second instance destroys its own object and returns before Init, so it adds neither a
    // client nor a log hook.
    if (_inst && _inst != this) {
        Destroy(&Object());
        return;
    }
    CachedTransform().SetParent(nullptr);
    DontDestroyOnLoad();
    _inst = this;
    Init();
}

void CrashReporterManager::OnDestroy() {
    // The end of a surplus instance must not clear the pointer to the one in use.
    if (_inst == this) {
        _inst = nullptr;
    }
    // The hook's function captures this, so it must be gone before the object is.
    if (logHook >= 0) {
        Log::RemoveHook(logHook);
    }
    OssaBehaviour::OnDestroy();
}

void CrashReporterManager::Init() {
    if (IsInitialised) {
        return;
    }
    StartTime.Start();
    // A client that is already set is used as it is, and no database is added for it here.
    if (!CrashReportClient) {
        CrashReportClient = Ref(&Object().AddComponent<tsr::CrashReportClient>());
        Object().GetOrAddComponent<CrashReportDatabase>();
    }
    CrashReportClient->SetConfiguration(ProductionConfiguration);
    // The configuration takes effect with this call, which also hands the storage limit to the
    // database. The database therefore has to be added first.
    CrashReportClient->Refresh();
    // Needs the client, since AddGlobalReportData silently does nothing without one.
    AddGlobalReportData({this, &CrashReporterManager::AddGlobalContext});
    logHook = Log::AddHook([this](LogLevel level, std::string_view message) { return OnLogged(level, message); });
    // Every report tells how hot the device is, so the heat is followed from the start.
    ThermalReporterManager::CreateInstance();
    IsInitialised = true;
}

bool CrashReporterManager::OnLogged(LogLevel level, std::string_view message) {
    // Takes just the errors that begin with one of the prefixes: "Exception in Update" is queued,
    // while "Failed: Exception in Update" is not.
    if (level == LogLevel::Error && std::ranges::any_of(kCaughtErrorPrefixes, [&](std::string_view prefix) {
            return message.starts_with(prefix);
        })) {
        const std::scoped_lock lock(caughtMutex);
        // The text is copied, as the view need not outlive the call. Sending is left to Update,
        // because it may write to the log and would then enter this hook again.
        caughtErrors.emplace_back(message);
    }
    return false;
}

void CrashReporterManager::Update() {
    std::vector<std::string> caught;
    {
        const std::scoped_lock lock(caughtMutex);
        // The lock covers just the swap. Sending may log an error, and OnLogged would then ask for
        // the same mutex while this thread still held it. Errors queued meanwhile wait for the
        // next Update.
        caught.swap(caughtErrors);
    }
    for (const std::string& message : caught) {
        SendReport(message, {}, CrashSeverity::UnhandledException);
    }
}

// --- Global data ---

void CrashReporterManager::AddGlobalReportData(CrashReportClient::BeforeSend function) {
    if (!function || !CrashReportClient) {
        return;
    }
    // Removed before it is added, so a function registered twice still runs once per report, now
    // at the end of the chain.
    CrashReportClient->RemoveBeforeSend(function);
    CrashReportClient->AddBeforeSend(std::move(function));
}

// The function is called anew for each report, so it can supply a value that changes over time. An
// empty key from it adds nothing to that report.
void CrashReporterManager::AddGlobalReportAttributeData(AttributeFunction function) {
    if (!function) {
        return;
    }
    // Without a target, each wrapper is a function of its own.
    AddGlobalReportData([function](CrashReportData& data) {
        auto [key, value] = function();
        if (!key.empty()) {
            data.attributes.Set(key, std::move(value));
        }
    });
}

// Keeps a fixed value that WriteGlobalContext copies into each report. A later call with the same
// key replaces the value, and an absent value is kept as an empty text.
void CrashReporterManager::AddGlobalReportAttributeData(std::string_view key, std::optional<std::string> value) {
    if (key.empty()) {
        return;
    }
    if (!GlobalReportAttributes) {
        GlobalReportAttributes.emplace();
    }
    GlobalReportAttributes->Set(key, value.value_or(""));
}

void CrashReporterManager::AddGlobalReportAttachmentData(std::string_view pathToAttachment) {
    if (pathToAttachment.empty()) {
        return;
    }
    // Just the path is kept. The file is read when a report is turned into JSON, so a log file
    // goes with the content it has by then. Adding the same path twice attaches the file twice.
    AddGlobalReportData(
        [path = std::string(pathToAttachment)](CrashReportData& data) { data.attachmentPaths.push_back(path); });
}

// A failure while gathering must not cost the report. The attributes written before the error
// stay, those after it are missing, and the error's text is added under its own key.
void CrashReporterManager::AddGlobalContext(CrashReportData& data) {
    try {
        WriteGlobalContext(data.attributes);
    } catch (const std::exception& error) {
        data.attributes.Set("ExceptionWhileCreatingGlobalReport", error.what());
    }
}

void CrashReporterManager::WriteGlobalContext(Attributes& attributes) {
    const BuildVersion* build = nullptr;
    try {
        build = &ApplicationController::buildVersion();
    } catch (const std::exception&) {
        // Before the settings have loaded there is none.
    }
    attributes.Set("ServerEnvironment", build ? EnumName(build->gameServerType) : UNKNOWN);
    attributes.Set("ChangeListVersion", build ? build->ChangeListVersion : UNKNOWN);
    attributes.Set("MajorRelease", build ? build->MajorBuildVersion : UNKNOWN);

    // The player is named by the public id that other players see: the device id is what the game server knows the
    // installation by, and never leaves for another service.
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    // Without player data just PlayerID is set, to UNKNOWN. The name and the level are then
    // absent, so a reader of the reports cannot count on them.
    if (const PlayerData* player = loader ? loader->GetPlayerData() : nullptr) {
        attributes.Set("PlayerID", player->GetPublicGUID().empty() ? UNKNOWN : player->GetPublicGUID());
        attributes.Set("PlayerName", player->GetName());
        attributes.Set("PlayerLevel", std::to_string(player->GetPlayerLevel()));
    } else {
        attributes.Set("PlayerID", UNKNOWN);
    }

    const Ref<UIManager> ui = UIManager::GetInstance();
    attributes.Set("UiCurrentStateIdentifier", ui ? ui->currentStateIdentifier : UNKNOWN);

    if (const GameClient* client = GameClient::GetInstance()) {
        // An empty text means that the client gave no alliance, whereas UNKNOWN below means that
        // there was no client to ask.
        attributes.Set("AllianceID", client->GetCurrentAllianceGuid().value_or(""));
        attributes.Set("AllianceName", client->GetCurrentAllianceName().value_or(""));
    } else {
        attributes.Set("AllianceID", UNKNOWN);
        attributes.Set("AllianceName", UNKNOWN);
    }

    attributes.Set("Platform", PlatformName(PlatformManager::GetPlatform()));

    // Where the heat cannot be read, both attributes are left out and not set to UNKNOWN.
    if (const ThermalReporterManager* thermal = ThermalReporterManager::Inst();
        thermal && ThermalReporterManager::DeviceVersionSupportsOutput()) {
        attributes.Set("ThermalState", EnumName(thermal->CurrentThermalState));
        attributes.Set("LowPoweredMode", std::string(TrueOrFalse(thermal->IsLowPoweredModeEnabled)));
    }

    // After 60,000 ms, of which 10,000 were paused and 15,000 out of focus, these read 50,000,
    // 60,000 and 45,000.
    attributes.Set("TimeRunning", std::to_string(GetRealTimeSinceStartup()));
    attributes.Set("TimeSinceStartup", std::to_string(StartTime.ElapsedMilliseconds()));
    attributes.Set("TimeFocused", std::to_string(GetGameTimeInFocusSinceStartup()));
    attributes.Set("Focused", std::string(TrueOrFalse(IsApplicationFocused)));
    attributes.Set("Paused", std::string(TrueOrFalse(IsApplicationPaused)));

    // Written last, so a fixed attribute wins over one of the same name set above: a key
    // "Platform" added by the game replaces the detected one.
    if (GlobalReportAttributes) {
        for (const auto& [key, value] : *GlobalReportAttributes) {
            if (!key.empty()) {
                attributes.Set(key, value);
            }
        }
    }
}

// --- Sending ---

void CrashReporterManager::SendReport(std::exception_ptr exception, const std::optional<Attributes>& customAttributes,
                                      CrashSeverity severity,
                                      const std::optional<std::vector<std::string>>& attachmentPaths,
                                      CrashReportClient::SendCallback sendCallback) {
    SendReport(CrashReportClient::CreateReport(exception, customAttributes, attachmentPaths), severity,
               std::move(sendCallback));
}

void CrashReporterManager::SendReport(std::string_view message, const std::optional<Attributes>& customAttributes,
                                      CrashSeverity severity,
                                      const std::optional<std::vector<std::string>>& attachmentPaths,
                                      CrashReportClient::SendCallback sendCallback) {
    SendReport(CrashReportClient::CreateReport(message, customAttributes, attachmentPaths), severity,
               std::move(sendCallback));
}

void CrashReporterManager::SendReport(const std::shared_ptr<CrashReport>& report, CrashSeverity severity,
                                      CrashReportClient::SendCallback sendCallback) {
    // Returns without calling sendCallback, so a caller must not wait for an answer when there is
    // no client or no report.
    if (!report || !CrashReportClient) {
        return;
    }
    // The severity is the index into the table of names, so both must keep the same order. A value
    // beyond the table makes at() throw. The attribute is set before the chain runs, so the
    // chain's functions can see it and change it.
    report->data.attributes.Set("error.type", std::string(CrashSeverityStrings.at(static_cast<size_t>(severity))));
    CrashReportClient->Send(report, std::move(sendCallback));
}

void CrashReporterManager::FlushDatabase() {
    // Without a client, or without a database beside it, there is nothing to flush and the call
    // does nothing.
    if (CrashReportDatabase* database = CrashReportClient ? CrashReportClient->Database() : nullptr) {
        database->Flush();
    }
}

void CrashReporterManager::ClearDatabase() {
    if (CrashReportDatabase* database = CrashReportClient ? CrashReportClient->Database() : nullptr) {
        // Drops the stored reports. A transfer already under way carries its own copy of the
        // report and goes on.
        database->Clear();
    }
}

}  // namespace tsr
