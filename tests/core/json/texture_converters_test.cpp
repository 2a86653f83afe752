/*
 * Checks how texture paths in JSON become sprites and overlays. A FilePath joins a path with a
 * texture type; looking up its sprite depends on both, and the converters build such paths with
 * the one type that they were given. The tests share a small set of pictures held by the fixture,
 * and cover the lookup, the packed key, the cache and the lenient reading of lists and rows.
 */
#include "core/json/texture_converters.h"

#include "converter_cases.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/global_texture_cacher.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using Overlay = DynamicTextureSubstitutionSpec;

// Members are built in order and destroyed in reverse, so the engine is there before the content
// and outlives it.
class Textures : public testing::Test {
    TestEngine engine;
    TestContent content{{{"pics/vex.svg", "<svg/>"}, {"pics/vex/hat.svg", "<svg/>"}, {"lone/coin.svg", "<svg/>"}}};
};

TEST_F(Textures, APathFindsItsSpriteWithOrWithoutTheExtension) {
    // "pics/vex" is both a picture and a folder and finds its picture, while "lone" is only a
    // folder and finds nothing. A miss gives an empty key and no exception.
    const struct {
        const char *path, *key;
    } cases[] = {
        {"pics/vex", "pics/vex"}, {"pics/vex.png", "pics/vex"}, {"pics/nobody", ""}, {"lone", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        const FilePath path = FilePath::Create(c.path, TextureType::Comic);
        EXPECT_EQ(path.Get().Key(), c.key) << c.path;
        // The path keeps the text as it was given, ".png" included, although the sprite's key has
        // no extension.
        EXPECT_EQ(path.path.ToString(), c.path);
    }
}

TEST_F(Textures, TheTypeIsPartOfTheKey) {
    const FilePath comic = FilePath::Create("pics/vex", TextureType::Comic);
    EXPECT_FALSE(FilePath(comic.path, TextureType::Character).Get().IsSet());
    // The type sits above the 32 bits of the id. The id -2 fills the low half as FFFFFFFE, and its
    // sign must not spill into the D of Comic.
    EXPECT_EQ(FilePath(HString::FromId(-2), TextureType::Comic).Packed(), 0xD'FFFFFFFEu);
    EXPECT_EQ(FilePath::FromPacked(comic.Packed()), comic);

    GlobalTextureCacher& cache = GlobalTextureCacher::Instance();
    cache.Add({HString::Empty, TextureType::Comic}, comic.Get());
    cache.Remove("pics/vex", TextureType::Comic);
    EXPECT_TRUE(cache.textureCache.IsEmpty());
}

TEST_F(Textures, TheLocatorNeverFailsAndListsKeepOnlyWhatExists) {
    const Converter converter = AssetLocatorConverter(TextureType::Boost);
    // Read singly, a path without a picture is still kept. In the list below the same "gone" is
    // dropped, together with the entry that is no text.
    EXPECT_EQ(ReadWith<FilePath>(converter, R"("gone")"), FilePath(HString("gone"), TextureType::Boost));
    EXPECT_TRUE(ReadWith<FilePath>(converter, "{}").IsEmpty());

    using Table = SerializableDictionary<int, std::vector<FilePath>>;
    const auto table = ReadWith<Table>(converter, R"({"1":["gone",[],"lone/coin"]})");
    EXPECT_EQ(table[1], std::vector{FilePath(HString("lone/coin"), TextureType::Boost)});
    EXPECT_THROW(WriteWith(converter, table), JsonError);
}

TEST_F(Textures, OverlaysAreReadSinglyInListsAndInRows) {
    const Converter converter = DynamicTextureConverter(TextureType::Chapter);
    // Numbers and flags may come as text, in any case for "TRUE", and the unknown "Note" is passed
    // over. Alpha is not given, so the 1 after the rotation is its default.
    const auto overlay = ReadWith<Overlay>(converter, R"({"ImagePath":"pics/vex","Width":"12","Height":13,"XOffset":-1,
        "YOffset":2,"FlippedX":"TRUE","Rotation":"1.5","IgnoreEngineCorrectiveScale":true,"Note":[]})");
    EXPECT_EQ(overlay, (Overlay{{HString("pics/vex"), TextureType::Chapter}, 12, 13, -1, 2, true, 1.5f, 1, true}));
    EXPECT_TRUE(overlay.IsValid());
    EXPECT_FALSE(Overlay().IsValid());

    // Only lists count as rows, so the {} beside the first row is dropped. Inside a row, a string
    // that holds JSON is unpacked like an object.
    const auto rows = ReadWith<std::vector<std::vector<Overlay>>>(converter, R"([[{}, "{\"Alpha\":0.5}"], {}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(1).alphaValue, 0.5f);
    EXPECT_EQ(ReadWith<std::vector<Overlay>>(converter, "[{},{}]").size(), 2u);
    EXPECT_TRUE(ReadWith<std::vector<Overlay>>(converter, "5").empty());
    EXPECT_THROW(ReadWith<Overlay>(converter, R"({"Width":"12.5"})"), JsonError);
    EXPECT_THROW(WriteWith(converter, overlay), JsonError);
}

}  // namespace
}  // namespace tsr
