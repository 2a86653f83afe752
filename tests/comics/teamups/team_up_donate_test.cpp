/*
 * Tests the popup that lends heroes to an ally's team-up request, from choosing heroes to handling
 * the server's answer. The request's player and count are put into the shared GameStateData before
 * the popup opens, since it takes them from there. One fixture begins after the donation was sent
 * and hands replies to OnSendAllianceTeamUp directly; the other works the selection. A hero's
 * patrol mark ties the two together: donating sets it, and a refusal must take it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/portrait_panel.h"
#include "screens/comics/teamups/team_up_donate_popup.h"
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
        // The patrol mark and the popup's list are both set by hand, which gives the state that
        // Donate() leaves behind without sending a request.
        hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
        ASSERT_TRUE(hero->GetCharacterProgressData()->IsRosterPatrolled());
        // This must be set before the popup opens, which copies it into playerGuid.
        Deref(GameStateData::GetInstance()).teamUpDonatePlayerGuid = "ally-guid";
        popup = &game.Open<TeamUpDonatePopup>("UITeamUpDonatePopup");
        ASSERT_EQ(popup->playerGuid, "ally-guid");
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
    // The test waited for this flag to be clear before the reply, so a queued save here can only
    // come from handling the refusal.
    EXPECT_TRUE(CurrentPlayer().queuedLocalSave) << "the undone patrol must reach the record";
    EXPECT_TRUE(CurrentPlayer().queuedLocalSaveIsForced) << "saved as the donation was";
}

// AlreadyLent and None are not in this list because a hero may rightly stay on patrol after them;
// they have tests of their own.
INSTANTIATE_TEST_SUITE_P(Errors, TeamUpDonateReply,
                         testing::Values(TeamUpGiftError::RequestNotFound, TeamUpGiftError::RequestAlreadySatisfied,
                                         TeamUpGiftError::TooManyDonations, TeamUpGiftError::Failed));

// The server holds a team-up of the hero for this request already, which a save lost at a kill forgot: the hero stays
// on patrol for it, and the others chosen come back.
TEST_F(TeamUpDonateReply, AHeroLentAlreadyStaysOnPatrolAndTheOthersComeBack) {
    const auto other =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Ilyra", false));
    ASSERT_TRUE(other);
    other->GetCharacterProgressData()->MarkRosterPatrolled(true);
    popup->comicsToDonate.push_back(other);
    TeamUpGiftResult result;
    result.error = TeamUpGiftError::AlreadyLent;
    // The server names lent heroes by character identifier, not by the ID of a comic instance.
    // Ilyra is not in the list, so her patrol mark is the one undone.
    result.lentAlready = {hero->GetCharacterIdentifier()};
    popup->OnSendAllianceTeamUp(TeamUpGiftError::AlreadyLent, result);
    EXPECT_TRUE(hero->GetCharacterProgressData()->IsRosterPatrolled());
    EXPECT_FALSE(other->GetCharacterProgressData()->IsRosterPatrolled());
    EXPECT_TRUE(CurrentPlayer().queuedLocalSave);
}

// Being a TEST_F, this runs once and has no parameter, so GetParam() must not be used here.
TEST_F(TeamUpDonateReply, SuccessKeepsTheHeroOnPatrol) {
    TeamUpGiftResult result;
    popup->OnSendAllianceTeamUp(TeamUpGiftError::None, result);
    EXPECT_TRUE(hero->GetCharacterProgressData()->IsRosterPatrolled());
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The donation popup over a roster of four heroes, for a request by a player whose name looks like markup.
class TeamUpDonateChoice : public testing::Test {
protected:
    static constexpr const char* kAsker = "<b>Ann</b>";

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // Four heroes are one more than the patrol limit of three that the popup shows, so one can
        // always stay free. Each must be eligible for a team-up, or a refused choice could have
        // another cause than the one under test.
        for (const char* id : {"Ilyra", "Vesper", "Kessa", "Maelis"}) {
            heroes.push_back(
                std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic(id, false)));
            ASSERT_TRUE(heroes.back() && heroes.back()->IsTeamUpEligible()) << id;
        }
        State().teamUpDonatePlayerName = kAsker;
        State().teamUpDonatePlayerGuid = "ann-guid";
    }
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    // The popup knows heroes by a string made from the comic's instance ID. Selections and
    // portrait entries use this form, so comparisons must go through it.
    static std::string RosterId(const std::shared_ptr<ComicCharacter>& comic) {
        return UIMovieHelpers::MakeComicInstanceIDForAS(comic->GetInstanceID());
    }
    TeamUpDonatePopup& Open() {
        popup = &game.Open<TeamUpDonatePopup>("UITeamUpDonatePopup");
        return *popup;
    }

    TestGame game{{.story = true}};
    std::vector<std::shared_ptr<ComicCharacter>> heroes;
    TeamUpDonatePopup* popup = nullptr;
};

TEST_F(TeamUpDonateChoice, AFullPatrolOrAFullRequestChoosesNobodyAndSaysWhy) {
    const int maxDonations = GameSettingsManager::settings().GetMaxTeamUpDonationsPerRequest();
    const int maxPatrol = GameSettingsManager::settings().GetMaxCharactersOnPatrolCount();
    ASSERT_LT(maxPatrol, static_cast<int>(heroes.size())) << "a hero must be left free";
    {
        SCOPED_TRACE("the request has had all it may take");
        // The request is full before anybody is chosen, so the very first choice has to be
        // refused.
        State().teamUpDonateDonateCount = maxDonations;
        TeamUpDonatePopup& view = Open();
        view.OnCharacterSelected(RosterId(heroes[0]));
        EXPECT_TRUE(view.selectedForPatrol.empty());
        // The name is escaped so that its tags show as text, and set between directional isolates
        // so that it cannot disturb the order of the sentence. The heading checked next shows the
        // name alone and has no isolates.
        EXPECT_EQ(view.txtErrorMessage->Text(),
                  LocalizationManager::Replace(view.requestFullMessage, "${PlayerName}",
                                               "\u2068" + RichText::Escape(kAsker) + "\u2069"))
            << "the asking player's name is shown as written";
        EXPECT_EQ(view.txtPlayerName->Text(), RichText::Escape(kAsker));
        view.StartClosing();
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 5));
    }
    {
        SCOPED_TRACE("the patrol is full");
        // The count must go back to zero before the second opening; left at its maximum, it would
        // leave two limits reached and blur which one refused the hero.
        State().teamUpDonateDonateCount = 0;
        State().teamUpDonatePlayerName = kAsker;
        State().teamUpDonatePlayerGuid = "ann-guid";
        // With a limit of three, heroes 0 to 2 go on patrol and the last stays free. The choice
        // below is thus refused for the full patrol and not because that hero is away.
        for (int i = 0; i < maxPatrol; ++i) {
            heroes[static_cast<size_t>(i)]->GetCharacterProgressData()->MarkRosterPatrolled(true);
        }
        TeamUpDonatePopup& view = Open();
        view.OnCharacterSelected(RosterId(heroes.back()));
        EXPECT_TRUE(view.selectedForPatrol.empty());
        EXPECT_EQ(view.txtErrorMessage->Text(),
                  LocalizationManager::Replace(view.maxCharOnPatrolLocMessage, "${MaxPatrolCount}",
                                               std::to_string(maxPatrol)));
        EXPECT_EQ(view.txtStatusOrPrompt->Text(), view.promptToWaitOrRecallCharacters);
    }
}

TEST_F(TeamUpDonateChoice, APatrollingHeroOpensTheRecallAndAFreeOneIsChosen) {
    heroes[0]->GetCharacterProgressData()->MarkRosterPatrolled(true);
    TeamUpDonatePopup& view = Open();
    // Opening the popup fires triggers too. They are dropped so that the next reading holds only
    // what the selection caused.
    game.TakeTriggers();
    view.OnCharacterSelected(RosterId(heroes[0]));
    EXPECT_EQ(game.TakeTriggers(), "TeamUpRecallPopup");
    // The recall popup learns which hero it is about through this shared ID.
    EXPECT_EQ(State().teamUpRecallComicInstanceID, heroes[0]->GetInstanceID());
    EXPECT_TRUE(view.selectedForPatrol.empty());
    // The recall opens over the donation, names the hero and prices the patrol's rest, and leaves the donation open.
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("PlayerXPUI") == "TeamUpRecall"; }, 5));
    game.Settle();
    EXPECT_EQ(game.Text("recallHeadingTextLabel"), "Call back Ilyra");
    EXPECT_NE(game.Text("recallCurrencyTextLabel"), "0");
    // The path begins with the recall popup's name because the donation popup is still open
    // beneath it.
    game.Click("UITeamUpRecallPopup/btnClose");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("PlayerXPUI") == "Empty"; }, 5));
    EXPECT_EQ(TestUI::State("Popups"), "TeamUpDonate");
    game.TakeTriggers();

    view.OnCharacterSelected(RosterId(heroes[1]));
    // Choosing is a toggle, and the donate button follows it: usable with one hero chosen,
    // unusable again once the list is empty.
    EXPECT_EQ(view.selectedForPatrol, std::vector<std::string>{RosterId(heroes[1])});
    EXPECT_TRUE(view.btnDonate->Interactable());
    view.OnCharacterSelected(RosterId(heroes[1]));
    EXPECT_TRUE(view.selectedForPatrol.empty()) << "a second touch takes the hero out again";
    EXPECT_FALSE(view.btnDonate->Interactable());
}

// A request that has had all but two of its team-ups takes two heroes in one donation, and a third is refused.
TEST_F(TeamUpDonateChoice, OneDonationGivesSeveralHeroesUpToWhatTheRequestMayStillTake) {
    const int maxDonations = GameSettingsManager::settings().GetMaxTeamUpDonationsPerRequest();
    ASSERT_EQ(maxDonations, 5) << "the figure that the alliance's chat and the server count against";
    // With a maximum of 5, the request starts at 3 given. The first two choices bring it to 4 and
    // 5, and the third would make 6, so it is refused and the list stays at two.
    State().teamUpDonateDonateCount = maxDonations - 2;
    TeamUpDonatePopup& view = Open();
    view.OnCharacterSelected(RosterId(heroes[0]));
    view.OnCharacterSelected(RosterId(heroes[1]));
    EXPECT_EQ(view.selectedForPatrol, (std::vector{RosterId(heroes[0]), RosterId(heroes[1])}));
    view.OnCharacterSelected(RosterId(heroes[2]));
    EXPECT_EQ(view.selectedForPatrol.size(), 2u);
    EXPECT_EQ(view.txtErrorMessage->Text(),
              LocalizationManager::Replace(view.requestFullMessage, "${PlayerName}",
                                           "\u2068" + RichText::Escape(kAsker) + "\u2069"));
    // The count shown adds the heroes chosen to those already given, 3 + 2, before anything is
    // sent.
    EXPECT_EQ(view.txtDonationCount->Text(), "Given: 5 of 5");
    EXPECT_EQ(view.txtDonateButton->Text(), LocalizationManager::Replace(view.donateButtonLoc, "${DonateCount}", "2"));

    // Donate() moves the chosen heroes to the list for the request and marks them as patrolling at
    // once, without waiting for the server. This is why a refusal has to undo the marks.
    view.Donate();
    ASSERT_EQ(view.comicsToDonate.size(), 2u) << "both in the one request";
    EXPECT_TRUE(heroes[0]->GetCharacterProgressData()->IsRosterPatrolled());
    EXPECT_TRUE(heroes[1]->GetCharacterProgressData()->IsRosterPatrolled());
    EXPECT_FALSE(heroes[2]->GetCharacterProgressData()->IsRosterPatrolled());
}

// The popup refreshes one hero a frame: a patrol that ends while it is open frees its place, and the hero may be lent.
TEST_F(TeamUpDonateChoice, APatrolThatEndsWhileThePopupIsOpenFreesItsPlace) {
    heroes[0]->GetCharacterProgressData()->MarkRosterPatrolled(true);
    TeamUpDonatePopup& view = Open();
    EXPECT_EQ(view.txtOnPatrolCount->Text(), "On patrol: 1 of 3");
    heroes[0]->GetCharacterProgressData()->MarkRosterPatrolled(false);
    // The new count may take several frames to appear, as the heroes are refreshed in turn, so the
    // test waits for it before choosing the hero.
    ASSERT_TRUE(game.RunUntil([&] { return view.txtOnPatrolCount->Text() == "On patrol: 0 of 3"; }, 5));
    game.TakeTriggers();
    view.OnCharacterSelected(RosterId(heroes[0]));
    EXPECT_EQ(game.TakeTriggers(), "") << "no recall for a hero back from patrol";
    EXPECT_EQ(view.selectedForPatrol, std::vector<std::string>{RosterId(heroes[0])});
}

// A levelled Brannoch's maximum has a fraction, which is rounded. His portrait shows him whole, and his health as
// full, as the team selection does, until his record is below its maximum.
TEST_F(TeamUpDonateChoice, AHeroAtTheFullHealthOfHisRecordIsNotHurtWhereHisMaximumIsRounded) {
    const std::shared_ptr<ComicCharacter> brannoch = TestGame::NewHeroWithARoundedMaximum();
    CharacterProgressData& record = Deref(brannoch->GetCharacterProgressData());
    TeamUpDonatePopup& view = Open();
    // Time runs first so that the panel can pick up a change in the record. The entry is returned
    // as a copy, which keeps the first reading unchanged when the panel is refreshed for the
    // second.
    const auto shown = [&] {
        game.RunFor(0.2f);
        const auto& infos = view.portraitPanel->characterInfo;
        const auto info = std::ranges::find(infos, RosterId(brannoch), &CharacterIconInfo::identifier);
        EXPECT_NE(info, infos.end());
        // A failed EXPECT does not stop the test, so a missing hero yields a blank entry;
        // dereferencing the end iterator would be undefined.
        return info != infos.end() ? *info : CharacterIconInfo(0, "", "", "", 0, false, false, false);
    };
    const CharacterIconInfo whole = shown();
    EXPECT_FALSE(whole.injured);
    // Without this check, an entry with no health at all would pass the next comparison as 0 equal
    // to 0.
    EXPECT_GT(whole.maxHealth, 0);
    EXPECT_EQ(whole.health, whole.maxHealth);
    record.SetHealth(record.GetMaxHealth() - 1);
    const CharacterIconInfo hurt = shown();
    EXPECT_TRUE(hurt.injured);
    EXPECT_LT(hurt.health, hurt.maxHealth);
}

TEST_F(TeamUpDonateChoice, TooManyDonationsCountsWhatOthersGaveAndClearsTheChoice) {
    TeamUpDonatePopup& view = Open();
    view.OnCharacterSelected(RosterId(heroes[1]));
    ASSERT_EQ(view.selectedForPatrol.size(), 1u);
    TeamUpGiftResult result;
    result.remainingSlots = 1;
    view.OnSendAllianceTeamUp(TeamUpGiftError::TooManyDonations, result);
    // The server's figure replaces the popup's own count: with a maximum of 5 and 1 slot
    // remaining, 4 have been given, though this popup has sent none.
    EXPECT_EQ(view.alreadyDonatedCount, GameSettingsManager::settings().GetMaxTeamUpDonationsPerRequest() - 1);
    EXPECT_TRUE(view.selectedForPatrol.empty());
}

}  // namespace
}  // namespace tsr
