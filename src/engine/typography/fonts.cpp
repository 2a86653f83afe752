#include "engine/typography/fonts.h"

#include <fmt/format.h>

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
    Shipped shipped{.defaultName = list["default"].Text(), .fallbackName = list["fallback"].Text()};
    for (const Json& family : list["families"].Items()) {
        const std::string name = family["name"].Text();
        shipped.registry.emplace(FontKeyOf(name), Font(name, {file(family, "regular"), file(family, "bold"),
                                                              file(family, "italic"), file(family, "boldItalic")}));
    }
    for (const Json& name : list["fallbacks"].Items()) {
        shipped.fallbackNames.push_back(name.Text());
    }
    return shipped;
}

Shipped& ShippedList() {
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

Font::Font(std::string name, FontFiles files) : name(std::move(name)), files(std::move(files)) {}

const Typeface& Font::Face(bool bold, bool italic) const {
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
    for (const auto& candidate : candidates) {
        if (!face && !candidate.file.empty() && candidate.bold <= bold && candidate.italic <= italic) {
            face = Typeface::Open(candidate.file, bold && !candidate.bold, italic && !candidate.italic);
        }
    }
    if (!face) {
        const std::string problem = fmt::format("The font file {} cannot be read.", files.regular.string());
        if (this == &Fonts::Fallback()) {
            throw Misuse(problem);
        }
        Log::Write(LogLevel::Error, problem);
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
    return &AllFonts().try_emplace(FontKeyOf(name), name, std::move(files)).first->second;
}

}  // namespace tsr::engine
