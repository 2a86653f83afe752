/*
 * Checks how comma-separated text becomes a list of numbers and what that list answers for a
 * level.
 */
#include "content/progression/template_data.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(TemplateData, ReadsItsTextAndAnswersByLevel) {
    TemplateData levels;
    levels.SetData("1, 2.5,-3.9");
    EXPECT_THROW(levels.SetData("4,five"), Misuse);
    // The failed read above left the earlier numbers in place.
    EXPECT_EQ(levels.GetDataAsString(true), "1, 2.5, -3.9");
    EXPECT_EQ(levels.GetDataAsInt(), (std::vector{1, 2, -3}));

    float value = 0;
    EXPECT_FALSE(levels.GetValueAsFloatAtLevel(0, value) || levels.GetValueAsFloatAtLevel(-1, value));
    // Level 7 is past the end, so the last value, -3.9, is doubled; a lone value, as below, is not
    // scaled.
    EXPECT_TRUE(levels.GetValueAsFloatAtLevel(7, value, 2));
    EXPECT_EQ(value, -7.8f);
    EXPECT_TRUE(TemplateData{{4}}.GetValueAsFloatAtLevel(7, value, 2));
    EXPECT_EQ(value, 4);
}

}  // namespace
}  // namespace tsr
