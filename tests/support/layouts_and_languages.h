#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/values/window_mode.h"
#include "engine/device/device.h"

namespace tsr {

class TestGame;

// A window's looks are tested in both layouts and in English and French, the language with the longer words.
using LayoutAndLanguage = std::tuple<WindowMode, SystemLanguage>;

testing::internal::ParamGenerator<LayoutAndLanguage> AllLayoutsAndLanguages();
// Such as "LandscapeFrench".
std::string LayoutAndLanguageName(const testing::TestParamInfo<LayoutAndLanguage>& info);

// The pair as one number, for a test game's set-up, and back.
int SetUpArgumentOf(const LayoutAndLanguage& param);
LayoutAndLanguage LayoutAndLanguageOf(int setUpArgument);

// Launches a game made with `load` false in that layout, with the consent accepted, and switches it to that language:
// a test asserts after it, since a failure here only ends this call.
void LaunchInLayoutAndLanguage(TestGame& game, const LayoutAndLanguage& param);
// For a game made in the layout of `param`: checks that it shows it, and switches to its language, as
// LaunchInLayoutAndLanguage does after the launch.
void ShowInLanguage(TestGame& game, const LayoutAndLanguage& param);

}  // namespace tsr
