/*
 * Plays for a team without touch input, choosing a swap, firing abilities and working off queued
 * random fires. A swap is scored from the board's own answers, with ties drawn at random, and then
 * goes through the same validation and reaction steps as the turn needs. Abilities are fired
 * colour by colour, with a fresh ColorVolley for each colour that plans its picks before it fires
 * and can stop the colours still to come. Random fires wait in randomAbilityFires until their team
 * is on turn, and then try one character's slots in random order. The forced player turns at the
 * end reuse the swap and turn code.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "battle/abilities/ability.h"
#include "battle/abilities/activation_records.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/ui_interaction_phase.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "engine/base/block_pool.h"
#include "engine/scene/random.h"
#include "heroes/character_manager.h"

namespace tsr {
namespace {

// Above every draw.
constexpr float kCertainFireChance = 1.1f;

bool IsSettling(const GameModeGameBoard& battle) {
    return battle.currentlySettlingBoard || battle.handleResolveSettleTilesCurStackDepth > 0;
}

// A colour counts as soon as one of its abilities has an owner able to activate abilities; cost
// and current points play no part. GetBestSwapForTeam uses the set to mark swaps whose matched
// colours would feed such an ability.
EnumSet<ColorType> ChargingColors(const GameModeGameBoard& battle, int team) {
    EnumSet<ColorType> colors;
    for (const ColorType color : ColorTypeC::kAPColors) {
        for (int n = 0; n < battle.GetNumAbilitiesForColor(team, color); ++n) {
            const Ability* ability = battle.GetNthAbilityForColor(team, color, n);
            if (const Character* owner = ability ? ability->GetOwner() : nullptr;
                owner && owner->CanActivateAbilities()) {
                colors.Add(color);
            }
        }
    }
    return colors;
}

bool StatusAllows(const Ability& ability) {
    const Character* owner = ability.GetOwner();
    return owner && owner->CanActivateAbilitiesThroughStatus() &&
           owner->IsAbilityFireableThroughStatus(ability.GetOwnerAbilitySlotIndex());
}

// Fires a team's abilities of one colour, the dearest first and at most one of each cost.
class ColorVolley {
public:
    // The count is taken once, here. Fire compares it with the live number after an activation,
    // because positions are only meaningful while the list keeps its length.
    ColorVolley(GameModeGameBoard& battle, Team& team, ColorType color)
        : battle(battle), team(team), color(color), count(battle.GetNumAbilitiesForColor(team.team, color)) {}

    // False when the team is to fire nothing more this turn.
    bool Fire(bool& anySucceeded) {
        // The picks must exist before the loop, which only fires a position that was picked for
        // its own cost.
        PickOneForEachCost();
        float chance = kCertainFireChance;
        bool usablePassed = false;
        // Walks from the last position down, which gives the dearest first only because the
        // colour's list is in ascending order of cost.
        for (int position = count - 1; position >= 0; --position) {
            Ability* ability = At(position);
            if (!ability) {
                continue;
            }
            const int cost = ability->GetChargeCost();
            // Firing a cheap one puts off the dear one that is being saved for.
            if (usablePassed && cost != topCost) {
                // Once lowered, the chance stays lowered for the rest of the volley. With costs 3,
                // 6 and 9 where status blocks the 9, the 6 still fires for certain because nothing
                // usable came before it, while the 3 gets the weaker chance.
                chance = CharacterManager::GetWeakerAbilityFireChance();
            }
            // Set after the chance is chosen, so an ability never lowers its own chance. Only
            // status is asked: an ability the team cannot yet afford still counts as one being
            // saved for.
            usablePassed = usablePassed || StatusAllows(*ability);
            // Drawn before the pick is looked at, so each ability present uses up one rule draw
            // whether or not it was picked. Moving this below the test would shift the later
            // draws.
            const bool willing = Random::Rules().Value() < chance;
            if (const auto pick = picks.find(cost); !willing || pick == picks.end() || pick->second != position) {
                continue;
            }

            // Uses |= so that a later failure does not erase an earlier success, and so that the
            // activation itself runs each time.
            anySucceeded |= Activate(*ability);
            if (battle.gameEnded || battle.awaitingWarRuling || battle.endTurnAfterAbility ||
                !battle.CanAnyCharTakeAction(battle.curTeam)) {
                // Stops the whole round of colours, not just this one; a success already noted in
                // anySucceeded still stands.
                return false;
            }
            battle.FindAndSendMoveHint();
            if (battle.GetNumAbilitiesForColor(team.team, color) != count) {
                // The list has grown or shrunk, so the planned positions may now point at other
                // abilities. Only this colour is given up; the caller goes on with the next.
                break;
            }
        }
        return true;
    }

private:
    Ability* At(int position) const { return battle.GetNthAbilityForColor(team.team, color, position); }

    // Points are compared as they stand before the volley, so an earlier shot can change them
    // before this one's turn comes. The obstacle is filled for the call's sake and dropped.
    bool CanFire(Ability& ability, int cost) const {
        ActivationResult obstacle;
        return cost <= team.GetTeamActionPointsForColor(color) && !ability.IsPassivelyActivated() &&
               StatusAllows(ability) &&
               !ability.IsAbilityBlocked(&battle, MakePooled<GameBoardEventAbilityTriggered>(), ability.GetOwner(),
                                         obstacle);
    }

    // A cost's pick is made among all that can fire at that cost or above: when it falls on a dearer one, none fires.
    void PickOneForEachCost() {
        // Holds positions of all costs seen so far and is not cleared between costs. With costs 3,
        // 3 and 6 at positions 0, 1 and 2, all able to fire, cost 6 draws from {2} and cost 3 from
        // {0, 1, 2}. If cost 3 draws 2, Fire finds no cost 3 ability at that position and both are
        // held back.
        std::vector<int> ready;  // Ascending.
        for (int position = count - 1; position >= 0; --position) {
            Ability* ability = At(position);
            if (!ability) {
                continue;
            }
            const int cost = ability->GetChargeCost();
            // Set by the first ability met, the dearest, and kept from then on, even if that
            // ability cannot fire.
            topCost = topCost.value_or(cost);
            if (CanFire(*ability, cost)) {
                // Positions come in falling order, so inserting at the front keeps the list
                // ascending.
                ready.insert(ready.begin(), position);
            }
            const Ability* below = At(position - 1);
            // Draws only at the lowest position of a run of equal costs, when the whole run has
            // been looked at. A missing neighbour ends the run too.
            if (!ready.empty() && (!below || below->GetChargeCost() != cost)) {
                picks.try_emplace(cost, ready[DrawIndex(Count(ready))]);
            }
        }
    }

    bool Activate(Ability& ability) {
        Character* owner = ability.GetOwner();
        if (!owner) {
            return false;
        }
        // The same event goes into the activation, the handling record and the follow-up, so all
        // three speak of one trigger.
        const GameBoardEventPtr event = MakePooled<GameBoardEventAbilityTriggered>();
        ActivationResultHandling handling;
        handling.ability = ability.GetOwnerAbilitySlotIndex();
        handling.abilityColor = ability.GetColorType();
        handling.characterAbsoluteIndex = owner->GetAbsoluteIndex();
        handling.gameBoardEvent = event;
        const ActivationResult result = owner->ActivateAbility(handling.ability, nullptr, &battle, event);
        team.FlushCacheUINotifications(true);
        battle.HandleAIAbilityActivation(result, handling, event);
        battle.TryTagInNextHordeWaveOrWaveEnemy(false);
        return result.code == AbilityActivationResult::Success;
    }

    GameModeGameBoard& battle;
    Team& team;
    const ColorType color;
    const int count;
    std::optional<int> topCost;
    std::map<int, int> picks;  // The position that is to fire, by cost.
};

// Shown on the front character of the side opposing the one that fires. An empty fxId means there
// is nothing to show.
void ShowRandomFire(GameModeGameBoard& battle, const GameModeGameBoard::RandomAbilityFire& fire, int team) {
    if (fire.fxId.empty()) {
        return;
    }
    const int opponents = GameModeGameBoard::GetOpposingTeam(team);
    GameBoardEffect effect;
    effect.effect = fire.effectType;
    effect.context = fire.effectContext;
    effect.fxId = fire.fxId;
    effect.SetChar(opponents, battle.GetActiveCharIndex(opponents));
    battle.DisplayEffect(effect);
}

}  // namespace

std::optional<GameModeGameBoard::AIActionSwap> GameModeGameBoard::GetBestSwapForTeam(int nTeam) const {
    if (!GetTeam(nTeam)) {
        return std::nullopt;
    }
    const EnumSet<ColorType> charging = ChargingColors(*this, nTeam);
    // A member list reused between calls to hold the tied swaps. The chosen one is returned by
    // copy, so the next call may overwrite the list.
    std::vector<AIActionSwap>& best = scratchBestSwaps;
    best.clear();
    // The score of the swaps in `best`, each worked out once.
    float bestScore = 0;
    const SwapAnswers& answers = board->EverySwap();
    for (const int cell : answers.Matching()) {
        const auto& [down, right] = At(answers.All(), cell);
        const TileLocation from = At(board->Locations(), cell);
        // Looking only down and right covers each pair of neighbours once, since the pair above or
        // to the left belongs to the other cell.
        for (const auto& [to, answer] : {std::pair(from.Down(), &down), std::pair(from.Right(), &right)}) {
            if (!answer->match) {
                continue;
            }
            AIActionSwap swap{from, to};
            swap.tilesMatched = answer->largestLine;
            swap.chargesAbility = charging.Overlaps(answer->colorsMatched);
            const float score = swap.GetScore();
            // The empty test lets the first swap in whatever its score, so the starting 0 is no
            // threshold. Scores 2, 5, 5, 3 leave the two fives, and one of them is drawn.
            if (best.empty() || score > bestScore) {
                best.clear();
                bestScore = score;
            }
            if (score == bestScore) {
                best.push_back(swap);
            }
        }
    }
    return best.empty() ? std::nullopt : std::optional(best[DrawIndex(Count(best))]);
}

std::optional<GameModeGameBoard::AIActionSwap> GameModeGameBoard::GetBestValidMove() const {
    return IsSettling(*this) || curTeam != kPlayerTeam ? std::nullopt : GetBestSwapForTeam(kPlayerTeam);
}

bool GameModeGameBoard::DoAutomaticTileSwap(int nTeam, const TileMatchSettings& matchSettings) {
    // A board without a possible match is shuffled first; if there is still no swap to choose,
    // nothing is queued and the result is false.
    if (!AnyPossibleMatchesForSwaps()) {
        ShuffleBoard(false);
    }
    const std::optional<AIActionSwap> swap = GetBestSwapForTeam(nTeam);
    if (!swap) {
        return false;
    }
    UI->QueueAISelectTile(swap->loc1, true);
    UI->QueueAISelectTile(swap->loc2, true);
    // A tutorial may refuse it.
    const SwapResult result =
        ValidateAndSwapTiles(swap->loc1, swap->loc2, SwapType::AISwap, false, matchSettings.endTurnAfter);
    UI->QueueAISelectTile(swap->loc1, false);
    UI->QueueAISelectTile(swap->loc2, false);
    // Runs whatever the swap's result was; only the return value tells the caller whether the
    // tiles were really swapped.
    DoAbilityAndMatchReaction(matchSettings, MakePooled<GameBoardEventTileSwapped>());
    return result == SwapResult::Success;
}

// Returns -1 while the board settles, 1 when it is not the player's turn, and 0 otherwise, even if
// no swap came about.
int GameModeGameBoard::ForceDoPlayerAITurn() {
    if (IsSettling(*this)) {
        return -1;
    }
    if (curTeam != kPlayerTeam) {
        return 1;
    }
    // The move ends as the screen ends a player's swap; a match of five still earns another.
    endTurnAfterAbility = false;
    if (DoAutomaticTileSwap(kPlayerTeam, {.didPlayerSwapTiles = true})) {
        TryToSendUIForFinishPlayerPhase(UIInteractionPhase::PreEndOfBattle);
    }
    return 0;
}

// Runs the active team's turn as the AI would and leaves it there: no finishing phase is queued,
// so the other side does not follow. The control flag is put back to what it was, not simply to
// true.
void GameModeGameBoard::ForceDoPlayerAITurnNoEnemyTurn() {
    Team& team = Deref(GetTeam(curTeam));
    const bool wasPlayerControlled = std::exchange(team.isPlayerControlled, false);
    DoAITurnForActiveTeam();
    team.isPlayerControlled = wasPlayerControlled;
}

// True when at least one ability succeeded, even if a volley then stopped the round.
bool GameModeGameBoard::DoAutomaticAbilityFiring(int nTeam) {
    Team* team = GetTeam(nTeam);
    bool anySucceeded = false;
    for (const ColorType color : ColorTypeC::kAPColors) {
        if (!team || !ColorVolley(*this, *team, color).Fire(anySucceeded)) {
            break;
        }
    }
    return anySucceeded;
}

void GameModeGameBoard::AddRandomAbilityFire(const Character* character, EffectContext effectContext,
                                             EffectType effectType, std::string fxId, bool useAIInput) {
    if (character) {
        // Keeps indices, not the pointer, so the character is looked up afresh when the fire falls
        // due and skipped if it is no longer found.
        randomAbilityFires.push_back({character->GetTeamIndex(), character->GetAbsoluteIndex(), effectContext,
                                      effectType, std::move(fxId), useAIInput});
    }
}

void GameModeGameBoard::DoWaitingRandomAbilityFires(bool bHandleSecondaryFiring) {
    const auto isDue = [&](const RandomAbilityFire& fire) { return fire.teamIndex == -1 || fire.teamIndex == curTeam; };
    std::vector<RandomAbilityFire> due;
    // The due fires are moved out before any of them runs. A fire queued by one of these
    // activations therefore waits for a later call and cannot disturb the loop.
    std::ranges::copy_if(randomAbilityFires, std::back_inserter(due), isDue);
    std::erase_if(randomAbilityFires, isDue);

    for (const RandomAbilityFire& fire : due) {
        Character* character = GetAbsoluteCharacter(fire.characterAbsoluteIndex);
        // Entries with team -1 count as due on either side's turn, so they are taken off the list,
        // but they end here without firing.
        if (fire.teamIndex == -1 || !character) {
            continue;
        }
        ShowRandomFire(*this, fire, character->GetTeamIndex());
        UpdateCharacterInvisibility(character);
        const AbilityActivationResult result = FireRandomAbility(*character, fire.useAIInput).code;
        if (result == AbilityActivationResult::CantActivate) {
            continue;
        }
        if (result == AbilityActivationResult::NeedsInput) {
            randomFireWasWaitingForInput = true;
            return;
        }
        DoAbilityAndMatchReaction(false, MakePooled<GameBoardEventAbilityTriggered>());
        // It is announced in the colour of the first slot, whichever fired.
        if (result == AbilityActivationResult::Success && bHandleSecondaryFiring) {
            AddPostAbilityFireActivation(*character, 0, AbilityEffectSetType::Base);
        }
    }
}

ActivationResult GameModeGameBoard::FireRandomAbility(Character& character, bool bUseAIInput) {
    std::vector<int> slots;
    for (int slot = 0; slot < character.GetNumAbilities(); ++slot) {
        const Ability* ability = character.GetAbility(slot);
        if (ability && ability->IsAvailable() && ability->IsRandomFireEligible()) {
            slots.push_back(slot);
        }
    }

    ActivationResult result(AbilityActivationResult::CantActivate);
    // Draws without replacement: with slots {0, 2}, a failure of 2 leaves {0} to be tried next. If
    // each slot fails, the last failure is returned; with no eligible slot the result stays
    // CantActivate.
    while (!slots.empty()) {
        const int slot = slots[DrawIndex(Count(slots))];
        Ability& ability = Deref(character.GetAbility(slot));
        ability.forceUseAIInput = bUseAIInput;
        ability.forcePlayBannerEffects = true;
        result = character.ActivateAbilityIgnoringAP(slot, nullptr, this, MakePooled<GameBoardEventRandomFire>());
        // Both flags hold for this one activation only, and are lowered before the result is
        // looked at, so each way out of the loop leaves them off.
        ability.forceUseAIInput = ability.forcePlayBannerEffects = false;
        if (result.code == AbilityActivationResult::NeedsInput) {
            UI->SetPendingInputAbility(&ability, true, true);
            break;
        }
        if (result.code == AbilityActivationResult::Success) {
            break;
        }
        // Without this a failing slot could be drawn again and the loop might not end.
        std::erase(slots, slot);
    }
    return result;
}

}  // namespace tsr
