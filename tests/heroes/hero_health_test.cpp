#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The roster shows a hero with the health that he takes into his next battle. Brannoch's second level holds a
// fraction of health, which his record drops as it grows; the battle starts from the record and rounds its maximum.
TEST(HeroHealth, ALevelledHeroShowsTheHealthThatTheBattleStartsHimWith) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    CharacterProgressData& record = Deref(hero->GetCharacterProgressData());
    const auto shown = [&] {
        return record.GetHealthValuesModifiedByMissionAndSupports("", std::to_string(hero->GetInstanceID()));
    };
    EXPECT_EQ(shown(), std::pair(625, 625)) << "a whole number at the first level";

    record.AwardXP(record.GetXPToNextEffectiveLevel(), 1000, false);
    ASSERT_EQ(record.GetCurrentDisplayLevel(), 2);
    EXPECT_EQ(record.GetHealth(), 662) << "the record cuts the fraction off";
    EXPECT_EQ(shown(), std::pair(662, 663)) << "what the battle starts with, of the maximum it rounds";
}

}  // namespace
}  // namespace tsr
