#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/board/fwd.h"
#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "core/ids/hstring.h"

namespace tsr {

class AbilityEffect;
class AbilityEffectInputCharacter;

// How a list of colours is computed.
enum class CustomColorSelectionType {
    None,
    AllColors,
    InputColors,
    InputColorsDistinct,
    HighestColors,
    LowestColors,
    StrongestColors,
    ChargedColors,
    MostPresentColors,
    RandomColors,
    RandomColorsLimited,
    RandomChargedColors,
    BombColor
};

enum class ColorSortOrder { None, MatchStrength, HighestCharge, FirstCharacter, ColorOrder, AbilitySlot, MostPresent };

// What a colour is ranked by.
struct ColorSortable {
    ColorType color = ColorType::None;
    int strength = 0;
    int charge = 0;
    int character = 0;
    int abilitySlot = 0;
    int numTilesOnBoard = 0;
};

// Orders colours, best first. The secondary order stands in for a missing primary one, and breaks no ties.
struct ColorSortableListComparator {
    int Compare(const ColorSortable& a, const ColorSortable& b) const;

    ColorSortOrder primarySort = ColorSortOrder::None;
    ColorSortOrder secondarySort = ColorSortOrder::None;
};

// Limits a colour selection. Ranks count from 0, and -1 is off; a value name wins over the number beside it.
class ColorInfoFlags {
public:
    void CopyFrom(const ColorInfoFlags& other);

    // The ranks to keep among `numColors`, counted from the strongest. They may lie out of range.
    std::vector<int> GetLimitByColourIndices(int numColors, Ability* ability, GameModeGameBoard* board) const;
    static std::vector<int> GetColourIndicesFromStrongestColourIndex(int n) { return {n}; }
    static std::vector<int> GetColourIndicesFromWeakestColourIndex(int count, int n) { return {count - 1 - n}; }
    static std::vector<int> GetColourIndicesFromNumStrongestColours(int n);
    static std::vector<int> GetColourIndicesFromNumWeakestColours(int count, int n);

    int limitByNthStrongestColor = 0;  // Only when nothing else is set.
    HString limitByNthStrongestColorValueName;
    int limitByNthWeakestColor = -1;
    HString limitByNthWeakestColorValueName;
    std::vector<int> limitByNthStrongestColors;
    std::vector<int> limitByNthWeakestColors;
    int limitByNumStrongestColors = -1;
    HString limitByNumStrongestColorsValueName;
    int limitByNumWeakestColors = -1;
    HString limitByNumWeakestColorsValueName;
    bool includeAuxiliaryAP = false;
    bool excludeEmptyAPPools = false;
    ColorSortOrder breakTiesBy = ColorSortOrder::None;  // Which one colour survives.
    bool considerOnlyFrontCharacter = false;
    std::shared_ptr<AbilityEffectInputCharacter> charInput;  // Ranks only these characters.
};

// Which colours an effect works on, decided against the live battle. Three selections of the same form make it up: the
// colours themselves, those to exclude, and those to include only.
class ColorInfo {
public:
    void CopyFrom(const ColorInfo& other);

    // The selections of all, input and bomb colours add to `colors`; the others replace it.
    void GetColors(GameModeGameBoard* board, int ownerTeam, std::vector<ColorType>& colors, Character* owner,
                   Ability* ability, const AbilityEffect* effect = nullptr) const;
    bool IsValid() const;
    bool DoesUseTileInput() const;

    // Adds White to Black.
    static void GetAllColors(std::vector<ColorType>& colors);
    static void AddColor(std::vector<ColorType>& colors, ColorType color);
    static Team* GetRelativeTeam(GameModeGameBoard* board, TeamType teamType, int ownerTeam);

    const std::vector<ColorType>& GetExcludeColors() const { return excludeColors; }
    void SetExcludeColors(std::vector<ColorType> value) { excludeColors = std::move(value); }
    const std::vector<ColorType>& GetIncludeOnlyColors() const { return includeOnlyColors; }
    void SetIncludeOnlyColors(std::vector<ColorType> value) { includeOnlyColors = std::move(value); }
    void SetCustomColorType(CustomColorSelectionType value) { customColorType = value; }
    void SetCustomColorFlags(ColorInfoFlags value) { customColorFlags = value; }
    void SetCustomColorTeamType(TeamType value) { customColorTeamType = value; }

    std::vector<ColorType> baseColors;
    std::vector<ColorType> excludeColors;
    std::vector<ColorType> includeOnlyColors;
    ColorInfoFlags customColorFlags;
    ColorInfoFlags customExcludeColorFlags;
    ColorInfoFlags customIncludeOnlyColorFlags;
    CustomColorSelectionType customColorType = CustomColorSelectionType::None;
    CustomColorSelectionType customExcludeColorType = CustomColorSelectionType::None;
    CustomColorSelectionType customIncludeOnlyColorType = CustomColorSelectionType::None;
    TeamType customColorTeamType = TeamType::Friendly;
    TeamType customExcludeColorTeamType = TeamType::Friendly;
    TeamType customIncludeOnlyColorTeamType = TeamType::Friendly;
    HString customColorRandomNValueName;
    HString customExcludeColorRandomNValueName;
    HString customIncludeOnlyColorRandomNValueName;
    HString storedVariableName;  // A colour set of the owner's that replaces the base colours.
};

}  // namespace tsr
