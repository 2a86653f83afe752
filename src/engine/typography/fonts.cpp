/*
 * Keeps the process's registry of font families and picks the face that draws a character. The
 * shipped list is read on the first call that needs it; lookups by name, later additions and the
 * default and fallback fonts all go through that one registry, keyed by FontKeyOf. A listed
 * family's files are opened only when Face is first asked for a style, so FallbackFace filters
 * families by script before it touches one. A broken list throws Misuse, while a family whose
 * files cannot be read borrows the fallback's face.
 */
#include "engine/typography/fonts.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

using Registry = std::map<std::string, Font>;

// Both storing and looking up go through this: "Open Sans" and "open-sans" share the key
// "opensans", so they cannot be two families.
std::string FontKeyOf(std::string_view name) {
    std::string key;
    for (const unsigned char c : name) {
        if (c != ' ' && c != '-') {
            key += static_cast<char>(std::tolower(c));
        }
    }
    return key;
}

// The shipped list of families, `data/fonts/fonts.json`: what a phone, with no fonts of its own to lend, draws with.
struct Shipped {
    // A map keeps its entries in place as others are added, so the pointers and references handed
    // out to fonts stay valid; a container that moves its elements would break them.
    Registry registry;
    std::string defaultName, fallbackName;
    std::vector<std::string> fallbackNames;
};

Shipped ShippedFonts() {
    const std::filesystem::path folder = Folders::ShippedData() / "fonts";
    const std::filesystem::path listFile = folder / "fonts.json";
    const Result<std::string> text = Files::ReadText(listFile);
    if (!text) {
        throw Misuse(fmt::format("The list of fonts cannot be read: {}", text.Error()));
    }
    const Json list = Json::Parse(*text, listFile.string());
    const auto file = [&](const Json& family, std::string_view key) {
        const Json* name = family.Find(key);
        return name ? folder / name->Text() : std::filesystem::path();
    };
    // A script is named by its four letters, as ICU knows them.
    const auto scripts = [&](const Json& family, const std::string& name) {
        std::vector<int> codes;
        if (const Json* names = family.Find("scripts")) {
            for (const Json& script : names->Items()) {
                const int code = u_getPropertyValueEnum(UCHAR_SCRIPT, script.Text().c_str());
                if (code == UCHAR_INVALID_CODE) {
                    throw Misuse(fmt::format("{}: the family {} is given a script, {}, that is none.",
                                             listFile.string(), name, script.Text()));
                }
                codes.push_back(code);
            }
        }
        return codes;
    };
    Shipped shipped{.defaultName = list["default"].Text(), .fallbackName = list["fallback"].Text()};
    for (const Json& family : list["families"].Items()) {
        const std::string name = family["name"].Text();
        // emplace keeps the first of two families with the same key and drops the later one.
        shipped.registry.emplace(FontKeyOf(name), Font(name,
                                                       {file(family, "regular"), file(family, "bold"),
                                                        file(family, "italic"), file(family, "boldItalic")},
                                                       scripts(family, name)));
    }
    for (const Json& name : list["fallbacks"].Items()) {
        shipped.fallbackNames.push_back(name.Text());
    }
    return shipped;
}

Shipped& ShippedList() {
    // Read once. When ShippedFonts throws, nothing is stored, and the next call reads the list
    // again.
    static Shipped shipped = ShippedFonts();
    return shipped;
}

Registry& AllFonts() {
    return ShippedList().registry;
}

// A name that the list gives and that no family has is a fault of the list.
const Font& Named(const std::string& name) {
    const auto found = AllFonts().find(FontKeyOf(name));
    if (found == AllFonts().end()) {
        throw Misuse(fmt::format("The list of fonts names no family {}.", name));
    }
    return found->second;
}

}  // namespace

Font::Font(std::string name, FontFiles files, std::vector<int> scripts)
    : name(std::move(name)), files(std::move(files)), scripts(std::move(scripts)) {}

bool Font::IsOpen() const {
    return std::ranges::any_of(faces, [](const Typeface* face) { return face != nullptr; });
}

const Typeface& Font::Face(bool bold, bool italic) const {
    // The slot for the style, 0 regular, 1 italic, 2 bold and 3 both, is filled on the first call
    // and answers the later ones.
    const Typeface*& face = faces[bold * 2 + italic];
    if (face) {
        return *face;
    }
    const struct {
        const std::filesystem::path& file;
        bool bold, italic;
    } candidates[] = {{files.boldItalic, true, true},
                      {files.bold, true, false},
                      {files.italic, false, true},
                      {files.regular, false, false}};
    // Goes from the most specific file down, skipping any with a style that was not asked for.
    // Bold italic with only bold and regular files opens the bold one and slants it. A file that
    // does not open leaves face null, so the next one is tried.
    for (const auto& candidate : candidates) {
        if (!face && !candidate.file.empty() && candidate.bold <= bold && candidate.italic <= italic) {
            face = Typeface::Open(candidate.file, bold && !candidate.bold, italic && !candidate.italic);
        }
    }
    if (!face) {
        const std::string problem = fmt::format("The font file {} cannot be read.", files.regular.string());
        // The fallback has nothing to borrow from: asking itself again here would never end.
        if (this == &Fonts::Fallback()) {
            throw Misuse(problem);
        }
        Log::Write(LogLevel::Error, problem);
        // The borrowed face is kept in the slot, so the error is logged once for each style and
        // not on each call.
        face = &Fonts::Fallback().Face(bold, italic);
    }
    return *face;
}

const Font& Fonts::Default() {
    static const Font& font = Named(ShippedList().defaultName);
    return font;
}

const Font& Fonts::Fallback() {
    static const Font& font = Named(ShippedList().fallbackName);
    return font;
}

std::span<const Font* const> Fonts::Fallbacks() {
    static const std::vector<const Font*> fonts = [] {
        std::vector<const Font*> list;
        for (const std::string& name : ShippedList().fallbackNames) {
            list.push_back(&Named(name));
        }
        return list;
    }();
    return fonts;
}

const Typeface* Fonts::FallbackFace(char32_t code, bool bold, bool italic, bool picture) {
    const auto drawnBy = [&](const Font* font) -> const Typeface* {
        const Typeface& face = font->Face(bold, italic);
        return face.Has(code) && (!picture || face.IsColored()) ? &face : nullptr;
    };
    const auto givenOneOf = [](const Font* font, std::span<const UScriptCode> scripts) {
        return std::ranges::any_of(scripts, [&](UScriptCode script) {
            return std::ranges::find(font->Scripts(), script) != font->Scripts().end();
        });
    };
    const auto firstThat = [&](const auto& tried) -> const Typeface* {
        for (const Font* font : Fallbacks()) {
            // This test has to come before drawnBy, because drawnBy opens the font's file.
            if (tried(font)) {
                if (const Typeface* face = drawnBy(font)) {
                    return face;
                }
            }
        }
        return nullptr;
    };

    if (picture) {
        const UScriptCode emoji[] = {USCRIPT_SYMBOLS_EMOJI};
        return firstThat([&](const Font* font) { return givenOneOf(font, emoji); });
    }
    // A sign shared by a few scripts, such as the danda, lists them all; no character is used in more than this.
    UScriptCode found[64];
    UErrorCode status = U_ZERO_ERROR;
    const int count = uscript_getScriptExtensions(static_cast<UChar32>(code), found, std::size(found), &status);
    // When ICU reports a failure the count is ignored and the list stays empty, so no script
    // matches and only the fonts for any are left.
    const std::span<const UScriptCode> scripts(found, U_SUCCESS(status) ? count : 0);
    const auto forItsScripts = [&] { return firstThat([&](const Font* font) { return givenOneOf(font, scripts); }); };
    const auto forAny = [&] { return firstThat([](const Font* font) { return font->Scripts().empty(); }); };
    // A sign or mark of no one script is looked for first in the fonts for any.
    status = U_ZERO_ERROR;
    // The status is cleared before this call, since ICU functions return at once when handed one
    // that is already a failure.
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(code), &status);
    // So a danda goes to the fonts for any first and then to those of its listed scripts, while a
    // Devanagari letter goes the other way round.
    if (U_SUCCESS(status) && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED)) {
        const Typeface* face = forAny();
        return face ? face : forItsScripts();
    }
    const Typeface* face = forItsScripts();
    return face ? face : forAny();
}

const Font* Fonts::Find(std::string_view name) {
    const auto found = AllFonts().find(FontKeyOf(name));
    return found == AllFonts().end() ? nullptr : &found->second;
}

Result<const Font*> Fonts::Add(std::string name, FontFiles files) {
    if (Find(name)) {
        return Failure{fmt::format("There is already a font named {}.", name)};
    }
    if (!Typeface::Open(files.regular, false, false)) {
        return Failure{fmt::format("The font file {} cannot be read.", files.regular.string())};
    }
    // The name is stored as given; only the key is folded. The font gets no scripts, but that does
    // not make it a fallback: Fallbacks holds just the names from the list.
    return &AllFonts().try_emplace(FontKeyOf(name), name, std::move(files)).first->second;
}

}  // namespace tsr::engine
