#pragma once

#include "core/components/singleton_behaviour.h"
#include "engine/base/event.h"

namespace tsr {

// Starts the analytics services once the player's analytics user id is known, and tells those who wait for them.
class AnalyticsServicesManager : public SingletonBehaviour<AnalyticsServicesManager> {
public:
    // How often the start-up looks for the user id.
    static constexpr float kUserIdPollSeconds = 0.5f;

    bool IsInitialized() const { return initialized; }
    // The user id is known and the services are on their way up: they are, or have failed, within half a second.
    bool IsStarting() const;
    // Not called for a listener added once the services are up: test `IsInitialized` first.
    Event<> OnInitialized;

private:
    void OnCreate() override;
    void OnStart() override;
    Routine StartUp();

    bool initialized = false;
    bool failed = false;
};

}  // namespace tsr
