/*
 * Checks the settings that the game ships with and the rules by which they are queried. Some tests
 * read the shared settings through GameSettingsManager::settings(), so a change to the shipped
 * data can fail them; others fill a GameSettingsData by hand or from JSON, so that short tables
 * make the expected numbers easy to trace. The last tests turn to the cache's start-up load, the
 * client's token and the dated backgrounds of the main menu.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "app/settings/main_menu_settings_data.h"
#include "content/client_settings.h"
#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/game_settings/game_settings_records.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/player_reward_type.h"
#include "engine/base/checked.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/time/date_time.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_settings.h"

namespace tsr {

namespace {

TEST(GameSettings, TheShippedValuesArePlayableAndTheirPicturesAndTextsExist) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    EXPECT_GT(settings.GetTeamActionPointPoolCapAuxiliary(), 0);
    EXPECT_GT(settings.GetMatchDamageStrengthMultiplier(), 0);
    EXPECT_GT(settings.GetMaxHealthPacks(), 0);
    EXPECT_GT(settings.GetComicSlotPurchaseInfoForNextSlot(settings.defaultComicSlots, false, 0).heroPointCost, 0);
    EXPECT_EQ(settings.GetCurrencyCost({{CurrencyType::EventReplayTickets, 2}})[CurrencyType::HeroPoints], 50);

    std::vector<AssetDefinition> assets;
    GlobalCacheManager::Data().GetContent(assets, std::nullopt);
    EXPECT_FALSE(assets.empty());
    for (const AssetDefinition& asset : assets) {
        EXPECT_TRUE(asset.asset.IsEmpty() || asset.asset.Get().IsSet()) << asset.asset.path.ToString();
    }
    // The ids have gaps (1 to 5, 7 and 9 are absent), so they are listed rather than counted
    // through.
    for (const int id : {0, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        const auto notification = static_cast<KelmLocalNotificationID>(id);
        EXPECT_TRUE(LocalizationManager::DefaultLocale().IsValidToken(
            GameSettingsManager::GetNotificationMessage(notification)))
            << id;
        EXPECT_TRUE(
            LocalizationManager::DefaultLocale().IsValidToken(GameSettingsManager::GetNotificationAction(notification)))
            << id;
    }
    // The debug id has no message: the query logs this error and returns an empty string.
    ExpectError error("Incorrect Enum passed in to GetNotificationMessage");
    EXPECT_EQ(GameSettingsManager::GetNotificationMessage(KelmLocalNotificationID::LocalNotificationDebug), "");
}

// Every name that a player types, their own, their alliance's and a team's, takes the letters of every script, digits
// and emoji, and none takes a sign that a name cannot hold.
TEST(GameSettings, TheShippedNamesTakeTheLettersOfEachLanguageOffered) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const struct {
        const char* what;
        InputValidator validator;
    } names[] = {{"player", settings.MakePlayerNameInputCharValidator()},
                 {"alliance", settings.MakeAllianceInputCharValidator()},
                 {"team", GameSettingsManager::GetSavedTeamsSettings()->MakeNameInputCharValidator()}};
    for (const auto& name : names) {
        SCOPED_TRACE(name.what);
        ASSERT_TRUE(name.validator);
        // A validator answers with the character itself to accept it and with U'\0' to refuse it.
        for (const char32_t letter : {U'Z',  U'é',  U'Ç',  U'œ',          U'Ÿ',  U'ï', U'7', U'ש', U'س', U'漢',
                                      U'か', U'한', U'🌊', U'\U0001F3FD', U'\'', U'’', U'-', U'_', U'.', U' '}) {
            EXPECT_EQ(name.validator("", 0, letter), letter) << static_cast<uint32_t>(letter);
        }
        // The signs × and ÷ lie among the accented Latin letters in Unicode, so a plain range over
        // those letters would let them in. The zero-width joiner U+200D is refused too, although
        // single emoji are accepted.
        for (const char32_t refused : {U'<', U'>', U'&', U';', U'%', U'+', U'×', U'÷', U'@', U'\u200D'}) {
            EXPECT_EQ(name.validator("", 0, refused), U'\0') << static_cast<uint32_t>(refused);
        }
    }
}

TEST(GameSettings, ABrokenFileIsReportedByNameLineAndMember) {
    TestSettings broken("game", "{\n\"MaxHealthPacks\": \"many\"\n}");
    try {
        GameSettingsManager::settings();
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_TRUE(Contains(error.what(), "game.json:2: MaxHealthPacks")) << error.what();
    }
}

TEST(GameSettings, PricesRosterSlotsByStepOrByTier) {
    GameSettingsData settings;
    // Each entry is a number of slots and a price. With legacy set, a price is due only where a
    // step begins: slot 0 costs 100 and slot 5 costs 200, while 3, inside a step, and 20, at the
    // table's end, give 0. Without it, a whole tier shares one price: slot 4 costs 10, slots 5 and
    // 14 cost 20. Slot 15 is past both tiers and takes 400 from the single table.
    settings.singleComicSlotPurchases = {{0, 0}, {5, 100}, {5, 200}, {5, 300}, {5, 400}};
    settings.multiComicSlotPurchases = {{5, 10}, {10, 20}};
    // Tokens come off the slot before it is priced, but not below zero: slot 7 with 2 tokens is
    // priced as 5, slot 1 with 9 as 0.
    const struct {
        bool legacy;
        int slot, tokens, cost;
    } cases[] = {{true, 0, 0, 100}, {true, 5, 0, 200}, {true, 3, 0, 0},   {true, 20, 0, 0},   {true, 7, 2, 200},
                 {true, 1, 9, 100}, {false, 4, 0, 10}, {false, 5, 0, 20}, {false, 14, 0, 20}, {false, 15, 0, 400}};
    for (const auto& c : cases) {
        EXPECT_EQ(settings.GetComicSlotPurchaseInfoForNextSlot(c.slot, c.legacy, c.tokens).heroPointCost, c.cost)
            << c.legacy << " " << c.slot;
    }
    // The single table sets the limit: 0 + 5 + 5 + 5 + 5 = 20, where the other table would give
    // 15.
    EXPECT_EQ(settings.GetMaxComicSlots(), 20);
}

TEST(GameSettings, QueriesFallBackWhereTheTablesEnd) {
    const auto settings = FromJsonText<GameSettingsData>(R"({
        "PVPSkipOrixCostProgression": [0, 5, 9], "RewardTypeDisplayOrder": ["final_rank", "generic", "generic"],
        "FreeSlotsTextColors": [{"FreeSlotsGreaterThan": 3}, {"FreeSlotsGreaterThan": 0}],
        "ShieldTypeToFXNameTable": {"Long": "dome", "Short": ""}, "DefaultShieldFXKey": "glow",
        "PlayerNameRestrictedCharacterSet": "a-z"})");
    EXPECT_EQ(settings.GetPVPSkipOrixBonus(100), 9);
    // A type listed twice counts at its first place, 1 and not 2; one that is not listed gets 13,
    // beyond the listed places.
    EXPECT_EQ(settings.GetRewardTypeDisplayPriority(PlayerRewardType::Generic), 1);
    EXPECT_EQ(settings.GetRewardTypeDisplayPriority(PlayerRewardType::ProgressWins), 13);
    // The first entry whose limit is below the number of free slots wins: 10 - 6 = 4 is over 3,
    // but 10 - 7 = 3 is not and goes to the next. With 12 of 10 used no entry matches, and the
    // last is taken.
    EXPECT_EQ(settings.GetHTMLTextColorIndexNumComicCovers(6, 10), 0);
    EXPECT_EQ(settings.GetHTMLTextColorIndexNumComicCovers(7, 10), 1);
    EXPECT_EQ(settings.GetHTMLTextColorIndexNumComicCovers(12, 10), 1);
    EXPECT_EQ(settings.GetFXNameForShieldType("Long"), "dome");
    // The key is in the table, but its empty name counts as none, so the default applies.
    EXPECT_EQ(settings.GetFXNameForShieldType("Short"), "glow");
    EXPECT_EQ(settings.GetLevelToMinAbilities(0), 1);
    EXPECT_EQ(settings.GetLevelToMaxAbilities(9), 700);
    EXPECT_TRUE(settings.GetCurrencyCost({{CurrencyType::Orix, 3}}).ContainsKey(CurrencyType::None));
    EXPECT_THROW(settings.GetCascadeSettleLimits(2), Misuse);
    // Despite its name, the set lists what is let through, here as a range that minds case. The
    // JSON gives no chat set, and the chat validator is then empty, so a caller must test it
    // before calling it.
    EXPECT_EQ(settings.MakePlayerNameInputCharValidator()("", 0, U'b'), U'b');
    EXPECT_EQ(settings.MakePlayerNameInputCharValidator()("", 0, U'B'), U'\0');
    EXPECT_FALSE(settings.MakeChatInputCharValidator());
}

TEST(GameSettings, ACopyKeepsItsOwnChatSetAndItsSavedTeamsRecord) {
    GameSettingsData target;
    target.chatRestrictedCharacterSet = "a";
    // Holds the target's own record, so that the checks below can tell a refilled record from a
    // replaced one: the pointer must stay while the values change.
    const auto teams = target.savedTeamsSettings = std::make_shared<SavedTeamsSettings>();
    target.CopyFrom(GameSettingsManager::settings());
    EXPECT_EQ(target.chatRestrictedCharacterSet, "a");
    EXPECT_EQ(target.maxHealthPacks, GameSettingsManager::settings().maxHealthPacks);
    EXPECT_EQ(target.savedTeamsSettings, teams);
    EXPECT_EQ(teams->baseSlotCount, GameSettingsManager::GetSavedTeamsSettings()->baseSlotCount);
}

TEST(GlobalCache, TheLoadAtStartUpGivesWhatAnEarlierReadGave) {
    TestEngine engine;
    auto& cache = SceneObject::Create("cache").AddComponent<GlobalCacheManager>();
    // The address is what gets compared: a load that put a new object in place would leave
    // references taken earlier behind.
    const GameSettingsData* early = &GameSettingsManager::settings();
    EXPECT_FALSE(cache.IsLoaded());
    cache.StartPreLoading();
    ASSERT_TRUE(engine.RunUntil([&] { return cache.IsLoaded(); }, 1));
    EXPECT_EQ(&GameSettingsManager::settings(), early);
}

TEST(ClientSettings, TheWarTokenIsMadeOnceAndIsNoPartOfTheRecord) {
    TestEngine engine;
    const ClientSettings settings;
    const std::string token = settings.AvAAuthToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(settings.AvAAuthToken(), token);
    EXPECT_FALSE(Contains(ToJsonText(settings), token));
}

TEST(MainMenuSettings, ShowsTheLatestReleasedVariantAndSkipsOneWithNoDate) {
    const auto menu = FromJsonText<MainMenuSettingsData>(R"({"FeaturedBackgroundData": [
        {"Rarity": 1, "ReleaseDate": "2024-03-01T00:00:00Z"}, {"Rarity": 2, "ReleaseDate": "2024-06-01T00:00:00Z"},
        {"Rarity": 3, "ReleaseDate": "soon"}]})");
    // Set up after the parsing, so the count takes in what the queries log: three of them report
    // the unreadable date once.
    ExpectError error("soon");
    // A variant shows only after its release moment, so at exactly March 1 the first is not out
    // yet. By July both dated ones are, and the later wins.
    EXPECT_EQ(menu.GetMainMenuDataFromTime(DateTime(2024, 3, 1)), nullptr);
    EXPECT_EQ(Deref(menu.GetMainMenuDataFromTime(DateTime(2024, 4, 15))).Rarity, 1);
    EXPECT_EQ(Deref(menu.GetMainMenuDataFromTime(DateTime(2024, 7, 15))).Rarity, 2);
    EXPECT_EQ(error.Count(), 1);
}

}  // namespace

}  // namespace tsr
