#include <gtest/gtest.h>

#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/enum.h"
#include "save/currency_type.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A cover of a currency reward names it from "Currency_<Name>_Name"; a missing text would show its token.
TEST(CoverTexts, EveryCurrencyThatACoverCanShowHasAName) {
    TestGame game;
    for (const CurrencyType currency :
         {CurrencyType::Orix, CurrencyType::HeroPoints, CurrencyType::CommandPoints, CurrencyType::VIP,
          CurrencyType::SupportPoints, CurrencyType::EventReplayTickets, CurrencyType::Free,
          CurrencyType::SeasonPassXP}) {
        ComicWidgetSmallConfig config;
        config.InitFromCurrencyAmount(currency, 5, "");
        const std::string token = "Currency_" + EnumName(currency) + "_Name";
        EXPECT_TRUE(LocalizationManager::IsValidToken(token)) << token;
        EXPECT_FALSE(config.name.empty()) << token;
        EXPECT_NE(config.name, token);
    }
}

}  // namespace
}  // namespace tsr
