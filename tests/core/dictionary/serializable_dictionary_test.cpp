/*
 * Pins down a dictionary that keeps its pairs in a list and finds them by a key index. Removing a
 * pair moves the last one into its slot, and most expected orders follow from that rule. Stored
 * builds a table from a short text without checking for repeated keys, and Spelled writes one back
 * in list order, so whole tables compare as strings. The tests cover random use, changes during a
 * walk, merges, and repeated keys that come to light at the first look-up.
 */
#include "core/dictionary/serializable_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Table = SerializableDictionary<std::string, int>;

// "A1B2" is A -> 1, B -> 2, as a stored list would give them.
Table Stored(std::string_view pairs) {
    // Takes two characters per pair, a one-letter key and a one-digit value, so the text must have
    // an even length. AppendStored lets repeated keys through.
    Table table;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        table.AppendStored(pairs.substr(i, 1), pairs[i + 1] - '0');
    }
    return table;
}

std::string Spelled(const Table& table) {
    std::string text;
    for (const auto& [key, value] : table) {
        text += key + std::to_string(value);
    }
    return text;
}

TEST(SerializableDictionary, AgreesWithAPlainListThroughRandomOperations) {
    // A fixed seed makes a failing step repeatable.
    std::mt19937 random(7);
    SerializableDictionary<int, int> table;
    std::vector<std::pair<int, int>> model;
    for (int step = 0; step < 6000; ++step) {
        // Ninety possible keys make hits and misses both common. They run from -4096 to 87040 in
        // steps of 1024, so their low ten bits are all equal, which is hard on an index that uses
        // only those bits.
        const int key = static_cast<int>(random() % 90) * 1024 - 4096;
        const auto found = std::ranges::find(model, key, &std::pair<int, int>::first);
        const bool present = found != model.end();
        ASSERT_EQ(table.GetKeyIndex(key), present ? found - model.begin() : -1);
        ASSERT_EQ(table[key], present ? found->second : 0);

        const auto choice = random() % 1000;
        if (choice < 600) {
            const bool overwrite = choice % 2 == 0;
            // The result says whether the key was new, not whether a value was written:
            // overwriting a present key still returns false.
            ASSERT_EQ(table.Insert(key, step, overwrite), !present);
            if (!present) {
                model.emplace_back(key, step);
            } else if (overwrite) {
                found->second = step;
            }
        } else if (choice < 970) {
            // The model copies the rule for removal: the last pair fills the gap, so A B C D
            // without A becomes D B C.
            ASSERT_EQ(table.Remove(key), present);
            if (present) {
                *found = model.back();
                model.pop_back();
            }
        } else if (choice < 985) {
            table.OnAfterDeserialize();
        } else if (choice < 997) {
            table = SerializableDictionary(table);
        } else {
            table.Clear();
            model.clear();
        }

        // Compared after every step, so a wrong order is caught as well as a wrong value.
        std::vector<std::pair<int, int>> walked;
        for (const auto& pair : table) {
            walked.emplace_back(pair.key, pair.value);
        }
        ASSERT_EQ(walked, model) << "step " << step;
    }
}

TEST(SerializableDictionary, AMissGivesTheEmptyValueAndInsertsNothing) {
    Table table{{"", 4}};
    int value = 9;
    // A miss also writes to value, which goes from 9 to 0.
    EXPECT_FALSE(table.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(table.Lookup("a"), nullptr);
    EXPECT_EQ(table[""], 4);
    EXPECT_EQ(table.Count(), 1);

    // The first call inserts 0 and returns a reference to it, the second finds the pair: 0 + 2 + 3
    // = 5.
    table.GetOrAdd("a") += 2;
    table.GetOrAdd("a") += 3;
    EXPECT_EQ(Spelled(table), "4a5");
    EXPECT_THROW(table.PairAt(2), Misuse);
    EXPECT_THROW(table.PairAt(-1), Misuse);
}

TEST(SerializableDictionary, AWalkSeesLiveChanges) {
    // A walk goes by position and looks at the table anew at each step. Removing A while on A puts
    // D in slot 0, behind the walk, so D is missed. Removing C while on B puts D in slot 2, where
    // it is still reached. After a replacement on A the walk goes on at slot 1, which is Y.
    const struct {
        const char* why;
        const char* on;
        void (*change)(Table&);
        const char* visited;
    } cases[] = {
        {"an added pair is reached", "B", [](Table& t) { t.Add("E", 5); }, "ABCDE"},
        {"the last pair moves behind the walk", "A", [](Table& t) { t.Remove("A"); }, "ABC"},
        {"the last pair moves ahead of the walk", "B", [](Table& t) { t.Remove("C"); }, "ABD"},
        {"the last pair is removed", "D", [](Table& t) { t.Remove("D"); }, "ABCD"},
        {"cleared", "B", [](Table& t) { t.Clear(); }, "AB"},
        {"replaced", "A", [](Table& t) { t = Stored("X1Y2"); }, "AY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Table table = Stored("A1B2C3D4");
        std::string visited;
        for (const std::string& key : table.Keys()) {
            if (key == c.on) {
                c.change(table);
            }
            // Read after the change on purpose: the key under the walk must stay valid even when
            // its pair was just removed or the table cleared.
            visited += key;
        }
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(SerializableDictionary, KeepsValuesInPlaceAndReleasesThemOnceNoWalkStandsOnThem) {
    SerializableDictionary<int, std::shared_ptr<int>> table{{0, std::make_shared<int>(7)}};
    const std::shared_ptr<int>* address = table.Lookup(0);
    // Watches the value without owning it, so it expires as soon as the table lets go.
    const std::weak_ptr<int> watched = *address;
    for (int key = 1; key < 100; ++key) {
        table.Add(key, nullptr);
    }
    EXPECT_EQ(table.Lookup(0), address);

    for (const auto& pair : table) {
        // On the first round this removes key 0, the pair the walk stands on, and its value must
        // outlive the call. Once the walk has moved to another pair the value is gone.
        table.Remove(pair.key);
        EXPECT_EQ(watched.expired(), pair.key != 0);
    }
}

TEST(SerializableDictionary, ViewsAreLiveRanges) {
    Table table{{"a", 1}, {"b", 2}};
    // Taken before the changes below, yet it shows them: c fills the slot of a, giving 3 and 2,
    // and writing through the view makes them 30 and 20.
    const Table::ValuesCollection values = table.Values();
    table.Add("c", 3);
    table.Remove("a");
    for (int& value : values) {
        value *= 10;
    }
    EXPECT_THAT(values.ToList(), ElementsAre(30, 20));
    EXPECT_EQ(std::ranges::max(table.Keys()), "c");
    EXPECT_EQ(std::ranges::count_if(table, [](const auto& pair) { return pair.value > 25; }), 1);
}

TEST(SerializableDictionary, MergesStopAtTheFirstPresentKey) {
    Table table{{"b", 2}};
    const std::vector<std::pair<std::string, int>> more = {{"x", 1}, {"b", 9}, {"y", 2}};
    // A merge isn't undone when it fails: x is already in, b throws and y is never tried, which
    // leaves b2x1.
    EXPECT_THAT([&] { table.AddRange(more); }, ThrowsMessage<Misuse>(StrEq("Duplicate key detected b")));
    EXPECT_THROW(table.Add(table), Misuse);
    EXPECT_THROW(table.AddRange(table), Misuse);
    EXPECT_EQ(Spelled(table), "b2x1");
    EXPECT_EQ(Spelled(Table(std::map<std::string, int>{{"z", 1}, {"c", 2}})), "c2z1");

    SerializableDictionary<HString, int> byId{{HString::Create("Vex"), 1}, {HString::Empty, 2}};
    EXPECT_THAT([&] { byId.Add(HString("Vex"), 3); }, ThrowsMessage<Misuse>(StrEq("Duplicate key detected Vex")));
    EXPECT_EQ(byId[HString()], 2);
}

TEST(SerializableDictionary, ObjectKeysGoByIdentityAndAreNeverNull) {
    // Has no definition, so the table must work with pointers to an incomplete type.
    struct OnlyDeclared;
    int first = 1, second = 1;
    SerializableDictionary<int*, OnlyDeclared*> table;
    table.Add(&first, nullptr);
    EXPECT_TRUE(table.ContainsKey(&first));
    EXPECT_FALSE(table.ContainsKey(&second));
    // A null key is merely absent when removing, but an error when adding.
    EXPECT_FALSE(table.Remove(nullptr));
    EXPECT_THROW(table.TryAdd(nullptr, nullptr), Misuse);
    EXPECT_EQ(table.Count(), 1);
}

TEST(SerializableDictionary, TheFirstLookUpSettlesRepeatedStoredKeys) {
    // Settling removes a repeat as Remove does, by moving the last pair into its slot. In A1B2A1B2
    // the second B lands where the second A was and is itself a repeat, which makes two.
    const struct {
        const char *stored, *settled;
        int repeats;
    } cases[] = {
        {"A1B2A1C3D4", "A1B2D4C3", 1},
        {"A1B2A1", "A1B2", 1},
        {"A1B2A1B2", "A1B2", 2},
        {"A1A1A1", "A1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ExpectError repeat("Attempted to add duplicate key to SerializableDictionary:");
        const Table table = Stored(c.stored);
        // Walking doesn't settle anything. The look-up after it does, even though the table is
        // const.
        EXPECT_EQ(Spelled(table), c.stored);
        EXPECT_EQ(table["A"], 1);
        EXPECT_EQ(Spelled(table), c.settled);
        EXPECT_EQ(table.GetKeyIndex(table.PairAt(table.Count() - 1).key), table.Count() - 1);
        EXPECT_EQ(repeat.Count(), c.repeats);
    }

    ExpectError repeat("Attempted to add duplicate key");
    SerializableDictionary<int, float> notNumbers;
    // NAN differs from itself under ==, yet the two values must count as the same, or the second
    // pair would stay as a mismatch.
    notNumbers.AppendStored(1, NAN);
    notNumbers.AppendStored(1, NAN);
    notNumbers.BuildKeyIndexTable();
    EXPECT_EQ(notNumbers.Count(), 1);
}

TEST(SerializableDictionary, AMismatchedTwinNeverAnswersAndLeavesWithItsKey) {
    ExpectError repeat("SerializableDictionary:A new value:5 existing:1");
    ExpectError mismatch("BUG: Mismatch Error, duplicate entries don't match!");
    // A occurs with 1 and with 5. Such a pair is reported but kept, and a table holding one can't
    // be copied.
    Table table = Stored("B2A1C3A5");
    EXPECT_THROW(Table{table}, Misuse);

    // Moves the last pair, A5, to the front. The look-up must still answer 1, even after 26
    // additions, although the twin now comes first.
    table.Remove("B");
    EXPECT_EQ(Spelled(table), "A5A1C3");
    for (char key = 'a'; key <= 'z'; ++key) {
        table.Add(std::string(1, key), 0);
    }
    EXPECT_EQ(table["A"], 1);

    // Takes both A pairs along. If the twin stayed, rebuilding the index would bring A back. Of 29
    // pairs, 27 remain.
    table.Remove("A");
    table.OnAfterDeserialize();
    EXPECT_FALSE(table.ContainsKey("A"));
    EXPECT_EQ(table.Count(), 27);
}

TEST(SerializableDictionary, SweepingKeepsTheFirstOfEachKeyInOrder) {
    ExpectError plain("Found duplicate key: A");
    ExpectError selected("Found duplicate key b using transformed key: B");
    Table table = Stored("A1B2A3b4C5D6");
    // Sweeping closes gaps by shifting instead of moving the last pair in. It drops A3 although
    // its value differs from A1's, so C goes from slot 4 to 3.
    table.FindAndRemoveDuplicates();
    EXPECT_EQ(table.GetKeyIndex("C"), 3);
    // Keys are compared in upper case here, so b counts as a repeat of B and goes, while the keys
    // that stay keep their spelling.
    table.FindAndRemoveDuplicates([](const std::string& key) { return std::string(1, std::toupper(key[0])); });
    EXPECT_EQ(Spelled(table), "A1B2C5D6");
    EXPECT_EQ(table.GetKeyIndex("C"), 2);
    EXPECT_FALSE(table.ContainsKey("b"));
}

TEST(SerializableDictionary, CopiesAreEqualAndIndependent) {
    const Table original{{"a", 1}};
    Table copy = original;
    const int hash = copy.GetHashCode();
    EXPECT_TRUE(copy == original);
    copy.Overwrite("a", 2);
    EXPECT_FALSE(copy == original);
    EXPECT_NE(copy.GetHashCode(), hash);
}

}  // namespace
}  // namespace tsr
