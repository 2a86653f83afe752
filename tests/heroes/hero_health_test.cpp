#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Brannoch's second level holds a fraction of health (a maximum of 663 once rounded). Levelled, a hero keeps the
// health that he was missing, and the roster, the team selection and the battle all count him against the same
// whole maximum: whole, he stands at 663/663; six short at the first level, six short at the second.
TEST(HeroHealth, ALevelledHeroKeepsHisWoundAgainstTheMaximumThatEveryScreenAndTheBattleShow) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    struct Case {
        int healthBefore;
        int healthAfter;
    };
    for (const Case& c : {Case{625, 663}, Case{619, 657}, Case{1, 39}}) {
        SCOPED_TRACE(c.healthBefore);
        const auto hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
        const auto shown = [&] {
            return record->GetHealthValuesModifiedByMissionAndSupports("", std::to_string(hero->GetInstanceID()));
        };
        ASSERT_EQ(shown(), std::pair(625, 625)) << "a whole number at the first level";
        record->SetHealth(c.healthBefore);

        record->AwardXP(record->GetXPToNextEffectiveLevel(), 1000, false);
        ASSERT_EQ(record->GetCurrentDisplayLevel(), 2);
        EXPECT_EQ(record->GetMaxHealth(), 663);
        EXPECT_EQ(record->GetHealth(), c.healthAfter);
        EXPECT_EQ(shown(), std::pair(c.healthAfter, 663));

        Team team;
        const auto fighter = Character::Load("Brannoch", record, &team, "", nullptr);
        ASSERT_TRUE(fighter);
        EXPECT_EQ(fighter->GetHealthMin(), c.healthAfter) << "the battle starts him with what the roster showed";
        EXPECT_EQ(fighter->GetHealthMax(), 663);
        EXPECT_EQ(fighter->GetHealthMinWithoutStatModifiers(), c.healthAfter) << "and gives the same back";
    }
}

}  // namespace
}  // namespace tsr
