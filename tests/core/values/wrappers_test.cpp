/*
 * Checks three small value wrappers: a reference shared between copies, a value with variants per
 * window mode, and enum values stored as bits.
 */
#include <gtest/gtest.h>

#include "core/values/aspect_ratio_dependent.h"
#include "core/values/enum_flag_utils.h"
#include "core/values/ref_pointer.h"

namespace tsr {
namespace {

using Ints = std::vector<int>;

TEST(RefPointer, CopiesOfAFlagShareItAndAnEmptyRecordThrows) {
    // A RefPointer<bool> has a bool from the start, whereas one for a string begins as null. Its
    // const covers the pointer and not the bool, so writing through the copy is allowed.
    const RefPointer<bool> flag;
    const RefPointer<bool> passedOn = flag;
    *passedOn = true;
    EXPECT_TRUE(*flag);
    EXPECT_TRUE(RefPointer<std::string>().IsNull());
    EXPECT_THROW(*RefPointer<std::string>(), Misuse);
}

TEST(AspectRatioDependent, FallsBackToBothAndConvertsOnlyWhatIsPresent) {
    AspectRatioDependent<int> value;
    value.mobile = std::make_shared<int>(1);
    // Landscape finds no variant of its own and gives null until both is set. Portrait goes on
    // using mobile, which comes before both.
    EXPECT_EQ(value.GetForAspectRatio(WindowMode::Landscape), nullptr);
    value.both = std::make_shared<int>(2);
    const auto texts = value.Convert([](int n) { return std::to_string(n); });
    EXPECT_EQ(*texts.GetForAspectRatio(WindowMode::Portrait), "1");
    EXPECT_EQ(*texts.GetForAspectRatio(WindowMode::Landscape), "2");
    EXPECT_EQ(*texts.GetForAspectRatio(WindowMode::Both), "2");
}

TEST(AspectRatioDependent, MergesOnlyMatchingVariants) {
    const auto append = [](Ints& to, int from) { to.push_back(from); };
    const auto toList = [](int n) { return Ints{n}; };
    AspectRatioDependent<int> forBoth, forMobile;
    forBoth.both = std::make_shared<int>(1);
    forMobile.mobile = std::make_shared<int>(2);

    auto lists = forBoth.Convert(toList);
    EXPECT_TRUE(lists.Merge(forBoth, append));
    // A merge that finds no matching variant returns false and leaves the list as it was, so the
    // result is still {1, 1}.
    EXPECT_FALSE(lists.Merge(forMobile, append));
    EXPECT_EQ(*lists.both, (Ints{1, 1}));

    // Beside a `mobile` list a single value counts as an empty list.
    lists = forMobile.Convert(toList);
    EXPECT_FALSE(lists.Merge(forMobile, append));
    // Empties the list but keeps the variant present; with that the merge succeeds and appends the
    // 2.
    lists.mobile->clear();
    EXPECT_TRUE(lists.Merge(forMobile, append));
    EXPECT_EQ(*lists.mobile, (Ints{2}));
}

TEST(EnumFlagUtils, ValuesAboveThirtyOneHaveBitsOfTheirOwn) {
    // 42 - 32 = 10, so a shift that wrapped at 32 bits would put both values on bit 10. In 64 bits
    // Low is 0x400 and High is 0x400'0000'0000.
    enum class Kind { Low = 10, High = 42 };
    using Utils = EnumFlagUtils<Kind>;
    const Utils::Flags low = Utils::ConvertToFlags(Kind::Low);
    const Utils::Flags all = Utils::ConvertToFlags(std::vector{Kind::Low, Kind::High});
    EXPECT_EQ(all.value, 0x400'0000'0400u);
    EXPECT_FALSE(low.ContainsAnyOf(Utils::ConvertToFlags(Kind::High)));
    EXPECT_TRUE(all.ContainsAllOf(low) && low.IsContainedBy(all) && all.ContainsAnyOf(low));
    EXPECT_FALSE(low.ContainsAllOf(all) || all.IsContainedBy(low) || all.MatchesAll(low));
}

}  // namespace
}  // namespace tsr
