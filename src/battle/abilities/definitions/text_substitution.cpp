/*
 * Replaces the tokens in an ability's text with localized names, numbers and lists.
 * SubstituteAbilityText runs the steps in turn on one string, so text put in by an earlier step is
 * seen by the later ones. Named values can be filled without a battle, while names, damage, colors
 * and the activation context need a BoardInfo, which exists only when both teams, the owner, the
 * active character and the target are there. Characters affected by a tile are filled by a
 * separate call, because that needs the tile.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/display_query.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

namespace {

// Shown wherever a character is asked for and there is none.
constexpr std::string_view kNobodyToken = "Abil_Character_Name_Text_Sub_None";

std::string Localize(std::string_view token) {
    return LocalizationManager::GetString(token);
}

// The character's name is itself a token, so it goes through localization like the fallback.
std::string NameOf(const Character* character) {
    return Localize(character ? std::string_view(character->GetName()) : kNobodyToken);
}

std::string NameOf(ColorType color) {
    return Localize(ColorTypeExtension::ToLocToken(color));
}

// The text is made only when the token is there.
void Fill(std::string& text, std::string_view token, const auto& makeText) {
    // An empty token would be found in any text, so it is turned away first. The text is made once
    // and put in at each place where the token stands.
    if (!token.empty() && Contains(text, token)) {
        text = ReplaceAll(text, token, makeText());
    }
}

void FillNumber(std::string& text, std::string_view token, int number) {
    Fill(text, token, [&] { return LocalizationManager::FormatNumber(number); });
}

// The battle as the owner sees it.
struct BoardInfo {
    // The members are references, so an instance is meant for a single substitution and must not
    // outlive the lists and characters it points to.
    const std::vector<Character*>& allies;
    const std::vector<Character*>& enemies;
    const Character& active;
    const Character& target;
};

// Gives nothing unless all parts are there, so the steps that take a BoardInfo use its members
// without null checks. A result also proves that board and owner are not null, which
// SubstituteAbilityText relies on.
std::optional<BoardInfo> FillBoardSubstitutionInfo(const GameModeGameBoard* board, const Character* owner) {
    if (!board || board->GetNumCharactersInTeam(kPlayerTeam) == 0 || board->GetNumCharactersInTeam(kEnemyTeam) == 0 ||
        !owner || !owner->GetTeam() || !owner->GetOpposingTeam()) {
        return {};
    }
    const Character* active = board->GetActiveCharacterPointer();
    const Character* target = board->GetTargetCharacterPointer(-1);
    if (!active || !target) {
        return {};
    }
    const auto& players = board->ListRegularCharacters(kPlayerTeam);
    const auto& others = board->ListRegularCharacters(kEnemyTeam);
    // For an owner that the player does not control, the lists are swapped and so are the active
    // character and the target. Allies and the active character are thereby on the owner's own
    // side in either case.
    return owner->GetTeam()->isPlayerControlled ? BoardInfo{players, others, *active, *target}
                                                : BoardInfo{others, players, *target, *active};
}

// A multiplier of 0 means that no scaling is set, and the number is shown as it is. Otherwise 250
// with multiplier 1 and divisor 100 gives 2, since the division drops the rest. The product is
// made in 64 bits, because 2,000,000,000 times 10 does not fit an int. A divisor of 0 shows 0
// instead of dividing.
std::string Display(const AbilityValueInt& format, int number) {
    if (format.displayMultiplier == 0) {
        return LocalizationManager::FormatNumber(number);
    }
    const int64_t scaled = int64_t{number} * format.displayMultiplier;
    return LocalizationManager::FormatNumber(format.displayDivisor == 0 ? int64_t{0} : scaled / format.displayDivisor);
}

// A multiplier of 0 has no special meaning here and gives 0, unlike for whole numbers. With
// multiplier 100, 0.125 is shown as 12.5 if at least one decimal place is allowed; a negative
// number of places counts as none.
std::string Display(const AbilityValueFloat& format, float number) {
    // As many decimals as the value has, up to its places: "1,26" and "2" rather than "2,00".
    return LocalizationManager::FormatDecimal(number * format.displayMultiplier,
                                              std::max(format.displayDecimalPlaces, 0), true);
}

void SubstituteNamedValues(std::string& text, const AbilityBaseData& data, const GameModeGameBoard* board,
                           const Character* owner, int xpLevel, int upgradeLevel, float scale) {
    for (const auto& [name, value] : data.GetNamedValuesTable()) {
        // A cheap test on the bare name, which both token forms contain, so values that the text
        // does not mention are not computed.
        if (!Contains(text, name.ToString())) {
            continue;
        }
        std::string shown;
        // The kind of the entry picks the reader as well as the display rules. An entry of neither
        // kind is passed over and its token stays in the text.
        if (const auto* whole = As<AbilityValueInt>(value.Value)) {
            int number = 0;
            data.GetNamedValueAsInt(board, owner, name, xpLevel, upgradeLevel, number, false, scale, false);
            shown = Display(*whole, number);
        } else if (const auto* fraction = As<AbilityValueFloat>(value.Value)) {
            float number = 0;
            data.GetNamedValueAsFloat(board, owner, name, xpLevel, upgradeLevel, number, scale);
            shown = Display(*fraction, number);
        } else {
            continue;
        }
        // Both spellings are served: with a shown value of 120, "${Damage}" and "%Damage" each
        // become 120. The braced form goes first, then the short one.
        text = ReplaceAll(ReplaceAll(text, "${" + name.ToString() + "}", shown), "%" + name.ToString(), shown);
    }
}

// Null while nobody who can still be hit has dealt damage.
const Character* HardestHitter(const std::vector<Character*>& side) {
    // Starting from 0 with a strict comparison leaves out those who have dealt nothing and keeps
    // the earlier one on a tie: of 300, 500 and 500 the second is chosen. A character that cannot
    // take damage is skipped even with the highest total.
    const Character* best = nullptr;
    for (const Character* character : side) {
        if (character->CanTakeDamage(false, false, false) &&
            character->GetBattleDamageDoneToEnemyTeam() > (best ? best->GetBattleDamageDoneToEnemyTeam() : 0)) {
            best = character;
        }
    }
    return best;
}

// The two searches for the hardest hitter run only if their token is in the text, as they sit
// inside the lambdas. When a search finds nobody, NameOf turns the null into the text for no
// character.
void SubstituteCharacterNames(std::string& text, const BoardInfo& info) {
    Fill(text, "${ActiveCharName}", [&] { return NameOf(&info.active); });
    Fill(text, "${TargetCharName}", [&] { return NameOf(&info.target); });
    Fill(text, "${AllyMostDamageDoneCharName}", [&] { return NameOf(HardestHitter(info.allies)); });
    Fill(text, "${EnemyMostDamageDoneCharName}", [&] { return NameOf(HardestHitter(info.enemies)); });
}

void SubstituteCharacterCategories(std::string& text, const BoardInfo& info) {
    const auto fillSide = [&](const auto& side, std::string_view heroesToken, std::string_view villainsToken) {
        int heroes = 0;
        int villains = 0;
        for (const Character* character : side) {
            // Heroes are tested first, so a character in both categories counts as a hero only,
            // and one in neither is not counted.
            if (character->IsInCategory("Hero")) {
                ++heroes;
            } else if (character->IsInCategory("Villain")) {
                ++villains;
            }
        }
        FillNumber(text, heroesToken, heroes);
        FillNumber(text, villainsToken, villains);
    };
    fillSide(info.allies, "${NumAllyHeroes}", "${NumAllyVillains}");
    fillSide(info.enemies, "${NumEnemyHeroes}", "${NumEnemyVillains}");
}

// The totals are computed before FillNumber looks for the token, so they cost a pass over each
// side even if the text does not use them. The caller avoids this for texts without "${".
void SubstituteInflictedDamage(std::string& text, const BoardInfo& info) {
    const auto total = [](const auto& side) {
        int sum = 0;
        for (const Character* character : side) {
            sum += character->GetBattleDamageDoneToEnemyTeam();
        }
        return sum;
    };
    FillNumber(text, "${ActiveCharInflictedDamage}", info.active.GetBattleDamageDoneToEnemyTeam());
    FillNumber(text, "${TargetCharInflictedDamage}", info.target.GetBattleDamageDoneToEnemyTeam());
    FillNumber(text, "${TotalAllyInflictedDamage}", total(info.allies));
    FillNumber(text, "${TotalEnemyInflictedDamage}", total(info.enemies));
}

void SubstituteParameterizedColors(std::string& text, const AbilityBaseData& data, GameModeGameBoard* board,
                                   Character& owner) {
    // Declared ahead of the loop and not read again, so it stays alive around the GetColors calls
    // below.
    const DisplayQuery query;
    // The tokens come from the ability's data and may have any form, so this step does not depend
    // on "${" being in the text.
    for (const ColorInfoDescription& token : data.colorDescTokens) {
        Fill(text, token.subToken.ToString(), [&] {
            std::vector<ColorType> colors;
            if (token.colorInfo) {
                token.colorInfo->GetColors(board, owner.GetTeamIndex(), colors, &owner, nullptr);
            }
            // One color is shown even if several are found, namely the first. Black stands in when
            // the list is empty, which includes a token without colorInfo.
            return NameOf(colors.empty() ? ColorType::Black : colors.front());
        });
    }
}

// The variable's result is not tested, as an unknown name and an empty set both leave the list
// empty and are shown as no character. The board may be null here; LocalizeNames copes with that.
std::string DescribeCharacterSet(const StoredVariables& variables, HString name, GameModeGameBoard* board) {
    std::vector<int> characters;
    variables.GetCharacterSet(name, characters);
    return characters.empty() ? Localize(kNobodyToken) : AbilityBaseData::LocalizeNames(board, characters);
}

std::string DescribeColorSet(const StoredVariables& variables, HString name) {
    std::vector<ColorType> colors;
    variables.GetColorSet(name, colors);
    std::vector<std::string> names;
    for (const ColorType color : colors) {
        // Colors outside kAPColors are left out of the names.
        if (ListExtension::Contains(ColorTypeC::kAPColors, color)) {
            names.push_back(NameOf(color));
        }
    }
    return colors.empty() ? Localize("Abil_Color_Text_Sub_None") : Join(names, ", ");
}

// Needs the owner's variables but no BoardInfo, so it also works outside a complete battle.
void SubstituteStoredVariables(std::string& text, const AbilityBaseData& data, GameModeGameBoard* board,
                               const StoredVariables& variables) {
    for (const auto& description : data.storedVariableDescTokens) {
        const HString name = description.storedVariableName;
        Fill(text, description.subToken.ToString(), [&] {
            int whole = 0;
            float fraction = 0;
            switch (description.storedVariableType) {
                // A number that was not stored is shown as 0. For a type not handled here the
                // token is replaced by itself and so stays visible in the text.
                case StoredVariableType::Int: return ToText(variables.GetInt(name, whole) ? whole : 0);
                case StoredVariableType::Float: return ToText(variables.GetFloat(name, fraction) ? fraction : 0);
                case StoredVariableType::CharacterSet: return DescribeCharacterSet(variables, name, board);
                case StoredVariableType::ColorSet: return DescribeColorSet(variables, name);
                default: return description.subToken.ToString();
            }
        });
    }
}

// The prefix leads to three localized parts. If header, divider and footer were "(", ", " and ")",
// the names A and B would give "(A, B)".
std::string FrameList(const std::vector<std::string>& names, const std::string& prefix) {
    return Localize(prefix + "_Header") + Join(names, Localize(prefix + "_Divider")) + Localize(prefix + "_Footer");
}

// Owners and ability names are collected side by side, so the same position in both lists belongs
// to the same effect. An effect that is null or has no ability adds to neither.
void SubstituteActivationContext(std::string& text, const ActivationContext& context) {
    std::vector<std::string> owners;
    std::vector<std::string> names;
    for (const OwnerEffectPtr& effect : context.ownerEffects) {
        if (!effect || !effect->GetAbility()) {
            continue;
        }
        owners.push_back(NameOf(effect->GetAbility()->GetOwner()));
        names.push_back(effect->GetAbility()->GetLocName());
        // Compares addresses, which works because the loop variable is a reference into the list.
        // The first element is also the first one collected, so front() of both lists belongs to
        // it.
        if (&effect == &context.ownerEffects.front()) {
            text = LocalizationManager::Replace(text, "${OwnerEffectFirstAbilityOwner}", owners.front());
            text = LocalizationManager::Replace(text, "${OwnerEffectFirstAbilityName}", names.front());
        }
    }
    // Without a usable effect the list tokens are left as they are, rather than showing a header
    // and footer around nothing.
    if (!owners.empty()) {
        Fill(text, "${OwnerEffectAllAbilityOwners}",
             [&] { return FrameList(owners, "UI_ActivationContext_AllAbilityOwners"); });
        Fill(text, "${OwnerEffectAllAbilityNames}",
             [&] { return FrameList(names, "UI_ActivationContext_AllAbilityNames"); });
    }
}

// Empty unless a team-mate has the same name.
std::string PositionSuffix(const GameModeGameBoard* board, const Character& character) {
    const int team = character.GetTeamIndex();
    const bool hasNamesake = std::ranges::any_of(board->ListRegularCharacters(team), [&](const Character* other) {
        // The character itself is in the list and would match its own name, so it is excluded by
        // address.
        return other != &character && other->GetName() == character.GetName();
    });
    if (!hasNamesake) {
        return {};
    }
    // The active character of the team counts as the front. The suffix depends on where this
    // character stands and not on where its namesake is.
    const int front = board->GetActiveCharIndex(team);
    if (character.GetCharIndex() == front) {
        return Localize("UI_GameBoard_CharacterPositionDescSuffix_Front");
    }
    int middle = 0;
    // The search begins with the one after the front in display order. Whoever it finds is the
    // middle, and any other character that is not in front is called the back.
    board->FindAndGetFirstChar(team, board->GetNextCharacterInDisplayOrder(team, front), middle, false, false);
    return Localize(character.GetCharIndex() == middle ? "UI_GameBoard_CharacterPositionDescSuffix_Middle"
                                                       : "UI_GameBoard_CharacterPositionDescSuffix_Back");
}

}  // namespace

// The text is taken by value and worked on as one string through all steps. Only the named values
// use the levels and the scale, and they come first because they need neither board nor owner.
std::string AbilityBaseData::SubstituteAbilityText(int xpLevel, int upgradeLevel, std::string text, Character* owner,
                                                   GameModeGameBoard* board, const ActivationContext* context,
                                                   float downLevelScale) const {
    SubstituteNamedValues(text, *this, board, owner, xpLevel, upgradeLevel, downLevelScale);
    const std::optional<BoardInfo> info = FillBoardSubstitutionInfo(board, owner);
    // The three steps inside know only tokens that start with "${", so a text without it skips
    // them. Color and variable tokens are defined by the data and are handled outside this test.
    if (info && Contains(text, "${")) {
        SubstituteCharacterNames(text, *info);
        SubstituteCharacterCategories(text, *info);
        SubstituteInflictedDamage(text, *info);
    }
    if (info) {
        SubstituteParameterizedColors(text, *this, board, *owner);
    }
    // This runs without info, so the board passed on may be null.
    if (owner && owner->GetStoredVariables()) {
        SubstituteStoredVariables(text, *this, board, *owner->GetStoredVariables());
    }
    if (info && context) {
        SubstituteActivationContext(text, *context);
    }
    return text;
}

// Each token is answered by the first owner effect on the tile that matches its tag and yields at
// least one name. A token without a tag accepts any effect. If none yields a name, the text for no
// character is shown.
std::string AbilityBaseData::SubstituteAffectedChars(GameModeGameBoard* board, const GameBoardTile& tile,
                                                     std::string text) const {
    const DisplayQuery query;
    for (const TileAffectedCharsDescription& token : tileAffectedCharsDescTokens) {
        Fill(text, token.subToken.ToString(), [&] {
            for (const OwnerEffectPtr& effect : tile.GetOwnerEffects()) {
                if (effect && (token.tagName.IsEmpty() || token.tagName == effect->GetTagName())) {
                    // An effect that matches but affects nobody does not end the search, so a
                    // later one can still supply the names.
                    if (std::string names = LocalizeNames(board, effect->GetAffectedChars(board)); !names.empty()) {
                        return names;
                    }
                }
            }
            return Localize(kNobodyToken);
        });
    }
    return text;
}

// Indices that lead to no character are dropped, and a null board drops them all, which gives an
// empty text. Callers that want a text for nobody have to add it themselves, as
// SubstituteAffectedChars does.
std::string AbilityBaseData::LocalizeNames(GameModeGameBoard* board, const std::vector<int>& absoluteIndices) {
    std::vector<std::string> names;
    for (const int index : absoluteIndices) {
        if (const Character* character = board ? board->GetAbsoluteCharacter(index) : nullptr) {
            // The suffix is joined on directly, so any space before it has to be part of the
            // localized text.
            names.push_back(NameOf(character) + PositionSuffix(board, *character));
        }
    }
    return Join(names, ", ");
}

}  // namespace tsr
