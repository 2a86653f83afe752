/*
 * Checks how C++ types described by TSR_TYPE tables are read from JSON, written, deep-copied and
 * compared. The types come first, each with its table; the tests then send texts through
 * FromJsonText or ReadInto and compare members, the text from ToJsonText or the exact error
 * message. Everything and its text kEverything are shared by several tests, so a change to one
 * needs the same change in the other. The later tests add what a caller can plug in: hooks and
 * rules per member, converters, and a resolver that turns names into references.
 */
#include "engine/json/serializer.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "engine/reflect/walk.h"
#include "engine/time/date_time.h"

namespace tsr {
namespace {

// Orix is 0 and None is -1, so a zeroed Coin is a real coin and not None.
enum class Coin { None = -1, Orix, Points };
TSR_ENUM(Coin, None, Orix, Points);

// Being abstract, it can be read only as a derived class, which the "Type" key in the JSON
// chooses.
struct Effect {
    virtual ~Effect() = default;
    virtual int Power() const = 0;
    int turns = 1;
};
TSR_TYPE(Effect) {
    TSR_FIELD(turns).Key("Turns");
}

// A first base with data, so that Effect does not lie at the start of a Burn.
struct Glowing {
    virtual ~Glowing() = default;
    double glow = 0;
};

// Power() returns heat, so a test holding only an Effect can tell that Burn's own member was read.
// The member `type` is stored under a key that differs only in case from the "Type" that picks the
// class, and the two must not be mixed up.
struct Burn : Glowing, Effect {
    int Power() const override { return heat; }
    int heat = 0;
    Coin type = Coin::None;
};
TSR_TYPE(Burn, Effect) {
    // The alias is written with its prefix, as "Effect_Fire". Reading takes that, the bare "Fire"
    // and the class name "Burn".
    type.Alias("Effect_", "Fire");
    TSR_FIELD(heat);
    TSR_FIELD(type);
}

struct Quest {
    virtual ~Quest() = default;
    std::string kind;
};
TSR_TYPE(Quest) {
    // The key that chooses the class is a member here too, so reading fills `kind` with the name
    // as it stood in the text.
    TSR_FIELD(kind).Key("Type");
}

struct FireQuest : Quest {};
// Burn goes by "Fire" as well. The two do not clash, because a name is looked up among the classes
// of the base being read.
TSR_TYPE(FireQuest, Quest) {
    type.Alias("Fire");
}

// A Stats holds further Stats, so its table refers to its own type. Health starts at 10, which
// tells a member that was left alone from one set to 0.
struct Stats {
    int health = 10;
    std::vector<Stats> forms;
};
TSR_TYPE(Stats) {
    TSR_FIELD(health);
    TSR_FIELD(forms);
}

struct Everything {
    bool flag = false;
    uint8_t small = 0;
    int64_t big = 0;
    uint64_t seed = 0;
    float rate = 0;
    std::string name;
    Coin coin = Coin::None;
    std::optional<int> maybe;
    // The elements of a std::vector<bool> are bits without an address, so they cannot be read or
    // copied through a bool& as those of other vectors can.
    std::vector<bool> bits;
    std::array<int, 2> slots{};
    std::pair<bool, std::string> entry;
    OrderedSet<std::string> tags;
    OrderedMap<Coin, OrderedMap<int64_t, float>> history;
    Stats stats;
    std::vector<std::unique_ptr<Effect>> effects;
    std::shared_ptr<Stats> shared;
    DateTime when;
    TimeSpan wait;
    Vec2 at{};
    Color tint;
    Json extra;
};
// Members are written in the order of this table, and kEverything lists its keys in the same
// order; swapping two lines here breaks each comparison with that text.
TSR_TYPE(Everything) {
    TSR_FIELD(flag);
    TSR_FIELD(small);
    TSR_FIELD(big);
    TSR_FIELD(seed);
    TSR_FIELD(rate);
    TSR_FIELD(name);
    TSR_FIELD(coin);
    TSR_FIELD(maybe);
    TSR_FIELD(bits);
    TSR_FIELD(slots);
    TSR_FIELD(entry);
    TSR_FIELD(tags);
    TSR_FIELD(history);
    TSR_FIELD(stats);
    TSR_FIELD(effects);
    TSR_FIELD(shared);
    TSR_FIELD(when);
    TSR_FIELD(wait);
    TSR_FIELD(at);
    TSR_FIELD(tint);
    TSR_FIELD(extra);
}

// The values sit where precision or range would give way: -9007199254740993 is -(2^53 + 1), which
// no double holds, and the seed is 2^64 - 1. A coin is a number as a value but a name as a key,
// and the key "7" is a coin without a name. A pair is stored as "Key" and "Value".
constexpr std::string_view kEverything =
    R"({"flag":true,"small":255,"big":-9007199254740993,"seed":18446744073709551615,"rate":0.1,"name":"Vex",)"
    R"("coin":1,"maybe":0,"bits":[true,false],"slots":[4,5],"entry":{"Key":true,"Value":"v"},"tags":["z","a"],)"
    R"("history":{"Points":{"-5":1.5},"7":{}},"stats":{"health":3,"forms":[{"health":4,"forms":[]}]},)"
    R"("effects":[{"Type":"Effect_Fire","Turns":2,"heat":9,"type":0},null],"shared":{"health":1,"forms":[]},)"
    R"("when":"2024-03-05T14:07:09.5Z","wait":"1.02:03:04","at":[0.5,2.0],"tint":[1.0,0.0,0.0,0.5],)"
    R"("extra":{"any":[1]}})";

// T has to be named by the caller, since no argument reveals it. A text that is read without
// trouble gives "no error", which then differs from the expected message.
template <class T>
std::string ReadError(std::string_view text, const ReadOptions& options = {}, const Converter& converter = {}) {
    try {
        FromJsonText<T>(text, options, converter);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(TypedJson, EveryKindOfMemberComesBackAsItWasStored) {
    const auto all = FromJsonText<Everything>(kEverything);
    EXPECT_EQ(all.big, -9007199254740993);
    EXPECT_EQ(all.history.At(Coin::Points).At(-5), 1.5f);
    EXPECT_EQ(all.entry.second, "v");
    EXPECT_EQ(all.effects[0]->turns, 2);
    EXPECT_EQ(all.effects[0]->Power(), 9);
    EXPECT_EQ(ToJsonText(all), kEverything);
}

TEST(TypedJson, ThreadsMayMeetATableForTheFirstTimeTogether) {
    // A std::jthread joins when it is destroyed, so all four checks are over before the test
    // returns.
    std::array<std::jthread, 4> threads;
    for (std::jthread& thread : threads) {
        thread = std::jthread([] { EXPECT_EQ(ToJsonText(FromJsonText<Everything>(kEverything)), kEverything); });
    }
}

// A record that holds a class of a module above it, which it may only declare.
struct Rival;
struct Ladder {
    int rung = 0;
    std::shared_ptr<Rival> rival;
};
TSR_TYPE(Ladder) {
    TSR_FIELD(rung);
    // Rival is only declared at this point, so its table cannot be reached while this one is
    // compiled. The field is matched at run time with the type registered below.
    TSR_REGISTERED_FIELD(rival);
}

// What the module above holds: the class, its table and the type of its box.
struct Rival {
    std::string name;
    int rating = 0;
};
TSR_TYPE(Rival) {
    TSR_FIELD(name);
    TSR_FIELD(rating);
}
// The registration names the whole std::shared_ptr<Rival>, as that is the type of the member, and
// not Rival alone.
TSR_REGISTER_TYPE(std::shared_ptr<Rival>);

// A box whose type nobody registers.
struct Unclaimed;
struct Orphan {
    std::shared_ptr<Unclaimed> box;
};
TSR_TYPE(Orphan) {
    TSR_REGISTERED_FIELD(box);
}

TEST(TypedJson, AMemberOfARegisteredTypeIsReadWrittenAndCopiedAsAnyOther) {
    constexpr std::string_view kLadder = R"({"rung":2,"rival":{"name":"Oska","rating":1200}})";
    const auto ladder = FromJsonText<Ladder>(kLadder);
    ASSERT_TRUE(ladder.rival);
    EXPECT_EQ(ladder.rival->name, "Oska");
    EXPECT_EQ(ladder.rival->rating, 1200);
    EXPECT_EQ(ToJsonText(ladder), kLadder);
    Ladder sharing;
    DeepCopy(sharing, ladder, {.shareRecords = true});
    // With shareRecords both ladders point to one and the same Rival instead of to equal ones.
    EXPECT_EQ(sharing.rival, ladder.rival);
    EXPECT_FALSE(FromJsonText<Ladder>(R"({"rung":1,"rival":null})").rival);

    // Even a null is refused: without a registered type nothing can be done with the member,
    // whatever its value. The lack shows when the member is read, not when the program is built.
    EXPECT_EQ(ReadError<Orphan>(R"({"box":null})"),
              "line 1: box: The type std::shared_ptr<Unclaimed> has no TSR_TYPE or TSR_SCALAR");
}

TEST(DeepCopy, CopiesEveryKindAndComparisonNoticesEachChange) {
    const auto all = FromJsonText<Everything>(kEverything);
    // Each change touches one member of a fresh copy, so a comparison that skips that kind of
    // member is found out. The change to "shared" also shows that the copy has a record of its
    // own: a change to a record held by both would leave them equal.
    for (const char* change : {R"({"bits":[true,true]})", R"({"coin":0})", R"({"maybe":null})", R"({"tags":["z"]})",
                               R"({"history":{"Points":{"-5":2},"7":{}}})", R"({"shared":{"health":2}})",
                               R"({"effects":[{"Type":"Fire","Turns":2,"heat":8,"type":0},null]})"}) {
        SCOPED_TRACE(change);
        Everything copy;
        DeepCopy(copy, all);
        EXPECT_EQ(ToJsonText(copy), kEverything);
        EXPECT_TRUE(DeepEquals(copy, all));
        ReadInto(Json::Parse(change), copy);
        EXPECT_FALSE(DeepEquals(copy, all));
    }
    Everything sharing;
    DeepCopy(sharing, all, {.shareRecords = true});
    EXPECT_EQ(sharing.shared, all.shared);
}

TEST(TypedJson, FillsWhatIsThereAndCoercesText) {
    auto all = FromJsonText<Everything>(kEverything);
    // Keys match whatever their case, and unknown ones are passed over unless the options refuse
    // them. Records are filled in place, so stats.health stays 3, while lists and maps are
    // replaced. A short array or vector is not merged: slots [4,5] becomes [1,0], and x of `at`
    // falls from 0.5 to 0. A null inside a map gives 0.0, though a null for the member `rate` is
    // an error, as the next test shows.
    ReadInto(Json::Parse(R"({"BIG":"12", "rate":"2.5", "name":7, "flag":"False", "coin":"orix", "unknown":[1],
                             "tags":["new"], "bits":null, "slots":[1], "stats":{"forms":[]}, "at":{"y":3},
                             "tint":"#00ff00", "history":{"None":{"1":null}}})"),
             all);
    EXPECT_EQ(all.big, 12);
    EXPECT_EQ(all.rate, 2.5f);
    EXPECT_EQ(all.name, "7");
    EXPECT_FALSE(all.flag);
    EXPECT_EQ(all.coin, Coin::Orix);
    EXPECT_EQ(all.small, 255);
    EXPECT_EQ(all.stats.health, 3);
    EXPECT_EQ(all.tags.Items(), std::vector<std::string>{"new"});
    EXPECT_TRUE(all.bits.empty());
    EXPECT_EQ(all.slots, (std::array{1, 0}));
    EXPECT_EQ(all.at, Vec2(0, 3));
    EXPECT_EQ(all.tint, Color::FromRgb(0x00ff00));
    EXPECT_EQ(ToJsonText(all.history), R"({"None":{"1":0.0}})");

    // Without skipNulls a null is a value to be stored or refused; with it the member keeps what
    // it had.
    ReadInto(Json::Parse(R"({"big":null, "name":null})"), all, {.skipNulls = true});
    EXPECT_EQ(all.big, 12);
    EXPECT_EQ(all.name, "7");
}

TEST(TypedJson, AMismatchNamesFileLineAndMember) {
    // The limits are tried just past their edge: 256 for a uint8_t, 2^63 for an int64_t, and 1e60,
    // which fits a double but not a float. "Orix" and "0" are different texts but the same coin,
    // so duplicates must be looked for after keys are converted.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"stats\": {\"forms\": [{},\n{\"health\": 1.5\n}]}}",
         "a.json:2: stats.forms[1].health: Expected an integer, found 1.5."},
        {R"({"small":256})", "a.json:1: small: Expected an integer from 0 to 255, found 256."},
        {R"({"seed":-1})", "a.json:1: seed: Expected an unsigned integer, found -1."},
        {R"({"big":9223372036854775808})", "a.json:1: big: Expected an integer, found 9223372036854775808."},
        {R"({"rate":1e60})", "a.json:1: rate: Expected a 32-bit number, found 1e+60."},
        {R"({"rate":null})", "a.json:1: rate: Expected a number, found null."},
        {R"({"name":[]})", "a.json:1: name: Expected a text, found an array."},
        {R"({"tags":{}})", "a.json:1: tags: Expected an array, found an object."},
        {R"({"slots":[1,2,3]})", "a.json:1: slots: Expected at most 2 items, found 3."},
        {R"({"at":[1]})", "a.json:1: at: Expected an array of 2 numbers, found an array."},
        {R"({"when":"soon"})", R"(a.json:1: when: Expected a date, found "soon".)"},
        {R"({"history":{"Orix":{"x":1}}})", R"(a.json:1: history.Orix.x: Expected an integer, found "x".)"},
        {R"({"history":{"Orix":{},"0":{}}})", "a.json:1: history.0: Duplicate key detected 0"},
        {R"({"effects":[{"heat":1}]})", R"(a.json:1: effects[0]: The key "Type" is missing.)"},
        {R"({"stats":{"helth":1}})", R"(a.json:1: stats: Stats has no member "helth".)"},
        {"[]", "a.json:1: Expected an object, found an array."},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(ReadError<Everything>(text, {.file = "a.json", .refuseUnknownKeys = true}), message);
    }
}

TEST(TypedJson, TypeChoosesAClassOfTheFamilyOnly) {
    // "Type" need not come first, so the class has to be found before the other members are read.
    // The last text is a JSON string that itself holds the object.
    for (const char* text : {R"({"heat":4,"Type":"Effect_Fire"})", R"({"Type":"Fire","heat":4})",
                             R"({"Type":"Burn","heat":4})", R"("{\"Type\":\"Fire\",\"heat\":4}")"}) {
        EXPECT_EQ(FromJsonText<std::shared_ptr<Effect>>(text)->Power(), 4) << text;
    }
    // In turn: a class of another family, the abstract base itself, an alias in the wrong case,
    // and a type unrelated to Effect. Unlike member keys, type names must match in case.
    for (const char* name : {"FireQuest", "Effect", "fire", "Stats"}) {
        EXPECT_THROW(FromJson<std::shared_ptr<Effect>>(Json::Object({{"Type", name}})), TypeNotFoundException) << name;
    }
    const auto quest = FromJsonText<std::shared_ptr<Quest>>(R"({"Type":"FireQuest"})");
    EXPECT_TRUE(As<FireQuest>(quest));
    EXPECT_EQ(quest->kind, "FireQuest");
    // The alias is written although `kind` holds "FireQuest", and the shared key appears once.
    // Writing the record through a reference to its base names the class just as writing the
    // pointer does.
    EXPECT_EQ(ToJsonText(quest), R"({"Type":"Fire"})");
    EXPECT_EQ(ToJsonText(*quest), R"({"Type":"Fire"})");
}

class Saved {
public:
    int Twice() const { return count * 2; }
    void SetOldCount(int value) { count = value; }

    int count = 0;
    bool music = true;
    int daysLeft = -1;
    int always = 0;
    std::string name;
    Coin coin = Coin::Orix;
    std::vector<int> list;
    std::optional<int> maybe;
    int loaned = 0;
    // The table does not list this member, so it records the order of the hooks without showing up
    // in the JSON.
    std::string trace;

private:
    // Lets the table below reach the private `cache` and Loaded().
    TSR_REFLECTED(Saved);
    void Loaded() { trace += " after " + std::to_string(count); }

    int cache = 5;
};
TSR_TYPE(Saved) {
    TSR_FIELD(count);
    TSR_FIELD(music);
    TSR_FIELD(daysLeft).Default(-1);
    TSR_FIELD(always).AlwaysWritten();
    TSR_FIELD(name);
    TSR_FIELD(coin);
    TSR_FIELD(list);
    TSR_FIELD(maybe);
    // NeverRead still writes the member, whereas NotStored keeps `cache` out of both directions.
    TSR_FIELD(loaned).NeverRead();
    TSR_FIELD(cache).NotStored();
    // A getter exists only in written text and a setter only in read text, so "OldCount" is
    // accepted but never put out.
    type.Getter<&Saved::Twice>("Twice");
    type.Setter<&Saved::SetOldCount>("OldCount");
    type.BeforeRead([](Saved& saved) { saved.trace = "before " + std::to_string(saved.count); });
    type.AfterRead(&Saved::Loaded);
}

TEST(TypedJson, LeavesOutOnlyWhatReadingWouldRestore) {
    Saved saved;
    EXPECT_EQ(ToJsonText(saved, {.omitNulls = true}),
              R"({"count":0,"music":true,"daysLeft":-1,"always":0,"coin":0,"list":[],"loaned":0,"Twice":0})");
    // What counts is whether reading would bring the value back, not whether it is zero. A
    // daysLeft of -1 goes, being its declared default, while `always` stays by its rule.
    EXPECT_EQ(ToJsonText(saved, {.omitDefaults = true}), R"({"music":true,"always":0,"coin":0,"list":[]})");
    // False is the zero of its type, but music starts as true, so leaving it out would bring back
    // true. Likewise a missing daysLeft would return as -1, and a missing `maybe` as empty instead
    // of 0.
    saved.music = false;
    saved.daysLeft = 0;
    saved.maybe = 0;
    EXPECT_EQ(ToJsonText(saved, {.omitDefaults = true}),
              R"({"music":false,"daysLeft":0,"always":0,"coin":0,"list":[],"maybe":0})");
}

TEST(TypedJson, HooksSurroundTheMembersThatAreRead) {
    // OldCount sets count to 3 between the two hooks, hence "before 0 after 3". The text for
    // `cache` is no integer, so the read would fail if that key were not ignored.
    const auto saved = FromJsonText<Saved>(R"({"OldCount":3, "Twice":1, "loaned":1, "cache":"no number"})");
    EXPECT_EQ(saved.trace, "before 0 after 3");
    EXPECT_EQ(saved.loaned, 0);
}

class Percent : public ConverterOf<float> {
    void ReadJson(const Json& json, float& value, const ReadOptions&) const override { value = json.AsFloat() / 100; }
    void WriteJson(JsonWriter& writer, const float& value, const WriteOptions&) const override {
        // A half goes to the even neighbour: 0.125 is written as 12, not 13.
        writer.Int(RoundHalfEvenToInt(value * 100));
    }
};

TEST(Converters, ComposeThroughThreeMapsAndAList) {
    using Table = OrderedMap<Coin, OrderedMap<std::string, OrderedMap<Coin, std::vector<std::optional<float>>>>>;
    // Each Dict takes a converter for keys and one for values, and {} leaves the keys as they are.
    // Only the outer map calls Orix "Soft"; the inner one keeps its own name. Percent passes
    // through the vector and the optional down to the float, so 50 becomes 0.5 and null stays
    // empty.
    const Converter converter = Dict(EnumConverter("Soft", "Orix"), Dict({}, Dict(EnumConverter(), Percent())));
    const std::string text = R"({"Soft":{"day":{"Orix":[50,null]}}})";
    const auto table = FromJsonText<Table>(text, {}, converter);
    EXPECT_EQ(table.At(Coin::Orix).At("day").At(Coin::Orix)[0], 0.5f);
    EXPECT_EQ(ToJsonText(table, {}, converter), text);
    // The vector hands the converter on to its items, so the mismatch is reported at [0] and not
    // at the list.
    EXPECT_EQ(ReadError<std::vector<int>>("[1]", {}, Percent()), "line 1: [0]: The converter does not accept a int.");
}

TEST(Converters, EnumNamesAreRenamedExactlyAndParsedIgnoringCase) {
    // Both names stand for Points, and the first is the one written. Renamed names must match
    // exactly, so "YES" is refused below, while the enum's own names are taken in any case and
    // with spaces around them.
    const EnumConverter renamed("yes/Yes", "Points/Points");
    const auto coins = FromJsonText<std::vector<Coin>>(R"(["Yes", " ORIX ", -1, "9"])", {}, &renamed);
    EXPECT_EQ(ToJsonText(coins, {}, &renamed), R"(["yes","Orix","None","9"])");
    // 4294967296 is 2^32: cut to 32 bits it would be 0 and pass for Orix.
    for (const char* text : {R"("YES")", R"("")", "null", "{}", "4294967296"}) {
        EXPECT_THROW(FromJsonText<Coin>(text, {}, &renamed), JsonError) << text;
    }
    // As a key, a name must match in case, though "orix" is accepted as a value. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's own.
    EXPECT_THROW((FromJsonText<OrderedMap<Coin, int>>(R"({"orix":1})")), JsonError);

    // The third argument stands in for an unknown name, but only where the coin is the value
    // itself; inside a list the same name is still an error.
    const EnumConverter lenient("", "", Coin::Points);
    EXPECT_EQ(FromJsonText<Coin>(R"("Gems")", {}, &lenient), Coin::Points);
    EXPECT_THROW(FromJsonText<std::vector<Coin>>(R"(["Gems"])", {}, &lenient), JsonError);
    EXPECT_EQ(ToJsonText(coins, {}, &lenient), R"(["Points","Orix","None","9"])");
}

// Trackable comes before Burn, so a Lamp, its Glowing and its Effect need not share an address,
// and a cast that skips the adjustment would miss.
struct Lamp : Trackable, Burn {};

struct Wiring {
    const Stats* stats = nullptr;
    std::vector<Ref<Effect>> effects;
};
TSR_TYPE(Wiring) {
    TSR_FIELD(stats);
    TSR_FIELD(effects);
}

TEST(References, AreResolvedByNameCheckedAndRemapped) {
    struct : ReferenceResolver {
        Instance Resolve(const Json& name, const std::type_info&) override {
            if (name.Text() == "broken") {
                FromJsonText<Stats>("\n\n{\"health\": []}", {.file = "other.json"});
            }
            // The lamp is handed over as a Glowing, yet the member wants an Effect. The way from
            // one base to the other leads through the object's actual class.
            return name.Text() == "lamp" ? Instance::Of<Glowing>(&lamp) : Instance::Of(&stats);
        }
        Lamp lamp;
        Stats stats;
    } world;
    const ReadOptions options{.file = "a.json", .resolver = &world};

    const auto wiring = FromJsonText<Wiring>(R"({"stats":"stats", "effects":["lamp", null]})", options);
    EXPECT_EQ(wiring.stats, &world.stats);
    EXPECT_EQ(wiring.effects[0].Get(), &world.lamp);
    // A null gives an empty reference.
    EXPECT_FALSE(wiring.effects[1]);
    // The first failure is a lamp where Stats is wanted, the second a name with no resolver to
    // look it up. Writing fails too, as a reference has no name to be stored under.
    EXPECT_THROW(FromJsonText<Wiring>(R"({"stats":"lamp"})", options), JsonError);
    EXPECT_THROW(FromJsonText<Wiring>(R"({"stats":"stats"})"), JsonError);
    EXPECT_THROW(ToJsonText(wiring), JsonError);
    // An error raised while the resolver reads another text keeps that text's file and line and is
    // not relabelled as a.json.
    EXPECT_EQ(ReadError<Wiring>(R"({"stats":"broken"})", options),
              "other.json:3: health: Expected an integer, found an array.");

    Lamp twin;
    Wiring copy;
    // The function sees each reference and returns what the copy shall point to: the lamp is
    // exchanged for its twin, and anything else is returned as it came, so the Stats remain
    // shared.
    DeepCopy(copy, wiring, {.remap = [&](Instance old) { return old.As<Lamp>() ? Instance::Of(&twin) : old; }});
    EXPECT_EQ(copy.stats, &world.stats);
    EXPECT_EQ(copy.effects[0].Get(), &twin);
}

}  // namespace
}  // namespace tsr
