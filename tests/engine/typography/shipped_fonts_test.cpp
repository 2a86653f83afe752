#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "engine/text/utf16.h"
#include "engine/typography/fonts.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

// A phone has no fonts to lend: every face comes from the game's own data, and between them the default and the
// fallback draw every letter of every text that ships.
TEST(ShippedFonts, ComeFromTheGamesDataAndDrawEveryShippedText) {
    const std::filesystem::path folder = Folders::ShippedData() / "fonts";
    for (const char* name : {"Lato", "League Spartan", "DejaVu Sans", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(name);
        const Font* font = Fonts::Find(name);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Files().regular.parent_path(), folder);
        EXPECT_TRUE(std::filesystem::is_regular_file(font->Files().regular));
    }
    // Chinese, Japanese, Korean, emoji and the other scripts of players' names come from the packages that the game
    // installs.
    for (const Font* font : Fonts::Fallbacks()) {
        SCOPED_TRACE(font->Name());
        EXPECT_TRUE(std::filesystem::is_regular_file(font->Files().regular));
    }
    ASSERT_EQ(Fonts::Default().Name(), "Lato");
    const Typeface& first = Fonts::Default().Face(false, false);
    const Typeface& fallback = Fonts::Fallback().Face(false, false);
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folders::ShippedData() / "texts")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const Json texts = Json::Parse(*Files::ReadText(entry.path()), entry.path().string());
        for (const auto& [token, value] : texts.Members()) {
            const std::string text = value.AsText();
            for (size_t at = 0; at < text.size();) {
                const char32_t code = NextCodePoint(text, at);
                ++checked;
                if (code >= 0x20 && !first.Has(code) && !fallback.Has(code)) {
                    ADD_FAILURE() << entry.path().filename() << " " << token << ": U+" << std::hex
                                  << static_cast<uint32_t>(code);
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace tsr::engine
