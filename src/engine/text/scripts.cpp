/*
 * Finds grapheme boundaries by turning UTF-8 into an ICU UTF-16 string and asking one character
 * break iterator. Callers' positions count code points while the iterator counts UTF-16 units, so
 * a lookup goes in through UnitIndex and its answer comes back through CodePointIndex. That
 * iterator is shared and set to a new text by each lookup, so an answer must be read before the
 * next lookup starts.
 */
#include "engine/text/scripts.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/base/checked.h"
#include "engine/text/utf16.h"

namespace tsr::engine {
namespace {

icu::UnicodeString Utf16Units(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The character break iterator is costly to make and is only ever used on the main thread.
icu::BreakIterator& Graphemes(const icu::UnicodeString& units) {
    static const std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    }();
    // The iterator goes on reading from `units` without owning it, so the caller's string must
    // stay alive and unchanged while the iterator is in use.
    icu::BreakIterator& iterator = Deref(breaker.get());
    iterator.setText(units);
    return iterator;
}

// Negative positions become 0, and moveIndex32 stops at the end of the string. After a leading
// emoji of two units, position 1 gives unit 2.
int32_t UnitIndex(const icu::UnicodeString& units, int position) {
    return units.moveIndex32(0, std::max(position, 0));
}

int CodePointIndex(const icu::UnicodeString& units, int32_t unit) {
    return units.countChar32(0, unit);
}

}  // namespace

std::string ToNfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    // When ICU fails, the caller gets its text back uncomposed rather than an empty one.
    if (U_FAILURE(status) || composer == nullptr) {
        return std::string(text);
    }
    const icu::UnicodeString composed = composer->normalize(Utf16Units(text), status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    std::string result;
    composed.toUTF8String(result);
    return result;
}

bool StartsGrapheme(std::string_view before, char32_t next) {
    if (before.empty()) {
        return true;
    }
    icu::UnicodeString units = Utf16Units(before);
    // Taken before the append, this is the seam between the two. For "e" and U+0301 it is 1, which
    // is no boundary, so the mark joins the "e".
    const int32_t at = units.length();
    units.append(static_cast<UChar32>(next));
    return Graphemes(units).isBoundary(at) != 0;
}

int GraphemeStart(std::string_view text, int position) {
    const icu::UnicodeString units = Utf16Units(text);
    const int32_t unit = UnitIndex(units, position);
    icu::BreakIterator& iterator = Graphemes(units);
    // preceding() looks strictly before its argument, so a position that is already a boundary has
    // to be caught first or it would slip back a whole grapheme.
    return CodePointIndex(units, iterator.isBoundary(unit) != 0 ? unit : iterator.preceding(unit));
}

int NextGrapheme(std::string_view text, int position) {
    const icu::UnicodeString units = Utf16Units(text);
    const int32_t found = Graphemes(units).following(UnitIndex(units, position));
    // Nothing follows the last boundary, so from there the answer stays at the end of the text.
    return CodePointIndex(units, found == icu::BreakIterator::DONE ? units.length() : found);
}

int PreviousGrapheme(std::string_view text, int position) {
    const icu::UnicodeString units = Utf16Units(text);
    const int32_t found = Graphemes(units).preceding(UnitIndex(units, position));
    return CodePointIndex(units, found == icu::BreakIterator::DONE ? 0 : found);
}

std::string_view TruncateGraphemes(std::string_view text, int maxUnits) {
    if (Utf16Length(text) <= maxUnits) {
        return text;
    }
    const icu::UnicodeString units = Utf16Units(text);
    const int32_t end = std::max(maxUnits, 0);
    icu::BreakIterator& iterator = Graphemes(units);
    // With `maxUnits` 1 and "e" plus U+0301, unit 1 falls inside the grapheme, so the cut moves
    // back to 0 and the result is empty.
    const int32_t boundary = iterator.isBoundary(end) != 0 ? end : iterator.preceding(end);
    // The boundary is a count of UTF-16 units, which TruncateUtf16 turns into bytes; the result is
    // a view into the caller's text.
    return TruncateUtf16(text, boundary == icu::BreakIterator::DONE ? 0 : boundary);
}

std::string Isolate(std::string_view text) {
    // First-strong isolate and its closing mark: the text takes the direction of its own first strong letter.
    return "\u2068" + std::string(text) + "\u2069";
}

}  // namespace tsr::engine
