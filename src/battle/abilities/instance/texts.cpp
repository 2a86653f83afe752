/*
 * Chooses the localization tokens for an ability's names, descriptions and error messages and
 * turns them into text. Candidates are tried from the most specific source to the most general,
 * such as overrides, then major upgrade levels, then base data, and an empty token means to try
 * the next. Descriptions and error bodies also go through LocalizeAndSubstituteAbilityValues,
 * which fills in values for the ability's levels and owner, while names and error titles are only
 * localized. ShowActivatedMessage combines several of these lookups for the banner sent to the UI.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/display_query.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"

namespace tsr {

namespace {

using Code = AbilityActivationResult;
using Major = MajorAbilityUpgradeLevel;

// The token of the last major level reached that has one of this kind.
std::string AtLevel(const Ability& ability, HString Major::* kind, std::string_view token) {
    const int level = ability.GetUpgradeLevel();
    for (const Major& major : ability.baseData->GetMajorAbilityUpgradeLevels()) {
        if (major.level > level) {
            // Stopping here relies on the levels being in ascending order. At upgrade level 5,
            // with entries at 2, 4 and 6 of which the one at 4 is empty, the token from 2 is
            // returned. If none applies, the caller's token comes back.
            break;
        }
        if (!(major.*kind).IsEmpty()) {
            token = (major.*kind).ToString();
        }
    }
    return std::string(token);
}

// The first such token that a tile lays over this ability; empty when there is none.
std::string TokenFromTiles(const Ability& ability, GameModeGameBoard* board, const GameBoardTileBoard& grid,
                           std::string TileTextOverrides::* kind) {
    const DisplayQuery query;
    std::vector<TileLocation> locs;
    grid.FindAllAbilityLocOverrideTiles(board, ability.GetOwner(), locs);
    for (const TileLocation loc : locs) {
        const TileTextOverrides& texts = grid.At(loc).GetTexts();
        // The tile must address this ability's color and fill in the requested kind. A tile that
        // overrides only the description is passed over in a search for a name.
        if (texts.locOverrideAbilColor == ability.GetColorType() && !(texts.*kind).empty()) {
            return texts.*kind;
        }
    }
    return {};
}

// What "_Title" and "_Body" are appended to; empty for an outcome with no message of its own.
std::string_view MessageStem(Code code) {
    switch (code) {
        case Code::ConditionsNotMet: return "UI_AbilityConditionsNotMet";
        case Code::NotEnoughAP: return "UI_NotEnoughAP";
        case Code::NoAPChangeForAllyTeam: return "UI_NoAPChangeForAlly";
        case Code::NoAPChangeForEnemyTeam: return "UI_NoAPChangeForEnemy";
        case Code::NoAPChangeForEitherTeam: return "UI_NoAPChangeForEither";
        case Code::NotEnoughValidTiles: return "UI_NotEnoughValidTiles";
        case Code::NotEnoughValidCharacters: return "UI_NotEnoughValidCharacters";
        case Code::NotEnoughValidEffectsSets: return "UI_NotEnoughValidEffectsSets";
        case Code::NotEnoughValidPatternInputChoices: return "UI_NotEnoughValidPatternInputChoices";
        case Code::NotEnoughValidAbilities: return "UI_NotEnoughValidAbilities";
        case Code::NotEnoughValidTargets: return "UI_NotEnoughValidTargets";
        case Code::CannotDamage: return "UI_CannotDamage";
        case Code::CannotHeal: return "UI_CannotHeal";
        case Code::StatusChangeNotAllowed: return "UI_StatusChangeNotAllowed";
        case Code::StatusChangeNoValidTargets: return "UI_StatusChangeNoValidTargets";
        case Code::AbilityEffectPrevented: return "UI_AbilityEffectPrevented";
        default: return {};
    }
}

// A replacement wins over the built-in stem, and either gets the context suffix. NotEnoughAP with
// part "Body" and an owner effect context gives "UI_NotEnoughAP_Body_WithContext". If both are
// empty the result stays empty, without a suffix.
std::string ErrorToken(const ActivationResult& result, HString replacement, std::string_view part) {
    std::string token = replacement.ToString();
    if (const std::string_view stem = MessageStem(result.code); token.empty() && !stem.empty()) {
        token = fmt::format("{}_{}", stem, part);
    }
    return !token.empty() && result.HasOwnerEffectContext() ? token + "_WithContext" : token;
}

}  // namespace

std::string Ability::LocalizeAndSubstituteAbilityValues(GameModeGameBoard* board, std::string_view token,
                                                        const ActivationContext* context) const {
    // The token is localized first and the values are put into the resulting text, so each
    // language can place them where it needs them.
    return baseData->SubstituteAbilityText(xpLevel, GetUpgradeLevel(), LocalizationManager::GetString(token),
                                           GetOwner(), board, context, downLevelScale);
}

const std::string& Ability::GetBoardName() const {
    return overrideBoardName.empty() ? baseData->GetBoardName() : overrideBoardName;
}

std::string Ability::GetLocBoardName() const {
    return LocalizationManager::GetString(GetBoardName());
}

// Falls back to the ability's ordinary name token when no effect supplies a tile name.
std::string Ability::GetLocOverrideTileName() const {
    const std::string token = GetEffectLocOverride(LocOverrideType::Name);
    return LocalizationManager::GetString(token.empty() ? GetName() : token);
}

// Leaves name untouched when it returns false, so a caller can fill in a default first and let a
// tile replace it.
bool Ability::GetFinalAbilityNameFromBoard(GameModeGameBoard* board, GameBoardTileBoard& grid,
                                           std::string& name) const {
    const std::string token = TokenFromTiles(*this, board, grid, &TileTextOverrides::locOverrideAbilName);
    if (!token.empty()) {
        name = LocalizationManager::GetString(token);
    }
    return !token.empty();
}

// Same contract as the name lookup, but the text also gets its values substituted.
bool Ability::GetFinalAbilityDescFromBoard(GameModeGameBoard* board, GameBoardTileBoard& grid,
                                           std::string& text) const {
    const std::string token = TokenFromTiles(*this, board, grid, &TileTextOverrides::locOverrideAbilDesc);
    if (!token.empty()) {
        text = LocalizeAndSubstituteAbilityValues(board, token);
    }
    return !token.empty();
}

std::string Ability::GetLocDescription(GameModeGameBoard* board) const {
    return GetLocDescription(board, baseData->GetDescription());
}

std::string Ability::GetLocDescription(GameModeGameBoard* board, std::string_view token) const {
    // The upgrade level is applied first and the team-up variant is then derived from that result,
    // so team-up characters also get the description of their level. An ability without an owner
    // uses the plain token.
    const std::string atLevel = AtLevel(*this, &Major::abilityDescription, token);
    const Character* owner = GetOwner();
    return LocalizeAndSubstituteAbilityValues(
        board, owner && owner->IsTeamUpCharacter() ? TeamUpDescriptionToken(atLevel) : atLevel);
}

// An alternate token is used as it stands, without the upgrade level or team-up steps; those apply
// only in the fallback.
std::string Ability::GetLocAlternateTileDescription(GameModeGameBoard* board) const {
    const std::string& token = baseData->GetAlternateTileDescription();
    return token.empty() ? GetLocDescription(board) : LocalizeAndSubstituteAbilityValues(board, token);
}

std::string Ability::GetLocOverrideTileDescription(GameModeGameBoard* board) const {
    const std::string token = GetEffectLocOverride(LocOverrideType::Desc);
    return token.empty() ? GetLocDescription(board) : LocalizeAndSubstituteAbilityValues(board, token);
}

std::string Ability::GetLocTrapDescriptionAllyMatch(GameModeGameBoard* board) const {
    return LocalizeAndSubstituteAbilityValues(
        board, AtLevel(*this, &Major::trapDescriptionAllyMatch, baseData->GetTrapDescriptionAllyMatch()));
}

std::string Ability::GetLocTrapDescriptionEnemyMatch(GameModeGameBoard* board) const {
    return LocalizeAndSubstituteAbilityValues(
        board, AtLevel(*this, &Major::trapDescriptionEnemyMatch, baseData->GetTrapDescriptionEnemyMatch()));
}

// Empty means there is no override. Callers rely on that to choose their own fallback.
std::string Ability::GetBoardDescriptionOverride() const {
    return overrideBoardDescription.empty() ? AtLevel(*this, &Major::boardDescription, {}) : overrideBoardDescription;
}

std::string Ability::GetBoardDescription() const {
    const std::string token = GetBoardDescriptionOverride();
    return token.empty() ? baseData->GetBoardDescription() : token;
}

std::string Ability::GetLocBoardDescription(GameModeGameBoard* board) const {
    const std::string token = GetBoardDescriptionOverride();
    // The fallback goes through GetLocDescription, so a major level's abilityDescription can still
    // replace the base board description. An override token skips that step.
    return token.empty() ? GetLocDescription(board, baseData->GetBoardDescription())
                         : LocalizeAndSubstituteAbilityValues(board, token);
}

std::string Ability::GetEffectLocOverride(LocOverrideType type) const {
    // The enum's value is used as the index, so the getters must stay in the order of
    // LocOverrideType.
    static constexpr std::array kGetters = {
        &AbilityEffect::GetTileNameOverride, &AbilityEffect::GetTileDescriptionOverride,
        &AbilityEffect::GetTileFriendlyPreambleOverride, &AbilityEffect::GetTileEnemyPreambleOverride};
    const auto getter = At(kGetters, static_cast<int>(type));
    // The first effect in the list with a non-empty override decides, so the order of effects
    // matters.
    for (const auto& effect : baseData->GetEffectsList()) {
        if (std::string token = (*effect.*getter)(this, GetOwner()); !token.empty()) {
            return token;
        }
    }
    return {};
}

bool Ability::GetLocErrorMessage(GameModeGameBoard* board, std::string& title, std::string& body,
                                 const ActivationResult& result) const {
    AbilityCoreData::ErrorTitleAndBody replacement;
    const auto* listed = baseData->GetActivationErrorOverride(result.code);
    // For StatusChangeImmuneCharacter the listed override is ignored. That code has no stem
    // either, so both tokens stay empty and the method returns false.
    if (listed && result.code != Code::StatusChangeImmuneCharacter) {
        replacement = *listed;
    }
    const std::string titleToken = ErrorToken(result, replacement.title, "Title");
    const std::string bodyToken = ErrorToken(result, replacement.body, "Body");
    // Points into result, so it is valid only as long as the caller's result is.
    const ActivationContext* context = result.HasOwnerEffectContext() ? &result.context : nullptr;
    title = titleToken.empty() ? "" : LocalizationManager::GetString(titleToken);
    body = bodyToken.empty() ? "" : LocalizeAndSubstituteAbilityValues(board, bodyToken, context);
    // Both parts are needed for a message. The two output strings are overwritten even when this
    // returns false.
    return !title.empty() && !body.empty();
}

void Ability::ShowActivatedMessage(GameModeGameBoard* board, const GameBoardEventPtr&, Character* owner,
                                   ActivatedMessage& message) const {
    const Character& speaker = Deref(owner);
    // Without this flag the name and location already in the message are sent on unchanged.
    if (message.setAbilityNameAndLocationFromBoard) {
        if (message.isCountdownActivation) {
            message.abilityName = GetLocOverrideTileName();
        } else {
            message.abilityName = GetBoardName().empty() ? GetLocName() : GetLocBoardName();
        }
        // Runs after the default name is chosen, since a tile's override must win and a failed
        // lookup keeps the default.
        GetFinalAbilityNameFromBoard(board, board->GetBoard(), message.abilityName);
        // Only an AI character's countdown points at a tile. It uses the bombLoc recorded by the
        // bomb delegates before their effects run; other activations get an invalid location.
        const bool pointsAtTile = message.isCountdownActivation && speaker.IsAICharacter();
        message.tileLocation = pointsAtTile ? bombLoc : TileLocation::CreateInvalid();
    }
    board->SendUIForAbilityActivatedMessage(
        message.characterID, message.abilityName, message.abilityColor, message.playOverride, message.tileLocation,
        speaker.GetTeamIndex(), speaker.GetCharIndex(), speaker.IsTeamUpCharacter(), message.isEventActivation,
        message.isCountdownActivation, message.isSupportActivation, message.uiIPhase, message.uiIPostPhase,
        message.preBannerDelay, message.postBannerDelay);
}

}  // namespace tsr
