#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace tsr::engine {

class Typeface;

// The files of a family. Only `regular` is needed: for a style with no file the nearest one is thickened or slanted.
struct FontFiles {
    std::filesystem::path regular, bold, italic, boldItalic;
};

// A family of typefaces. It lives as long as the process, so plain pointers to it are safe.
class Font {
public:
    Font(std::string name, FontFiles files);

    const std::string& Name() const { return name; }
    const FontFiles& Files() const { return files; }
    // Opened on first use.
    const Typeface& Face(bool bold, bool italic) const;

private:
    std::string name;
    FontFiles files;
    mutable const Typeface* faces[4] = {};
};

// The process's fonts, by name: those that `data/fonts/fonts.json` lists, which names the default and the fallback, are
// there from the start. Main thread only.
namespace Fonts {

const Font& Default();
// Its missing-glyph box stands for a character that no font has.
const Font& Fallback();
// Supply, in order, the characters that a text's font and the default lack.
std::span<const Font* const> Fallbacks();
// Null for an unknown name. Case, spaces and hyphens do not count.
const Font* Find(std::string_view name);
// Fails when the name is taken or the regular file is no font.
Result<const Font*> Add(std::string name, FontFiles files);

}  // namespace Fonts

}  // namespace tsr::engine
