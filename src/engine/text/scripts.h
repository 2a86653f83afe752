#pragma once

#include <string>
#include <string_view>

// What a text is made of in any script: the graphemes that a reader takes for one letter, its composed form, and the
// direction of text from outside inside a sentence of ours. Positions count code points.
namespace tsr::engine {

// Canonically composed: "e" followed by a combining acute becomes "é".
std::string ToNfc(std::string_view text);

// Whether `next`, after `before`, starts a grapheme of its own rather than joining the last one of `before` (as a
// combining mark, a joiner of emoji or a modifier of skin tone does). It starts one after an empty text.
bool StartsGrapheme(std::string_view before, char32_t next);

// The grapheme boundary at or before `position`, the one after it, and the one before it.
int GraphemeStart(std::string_view text, int position);
int NextGrapheme(std::string_view text, int position);
int PreviousGrapheme(std::string_view text, int position);

// The longest start of `text` within `maxUnits` UTF-16 code units that cuts no grapheme in two.
std::string_view TruncateGraphemes(std::string_view text, int maxUnits);

// A name, a letter or any other text from outside, marked to keep its own direction inside a sentence of ours and to
// leave the sentence its own: Hebrew in an English sentence, or an English word in a Hebrew one, turns neither round.
std::string Isolate(std::string_view text);

}  // namespace tsr::engine
