#include "engine/typography/fonts.h"

#include <fmt/format.h>

#include <cctype>
#include <map>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

using Registry = std::map<std::string, Font>;

std::string KeyOf(std::string_view name) {
    std::string key;
    for (const unsigned char c : name) {
        if (c != ' ' && c != '-') {
            key += static_cast<char>(std::tolower(c));
        }
    }
    return key;
}

Registry InstalledFonts() {
    const std::filesystem::path root = "/usr/share/fonts";
    const std::filesystem::path lato = root / "truetype/lato";
    const std::filesystem::path spartan = root / "opentype/league-spartan";
    const std::filesystem::path dejaVu = root / "truetype/dejavu";
    const Font installed[] = {
        {"Lato",
         {lato / "Lato-Regular.ttf", lato / "Lato-Bold.ttf", lato / "Lato-Italic.ttf", lato / "Lato-BoldItalic.ttf"}},
        {"League Spartan", {spartan / "LeagueSpartan-SemiBold.otf", spartan / "LeagueSpartan-Bold.otf"}},
        {"DejaVu Sans", {dejaVu / "DejaVuSans.ttf", dejaVu / "DejaVuSans-Bold.ttf"}},
        {"DejaVu Sans Mono", {dejaVu / "DejaVuSansMono.ttf", dejaVu / "DejaVuSansMono-Bold.ttf"}},
    };
    Registry registry;
    for (const Font& font : installed) {
        registry.emplace(KeyOf(font.Name()), font);
    }
    return registry;
}

Registry& AllFonts() {
    static Registry registry = InstalledFonts();
    return registry;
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
    static const Font& font = *Find("Lato");
    return font;
}

const Font& Fonts::Fallback() {
    static const Font& font = *Find("DejaVu Sans");
    return font;
}

const Font* Fonts::Find(std::string_view name) {
    const auto found = AllFonts().find(KeyOf(name));
    return found == AllFonts().end() ? nullptr : &found->second;
}

Result<const Font*> Fonts::Add(std::string name, FontFiles files) {
    if (Find(name)) {
        return Failure{fmt::format("There is already a font named {}.", name)};
    }
    if (!Typeface::Open(files.regular, false, false)) {
        return Failure{fmt::format("The font file {} cannot be read.", files.regular.string())};
    }
    return &AllFonts().try_emplace(KeyOf(name), name, std::move(files)).first->second;
}

}  // namespace tsr::engine
