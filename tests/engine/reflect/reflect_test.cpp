#include <gtest/gtest.h>

#include "engine/base/checked.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

enum class Hue : int8_t { Red = 3, None = -1, Crimson = 3, Blue = 0 };
TSR_ENUM(Hue, Red, None, Crimson, Blue);

enum class Side : uint32_t { Left = 1, Right = 2, Both = 3, Top = 0x80000000 };
TSR_FLAGS(Side, Left, Right, Both, Top);

enum class Unlisted { One };

TEST(EnumTables, NameValuesInBothDirections) {
    EXPECT_EQ(EnumValues<Hue>(), (std::vector{Hue::Red, Hue::None, Hue::Crimson, Hue::Blue}));
    EXPECT_EQ(EnumName(Hue::None), "None");
    EXPECT_EQ(EnumName(Hue::Crimson), "Red");
    EXPECT_EQ(EnumName(Hue{-7}), "-7");
    EXPECT_EQ(EnumName(Side{0x80000003}), "Both, Top");
    EXPECT_EQ(EnumName(Side{5}), "5");
    EXPECT_EQ(EnumName(Side{}), "0");
    EXPECT_FALSE(IsDefined(Hue{1}));
    EXPECT_THROW(EnumName(Unlisted::One), Misuse);

    EXPECT_EQ(ParseEnum<Hue>(" Crimson "), Hue::Red);
    EXPECT_EQ(ParseEnum<Hue>("none", NameCase::Ignore), Hue::None);
    EXPECT_EQ(ParseEnum<Hue>("-7"), Hue{-7});
    EXPECT_EQ(ParseEnum<Side>("Top, Left"), Side{0x80000001});
    for (const char* text : {"", "none", "128", "Red,", "Red, Green", "1.0"}) {
        EXPECT_FALSE(ParseEnum<Hue>(text)) << text;
    }
}

struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};

struct Panel : Trackable {
    virtual ~Panel() = default;
    void Show(const std::string& text, float seconds) { shown = text + " " + std::to_string(int(seconds)); }
    const std::string& Shown() const { return shown; }
    void SetShown(std::string_view text) { shown = "set " + std::string(text); }

    int depth = 0;
    std::string shown;
};
TSR_TYPE(Panel) {
    TSR_FIELD(depth).NotHashed();
    type.Property<&Panel::Shown, &Panel::SetShown>("shown");
    TSR_METHOD(Show);
    type.AfterRead([](Panel& panel) { panel.depth *= 2; });
}

struct Shelf {
    struct TapPanel : Tappable, Panel {
        bool Tap() { return ++taps > 1; }
    };
};
TSR_TYPE(Shelf::TapPanel, Panel) {
    TSR_FIELD(taps).Optional();
    TSR_METHOD(Tap);
    type.AfterRead([](Shelf::TapPanel& panel) { panel.depth += 1; });
}

TEST(TypeTables, ASubclassFoundByNameHasItsBasesMembersMethodsAndHooks) {
    const RecordType& type = Deref(RecordType::Find("TapPanel"));
    ASSERT_EQ(type.Members().size(), 3u);
    EXPECT_EQ(type.Members()[0].name, "depth");
    EXPECT_FALSE(type.Members()[0].isHashed);
    EXPECT_TRUE(type.FindMember("taps")->isOptional);
    EXPECT_FALSE(RecordType::Find("Panel")->CreateAs<Tappable>());

    const std::unique_ptr<Panel> panel = type.CreateAs<Panel>();
    ReadInto(Json::Object({{"depth", 4}, {"shown", "hello"}, {"taps", 1}}), *panel);
    EXPECT_EQ(ToJsonText(*panel), R"({"depth":9,"shown":"set hello","taps":1})");

    const Instance whole = Instance::Of(panel.get());
    const Arg arguments[] = {"Ready", 3, "surplus"};
    EXPECT_TRUE(InvokeByName(whole, "Show", arguments));
    EXPECT_EQ(panel->shown, "Ready 3");
    EXPECT_TRUE(InvokeByName(whole, "Tap"));
    EXPECT_EQ(whole.As<Tappable>()->taps, 2);
    EXPECT_FALSE(InvokeByName(whole, "Hide"));
    EXPECT_THROW(InvokeByName(whole, "Show"), Misuse);
    EXPECT_THROW(InvokeByName(whole, "Show", std::span(arguments).subspan(1)), Misuse);
}

template <class T>
struct Bounds {
    T low{};
    T high{};
};

}  // namespace

template <class T>
struct engine::TypeTrait<Bounds<T>> {
    static void Describe(TypeBuilder<Bounds<T>>& type) {
        TSR_FIELD(low);
        TSR_FIELD(high);
    }

    static const ValueType& Get() {
        static const RecordType type(RecordFacts<Bounds<T>, Describe>("Bounds"));
        return type;
    }
};

namespace {

TEST(TypeTables, AClassTemplateDescribesItselfThroughTheTrait) {
    EXPECT_EQ(ToJsonText(std::vector<Bounds<float>>{{1, 2.5f}}), R"([{"low":1.0,"high":2.5}])");
    EXPECT_THROW(TypeOf<Tappable>(), Misuse);
}

TEST(Arg, KeepsItsKindAndWidensOnlyWithoutLoss) {
    EXPECT_TRUE(Arg(1).Is<int>());
    EXPECT_FALSE(Arg(1).Is<int64_t>());
    EXPECT_FALSE(Arg(Hue::Red).Is<Side>());
    EXPECT_EQ(Arg(1).Get<int64_t>(), 1);
    EXPECT_EQ(Arg(3).Get<Hue>(), Hue::Red);
    EXPECT_EQ(Arg(0.1f).Get<float>(), 0.1f);
    EXPECT_EQ(Arg().Get<std::string>(), "");
    EXPECT_THROW(Arg(int64_t{1} << 40).Get<int>(), Misuse);
    EXPECT_THROW(Arg(1.5f).Get<int>(), Misuse);
    EXPECT_THROW(Arg(1).Get<bool>(), Misuse);
    EXPECT_THROW(Arg(Hue::Red).Get<Side>(), Misuse);

    const Arg list = std::vector{Hue::Red, Hue::None};
    EXPECT_TRUE(list.Is<std::vector<Hue>>());
    EXPECT_FALSE(list.Is<std::vector<int>>());
    EXPECT_EQ(list.Get<std::vector<int>>(), (std::vector{3, -1}));
    EXPECT_EQ(list, Arg(std::vector<Arg>{Hue::Red, Hue::None}));
    EXPECT_EQ(Arg(std::vector<Arg>{true, 0.1f, "x", list}).ToString(), "[True, 0.1, x, [Red, None]]");
}

TEST(Arg, CarriesRecordsAndConvertsPointersWithinTheirClasses) {
    EXPECT_EQ(Arg(Bounds<int>{1, 2}).Get<Bounds<int>>().high, 2);
    EXPECT_THROW(Arg(Bounds<int>{}).Get<Bounds<float>>(), Misuse);

    auto panel = std::make_shared<Shelf::TapPanel>();
    const Arg weak = Ref<Panel>(panel.get());
    EXPECT_EQ(weak.Get<Tappable*>(), panel.get());
    EXPECT_TRUE(weak.Is<Shelf::TapPanel*>());
    EXPECT_EQ(weak, Arg(panel));
    EXPECT_THROW(weak.Get<Bounds<int>*>(), Misuse);

    auto kept = Arg(panel).Get<std::shared_ptr<Tappable>>();
    panel.reset();
    EXPECT_TRUE(weak.Get<Panel*>());
    kept.reset();
    EXPECT_FALSE(weak.Get<Panel*>());
}

}  // namespace
}  // namespace tsr
