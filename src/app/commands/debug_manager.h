#pragma once

#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// Quietens the log in a release build, and makes the developer console in a developer build.
class DebugManager : public SingletonBehaviour<DebugManager> {
public:
    static void LogPerformanceMarkers();

    AssetReference debugConsoleTemplate;
    Ref<Transform> debugConsoleRoot;

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tsr
