#pragma once

#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// Quietens the log in a release build, and knows where the developer console goes.
class DebugManager : public SingletonBehaviour<DebugManager> {
public:
    static void LogPerformanceMarkers();

    AssetReference debugConsoleTemplate;
    Ref<Transform> debugConsoleRoot;

private:
    void OnCreate() override;
};

}  // namespace tsr
