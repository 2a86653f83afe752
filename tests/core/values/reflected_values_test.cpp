/*
 * Checks helpers that work from registered type descriptions: enum listing, payload cloning,
 * conditional display and JSON. What is registered decides the outcome, so the sample types also
 * hold a member that is declared but not registered.
 */
#include <gtest/gtest.h>

#include "core/collections/serializable_2d_list.h"
#include "core/random/weighted_data.h"
#include "core/values/enum_utils.h"
#include "core/values/inspector_attributes.h"
#include "engine/json/serializer.h"

namespace tsr::reflected_values_test {

enum class Suit { None = -1, Cups, Coins };
// Registered as None, Coins, Cups, but listed as Cups 0, Coins 1, None -1: neither this order nor
// the signed one.
TSR_ENUM(Suit, None, Coins, Cups);

struct Prize {
    virtual ~Prize() = default;
    bool IsRare() const { return false; }

    bool shown = true;
    std::shared_ptr<int> stock;
    int unlisted = 0;
};
TSR_TYPE(Prize) {
    TSR_FIELD(shown);
    TSR_FIELD(stock);
    type.Getter<&Prize::IsRare>("IsRare");
}

struct Jackpot : Prize {
    int amount = 0;
};
TSR_TYPE(Jackpot, Prize) {
    TSR_FIELD(amount);
}

TEST(EnumUtils, NegativeValuesComeLast) {
    EXPECT_EQ(EnumUtils::GetValuesAsStringsNonAlloc<Suit>(), (std::vector<std::string>{"Cups", "Coins", "None"}));
    // 7 has no name and prints as its number; the separator follows the last item as well.
    EXPECT_EQ(EnumExtension::AsString(std::vector{Suit::Coins, Suit{7}}), "Coins, 7, ");
}

TEST(WeightedData, ACloneGetsAShallowCopyOfItsPayloadsRealClass) {
    const auto jackpot = std::make_shared<Jackpot>();
    jackpot->amount = jackpot->unlisted = 5;
    jackpot->stock = std::make_shared<int>(1);
    // The clone holds a new Jackpot although the payload is typed as Prize. Registered fields are
    // copied, so amount is 5 and stock points to the same int, while the unregistered member is
    // back at its default 0.
    const auto clone = WeightedData<std::shared_ptr<Prize>>(jackpot, 2).Clone();
    EXPECT_EQ(clone.Weight, 2);
    EXPECT_NE(clone.Data, jackpot);
    EXPECT_EQ(CheckedCast<Jackpot>(clone.Data).amount, 5);
    EXPECT_EQ(clone.Data->stock, jackpot->stock);
    EXPECT_EQ(clone.Data->unlisted, 0);

    // Members missing from the JSON keep their defaults, here 1 and -1.
    const auto read = FromJsonText<WeightedData<int>>(R"({"Weight": 3, "Data": 4})").Clone();
    EXPECT_EQ(std::tuple(read.Weight, read.PullValue, read.MaxPulls, read.Data), std::tuple(3, 1, -1, 4));
}

TEST(ShowIfAttribute, OnlyAFalseFlagHides) {
    const Jackpot jackpot;
    using Names = std::vector<std::string>;
    // A member that is not a bool, such as amount at 0, and an unknown name hide nothing. In the
    // next check the getter's false outweighs a true field.
    EXPECT_TRUE(ShowIfAttribute::Validate(Instance::Of(&jackpot), Names{"shown", "amount", "nothing"}));
    EXPECT_FALSE(ShowIfAttribute::Validate(Instance::Of(&jackpot), Names{"IsRare", "shown"}));
}

TEST(Serializable2DList, IsAnArrayOfArraysInJson) {
    const auto grid = FromJsonText<Serializable2DList<int>>("[[1,2],[],[3]]");
    EXPECT_EQ(grid[2], std::vector{3});
    EXPECT_EQ(ToJsonText(grid), "[[1,2],[],[3]]");
}

}  // namespace tsr::reflected_values_test
