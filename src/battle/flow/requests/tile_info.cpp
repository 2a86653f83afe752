/*
 * Builds the information panel for one board tile and queues it for drawing.
 * QueueShowTileInfoPanel collects names, texts and team totals at the time of the request, lets
 * AddAbilityOfTile add the ability behind the tile or call the panel off, and hands the finished
 * TileInfo to the draw command. MakeTileNameOrDescString picks a localization token from the
 * tile's state and fills the placeholders in its text. The tile's own description has to be made
 * before the ability is added, because the ability's text falls back on it.
 */
#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/abilities/ability.h"
#include "battle/board/ftue_active_step_native_state.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_help.h"
#include "battle/flow/picture_keys.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "content/records/old_ftue_records.h"
#include "core/display/aspect_ratio_util.h"
#include "core/math/math_utils.h"
#include "engine/reflect/enum.h"
#include "engine/text/strings.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// Why the panel shows an ability.
enum class AbilityContext { AbilityForCountdownTile, AbilityForTrapTile, AbilityForTargetTile };

// By the team of the ability's owner.
constexpr std::array kaCountdownTileDesc = {"UI_TIP_FriendlyCountdownTile_Desc", "UI_TIP_EnemyCountdownTile_Desc"};
// Chosen when the ability turns its preamble off. As in the list above, the owner's team index
// picks the entry.
constexpr std::array kaCountdownTileDescNoPreamble = {"UI_TIP_FriendlyNoPreambleCountdownTile_Desc",
                                                      "UI_TIP_EnemyNoPreambleCountdownTile_Desc"};
constexpr std::array kaTrapTileDesc = {"UI_TIP_FriendlyTrapTile_Desc", "UI_TIP_EnemyTrapTile_Desc"};

std::string Localize(std::string_view token) {
    return LocalizationManager::GetString(token);
}

// Works the value out only for a text that asks for it.
template <class Value>
void Substitute(std::string& text, std::string_view token, Value value) {
    if (Contains(text, token)) {
        // The callable may return a number or a string: 12 becomes the text 12, and a name goes in
        // as it is.
        text = LocalizationManager::Replace(text, token, fmt::to_string(value()));
    }
}

void SubstituteColorTokens(std::string& text, const GameModeGameBoard& rules, ColorType color) {
    // Kept as a lambda so that the search runs only for a text with one of the two tokens. It
    // looks at the player's team whoever owns the tile, and turns kNoCharacter into null so that
    // both uses need just one check.
    const auto strongest = [&]() -> const Character* {
        const int slot = rules.GetStrongestCharacterForColor(kPlayerTeam, color, false);
        return slot == kNoCharacter ? nullptr : rules.GetCharacter(kPlayerTeam, slot);
    };
    // With no character for the color the token is replaced by nothing, so it does not show up raw
    // in the panel.
    Substitute(text, "%HighestColorStrength", [&] { return strongest() ? Localize(strongest()->GetName()) : ""; });
    Substitute(text, "%ColorStrengthValue", [&] {
        return strongest() ? Character::GetDamageDescriptionFromColorStrength(
                                 static_cast<float>(strongest()->GetModifiedColorStrength(color)), 1)
                           : "";
    });
}

void SubstituteSpecialTileTokens(std::string& text, GameModeGameBoard& rules, const GameBoardTile& tile) {
    // The getter is a pointer to a member of the rules and is called only if the tile has the
    // subtype and the text has the token. The result is rounded and kept from going below zero:
    // 2.6 shows as 3, and -1 as 0. For a tile without the subtype the token stays in the text.
    const auto amount = [&](TileSubType subType, std::string_view token, auto getter) {
        if (tile.GetSubTypes().HasSubType(subType)) {
            Substitute(text, token,
                       [&] { return std::max(0, MathUtils::RoundToInt(static_cast<float>((rules.*getter)(tile)))); });
        }
    };
    amount(TileSubType::Blade, "%BladeDamageIncrease", &GameModeGameBoard::GetDamageIncreaseForBladeTile);
    amount(TileSubType::Shield, "%ShieldDamageReduction", &GameModeGameBoard::GetDamageReductionForShieldTile);
    amount(TileSubType::DamageOverTime, "%DamageOverTime", &GameModeGameBoard::GetDamageForDamageOverTimeTile);
    amount(TileSubType::Minion, "%MinionStrength", &GameModeGameBoard::GetStrengthForMinionTile);
    amount(TileSubType::Minion, "%MinionDamage", &GameModeGameBoard::GetDamageForMinionTile);
    if (tile.GetSubTypes().HasSubType(TileSubType::Countdown)) {
        Substitute(text, "%CountdownRemainingTurns", [&] { return tile.counterTurnsLeft; });
    }
    // The target is looked up only if the tile both uses a target and has one. With none found,
    // the name token is left as it stands.
    if (const Character* target =
            tile.DoesUseTarget() && tile.HasTarget() ? tile.GetTargetCharacter(&rules) : nullptr) {
        Substitute(text, "${InvisibleCharName}", [&] { return Localize(target->GetName()); });
    }
    if (const Character* owner = tile.HasOwner() ? tile.GetOwnerCharacter(&rules) : nullptr) {
        Substitute(text, "${TileOwnerName}", [&] { return Localize(owner->GetName()); });
    }
    // Comes last and works on the text as filled so far, replacing the whole string with its
    // result.
    if (!tile.ownerEffects.empty()) {
        text = tile.GetSubstitutedOwnerEffectsTokens(&rules, text);
    }
}

void SubstituteChargedTokens(std::string& text, const GameModeGameBoard& rules, const GameBoardTile& tile) {
    // For a value of 250 the tokens below give, in order, 2 as multiplier, 50 as remainder, 5 as
    // tenths, 2.5 as decimal, 250 as percent and 150 as the additional percent. The closing brace
    // in each token keeps a short name from matching the start of a longer one.
    const auto percent = [&] { return rules.GetPercentMultiplierForChargedTile(tile); };
    Substitute(text, "${ChargedMultiplier}", [&] { return percent() / 100; });
    Substitute(text, "${ChargedMultiplierRemainder}", [&] { return percent() % 100; });
    Substitute(text, "${ChargedMultiplierRemainderTenths}", [&] { return percent() % 100 / 10; });
    Substitute(text, "${ChargedMultiplierDecimal}", [&] { return static_cast<float>(percent()) / 100; });
    Substitute(text, "${ChargedPercentMultiplier}", percent);
    Substitute(text, "${ChargedPercentAdditional}", [&] { return percent() - 100; });
    Substitute(text, "${ChargedExtraAP}", [&] { return rules.GetExtraAPForChargedTile(tile); });
}

bool DoesTutorialDisablePanel(const GameModeGameBoard& rules) {
    // On a widescreen display neither the tutorial nor its active step can close the panel, and
    // the game state is not read.
    if (AspectRatioUtil::CurrentAspectRatioIsWidescreen()) {
        return false;
    }
    const GameStateData& state = Deref(GameStateData::GetInstance());
    if (const BattleTutorial* tutorial = BattleTutorial::Find(); tutorial && !tutorial->IsFTUEFinished()) {
        std::vector<const MissionFTUETurn*> turns;
        tutorial->GetMissionFTUETurns(state.gameBoardMission, rules.playerTurnsSinceInit,
                                      rules.extraTurnsSincePlayerTurnStarted, turns);
        // Several turns may apply at once, and one that disables the panel is enough.
        if (std::ranges::any_of(turns, &MissionFTUETurn::disableTileInfoPanel)) {
            return true;
        }
    }
    // A second source, asked even when there is no tutorial or it has finished. The step state may
    // be null, which leaves the panel allowed.
    return state.ftueActiveStepNativeState && state.ftueActiveStepNativeState->disableTileInfoPanel;
}

// As far as the player can see.
bool LeadsToAbility(const GameBoardTile& tile) {
    const TileSubTypeSet& seen = tile.GetSubTypeAppearanceToTeam(kPlayerTeam);
    // Looks alone are not enough: each needs a matching delegate. A tile that counts may hold its
    // ability as a counter or as a trap, so either delegate will do for it.
    return (seen.IsCountingSubType() && (tile.HasValidCounterDelegate() || tile.HasValidTrapDelegate())) ||
           (seen.HasSubType(TileSubType::Trap) && tile.HasValidTrapDelegate()) ||
           (seen.HasSubType(TileSubType::Target) && tile.HasValidTargetDelegate());
}

// Counting comes before the other two, so a tile that both counts and is a trap is described as a
// countdown. The countdown is also the answer for a tile that fits none of the tests.
AbilityContext ContextOf(const GameBoardTile& tile) {
    const TileSubTypeSet& subTypes = tile.GetSubTypes();
    if (!subTypes.IsCountingSubType() && subTypes.HasSubType(TileSubType::Trap)) {
        return AbilityContext::AbilityForTrapTile;
    }
    if (!subTypes.IsCountingSubType() && subTypes.HasSubType(TileSubType::Target)) {
        return AbilityContext::AbilityForTargetTile;
    }
    return AbilityContext::AbilityForCountdownTile;
}

std::string DescribeCountdown(const GameBoardTile& tile, const Ability& ability, int team, const std::string& desc) {
    const std::string& preamble =
        team == kPlayerTeam ? tile.GetLocOverrideTileFriendlyPreamble() : tile.GetLocOverrideTileEnemyPreamble();
    // The ability's wish for no preamble comes first, even if the tile has an override for this
    // side. Next comes the tile's own preamble, and the standard text is used only when that is
    // empty.
    std::string text = ability.GetDisableTIPPreamble() ? Localize(At(kaCountdownTileDescNoPreamble, team))
                       : preamble.empty()              ? Localize(At(kaCountdownTileDesc, team))
                                                       : Localize(preamble);
    // Put in before the turns are filled, so that a countdown token inside the ability's own
    // description is replaced as well.
    text = ReplaceAll(text, "%AbilityDesc", desc);
    if (tile.GetSubTypes().IsCountingSubType()) {
        Substitute(text, "%CountdownRemainingTurns", [&] { return tile.counterTurnsLeft; });
    }
    return text;
}

std::string DescribeTrap(GameModeGameBoard& rules, const GameBoardTile& tile, const Ability& ability, int team,
                         const std::string& desc, const std::string& panelDesc) {
    constexpr std::string_view kAllyMatch = "${TrapDescAllyMatch}";
    constexpr std::string_view kEnemyMatch = "${TrapDescEnemyMatch}";
    // The description goes in first, so the match tokens looked for below may come from the
    // template or from the description.
    std::string text = ReplaceAll(Localize(At(kaTrapTileDesc, team)), "${AbilityDesc}", desc);
    // While the tile is frozen, a text that speaks of matches gives way to the panel's own
    // description. A text without either token is kept.
    if (tile.IsActionFrozen() && (Contains(text, kAllyMatch) || Contains(text, kEnemyMatch))) {
        return panelDesc;
    }
    Substitute(text, kAllyMatch, [&] { return ability.GetLocTrapDescriptionAllyMatch(&rules); });
    Substitute(text, kEnemyMatch, [&] { return ability.GetLocTrapDescriptionEnemyMatch(&rules); });
    return text;
}

void AddAbility(TileInfo& info, GameModeGameBoard& rules, Ability& ability, const Character& owner,
                const GameBoardTile& tile) {
    // Adds no entry but does not stop the panel, which then opens with the tile's own texts.
    if (!ability.HasOwner()) {
        return;
    }
    const AbilityContext context = ContextOf(tile);
    const bool isTrap = context == AbilityContext::AbilityForTrapTile;
    const int team = owner.GetTeamIndex();
    std::string name;
    // This fallback stays in use for a frozen trap, whose name is left empty too.
    std::string desc = info.desc;
    if (!isTrap || !tile.IsActionFrozen()) {
        // The tile's own override goes first. After that a trap is named by the ability's ordinary
        // name, other tiles by the name the ability has for its tiles. The description below is
        // chosen in the same order.
        name = !tile.GetLocOverrideTileName().empty() ? tile.GetLocalizedOverrideTileName(&ability)
               : isTrap                               ? ability.GetLocName()
                                                      : ability.GetLocOverrideTileName();
        desc = !tile.GetLocOverrideTileDesc().empty() ? tile.GetLocalizedOverrideTileDescription(&rules, &ability)
               : isTrap                               ? ability.GetLocAlternateTileDescription(&rules)
                                                      : ability.GetLocOverrideTileDescription(&rules);
    }
    // What the number means depends on the context: turns left for a countdown, charge cost for a
    // trap. A target tile keeps 0.
    int number = 0;
    if (context == AbilityContext::AbilityForCountdownTile) {
        number = tile.counterTurnsLeft;
        desc = DescribeCountdown(tile, ability, team, desc);
    } else if (isTrap) {
        number = ability.GetChargeCost();
        // For a trap, a description set on the tile stands as the full text and skips the
        // template. A countdown differs: there the override is still wrapped in the countdown
        // text.
        if (tile.GetLocOverrideTileDesc().empty()) {
            desc = DescribeTrap(rules, tile, ability, team, desc, info.desc);
        }
    }
    // Runs after the templates have been filled, so tokens from the template and from the
    // description are both covered.
    if (!tile.ownerEffects.empty()) {
        desc = tile.GetSubstitutedOwnerEffectsTokens(&rules, desc);
    }
    // Filled by position, so the order here must follow the order of the fields.
    info.abilityInfos.push_back({team, owner.GetCharIndex(), ability.ownerCharAbilitySlot, name, desc, number,
                                 owner.IsTeamUpCharacter(), owner.IsHazardCharacter(), owner.IsSupportCharacter()});
}

// False when the tile has lost its owner or its ability, and the panel is to stay shut.
bool AddAbilityOfTile(TileInfo& info, GameModeGameBoard& rules, const GameBoardTile& tile) {
    // A tile without a related ability color is treated like one whose owner is gone, and no owner
    // is looked up.
    const Character* owner = tile.relatedAbilityColor == ColorType::None ? nullptr : tile.GetOwnerCharacter(&rules);
    if (!owner) {
        return false;
    }
    // The slot lies past the end of the owner's abilities: with three abilities, slots 0 to 2 pass
    // and 3 does not. The rules are asked to try removing special tiles again, and the panel stays
    // shut.
    if (tile.relatedAbilitySlot >= owner->GetNumAbilities()) {
        rules.RetryRemoveSpecialTiles();
        return false;
    }
    // A slot in range may still be empty. The panel then opens without an ability entry, which is
    // why the result is true either way.
    if (Ability* ability = owner->GetAbility(tile.relatedAbilitySlot)) {
        AddAbility(info, rules, *ability, *owner, tile);
    }
    return true;
}

TileInfo::Totals SpecialTileTotals(GameModeGameBoard& rules, int team) {
    return {rules.GetTotalBladeDamage(team, -1), rules.GetTotalShieldDamageReduction(team, -1),
            rules.GetTotalDamageOverTimeDamage(team, -1)};
}

}  // namespace

void BattleFlow::QueueShowTileInfoPanel(TileLocation loc, bool forceTIPOpenUntilUseAbility) {
    GameModeGameBoard& rules = Rules();
    if (DoesTutorialDisablePanel(rules)) {
        return;
    }
    const GameBoardTile& tile = rules.GetBoard().At(loc);
    // The subtype is the one the player sees. A tile not owned by the enemy counts as the player's
    // here, including one that no team owns. The list of abilities starts empty and is filled
    // below.
    TileInfo info{.loc = loc,
                  .name = MakeTileNameString(tile),
                  .desc = MakeTileDescString(tile),
                  .color = tile.GetColor(),
                  .type = tile.GetTileType(),
                  .subType = tile.GetSubTypeAppearanceToTeam(kPlayerTeam).GetPrimarySubType(),
                  .subTypeDisplay = tile.GetSubTypeDisplay(),
                  .frozen = tile.GetFrozenType(),
                  .owningTeam = tile.ownerTeam == kEnemyTeam ? kEnemyTeam : kPlayerTeam,
                  .friendly = SpecialTileTotals(rules, kPlayerTeam),
                  .enemy = SpecialTileTotals(rules, kEnemyTeam),
                  .abilityInfos = {}};
    // A tile that leads to no ability skips the second call and opens a plain panel. A failure
    // returns before the icon is touched or anything is queued.
    if (LeadsToAbility(tile) && !AddAbilityOfTile(info, rules, tile)) {
        return;
    }
    // Unlike the drawing below, this happens at once, and only after it is settled that a panel
    // will be queued.
    UIManager::UpdateTextureReplacement(PictureKeys::kTileInfoPanelCharIconSym, {});
    QueueDraw(Phase::None, UIInteractionType::UIITileInfoPanel, [=, info = std::move(info)](BattleView& ui) {
        // The panel is forced to stay open only when it has an ability entry to use; for a plain
        // tile the request is ignored.
        ui.ShowTileInfoPanel(info, forceTIPOpenUntilUseAbility && !info.abilityInfos.empty());
        if (BattleHelp* help = BattleHelp::Find()) {
            help->NotifyTileInfoPanelOpened(info.color, info.subType);
        }
    });
}

std::string BattleFlow::MakeTileNameOrDescString(const GameBoardTile& tile, std::string_view nameOrDesc) const {
    std::string token;
    // Being frozen outranks the rest: such a tile gets the frozen text whatever its type or
    // subtype. Then come tiles that look plain to the player, named by type, and last the special
    // ones, named by subtype and owning team.
    if (tile.IsActionFrozen()) {
        token = fmt::format("TileFrozen{}", nameOrDesc);
    } else if (tile.GetSubTypeAppearanceToTeam(kPlayerTeam).HasSubType(TileSubType::None)) {
        token = fmt::format("Tile{}_{}", nameOrDesc, TileTypeExtension::ToStringReal(tile.GetTileType()));
    } else {
        const TileSubType subType = tile.GetPrimarySubType();
        token = fmt::format("TileSubType{}_{}_{}", nameOrDesc, EnumName(subType), tile.ownerTeam);
        // These two may leave the words to their ability.
        if ((subType == TileSubType::Trap || subType == TileSubType::Countdown) &&
            !LocalizationManager::IsValidToken(token)) {
            return {};
        }
    }
    std::string text = Localize(token);
    // All three passes run for each kind of tile, frozen and plain ones included, since the
    // localized text decides which values are asked for.
    SubstituteColorTokens(text, Rules(), tile.GetColor());
    SubstituteSpecialTileTokens(text, Rules(), tile);
    SubstituteChargedTokens(text, Rules(), tile);
    return text;
}

}  // namespace tsr
