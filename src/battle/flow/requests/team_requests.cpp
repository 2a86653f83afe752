/*
 * Turns changes to teams and characters into queued commands for the BattleView. Most requests
 * copy their arguments into a lambda and choose the Phase it is queued under, so the drawing later
 * uses the values of the time of the request. Where filling or keeping values would be wasted work
 * without a view, a placeholder of the same phase and type takes the command's place. Two requests
 * go through QueueActivateDelegate instead, because their work concerns characters and portraits
 * as well as the view. The list uiActiveCharacters remembers the last front character asked for on
 * each team and decides whether a switch is paced with waits.
 */
#include "battle/abilities/status_change.h"
#include "battle/characters/character.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

using Phase = UIInteractionPhase;
using Type = UIInteractionType;
// The phase of the abilities' values, drawn or not.
constexpr Phase kAbilityValuePhase = Phase::CharacterUpdate;

// Before, during and after a change of the front character.
std::array<Phase, 3> PhasesOfSwitch(SetActiveCharContext context, bool isCurrentTeam) {
    using Context = SetActiveCharContext;
    // Guard and Protect use the ability phases for either team, AbilityUse only for the team whose
    // turn it is. An AbilityUse switch on the other team falls through to the enemy swap phases at
    // the end.
    if (context == Context::Guard || context == Context::Protect || (context == Context::AbilityUse && isCurrentTeam)) {
        return {Phase::PreAbilityUse, Phase::AbilityUse, Phase::PostAbilityUse};
    }
    // Tested ahead of the team, so a fill has the same phases on both sides. The wait before and
    // the change share one phase here, which leaves only their order of queueing to tell them
    // apart.
    if (context == Context::CharacterFill) {
        return {Phase::CharacterUpdate, Phase::CharacterUpdate, Phase::PostCharacterUpdate};
    }
    if (isCurrentTeam) {
        return {Phase::PreCharacterSwapAlly, Phase::CharacterSwapAlly, Phase::PostCharacterSwapAlly};
    }
    return {Phase::PreCharacterSwapEnemy, Phase::CharacterSwapEnemy, Phase::PostCharacterSwapEnemy};
}

// Settings and the player's points are read when the command runs, not when it is queued. The
// delay is scaled by 1000 on the way, so 0.5 in the settings reaches the view as 500.
void PostInitialize(BattleView& ui) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    ui.PostInitialize(settings.GetTileHighlightDelay() * 1000, settings.GetRuckusMetaCost(),
                      CurrentPlayer().ruckusPoints);
}

// Pairs go to the view in list order, so when a type occurs twice the later value is set last.
void ShowValues(BattleView& ui, int team, int character, const UIValues& values, bool displayHealthChange) {
    for (const CharacterUIValuePair& pair : values) {
        ui.SetTeamCharUIValue(team, character, pair.type, pair.value, displayHealthChange);
    }
}

// The position in each outer list is the character's index, so a character with nothing to show
// still needs an empty entry to keep those after it in place. The two lists may differ in length:
// with two entries in one and four in the other, each loop stops at its own end.
void ShowTeamValues(BattleView& ui, int team, const TeamUIValues& values, const TeamUIAbilityValues& abilityValues) {
    for (int character = 0; character < Count(values); ++character) {
        ShowValues(ui, team, character, values[character], false);
    }
    for (int character = 0; character < Count(abilityValues); ++character) {
        CharacterUIAbilityValueUtils::Apply(abilityValues[character], team, character, ui);
    }
    // Both lists are empty when only a team size was asked for. Nothing was set then, and the view
    // is not initialized again.
    if (!values.empty() || !abilityValues.empty()) {
        PostInitialize(ui);
    }
}

// False when the character has only the one look.
bool UpdateAppearance(Character& character, bool enablingShapeshift) {
    const bool hasStatusArt = character.HasStatusArtOverrideAppearance();
    // The third test lets a character that is no shapeshifter through while its status art is
    // being taken off. Without it the function would stop here and the art would never reach the
    // reset below.
    if (!character.IsShapeshifter() && !hasStatusArt && !character.IsRemovingStatusArtOverride()) {
        return false;
    }
    // Status art wins over the flag: it is applied even when enablingShapeshift is false. A
    // shapeshifter that is told to enable but has no appearance for it is reset instead.
    if ((enablingShapeshift && character.HasShapeshiftAppearance()) || hasStatusArt) {
        character.ApplyShapeshiftAppearance();
    } else {
        character.ResetArtOverride();
    }
    return true;
}

}  // namespace

void BattleFlow::QueuePostInitialize() {
    QueueDraw(Phase::None, Type::UIIPostInitialize, PostInitialize);
}

void BattleFlow::QueueSetActiveTeam(int team) {
    const GameStatusTeamSwitchTiming timing = At(timings.gameStatusTeamSwitchTiming, team);
    // The player's setting is consulted only when there is a view; otherwise the flag is simply
    // false.
    const bool shouldEnemyAPBarSwitch = view && CurrentPlayer().ShouldEnemyAPBarSwitch();
    QueueWaitForTime(Phase::PreTeamSwap, timing.preSlideDelaySec);
    QueueDraw(Phase::TeamSwap, Type::UIISetActiveTeam,
              [=](BattleView& ui) { ui.SetActiveTeam(team, timing.slideSec, shouldEnemyAPBarSwitch); });
    // This wait covers the slide itself and the pause after it: a slide of 0.5 seconds with a
    // delay of 0.2 holds the queue for 0.7.
    QueueWaitForTime(Phase::PostTeamSwap, timing.slideSec + timing.postSlideDelaySec);
}

void BattleFlow::QueueSetActiveCharacter(int team, int character, SetActiveCharContext context,
                                         bool useCachedTextures) {
    const auto [before, change, after] = PhasesOfSwitch(context, team == Rules().curTeam);
    // The new character is recorded at once, not when the command is drawn. Two requests in a row
    // are therefore compared with each other, even if the first is still waiting in the queue.
    const int shown = std::exchange(At(uiActiveCharacters, team), character);
    // Waits are for a real change from a character already shown, with other commands queued
    // before it. Going from 0 to 2 behind other commands is paced; going from -1 to 2, or from 2
    // to 2, is not. The change itself is queued in every case.
    const bool isPaced = shown != character && shown >= 0 && !GetQueue().empty();
    if (isPaced) {
        QueueWaitForTime(before, timings.characterPortraitSwitchPreDelaySec);
    }
    QueueDraw(change, Type::UIISetActiveCharacter,
              [=](BattleView& ui) { ui.SetActiveCharacter(team, character, useCachedTextures); });
    // Uses the stored answer, because the queue is no longer empty by now and asking again could
    // give a wait after the change without one before it.
    if (isPaced) {
        QueueWaitForTime(after, timings.characterPortraitSwitchPostDelaySec);
    }
}

void BattleFlow::QueueSetUIValue(int team, int character, UIValueType type, std::string value,
                                 bool displayHealthChange) {
    // Without a view the value is dropped here, and the overload for lists queues the placeholder.
    QueueSetUIValue(team, character, view ? UIValues{{type, std::move(value)}} : UIValues{}, displayHealthChange);
}

void BattleFlow::QueueSetUIValue(int team, int character, UIValues values, bool displayHealthChange) {
    // Undrawn, the values are not kept.
    if (!view) {
        return QueuePlaceholder(Phase::CharacterUpdate, Type::UIISetUIValue);
    }
    QueueDraw(Phase::CharacterUpdate, Type::UIISetUIValue, [=, values = std::move(values)](BattleView& ui) {
        // A negative team or character draws nothing, yet the command still takes its place in the
        // queue.
        if (team >= 0 && character >= 0) {
            ShowValues(ui, team, character, values, displayHealthChange);
        }
    });
}

void BattleFlow::QueueSetUIAbilityValue(int team, int character, UIAbilityValues abilityValues) {
    QueueDraw(kAbilityValuePhase, Type::UIISetUIAbilityValue, [=, values = std::move(abilityValues)](BattleView& ui) {
        CharacterUIAbilityValueUtils::Apply(values, team, character, ui);
    });
}

void BattleFlow::QueueSetUIAbilityValue(int team, int index, const Character& character,
                                        std::initializer_list<UIAbilityValueType> kinds) {
    if (view) {
        // The values are worked out now, from the character and rules as they stand at the
        // request, so later changes to either need a request of their own.
        QueueSetUIAbilityValue(team, index, CharacterUIAbilityValueUtils::FillValues(character, Rules(), kinds));
    } else {
        QueuePlaceholder(kAbilityValuePhase, Type::UIISetUIAbilityValue);
    }
}

void BattleFlow::QueueSetUITeamValue(int team, UITeamValueType status, const std::string& value, bool fromMatch,
                                     bool showDeltaUI) {
    // Chosen before the view is checked, so that the placeholder lands in the same phase as the
    // drawn command would.
    const Phase phase = team == Rules().curTeam ? Phase::TeamUpdateAlly : Phase::TeamUpdateEnemy;
    if (!view) {
        return QueuePlaceholder(phase, Type::UIISetUITeamValue);
    }
    // The view takes the two flags crossed.
    QueueDraw(phase, Type::UIISetUITeamValue,
              [=](BattleView& ui) { ui.SetTeamUIValue(team, status, value, showDeltaUI, fromMatch); });
}

void BattleFlow::QueueUpdateCharUIValues(int team, int character, UIValues values, UIAbilityValues abilityValues) {
    QueueDraw(Phase::CharacterUpdate, Type::UIIUpdateCharUIValues,
              [=, values = std::move(values), abilityValues = std::move(abilityValues)](BattleView& ui) {
                  // Looked at when the command runs: a request with nothing in it is queued all
                  // the same and then leaves the view alone.
                  if (!values.empty() || !abilityValues.empty()) {
                      ShowValues(ui, team, character, values, false);
                      CharacterUIAbilityValueUtils::Apply(abilityValues, team, character, ui);
                      PostInitialize(ui);
                  }
              });
}

void BattleFlow::QueueUpdateTeamUIValues(int team, TeamUIValues values, TeamUIAbilityValues abilityValues) {
    QueueDraw(Phase::CharacterUpdate, Type::UIIUpdateTeamUIValues,
              [=, values = std::move(values), abilityValues = std::move(abilityValues)](BattleView& ui) {
                  ShowTeamValues(ui, team, values, abilityValues);
              });
}

void BattleFlow::QueueUpdateTeamSize(int team, int numChars) {
    QueueTeamSize(team, numChars, {}, {});
}

void BattleFlow::QueueUpdateTeamSize(int team, TeamUIValues values, TeamUIAbilityValues abilityValues) {
    // Counted before the list is moved into the call below. The length becomes the team's size, so
    // the list needs an entry for each character, even one without values.
    const int numChars = Count(values);
    QueueTeamSize(team, numChars, std::move(values), std::move(abilityValues));
}

void BattleFlow::QueueTeamSize(int team, int numChars, TeamUIValues values, TeamUIAbilityValues abilityValues) {
    QueueDraw(Phase::CharacterUpdate, Type::UIIUpdateTeamSize,
              [=, values = std::move(values), abilityValues = std::move(abilityValues)](BattleView& ui) {
                  // A size above kMaxTeamSize is passed over whole, values included. Otherwise the
                  // view learns the size before it is given values for the characters.
                  if (numChars <= kMaxTeamSize) {
                      ui.UpdateTeamSize(team, numChars);
                      ShowTeamValues(ui, team, values, abilityValues);
                  }
              });
}

void BattleFlow::QueueResetFullTeam(int team) {
    QueueDraw(Phase::None, Type::UIIResetTeam, [=](BattleView& ui) { ui.ResetTeam(team); });
}

void BattleFlow::QueueUpdateCharacterDisplay(int team, int character, bool clearFirst) {
    if (clearFirst) {
        QueueDraw(Phase::CharacterUpdate, Type::UIIClearCharacterDamageDisplay,
                  [=](BattleView& ui) { ui.ClearCharacterDamageDisplay(team, character); });
    }
    // It queues more commands, so it runs with or without a view.
    QueueActivateDelegate(Phase::CharacterUpdate, Type::UIIUpdateCharacterDisplay, [=, this] {
        if (view) {
            view->ResetCharacterDisplay(team, character);
        }
        // These run when the command's turn comes, so icon, portrait and costs follow the state of
        // that moment.
        UpdateCharacterAbilityIcon(team, character);
        UpdateCharacterPortrait(team, character);
        UpdateAbilityListCostsAndActiveStatus(team);
    });
}

void BattleFlow::QueueUpdateShapeshiftAppearance(int team, int character, bool enablingShapeshift) {
    QueueActivateDelegate(timings.shapeshiftPhase, Type::UIIUpdateShapeshiftAppearance, [=, this] {
        // Looked up when the delegate runs rather than held as a pointer from the request, so a
        // slot that is empty by then is passed over.
        Character* shifter = GetCharacter(team, character);
        // The portrait is refreshed only if the appearance was applied or reset.
        if (shifter && UpdateAppearance(*shifter, enablingShapeshift)) {
            UpdateCharacterPortrait(team, character);
        }
    });
}

void BattleFlow::ResetHealthAndStatus(int team, int charIndex) {
    GameModeGameBoard& rules = Rules();
    // The character must exist: unlike the shapeshift request, this one has no path for an empty
    // slot.
    Character& character = Deref(GetCharacter(team, charIndex));
    StatusChange change(StatusType::None);
    change.notifyUI = true;
    change.sourceTeamIndex = character.GetTeamIndex();
    character.SetStatus(&rules, change, false);
    character.SetCurrentHealthToMaxHealth();
    // The rules are changed at once and only the display is queued. Both texts are made after
    // health has been filled, since made earlier they would carry the old numbers.
    QueueSetUIValue(team, charIndex, UIValueType::HealthMin, std::to_string(character.GetHealthMin()), true);
    QueueSetUIValue(team, charIndex, UIValueType::TempTotalHealth, std::to_string(character.GetTempTotalHealth()),
                    true);
    rules.UpdateTeamCharacterProgress(team, rules.gameEnded, rules.retreat);
}

}  // namespace tsr
