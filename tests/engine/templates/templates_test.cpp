/*
 * Checks the template loader from YAML text to live scene objects. A few sample components,
 * described through the TSR macros, give it fields and methods to bind, and the fixture serves a
 * small set of template files from memory. Some tests build objects and look at their bindings,
 * handlers, layout or states; others load faulty text and compare the message. One works a level
 * lower, on the expanded node tree before any object exists.
 */
#include "engine/templates/templates.h"

#include <gmock/gmock.h>

#include <array>
#include <map>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/curve.h"
#include "engine/scene/scenes.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/text_tokens.h"
#include "engine/templates/theme.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr::samples {

enum class Suit { Red, Blue };
// The registered names let node names and YAML keys stand for enum values, as the maps marks and
// colors need.
TSR_ENUM(Suit, Red, Blue);

struct Price {
    int coins = 0;
};
TSR_TYPE(Price) {
    TSR_FIELD(coins);
}

struct Slot {
    Ref<Label> label;
    Ref<Image> icon;
};
// A row without an icon is accepted and leaves icon null, while a missing label would be a fault.
TSR_TYPE(Slot) {
    TSR_FIELD(label);
    TSR_FIELD(icon).Optional();
}

struct Stall : Component {
    Ref<Label> sign;
};
TSR_TYPE(Stall, Component) {
    TSR_FIELD(sign);
}

// Each field stands for another way to bind: by node name, by the fields list of the template, as
// a nested struct, as a list, as a map by enum, or to the market's own object, as thisAnimator
// does.
struct Market : Component {
    void Buy(int count) { bought += count; }
    void SetMusic(bool on) { music = on; }

    Ref<Label> title, buyLabel, shadow;
    Ref<Button> btnBuy;
    Ref<Animator> thisAnimator;
    Ref<Stall> stall, spareStall, stallTemplate;
    Slot featured;
    std::vector<Slot> slots;
    std::vector<Ref<SceneObject>> pips;
    std::map<Suit, Ref<Transform>> marks;
    std::map<Suit, Color> colors;
    // Points at the object that Content holds, so the market doesn't own it.
    const Price* price = nullptr;
    SpritePtr coin;
    Curve rise;
    int bought = 0;
    bool music = false;
};
TSR_TYPE(Market, Component) {
    TSR_FIELD(title);
    TSR_FIELD(buyLabel);
    TSR_FIELD(shadow);
    TSR_FIELD(btnBuy);
    // The animator must have this state. A template that extends the market and removes AnimOut
    // with ~ is refused at load.
    TSR_FIELD(thisAnimator).Clips("AnimOut");
    TSR_FIELD(stall);
    TSR_FIELD(spareStall);
    TSR_FIELD(stallTemplate);
    TSR_FIELD(featured);
    TSR_FIELD(slots);
    TSR_FIELD(pips);
    TSR_FIELD(marks);
    TSR_FIELD(colors);
    TSR_FIELD(price);
    TSR_FIELD(coin);
    TSR_FIELD(rise);
    TSR_METHOD(Buy);
    TSR_METHOD(SetMusic);
}

// Five stars in code, whatever a template draws.
struct StarRow : Component {
    // An array has a fixed length, so a template must give all five or list the field as unused.
    // The vector pips starts with three empty entries and keeps that length when it is filled as
    // unused.
    std::array<Ref<SceneObject>, 5> stars;
    std::vector<Ref<SceneObject>> pips = std::vector<Ref<SceneObject>>(3);
    std::array<Ref<SceneObject>, 2> extras;
};
TSR_TYPE(StarRow, Component) {
    TSR_FIELD(stars);
    TSR_FIELD(pips).Optional();
    TSR_FIELD(extras).Optional();
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Names are doubled and shuffled on purpose. The stall holds a title of its own, which must not
// become the market's; the button's inner label is also called buyLabel; and marks lists Blue
// before Red, so that binding by position would show. In a repeat, {i} counts from 0, giving
// slots0 and slots1, and $n is the item, Cod or Ray. The two fields under unused have no node at
// all.
constexpr const char* kMarket = R"(extends: shared/popup
component: Market
title: "@Market"
unused: [shadow, spareStall]
fields:
  stallTemplate: sample/stall
  pips: pipRow/*
  price: sample/price
  coin: star
  colors: {Blue: info 50%}
  rise: [[0, 1], [1, 3]]
children:
  - {name: btnBuy, use: shared/button, text: Buy, onClick: [Buy, 3], set: {label: {also: buyLabel}}}
  - {name: music, use: shared/toggle, onChange: SetMusic}
  - {name: stall, children: [{name: sign, text: Fish}, {name: title, text: Not the market's}]}
  - {name: featured, use: shared/row, text: Eel, icon: star}
  - {repeat: [Cod, Ray], name: "slots{i}", use: shared/row, text: $n}
  - {name: pipRow, row: 4, children: [{repeat: 3, size: 10}]}
  - {name: marks, children: [{name: Blue}, {name: Red}]}
)";

class TemplatesTest : public testing::Test {
protected:
    // Loading alone must raise the fault, as nothing is instantiated here. The fixed answer for a
    // clean load makes a test fail with a readable text.
    static std::string FaultOf(std::string_view yaml) {
        try {
            Templates::FromText(yaml, "t.yaml");
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no fault";
    }

    // As x, y, width and height, from the root's centre.
    static Rect PlaceOf(SceneObject& root, std::string_view path) {
        // Rectangles are only current after a layout pass, and nothing here runs a frame. The path
        // must exist, as the result of Find is used unchecked.
        CanvasSystem::UpdateLayout();
        return root.GetTransform().Find(path)->WorldRect();
    }

    // Declared before the content, so it is built first and destroyed last.
    TestEngine engine;
    // loop uses itself, and broken names a colour that doesn't exist but is marked partial. In
    // rating, the set lit makes one state for each number: for 2, the range [:2] switches the
    // first two pips on and [2:] the rest off.
    TestContent content{{
        {"ui/sample/market.yaml", kMarket},
        {"ui/sample/stall.yaml", "component: Stall\nchildren: [{name: sign, text: Spare}]"},
        {"ui/sample/broken.yaml", "partial: true\nchildren:\n  - {name: part, box: puce}"},
        {"ui/sample/loop.yaml", "children: [{use: sample/loop}]"},
        {"ui/sample/lamp.yaml", "children: [{name: bulb, states: {on: {}}}, {name: cord, onClick: [bulb.Play, on]}]"},
        {"ui/scenes/41_harbour.yaml", "use: sample/stall"},
        {"ui/sample/rating.yaml",
         "stateSets:\n  lit: {\"{n}Lit\": {repeat: [0, 1, 2, 3], \"pips/*[:$n]\": true, \"pips/*[$n:]\": false}}\n"
         "children: [{name: pips, row: 4, children: [{repeat: 3, size: 10}]}]\n"
         "states: {include: sample/rating/lit}"},
        {"sample/price.json", R"({"coins": 7})"},
    }};
};

TEST_F(TemplatesTest, BindsEveryKindOfFieldOfACopyToItsOwnNodes) {
    // Replaces the lookup of tokens with a visible mark, so the text <Market proves that the token
    // arrived without its @.
    TextTokens::Get().show = [](Label& label, std::string_view token) { label.SetText("<" + std::string(token)); };
    SceneObject& root = Templates::Instantiate("sample/market");
    const Market& market = *root.GetComponent<Market>();

    // The title comes from the popup's panel, not from the stall's node of the same name.
    EXPECT_EQ(market.title->Object().Path(), "market/panel/title");
    EXPECT_TRUE(market.title->GetTransform().IsChildOf(&root.GetTransform()));
    EXPECT_EQ(market.title->Text(), "<Market");
    EXPECT_EQ(market.buyLabel->Text(), "Buy");
    EXPECT_EQ(&market.thisAnimator->Object(), &root);
    EXPECT_EQ(market.stall->sign->Text(), "Fish");
    EXPECT_EQ(market.featured.label->Text(), "Eel");
    EXPECT_EQ(market.featured.icon->GetSprite(), market.coin);
    EXPECT_EQ(market.coin->Name(), "star");
    ASSERT_EQ(market.slots.size(), 2u);
    EXPECT_EQ(market.slots[1].label->Text(), "Ray");
    EXPECT_FALSE(market.slots[1].icon);
    EXPECT_EQ(market.pips.size(), 3u);
    EXPECT_EQ(market.marks.at(Suit::Red)->Name(), "Red");
    EXPECT_EQ(market.colors.at(Suit::Blue), Theme::GetColor("info").WithAlpha(0.5f));
    EXPECT_EQ(market.price, &Content::Get<Price>("sample/price"));
    // The curve runs from 1 at time 0 to 3 at time 1, so halfway gives 2.
    EXPECT_FLOAT_EQ(market.rise.Evaluate(0.5f), 2);
    // stallTemplate refers to a template rather than to a node of the market, so it is copied
    // before its sign is read.
    EXPECT_EQ(Instantiate(*market.stallTemplate).sign->Text(), "Spare");

    market.shadow->Object().SetActive(true);
    EXPECT_FALSE(market.shadow->Object().ActiveInHierarchy());
    EXPECT_TRUE(market.spareStall->sign);
}

TEST_F(TemplatesTest, HandlersReachTheirOwnInstance) {
    // Two copies of one template show that a handler calls the component of its own copy, not that
    // of the first one made.
    const Market& first = *Templates::Instantiate("sample/market").GetComponent<Market>();
    const Market& second = *Templates::Instantiate("sample/market").GetComponent<Market>();
    EventSystem::SimulateClick(second.btnBuy->Object());
    second.GetComponentInChildren<Toggle>()->SetOn(true);
    EXPECT_EQ(second.bought, 3);
    EXPECT_TRUE(second.music);
    EXPECT_EQ(first.bought, 0);

    // The same rule for a handler that names a node: the cord of lamp1 must play the bulb of
    // lamp1, though lamp0 has a bulb of the same name.
    SceneObject& room = Instantiate(Templates::FromText("children: [{repeat: 2, name: lamp$i, use: sample/lamp}]"));
    EventSystem::SimulateClick(room.GetTransform().Find("lamp1/cord")->Object());
    EXPECT_FALSE(room.GetTransform().Find("lamp0/bulb")->GetComponent<Animator>()->CurrentState());
    EXPECT_TRUE(room.GetTransform().Find("lamp1/bulb")->GetComponent<Animator>()->CurrentState());
}

TEST_F(TemplatesTest, PlacesNodesByAnchorsAndLayoutsInEachOrientation) {
    // The root spans -200 to 200 across and -100 to 100 upwards. Margins go top, right, bottom,
    // left, and a pair is vertical then horizontal, so [10, 20] leaves 360 by 180. The foot starts
    // at -200 + 100 and stands 5 above the bottom edge.
    constexpr std::string_view kYaml = R"(
size: [400, 200]
children:
  - {name: all, margin: [10, 20]}
  - {name: corner, anchor: topRight, size: 40, margin: 10}
  - {name: foot, anchor: bottomEdge, height: 30, margin: [0, 0, 5, 100]}
  - {name: bar, anchor: bottomRight, height: 50, landscape: {size: [100, 20]}}
  - name: flow
    column: {gap: 20}
    landscape: {row: {}}
    children: [{repeat: 2, name: "cell{n}", grow: 1}, {name: hidden, if: false}]
)";
    SceneObject& tall = Instantiate(Templates::FromText(kYaml));
    EXPECT_EQ(PlaceOf(tall, "all"), (Rect{-180, -90, 360, 180}));
    EXPECT_EQ(PlaceOf(tall, "corner"), (Rect{150, 50, 40, 40}));
    EXPECT_EQ(PlaceOf(tall, "foot"), (Rect{-100, -95, 300, 30}));
    // The column shares 200 - 20 between two cells, 90 each, and the second lies at the bottom.
    // The node with if: false takes neither room nor gap.
    EXPECT_EQ(PlaceOf(tall, "flow/cell2"), (Rect{-200, -100, 400, 90}));

    // On the desktop the landscape settings apply. The row keeps the column's gap of 20, so a cell
    // is (400 - 20) / 2 = 190 wide and the second starts at -200 + 190 + 20 = 10.
    Device::Get().platform = PlatformKind::Desktop;
    SceneObject& wide = Instantiate(Templates::FromText(kYaml));
    EXPECT_EQ(PlaceOf(wide, "flow/cell2"), (Rect{10, -100, 190, 200}));
    // A size for the orientation stands in for both of the node's own dimensions.
    EXPECT_EQ(PlaceOf(wide, "bar"), (Rect{100, -100, 100, 20}));
}

TEST_F(TemplatesTest, AFaultNamesItsFileLineAndField) {
    // Only this token is known, so the cases that extend sample/market load its title without a
    // fault while @Nope is refused.
    TextTokens::Get().exists = [](std::string_view token) { return token == "Market"; };
    const struct {
        const char *yaml, *place, *reason;
    } cases[] = {
        {"name: a\nwdith: 3", "t.yaml:2: a:", "Unknown key \"wdith\""},
        {"name: a\nidth: 3", "t.yaml:2: a:", "Unknown key \"idth\""},
        {"name: a\nminWidt: 3", "t.yaml:2: a:", "Unknown key \"minWidt\""},
        {"name: a\n\"width height\": 3", "t.yaml:2: a:", "Unknown key \"width height\""},
        {"name: a\n\nbox: {radius: big}", "t.yaml:3: a.box:", "number"},
        {"\nstyle: headding", "t.yaml:2:", "Did you mean \"heading\"?"},
        {"\nimage: starr", "t.yaml:2: t.image:", "Unknown sprite"},
        {"\ntext: \"@Nope\"", "t.yaml:2:", "Unknown text token \"Nope\""},
        {"\ncomponent: Stal", "t.yaml:2:", "Did you mean \"Stall\"?"},
        {"\nuse: shared/buton", "t.yaml:2:", "Unknown template"},
        {"use: sample/loop", "ui/sample/loop.yaml:1:", "includes itself"},
        {"use: sample/broken", "ui/sample/broken.yaml:3: part.box:", "Unknown colour \"puce\". (in t.yaml)"},
        {"children:\n  - {name: a, component: Stall}", "t.yaml:2: a.sign:", "No node has this field's name"},
        {"component: Stall\nchildren: [{use: sample/stall}]", "t.yaml:1: t.sign:", "No node"},
        {"component: Stall\nchildren: [{repeat: 2, name: sign}]", "t.yaml:1: t.sign:", "2 nodes"},
        {"use: sample/stall\nfields: {sing: x}", "t.yaml:2:", "Unknown field \"sing\""},
        {"use: sample/stall\nunused: [gone]", "t.yaml:2:", "\"gone\""},
        {"\nonClick: Sell", "t.yaml:2: t.onClick:", "method \"Sell\""},
        {"extends: sample/market\nset: {btnBuy: {onClick: Buy}}", "t.yaml:2: btnBuy.onClick:", "takes 1"},
        {"extends: sample/market\nstates: {AnimOut: ~}", "t.yaml:1: t.thisAnimator:", "clip \"AnimOut\""},
        {"states:\n  a: {ghost: true}", "t.yaml:2: t.states.a.ghost:", "Unknown node"},
        {"states:\n  a: {next: b}", "t.yaml:2: t.states.a:", "Unknown state \"b\""},
        {"states:\n  a: {.: {text: x}}", "t.yaml:2:", "nothing that \"text\" could change"},
        {"states:\n  a: {events: {0.9: Done}}", "t.yaml:2:", "method \"Done\""},
        {"button: true\nonClick: [Play, opne]\nstates: {open: {}}", "t.yaml:2: t.onClick:", "no state \"opne\""},
        {"children:\n  - {name: b, states: {on: {trigger: Lit}}}\n  - {button: true, onClick: [b.SetTrigger, Lti]}",
         "t.yaml:3: ", "the trigger \"Lti\""},
        {"children: [", "t.yaml:", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaml);
        // Both halves must match. The last case has an empty reason, which any message contains,
        // so only its place is checked.
        EXPECT_THAT(FaultOf(c.yaml), testing::AllOf(testing::StartsWith(c.place), HasSubstr(c.reason)));
    }
}

TEST_F(TemplatesTest, UnusedFillsAnArrayToItsLengthAndAShortOneIsRefused) {
    // Gives stars0 to stars2 for an array of five, and one of the two extras. It ends in a line
    // break so that the second half of the test can append a further key.
    constexpr const char* kThree = "component: StarRow\nchildren: [{repeat: 3, name: \"stars{i}\"}, {name: extras0}]\n";
    EXPECT_THAT(FaultOf(kThree),
                testing::AllOf(HasSubstr("t.stars:"), HasSubstr("holds 5 of these, and the template gives 3")));

    SceneObject& row = Instantiate(Templates::FromText(std::string(kThree) + "unused: [stars, pips]\n"));
    const StarRow& stars = Deref(row.GetComponent<StarRow>());
    EXPECT_EQ(stars.stars[2]->Name(), "stars2");
    EXPECT_TRUE(stars.stars[2]->ActiveInHierarchy());
    for (const Ref<SceneObject>& dummy : {stars.stars[3], stars.stars[4], stars.pips[2]}) {
        ASSERT_TRUE(dummy);
        EXPECT_FALSE(dummy->ActiveInHierarchy()) << dummy->Name() << " shows nothing, whatever code does with it.";
    }
    EXPECT_EQ(stars.pips.size(), 3u) << "A vector keeps the length that it is made with.";
    EXPECT_TRUE(stars.extras[0]);
    EXPECT_FALSE(stars.extras[1]) << "An optional array may be short.";
}

TEST_F(TemplatesTest, ARangeOfNodesPosesTheFirstFewFromASetInAnotherFile) {
    SceneObject& rating = Templates::Instantiate("sample/rating");
    Animator& animator = Deref(rating.GetComponent<Animator>());
    // Draws the pips in child order, a star for one that is switched on and a dot for one that is
    // off.
    const auto lit = [&] {
        std::string shown;
        for (Transform* pip : rating.GetTransform().Find("pips")->Children()) {
            shown += pip->Object().ActiveSelf() ? '*' : '.';
        }
        return shown;
    };
    // The order matters: going from 3Lit to 1Lit only works if a state also switches off the pips
    // beyond its number. 0Lit and 3Lit cover an empty range at either end.
    for (const auto& [state, shown] : {std::pair{"0Lit", "..."}, {"2Lit", "**."}, {"3Lit", "***"}, {"1Lit", "*.."}}) {
        ASSERT_TRUE(animator.Play(state));
        animator.Settle();
        EXPECT_EQ(lit(), shown) << state;
    }

    // A single index isn't a range, and a bound must be a number. A wrong set in a known file and
    // a wrong file give different messages.
    const struct {
        const char *yaml, *reason;
    } faults[] = {
        {"children: [{name: a}]\nstates: {s: {\"a[1]\": true}}", "Expected a range such as [0:3]"},
        {"children: [{name: a}]\nstates: {s: {\"a[x:]\": true}}", "found \"x\""},
        {"states: {include: sample/rating/dim}", "Unknown set of states \"dim\""},
        {"states: {include: sample/ratings/lit}", "Unknown template"},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.yaml);
        EXPECT_THAT(FaultOf(c.yaml), HasSubstr(c.reason));
    }
}

TEST_F(TemplatesTest, ASettledTreeFindsTheNodesThatItsKeysName) {
    const std::unique_ptr<TemplateNode> root = ExpandTemplate(Json::ParseYaml(R"(
children:
  - {name: a, also: [sign, tag]}
  - {name: box, children: [{name: sign}, {name: pip1}, {name: tag}]}
  - {name: inner, component: Stall, children: [{name: pip0}, {name: pip2}]}
  - {name: far, children: [{name: deeper, children: [{name: pip3}]}]}
)"),
                                                              false);
    // Writes a match as parent/name. The root has no name, so its direct children appear as /a.
    // With numbered set, the search takes names that continue with a number, such as pip1 for pip.
    const auto found = [&](std::string_view name, bool numbered) {
        std::vector<std::string> names;
        for (const TemplateNode* node : root->FindAll(name, numbered)) {
            names.push_back(node->parent->name + "/" + node->name);
        }
        return names;
    };
    const std::vector<std::pair<std::string_view, bool>> searches = {
        {"sign", false}, {"tag", false}, {"pip", true}, {"pip2", false}, {"deeper", false}};
    // The answers are kept from before Settle and compared afterwards: settling may change how
    // nodes are found, but not which ones or in what order.
    std::vector<std::vector<std::string>> before;
    for (const auto& [name, numbered] : searches) {
        before.push_back(found(name, numbered));
    }
    EXPECT_THAT(before[0], ElementsAre("/a")) << "A name that `also` gives is the nearest.";
    // pip0 and pip2 sit inside the Stall and are left out, while pip3 counts although it lies
    // deeper. Asked for by its full name, pip2 is still found, as no nearer node has it.
    EXPECT_THAT(before[2], ElementsAre("box/pip1", "deeper/pip3")) << "Items inside another component lie farther.";
    EXPECT_THAT(before[3], ElementsAre("inner/pip2"));

    root->Settle();
    for (size_t i = 0; i < searches.size(); ++i) {
        EXPECT_EQ(found(searches[i].first, searches[i].second), before[i]) << searches[i].first;
    }
}

TEST_F(TemplatesTest, TheCheckOfAllFindsTheFaultyAndSkipsThePartial) {
    std::vector<std::string> faults = Templates::CheckAll();
    // Faults in templates outside the fixture's folder are dropped, so the result depends on the
    // samples alone. broken.yaml has a fault too but is partial, which leaves the loop.
    std::erase_if(faults, [](const std::string& fault) { return !fault.starts_with("ui/sample/"); });
    EXPECT_THAT(faults, ElementsAre(HasSubstr("loop.yaml")));
}

TEST_F(TemplatesTest, AFileInTheScenesFolderIsAScene) {
    // The scenes must be registered before one can be loaded. The file name 41_harbour supplies
    // both the number and the name.
    Templates::RegisterScenes();
    Scenes::Load(41);
    EXPECT_EQ(Scenes::CurrentName(), "harbour");
    EXPECT_TRUE(FindInScene<Stall>());
}

}  // namespace
}  // namespace tsr::samples
