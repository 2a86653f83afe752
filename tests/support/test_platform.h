#pragma once

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "platform/platform_manager.h"
#include "platform/sdk/platform.h"
#include "platform/settings/platform_settings.h"
#include "support/engine/test_engine.h"

namespace tsr {

// An engine whose platform layer comes up when the test says so, after it has changed the device or the settings.
class TestPlatform : public TestEngine {
public:
    using TestEngine::TestEngine;

    static sdk::PlatformSettings& Settings() {
        return Content::Get<sdk::PlatformSettings>("platform/MainGamePlatformSettings");
    }
    static sdk::IPlatformSDK& BackEnd() { return Deref(sdk::Platform::SDK()); }

    PlatformManager& Start() { return Spawn<PlatformManager>(); }

    // Runs frames until the request has ended, and hands it back.
    template <class Request>
    std::shared_ptr<Request> Finish(std::shared_ptr<Request> request) {
        EXPECT_TRUE(RunUntil([&] { return request->IsCompleted(); }));
        return request;
    }
};

}  // namespace tsr
