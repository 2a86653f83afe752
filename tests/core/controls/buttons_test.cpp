/*
 * Drives buttons, badges and groups with simulated taps on a TestScreen and reads the outcome from
 * strings, counters and lists that the callbacks fill. Because those logs keep order as well as
 * number, a callback that runs twice or out of turn changes the expected text. Controls given no
 * position lie at {0, 0}, where the gestures aim. Held repeats and selection hand-overs take time,
 * so those tests advance the screen before they check.
 */
#include <gtest/gtest.h>

#include "core/controls/button_badge.h"
#include "core/controls/ossa_button.h"
#include "core/controls/selectables_utility.h"
#include "core/controls/tsr_button.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// Both methods append to one string through a pointer, so two listeners can share a log that shows
// who ran and in which order.
struct Listener {
    void OnClick() { *heard += mark; }
    void OnOffer(int index) { *heard += std::to_string(index); }

    std::string* heard;
    char mark;
};

TEST(TSRButton, KnowsACallbackByItsMethodAndLetsTheOlderOneDecide) {
    using enum DuplicateActionPolicy;
    TestScreen screen;
    for (const auto& [policy, expected] : {std::pair(Skip, "a-"), {Replace, "b-"}, {Append, "a-b"}}) {
        std::string heard;
        Listener a{&heard, 'a'}, b{&heard, 'b'};
        auto& button = screen.Add<TSRButton>("button", {200, 200});
        // Only this first callback carries the policy under test. The later {&b, OnClick} has the
        // same method on another object and counts as its duplicate: Skip keeps a, Replace puts b
        // in a's place ahead of the dash, Append adds b at the end.
        button.AddListener(TSRButtonActionEmpty({&a, &Listener::OnClick}, policy));
        button.AddListener([&] { heard += '-'; });
        button.AddListener({&b, &Listener::OnClick});
        screen.Tap({0, 0});
        EXPECT_EQ(heard, expected);
        // Removal goes by method too: under Skip only a is registered, yet asking for b removes
        // it. Only Append leaves a second entry to remove.
        EXPECT_TRUE(button.RemoveListener({&b, &Listener::OnClick}));
        EXPECT_EQ(button.RemoveListener({&b, &Listener::OnClick}), policy == Append);
    }
}

TEST(TSRButton, RunsWhatAClickAddsInThatClickAndNothingThatItRemoves) {
    TestScreen screen;
    std::string heard;
    Listener listener{&heard, 'a'};
    auto& button = screen.Add<TSRButton>("button", {200, 200});
    button.AddListener([&] {
        button.AddListener(TSRButtonActionData({&listener, &Listener::OnOffer}, 1));
        // Has the method of the offer above and takes its place under the default policy, so the
        // click logs 2 and not 12.
        button.AddListener(TSRButtonActionData({&listener, &Listener::OnOffer}, 2));
        // Empties the list in the middle of the first click. OnClick, added behind it, is not
        // reached, and the second tap finds no callback at all.
        button.AddListener([&] { button.RemoveAllListeners(); });
        button.AddListener({&listener, &Listener::OnClick});
    });
    screen.Tap({0, 0});
    screen.Tap({0, 0});
    EXPECT_EQ(heard, "2");
}

TEST(TSRButton, TheSharedButtonSoundsOncePerPressAndClickEvenWhenDisabled) {
    TestScreen screen;
    std::string sounds;
    TSRButton::SetSoundPlayer([&](auto button, auto resource, auto, UIAudioData::Action action) {
        sounds += fmt::format("{}/{}/{} ", button, resource, action == UIAudioData::Action::Down ? "down" : "click");
    });
    auto& button = Deref(Templates::Instantiate("shared/icon_button", &screen.Root()).GetComponent<TSRButton>());
    int clicks = 0;
    for (int i = 0; i < 100; ++i) {
        button.Object().SetActive(false);
        button.Object().SetActive(true);
        // Each round adds the same lambda, which counts as one callback, so a tap gives one click
        // and not a hundred.
        button.AddListener([&] { ++clicks; });
    }
    screen.Step();
    screen.Tap({0, 0});
    EXPECT_EQ(std::exchange(sounds, {}), "Basic/None/down Basic/None/click ");

    button.SetInteractable(false);
    // With the first argument empty the button type stays Basic and only the resource changes. The
    // disabled button still sounds, but clicks stays at 1.
    button.SetAudioType({}, UIAudioData::ResourceType::Orix);
    screen.Tap({0, 0});
    EXPECT_EQ(std::exchange(sounds, {}), "Basic/Orix/down Basic/Orix/click ");
    EXPECT_EQ(clicks, 1);

    PointerEvent secondary{.button = PointerButton::Secondary};
    button.OnPointerClick(secondary);
    button.EnableAudio(false);
    screen.Tap({0, 0});
    EXPECT_EQ(sounds, "");
}

TEST(ButtonBadge, ReportsLockedClicksAndHidesAnEmptyBadge) {
    TestScreen screen;
    auto& button = screen.Add<ButtonBadge>("button", {200, 200});
    button.enabledComponent = &SceneObject::Create("open");
    button.disabledComponent = &SceneObject::Create("locked");
    button.badge = &SceneObject::Create("badge", &button.GetTransform());
    const Label& label = button.badge->AddComponent<Label>();
    // A badge is empty when its value equals nullValue, so "0" hides it here and "3" shows it
    // below.
    button.nullValue = button.badgeValue = "0";
    std::vector<bool> clicks;
    button.onButtonClick += [&](bool unlocked) { clicks.push_back(unlocked); };
    screen.Tap({0, 0});
    EXPECT_FALSE(button.badge->ActiveSelf() || button.enabledComponent->ActiveSelf());

    button.Unlock(true);
    button.badgeValue = "3";
    screen.Tap({0, 0});
    EXPECT_TRUE(button.badge->ActiveSelf() && button.enabledComponent->ActiveSelf());
    EXPECT_EQ(label.Text(), "3");
    EXPECT_EQ(clicks, (std::vector{false, true}));
}

TEST(OssaButton, RepeatsFasterWhileHeldUntilThePointerLeaves) {
    TestScreen screen;
    auto& button = screen.Add<OssaButton>("button", {200, 200});
    button.RepeatOnClickWhileHeld = true;
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    screen.Press({0, 0});
    screen.RunFor(0.65f);
    EXPECT_EQ(clicks, 0);
    screen.RunFor(2.35f);
    EXPECT_EQ(clicks, 12);  // At 0.75, 0.95 ... 2.95.
    screen.RunFor(1);
    EXPECT_NEAR(clicks, 30, 1);  // From 3.15 on, twenty a second.

    // Leaving ends the repeat for good: coming back with the pointer still down does not start it
    // again.
    screen.MoveTo({400, 0});
    clicks = 0;
    screen.MoveTo({0, 0});
    screen.RunFor(2);
    EXPECT_EQ(clicks, 0);
}

TEST(InteractableGroup, HandsTheSelectionToItsLastItemOrTheFirstActiveOne) {
    TestScreen screen;
    auto& group = screen.Add<InteractableGroup>("group", {1, 1});
    auto& first = screen.Add<OssaButton>("first", {1, 1});
    auto& second = screen.Add<OssaButton>("second", {1, 1});
    const auto handedTo = [&] {
        group.Select();
        screen.Step();
        return SelectablesUtility::GetCurrentSelectable();
    };
    EXPECT_EQ(handedTo(), nullptr);

    int changes = 0;
    group.onSelectionChangedHandler += [&](auto&&...) { ++changes; };
    group.AddSelection(&first);
    group.AddSelection(&second);
    group.Initialise();
    second.Select();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(handedTo(), &second);
    second.Object().SetActive(false);
    EXPECT_EQ(handedTo(), &first);

    second.Object().SetActive(true);
    // Once removed from the group, second can be selected without the group noticing, so its
    // current selection remains first.
    group.RemoveUserItem(&second);
    second.Select();
    EXPECT_EQ(group.CurrentSelection(), &first);
}

TEST(SelectablesUtility, LooksPastDisabledControlsAndOutOfACircleOfThem) {
    TestScreen screen;
    std::vector<Button*> row;
    for (int i = 0; i < 4; ++i) {
        row.push_back(&screen.Add<Button>("button", {50, 50}, {i * 100, 0}));
        row.back()->SetInteractable(i % 3 == 0);
    }
    // Only the two ends, 0 and 3, are interactable. The search follows this explicit link from 1
    // to 2, then goes on by position to 3.
    row[1]->selectOnRight = row[2];
    EXPECT_EQ(SelectablesUtility::FindNextInteractableSelectable(row[0], row[1], MoveDirection::Right, false), row[3]);
    // Now 1 and 2 point at each other and both are disabled. The search has to notice the circle
    // and give back the control it started from.
    row[2]->selectOnRight = row[1];
    EXPECT_EQ(SelectablesUtility::FindNextInteractableSelectable(row[0], row[1], MoveDirection::Right, false), row[0]);
}

}  // namespace
}  // namespace tsr
