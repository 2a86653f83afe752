/*
 * Raises battle events to the teams and characters that may answer them, and runs what follows
 * from them. The overloads of ActivateEventAbilities that take a type build and dispatch an event
 * only where somebody listens; otherwise RaiseUnanswered does the remaining work without an event
 * object. Either way, a type with a delay version leaves a twin in delayedEvents, or adds to the
 * count of the last one there, for SendDelayedEvents to send later. Delayed events, follow-ups and
 * post-fire activations each have a queue that is swapped out before it is worked through, so that
 * entries added meanwhile wait for a later round or call.
 */
#include <algorithm>

#include "battle/abilities/activation_records.h"
#include "battle/abilities/activation_result.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/block_pool.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// A team of -1 means all ordered teams, and a character of -1 the whole of one team. So (-1, 4)
// still goes to all teams, as the character is then not looked at, while (1, -1) goes to team 1
// and (1, 4) to a single character. A team or character that does not exist counts as not having
// fired.
bool Dispatch(GameModeGameBoard& battle, const GameBoardEventPtr& event) {
    const auto offerTo = [&](int nTeam) {
        Team* team = battle.GetTeam(nTeam);
        return team && team->ActivateEventAbilities(&battle, event, event->skipBoardResolve);
    };
    if (event->activateForTeam == -1) {
        bool fired = false;
        for (const int team : battle.GetOrderedTeams()) {
            // The |= does not cut short, so the remaining teams are offered the event even after
            // one has fired.
            fired |= offerTo(team);
        }
        return fired;
    }
    if (event->activateForChar == -1) {
        return offerTo(event->activateForTeam);
    }
    Character* character = battle.GetCharacter(event->activateForTeam, event->activateForChar);
    return character && character->ActivateEventAbilities(&battle, event, event->skipBoardResolve);
}

// The owner is looked up by index only now, since it may have become unable to act after the
// follow-up was queued. In that case the follow-up is dropped and not queued again. With
// requireGuarding, the owner must also be guarding at this moment.
void RunFollowUp(GameModeGameBoard& battle, const AbilityFollowUp& followUp) {
    Character* owner = battle.GetAbsoluteCharacter(followUp.ownerAbsoluteIndex);
    if (!owner || (followUp.requireGuarding && !owner->IsGuarding()) ||
        !owner->CanActivateAbilityFollowUps(followUp.ignoreStatuses)) {
        return;
    }
    ActivationResultHandling handling;
    handling.ability = followUp.ability;
    handling.abilityColor = followUp.abilityColor;
    handling.characterAbsoluteIndex = followUp.ownerAbsoluteIndex;
    // One event object serves both the activation and the handling of its result, so it has to be
    // set before the call below.
    handling.gameBoardEvent = MakePooled<GameBoardEventFollowUp>();
    const ActivationResult result = owner->ActivateFollowUpEffectSetOnAbility(
        &battle, followUp.effectSetName.ToString(), owner, followUp.ability, handling.gameBoardEvent);
    battle.HandleFollowUpAbilityActivation(result, handling);
}

// Whether some character that an event of the type for the team and character given is offered to has an ability that
// answers the type. Kept apart, so that the bound of the catalogue, which rules out most events, is tried in line.
[[gnu::noinline]] bool AnyOfferedAnswers(const GameModeGameBoard& battle, GameBoardEventType type, int nTeam,
                                         int nChar) {
    const auto teamListens = [&](int team) {
        const Team* offered = battle.GetTeam(team);
        return offered && offered->HasListenerFor(type);
    };
    // The address is read just as in Dispatch, and the two must stay in step: a narrower test here
    // would leave an event undispatched that somebody answers.
    if (nTeam == -1) {
        return std::ranges::any_of(battle.GetOrderedTeams(), teamListens);
    }
    if (nChar == -1) {
        return teamListens(nTeam);
    }
    const Character* character = battle.GetCharacter(nTeam, nChar);
    return character && character->HasEventComparators(type);
}

// Whether an event raised for the team and character given is offered to a team, which then forgets the guard that it
// had prepared. The teams stand from the battle's set-up to its end, so the answer stays the same for the event's
// twins.
bool IsOfferedToATeam(const GameModeGameBoard& battle, int nTeam, int nChar) {
    const auto exists = [&battle](int team) { return battle.GetTeam(team) != nullptr; };
    // An event for one character gives false even where its team exists, because Dispatch then
    // goes straight to the character and not through the team.
    return nTeam == -1 ? std::ranges::any_of(battle.GetOrderedTeams(), exists) : nChar == -1 && exists(nTeam);
}

// What an event still does that is offered to nobody who answers it: a team that it is offered to forgets the guard
// that it had prepared, and the random firings follow as for any event.
void FinishUnansweredEvent(GameModeGameBoard& battle, bool offeredToATeam) {
    if (offeredToATeam) {
        battle.ClearPreppedGuardingCharacter();
    }
    battle.DoRandomAbilityFires(false);
}

// These two are kept apart from raising an event unanswered, as most are, so that it needs no frame of its own: most of
// those twins join the last entry, and nobody can answer most.
[[gnu::noinline]] void RaiseWithEmptyFacts(GameModeGameBoard& battle, GameBoardEventType type, int nTeam, int nChar,
                                           bool bSkipBoardResolve) {
    // Passing the empty facts picks the overload with parameters, which gives the twin an entry of
    // its own.
    battle.RaiseUnanswered(type, GameBoardEventParameters::Empty(), nTeam, nChar, bSkipBoardResolve);
}

[[gnu::noinline]] void QueueTwinAndFinish(GameModeGameBoard& battle, GameModeGameBoard::DelayedEvent twin) {
    // Read out first, as the twin is moved into the queue before the flag is needed.
    const bool offeredToATeam = twin.offeredToATeam;
    battle.delayedEvents.push_back(std::move(twin));
    FinishUnansweredEvent(battle, offeredToATeam);
}

// Kept apart, so that raising one that nobody answers, as most are, makes and frees no event on the way.
[[gnu::noinline]] bool ActivateWithoutFacts(GameModeGameBoard& battle, GameBoardEventType type, int nTeam, int nChar,
                                            bool bSkipBoardResolve) {
    return battle.ActivateEventAbilities(
        GameBoardEvent::MakeEvent(type, GameBoardEventParameters::Empty(), nTeam, nChar, bSkipBoardResolve));
}

// The team given is both the address and the point of view, which is why each team needs its own
// event: a firing by team 0 has enemyAbilityFire false in the event for team 0 and true in the one
// for team 1.
GameBoardEventPtr MakeAbilityFired(const GameModeGameBoard::PostAbilityFireActivation& fire, int forTeam) {
    auto facts = GameBoardEventParameters::Make();
    facts->effectSet = fire.abilityEffectSet;
    facts->color = fire.abilityColor;
    facts->charAbsoluteIndex = fire.sourceCharAbsoluteIndex;
    facts->team = fire.sourceTeamIndex;
    facts->character = fire.sourceCharIndex;
    facts->isTeamUp = fire.sourceIsTeamUp;
    facts->isHazard = fire.sourceIsHazard;
    facts->enemyAbilityFire = forTeam != fire.sourceTeamIndex;
    return GameBoardEvent::MakeEvent(GameBoardEventType::AbilityFired, std::move(facts), forTeam);
}

}  // namespace

bool GameModeGameBoard::ActivateEventAbilities(const GameBoardEventPtr& event) {
    const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(Deref(event).type);
    // A type without a delay version gets itself back, so a difference means that there is a twin.
    // It is queued before the dispatch and so stands ahead of the twins of events that the
    // answering abilities raise in turn.
    if (twin != event->type) {
        delayedEvents.push_back(
            {.type = twin,
             .parameters = event->GetParams(),
             .team = event->activateForTeam,
             .character = event->activateForChar,
             .skipBoardResolve = event->skipBoardResolve,
             .offeredToATeam = IsOfferedToATeam(*this, event->activateForTeam, event->activateForChar)});
    }
    const bool fired = Dispatch(*this, event);
    DoRandomAbilityFires(false);
    return fired;
}

bool GameModeGameBoard::ActivateEventAbilities(GameBoardEventType type, int nTeam, int nChar, bool bSkipBoardResolve) {
    if (HasListenerFor(type, nTeam, nChar)) {
        return ActivateWithoutFacts(*this, type, nTeam, nChar, bSkipBoardResolve);
    }
    RaiseUnanswered(type, nTeam, nChar, bSkipBoardResolve);
    return false;
}

bool GameModeGameBoard::ActivateEventAbilities(GameBoardEventType type, GameBoardEventParametersPtr parameters,
                                               int nTeam, int nChar, bool bSkipBoardResolve) {
    if (HasListenerFor(type, nTeam, nChar)) {
        return ActivateEventAbilities(
            GameBoardEvent::MakeEvent(type, std::move(parameters), nTeam, nChar, bSkipBoardResolve));
    }
    // The facts are passed on only if the twin may need them. Without them the call takes the path
    // on which a twin that nobody can answer may join the last entry.
    if (parameters && MayEverBeAnswered(GameBoardEventTypeExtension::GetDelayVersion(type))) {
        RaiseUnanswered(type, std::move(parameters), nTeam, nChar, bSkipBoardResolve);
    } else {
        RaiseUnanswered(type, nTeam, nChar, bSkipBoardResolve);
    }
    return false;
}

// Offered to nobody who answers it, the event fires nothing, and its twin follows as for any event: with the facts only
// where someone may answer it.
void GameModeGameBoard::RaiseUnanswered(GameBoardEventType type, GameBoardEventParametersPtr parameters, int nTeam,
                                        int nChar, bool bSkipBoardResolve) {
    const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(type);
    // This is the exact opposite of the test in the overload without facts, so the two can hand a
    // call over once at most and never go round in circles.
    if (twin == type || !MayEverBeAnswered(twin)) {
        return RaiseUnanswered(type, nTeam, nChar, bSkipBoardResolve);
    }
    const bool offeredToATeam = IsOfferedToATeam(*this, nTeam, nChar);
    // Null facts are replaced by the empty ones, because a null marks an entry that IsJoinableTwin
    // may let others join. This twin may yet be answered, so it has to keep its own type and
    // address.
    delayedEvents.push_back({.type = twin,
                             .parameters = parameters ? std::move(parameters) : GameBoardEventParameters::Empty(),
                             .team = nTeam,
                             .character = nChar,
                             .skipBoardResolve = bSkipBoardResolve,
                             .offeredToATeam = offeredToATeam});
    FinishUnansweredEvent(*this, offeredToATeam);
}

void GameModeGameBoard::RaiseUnanswered(GameBoardEventType type, int nTeam, int nChar, bool bSkipBoardResolve) {
    const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(type);
    if (twin != type && MayEverBeAnswered(twin)) {
        return RaiseWithEmptyFacts(*this, type, nTeam, nChar, bSkipBoardResolve);
    }
    const bool offeredToATeam = IsOfferedToATeam(*this, nTeam, nChar);
    // Only the last entry is tried, which keeps the queue in order: twins whose flags are true,
    // true, false, true end as three entries, the second having joined the first.
    if (twin != type && (delayedEvents.empty() || !IsJoinableTwin(delayedEvents.back(), offeredToATeam))) {
        return QueueTwinAndFinish(*this, {.type = twin,
                                          .team = nTeam,
                                          .character = nChar,
                                          .skipBoardResolve = bSkipBoardResolve,
                                          .offeredToATeam = offeredToATeam});
    }
    if (twin != type) {
        // The list cannot be empty here, as the branch above has returned in that case.
        ++delayedEvents.back().count;
    }
    FinishUnansweredEvent(*this, offeredToATeam);
}

// Type, team and character are not compared, and those of the joining twin are lost. Nobody can
// ever answer its type, so sending it comes down to FinishUnansweredEvent, which needs only the
// flag and the number of times.
bool GameModeGameBoard::IsJoinableTwin(const DelayedEvent& last, bool offeredToATeam) const {
    return !last.parameters && last.offeredToATeam == offeredToATeam;
}

bool GameModeGameBoard::HasListenerFor(GameBoardEventType type, int nTeam, int nChar) const {
    // The first test needs only the type and, when it fails, spares the walk over teams and
    // characters.
    return Character::MayAnyAnswer(type) && AnyOfferedAnswers(*this, type, nTeam, nChar);
}

// Also true if only the delayed twin may be answered, as the facts then matter later even though
// nobody listens now. The twin is tested by type alone and not for the team and character given,
// so a true may still end without an answer.
bool GameModeGameBoard::MayBeHeard(GameBoardEventType type, int nTeam, int nChar) const {
    const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(type);
    return (twin != type && MayEverBeAnswered(twin)) || HasListenerFor(type, nTeam, nChar);
}

// Takes the union over all definitions in both catalogues, whether or not they take part in this
// battle. Null abilities add nothing, and the loop condition tests the definition first so that a
// null one is never asked for its number of abilities.
EnumSet<GameBoardEventType> GameModeGameBoard::ListAnswerableEventTypes() {
    EnumSet<GameBoardEventType> types;
    const CharacterManagerData& catalogue = CharacterManager::Data();
    for (const CharacterManagerData::Definitions* definitions : {&catalogue.characterData, &catalogue.supportData}) {
        for (const auto& [id, definition] : *definitions) {
            for (int index = 0; definition && index < definition->GetNumAbilityEntries(); ++index) {
                if (const AbilityBaseData* ability = definition->GetAbility(index)) {
                    types.AddAll(ability->GetAnsweredEventTypes());
                }
            }
        }
    }
    return types;
}

// The second event is raised only when the first is through, random firings included, so the
// current team's answers come before those of the target team.
void GameModeGameBoard::ActivateTurnEvents(GameBoardEventType own, GameBoardEventType enemy) {
    ActivateEventAbilities(own, curTeam, -1, false);
    ActivateEventAbilities(enemy, GetTargetTeamIndex(), -1, false);
}

void GameModeGameBoard::SendDelayedEvents() {
    while (!delayedEvents.empty()) {
        // Sending may push new entries, which would upset a loop over the member itself. They go
        // out in the next round: if the batch holds A and B, and A raises C, the order is A, B, C.
        std::vector<DelayedEvent> sending = std::exchange(delayedEvents, {});
        for (DelayedEvent& event : sending) {
            // A delayed event has no twin, so one of a type that nobody answers yet does no more than this. Most are.
            if (!Character::MayAnyAnswer(event.type) || !MayEverBeAnswered(event.type)) {
                const GameBoardEventParametersPtr facts = std::move(event.parameters);
                // An entry that others joined stands for several twins, and each gets its own
                // finish: a count of 3 runs the random firings three times and, if the flag is
                // set, clears the prepared guard before each.
                for (int sent = 0; sent < event.count; ++sent) {
                    FinishUnansweredEvent(*this, event.offeredToATeam);
                }
                continue;
            }
            // Listeners are looked for again here, so who answers depends on the battle as it is
            // at sending, not as it was when the twin was queued.
            ActivateEventAbilities(event.type, std::move(event.parameters), event.team, event.character,
                                   event.skipBoardResolve);
        }
        // Most events raise no further ones: the list keeps its room for the next.
        if (delayedEvents.empty()) {
            // The swap is made only while the queue is empty, or it would throw away what was just
            // added. Without the clear, the entries already sent would come back and the outer
            // loop would not end.
            sending.clear();
            delayedEvents.swap(sending);
        }
    }
}

void GameModeGameBoard::AddAbilityFollowUp(const AbilityFollowUp& followUp) {
    abilityFollowUps.push_back(followUp);
}

void GameModeGameBoard::DoAbilityFollowUps() {
    // Follow-ups that are queued while a round runs come after all those already waiting, and the
    // loop ends only once a round queues nothing new.
    while (!abilityFollowUps.empty()) {
        for (const AbilityFollowUp& followUp : std::exchange(abilityFollowUps, {})) {
            RunFollowUp(*this, followUp);
        }
    }
}

void GameModeGameBoard::AddPostAbilityFireActivation(const PostAbilityFireActivation& activation) {
    postAbilityFireActivations.push_back(activation);
}

// Indices and flags are read from the source now, so the queued entry does not need the character
// later. A slot past the last ability is ignored: with 3 abilities, slot 2 is queued and slot 3 is
// not.
void GameModeGameBoard::AddPostAbilityFireActivation(const Character& source, int slot, AbilityEffectSetType role) {
    if (slot < source.GetNumAbilities()) {
        AddPostAbilityFireActivation({.sourceTeamIndex = source.GetTeamIndex(),
                                      .sourceCharIndex = source.GetCharIndex(),
                                      .sourceCharAbsoluteIndex = source.GetAbsoluteIndex(),
                                      .sourceIsTeamUp = source.IsTeamUpCharacter(),
                                      .sourceIsHazard = source.IsHazardCharacter(),
                                      .abilityColor = source.GetAbilityColor(slot),
                                      .abilityEffectSet = {HString(), role}});
    }
}

void GameModeGameBoard::DoPostAbilityFireActivations() {
    // If the game is over or about to be, the queue is left as it stands and not emptied.
    if (postAbilityFireActivations.empty() || gameEnded || WillGameEnd()) {
        return;
    }
    // All events are tested before the first is raised, so the wait below is queued only when
    // somebody would answer. Two firings and two teams make four candidates, of which perhaps one
    // is kept.
    std::vector<GameBoardEventPtr> awaited;
    for (const PostAbilityFireActivation& fire : std::exchange(postAbilityFireActivations, {})) {
        for (const int team : GetOrderedTeams()) {
            GameBoardEventPtr event = MakeAbilityFired(fire, team);
            if (Deref(GetTeam(team)).WouldActivateEventAbilities(this, event)) {
                awaited.push_back(std::move(event));
            }
        }
    }
    if (awaited.empty()) {
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The flag has to span the raising of all these events, so it is set before the first and
    // cleared after the last. Firings queued meanwhile stay for the next call, as there is no
    // second round here.
    state.secondaryAbilityPhase = true;
    UI->QueueWaitForTime(UIInteractionPhase::AbilityUse, UI->GetPostAbilityFireEventFireDelaySec());
    for (const GameBoardEventPtr& event : awaited) {
        ActivateEventAbilities(event);
    }
    state.secondaryAbilityPhase = false;
}

bool GameModeGameBoard::FindAbilityActivationPreventions(OwnerEffectList& effects) {
    return GetCurrentOwnerEffects({TileCharacterEffectType::PreventAbilityActivation}, effects, nullptr);
}

// Only the effect type decides; the ability is not looked at. Matches are appended, and the answer
// looks at the list as a whole, so it speaks for this search only if the list came in empty.
bool GameModeGameBoard::FindAbilityEffectPreventions(HString effectType, Ability*, OwnerEffectList& effects) {
    const OwnerEffectList candidates = ListOwnerEffects({TileCharacterEffectType::PreventAbilityEffect}, nullptr);
    for (const OwnerEffectPtr& effect : candidates) {
        for (const AbilityEffectPrevention& prevention : effect->GetAbilityEffectPreventions()) {
            if (prevention.abilityEffectType == effectType) {
                effects.push_back(effect);
            }
        }
    }
    return !candidates.empty() && !effects.empty();
}

}  // namespace tsr
