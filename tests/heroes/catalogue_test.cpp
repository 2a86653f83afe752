/*
 * Checks the character catalogue against a small test roster: how it loads, which lists it
 * derives, and what its records answer about stats, experience, costumes, supports, champions and
 * ability slots. Most tests go through a fixture that puts the test content in place and then
 * starts an engine. They look records up by id through the static side of CharacterManager, and
 * some edit a record in place to reach a case that the content does not hold. Such edits come
 * before the checks that depend on them, so the order of lines within a test matters.
 */
#include <gtest/gtest.h>

#include "content/progression/level_config.h"
#include "content/records/currency_type.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_catalogue.h"
#include "support/test_settings.h"

namespace tsr {

namespace {

using enum CharacterStatType;
using Texts = std::vector<std::string>;

// The content is declared before the engine, so it is in place when the engine starts and is still
// there while the engine is torn down.
class Catalogue : public testing::Test {
protected:
    // Gives the catalogue's own record, not a copy: a test that writes to it changes what later
    // lookups in that test answer.
    static CharacterBaseData& Get(std::string_view id) { return Deref(CharacterManager::GetData(id)); }

    TestCatalogue content;
    TestEngine engine;
};

TEST_F(Catalogue, LoadsInTheLoadingStageAndDerivesItsLists) {
    CharacterManager& manager = engine.Spawn<CharacterManager>();
    EXPECT_FALSE(manager.IsLoaded());
    manager.StartLoading();
    // Loading finishes only as the engine runs, not within StartLoading. The assertion ends the
    // test if it does not, rather than let the lists be compared half built.
    ASSERT_TRUE(engine.RunUntil([&] { return manager.IsLoaded(); }, 5));
    EXPECT_EQ(manager.LoadingProgress(), 1);

    // Order counts in these comparisons. The ascended knight_4 is in the playable set but not
    // among the character ids, while imp is an id without being playable.
    EXPECT_EQ(manager.GetPlayableCharacterSet().Items(), (Texts{"comet", "knight", "knight_4", "sage", "squire"}));
    EXPECT_EQ(manager.GetCharacterIDs(true).Items(), (Texts{"comet", "knight", "sage", "squire", "imp"}));
    EXPECT_EQ(manager.GetHazardList(), Texts{"spire"});
    // The ascended form has rarity 4 but is listed under 3, the rarity of its base. With the
    // second argument true it is left out.
    EXPECT_EQ(manager.GetPlayableCharactersByRarity(3, false, true, true), (Texts{"knight", "knight_4"}));
    EXPECT_EQ(manager.GetPlayableCharactersByRarity(3, true, true, true), Texts{"knight"});
    EXPECT_EQ(manager.GetPlayableCharactersByRarity(6, true, true, true), Texts{"comet"});
    EXPECT_EQ(manager.GetCharacterDetailFrame(HString("comet")), "Limited");
    // Compares addresses: the costume must lead to the very record that its character's id gives.
    EXPECT_EQ(manager.TryGetCharacterBaseDataForCostume("knight_gold"), &Get("knight"));

    // Declared before the lookup that logs the error; an unknown id is both reported and answered
    // with null.
    ExpectError unknown("Trying to get character base data for nobody");
    EXPECT_EQ(manager.GetData("nobody"), nullptr);
}

TEST_F(Catalogue, ACostumeShowsFromItsDateOnceTheServerHasGivenTheOffset) {
    // The catalogue hands costumes out as const. The cast lets the test change the date in the
    // record that the visibility check reads.
    auto& costume = const_cast<CostumeData&>(Deref(CharacterManager::TryGetCostumeData(HString("knight_gold"))));
    // A date that cannot be parsed reveals whether it is read at all: without the offset the
    // costume simply shows, and with it the same text throws.
    costume.timeVisibleAt = "no date at all";
    EXPECT_TRUE(CharacterManager::IsCostumeBaseDataVisible(HString("knight_gold"))) << "no offset yet";
    engine.Spawn<GameClient>().characterReleaseOffsetIsSet = true;
    EXPECT_THROW(CharacterManager::IsCostumeBaseDataVisible(HString("knight_gold")), std::invalid_argument);
    // This date and the next lie so far from the present that neither the offset nor the day of
    // the run should change the answer.
    costume.timeVisibleAt = "01/01/2020 00:00:00";
    EXPECT_TRUE(CharacterManager::IsCostumeBaseDataVisible(HString("knight_gold")));
    costume.timeVisibleAt = "01/01/9990 00:00:00";
    EXPECT_FALSE(CharacterManager::IsCostumeBaseDataVisible(HString("knight_gold")));
    EXPECT_FALSE(CharacterManager::IsCostumeBaseDataVisible(HString("nobody_gold")));
}

TEST_F(Catalogue, ReportsAFaultyDefinitionAndKeepsTheRest) {
    // Adds one definition whose level curve does not exist. It must become invalid alone, with an
    // error naming both the file and the curve, while its neighbours stay usable.
    TestContent more({{"test_roster/foes/lost.json", R"({"levelConfigIdentifier": "missing"})"}});
    ExpectError fault("test_roster/foes/lost: there is no level curve \"missing\"");
    EXPECT_FALSE(CharacterManager::IsCharacterIdentifierValid("lost"));
    EXPECT_TRUE(CharacterManager::IsCharacterIdentifierValid("lantern_r2"));
}

TEST_F(Catalogue, AnAscendedFormTakesTheRestFromItsBase) {
    const CharacterBaseData& form = Get("knight_4");
    EXPECT_TRUE(CharacterManager::IsAscended("knight_4"));
    // The form's own rarity differs from its base's; both must stay readable, since the rarity
    // lists go by the base's.
    EXPECT_EQ(form.GetRarityValue(), 4);
    EXPECT_EQ(form.GetBaseRarityValue(), 3);
    EXPECT_EQ(form.GetCharacterRecruitmentGroup(), "knight");
    EXPECT_EQ(form.GetCharacterPlayGroups().Items(), Texts{"knight"});
    EXPECT_EQ(form.GetNthAbilitySlotColor(2), ColorType::Green);
    EXPECT_EQ(form.GetMaxPossibleDisplayLevel(), 40 + 5 * 13);
    EXPECT_EQ(CharacterManager::GetAscendedBuffOffset(2, 1.5f, 4).levelBuffAdd, 7);
    EXPECT_EQ(CharacterManager::GetAscendedBuffOffset(2, 1.5f, 5).levelBuffMult, 1);
}

TEST_F(Catalogue, StatsFollowTheCurveBetweenAndBelowItsLevels) {
    // Level 99 lies far past the squire's levels and gets a fixed value, so the curve does not run
    // on beyond its end.
    const struct {
        const char* id;
        int level;
        CharacterStatType stat;
        float value;
    } cases[] = {
        {"squire", 5, MaxHP, 300},  // 200 on the curve, times 1.5.
        {"squire", 7, MaxHP, 450},  // Halfway to the next row.
        {"squire", 99, MaxHP, 1200},
        {"squire", 3, StrengthBlue, 18},  // Its best colour takes the curve's best,
                                          // multiplier included.
        {"squire", 1, StrengthRed, 5},
        {"squire", 1, StrengthWhite, 4},
        {"squire", 1, Precision, 0},
        {"sage", 2, MaxHP, 50},   // Below its first level.
        {"sage", 3, MaxHP, 100},  // No factor for that level.
        {"sage", 3, EffectiveLevel, 3},
    };
    for (const auto& c : cases) {
        // Compared exactly, without a tolerance. The id and level go into the message because all
        // the cases fail on this one line.
        EXPECT_EQ(Get(c.id).GetBaseStatForLevel(c.level, c.stat), c.value) << c.id << " at " << c.level;
    }
    // The suffix matters: 0.3 as a double is not equal to the nearest float, and the comparison
    // would fail.
    EXPECT_EQ(Get("sage").GetDownLevelAbilityScale(1), 0.3f);
    EXPECT_EQ(Get("sage").GetDownLevelAbilityScale(5), 1);
    EXPECT_EQ(Get("squire").GetRosterDownedRecoverySeconds(), 600);
    // The time follows the record's present value, so the edit takes effect at the next call. It
    // comes last because it changes the shared record.
    Get("squire").recoveryFromDownedPctPerMinute = 1;
    EXPECT_EQ(Get("squire").GetRosterDownedRecoverySeconds(), 59);
}

TEST_F(Catalogue, XPTotalsGiveLevels) {
    const CharacterBaseData& squire = Get("squire");
    // Entry i is the total needed for effective level i + 1, so 13 entries cover levels 1 to 13.
    EXPECT_EQ(squire.cumulativeXPToReachEffectiveLevel->data,
              (std::vector<float>{0, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500, 600, 700}));
    // With 100 XP the fifth entry is just reached: effective level 5, and the next entry, 150, is
    // 50 away. With 99 the fourth entry, 75, is the last one reached, so the level is 4 with 1 to
    // go.
    const struct {
        int xp, level, effectiveLevel, toNext;
    } cases[] = {
        {0, 1, 1, 25},    {99, 1, 4, 1},   {100, 2, 5, 50},
        {599, 3, 11, 1},  {600, 3, 13, 0},  // The last step of the table counts as the top.
        {9000, 4, 13, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xp);
        const CharacterBaseData::XPTotal total(c.xp);
        EXPECT_EQ(squire.GetCurrentLevelForXPTotal(total), c.level);
        EXPECT_EQ(squire.GetCurrentEffectiveLevelForXPTotal(total), c.effectiveLevel);
        EXPECT_EQ(squire.GetXPToNextEffectiveLevel(total), c.toNext);
    }
    EXPECT_EQ(squire.GetMaxEffectiveLevelForAbilityLevelSum(2, 2), 5);
    EXPECT_EQ(Get("knight").GetMaxEffectiveLevelForAbilityLevelSum(11, 4), 30);
    EXPECT_EQ(Get("knight").GetMaxPossibleEffectiveChampionLevel(), 175);
    EXPECT_EQ(squire.ModifyEffectiveLevel(4, 1, 1.5f), 7);
    // However large the change, the result stays within the squire's effective levels, from 1 to
    // 13.
    EXPECT_EQ(squire.ModifyEffectiveLevel(4, -1000, 1), 1);
    EXPECT_EQ(squire.ModifyEffectiveLevel(4, 1000, 1), 13);
}

TEST(XPTable, NeverGetsCheaperAndChargesWholeDisplayLevels) {
    // Display levels 1, 2 and 3 begin at effective levels 1, 4 and 5. This test uses no roster, so
    // it stands outside the fixture.
    TestSettings curves("display_levels",
                        R"({"settings": {"steps": {"FirstDisplayLevel": 1, "EffectiveLevels": [1, 4, 5]}}})");
    TestEngine engine;
    const std::vector<float> xp = {0, 100, 120};
    const std::vector<float> levels = {1, 3, 5};
    // The first stretch costs 100 over two levels, 50 each; the second would cost only 20 over
    // two, 10 each. The dearer step is kept, so the last totals are 150 and 200 rather than 110
    // and 120.
    EXPECT_EQ(CharacterBaseData::GenerateCumulativeEffectiveLevelTable(xp, levels, "", 3),
              (std::vector<float>{0, 50, 100, 150, 200}));
    // The same totals charged by display level: effective levels 2 and 3 lie within the first one,
    // so they already cost the 150 at which level 4, the next display level, begins. Level 5
    // begins another and keeps its 200.
    EXPECT_EQ(CharacterBaseData::GenerateCumulativeEffectiveLevelTable(xp, levels, "steps", 3),
              (std::vector<float>{0, 150, 150, 150, 200}));
}

TEST_F(Catalogue, ACostumeFallsBackPictureByPicture) {
    // Each side falls back by itself: knight_left has only a flipped picture, so unflipped it
    // shows the knight's own. An unknown costume gives the knight's picture for the side asked.
    const struct {
        const char* costume;
        bool flipped;
        const char* picture;
    } cases[] = {
        {"", false, "brannoch"},          {"unknown", true, "oswin"},
        {"knight_gold", true, "haldric"}, {"knight_left", false, "brannoch"},
        {"knight_left", true, "rowan"},
    };
    const CharacterBaseData& knight = Get("knight");
    for (const auto& c : cases) {
        EXPECT_EQ(knight.GetGameBoardPortraitFilePath(HString(c.costume), c.flipped).path.ToString(),
                  std::string("art/portraits/") + c.picture);
    }
    EXPECT_EQ(knight.GetWeightedFullBodyPortraitFilePath({}).path.ToString(), "art/portraits/pim");
    EXPECT_EQ(knight.GetWeightedFullBodyPortraitFilePath(HString("knight_gold")).path.ToString(),
              "art/portraits/haldric");
}

// The icon beside the abilities is the worn costume's; one that names none is its board portrait, as the character's
// is.
TEST_F(Catalogue, ACostumesIconIsItsOwnOrElseItsBoardPortrait) {
    // knight_left names an icon of its own, although its unflipped board portrait is the knight's;
    // knight_gold names none and shows its portrait.
    const struct {
        const char* costume;
        const char* picture;
    } cases[] = {{"", "brannoch"}, {"unknown", "brannoch"}, {"knight_gold", "haldric"}, {"knight_left", "kessa"}};
    const CharacterBaseData& knight = Get("knight");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costume);
        EXPECT_EQ(knight.GetIconFilePath(HString(c.costume)).Key(), std::string("art/portraits/") + c.picture);
    }
    EXPECT_EQ(knight.GetIconFilePath().Key(), "art/portraits/brannoch") << "the character's own, whatever he wears";
}

TEST_F(Catalogue, SupportsHaveRanksCapsAndPrices) {
    HString id;
    // Fills the id that the equipping checks below use, so it has to come before them.
    EXPECT_TRUE(CharacterManager::GetMinRankSupportIdForRecruitmentGroup(HString::Create("lantern"), id));
    EXPECT_EQ(id.ToString(), "lantern_r1");
    EXPECT_EQ(CharacterManager::GetSupportMaxLevelForRank(0), 0);
    EXPECT_EQ(CharacterManager::GetSupportMaxLevelForRank(7), 20);
    // Level 11 is the first to need rank 2, so rank 1 ends at 10, the limit met below.
    EXPECT_EQ(CharacterManager::GetSupportMinRankForLevel(11), 2);
    // The target of 50 is past the highest cap, 20, so only the two levels from 18 are charged:
    // 200.
    EXPECT_EQ(CharacterManager::GetCostToLevelUpSupport("lantern_r1", 18, 50)[CurrencyType::SupportPoints], 200);
    // A support of rank 1 at level 2: at 100 a level, 350 points pay for three levels, to 5, and
    // the odd 50 buys nothing.
    EXPECT_EQ(
        CharacterManager::GetSupportMaxAffordableLevelForRank(1, 2, "lantern_r1", {{CurrencyType::SupportPoints, 350}}),
        5);
    // Points for far more levels still stop at the rank's cap.
    EXPECT_EQ(CharacterManager::GetSupportMaxAffordableLevelForRank(1, 2, "lantern_r1",
                                                                    {{CurrencyType::SupportPoints, 9000}}),
              10);
    EXPECT_TRUE(CharacterManager::CanEquipSupportToCharacter(id, HString("knight")));
    EXPECT_FALSE(CharacterManager::CanEquipSupportToCharacter(id, HString("squire")));  // Too common.
    EXPECT_FALSE(CharacterManager::CanEquipSupportToCharacter(id, HString("sage")));    // No warden.
    EXPECT_EQ(Get("lantern_r1").GetSellResultCurrency(2, CurrencyType::Orix), 100);
    EXPECT_EQ(Get("lantern_r1").GetSellResultCurrency(3, CurrencyType::Orix), 0);
    EXPECT_EQ(Get("squire").GetSellResultCurrency(4, CurrencyType::Orix), 30);
}

TEST_F(Catalogue, ChampionsHaveOnePriceAndLateRewards) {
    // Each flag starts as the opposite of what is expected, and the cost at 0, so the check fails
    // if the call leaves any of them unwritten.
    bool orix = true, heroPoints = false, commandPoints = true;
    int cost = 0;
    EXPECT_TRUE(Get("knight").GetChampionUnlockCostInfo(orix, heroPoints, commandPoints, cost));
    EXPECT_EQ(std::tuple(orix, heroPoints, commandPoints, cost), std::tuple(false, true, false, 250));
    EXPECT_EQ(Get("knight").GetRetroactiveChampionLevelRewardsToGrant(HString("v1"), 20), (Texts{"first", "third"}));
    // Only the latest two steps reached are given, the level itself included: 25 yields 20 and 25,
    // but no longer 10 and 15.
    const std::pair<int, std::vector<int>> bands[] = {{0, {}}, {17, {10, 15}}, {25, {20, 25}}};
    for (const auto& [level, rewards] : bands) {
        EXPECT_EQ(CharacterManager::GetRetroactiveChampionRewardIndices(HString("wide"), level), rewards);
    }
}

TEST_F(Catalogue, SlotsResolveAndStepThroughTheirSets) {
    CharacterBaseData& knight = Get("knight");
    knight.useAbilitySets = true;
    // Slot 1 is to hold ability 2 from set 1 and ability 0 from set 2; the indices are written on
    // the abilities themselves below.
    knight.abilitySlots[1].abilitySetUpgradeIDs = {2, 0};
    knight.GetAbilityBaseData(2).abilitySetIndex = 1;
    knight.GetAbilityBaseData(0).abilitySetIndex = 2;
    EXPECT_EQ(knight.GetNthAbilitySlotAbilityID(1, 1), 2);
    // No upgrade belongs to set 3, so the slot keeps the last one reached, ability 0 of set 2.
    EXPECT_EQ(knight.GetNthAbilitySlotAbilityID(1, 3), 0);
    // A step of 5 from set 1 runs past the end and stops at the last set, 2.
    EXPECT_EQ(knight.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(1, 1, 5), 2);
    // With set 1 hidden, a step up from 0 passes over it to 2, and a further step from 2 has
    // nowhere to go.
    knight.abilitySlots[1].rosterVisibleAbilitySets = {0, 2};
    EXPECT_EQ(knight.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(1, 0, 1), 2);
    EXPECT_EQ(knight.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(1, 2, 1), 2);
    // Set 1 is not in the visible list, and a step from it leaves the index as it was.
    EXPECT_EQ(knight.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(1, 1, -1), 1);
}

}  // namespace

}  // namespace tsr
