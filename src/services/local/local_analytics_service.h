#pragma once

#include <string>
#include <vector>

#include "engine/files/folders.h"
#include "services/analytics/analytics_service.h"

namespace tsr {

// An analytics service that appends each event it may send as one line of JSON to `analytics/events.jsonl` in the
// player's data folder. Its fields let a test steer it.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    static LocalAnalyticsService& Get();
    static Path SinkFile();

    // The file cannot be written: events are logged as lost.
    bool failWrites = false;
    int deletionRequests = 0;

    void RecordEvent(const AnalyticsServiceEvent& event) override;
    void RequestDataDeletion() override;
    void SetConsent(ConsentState consent) override;
    ConsentState Consent() const override { return consent; }

    // Events waiting for the player's answer.
    const std::vector<AnalyticsServiceEvent>& Held() const { return held; }
    // Forgets the consent and what was held, for a fresh run.
    void Reset();

    // One line of the sink.
    static std::string ToJsonLine(const AnalyticsServiceEvent& event);

private:
    void Write(const AnalyticsServiceEvent& event);

    ConsentState consent;
    std::vector<AnalyticsServiceEvent> held;
};

}  // namespace tsr
