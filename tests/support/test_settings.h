#pragma once

#include <string>

#include "support/engine/test_content.h"

namespace tsr {

// Puts a settings file of the test's own in place of a shipped one. Make it before anything reads the settings.
//
//     TestSettings curve("player_xp", R"({"XPToNextLevel": [100, 200]})");
struct TestSettings : TestContent {
    TestSettings(const std::string& name, const std::string& json)
        : TestContent({{"settings/" + name + ".json", json}}) {}
};

}  // namespace tsr
