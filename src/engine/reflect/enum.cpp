/*
 * Converts enumeration values between raw memory, int64 and text. Get and Set move the low bytes,
 * and the text side works on a table that MakeTable builds from the name list and value array of
 * TSR_ENUM. Format and Parse both reach that table through the virtual Names(), whose base version
 * throws for an undeclared enumeration.
 */
#include "engine/reflect/enum.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ranges>

#include "engine/base/checked.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"

namespace tsr::engine {
namespace {

static_assert(std::endian::native == std::endian::little, "Get and Set copy the low bytes");

// Yields trimmed views into `list`, so they live no longer than its characters. A doubled or
// trailing comma yields an empty name, which callers must handle.
void ForEachName(std::string_view list, Callback<std::string_view> visit) {
    for (const auto name : std::views::split(list, ',')) {
        visit(Trim(std::string_view(name.begin(), name.end())));
    }
}

// Takes the largest members first, so that a named combination wins over its parts. Empty when bits are left over.
std::string FormatFlags(std::span<const EnumType::Entry> declared, std::int64_t number) {
    std::vector entries(declared.begin(), declared.end());
    // Compared as unsigned, so that a member with the sign bit set counts as the largest.
    std::ranges::sort(entries, std::greater(), [](const auto& e) { return static_cast<std::uint64_t>(e.value); });
    std::string text;
    for (const EnumType::Entry& entry : entries) {
        // Zero is skipped because it would match every number. With Read 1, Write 2, Both 3 and
        // Run 4, 7 takes Run, then Both, leaving 0; inserting in front gives "Both, Run".
        if (entry.value != 0 && (number & entry.value) == entry.value) {
            number &= ~entry.value;
            text.insert(0, text.empty() ? "" : ", ").insert(0, entry.name);
        }
    }
    return number == 0 ? text : "";
}

}  // namespace

std::int64_t EnumType::Get(const void* value) const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    // Shifting up and back down copies the sign bit into the upper bytes: the single byte 0xFF
    // gives -1 if signed, 255 if not.
    const std::size_t spare = 64 - 8 * size;
    return isSigned ? static_cast<std::int64_t>(bits << spare) >> spare : static_cast<std::int64_t>(bits);
}

void EnumType::Set(void* value, std::int64_t number) const {
    std::memcpy(value, &number, size);
}

bool EnumType::Fits(std::int64_t number) const {
    // Reads the number's own low bytes back as the enumeration would: 300 in one byte comes back
    // as 44, so it doesn't fit.
    return Get(&number) == number;
}

std::span<const EnumType::Entry> EnumType::Entries() const {
    return Names().entries;
}

bool EnumType::IsFlags() const {
    return Names().isFlags;
}

bool EnumType::IsDefined(std::int64_t number) const {
    return std::ranges::count(Entries(), number, &Entry::value) > 0;
}

std::string EnumType::Format(std::int64_t number) const {
    const std::span<const Entry> entries = Entries();
    // An exact match wins, also for flags; among members of equal value the first declared gives
    // the name.
    if (const auto found = std::ranges::find(entries, number, &Entry::value); found != entries.end()) {
        return std::string(found->name);
    }
    const std::string names = IsFlags() ? FormatFlags(entries, number) : "";
    return names.empty() ? std::to_string(number) : names;
}

std::optional<std::int64_t> EnumType::Parse(std::string_view text, NameCase nameCase) const {
    text = Trim(text);
    // Numbers are settled before the names are touched, so they parse even without a TSR_ENUM.
    if (const auto number = ParseInt64(text)) {
        return Fits(*number) ? number : std::nullopt;
    }
    std::int64_t combined = 0;
    // Empty text has no names to fail on, so it is ruled out here. One unknown name rejects the
    // whole text.
    bool allKnown = !text.empty();
    ForEachName(text, [&](std::string_view name) {
        const std::optional<std::int64_t> value = FindName(name, nameCase);
        allKnown = allKnown && value;
        combined |= value.value_or(0);
    });
    return allKnown ? std::optional(combined) : std::nullopt;
}

std::optional<std::int64_t> EnumType::FindName(std::string_view name, NameCase nameCase) const {
    const std::span<const Entry> entries = Entries();
    // The exact spelling goes first, so that names differing only in case stay distinct even under
    // Ignore.
    auto found = std::ranges::find(entries, name, &Entry::name);
    if (found == entries.end() && nameCase == NameCase::Ignore) {
        found = std::ranges::find_if(entries, [&](const Entry& entry) { return EqualsIgnoreCase(entry.name, name); });
    }
    return found == entries.end() ? std::nullopt : std::optional(found->value);
}

const EnumType::Table* EnumType::MakeTable(std::string_view names, const void* values, const EnumType& type,
                                           bool isFlags) {
    auto* table = new Table{.entries = {}, .isFlags = isFlags};
    ForEachName(names, [&](std::string_view name) {
        if (!name.empty()) {
            // The offset counts the entries kept so far, so an empty name from a trailing comma
            // uses up no value.
            const std::size_t offset = table->entries.size() * type.size;
            table->entries.push_back({name, type.Get(static_cast<const char*>(values) + offset)});
        }
    });
    return table;
}

const EnumType::Table& EnumType::Names() const {
    throw Misuse("The enumeration " + ReadableName(Id()) + " has no TSR_ENUM");
}

}  // namespace tsr::engine
