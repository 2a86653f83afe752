/*
 * Lists the four pairs of layout and language that tests run over, names them, and brings a game
 * into one of them. A pair can also be packed into a single int and unpacked again. A launch
 * settles the layout first, and the language is then changed in the running game.
 */
#include "support/layouts_and_languages.h"

#include <vector>

#include "app/ui/window_manager.h"
#include "content/localization/localization_manager.h"
#include "support/test_game.h"

namespace tsr {

testing::internal::ParamGenerator<LayoutAndLanguage> AllLayoutsAndLanguages() {
    std::vector<LayoutAndLanguage> all;
    for (const WindowMode mode : {WindowMode::Portrait, WindowMode::Landscape}) {
        for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
            all.emplace_back(mode, language);
        }
    }
    // ValuesIn copies the elements, so the local vector may go.
    return testing::ValuesIn(all);
}

// GoogleTest allows no spaces or dashes in these names, hence "LandscapeFrench".
std::string LayoutAndLanguageName(const testing::TestParamInfo<LayoutAndLanguage>& info) {
    return std::string(std::get<0>(info.param) == WindowMode::Landscape ? "Landscape" : "Portrait") +
           (std::get<1>(info.param) == SystemLanguage::French ? "French" : "English");
}

int SetUpArgumentOf(const LayoutAndLanguage& param) {
    // Values 1 and 14 give 270, which divides back into 1 and remainder 14. This holds while the
    // language stays within 0 to 255.
    return static_cast<int>(std::get<WindowMode>(param)) * 256 + static_cast<int>(std::get<SystemLanguage>(param));
}

LayoutAndLanguage LayoutAndLanguageOf(int setUpArgument) {
    return {static_cast<WindowMode>(setUpArgument / 256), static_cast<SystemLanguage>(setUpArgument % 256)};
}

void LaunchInLayoutAndLanguage(TestGame& game, const LayoutAndLanguage& param) {
    game.LaunchInLayout(std::get<WindowMode>(param));
    ShowInLanguage(game, param);
}

void ShowInLanguage(TestGame& game, const LayoutAndLanguage& param) {
    const auto [mode, language] = param;
    // Just the language is changed here, so the game must already be in the pair's layout.
    ASSERT_EQ(WindowManager::Mode().Value(), mode);
    Deref(LocalizationManager::GetInstance()).SetLanguage(language);
    // Runs the game on until the manager names the new language as the current one.
    ASSERT_TRUE(game.RunUntil([&] {
        return LocalizationManager::GetCurrentLanguage() == (language == SystemLanguage::French ? "French" : "English");
    }));
}

}  // namespace tsr
