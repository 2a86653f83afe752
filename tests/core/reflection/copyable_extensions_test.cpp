/*
 * Checks copying between lists and tables of records where existing objects should survive: a
 * record present on both sides is updated in place, and one that the destination lacks is taken
 * over as the source's own pointer. Rule counts the copies made into it, so the tests can tell an
 * update from a replacement. Pointer comparisons show whether code that holds an old record would
 * still see the new values.
 */
#include "core/reflection/copyable_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing::ElementsAre;

struct Rule {
    explicit Rule(int limit) : limit(limit) {}
    virtual ~Rule() = default;

    void CopyFrom(const Rule& other) {
        limit = other.limit;
        // The count belongs to the receiving object and is not taken over from the other one.
        ++copies;
    }
    // Returns false and changes nothing if the other limit is negative. The caller must then
    // replace the record.
    bool PolymorphicCopyFrom(const Rule& other) {
        if (other.limit >= 0) {
            CopyFrom(other);
        }
        return other.limit >= 0;
    }

    int limit;
    int copies = 0;
};

struct StrictRule : Rule {
    using Rule::Rule;
};

using RulePtr = std::shared_ptr<Rule>;

template <class T = Rule>
RulePtr Make(int limit) {
    return std::make_shared<T>(limit);
}

TEST(CopyableExtensions, AListIsUpdatedInPlaceAndAdoptsWhatItLacks) {
    const RulePtr kept = Make(1), shared = Make(2);
    const std::vector<RulePtr> source = {Make(10), shared, Make(30), nullptr, Make(50)};
    std::vector<RulePtr> dest = {kept, shared, nullptr, Make(4)};
    // Slot by slot: kept takes the limit 10, shared is the same object on both sides and is not
    // copied onto itself, the null slot takes the source's pointer, the null in the source clears
    // its slot, and the fifth element is appended.
    ICopyableExtensions::CopyFrom(dest, source);
    EXPECT_THAT(dest, ElementsAre(kept, shared, source[2], nullptr, source[4]));
    EXPECT_EQ(kept->limit, 10);
    EXPECT_EQ(shared->copies, 0);

    // A shorter source cuts the list down, but the first record stays the same object.
    ICopyableExtensions::CopyFrom(dest, {Make(11)});
    EXPECT_THAT(dest, ElementsAre(kept));
}

TEST(CopyableExtensions, APolymorphicRecordStaysOnlyIfItsClassDoesAndItAccepts) {
    const RulePtr kept = Make(1), otherClass = Make(2);
    const std::vector<RefPointer<Rule>> source = {Make(10), Make<StrictRule>(20), Make(-1)};
    SerializableDictionary<int, std::vector<RefPointer<Rule>>> dest = {{7, {kept, otherClass, Make(3), Make(4)}}};
    // kept has the same class and accepts 10. otherClass meets a StrictRule, and the third record
    // refuses -1, so the source's pointers replace both. The fourth has no partner and is dropped.
    ICopyableExtensions::PolymorphicCopyFrom(dest, {{7, source}});
    EXPECT_THAT(dest[7], ElementsAre(RefPointer<Rule>(kept), source[1], source[2]));
    EXPECT_EQ(kept->limit, 10);
    EXPECT_EQ(otherClass->copies, 0);
}

TEST(CopyableExtensions, ATableDropsKeysFirstAndThenAppendsInTheSourcesOrder) {
    const RulePtr kept = Make(1);
    SerializableDictionary<char, RulePtr> dest = {{'a', Make(0)}, {'b', kept}, {'c', Make(0)}, {'d', nullptr}};
    const SerializableDictionary<char, RulePtr> source = {{'z', Make(5)}, {'b', Make(6)}, {'d', Make(7)}};
    ICopyableExtensions::CopyFrom(dest, source);
    // 'a' and 'c' are missing from the source and go away. 'd' now stands before 'b' although it
    // came after it, so callers cannot rely on surviving keys keeping their places.
    EXPECT_THAT(dest.Keys().ToList(), ElementsAre('d', 'b', 'z'));
    EXPECT_THAT(dest.Values().ToList(), ElementsAre(source['d'], kept, source['z']));
    EXPECT_EQ(kept->limit, 6);
}

TEST(CopyableExtensions, RecordsHeldByValueKeepWhatTheirCopyLeavesAlone) {
    struct Pack {
        // The record to change is the parameter dest, not the object that the method is called on.
        // Only price is copied, so the 3 in opened must outlive the update to 250.
        void CopyFrom(Pack& dest, const Pack& other) { dest.price = other.price; }
        int price = 0;
        int opened = 0;
    };
    SerializableDictionary<int, Pack> dest = {{1, {100, 3}}};
    ICopyableExtensions::StructCopyFrom(dest, {{1, {250, 0}}});
    EXPECT_EQ(dest[1].price, 250);
    EXPECT_EQ(dest[1].opened, 3);
}

TEST(CopyableExtensions, AnAbsentSourceEmptiesAListOfRecordsButNotOneOfWrappers) {
    std::optional<std::vector<RulePtr>> records = {{Make(1)}};
    std::optional<std::vector<RefPointer<Rule>>> wrappers = {{Make(1)}};
    // The {} is an absent source. It leaves the optional list of plain pointers without a value,
    // while the list of wrappers still has one.
    ICopyableExtensions::CopyFrom(records, {});
    ICopyableExtensions::CopyFrom(wrappers, {});
    EXPECT_FALSE(records);
    EXPECT_TRUE(wrappers);
}

}  // namespace
}  // namespace tsr
