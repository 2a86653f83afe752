/*
 * Describes a colour selection to the data and supplies the rules around it: the comparison that
 * ranks colours, the step from rank limits to a list of positions, the validity check and copying
 * in place. Ranks count from 0 for the strongest, so the weakest of n colours has rank n - 1.
 * ColorInfo holds three sets of flags, for the base, excluded and include-only colours, and its
 * CopyFrom hands each to ColorInfoFlags::CopyFrom. Named ability values can take the place of
 * fixed limits, so the ranks are worked out per query with the ability and board.
 */
#include "battle/board/teams/color_info.h"

#include <algorithm>
#include <optional>

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "core/collections/lists.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(CustomColorSelectionType, None, AllColors, InputColors, InputColorsDistinct, HighestColors, LowestColors,
         StrongestColors, ChargedColors, MostPresentColors, RandomColors, RandomColorsLimited, RandomChargedColors,
         BombColor);
TSR_ENUM(ColorSortOrder, None, MatchStrength, HighestCharge, FirstCharacter, ColorOrder, AbilitySlot, MostPresent);

TSR_TYPE(ColorInfoFlags) {
    TSR_FIELD(limitByNthStrongestColor).Key("LimitByNthStrongestColor");
    TSR_FIELD(limitByNthStrongestColorValueName).Key("LimitByNthStrongestColorValueName");
    TSR_FIELD(limitByNthWeakestColor).Key("LimitByNthWeakestColor");
    TSR_FIELD(limitByNthWeakestColorValueName).Key("LimitByNthWeakestColorValueName");
    TSR_FIELD(limitByNthStrongestColors).Key("LimitByNthStrongestColors");
    TSR_FIELD(limitByNthWeakestColors).Key("LimitByNthWeakestColors");
    TSR_FIELD(limitByNumStrongestColors).Key("LimitByNumStrongestColors");
    TSR_FIELD(limitByNumStrongestColorsValueName).Key("LimitByNumStrongestColorsValueName");
    TSR_FIELD(limitByNumWeakestColors).Key("LimitByNumWeakestColors");
    TSR_FIELD(limitByNumWeakestColorsValueName).Key("LimitByNumWeakestColorsValueName");
    TSR_FIELD(includeAuxiliaryAP).Key("IncludeAuxiliaryAP");
    TSR_FIELD(excludeEmptyAPPools).Key("ExcludeEmptyAPPools");
    TSR_FIELD(breakTiesBy).Key("BreakTiesBy").With(EnumConverter());
    TSR_FIELD(considerOnlyFrontCharacter).Key("ConsiderOnlyFrontCharacter");
    // The key differs from the member's name: in the data this input is called ConsiderOnlyChars.
    TSR_FIELD(charInput).Key("ConsiderOnlyChars");
}

TSR_TYPE(ColorInfo) {
    // Stored under the key Colors, without the "base" of the member's name.
    TSR_FIELD(baseColors).Key("Colors").With(EnumConverter());
    TSR_FIELD(excludeColors).Key("ExcludeColors").With(EnumConverter());
    TSR_FIELD(includeOnlyColors).Key("IncludeOnlyColors").With(EnumConverter());
    TSR_FIELD(customColorFlags).Key("CustomColorFlags");
    TSR_FIELD(customExcludeColorFlags).Key("CustomExcludeColorFlags");
    TSR_FIELD(customIncludeOnlyColorFlags).Key("CustomIncludeOnlyColorFlags");
    TSR_FIELD(customColorType).Key("CustomColorType").With(EnumConverter());
    TSR_FIELD(customExcludeColorType).Key("CustomExcludeColorType").With(EnumConverter());
    TSR_FIELD(customIncludeOnlyColorType).Key("CustomIncludeOnlyColorType").With(EnumConverter());
    TSR_FIELD(customColorTeamType).Key("CustomColorTeamType").With(EnumConverter());
    TSR_FIELD(customExcludeColorTeamType).Key("CustomExcludeColorTeamType").With(EnumConverter());
    TSR_FIELD(customIncludeOnlyColorTeamType).Key("CustomIncludeOnlyColorTeamType").With(EnumConverter());
    TSR_FIELD(customColorRandomNValueName).Key("CustomColorRandomNValueName");
    TSR_FIELD(customExcludeColorRandomNValueName).Key("CustomExcludeColorRandomNValueName");
    TSR_FIELD(customIncludeOnlyColorRandomNValueName).Key("CustomIncludeOnlyColorRandomNValueName");
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
}

int ColorSortableListComparator::Compare(const ColorSortable& a, const ColorSortable& b) const {
    // The secondary order is used only when the primary one is None; it does not break ties of the
    // primary.
    switch (primarySort != ColorSortOrder::None ? primarySort : secondarySort) {
        // Swapped arguments put the larger value first: with strengths 5 and 3, the colour with 5
        // comes ahead. Charge and tile count are swapped too, while character, ability slot and
        // colour run upwards.
        case ColorSortOrder::MatchStrength: return CompareValues(b.strength, a.strength);
        case ColorSortOrder::HighestCharge: return CompareValues(b.charge, a.charge);
        case ColorSortOrder::FirstCharacter: return CompareValues(a.character, b.character);
        case ColorSortOrder::AbilitySlot: return CompareValues(a.abilitySlot, b.abilitySlot);
        case ColorSortOrder::MostPresent: return CompareValues(b.numTilesOnBoard, a.numTilesOnBoard);
        default: return CompareValues(a.color, b.color);
    }
}

void ColorInfoFlags::CopyFrom(const ColorInfoFlags& other) {
    // The input is updated through a local pointer, because the assignment below overwrites
    // charInput with the other's pointer. Putting the local one back at the end keeps the two sets
    // of flags from sharing an existing input.
    std::shared_ptr<AbilityEffectInputCharacter> input = charInput;
    ICopyableExtensions::CopyFrom(input, other.charInput);
    *this = other;
    charInput = std::move(input);
}

std::vector<int> ColorInfoFlags::GetColourIndicesFromNumStrongestColours(int n) {
    std::vector<int> ranks;
    // For n = 3 this gives 0, 1, 2. Zero or a negative n gives an empty list.
    for (int rank = 0; rank < n; ++rank) {
        ranks.push_back(rank);
    }
    return ranks;
}

std::vector<int> ColorInfoFlags::GetColourIndicesFromNumWeakestColours(int count, int n) {
    std::vector<int> ranks = GetColourIndicesFromNumStrongestColours(n);
    for (int& rank : ranks) {
        // Mirrors the rank from the other end: with 6 colours and n = 2, ranks 0 and 1 become 5
        // and 4, the weakest first.
        rank = count - 1 - rank;
    }
    return ranks;
}

std::vector<int> ColorInfoFlags::GetLimitByColourIndices(int numColors, Ability* ability,
                                                         GameModeGameBoard* board) const {
    // Gives the limit's value, or nothing when it is off. With an ability and a value name, only
    // the named value decides, and a failed lookup turns the limit off even if a fixed number is
    // set. Otherwise the fixed number counts, with a negative one meaning off and 0 being a real
    // limit.
    const auto limit = [&](HString valueName, int fixed) -> std::optional<int> {
        int value = fixed;
        const bool isOn =
            ability && !valueName.IsEmpty() ? ability->GetNamedValueAsInt(board, valueName, value) : fixed >= 0;
        return isOn ? std::optional(value) : std::nullopt;
    };
    std::vector<int> ranks;
    // Limits add up instead of narrowing each other, and a rank found twice is kept once. With
    // strongest ranks {1} listed and the 3 strongest wanted, the result is 1, 0, 2.
    const auto keep = [&](const std::vector<int>& more) { ListExtension::AddUniqueRange(ranks, more); };

    if (const auto n = limit(limitByNthWeakestColorValueName, limitByNthWeakestColor)) {
        keep(GetColourIndicesFromWeakestColourIndex(numColors, *n));
    }
    keep(limitByNthStrongestColors);
    for (const int n : limitByNthWeakestColors) {
        keep(GetColourIndicesFromWeakestColourIndex(numColors, n));
    }
    if (const auto n = limit(limitByNumStrongestColorsValueName, limitByNumStrongestColors)) {
        keep(GetColourIndicesFromNumStrongestColours(*n));
    }
    if (const auto n = limit(limitByNumWeakestColorsValueName, limitByNumWeakestColors)) {
        keep(GetColourIndicesFromNumWeakestColours(numColors, *n));
    }
    // The -1 keeps the fixed limitByNthStrongestColor out of this step, so only a named value can
    // add a rank here.
    if (const auto n = limit(limitByNthStrongestColorValueName, -1)) {
        keep(GetColourIndicesFromStrongestColourIndex(*n));
    }
    // The fixed rank is a fallback, used only if no other limit gave a rank. With 6 colours and
    // the 2 weakest wanted, the result is 5, 4 and the fixed rank plays no part.
    return ranks.empty() ? GetColourIndicesFromStrongestColourIndex(limitByNthStrongestColor) : ranks;
}

void ColorInfo::CopyFrom(const ColorInfo& other) {
    // The new state is built aside, with this object's own flags put back in before they are
    // updated. A plain assignment would replace their character inputs with the other's.
    ColorInfo updated = other;
    for (const auto flags :
         {&ColorInfo::customColorFlags, &ColorInfo::customExcludeColorFlags, &ColorInfo::customIncludeOnlyColorFlags}) {
        updated.*flags = this->*flags;
        (updated.*flags).CopyFrom(other.*flags);
    }
    *this = std::move(updated);
}

bool ColorInfo::IsValid() const {
    // Fixed colours are enough by themselves; the custom settings are checked only without them.
    // The exclude and include-only settings have no say in validity.
    if (!baseColors.empty()) {
        return true;
    }
    const bool hasTeam = customColorTeamType != TeamType::None;
    const bool hasCount = !customColorRandomNValueName.IsEmpty();
    switch (customColorType) {
        // With no custom type, the colours can still come from a stored variable, so its name is
        // required.
        case CustomColorSelectionType::None: return !storedVariableName.IsEmpty();
        case CustomColorSelectionType::AllColors: return true;
        case CustomColorSelectionType::RandomColors: return hasCount;
        // Needs both parts: a value name for the number of colours but a team of None is still
        // invalid.
        case CustomColorSelectionType::RandomChargedColors: return hasCount && hasTeam;
        // The remaining types need a team, including InputColors and RandomColorsLimited, and a
        // count name does not replace it.
        default: return hasTeam;
    }
}

bool ColorInfo::DoesUseTileInput() const {
    const auto usesInput = [](CustomColorSelectionType type) {
        return type == CustomColorSelectionType::InputColors || type == CustomColorSelectionType::InputColorsDistinct;
    };
    // Any of the three selections is enough, so a selection with fixed base colours still uses the
    // input if its exclusion does.
    return usesInput(customColorType) || usesInput(customExcludeColorType) || usesInput(customIncludeOnlyColorType);
}

void ColorInfo::GetAllColors(std::vector<ColorType>& colors) {
    // Adds to the list without clearing it, so colours already there stay and are not repeated.
    ListExtension::AddUniqueRange(colors, ColorTypeC::kBasicColors);
}

void ColorInfo::AddColor(std::vector<ColorType>& colors, ColorType color) {
    ListExtension::AddIfUnique(colors, color);
}

}  // namespace tsr
