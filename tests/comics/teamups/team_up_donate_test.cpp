#include <gtest/gtest.h>

#include <memory>

#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/screens/teamups/team_up_donate_popup.h"
#include "engine/scene/scene_object.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A donation in flight: the hero went on patrol and the record was saved; then the server answers.
class TeamUpDonateReply : public testing::TestWithParam<TeamUpGiftError> {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
        ASSERT_TRUE(hero->GetCharacterProgressData()->IsRosterPatrolled());
        popup = &engine::SceneObject::Create("donate").AddComponent<TeamUpDonatePopup>();
        popup->playerGuid = "ally-guid";
        popup->comicsToDonate.push_back(hero);
    }

    TestGame game{{.story = true}};
    std::shared_ptr<ComicCharacter> hero;
    TeamUpDonatePopup* popup = nullptr;
};

TEST_P(TeamUpDonateReply, ARefusalTakesTheHeroesOffPatrolAndSavesThat) {
    // What went before has been saved: nothing waits to be written.
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave; }, 5));
    TeamUpGiftResult result;
    result.error = GetParam();
    result.remainingSlots = 1;
    popup->OnSendAllianceTeamUp(GetParam(), result);
    EXPECT_FALSE(hero->GetCharacterProgressData()->IsRosterPatrolled());
    EXPECT_TRUE(popup->comicsToDonate.empty());
    EXPECT_TRUE(CurrentPlayer().queuedLocalSave) << "the undone patrol must reach the record";
    EXPECT_TRUE(CurrentPlayer().queuedLocalSaveIsForced) << "saved as the donation was";
}

INSTANTIATE_TEST_SUITE_P(Errors, TeamUpDonateReply,
                         testing::Values(TeamUpGiftError::RequestNotFound, TeamUpGiftError::RequestAlreadySatisfied,
                                         TeamUpGiftError::TooManyDonations, TeamUpGiftError::Failed));

TEST_F(TeamUpDonateReply, SuccessKeepsTheHeroOnPatrol) {
    TeamUpGiftResult result;
    popup->OnSendAllianceTeamUp(TeamUpGiftError::None, result);
    EXPECT_TRUE(hero->GetCharacterProgressData()->IsRosterPatrolled());
}

}  // namespace
}  // namespace tsr
