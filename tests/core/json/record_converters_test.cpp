/*
 * Checks how records are built from JSON text in three ways: by the class named in a "Type" entry,
 * from a content file named by a path, and as variants by screen shape. The small types declared
 * first are registered through TSR_TYPE, which lets the converters and the lookups in Objects find
 * them by name or alias. The tests read text through a converter and then compare what is written
 * back, the object that results or the reason for a refusal. The file test needs its TestEngine
 * and TestContent alive for as long as it reads.
 */
#include "core/json/record_converters.h"

#include "converter_cases.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/json/aspect_ratio_dependent_converter.h"
#include "core/reflection/objects.h"
#include "core/values/ref_pointer.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Charm {
    virtual ~Charm() = default;
    std::string label = "plain";
};
struct LuckyCharm : Charm {};
struct RareCharm : LuckyCharm {};
struct UnaliasedCharm : Charm {};

struct Layout {
    int size = 0;
    std::shared_ptr<Layout> next;
};

TSR_TYPE(Charm) {
    TSR_FIELD(label);
}
TSR_TYPE(LuckyCharm, Charm) {
    // The two parts join to the full alias "Charm_Lucky", which is what gets written. The second
    // part alone, "Lucky", is accepted on reading as well.
    type.Alias("Charm_", "Lucky");
}
TSR_TYPE(RareCharm, LuckyCharm) {
    // With an empty second part the written alias is just "Rare".
    type.Alias("Rare", "");
}
TSR_TYPE(UnaliasedCharm, Charm) {}
TSR_TYPE(Layout) {
    TSR_FIELD(size);
    // A text in this field names another file under layouts, so that one record can pull in a
    // chain of them. As the field is never written, the expected texts further down hold size
    // alone.
    TSR_FIELD(next).With(RelativePathLoaderConverter("layouts")).NeverWritten();
}

using Charms = std::vector<RefPointer<Charm>>;

TEST(GenericTypeConverter, AListOfWrappersRoundTripsAsBareRecordsWithTheirFullAliases) {
    // The third element is a string that itself holds the JSON of a record. It is unpacked on
    // reading and comes back as a plain object.
    const char* read = R"([{"Type":"Lucky","label":"a"},null,"{\"Type\":\"UnaliasedCharm\"}",{"Type":"RareCharm"}])";
    const char* written = R"([{"Type":"Charm_Lucky","label":"a"},null,{"Type":"UnaliasedCharm","label":"plain"},)"
                          R"({"Type":"Rare","label":"plain"}])";
    // The empty Converter must give the same texts, so a list of RefPointer finds its record
    // handling from the element type alone.
    for (const Converter& converter : {Converter(GenericTypeConverter()), Converter()}) {
        EXPECT_EQ(Rewritten<Charms>(converter, read), written);
        EXPECT_EQ(Rewritten<Charms>(converter, written), written);
    }
}

TEST(GenericTypeConverter, BuildsNothingOutsideTheFamily) {
    // Layout is a registered type but does not derive from Charm, so its refusal names both the
    // expected family and the type that was found.
    const struct {
        const char *text, *reason;
    } cases[] = {
        {R"({"Type":"Layout"})", "Charm', Serialized 'Layout'"},
        {R"({"Type":""})", "Type not found."},
        {"{}", "Type"},
        {R"("word")", "an object"},
    };
    for (const auto& c : cases) {
        // Every refusal in this table is also expected to log an error that mentions the base
        // class. The bare number after the loop throws without such an expectation.
        ExpectError baseName("Charm");
        EXPECT_THAT(Refusal<RefPointer<Charm>>(GenericTypeConverter(), c.text), HasSubstr(c.reason));
    }
    EXPECT_THROW(ReadWith<RefPointer<Charm>>(GenericTypeConverter(), "5"), JsonError);
}

TEST(GenericTypeConverter, MakesANewRecordAndDoesNotSkipItsNulls) {
    const auto before = std::make_shared<LuckyCharm>();
    RefPointer<Charm> charm = before;
    // The pointer already holds a LuckyCharm, the very class that the text names, yet that object
    // must not be reused: before keeps "plain". Even with skipNulls on, the null reaches the new
    // record and turns its default label into an empty one.
    ReadInto(Json::Parse(R"({"Type":"Lucky","label":null})"), charm, {.skipNulls = true},
             Converter(GenericTypeConverter()));
    EXPECT_EQ(charm->label, "");
    EXPECT_EQ(before->label, "plain");
}

TEST(Objects, FindsClassesByFamilyAliasAndName) {
    const RecordType* charm = Objects::FindType("Charm");
    const RecordType* lucky = Objects::FindTypeFromAlias("Charm_Lucky");
    const RecordType* rare = Objects::FindType("RareCharm");
    ASSERT_TRUE(charm && lucky && rare);
    // FindSubClasses stops at direct children, so RareCharm is absent here.
    // FindImplementingClasses starts with the class itself and goes on to its descendants.
    EXPECT_THAT(Objects::FindSubClasses(*charm), ElementsAre(lucky, Objects::FindType("UnaliasedCharm")));
    EXPECT_THAT(Objects::FindImplementingClasses(*lucky), ElementsAre(lucky, rare));
    EXPECT_THAT(Objects::FindClassesWithAlias(),
                testing::AllOf(testing::Contains(rare), testing::Not(testing::Contains(charm))));
    EXPECT_EQ(Objects::FindType("Nothing"), nullptr);
}

TEST(RelativePathLoaderConverter, ReadsRecordsFromFilesOfTheContentAndNoOthers) {
    TestEngine engine;
    // JSON decoding leaves two backslashes between sub and big.json in the first file. They must
    // still lead to layouts/sub/big.json.
    TestContent content({{"layouts/small.json", R"({"size":1,"next":"config://sub\\\\big.json"})"},
                         {"layouts/sub/big.json", R"({"size":9})"},
                         {"layouts/loop.json", R"({"next":"config://loop.json"})"},
                         {"layouts/broken.json", "{\n\"size\":[]}"},
                         {"outside.json", "{}"}});
    const Converter converter = RelativePathLoaderConverter("layouts");
    // small.json has size 1 and its next loads big.json, so the 9 proves that the nested path was
    // followed.
    EXPECT_EQ(Deref(ReadWith<Layout>(converter, R"("config://small.json")").next).size, 9);

    using Table = SerializableDictionary<std::string, Layout>;
    const auto table = ReadWith<Table>(converter, R"(["config://sub/big.json","small"])");
    EXPECT_THAT(table.Keys().ToList(), ElementsAre("sub/big.json", "small"));
    EXPECT_EQ(table["small"].size, 1);
    EXPECT_THAT(Refusal<Table>(converter, R"(["small","config://small"])"), HasSubstr("Duplicate key detected small"));

    const struct {
        const char *text, *reason;
    } cases[] = {
        {R"("config://../outside.json")", "leads out"},
        {R"("config://.config://.\\outside.json")", "leads out"},
        {R"("/etc/passwd")", "has no file"},
        {R"("loop.json")", "more than 8 deep"},
        {R"("broken.json")", "layouts/broken.json:2"},
        {"null", "Expected"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Refusal<std::shared_ptr<Layout>>(converter, c.text), HasSubstr(c.reason)) << c.text;
    }
}

TEST(AspectRatioDependentConverter, StoresVariantsByShapeOrOneBareValue) {
    using Holder = AspectRatioDependent<Layout>;
    const Converter converter = AspectRatioDependentConverter<Layout>();
    // A variant name with a null value does not make an object a set of variants, so the second
    // element stays a bare value and loses its "Mobile" entry. The first names a real variant, and
    // the absent one is written as null.
    EXPECT_EQ(Rewritten<std::vector<Holder>>(converter, R"([{"Mobile":{"size":1}},{"size":2,"Mobile":null}])"),
              R"([{"Mobile":{"size":1},"Widescreen":null},{"size":2}])");
    const auto wide = ReadWith<Holder>(converter, R"({"Widescreen":{"size":3}})");
    EXPECT_TRUE(wide.widescreen && !wide.mobile && !wide.both);

    using Numbers = std::vector<int>;
    EXPECT_EQ(Rewritten<AspectRatioDependent<Numbers>>(AspectRatioDependentConverter<Numbers>(), "[1,2]"), "[1,2]");

    ExpectError invalid("Invalid JSON entry for AspectRatioDependent object");
    EXPECT_THROW(ReadWith<Holder>(converter, "5"), JsonError);
}

}  // namespace
}  // namespace tsr
