/*
 * Drives small controls much as a player does, by clicks, taps and key bindings on a test screen,
 * and checks their state and what they report. Make builds a control from template text and runs a
 * frame before handing it over. Listeners append what they are told to one string, so a single
 * comparison covers the content, order and number of the reports.
 */
#include <gtest/gtest.h>

#include "app/widgets/dropdowns/drop_down_list.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "app/widgets/focus_state_manager.h"
#include "app/widgets/selection_widget.h"
#include "app/widgets/small_controls.h"
#include "engine/templates/templates.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class Widgets : public testing::Test {
protected:
    template <class T>
    T& Make(std::string_view yaml) {
        T& made = *Instantiate(Templates::FromText(yaml), &ui.Root()).GetComponent<T>();
        ui.Step();
        return made;
    }

    // Declared before ui and so destroyed after it: a listener that still runs while the screen is
    // torn down finds the string alive.
    std::string told;
    TestUI ui;
};

TEST_F(Widgets, ADropDownListChoosesOneText) {
    auto& list = Make<DropDownList>("{extends: shared/drop_down_list, name: sort, width: 400}");
    list.onStateChangedListener = [&](DropDownList*, bool open) { told += open ? "open " : "closed "; };
    list.onSelectedItemChangedListener = [&](DropDownList*, int index) { told += std::to_string(index); };
    list.Setup();
    list.AddItem("Stale");
    list.Clear();
    for (const char* text : {"Name", "Level", "Rarity"}) {
        list.AddItem(text);
    }
    // An index past the end settles on the last text, a negative one on none. Neither reaches the
    // listener: the string compared at the end of the test starts with the first click.
    for (const auto& [index, text] : {std::pair(5, "Rarity"), {-7, ""}}) {
        list.SetSelectedItem(index);
        EXPECT_EQ(ui.Text("resolutionTextLabel"), text);
    }

    ui.Click("sort");
    ui.Click("optionTextLabel[1]");
    EXPECT_EQ(ui.Text("resolutionTextLabel"), "Level");
    ui.Click("sort");
    ui.Tap({500, 800});
    list.SetEnabled(false);
    ui.Click("sort");
    EXPECT_EQ(told, "open closed 1open closed ");
}

TEST_F(Widgets, ADropDownMenuKeepsItsGroupsAndSpecialEntriesInStep) {
    using Menu = DropDownListMultiple;
    auto& menu = Make<Menu>("{extends: shared/drop_down_menu, name: filter, width: 500}");
    menu.AddGroup("Sort", Menu::SelectionType::Single);
    menu.AddItem("Name", true);
    // A Single group has its ticked option already, so this one is not added: Level becomes option
    // 0_1 and the group's selections hold two values.
    menu.AddItem("Refused", true);
    menu.AddItem("Level");
    menu.AddGroup("Colour", Menu::SelectionType::Multiple, Menu::HeadingVisibility::Hidden);
    menu.AddItem("Red");
    menu.AddItem("Blue");
    menu.AddItem("All", Menu::SpecialFunction::SelectAll, Menu::SpecialScope::Group, 1);
    menu.AddItem("None", Menu::SpecialFunction::Clear, Menu::SpecialScope::Global, 1);
    menu.SetMenuSize(Menu::MenuSize::Large);
    menu.onSelectedItemsChangedListener = [&](Menu*, int group, int item) {
        told += fmt::format("{}_{}", group, item);
    };
    ui.Click("filter");

    // The rows build on each other. A second click on a chosen Single option, or on a ticked All,
    // changes and tells nothing. Unticking Blue takes the tick off All as well. None empties both
    // groups, the Single one included, and is ticked itself.
    const struct {
        const char* option;
        Menu::Selections after;
        bool tells;
    } clicks[] = {
        {"0_1", {{0, 1}, {0, 0, 0, 0}}, true},  {"0_1", {{0, 1}, {0, 0, 0, 0}}, false},
        {"1_0", {{0, 1}, {1, 0, 0, 0}}, true},  {"1_2", {{0, 1}, {1, 1, 1, 0}}, true},
        {"1_2", {{0, 1}, {1, 1, 1, 0}}, false}, {"1_1", {{0, 1}, {1, 0, 0, 0}}, true},
        {"1_3", {{0, 0}, {0, 0, 0, 1}}, true},
    };
    for (const auto& click : clicks) {
        ui.Click(fmt::format("mcSelectableOption{}", click.option));
        EXPECT_EQ(menu.GetSelectedItems(), click.after) << click.option;
        EXPECT_EQ(std::exchange(told, ""), click.tells ? click.option : "");
    }

    // The special entries are worked out from the ordinary ones, whatever is passed for them. Red
    // and Blue are both on, so All becomes 1 and None becomes 0.
    menu.ApplySelectionsDontNotify({{1, 0}, {1, 1, 0, 1}});
    EXPECT_EQ(menu.GetSelectedItems(), (Menu::Selections{{1, 0}, {1, 1, 1, 0}}));
    EXPECT_TRUE(Menu::AreItemStatesEqualSized(menu.GetSelectedItems(), clicks[0].after));
    EXPECT_FALSE(Menu::AreItemStatesEqual(std::nullopt, std::nullopt));
    ui.Click("mcHeading0");
    EXPECT_TRUE(menu.IsExpanded());
    menu.onStateChangedListener = [&](Menu*, bool open, bool outside) { told += fmt::format("{} {}", open, outside); };
    ui.Tap({500, 800});
    EXPECT_EQ(told, "false true");
}

TEST_F(Widgets, ADropDownMenuBuiltWithTickedOptionsOffersItsClearAtOnce) {
    using Menu = DropDownListMultiple;
    auto& menu = Make<Menu>("{extends: shared/drop_down_menu, name: filter, width: 500}");
    menu.AddGroup("", Menu::SelectionType::Multiple, Menu::HeadingVisibility::Hidden);
    // Clear is added before an option is ticked, so its state has to follow when Friends arrives
    // later: it ends at 0 and can be tapped.
    menu.AddItem("Clear", Menu::SpecialFunction::Clear, Menu::SpecialScope::Global, 1);
    menu.AddGroup("Show", Menu::SelectionType::Multiple);
    menu.AddItem("All", Menu::SpecialFunction::SelectAll, Menu::SpecialScope::Group, 1);
    menu.AddItem("Friends", true);
    menu.AddItem("Enemies");
    menu.onSelectedItemsChangedListener = [&](Menu*, int group, int item) {
        told += fmt::format("{}_{}", group, item);
    };
    ui.Click("filter");

    EXPECT_EQ(menu.GetSelectedItems(), (Menu::Selections{{0}, {0, 1, 0}}));
    EXPECT_FALSE(ui.Shows("mcSelectableOption0_0/checkBox"));
    EXPECT_FALSE(ui.Shows("mcSelectableOption1_0/checkBox"));
    EXPECT_TRUE(ui.CanTap("mcSelectableOption0_0"));
    ui.Click("mcSelectableOption0_0");
    EXPECT_EQ(menu.GetSelectedItems(), (Menu::Selections{{1}, {0, 0, 0}}));
    EXPECT_EQ(told, "0_0");
}

TEST_F(Widgets, FocusMovesAlongAGroupAndStopsAtItsEnds) {
    WidgetGroup& group = ui.Spawn<WidgetGroup>();
    Widget &first = ui.Spawn<Widget>(), &last = ui.Spawn<Widget>();
    group.Setup(true);
    group.AddChildWidget(first);
    group.AddChildWidget(last);
    EXPECT_FALSE(group.HandleBindingDown("UI.Down"));
    group.SetFocus(&first);
    EXPECT_FALSE(group.HandleBindingDown("UI.Right"));
    // The second press finds no further widget but still counts as handled, and focus stays on the
    // last.
    EXPECT_TRUE(group.HandleBindingDown("UI.Down") && group.HandleBindingDown("UI.Down"));
    EXPECT_TRUE(last.focused() && !first.focused());

    FocusStateManager focus({&ui.Spawn<TSRButton>(), &ui.Spawn<TSRButton>(), &ui.Spawn<TSRButton>()});
    focus.SetSelectionLimit(2);
    // A limit of 2 leaves indexes 0 and 1 of the three buttons, and steps of 5 either way stop at
    // those ends instead of wrapping.
    for (const auto& [step, index] : {std::pair(5, 1), {-5, 0}}) {
        focus.UpdateFocus(step);
        EXPECT_EQ(focus.focusedIndex(), index);
    }
}

TEST_F(Widgets, ASliderAndItsScrollViewFollowEachOther) {
    auto& link = Make<CustomSlider>(R"({component: CustomSlider, children: [
        {name: rect, use: shared/strip, size: [400, 100], children: [{size: [1400, 100]}]},
        {name: scrollSlider, use: shared/slider, width: 400, offset: [0, 300], min: 10, max: 20}]})");
    // 15 is halfway from 10 to 20, hence 0.5. The other way round, 0.8 gives 10 + 0.8 * 10 = 18.
    link.scrollSlider->SetValue(15);
    ui.Step();
    EXPECT_NEAR(link.rect->NormalizedPosition().x, 0.5f, 0.001f);
    link.rect->SetHorizontalNormalizedPosition(0.8f);
    ui.Step(2);
    EXPECT_NEAR(link.scrollSlider->Value(), 18, 0.01f);
}

TEST_F(Widgets, APictureIsPlacedFromWhereItFirstWas) {
    auto& widget =
        Make<SelectionWidget>("{component: SelectionWidget, children: [{name: bitmap, size: 50, offset: [10, 20]}]}");
    const Transform& picture = widget.GetComponentInChildren<Image>()->GetTransform();
    widget.SetBitmap("", {.offsetX = 5, .offsetY = 5});
    // From (10, 20), an offset of 5 counts double here and y runs down: 10 + 2 * 5 = 20 and 20 - 2
    // * 5 = 10. The next call gives no offset and lands on (10, 20) again, so offsets do not add
    // up from call to call.
    EXPECT_EQ(picture.AnchoredPosition(), Vec2(20, 10));
    widget.SetBitmap("", {});
    EXPECT_EQ(picture.AnchoredPosition(), Vec2(10, 20));
}

}  // namespace
}  // namespace tsr
