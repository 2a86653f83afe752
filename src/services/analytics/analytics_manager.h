#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/session_end_record.h"

namespace tsr {

class GenericAnalyticsSource;
enum class AnalyticsProfileUpdateOp;

// Sends the game's events to the analytics service. It holds them back until the player's id is known, the services
// are up and the player has given consent, and keeps a file per play session with the session's end, which a later
// start sends.
class AnalyticsManager : public Component {
public:
    static constexpr std::string_view SESSION_CONTAINER_NAME = "TSR_Session";
    static constexpr std::string_view SESSION_FILE_PREFIX = "sessionEnd";
    static constexpr int kSessionFileAttempts = 3;

    // Null while the scene has none.
    static AnalyticsManager* GetInstance();

    void SetAnalyticsUserID(std::string_view id);
    const std::string& GetAnalyticsUserID() const { return userID; }
    void SetSubstringVersion(std::string_view version) { subStringVersion = version; }
    const std::string& GetSubVersionString() const { return subStringVersion; }

    // Copies the record: the caller may give it back at once.
    void DoTrackEvent(const GenericAnalyticsSource& record);
    void DoTrackStandardEvent(const AnalyticsServiceEvent& event);
    // The player's answer. A refusal stands for the rest of the run, whatever the start-up routine sees later.
    void ConsentGiven();
    void OptOutOfAnalytics();
    void RequestDataDeletion();

    // The service keeps no profiles or state properties, and needs no time source.
    static void UpdateProfile(std::string_view, const OrderedMap<int, std::vector<std::string>>&,
                              AnalyticsProfileUpdateOp) {}
    void AddStateProperties(const OrderedMap<std::string, std::string>&, const OrderedMap<std::string, std::string>&) {}
    void OnTimeFunctionTimeChange() {}

    void BeginSendPreviousSessionData();
    void LoadSessionEndFileAndSend(const std::string& fileName, int attempt);
    static void DeleteSessionFile(std::string_view container, const std::string& fileName);
    // The name of this run's session file; empty while there is no session id.
    static std::string SessionFileName(std::string_view sessionId);
    // The file's stored text, and back.
    static std::string EncodeSessionEnd(const AnalyticsEventSessionEnd& record);
    static AnalyticsEventSessionEnd DecodeSessionEnd(std::string_view stored);

    bool IsSavingSession() const { return savingSession; }
    // Events waiting for the flush.
    int QueuedCount() const { return queuedEvents ? static_cast<int>(queuedEvents->size()) : 0; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

    Routine StartUp();
    void WriteSessionFile();
    void SetConsent(ConsentStatus analytics);

    static inline AnalyticsManager* instance = nullptr;

    std::string userID;
    std::string subStringVersion;
    bool savingSession = false;
    bool optedOut = false;
    std::optional<std::deque<AnalyticsServiceEvent>> queuedEvents = std::deque<AnalyticsServiceEvent>();
};

}  // namespace tsr
