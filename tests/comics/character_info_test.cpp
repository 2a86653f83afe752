/*
 * The tests run the character screen's logic in a real game while the view on top of it is cut
 * out: a subclass skips the view's load and frame, and a generated template supplies hidden
 * elements for what the view binds. The fixture makes a Brannoch comic, puts its id into the
 * shared game state and fires a trigger to open the window. Tests then call the screen's methods,
 * let frames pass, answer the dialogs and compare levels, currencies, the rewards cache and the
 * triggers fired. Two tests at the end work without the fixture: one restarts the game in separate
 * processes, the other uses the real screen to check its sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/progression/shard_settings.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "content/records/shard_type.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/value_type.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"
#include "support/character_screen.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {

// The screen's class with the view's own load and frame left out: only the logic's run.
class LogicOnlyCharacterInfo : public CharacterInfo {
public:
    // The qualified call starts at the logic's class and so steps over CharacterInfo's own
    // override. Update does the same for the frame.
    void OnLoad() override { UICharacterInfo::OnLoad(); }
    void Update() override { UICharacterInfo::Update(); }

private:
    TSR_REFLECTED(LogicOnlyCharacterInfo);
};

// The registration lets the generated template name this class as its component, with
// CharacterInfo as the base whose members it inherits.
TSR_TYPE(LogicOnlyCharacterInfo, CharacterInfo) {}

namespace {

// Every element that the view binds, for a template that has none of them: each gets a hidden dummy.
void CollectElements(const RecordType& type, const std::string& prefix, std::vector<std::string>& names) {
    for (const Member& member : type.Members()) {
        // An optional member may stay unbound and one not found by name is never looked up, so
        // neither needs an element in the template.
        if (member.isOptional || !member.isFoundByName) {
            continue;
        }
        const ValueType& value = member.Type();
        const std::string name = prefix + std::string(member.name);
        // A nested record is no element itself; its members are collected under a dotted path. A
        // record member "hub" holding a reference "title" gives "hub.title".
        if (value.Kind() == TypeKind::Record) {
            CollectElements(*value.To<RecordType>(), name + ".", names);
        } else if (value.Kind() == TypeKind::Reference ||
                   (value.Kind() == TypeKind::List && value.To<ListType>()->Item().Kind() != TypeKind::Scalar &&
                    value.To<ListType>()->Item().Kind() != TypeKind::Enum)) {
            // Only references, and lists whose items are neither scalars nor enums, stand for
            // scene elements. A list of numbers is plain data and gets no name here.
            names.push_back(name);
        }
    }
}

// The view's elements whose clips the view waits on: the template gives them those clips.
constexpr std::pair<const char*, const char*> kAnimatedElements[] = {
    {"comicTopChampionPromotionSwash", "AnimIn"},
    {"topAnim", "AnimInComicInfo"},
    {"detailsPopupWrapper", "AnimIn AnimOut"},
    {"levelButtonsPopup", "AnimIn AnimOut"},
    {"mainHubAnimRoot", "AnimIn AnimOut"},
    {"abilityContainerTop", "AnimIn AnimOut"},
    {"costumesTop", "AnimIn AnimOut"},
    {"nextRewardCoverAnim", "AnimIn AnimOut Default"},
};

// The view's widgets that are made from templates of their own: the logic's values reach real ones.
constexpr std::pair<const char*, const char*> kWidgetElements[] = {
    {"btnHubShowCoverButtonStatesComicCoverWidget", "comics/cover"},
    {"nextRewardCover", "comics/cover"},
    {"supportComicCoverWidgetHub", "comics/cover"},
    {"costumeComicCoverWidget", "comics/cover"},
    {"detailsShowCoverComicCoverWidget", "comics/cover"},
    {"nextRewardCoverLevelUpPopup", "comics/cover"},
    {"nextRewardDetailsCover", "comics/cover"},
    {"abilityBoostButtonDetailButtonStateComicBookWidget", "comics/cover"},
    {"abilityBoostButtonDisabledDetailButtonStateComicBookWidget", "comics/cover"},
    {"abilityBoostButtonDisabledDetailButtonStatComicBookWidget", "comics/cover"},
    {"abilityBoostButtonShardsDetailShardWidget", "comics/shard"},
    {"abilityBoostButtonDisabledShardsDetailShardWidget", "comics/shard"},
    {"recruitWithShardsButtonStateShardWidget", "comics/shard"},
    {"recruitWithShardsButtonStateDisabledShardWidget", "comics/shard"},
    {"recruitAgainWithShardsButtonStateShardWidget", "comics/shard"},
    {"recruitAgainWithShardsButtonStateDisabledShardWidget", "comics/shard"},
    {"shardWidget", "comics/shard"},
    {"currencyWidget", "shared/currency_widget"},
};

// The logic's tests show the screen with hidden stand-ins for the view's elements: what the player sees is the view's
// to test, and its own load and frame are left out, so that only the logic's run.
std::vector<std::pair<std::string, std::string>> ScreenFiles() {
    std::vector<std::string> names;
    // The walk goes from the view's class up through its bases, so elements bound by the logic's
    // class are collected too. It ends at Window, whose own members are left out.
    for (const RecordType* type = RecordType::Find(typeid(CharacterInfo)); type && type->Name() != "Window";
         type = type->Base()) {
        CollectElements(*type, "", names);
    }
    std::string unused;
    std::string children;
    for (const std::string& name : names) {
        // The widget table is looked at first, so a name listed in both tables would become a
        // widget without clips. A name in neither table ends up in the plain unused list.
        const auto widget = std::ranges::find(kWidgetElements, name, [](const auto& entry) { return entry.first; });
        if (widget != std::end(kWidgetElements)) {
            children += "  - {name: " + name + ", use: " + widget->second + ", active: false}\n";
            continue;
        }
        const auto animated = std::ranges::find(kAnimatedElements, name, [](const auto& entry) { return entry.first; });
        if (animated == std::end(kAnimatedElements)) {
            unused += (unused.empty() ? "" : ", ") + name;
            continue;
        }
        std::string states;
        std::istringstream clips(animated->second);
        for (std::string clip; clips >> clip;) {
            // The clip names are split at spaces: "AnimIn AnimOut" becomes "AnimIn: {duration:
            // 0.01}, AnimOut: {duration: 0.01}". The tiny duration lets a wait on a clip end
            // almost at once.
            states += (states.empty() ? "" : ", ") + clip + ": {duration: 0.01}";
        }
        children += "  - {name: " + name + ", active: false, states: {" + states + "}}\n";
    }
    // Each pair is a path and its content. The first file is the window's template; the second
    // adds a state that the TestCharacterInfo trigger opens and Back closes. Its Recruit
    // transition leads to the same state, so a recruit does not take the tests to another screen.
    return {{"ui/test/character_info.yaml",
             "component: LogicOnlyCharacterInfo\nunused: [" + unused + "]\nchildren:\n" + children},
            {"flows/test_character_info.yaml",
             "windows: {UITestCharacterInfo: test/character_info}\n"
             "machines: {GameScreens: {states: {TestCharacterInfo: {movies: UITestCharacterInfo, "
             "openedBy: TestCharacterInfo, closedBy: Back,\n"
             "  transitions: {triggers: Recruit, target: TestCharacterInfo}}}}}\n"}};
}

// The game's effects are listed under the real screen's name: the stand-in plays none, and says so.
constexpr char kNoEffects[] = "in window UITestCharacterInfo doesn't exist";

// The character screen's logic over a bare window of its class as the screen, so that it is the top window while no
// confirmation or top-up covers it. Brannoch is a common hero of three abilities.
class CharacterInfoLogic : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        record = hero->GetCharacterProgressData();
        character = CharacterManager::TryGetData("Brannoch");
        ASSERT_TRUE(record && character);
        // The balances start at zero, so a test that sets one currency knows that the others
        // cannot pay for anything.
        SetCurrency(CurrencyType::Orix, 0);
        SetCurrency(CurrencyType::HeroPoints, 0);
        SetCurrency(CurrencyType::CommandPoints, 0);
        // Triggers fired while loading are taken here, so that a test's own TakeTriggers does not
        // report them.
        game.TakeTriggers();
    }

    // The id must be in the state before the trigger, because the screen reads it while it opens.
    // The returned reference belongs to this opening of the window; after a Back, the tests call
    // OpenScreen again to get a new one.
    UICharacterInfo& OpenScreen(int64_t comicId) {
        state.comicInfoComicInstanceID = comicId;
        game.Trigger("TestCharacterInfo");
        game.RunFor(0.5f);
        return Screen();
    }
    UICharacterInfo& OpenScreen() { return OpenScreen(hero->GetInstanceID()); }
    static UICharacterInfo& Screen() { return CheckedCast<UICharacterInfo>(TestUI::Find("UITestCharacterInfo")); }

    // The amount replaces the balance and is not added to it: after xp - 1 and then 1'000'000, the
    // player holds exactly 1'000'000.
    static void SetCurrency(CurrencyType type, int64_t amount) {
        CurrentPlayer().currencies.Insert(type, amount, true);
    }
    static int64_t Currency(CurrencyType type) { return CurrentPlayer().GetCurrency(type); }
    // Raises slots 0 and 1 to the top and slot 2 to all but one level: one level short of the hero's maximum.
    void FillAbilitiesButOne() {
        // Slots are filled in order until the budget runs out. Say the maximum is 13, slot 0 is at
        // 1 and each slot holds 5: left starts at 13 - 1 - 1 = 11, slot 0 takes 4, slot 1 takes 5
        // and slot 2 takes 2, for a total of 12.
        int left = character->GetMaxLevel() - record->GetTotalAbilityLevels(false) - 1;
        for (int slot = 0; slot < 3 && left > 0; ++slot) {
            const int room =
                character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0) - record->GetAbilitySlotUpgradeLevel(slot);
            const int raise = std::min(room, left);
            record->SetAbilitySlotUpgradeLevel(slot, record->GetAbilitySlotUpgradeLevel(slot) + raise);
            left -= raise;
        }
    }
    // Every ability level and XP level the hero may hold: ready to be a champion.
    void MaxOut() {
        // Ability levels come before the XP, since they limit how far the hero may be levelled.
        // The last level goes to whichever slot still has room.
        FillAbilitiesButOne();
        const int slot = FreeSlot();
        record->SetAbilitySlotUpgradeLevel(slot, record->GetAbilitySlotUpgradeLevel(slot) + 1);
        // A failed ASSERT leaves only MaxOut; the calling test goes on and is reported as failed.
        ASSERT_EQ(record->GetTotalAbilityLevels(false), character->GetMaxLevel());
        const int top = character->GetMaxPossibleEffectiveLevel();
        record->AwardXPToLevel(top, top, false, true, false);
    }
    // The lowest slot below its own maximum, or -1 when all three are full. The hero's total is
    // not considered, so a slot can be returned although the hero is already at the maximum.
    int FreeSlot() const {
        for (int slot = 0; slot < 3; ++slot) {
            if (record->GetAbilitySlotUpgradeLevel(slot) <
                character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0)) {
                return slot;
            }
        }
        return -1;
    }
    void Confirm() { game.Click("currencyConfirmButton"); }

    // The order of these members matters. They are initialised from top to bottom, so the game
    // exists before the state reference is bound, and destroyed from bottom to top, so the hero
    // and its record are released before the game.
    TestGame game{{.files = ScreenFiles(), .story = true}};
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<ComicCharacter> hero;
    std::shared_ptr<CharacterProgressData> record;
    const CharacterBaseData* character = nullptr;
};

TEST_F(CharacterInfoLogic, ShowsTheRequestedHeroAndGoesBackFromOneItCannotShow) {
    UICharacterInfo& screen = OpenScreen();
    // Shared pointers compare by address, so the screen has to hold the player's own comic and
    // record; an equal copy would fail.
    EXPECT_EQ(screen.GetCharComic(), hero);
    EXPECT_EQ(screen.GetCharacterProgressData(), record);
    EXPECT_TRUE(state.characterInfoActive);
    game.TakeTriggers();

    state.comicInfoComicInstanceID = 987654321;  // No comic of the player's.
    // The open screen looks up the requested id again on a refresh. Finding no comic, it asks to
    // leave instead of keeping the hero shown before.
    screen.Refresh();
    game.RunFor(0.2f);
    EXPECT_EQ(game.TakeTriggers(), "Back");
}

// The hero shown, sold over the screen as its Sell button offers: the screen goes back once it is on top again, for
// its controls would act on a hero who is gone.
TEST_F(CharacterInfoLogic, AHeroSoldOverTheScreenSendsItBack) {
    OpenScreen();
    game.TakeTriggers();
    const EarnedFromData source(EarnedFrom::SellCharacter);
    ASSERT_TRUE(Deref(ComicManager::GetInstance())
                    .SellComic(hero->GetInstanceID(), source, ComicSellLocation::CharacterScreen));
    // The first short run is enough for the screen to notice the sale and fire Back; the longer
    // one after it lets the window close.
    game.RunFor(0.2f);
    EXPECT_EQ(game.TakeTriggers(), "Back");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Find("UITestCharacterInfo"));
}

TEST_F(CharacterInfoLogic, LeavingForgetsTheRequestButTheComicScreenKeepsItsHero) {
    const struct {
        const char* why;
        std::optional<bool> comicInfoActive;
        bool keepsComic;
    } cases[] = {
        {"alone", std::nullopt, false},
        {"under the comic screen", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        OpenScreen();
        state.comicInfoActive = c.comicInfoActive;
        // These values are planted so that closing has something to clear. The two are cleared
        // differently: the effective level becomes 0, while the noted ability level becomes an
        // empty optional.
        state.comicInfoCharacterEffectiveLevel = 12;
        state.comicInfoPreviousCharacterAbilityLevel1 = 3;
        game.Trigger("Back");
        game.RunFor(0.5f);
        ASSERT_FALSE(TestUI::Find("UITestCharacterInfo"));
        EXPECT_FALSE(state.characterInfoActive);
        EXPECT_EQ(state.comicInfoComicInstanceID.has_value(), c.keepsComic);
        EXPECT_EQ(state.comicInfoCharacterEffectiveLevel, 0) << "the value 0, not none";
        EXPECT_FALSE(state.comicInfoPreviousCharacterAbilityLevel1.has_value());
        // The fixture's state outlives the loop's round, so the flag is removed before another
        // opening.
        state.comicInfoActive.reset();
    }
}

// The displayed level of a slot, noted before an upgrade elsewhere, makes the next refresh animate that slot from it;
// the refresh then forgets all three. Brannoch's new comic shows slot 0 at level 1 and slot 1 at 0.
TEST_F(CharacterInfoLogic, ARefreshAnimatesAnAbilityLevelNotedBeforeAnUpgradeAndForgetsTheNotes) {
    ASSERT_EQ(CharacterProgressData::TryConvertAbilityLevelToScaledAbility(record->GetAbilitySlotUpgradeLevel(0)), 1);
    ASSERT_EQ(record->GetAbilitySlotUpgradeLevel(1), 0);
    // A slot animates only when the noted level is below a level that it shows now. Slot 0 shows
    // 1, so a noted 1 does nothing and a noted 0 animates; slot 1 shows 0, so even a noted 3 does
    // nothing.
    const struct {
        const char* why;
        int slot;
        std::optional<int> previous;
        bool animates;
    } cases[] = {
        {"nothing noted", 0, std::nullopt, false},
        {"the level shown already", 0, 1, false},
        {"a slot that shows no level", 1, 3, false},
        {"a lower level noted", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        state.comicInfoPreviousCharacterAbilityLevel(c.slot) = c.previous;
        EXPECT_EQ(OpenScreen().ShowingAbilityLevelAnim(), c.animates);
        // All three notes are gone after the refresh, also in the cases where nothing was
        // animated, so an old note cannot start an animation at a later opening.
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_FALSE(state.comicInfoPreviousCharacterAbilityLevel(slot).has_value()) << slot;
        }
        game.Trigger("Back");
        game.RunFor(0.5f);
        ASSERT_FALSE(TestUI::Find("UITestCharacterInfo"));
    }
    // Valid slots are 0 to 2. Below, writing through the returned reference must change the named
    // field.
    EXPECT_THROW(state.comicInfoPreviousCharacterAbilityLevel(3), std::out_of_range);
    state.comicInfoPreviousCharacterAbilityLevel(2) = 4;
    EXPECT_EQ(state.comicInfoPreviousCharacterAbilityLevel2, 4) << "the accessor is the field itself";
}

TEST_F(CharacterInfoLogic, OpeningAndClosingTwiceLeavesNoSceneObjectBehind) {
    int before = 0;
    for (int round = 0; round < 2; ++round) {
        OpenScreen();
        game.Trigger("Back");
        game.RunFor(0.5f);
        // The count is taken after the first round, so objects that the first opening creates once
        // and keeps are not mistaken for a leak. The second round has to end at the same number.
        if (round == 0) {
            before = TestUI::LiveObjects();
        }
    }
    EXPECT_EQ(TestUI::LiveObjects(), before);
}

TEST_F(CharacterInfoLogic, HeldLevellingBuysALevelAtTheRateAndTheJumpAtOneOrixAnXP) {
    const ExpectError effects(kNoEffects);
    FillAbilitiesButOne();  // Ability levels allow the higher levels.
    UICharacterInfo& screen = OpenScreen();
    const int level = record->GetCurrentEffectiveLevel();
    const int64_t xp = record->GetXPToNextEffectiveLevel();
    ASSERT_GT(xp, 0);
    ASSERT_TRUE(record->HasAbilityLevelsToBoostXP());
    // One call buys a whole level or nothing. If the next level needs 70 XP, a balance of 69
    // leaves both level and Orix alone, while 1'000'000 becomes 999'930.
    SetCurrency(CurrencyType::Orix, xp - 1);
    screen.AddXP(0, 0);
    EXPECT_EQ(record->GetCurrentEffectiveLevel(), level) << "one Orix short buys nothing";
    EXPECT_EQ(Currency(CurrencyType::Orix), xp - 1);

    SetCurrency(CurrencyType::Orix, 1'000'000);
    screen.AddXP(0, 0);
    EXPECT_EQ(record->GetCurrentEffectiveLevel(), level + 1);
    EXPECT_EQ(Currency(CurrencyType::Orix), 1'000'000 - xp) << "the content's rate is one XP for each Orix";
    // No frame has run since the purchase, so the hold's delay has not passed and the repeated
    // call must not buy a second level.
    screen.AddXP(0, 0);
    EXPECT_EQ(record->GetCurrentEffectiveLevel(), level + 1) << "held levelling waits between levels";
    screen.OnFinishAddingXP();

    game.RunFor(0.1f);
    const int64_t orixBefore = Currency(CurrencyType::Orix);
    // The jump is read before it is made, since it gives the target and price from the current
    // level. Afterwards the record would describe a different jump.
    const CharacterProgressData::LevelAndCost jump = record->GetLevelJumpInfo();
    ASSERT_GT(jump.effectiveLevel, record->GetCurrentEffectiveLevel());
    screen.TryJumpLevel();
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    Confirm();
    game.RunFor(0.3f);
    EXPECT_EQ(record->GetCurrentEffectiveLevel(), jump.effectiveLevel);
    EXPECT_EQ(Currency(CurrencyType::Orix), orixBefore - jump.orix);
    EXPECT_FALSE(screen.IsWaitingForConfirmationForJump());
}

TEST_F(CharacterInfoLogic, ABoughtAbilityLevelSpendsEveryConfirmedCurrency) {
    const ExpectError effects(kNoEffects);
    UICharacterInfo& screen = OpenScreen();
    const int slot = FreeSlot();
    ASSERT_GE(slot, 0);
    // The cost function returns its results through these three references. It takes the slot's
    // current level and gives the price of the next one.
    int orix = 0, heroPoints = 0, commandPoints = 0;
    CharacterManager::GetNextAbilityLevelCostBasedOnRarity(
        hero->GetRarityValue(), record->GetAbilitySlotUpgradeLevel(slot), orix, heroPoints, commandPoints);
    ASSERT_GT(orix, 0);
    ASSERT_GT(heroPoints, 0);
    // The surplus of 7 and 3 differs by currency, so the balances left over show that each price
    // was taken once and from the right currency.
    SetCurrency(CurrencyType::Orix, orix + 7);
    SetCurrency(CurrencyType::HeroPoints, heroPoints + 3);
    const int levelBefore = record->GetAbilitySlotUpgradeLevel(slot);
    screen.SelectedUpgradeAbility(slot, AbilityUpgradeContext::UsingCurrency);
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    Confirm();
    game.RunFor(0.3f);
    // The check asks for a rise and not for exactly one more, because the stored level is
    // converted before it is shown and one shown level need not be one stored step.
    EXPECT_GT(record->GetAbilitySlotUpgradeLevel(slot), levelBefore);
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 3);
    EXPECT_EQ(Currency(CurrencyType::Orix), 7) << "the Orix shown in the confirmation is spent too";
}

// At the hero's maximum, a bought level goes through the respec popup, and comes back lowering the chosen slot.
TEST_F(CharacterInfoLogic, ABoughtLevelAtTheMaximumLowersTheSlotTheRespecPopupChose) {
    const ExpectError effects(kNoEffects);
    // The hero's total is below the sum of its slots' maxima: slots 0 and 1 take what they can, slot 2 the rest.
    const int slot = 2;
    const int lowered = 0;
    // One level is held back from slots 0 and 1, so that slot 2 ends with at least one. With a
    // maximum of 13 and slots of 5, left goes 12, 7, 2 and slot 2 gets 3, which brings the total
    // to 13.
    int left = character->GetMaxLevel() - 1;
    for (int i = 0; i < 2; ++i) {
        const int level = std::min(character->GetNthAbilitySlotAbilityMaxUpgradeLevels(i, 0), left);
        record->SetAbilitySlotUpgradeLevel(i, level);
        left -= level;
    }
    record->SetAbilitySlotUpgradeLevel(slot, left + 1);
    // Both conditions are needed for the respec: the hero's total is at the maximum, so another
    // slot must give way, while slot 2 itself still has room to rise.
    ASSERT_EQ(record->GetTotalAbilityLevels(false), character->GetMaxLevel());
    ASSERT_LT(record->GetAbilitySlotUpgradeLevel(slot), character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0));
    SetCurrency(CurrencyType::Orix, 1'000'000);
    SetCurrency(CurrencyType::HeroPoints, 10'000);
    UICharacterInfo& screen = OpenScreen();
    const int slotBefore = record->GetAbilitySlotUpgradeLevel(slot);
    const int loweredBefore = record->GetAbilitySlotUpgradeLevel(lowered);
    int orix = 0, heroPoints = 0, commandPoints = 0;
    // The price is read for the level before the upgrade, since the same call after it would give
    // the price of a later level.
    CharacterManager::GetNextAbilityLevelCostBasedOnRarity(hero->GetRarityValue(), slotBefore, orix, heroPoints,
                                                           commandPoints);

    screen.SelectedUpgradeAbility(slot, AbilityUpgradeContext::UsingCurrency);
    game.RunFor(0.5f);
    // The test keeps its own shared pointer: the state lets go of the args once the answer has
    // been used, as checked below.
    const std::shared_ptr<UIAbilityRespecPopupArgs> args = state.UIAbilityRespecArgs;
    ASSERT_TRUE(args);
    EXPECT_EQ(args->abilityIndex, slot);
    EXPECT_EQ(args->orixCost, orix);
    // No cover pays for this upgrade; -1 stands for that where a cover's place in the rewards
    // cache would be.
    EXPECT_EQ(args->respecRewardToConsume, -1);
    // The popup's answer, as it hands it back.
    args->abilityIndexToDelevel = lowered;
    // The answer has to be complete before Back closes the popup, because the screen acts on it
    // when it is on top again. A cleared flag together with a chosen slot means that the player
    // decided.
    args->choosingAbilityToDelevel = false;
    game.Trigger("Back");  // Closes the popup; the screen stays.
    game.RunFor(0.5f);
    EXPECT_FALSE(state.UIAbilityRespecArgs);
    EXPECT_GT(record->GetAbilitySlotUpgradeLevel(slot), slotBefore);
    EXPECT_LT(record->GetAbilitySlotUpgradeLevel(lowered), loweredBefore);
    EXPECT_EQ(Currency(CurrencyType::Orix), 1'000'000 - orix);
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 10'000 - heroPoints);
}

// At the hero's maximum a cover goes through the respec popup. The popup's answer spends that cover, whatever left the
// rewards cache ahead of it meanwhile; a cover of another hero, or one no longer in the cache, trains nothing.
TEST_F(CharacterInfoLogic, TheRespecSpendsTheCoverThatItWasOpenedForAndTrainingTakesOnlyTheHerosOwn) {
    const ExpectError effects(kNoEffects);
    // Looks for the first slot whose colour a Brannoch cover can raise. The test does not assume
    // which slot that is.
    int coverSlot = 0;
    while (character->GetAbilityUpgradeStrengthForColor(character->GetNthAbilitySlotColor(coverSlot)) <= 0) {
        ++coverSlot;
    }
    // The other two slots take their levels first and the cover's slot gets the rest. The total is
    // then exactly the maximum, and the ASSERT below makes sure that the cover's slot still has
    // room.
    int left = character->GetMaxLevel();
    for (int slot = 0; slot < 3; ++slot) {
        if (slot != coverSlot) {
            record->SetAbilitySlotUpgradeLevel(
                slot, std::min(character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0), left));
            left -= record->GetAbilitySlotUpgradeLevel(slot);
        }
    }
    record->SetAbilitySlotUpgradeLevel(coverSlot, left);
    ASSERT_LT(left, character->GetNthAbilitySlotAbilityMaxUpgradeLevels(coverSlot, 0));
    // The next slot, wrapping around: for cover slot 2 this is (2 + 1) % 3 = 0. It must hold a
    // level, or it would have none to give up.
    const int lowered = (coverSlot + 1) % 3;
    ASSERT_GT(record->GetAbilitySlotUpgradeLevel(lowered), 0);
    const auto coverOf = [](const char* hero) {
        return std::make_shared<PendingReward>(hero, EarnedFromData(EarnedFrom::ComicPack), DateTime::MaxValue(),
                                               false);
    };
    // The hero's cover lies between two covers of another hero. Once the first is gone, the hero's
    // cover moves from place 1 to 0 and place 1 holds the other hero's, so trusting the stored
    // place alone would spend the wrong cover.
    const auto ahead = coverOf("Haldric"), own = coverOf("Brannoch"), after = coverOf("Haldric");
    PlayerData& player = CurrentPlayer();
    player.pendingRewards = {ahead, own, after};
    UICharacterInfo& screen = OpenScreen();

    screen.SelectedUpgradeAbility(coverSlot, AbilityUpgradeContext::UsingCover);
    game.RunFor(0.5f);
    const std::shared_ptr<UIAbilityRespecPopupArgs> args = state.UIAbilityRespecArgs;
    ASSERT_TRUE(args);
    EXPECT_EQ(args->respecRewardToConsume, 1);
    std::erase(player.pendingRewards, ahead);  // It expires while the popup is open.
    args->abilityIndexToDelevel = lowered;
    args->choosingAbilityToDelevel = false;
    const int raisedBefore = record->GetAbilitySlotUpgradeLevel(coverSlot);
    game.Trigger("Back");
    game.RunFor(0.5f);
    // The vectors hold shared pointers, so this also checks that the cover left is the very object
    // put in last, not just one of the same hero.
    EXPECT_EQ(player.GetAllPendingRewards(), std::vector{after}) << "the hero's own cover is spent";
    EXPECT_GT(record->GetAbilitySlotUpgradeLevel(coverSlot), raisedBefore);

    const ExpectWarning refused("trains nothing");
    const auto levels = [&] {
        return std::vector{record->GetAbilitySlotUpgradeLevel(0), record->GetAbilitySlotUpgradeLevel(1),
                           record->GetAbilitySlotUpgradeLevel(2)};
    };
    const std::vector<int> trained = levels();
    // The two covers are refused for different reasons: the first is in the cache but belongs to
    // Haldric, the second is Brannoch's but has already been spent. The test's own pointer keeps
    // the spent one alive.
    for (const auto& cover : {after, own}) {
        UIMovieHelpers::TrainPower(coverSlot, hero, AbilityUpgradeContext::UsingCover, cover, false, false);
        EXPECT_EQ(player.GetAllPendingRewards(), std::vector{after});
        EXPECT_EQ(levels(), trained);
    }
}

TEST_F(CharacterInfoLogic, AConfirmedFreeChampionUpgradeCostsNothing) {
    const ExpectError effects(kNoEffects);
    // Champion status is given directly, without MaxOut, so the ability slots still have room for
    // the free upgrade.
    record->UnlockChampionStatus();
    ASSERT_TRUE(record->IsChampionStatusUnlocked());
    UICharacterInfo& screen = OpenScreen();
    const int slot = FreeSlot();
    ASSERT_GE(slot, 0);
    // The balances are not zero on purpose: a wrongly charged price would show up in them, whereas
    // an empty purse could hide it.
    SetCurrency(CurrencyType::Orix, 5000);
    SetCurrency(CurrencyType::HeroPoints, 500);
    const int levelBefore = record->GetAbilitySlotUpgradeLevel(slot);
    screen.SelectedUpgradeAbility(slot, AbilityUpgradeContext::ChampionPowerShiftForFree);
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    Confirm();
    game.RunFor(0.3f);
    EXPECT_GT(record->GetAbilitySlotUpgradeLevel(slot), levelBefore);
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 500);
    EXPECT_EQ(Currency(CurrencyType::Orix), 5000);
}

// The top-up holds its need while it is open: the confirmation waits until it has closed, and follows only when the
// player has the hero points now.
TEST_F(CharacterInfoLogic, ShortHeroPointsOpenTheTopUpAndTheConfirmationFollowsItsClosing) {
    const ExpectError effects(kNoEffects);
    UICharacterInfo& screen = OpenScreen();
    const int slot = FreeSlot();
    int orix = 0, heroPoints = 0, commandPoints = 0;
    CharacterManager::GetNextAbilityLevelCostBasedOnRarity(
        hero->GetRarityValue(), record->GetAbilitySlotUpgradeLevel(slot), orix, heroPoints, commandPoints);
    // The Orix is exactly enough and the hero points are 0 from SetUp, so hero points alone are
    // short and the top-up has to ask for the full price.
    SetCurrency(CurrencyType::Orix, orix);
    screen.SelectedUpgradeAbility(slot, AbilityUpgradeContext::UsingCurrency);
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("InterstitialIAP"), "CurrencyPurchaseJustInTime");
    EXPECT_TRUE(screen.IsWaitingOnCurrencyPurchaseForAbilitySlot());
    EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], heroPoints);
    SetCurrency(CurrencyType::HeroPoints, heroPoints);  // As a purchase in the top-up would.
    // The player can already pay during this half second, yet no dialog may appear: the screen
    // waits for the top-up to close, not for the balance to change.
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "nothing follows while the top-up is open";
    game.Click("btnDone");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    EXPECT_FALSE(screen.IsWaitingOnCurrencyPurchaseForAbilitySlot());
    Confirm();
    game.RunFor(0.3f);
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 0);
    EXPECT_EQ(Currency(CurrencyType::Orix), 0);
}

TEST_F(CharacterInfoLogic, AShortTopUpDropsTheUpgradeAndOpensNothing) {
    UICharacterInfo& screen = OpenScreen();
    const int slot = FreeSlot();
    const int levelBefore = record->GetAbilitySlotUpgradeLevel(slot);
    screen.SelectedUpgradeAbility(slot, AbilityUpgradeContext::UsingCurrency);
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("InterstitialIAP"), "CurrencyPurchaseJustInTime");
    // The top-up is closed without a purchase, so the player is still short. The remembered slot
    // has to be forgotten too, or a later confirmation could be taken for this upgrade.
    game.Click("btnDone");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(screen.GetWaitingForConfirmationForAbilitySlot(), UICharacterInfo::kNoSlot);
    EXPECT_EQ(record->GetAbilitySlotUpgradeLevel(slot), levelBefore);
}

TEST_F(CharacterInfoLogic, ChampionUnlockIsPaidInItsCurrencyAfterTheConfirmation) {
    const ExpectError effects(kNoEffects);
    MaxOut();
    ASSERT_TRUE(record->CanUnlockChampionStatus());
    const int cost = character->GetChampionUnlockCostHeroPoints();
    ASSERT_GT(cost, 0);
    // The 4 points above the price must remain, so the test sees the exact amount that was taken.
    SetCurrency(CurrencyType::HeroPoints, cost + 4);
    UICharacterInfo& screen = OpenScreen();
    screen.TryChampionUnlock();
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    EXPECT_TRUE(screen.IsWaitingForChampionUnlock());
    Confirm();
    game.RunFor(0.3f);
    EXPECT_TRUE(record->IsChampionStatusUnlocked());
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 4);
    EXPECT_FALSE(screen.IsWaitingForChampionUnlock());
}

// The balance can fall while the confirmation is open (a purchase elsewhere, a cloud copy taken): the unlock is not
// given for free then.
TEST_F(CharacterInfoLogic, AChampionUnlockThatCanNoLongerBePaidUnlocksNothing) {
    MaxOut();
    const int cost = character->GetChampionUnlockCostHeroPoints();
    // The balance just covers the price, so the confirmation opens. Taking one point away behind
    // it means that the purchase has to be checked again when the player confirms.
    SetCurrency(CurrencyType::HeroPoints, cost);
    UICharacterInfo& screen = OpenScreen();
    screen.TryChampionUnlock();
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    SetCurrency(CurrencyType::HeroPoints, cost - 1);
    Confirm();
    game.RunFor(0.3f);
    EXPECT_FALSE(record->IsChampionStatusUnlocked());
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), cost - 1);
    // The wait ends although nothing was unlocked, so the screen does not stay stuck on the failed
    // purchase.
    EXPECT_FALSE(screen.IsWaitingForChampionUnlock());
}

// Covers banked before the unlock become champion levels at once, each paying its rank's reward: Brannoch's first two
// ranks pay 100 Orix each.
TEST_F(CharacterInfoLogic, AChampionUnlockTurnsTheBankedCoversIntoLevelsAndPaysEachRanksReward) {
    const ExpectError effects(kNoEffects);
    MaxOut();
    ASSERT_TRUE(record->CanUnlockChampionStatus());
    ASSERT_EQ(character->GetChampionLevelReward(0), "Orix100");
    ASSERT_EQ(character->GetChampionLevelReward(1), "Orix100");
    // The unlock uses both covers: rank 0 becomes 2 and the bank becomes empty. The rewards of
    // ranks 0 and 1 add up to 100 + 100 = 200 Orix, starting from the 0 set in SetUp.
    record->SetBankedCovers(2);
    SetCurrency(CurrencyType::HeroPoints, character->GetChampionUnlockCostHeroPoints());
    UICharacterInfo& screen = OpenScreen();
    screen.TryChampionUnlock();
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    Confirm();
    game.RunFor(0.3f);
    ASSERT_TRUE(record->IsChampionStatusUnlocked());
    EXPECT_EQ(record->GetCurrentChampionRank(), 2);
    EXPECT_EQ(record->GetBankedCovers(), 0);
    EXPECT_EQ(Currency(CurrencyType::Orix), 200);
    EXPECT_EQ(Currency(CurrencyType::HeroPoints), 0);
}

// Recruiting spends shards only once a comic awards the group, and at the price of the hero that comes.
// Its load turns to the summary page, which refreshes again: the screen still asks only once to leave.
TEST_F(CharacterInfoLogic, AShowingWithNothingToShowGoesBackOnce) {
    state.comicInfoComicInstanceID = 987654321;
    game.Trigger("TestCharacterInfo");
    game.RunFor(0.5f);
    // The whole text is compared, so a second Back would make it differ.
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_FALSE(TestUI::Find("UITestCharacterInfo"));
}

TEST_F(CharacterInfoLogic, RecruitingWithShardsSpendsOnlyForAComicAndPricesTheRecruitedHero) {
    UICharacterInfo& screen = OpenScreen();
    PlayerData& player = CurrentPlayer();
    // Plenty of slots, so a full collection cannot be the reason why the first recruit fails.
    CurrentPlayer().SetCurrentNumberOfComicSlots(100);
    const CharacterBaseData* kessa = CharacterManager::TryGetData("Kessa");
    ASSERT_TRUE(kessa);
    const std::string group = kessa->GetCharacterRecruitmentGroup();
    player.AddShards(ShardType::Character, group, 1000, {.earnedFrom = EarnedFromData(EarnedFrom::ComicPack)},
                     ShardOrigin::Character);
    // The amount is read back instead of taken as 1000, so shards held earlier do not upset the
    // comparison.
    const int held = player.GetShards(ShardType::Character, group);

    game.TakeTriggers();
    screen.RecruitCharacterIdWithShards(group, 7);  // No comic gives the group with that starting ability.
    game.RunFor(0.2f);
    EXPECT_EQ(player.GetShards(ShardType::Character, group), held);
    EXPECT_EQ(game.TakeTriggers(), "Back");

    // The price depends on the base rarity of the recruited hero. The check below makes sure that
    // Brannoch's price is different; with equal prices the test could not tell whose was used.
    const int price = ShardSettingsManager::GetSpendActionCost(kessa->GetBaseRarityValue());
    ASSERT_NE(price, ShardSettingsManager::GetSpendActionCost(character->GetBaseRarityValue()))
        << "the shown hero's price would differ";
    ASSERT_GE(held, price);
    // "Back" closed the screen: the recruit is asked of it opened again.
    OpenScreen().RecruitCharacterIdWithShards(group, 0);
    game.RunFor(0.2f);
    EXPECT_EQ(player.GetShards(ShardType::Character, group), held - price);
    // A recruit shows itself in one of two ways: the new hero's id is noted in the state, or the
    // screen has been pointed at another comic.
    EXPECT_TRUE(state.characterInfoNewlyRecruitedCharacterId.has_value() ||
                state.comicInfoComicInstanceID != hero->GetInstanceID());
}

TEST_F(CharacterInfoLogic, ARecruitWithoutAFreeSlotIsHeldBackForTheSlotPurchase) {
    UICharacterInfo& screen = OpenScreen();
    // The slot limit is set to the number of comics already held, so there is no room for one
    // more.
    CurrentPlayer().SetCurrentNumberOfComicSlots(Deref(ComicManager::GetInstance()).GetNumActiveCharacterComics());
    game.TakeTriggers();
    screen.RecruitCharacterIdWithShards("Kessa", 0);
    game.RunFor(0.2f);
    // The hero and its starting ability are kept in the state, so the recruit is not lost while
    // the player is asked to make room.
    EXPECT_EQ(state.characterInfoCharacterPendingRecruitId, "Kessa");
    EXPECT_EQ(state.characterInfoCharacterPendingRecruitStartingAbilityIndex, 0);
    EXPECT_EQ(game.TakeTriggers().find("ClaimCollectionFull") != std::string::npos, true);
}

TEST_F(CharacterInfoLogic, AnOwnedCostumeIsWornAndSavedButARemoteHeroIsNotDressed) {
    const HString ember = HString::Create("Brannoch_Ember");
    ASSERT_TRUE(character->HasVisibleCostumes());
    ASSERT_TRUE(CurrentPlayer().UnlockCostume("Brannoch_Ember"));
    UICharacterInfo& screen = OpenScreen();

    state.remotePlayerData.name = "Someone else";
    // The refresh lets the open screen take in that the hero now belongs to another player. The
    // costume is owned, so only that fact can stop it from being worn.
    screen.Refresh();
    screen.CostumeEquipped(ember);
    EXPECT_TRUE(record->GetCostumeID().IsEmpty()) << "another player's hero is only looked at";

    state.remotePlayerData = {};
    screen.Refresh();
    screen.CostumeEquipped(ember);
    EXPECT_EQ(record->GetCostumeID(), ember);
    // An empty id takes the costume off.
    screen.CostumeEquipped(HString());
    EXPECT_TRUE(record->GetCostumeID().IsEmpty()) << "the default look comes back";
}

// A champion's cover in the rewards cache buys the next champion level, whose reward is that rank's in the hero's list.
TEST_F(CharacterInfoLogic, AChampionLevelBoughtWithACoverConsumesItAndPaysTheRanksReward) {
    MaxOut();
    ASSERT_TRUE(record->UnlockChampionStatus());
    // The current rank is also the index of the next reward: going from rank to rank + 1 pays the
    // entry at rank.
    const int rank = record->GetCurrentChampionRank();
    ASSERT_EQ(character->GetChampionLevelReward(rank), "Orix100") << "the content's first champion reward";
    PlayerData& player = CurrentPlayer();
    // With the latest possible expiry date, the cover cannot run out during the test.
    player.pendingRewards.push_back(std::make_shared<PendingReward>("Brannoch", EarnedFromData(EarnedFrom::ComicPack),
                                                                    DateTime::MaxValue(), false));
    UICharacterInfo& screen = OpenScreen();
    const int64_t orix = Currency(CurrencyType::Orix);
    screen.TryChampionAddLevel(false);
    game.RunFor(0.2f);
    EXPECT_EQ(record->GetCurrentChampionRank(), rank + 1);
    EXPECT_TRUE(player.GetAllPendingRewards().empty()) << "the cover is used up";
    EXPECT_EQ(Currency(CurrencyType::Orix), orix + 100);

    // With the cache empty, the same call must change nothing; the first call did not leave a
    // cover's worth of credit behind.
    screen.TryChampionAddLevel(false);
    EXPECT_EQ(record->GetCurrentChampionRank(), rank + 1) << "no cover left, no level";
}

// A hero at its last champion level ascends into the form of the next rarity; a sacrificed comic is bound to it.
TEST_F(CharacterInfoLogic, AscensionAsksThePopupAndTurnsTheHeroIntoItsAscendedForm) {
    MaxOut();
    ASSERT_TRUE(record->UnlockChampionStatus());
    // The steps build on each other: full levels, then champion status, then the top champion
    // level, at which the hero may ascend.
    record->SetChampMax();
    ASSERT_TRUE(record->IsAtMaxChampionLevel())
        << record->GetCurrentDisplayLevel() << " of " << character->GetMaxPossibleDisplayChampionLevel();
    ASSERT_TRUE(record->CanAscend());
    ComicManager& comics = Deref(ComicManager::GetInstance());
    // A second comic of the same hero is made for the sacrifice, because ascending uses one up and
    // the hero shown must survive.
    const std::shared_ptr<Comic> sacrifice = comics.MakeNewComic("Brannoch", false);
    UICharacterInfo& screen = OpenScreen();
    game.TakeTriggers();
    screen.TryAscension();
    game.RunFor(0.2f);
    EXPECT_NE(game.TakeTriggers().find("ShowAscensionPopup"), std::string::npos);
    EXPECT_EQ(record->GetIdentifier(), "Brannoch") << "nothing before the popup's answer";

    // The test gives the popup's answer itself by writing the two fields that the screen watches.
    // Both are set before the next frame, so the confirmation is never seen without a comic to
    // sacrifice.
    state.ascensionAscensionSacrificeComicInstanceID = sacrifice->GetInstanceID();
    state.ascensionConfirmAscension = true;
    game.RunFor(0.2f);
    EXPECT_EQ(record->GetIdentifier(), "Brannoch_2") << "the group's form of rarity 2";
    EXPECT_TRUE(record->IsAscended());
    // The sacrificed comic is gone from the collection, and the answer is cleared, so a later
    // frame cannot ascend the hero a second time.
    EXPECT_FALSE(comics.IsInstanceIDValid(sacrifice->GetInstanceID()));
    EXPECT_FALSE(state.ascensionAscensionSacrificeComicInstanceID.has_value());
    EXPECT_FALSE(state.ascensionConfirmAscension);
}

#if TSR_DEVELOPER
TEST_F(CharacterInfoLogic, TheAbilityCheatRaisesOneLevelAndQueuesItsEffectButStopsAtTheMaximum) {
    UICharacterInfo& screen = OpenScreen();
    const int slot = FreeSlot();
    const int before = record->GetAbilitySlotUpgradeLevel(slot);
    screen.CheatUpgradeAbilitySlot(slot);
    // Both sides are converted to shown levels, because a single shown level may take several
    // steps of the stored value.
    EXPECT_EQ(CharacterProgressData::TryConvertAbilityLevelToScaledAbility(record->GetAbilitySlotUpgradeLevel(slot)),
              CharacterProgressData::TryConvertAbilityLevelToScaledAbility(before) + 1)
        << "one shown level";
    EXPECT_EQ(state.comicInfoPlayUpgradeAbilityEffect, slot);

    MaxOut();
    const int total = record->GetTotalAbilityLevels(false);
    // The flag is cleared first, so the true below can only come from the refused cheat.
    state.comicManagementModifiedCharacter = false;
    screen.CheatUpgradeAbilitySlot(FreeSlot());
    EXPECT_EQ(record->GetTotalAbilityLevels(false), total);
    EXPECT_TRUE(state.comicManagementModifiedCharacter) << "still marked changed";
}
#endif

// A cover of the hero's own whose ability is full is banked after a confirmation, and leaves the rewards cache.
TEST_F(CharacterInfoLogic, ACoverOfAFullAbilityIsBankedAfterTheConfirmation) {
    auto haldric =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Haldric", false));
    ASSERT_TRUE(haldric);
    const std::shared_ptr<CharacterProgressData> progress = haldric->GetCharacterProgressData();
    const CharacterBaseData& definition = Deref(CharacterManager::TryGetData("Haldric"));
    const int slot = definition.GetPrimaryAbilityUpgradeStrengthSlot();
    // With the slot that the cover would raise already full, the cover has nothing left to upgrade
    // and counts as one to bank.
    progress->SetAbilitySlotUpgradeLevel(slot, definition.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0));
    PlayerData& player = CurrentPlayer();
    const auto cover =
        std::make_shared<PendingReward>("Haldric", EarnedFromData(EarnedFrom::ComicPack), DateTime::MaxValue(), false);
    player.pendingRewards.push_back(cover);
    ASSERT_EQ(progress->GetBankableCoversFromRewardsCache().size(), 1u);
    UICharacterInfo& screen = OpenScreen(haldric->GetInstanceID());

    screen.OnBankingCoversSaveButtonClicked();
    game.RunFor(0.3f);
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    EXPECT_TRUE(screen.IsWaitingForConfirmationForBankCover());
    // The cover is named by its hero and the ability that it raises, in that ability's colour.
    const std::string ability = definition.GetNthAbilitySlotDefaultLocName(slot);
    EXPECT_EQ(TestUI::Text("confirmSubtext"),
              fmt::format("Haldric: <color=#DE221D>{}</color> is kept for a later upgrade.", ability));
    game.UseLanguage(SystemLanguage::French);
    // French puts a space before the colon. The ability's name is read again here, because the
    // string taken earlier was looked up before the language changed.
    EXPECT_EQ(UICharacterInfo::ConstructCharacterAndAbilityName(definition, slot),
              fmt::format("Haldric : <color=#DE221D>{}</color>", definition.GetNthAbilitySlotDefaultLocName(slot)));
    game.Click("currencyConfirmButton");
    game.RunFor(0.3f);
    EXPECT_EQ(progress->GetBankedCovers(), 1);
    EXPECT_TRUE(player.GetAllPendingRewards().empty());
    EXPECT_FALSE(screen.IsWaitingForConfirmationForBankCover());
}

// An ability that cannot be raised says why, naming the hero and the ability in its colour.
TEST_F(CharacterInfoLogic, AnAbilityThatCannotBeRaisedSaysWhyForItsHero) {
    auto haldric =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Haldric", false));
    ASSERT_TRUE(haldric);
    const CharacterBaseData& definition = Deref(CharacterManager::TryGetData("Haldric"));
    const int slot = definition.GetPrimaryAbilityUpgradeStrengthSlot();
    UICharacterInfo& screen = OpenScreen(haldric->GetInstanceID());
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const std::string ability =
        fmt::format("<color=#DE221D>{}</color>", definition.GetNthAbilitySlotDefaultLocName(slot));

    // The two flags select the message: with only the last one set the text speaks of missing
    // shards, with only the first one set it speaks of a cover that cannot raise the ability.
    screen.OnFailedToUpgradeAbility(slot, false, true);
    EXPECT_EQ(state.comicInfoAbilityWarningTitle, "Not enough shards");
    EXPECT_EQ(state.comicInfoAbilityWarningName, fmt::format("Haldric needs more shards to upgrade {}.", ability));
    screen.OnFailedToUpgradeAbility(slot, true, false);
    EXPECT_EQ(state.comicInfoAbilityWarningTitle, "Cannot upgrade");
    EXPECT_EQ(state.comicInfoAbilityWarningName,
              fmt::format("This cover cannot raise Haldric's {} any further.", ability));
}

// What the screen does to a hero is saved: a restart finds the level, the ability level and the costume.
TEST(CharacterInfoRestart, LevelsAbilitiesAndTheCostumeOutliveARestart) {
    TempFolder folder;
    // The two runs share no memory, so the first leaves its results in this file for the test to
    // read. The file lies in the same temporary folder that both games use for their data.
    const std::string facts = (folder.Path() / "facts.txt").string();
    InFreshProcess([&] {
        const ExpectError effects(kNoEffects);
        TestGame game({.files = ScreenFiles(), .dataFolder = folder.Path(), .story = true});
        ASSERT_TRUE(game.RunUntilLoaded());
        auto hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
        // The extra ability levels make room for the XP level bought below.
        record->SetAbilitySlotUpgradeLevel(0, record->GetAbilitySlotUpgradeLevel(0) + 5);
        PlayerData& player = CurrentPlayer();
        player.currencies.Insert(CurrencyType::Orix, 1'000'000, true);
        player.currencies.Insert(CurrencyType::HeroPoints, 1'000, true);
        ASSERT_TRUE(player.UnlockCostume("Brannoch_Ember"));
        GameStateData::GetInstance()->comicInfoComicInstanceID = hero->GetInstanceID();
        game.Trigger("TestCharacterInfo");
        game.RunFor(0.5f);
        auto& screen = CheckedCast<UICharacterInfo>(TestUI::Find("UITestCharacterInfo"));
        screen.AddXP(0, 0);
        screen.OnFinishAddingXP();
        screen.SelectedUpgradeAbility(1, AbilityUpgradeContext::UsingCurrency);
        game.RunFor(0.3f);
        game.Click("currencyConfirmButton");
        screen.CostumeEquipped(HString::Create("Brannoch_Ember"));
        // The game keeps running before the process ends. The second process knows only what has
        // reached the folder by then.
        game.RunFor(3);
        // The unnamed stream is closed at the end of the statement, so the facts are written out
        // before the process ends.
        std::ofstream(facts) << hero->GetInstanceID() << ' ' << record->GetCurrentEffectiveLevel() << ' '
                             << record->GetAbilitySlotUpgradeLevel(1) << ' ' << player.GetCurrency(CurrencyType::Orix);
    });
    // The zeros stay if the first process stopped early and wrote no file. The check on the id
    // then ends the test before a second game looks for a comic that does not exist.
    int64_t id = 0;
    int level = 0;
    int abilityLevel = 0;
    int64_t orix = 0;
    std::ifstream(facts) >> id >> level >> abilityLevel >> orix;
    ASSERT_NE(id, 0);
    ASSERT_GT(level, 1) << "the held button bought a level";
    ASSERT_GT(abilityLevel, 0) << "the bought ability level";
    InFreshProcess([&] {
        TestGame game({.files = ScreenFiles(), .dataFolder = folder.Path(), .story = true});
        ASSERT_TRUE(game.RunUntilLoaded());
        // The comic is found by the id from the first run, so the collection itself has to be
        // restored as well as the hero's progress.
        auto hero = std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).GetComic(id));
        ASSERT_TRUE(hero);
        const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
        EXPECT_EQ(record->GetCurrentEffectiveLevel(), level);
        EXPECT_EQ(record->GetAbilitySlotUpgradeLevel(1), abilityLevel);
        EXPECT_EQ(record->GetCostumeID(), HString::Create("Brannoch_Ember"));
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
    });
}

// Holding the level-up button on the hero's screen over the menu plays its looping sound, which the screen's own window
// names in the sound table.
TEST(CharacterInfoSound, HeldLevellingPlaysTheScreensLoopingSound) {
    // No generated files are passed here: the test needs the real screen, because the sound table
    // lists sounds by window name.
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
    // One more ability level lets the hero gain XP levels, and the Orix below pays for them, so
    // the held button has something to do.
    record->SetAbilitySlotUpgradeLevel(0, record->GetAbilitySlotUpgradeLevel(0) + 1);
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 1'000'000, true);
    game.GoToMainMenu();
    CharacterInfo& view = OpenCharacterScreen(game, *hero);
    int unheard = 0;
    // A sound is checked through the log: each line about a missing sound event adds 1 to the
    // count, and other lines add 0.
    const int hook = Log::AddHook([&](LogLevel, std::string_view text) {
        unheard += text.find("no sound event") != std::string_view::npos;
        return false;
    });
    view.TryActivateBoost();
    game.RunFor(1);
    view.FinishBoost();
    // The hook refers to the local counter, so it has to be removed before the test returns and
    // the counter goes away.
    Log::RemoveHook(hook);
    EXPECT_EQ(unheard, 0);
}

}  // namespace
}  // namespace tsr
