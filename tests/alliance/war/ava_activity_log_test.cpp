/*
 * Checks the wording, icons, merging and filtering of the alliance war log's entries. Read builds
 * entries from JSON, so a test writes an entry the way the serializer reads it, and FakeMap plays
 * the map window's part by supplying objective, front and enemy names. FakeMap registers itself as
 * the current map context while it lives, so declaring one changes what an entry's texts can name.
 * The ActivityTexts cases load the game first because they compare localised strings; the
 * ActivityFilter cases work on entries and filter settings without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alliance/offensive_activity.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "content/localization/localization_manager.h"
#include "engine/base/checked.h"
#include "engine/content/content.h"
#include "engine/json/serializer.h"
#include "engine/typography/rich_text.h"
#include "net/war/ava_activity_log.h"
#include "screens/alliance/war/ava_activity_log_menu.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The details go into the JSON unquoted, so they must be a complete JSON object. The other strings
// are set between quotes without escaping, so a quote or backslash in one would break the text.
std::shared_ptr<OffensiveActivity> Read(const std::string& name, const std::string& alliance, const std::string& kind,
                                        const std::string& details, int minute = 1) {
    // Doubled braces come out of fmt as single literal ones. The minute follows a fixed zero, so 2
    // gives 10:02, and a value above 9 would give a malformed time such as 10:012.
    return std::make_shared<OffensiveActivity>(engine::FromJsonText<OffensiveActivity>(
        fmt::format(R"({{"occurred_at": "2027-01-01T10:0{}:00Z", "player_name": "{}", "alliance_guid": "{}",
                        "event_type": "{}", "details": {}}})",
                    minute, name, alliance, kind, details)));
}

// The map window's side of the texts, as a test sets it.
struct FakeMap : IAvAActivityMapContext {
    // Registration lasts as long as the object. The destructor sets current to null instead of
    // restoring an earlier context, so two of these must not overlap in one test.
    FakeMap() { current = this; }
    ~FakeMap() override { current = nullptr; }
    const std::string& EnemyAllianceName() const override { return enemy; }
    bool HasDomainMap() const override { return open; }
    // The objective index counts from zero and is shown from one in two digits, while the front
    // number is used as it comes: front 2, objective 1 gives "F2-02".
    std::string ObjectiveNameOnMap(int front, int objective) const override {
        return fmt::format("F{}-{:02}", front, objective + 1);
    }
    std::optional<std::string> FrontNameOnMap(int front) const override { return "Front " + std::to_string(front); }

    // Tests change these two fields midway. The next call sees the change, since the overrides
    // read the fields directly.
    std::string enemy = "The Cinder Wardens";
    bool open = true;
};

// With the game's texts loaded.
class ActivityTexts : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no text is compared before the
    // game has loaded.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    TestGame game;
};

TEST_F(ActivityTexts, EachKindReadsItsOwnTextAndNamesPlayersAsTheyWroteThem) {
    FakeMap map;
    // One entry is read from both sides below: the boolean passed to GetLocalisedText picks the
    // wording, not the entry's alliance.
    const auto placed =
        Read("<b>Wren</b>", "mine", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1, "character": "Ilyra"})");
    // The two code points isolate the name's writing direction from the sentence around it. The
    // player's tags are escaped so they show as typed, while the nobr tags belong to the text
    // itself and stay live.
    EXPECT_EQ(placed->GetLocalisedText(true),
              "\u2068" + RichText::Escape("<b>Wren</b>") + "\u2069 placed Ilyra on <nobr>F2-02</nobr>.");
    EXPECT_EQ(placed->GetLocalisedText(false), "\u2068The Cinder Wardens\u2069 placed Ilyra on <nobr>F2-02</nobr>.")
        << "the enemy's entries name their alliance";
    // With no alliance name to show, the text falls back to a generic subject, which needs no
    // isolating marks.
    map.enemy.clear();
    EXPECT_EQ(placed->GetLocalisedText(false), "The enemy placed Ilyra on <nobr>F2-02</nobr>.");

    // An extra of nullopt means no second line is expected. The second and third rows both name no
    // downed defender, but auto_resolved turns "No defender fell." into "Nobody defended it." In
    // the last row the fallen front swaps the attack icon for a frame of its own, and objective
    // index 4 reads as F3-05.
    const struct {
        const char* why;
        const char* details;
        const char* text;
        std::optional<std::string> extra;
        ActivityIcon icon;
        ActivityFrameIcon frame;
    } attacks[] = {
        {"a plain attack", R"({"front": 3, "objective": 0, "defenders_downed": ["Pim"]})",
         "\u2068Wren\u2069 attacked <nobr>F3-01</nobr>.", std::nullopt, ActivityIcon::Attack,
         ActivityFrameIcon::Friendly},
        {"nobody downed", R"({"front": 3, "objective": 0})", "\u2068Wren\u2069 attacked <nobr>F3-01</nobr>.",
         "No defender fell.", ActivityIcon::Attack, ActivityFrameIcon::Friendly},
        {"nobody defended", R"({"front": 3, "objective": 0, "auto_resolved": true, "objective_captured": true})",
         "\u2068Wren\u2069 took <nobr>F3-01</nobr> on Front 3.", "Nobody defended it.", ActivityIcon::Attack,
         ActivityFrameIcon::Friendly},
        {"the front fell too",
         R"({"front": 3, "objective": 4, "defenders_downed": ["Pim"], "objective_captured": true, "front_captured": true})",
         "\u2068Wren\u2069 took <nobr>F3-05</nobr> and with it all of Front 3!", std::nullopt, ActivityIcon::None,
         ActivityFrameIcon::FriendlyFrontCaptured},
    };
    for (const auto& c : attacks) {
        SCOPED_TRACE(c.why);
        const auto attack = Read("Wren", "mine", "ATTACK_RESOLVED", c.details);
        EXPECT_EQ(attack->GetLocalisedText(true), c.text);
        EXPECT_EQ(attack->GetAdditionalDetailsLocalisedText(), c.extra);
        // The out parameters are declared afresh for each row, so a value left by the row before
        // cannot satisfy this one.
        ActivityIcon icon = ActivityIcon::None;
        ActivityFrameIcon frame = ActivityFrameIcon::None;
        attack->GetActivityIcons(true, icon, frame);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(ActivityTexts, InFrenchTheEnemysEntriesNameTheirAllianceSoThatTheVerbAgreesWhateverTheName) {
    FakeMap map;
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    // The language change is waited for, because texts read before it takes hold could still be
    // English.
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }));
    const auto taken = Read("Wren", "theirs", "ATTACK_RESOLVED",
                            R"({"front": 3, "objective": 0, "defenders_downed": ["Pim"], "objective_captured": true})");
    // The noun in front makes the subject singular, so "a pris" agrees even with a plural name
    // such as this one.
    EXPECT_EQ(taken->GetLocalisedText(false),
              "L'alliance \u2068The Cinder Wardens\u2069 a pris <nobr>F3-01</nobr> sur Front 3.");
    EXPECT_EQ(taken->GetLocalisedText(true), "\u2068Wren\u2069 a pris <nobr>F3-01</nobr> sur Front 3.")
        << "a player of one's own alliance is one person";
    map.enemy.clear();
    EXPECT_EQ(taken->GetLocalisedText(false), "L'ennemi a pris <nobr>F3-01</nobr> sur Front 3.");
}

TEST_F(ActivityTexts, AMergedRunNamesSeveralHeroes) {
    FakeMap map;
    AvAActivityLog log;
    // The entries share player, kind and objective and differ in hero and minute. The log folds
    // them into one, whose text can then name neither hero alone.
    ASSERT_TRUE(log.AppendToLog({
        Read("Wren", "mine", "DEFENDER_ASSIGNED", R"({"front": 0, "objective": 0, "character": "Ilyra"})", 1),
        Read("Wren", "mine", "DEFENDER_ASSIGNED", R"({"front": 0, "objective": 0, "character": "Pim"})", 2),
    }));
    // This has to be fatal, since the next check indexes the first entry.
    ASSERT_EQ(log.activities.size(), 1u);
    EXPECT_EQ(log.activities[0]->GetLocalisedText(true),
              "\u2068Wren\u2069 placed several heroes on <nobr>F0-01</nobr>.");
}

TEST_F(ActivityTexts, WithTheMapClosedNamesAreGenericAndFoundAgainOnceItIsOpen) {
    // The entry is made and first read before a FakeMap exists, which covers the case of no map
    // context at all as well as that of a context whose map is closed.
    const auto placed =
        Read("Wren", "mine", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1, "character": "Pim"})");
    EXPECT_EQ(placed->GetObjectiveName(), "an objective");
    FakeMap map;
    map.open = false;
    EXPECT_EQ(placed->GetObjectiveName(), "an objective");
    map.open = true;
    // The generic wording given earlier was not kept, or the real name could not appear here.
    EXPECT_EQ(placed->GetObjectiveName(), "F2-02");
    map.open = false;
    EXPECT_EQ(placed->GetObjectiveName(), "F2-02") << "once found, the name is kept";
}

TEST_F(ActivityTexts, ObjectiveNamesCountFromOneInTwoDigitsAndMarkAMissingCodename) {
    const AVADomainData& domain = Content::Get<AVADomainData>("war/domains/ashenmarch");
    const AVASegmentData& front = Content::Get<AVASegmentData>("war/fronts/ashenmarch_0");
    // Indices are zero-based and padded to two digits, so 0 reads 01 and 9 reads 10.
    EXPECT_EQ(domain.GetLocalisedObjectiveName(&front, 0), "Ember Post 01");
    EXPECT_EQ(domain.GetLocalisedObjectiveName(&front, 9), "Ember Post 10");
    // A null front is accepted: its codename becomes empty, but the space before "Post" stays.
    EXPECT_EQ(domain.GetLocalisedObjectiveName(nullptr, 2), " Post 03");
    AVASegmentData bare;
    bare.frontIndex = 4;
    // Without a name key the text carries a marker with the front's own index, 4, so the gap can
    // be traced to its front.
    EXPECT_EQ(domain.GetLocalisedObjectiveName(&bare, 0), "[No loc key for segment #4 objective codename] Post 01");
    bare.displayNameLocKey = "UI_AvAFront_Ashenmarch_4";
    // Validate stores its argument as the front's id.
    bare.Validate("bare");
    EXPECT_EQ(bare.id, "bare");
    EXPECT_EQ(bare.localisedObjectiveCodename(), "Soot") << "the codename key follows from the name's";

    // French puts the codename after the word, as its word order wants.
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }));
    EXPECT_EQ(domain.GetLocalisedObjectiveName(&front, 0), "Poste Braise 01");
    EXPECT_EQ(domain.GetLocalisedObjectiveName(&front, 11), "Poste Braise 12");
}

// The filter alone, on entries of both sides.
TEST(ActivityFilter, SidesLocationAndSearchEachNarrowTheLog) {
    // The enemy's name and the objective's name that the search rows look for come from this
    // context.
    FakeMap map;
    const auto mine = Read("Wren", "mine", "DEFENDER_ASSIGNED", R"({"front": 1, "objective": 2, "character": "Pim"})");
    const auto theirs = Read("Orla", "theirs", "ATTACK_RESOLVED", R"({"front": 3, "objective": 0})");
    // Designated initialisers leave the other options at their defaults, so a row shows the effect
    // of those it names. The location pair matters to the two contextual rows: 1 and 2 match the
    // first entry exactly, while front 3 with objective -1 accepts the second entry, whose
    // objective is 0.
    const struct {
        const char* why;
        ActivityFilter filter;
        int front, objective;
        bool mine, theirs;
    } cases[] = {
        {"everything", {}, -1, -1, true, true},
        {"friendly hidden", {.showFriendlyActivities = false}, -1, -1, false, true},
        {"both hidden", {.showFriendlyActivities = false, .showEnemyAttacks = false}, -1, -1, false, false},
        {"here only", {.contextualLocation = true}, 1, 2, true, false},
        {"this front", {.contextualLocation = true}, 3, -1, false, true},
        {"a player's name in any case", {.searchText = "wREN"}, -1, -1, true, false},
        {"the enemy's alliance name", {.searchText = "cinder"}, -1, -1, false, true},
        {"names not searched", {.searchText = "Wren", .searchByPlayerName = false}, -1, -1, false, false},
        {"objective names", {.searchText = "F1-03", .searchByObjectiveName = true}, -1, -1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The second argument is the player's own alliance; comparing it with an entry's alliance
        // tells friendly entries from enemy ones.
        EXPECT_EQ(c.filter.MatchesFilter(*mine, "mine", c.front, c.objective), c.mine);
        EXPECT_EQ(c.filter.MatchesFilter(*theirs, "mine", c.front, c.objective), c.theirs);
    }
}

TEST(ActivityFilter, ASearchThatDiffersInCaseAloneChangesNothingAndAMissingOptionReadsOff) {
    ActivityFilter filter;
    EXPECT_TRUE(filter.UpdateSearchText("Wren"));
    EXPECT_FALSE(filter.UpdateSearchText("WREN"));
    // The refused update leaves the first spelling in place.
    EXPECT_EQ(filter.searchText, "Wren");
    // The activities group without its location option.
    EXPECT_TRUE(filter.UpdateFilterSettings({{false}, {true, false}, {false, true, true}}));
    EXPECT_TRUE(filter.showFriendlyActivities);
    EXPECT_FALSE(filter.showEnemyAttacks);
    EXPECT_FALSE(filter.contextualLocation);
    EXPECT_FALSE(filter.searchByPlayerName);
    EXPECT_TRUE(filter.searchByCharacterName);
    EXPECT_FALSE(filter.UpdateFilterSettings({{false}, {true, false}, {false, true, true}})) << "the same state again";
}

}  // namespace
}  // namespace tsr
