/*
 * Sends a visibility event straight to MissionTaskVisFlag, with no mission around it, and reads
 * back its percentage and completion.
 */
#include <gtest/gtest.h>

#include "missions/mission_task.h"
#include "support/engine/test_engine.h"

namespace tsr {

namespace {

TEST(MissionTaskVisFlag, ShowsItsShareOfActiveFlagsAndAFullBarWhenItHasNone) {
    TestEngine engine;
    MissionTaskVisFlag task;
    task.flags = {"dawn", "dusk", "night"};
    task.NotifyMissionEvent(MissionEventVisFlagChanged("dusk", true));
    // One of three flags is active: a third, given as the whole number 33.
    EXPECT_FLOAT_EQ(task.GetPercentComplete(), 33);
    EXPECT_FALSE(task.IsCompleted());

    MissionTaskVisFlag none;
    none.NotifyMissionEvent(MissionEventVisFlagChanged("dusk", true));
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_FLOAT_EQ(none.GetPercentComplete(), 100);
}

}  // namespace

}  // namespace tsr
