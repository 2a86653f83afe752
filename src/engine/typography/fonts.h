#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // `scripts` are the writing systems, as ICU codes of scripts, that a fallback is tried for.
    Font(std::string name, FontFiles files, std::vector<int> scripts = {});

    const std::string& Name() const { return name; }
    const FontFiles& Files() const { return files; }
    const std::vector<int>& Scripts() const { return scripts; }
    // Opened on first use.
    const Typeface& Face(bool bold, bool italic) const;
    // Whether any of its faces has been opened yet.
    bool IsOpen() const;

private:
    std::string name;
    FontFiles files;
    std::vector<int> scripts;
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
// The face of the fallback that draws a character, or null when none has it: the first that is given one of the
// scripts that ICU says the character is written in ("Zyyy" for a sign of no one script), else the first that is
// given no script; for a sign or mark of no one script, those given no script come first. With `picture`, only a
// face of colour pictures among the fallbacks given the emoji script "Zsye". No other fallback is opened, so a text
// in one script reads one file.
const Typeface* FallbackFace(char32_t code, bool bold, bool italic, bool picture = false);
// Null for an unknown name. Case, spaces and hyphens do not count.
const Font* Find(std::string_view name);
// Fails when the name is taken or the regular file is no font.
Result<const Font*> Add(std::string name, FontFiles files);

}  // namespace Fonts

}  // namespace tsr::engine
