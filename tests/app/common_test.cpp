/*
 * Checks small helpers used across the app: number, time and currency texts, the version line,
 * chat keys, progress ratios, tags and player power. Most are static functions that read shared
 * state, such as the current language, the client settings and the game settings, so a test sets
 * that state first and then compares exact results.
 */
#include <gtest/gtest.h>

#include "app/common/client_util.h"
#include "app/common/currency_util.h"
#include "app/common/kelm_constants.h"
#include "app/common/kelm_maintenance_status.h"
#include "app/common/kelm_utilities.h"
#include "app/common/token_or_string.h"
#include "comics/comic_progress_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/purchaseable_items.h"
#include "core/collections/collection_set_manager.h"
#include "engine/json/serializer.h"
#include "engine/text/regex.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/chapter_util.h"
#include "net/application_controller.h"
#include "save/player_data.h"
#include "save/player_data_util.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(DisplayTexts, NumbersAreExactAndNamesFollowTheLanguage) {
    TestEngine engine;
    // 16,777,217 is 2^24 + 1, the first whole number that a float cannot hold, and the next line
    // uses 2^53 + 1, the same limit for a double. A detour through either type would change the
    // last digit.
    EXPECT_EQ(KelmUtilities::FormatNumber(16'777'217), "16,777,217");
    EXPECT_EQ(KelmUtilities::FormatNumber(9'007'199'254'740'993, 2), "9,007,199,254,740,993.00");
    EXPECT_EQ(LocalizationManager::FormatNumber(1200), "1,200");
    EXPECT_EQ(CurrencyUtil::GetLocalizedCurrencyName(CurrencyUtil::StringToEnum("heropoints")), "Hero Points");
    // A currency without a name to show gives an empty text, not an error.
    EXPECT_EQ(CurrencyUtil::GetLocalizedCurrencyName(CurrencyType::VIP), "");
    // 90,000 seconds are one day of 86,400 and one hour of 3,600.
    EXPECT_EQ(KelmUtilities::TimeToString(90'000), "1d 1h");

    // The English texts above are found without this component. It is needed to change the
    // language, and must be initialised before SetLanguage is called.
    auto& languages = engine.Spawn<LocalizationManager>();
    ASSERT_TRUE(engine.RunUntilDone(Routines::Run(languages.Initialize())));
    languages.SetLanguage(SystemLanguage::French);
    // The switch is not relied on to be done at once, so the engine runs on for a while before the
    // French texts are read.
    engine.RunFor(0.5f);
    EXPECT_EQ(CurrencyUtil::GetLocalizedCurrencyName(CurrencyType::HeroPoints), "Points de héros");
    EXPECT_EQ(KelmUtilities::TimeToString(90'000), "1\u00A0j 1\u00A0h");
    // 172,830 seconds are two days and 30 seconds. The empty hours are left out and the rest is
    // too small to show.
    EXPECT_EQ(KelmUtilities::TimeToString(172'830), "2\u00A0j");
    // French groups digits with a narrow no-break space, and writes a decimal comma.
    EXPECT_EQ(KelmUtilities::FormatNumber(1200), "1\u202F200");
    EXPECT_EQ(LocalizationManager::FormatNumber(5000), "5\u202F000");
    EXPECT_EQ(LocalizationManager::FormatNumber(2.5f, 1), "2,5");
    // A price in a currency of the game is grouped as the amount beside it, so that one card never shows both forms.
    const std::string price = Currency{CurrencyType::Orix, 5000}.Format();
    // Only the end is compared, because markup stands before the amount.
    EXPECT_TRUE(price.ends_with("> 5\u202F000")) << price;
}

// The version line ends with the name of the servers that the build plays on, as the client settings give it, not
// with the kind of build.
TEST(DisplayTexts, TheVersionEndsWithTheServersName) {
    TestEngine engine;
    ApplicationController::GetCurrentClientSettings().serverNameHumanReadable = "Harbour";
    const std::string version = KelmUtilities::GetVersionString();
    EXPECT_TRUE(version.ends_with(".data.Harbour")) << version;
    EXPECT_TRUE(version.starts_with(EnumName(ApplicationController::GetServerType()) + ".")) << version;
}

TEST(DisplayTexts, TokensAreResolvedWhenAskedFor) {
    TestEngine engine;
    TokenOrString text;
    text.SetString("Finished");
    EXPECT_EQ(text.ResolveLoc(), "Finished");
    // Setting a token replaces the plain string set before it.
    text.SetToken("Currency_HeroPoints_Name");
    EXPECT_EQ(text.ResolveLoc(), "Hero Points");

    const auto notice = FromJsonText<KelmMaintenanceStatus>(
        R"({"start_time": "2027-03-04T05:06:07Z", "end_time": "2027-03-04T18:00:00Z", "message": "${start_time}-${end_time}"})");
    // The placeholders in the message are filled from the notice's own two times, written with the
    // month first and on a 24-hour clock.
    EXPECT_EQ(notice.LocalizeMessage(), "03/04/2027 05:06-03/04/2027 18:00");
}

TEST(KelmConstants, ChatKeysAreMadeForThePlayerAndKept) {
    TestEngine engine;
    const std::string key = KelmConstants::ChatPublishKey();
    // Six characters of prefix come before an identifier in the usual 8-4-4-4-12 layout of
    // lower-case hex digits.
    EXPECT_TRUE(Regex("^.{6}[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").IsMatch(key));
    EXPECT_EQ(KelmConstants::ChatPublishKey(), key);
    // The prefixes are cut off, so the two keys must differ in the generated part and not just in
    // how they begin.
    EXPECT_NE(KelmConstants::ChatSubscribeKey().substr(6), key.substr(6));
}

TEST(SmallRules, StagesRatiosTagsAndSets) {
    EXPECT_EQ(KelmUtilities::GetStageRightForAspectRatio(1080, 2340), 0);
    EXPECT_EQ(KelmUtilities::GetStageRightForAspectRatio(1000, 1500), 1280);
    EXPECT_EQ(KelmUtilities::GetStageRightForAspectRatio(1000, 1000), 640);
    EXPECT_EQ(ClientUtil::GetScoreTargetProgressRatio(50, 200), 0.25f);
    // 250 of 200 would be 1.25 and is capped at 1. A target of 0 gives 0 and is never divided by.
    EXPECT_EQ(ClientUtil::GetScoreTargetProgressRatio(250, 200), 1);
    EXPECT_EQ(ClientUtil::GetScoreTargetProgressRatio(50, 0), 0);

    static const std::vector<HString> tags = HString::CreateList({"eventtype_pvpseason"});
    // The tag's text is not the enumerator's name: eventtype_pvpseason belongs to EventType_PVP,
    // and must not count as the arena's tag, whose name starts the same way.
    EXPECT_TRUE(ChapterUtil::HasTag(tags, ChapterTags::EventType_PVP));
    EXPECT_FALSE(ChapterUtil::HasTag(tags, ChapterTags::EventType_PVPSeasonArena));
    EXPECT_TRUE(CollectionSetManager::GoFast(tags).Contains("eventtype_pvpseason"));
}

TEST(PlayerPower, CountsOnlyTheStrongest) {
    // A fixed power of 7 keeps the hero's share of the sum known, whatever the rules for comics
    // are.
    struct Hero : ComicProgressDataCharacter {
        int GetComicPower(int, int, int) const override { return 7; }
    };
    TestEngine engine;
    GameSettingsData& settings = GameSettingsManager::settings();
    settings.playerPowerTopSupportsCount = 2;
    settings.supportPowerPerEffectiveLevel = 1;
    settings.supportPowerPerRank = 100;
    PlayerData player;
    player.comicProgressData.Add("1", std::make_shared<Hero>());
    // The ranks are added out of order, so taking the first two or the last two would give a wrong
    // sum.
    for (const int rank : {3, 1, 2}) {
        const auto support = std::make_shared<SupportProgressData>();
        support->rank = rank;
        support->level = 10;
        player.supportProgressData.Add(std::to_string(rank), support);
    }
    // A support's power is rank * 100 + level * 1, here 310, 110 and 210. Only the top two count,
    // so 110 is dropped and the total is 527.
    EXPECT_EQ(PlayerDataUtil::CalculatePlayerPower(player), 7 + 310 + 210);
}

}  // namespace
}  // namespace tsr
