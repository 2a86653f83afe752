/*
 * Checks how health, damage, critical multipliers and plain decimals turn into text in English and
 * in French. Both tests wait until a whole game has loaded before they read settings or switch the
 * language, and then compare finished strings, so grouping, decimal sign and rounding are checked
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/character.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "screens/battle/hud/health_status.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The battle's figures are written as the store writes its own: grouped, and with the language's decimal sign.
TEST(BattleFigures, AreWrittenAsTheLanguageWritesNumbers) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    // The inputs are worked backwards from the wanted figures: 1.3 is the bonus on top of a plain
    // match, so the precision comes out right whatever the tuning holds.
    const GameSettingsData& tuning = GameSettingsManager::settings();
    // The precision that makes a critical tile multiply a match by 2.3, and the strength that deals 1573.
    const float precision = (1.3f - tuning.GetMatchDamageCritBase()) / tuning.GetMatchDamageCritPrecisionMultiplier();
    const float strength = Character::DamageToStrength(1573);
    const struct {
        SystemLanguage language;
        const char *health, *bigHealth, *damage, *critical;
    } cases[] = {
        {SystemLanguage::English, "5,000", "123K", "1,573", "2.3x"},
        {SystemLanguage::French, "5\u202F000", "123K", "1\u202F573", "2,3x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        game.UseLanguage(c.language);
        EXPECT_EQ(HealthStatus::HealthNumberToString(5000), c.health);
        EXPECT_EQ(Character::GetDamageDescriptionFromColorStrength(strength, 1), c.damage);
        EXPECT_EQ(Character::GetCritDescriptionFromPrecision(precision, 1), c.critical);
        // The same method writes 5000 in full but shortens 123,456 to whole thousands.
        EXPECT_EQ(HealthStatus::HealthNumberToString(123'456), c.bigHealth);
    }
}

TEST(BattleFigures, ADecimalRoundsItsHalvesAwayFromZeroAndMayDropItsZeros) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.UseLanguage(SystemLanguage::French);
    // 2.25 has an exact binary form, so this is a true tie, and rounding halves to even would give
    // 2,2.
    EXPECT_EQ(LocalizationManager::FormatDecimal(2.25, 1), "2,3");
    EXPECT_EQ(LocalizationManager::FormatDecimal(-2.25, 1), "-2,3");
    EXPECT_EQ(LocalizationManager::FormatDecimal(2.0, 2), "2,00");
    // The third argument drops trailing zeros, and the decimal sign goes with them.
    EXPECT_EQ(LocalizationManager::FormatDecimal(2.0, 2, true), "2");
    EXPECT_EQ(LocalizationManager::FormatDecimal(1.256, 2, true), "1,26");
    EXPECT_EQ(LocalizationManager::FormatDecimal(1250.5, 1, true), "1\u202F250,5");
    EXPECT_EQ(LocalizationManager::FormatDecimal(2.5, 0), "3");
}

}  // namespace
}  // namespace tsr
