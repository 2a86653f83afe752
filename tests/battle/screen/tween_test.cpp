/*
 * Checks the tweens that move, scale and fade battle tiles, along with their linked chain, their
 * pool and the easing functions. A tween writes the value for the time passed into its tile on
 * every Advance, which returns true on the step that finishes it. Chains link the tweens
 * themselves through head and tail pointers held by the caller, and do not own them. The falling
 * tween takes its physics from shared game settings, which its test replaces and puts back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/game_settings/game_settings_manager.h"
#include "screens/battle/tiles/tween.h"

namespace tsr {
namespace {

// Makes a tween with a tile of its own on a board of 8 by 8 cells, 50 units each.
Tween MakeTween(Tween::Target target, float start, float end, float seconds) {
    Tween tween;
    tween.tile = std::make_shared<TileWidget>();
    tween.target = target;
    tween.startValue = start;
    tween.endValue = end;
    tween.durationInSeconds = seconds;
    tween.boardSize = {8, 8};
    tween.tileSize = {50, 50};
    return tween;
}

TEST(Tween, StepsInAStraightLineOutAndBackAndEndsOnALongStep) {
    struct Case {
        const char* name;
        bool returnToStartValue;
        float step;
        std::vector<float> scales;
    };
    // The duration is 0.5 seconds and the scale goes from 1 to 2. A step of 0.1 therefore adds
    // 0.2. Out and back share the one duration, so the peak of 2 comes at 0.25 seconds, after two
    // steps of 0.125. A step of 2 seconds stops at the end value and does not run past it.
    const Case cases[] = {
        {"straight", false, 0.1f, {1.2f, 1.4f, 1.6f, 1.8f, 2.0f}},
        {"out and back", true, 0.125f, {1.5f, 2.0f, 1.5f, 1.0f}},
        {"one long step", false, 2.0f, {2.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Tween tween = MakeTween(Tween::Target::ScaleX, 1, 2, 0.5f);
        tween.returnToStartValue = test.returnToStartValue;
        for (size_t i = 0; i < test.scales.size(); ++i) {
            const bool ended = tween.Advance(test.step);
            EXPECT_NEAR(tween.tile->scale.x, test.scales[i], 1e-5f) << "step " << i;
            // The end is reported on the last step and on none before it.
            EXPECT_EQ(ended, i + 1 == test.scales.size()) << "step " << i;
        }
    }
}

TEST(Tween, AHintInBetweenLeavesTheFlagAndPositionsAreInBoardUnits) {
    Tween hint = MakeTween(Tween::Target::MoveHint, 1, 0, 1);
    hint.tile->wantMoveHint = true;
    // Halfway the value is 0.5, neither on nor off, so the flag keeps its state until the value
    // reaches 0.
    hint.Advance(0.5f);
    EXPECT_TRUE(hint.tile->wantMoveHint);
    hint.Advance(0.5f);
    EXPECT_FALSE(hint.tile->wantMoveHint);

    Tween move = MakeTween(Tween::Target::X, 0, 0.5f, 1);
    move.Advance(1);
    // Positions are fractions of the board that mark a tile's centre: 0.5 of 8 cells is 4, less
    // half a tile is 3.5, times 50 units is 175.
    EXPECT_FLOAT_EQ(move.tile->position.x, (8 * 0.5f - 0.5f) * 50);
}

TEST(Tween, AChainLinksAtTheBackAndARemovedTweenLeavesItsNeighboursLinked) {
    Tween first, second, third;
    Tween* head = nullptr;
    Tween* tail = nullptr;
    for (Tween* tween : {&first, &second, &third}) {
        tween->InsertBack(head, tail);
    }
    EXPECT_EQ(head, &first);
    EXPECT_EQ(tail, &third);
    EXPECT_EQ(first.GetNext(), &second);
    EXPECT_EQ(third.GetPrev(), &second);

    // A tween in the middle can go without touching head or tail, since its neighbours are joined
    // to each other.
    second.Remove();
    EXPECT_EQ(first.GetNext(), &third);
    EXPECT_EQ(third.GetPrev(), &first);
    EXPECT_EQ(second.GetNext(), nullptr);
    EXPECT_EQ(second.GetPrev(), nullptr);

    // Inserting again takes the tween out of where it was first.
    first.InsertBack(head, tail);
    EXPECT_EQ(tail, &first);
    EXPECT_EQ(third.GetPrev(), nullptr);
    EXPECT_EQ(third.GetNext(), &first);
    EXPECT_EQ(first.GetPrev(), &third);
}

TEST(Tween, AReleasedTweenReadsAsNew) {
    Tween* head = nullptr;
    Tween* tail = nullptr;
    std::unique_ptr<Tween> tween = TweenPool::Get();
    *tween = MakeTween(Tween::Target::Alpha, 0, 1, 1);
    // These fields are given values that differ from a new tween's, so that a field left as it was
    // would show below.
    tween->completionCallback = [](const TileWidgetPtr&, const std::any&) {};
    tween->completionCallbackUserData = 3;
    tween->defaultScale = 2;
    // Released while still linked, so the pool has to clear the links as well.
    tween->InsertBack(head, tail);
    // Kept just to compare addresses: the pool owns the tween after the release.
    Tween* const released = tween.get();
    TweenPool::Release(std::move(tween));

    const std::unique_ptr<Tween> again = TweenPool::Get();
    // The checks below say something about the reset only if the pool hands back the very same
    // object.
    ASSERT_EQ(again.get(), released);
    EXPECT_EQ(again->target, Tween::Target::Timer);
    EXPECT_FALSE(again->tile);
    EXPECT_FALSE(again->completionCallback);
    EXPECT_FALSE(again->completionCallbackUserData.has_value());
    EXPECT_EQ(again->defaultScale, 1);
    EXPECT_EQ(again->GetNext(), nullptr);
    EXPECT_EQ(again->GetPrev(), nullptr);
}

// A weak first landing still bounces at the least speed; the next one dies out and leaves the tile at rest.
TEST(Tween, AFallBouncesAtLeastOnceAndComesToRestInItsCell) {
    TileFallingMotionSettings& motion = GameSettingsManager::settings().tileFallingMotionSettings;
    // The settings are shared with the whole program, so a copy is kept. Nothing between here and
    // the restore returns early, because the loop uses expectations and not assertions.
    const TileFallingMotionSettings kept = motion;
    motion = {.tileHeight = 0.125f,
              .gravityAcceleration = 8,
              .bounceAcceleration = -14,
              .landingDampingModifier = 0.05f,
              .minFallAndBounceVelocity = 0.2f,
              .bounceVelocityMax = 0.45f,
              .firstBounceVelocityMin = 0.3f,
              .maxSquish = 0.15f,
              .squishFactorFall = 3,
              .squishFactorBounce = 0.35f,
              .initialVelocity = 0.9f};
    Tween fall = MakeTween(Tween::Target::TileFalling, 0, 0.5f, 15);
    fall.PrepareFall();
    float deepest = 0;
    float widest = 1;
    int phases = 0;
    bool falling = true;
    bool ended = false;
    // At 240 steps a second this allows 2.5 seconds, far less than the tween's 15, so it must end
    // by coming to rest and not by running out of time.
    for (int frame = 0; frame < 600 && !ended; ++frame) {
        ended = fall.Advance(1 / 240.0f);
        // Counts the changes between falling and bouncing, starting from a fall.
        if (fall.IsFallingNotBouncing() != falling) {
            falling = !falling;
            if (++phases == 1) {
                // The height of a hop is its speed squared over twice the acceleration: 0.3 * 0.3
                // / (2 * 14), about 0.0032.
                EXPECT_NEAR(fall.GetMaxHeightDelta(), 0.3f * 0.3f / 28, 1e-5f) << "bounced at the least speed";
            }
        }
        deepest = std::max(deepest, fall.tile->position.y);
        widest = std::max(widest, fall.tile->scale.x);
    }
    motion = kept;
    EXPECT_TRUE(ended);
    EXPECT_EQ(phases, 3) << "fall, press, hop, and then the landing that dies out";
    // The same sum as for a plain position: (8 * 0.5 - 0.5) * 50.
    EXPECT_FLOAT_EQ(fall.tile->position.y, 175);
    EXPECT_EQ(fall.tile->scale, Vec2(1));
    EXPECT_GT(deepest, 175) << "pressed into its cell";
    EXPECT_GT(widest, 1) << "squashed";
}

TEST(Regular, EasesFromTheStartToTheEnd) {
    // The arguments are time, start, change and duration, so the value ends at 10 + 4 = 14. At
    // half time easing in has covered a quarter of the change, 11, and easing out three quarters,
    // 13.
    EXPECT_FLOAT_EQ(Regular::easeInOut(2, 10, 4, 2), 14);
    EXPECT_FLOAT_EQ(Regular::easeInOut(1, 10, 4, 2), 12);
    EXPECT_FLOAT_EQ(Regular::easeIn(1, 10, 4, 2), 11);
    EXPECT_FLOAT_EQ(Regular::easeOut(1, 10, 4, 2), 13);
}

}  // namespace
}  // namespace tsr
