#include <gtest/gtest.h>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/currency_type.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// A wallet at its caps widens the currency widget as far as it goes: the title beside it still reads whole, as do the
// balances, in both layouts and languages, on the store and on the other screens of the top bar.
class TitleBesideAFullWallet : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        game.GoToMainMenu();
        PlayerData& player = CurrentPlayer();
        for (const CurrencyType type : {CurrencyType::Orix, CurrencyType::HeroPoints, CurrencyType::CommandPoints}) {
            player.currencies.Overwrite(type, GameSettingsManager::settings().GetWalletCapForCurrency(type));
        }
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(TitleBesideAFullWallet, ReadsWhole) {
    for (const auto& [trigger, window] : {std::pair{"CombinedStore", "CombinedStore"},
                                          {"SeasonPass", "UISeasonPass"},
                                          {"Quests", "UIQuestManagement"}}) {
        SCOPED_TRACE(trigger);
        game.Trigger(trigger);
        game.RunFor(1.5f);
        ASSERT_NE(TestUI::Find(window), nullptr);
        ExpectEveryTextReadable(std::string(window) + "/topBar");
        game.Trigger(trigger == std::string_view("SeasonPass") ? "Done" : "Back");
        game.RunFor(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, TitleBesideAFullWallet, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
