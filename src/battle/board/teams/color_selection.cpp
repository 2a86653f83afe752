/*
 * Works out which colours an ability effect applies to. ColorInfo::GetColors makes up to three
 * passes through ColorSelection: one for the colours to exclude, one for those to include only,
 * and last one for the colours themselves, filtered by the first two results. Each pass goes
 * through FillColors, which picks a method by selection type and then lets LimitColorList settle
 * ties. Types based on charge read the team's pools directly, while those based on strength or
 * board presence first build a ranking from the team's characters. A ColorSelection borrows what
 * it is given and lasts for a single pass.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/owner_effects/tile_character_effect_data.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/base/sort.h"
#include "engine/scene/random.h"

namespace tsr {

namespace {

using Colors = std::vector<ColorType>;
using Ranking = std::vector<ColorSortable>;

// One fixed bound serves any number of candidates, because GetRandomColors reduces the draw modulo
// that number.
constexpr int kRandomDrawBound = 32768;

// One of the three selections of a ColorInfo, worked out for one team of a live battle.
struct ColorSelection {
    void FillColors(Colors& colors, CustomColorSelectionType type, HString randomCountName,
                    const Colors& defaults) const;

    // Exclusion wins when a colour is in both sets. An empty include set means no restriction, so
    // an include-only selection that yields nothing lets every colour through that is not
    // excluded.
    bool IsListed(ColorType color) const {
        return !excluded.Contains(color) && (includeOnly.empty() || includeOnly.Contains(color));
    }
    // The stricter test, used where colours are picked by charge or ranked. Base, input and bomb
    // colours pass through IsListed alone, so Auxiliary can appear there without the flag.
    bool IsAllowed(ColorType color) const {
        return IsListed(color) && (color != ColorType::Auxiliary || flags.includeAuxiliaryAP);
    }
    int Charge(ColorType color) const { return team.GetTeamActionPointsForColor(color); }

    void RemoveExcludedColors(Colors& colors) const {
        std::erase_if(colors, [&](ColorType color) { return !IsListed(color); });
    }
    void LimitColorList(Colors& colors) const;

    Colors GetAllColors() const;
    Colors GetHighestColors() const { return GetColorsWithMostAP(1); }
    Colors GetLowestColors() const { return GetColorsWithMostAP(-1); }
    Colors GetColorsWithMostAP(int sign) const;
    Colors GetChargedColors() const;
    Colors GetStrongestColors() const;
    Colors GetMostPresentColors() const;
    Colors GetRandomColors(Colors candidates, HString countName) const;
    Colors GetRandomCandidates(CustomColorSelectionType type, const Colors& defaults) const;
    void GetInputColors(Colors& colors, bool distinct) const;
    void GetBombColor(Colors& colors) const;

    Ranking RankBy(ColorSortOrder order) const;
    Ranking GetTeamColorSortableList() const;
    Ranking GetCharacterColorSortableList(const Character* character, int position) const;

    // The board, team and flags are references and must outlive the selection. GetColors fills
    // these fields by position, so their order here matters.
    GameModeGameBoard& board;
    const Team& team;
    const ColorInfoFlags& flags;
    // May be null; FillColors returns before reaching the types that read input tiles, a bomb or a
    // named count from it.
    Ability* ability;
    Character* owner;
    // Both sets stay empty in the passes that compute the exclude and include lists, so those
    // passes are not filtered themselves.
    EnumSet<ColorType> excluded = {};
    EnumSet<ColorType> includeOnly = {};
};

// Keeps one record per colour, the strongest. The whole record is replaced, so position and slot
// belong to the character who supplies the strength. With 40 at position 0, 55 at position 1 and
// 55 at position 2, the record of position 1 stays, since an equal strength does not overwrite.
void AddColorStrengthOverwrite(Ranking& ranking, const Ranking& records) {
    for (const ColorSortable& record : records) {
        const auto existing = std::ranges::find(ranking, record.color, &ColorSortable::color);
        if (existing == ranking.end()) {
            ranking.push_back(record);
        } else if (record.strength > existing->strength) {
            *existing = record;
        }
    }
}

void ColorSelection::FillColors(Colors& colors, CustomColorSelectionType type, HString randomCountName,
                                const Colors& defaults) const {
    using enum CustomColorSelectionType;
    const bool needsAbility = type == InputColors || type == InputColorsDistinct || type == BombColor ||
                              type == RandomColors || type == RandomColorsLimited || type == RandomChargedColors;
    // Leaves `colors` as the caller passed it, without even the tie limit.
    if (needsAbility && !ability) {
        return;
    }
    switch (type) {
        case InputColors: GetInputColors(colors, false); break;
        case InputColorsDistinct: GetInputColors(colors, true); break;
        case BombColor: GetBombColor(colors); break;
        case HighestColors: colors = GetHighestColors(); break;
        case LowestColors: colors = GetLowestColors(); break;
        case StrongestColors: colors = GetStrongestColors(); break;
        case ChargedColors: colors = GetChargedColors(); break;
        case MostPresentColors: colors = GetMostPresentColors(); break;
        case RandomColors:
        case RandomColorsLimited:
        case RandomChargedColors: colors = GetRandomColors(GetRandomCandidates(type, defaults), randomCountName); break;
        // The filter runs over the whole list, so it also removes excluded colours that were in
        // `colors` before the call.
        case AllColors:
            ColorInfo::GetAllColors(colors);
            RemoveExcludedColors(colors);
            break;
        default:
            // Reached for None, which is how plain configured colours are used.
            colors = defaults;
            RemoveExcludedColors(colors);
            break;
    }
    // Applies to every type, so with a tie order set even several input or random colours shrink
    // to one.
    LimitColorList(colors);
}

void ColorSelection::LimitColorList(Colors& colors) const {
    if (colors.size() <= 1) {
        return;
    }
    // max_element returns the first of equal values, so list order decides what is still tied:
    // charges of 4, 9 and 9 keep the second colour. The braces copy the element before the
    // assignment replaces the list that holds it.
    const auto keepFirstBest = [&](auto measure) { colors = {*std::ranges::max_element(colors, {}, measure)}; };
    // ColorOrder trusts the order the list already has and keeps its first entry. Orders without a
    // case here leave all the colours in place.
    switch (flags.breakTiesBy) {
        case ColorSortOrder::ColorOrder: colors.resize(1); break;
        case ColorSortOrder::HighestCharge: keepFirstBest([&](ColorType color) { return Charge(color); }); break;
        case ColorSortOrder::MatchStrength:
            keepFirstBest([&](ColorType color) { return team.GetTeamStrengthForColor(color); });
            break;
        default: break;
    }
}

// Differs from the static ColorInfo function of the same name: it walks the AP colours and drops
// those that IsAllowed refuses. Within this struct the unqualified name means this one.
Colors ColorSelection::GetAllColors() const {
    Colors colors;
    std::ranges::copy_if(ColorTypeC::kAPColors, std::back_inserter(colors),
                         [&](ColorType color) { return IsAllowed(color); });
    return colors;
}

// A sign of 1 finds the highest charge and -1 the lowest, and every colour that shares it is kept.
// Charges of 3, 7 and 7 give both sevens for 1; for -1 the values compared are -3, -7 and -7, so
// the 3 is kept. An empty pool counts as a charge of 0.
Colors ColorSelection::GetColorsWithMostAP(int sign) const {
    Colors colors = GetAllColors();
    // Taking the maximum of an empty range is undefined, so an empty list must not get past here.
    if (!colors.empty()) {
        const int extreme = Charge(std::ranges::max(colors, {}, [&](ColorType color) { return sign * Charge(color); }));
        std::erase_if(colors, [&](ColorType color) { return Charge(color) != extreme; });
    }
    return colors;
}

Colors ColorSelection::GetChargedColors() const {
    Colors colors = GetAllColors();
    std::erase_if(colors, [&](ColorType color) { return Charge(color) <= 0; });
    return colors;
}

Colors ColorSelection::GetStrongestColors() const {
    const Ranking ranking = RankBy(ColorSortOrder::MatchStrength);
    // Nothing is ranked when, for instance, every character is downed. Returning here also keeps
    // the upper bound of the clamp below from becoming -1.
    if (ranking.empty()) {
        return {ColorType::Black};
    }
    Colors colors;
    // Ranks may lie outside the list and are pulled to its ends: among 5 colours, rank 7 becomes 4
    // and rank -2 becomes 0.
    for (const int rank : flags.GetLimitByColourIndices(Count(ranking), ability, &board)) {
        ColorInfo::AddColor(colors, ranking[Clamp(rank, 0, Count(ranking) - 1)].color);
    }
    return colors;
}

// Gives a single colour, chosen only among those that the ranked characters contribute, not among
// all the tiles on the board.
Colors ColorSelection::GetMostPresentColors() const {
    const Ranking ranking = RankBy(ColorSortOrder::MostPresent);
    return {ranking.empty() ? ColorType::Black : ranking.front().color};
}

Colors ColorSelection::GetRandomCandidates(CustomColorSelectionType type, const Colors& defaults) const {
    Colors candidates;
    if (type == CustomColorSelectionType::RandomColorsLimited) {
        candidates = defaults;
    } else if (type == CustomColorSelectionType::RandomChargedColors) {
        // The tie is broken before anything is excluded.
        candidates = ColorSelection{board, team, flags, ability, owner}.GetChargedColors();
        // If the tie goes to a colour that is then excluded, no candidate is left, even though
        // another had the same charge.
        LimitColorList(candidates);
    } else {
        ColorInfo::GetAllColors(candidates);
    }
    RemoveExcludedColors(candidates);
    return candidates;
}

// Draws without putting back, until the count is reached or the candidates run out. A count of 0
// or less, or a named value that cannot be read, gives no colours.
Colors ColorSelection::GetRandomColors(Colors candidates, HString countName) const {
    Colors colors;
    if (int count = 0; ability->GetNamedValueAsInt(&board, countName, count)) {
        while (Count(colors) < count && !candidates.empty()) {
            // With 4 candidates, a draw of 10 picks index 2. A colour listed twice among the
            // candidates is twice as likely and can be drawn twice, as each pick erases just one
            // entry.
            colors.push_back(candidates[Random::Rules().Range(0, kRandomDrawBound) % Count(candidates)]);
            candidates.erase(std::ranges::find(candidates, colors.back()));
        }
    }
    return colors;
}

// Follows the order of the input tiles. Three tiles of one colour give three entries, or one when
// `distinct` is set; that check also counts colours already in the list.
void ColorSelection::GetInputColors(Colors& colors, bool distinct) const {
    for (const TileLocation loc : ability->GetInputTileList()) {
        const ColorType color = board.GetBoard().At(loc).GetColor();
        if (IsListed(color) && !(distinct && ListExtension::Contains(colors, color))) {
            colors.push_back(color);
        }
    }
}

void ColorSelection::GetBombColor(Colors& colors) const {
    if (const ColorType color = board.GetBoard().At(ability->GetBombLoc()).GetColor(); IsListed(color)) {
        colors.push_back(color);
    }
}

// The sort is stable, so equal colours stay in the order in which they first entered the ranking:
// by character, then by the order of that character's records.
Ranking ColorSelection::RankBy(ColorSortOrder order) const {
    Ranking ranking = GetTeamColorSortableList();
    const ColorSortableListComparator comparator{order, flags.breakTiesBy};
    StableSortWith(ranking, [&](const ColorSortable& a, const ColorSortable& b) { return comparator.Compare(a, b); });
    return ranking;
}

Ranking ColorSelection::GetTeamColorSortableList() const {
    const int side = team.GetTeamNumber();
    Ranking ranking;
    // The front character takes precedence over `charInput`, and the whole team is ranked only
    // when neither is set.
    if (flags.considerOnlyFrontCharacter) {
        const int front = board.GetActiveCharIndex(side);
        ranking = GetCharacterColorSortableList(board.GetCharacterPointer(side, front), front);
    } else if (flags.charInput) {
        const std::vector<int> chosen =
            TileCharacterEffectData::FindChars(&board, flags.charInput.get(), ability, owner);
        // Here the position is the place among the chosen characters, not an index in the team.
        // Charge still comes from `team`, whichever characters are chosen.
        for (int n = 0; n < Count(chosen); ++n) {
            AddColorStrengthOverwrite(ranking, GetCharacterColorSortableList(board.GetAbsoluteCharacter(chosen[n]), n));
        }
    } else {
        for (int n = 0; n < board.GetNumCharactersInTeam(side); ++n) {
            AddColorStrengthOverwrite(ranking, GetCharacterColorSortableList(board.GetCharacterPointer(side, n), n));
        }
    }
    // The tile count depends on the colour alone, so it is filled in once after merging.
    for (ColorSortable& record : ranking) {
        record.numTilesOnBoard = board.GetBoard().GetNumTilesOfColor(record.color);
    }
    return ranking;
}

Ranking ColorSelection::GetCharacterColorSortableList(const Character* character, int position) const {
    Ranking records;
    if (!character || character->IsDowned()) {
        return records;
    }
    const auto add = [&](ColorType color, int slot) {
        if (IsAllowed(color) && !(flags.excludeEmptyAPPools && Charge(color) < 1)) {
            records.push_back({color, character->GetModifiedColorStrength(color), Charge(color), position, slot});
        }
    };
    // A minion offers only the colours of its available abilities. Any other character is rated in
    // every allowed AP colour, and where it has no ability for one, the slot is recorded as 0.
    if (character->IsMinion()) {
        for (int slot = 0; slot < character->GetNumAbilities(); ++slot) {
            if (const Ability* minionAbility = character->GetAbility(slot);
                minionAbility && minionAbility->IsAvailable()) {
                add(minionAbility->GetColorType(), slot);
            }
        }
    } else {
        for (const ColorType color : ColorTypeC::kAPColors) {
            int slot = 0;
            int visibleSlot = 0;
            const bool hasAbility = character->GetAbilityIndexByColor(color, slot, visibleSlot);
            add(color, hasAbility ? slot : 0);
        }
    }
    return records;
}

}  // namespace

// Null without a board or when the team type translates to -1; GetColors then skips that pass.
Team* ColorInfo::GetRelativeTeam(GameModeGameBoard* board, TeamType teamType, int ownerTeam) {
    const int index = TeamTypeExtension::TranslateToTeamIndex(teamType, ownerTeam);
    return board && index != -1 ? board->GetTeam(index) : nullptr;
}

void ColorInfo::GetColors(GameModeGameBoard* board, int ownerTeam, Colors& colors, Character* owner, Ability* ability,
                          const AbilityEffect*) const {
    const StoredVariables* variables =
        owner && !storedVariableName.IsEmpty() ? owner->GetStoredVariables().get() : nullptr;
    Colors stored;
    if (variables) {
        variables->GetColorSet(storedVariableName, stored);
    }

    // These two must be complete before the main pass. Without a team for one of them its list
    // stays empty and restricts nothing.
    Colors excluded, includeOnly;
    if (const Team* team = GetRelativeTeam(board, customExcludeColorTeamType, ownerTeam)) {
        ColorSelection{*board, *team, customExcludeColorFlags, ability, owner}.FillColors(
            excluded, customExcludeColorType, customExcludeColorRandomNValueName, excludeColors);
    }
    if (const Team* team = GetRelativeTeam(board, customIncludeOnlyColorTeamType, ownerTeam)) {
        ColorSelection{*board, *team, customIncludeOnlyColorFlags, ability, owner}.FillColors(
            includeOnly, customIncludeOnlyColorType, customIncludeOnlyColorRandomNValueName, includeOnlyColors);
    }
    if (const Team* team = GetRelativeTeam(board, customColorTeamType, ownerTeam)) {
        const ColorSelection selection{*board,
                                       *team,
                                       customColorFlags,
                                       ability,
                                       owner,
                                       EnumSet<ColorType>::Of(excluded),
                                       EnumSet<ColorType>::Of(includeOnly)};
        // Once the owner's variables are consulted, the stored set replaces the base colours even
        // if it is empty. This last argument matters only for None and RandomColorsLimited.
        selection.FillColors(colors, customColorType, customColorRandomNValueName, variables ? stored : baseColors);
    }
}

}  // namespace tsr
