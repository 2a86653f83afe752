/*
 * Puts a board event to a comparator: the event's type must equal the comparator's, and then the
 * subclass's InternalMatches applies its own filters through a Query that bundles board, event,
 * owner and the two counters. The chance roll and the choice of effect set are separate calls, so
 * a match alone does not include them. Both draw from the same random source of the rules, which
 * makes the number and order of these calls part of the outcome.
 */
#include "battle/comparators/game_board_event_comparator.h"
#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event.h"
#include "battle/comparators/comparator_of.h"
#include "engine/json/serializer.h"
#include "engine/scene/random.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_ENUM(MatchComparatorTriggerType, Once, OncePerTile);

TSR_TYPE(GameBoardEventComparator) {
    type.Polymorphic();
    // The type goes through a setter because content may write the event's name in several forms.
    type.Setter<&GameBoardEventComparator::SetTypeName>("Type");
    TSR_FIELD(effectSet).Key("EffectSet");
    TSR_FIELD(useRandomEffectSet).Key("UseRandomEffectSet");
    TSR_FIELD(randomEffectSets).Key("RandomEffectSets");
    TSR_FIELD(ignoreStatuses).Key("IgnoreStatuses");
    TSR_FIELD(chanceNamedValue).Key("ChanceNamedValue");
}

// The events that need no filter.
TSR_PLAIN_COMPARATOR(ActionAllowed, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(ActionAllowed)
TSR_PLAIN_COMPARATOR(AllCharactersLoaded, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(AllCharactersLoaded)
TSR_PLAIN_COMPARATOR(BattleStarted, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(BattleStarted)
TSR_PLAIN_COMPARATOR(CheckEndGame, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(CheckEndGame)
TSR_PLAIN_COMPARATOR(EnemyActionAllowed, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(EnemyActionAllowed)
TSR_PLAIN_COMPARATOR(EnemyTurnAboutToEnd, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(EnemyTurnAboutToEnd)
TSR_PLAIN_COMPARATOR(EnemyTurnStarted, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(EnemyTurnStarted)
TSR_PLAIN_COMPARATOR(EnemyWaveStarted, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(EnemyWaveStarted)
TSR_PLAIN_COMPARATOR(FriendlyWaveStarted, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(FriendlyWaveStarted)
TSR_PLAIN_COMPARATOR(TurnAboutToEnd, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(TurnAboutToEnd)
TSR_PLAIN_COMPARATOR(TurnStarted, GameBoardEventComparator)
TSR_DELAYED_COMPARATOR(TurnStarted)
TSR_PLAIN_COMPARATOR(Dummy, GameBoardEventComparator)

void GameBoardEventComparator::SetTypeName(const std::string& name) {
    constexpr std::string_view kClassPrefix = "GameBoardEventComparator";
    // The longer prefix is tried first, since a name that starts with it also starts with the
    // class name. "GameBoardEventComparator_Damaged" loses 25 characters and leaves "Damaged"; the
    // other order would leave "_Damaged". A bare name is kept whole.
    const size_t start = name.starts_with(kAliasPrefix)   ? kAliasPrefix.size()
                         : name.starts_with(kClassPrefix) ? kClassPrefix.size()
                                                          : 0;
    type = FromJson<GameBoardEventType>(Json(name.substr(start)));
}

// Assigns the base fields alone, which is enough for comparators without fields of their own. A
// subclass that adds fields needs the override from ComparatorOf, or they stay behind.
bool GameBoardEventComparator::PolymorphicCopyFrom(const GameBoardEventComparator& other) {
    if (type != other.type) {
        return false;
    }
    *this = other;
    return true;
}

bool GameBoardEventComparator::Matches(GameModeGameBoard* board, const GameBoardEventPtr& event, int& numMatches,
                                       int& numTriggers, const ComparatorOwnerInfo& ownerInfo) const {
    // Reset before any test, so a failed match also leaves 1 here. The type is compared before the
    // filters run.
    numTriggers = 1;
    return event && event->type == type && InternalMatches({board, *event, ownerInfo, numMatches, numTriggers});
}

bool GameBoardEventComparator::DoesComparatorPassRollForChance(GameModeGameBoard* board,
                                                               const ComparatorOwnerInfo& ownerInfo) const {
    // Without an ability there is nobody to read the value from, so the roll passes; a value that
    // is named but cannot be read fails it.
    if (chanceNamedValue.IsEmpty() || !ownerInfo.ability) {
        return true;
    }
    const std::optional<float> chance = ownerInfo.ability->FloatValue(board, chanceNamedValue);
    if (!chance) {
        return false;
    }
    // Drawn even when the fixed roll replaces it, so the random stream advances equally in both
    // cases. A fixed roll of 0 counts as unset; one of 0.3 passes a chance of 0.5 and fails one of
    // 0.3.
    const float roll = Random::Rules().Value();
    const GameStateData* state = GameStateData::GetInstance();
    const float fixedRoll = state ? state->debugFixedValueForAbilityActivationRandomRoll : 0;
    return (fixedRoll > 0 ? fixedRoll : roll) < *chance;
}

HString GameBoardEventComparator::CalculateEffectSetName() const {
    if (!useRandomEffectSet || randomEffectSets.empty()) {
        return effectSet;
    }
    // Each call draws again, so a caller that needs the name twice has to keep it.
    return randomEffectSets[Random::Rules().Range(0, Count(randomEffectSets))];
}

// A support on team 0 in slot 2 matches the regular character {0, 2}, but not {1, 2}.
bool GameBoardEventComparator::IsAbilityOwnerEquippedToEventCharacter(const ComparatorOwnerInfo& ownerInfo,
                                                                      const TeamCharIndex& targetInfo) {
    return ownerInfo.ownerIsSupport && targetInfo.IsRegularCharacter() && ownerInfo.owningTeam == targetInfo.team &&
           ownerInfo.owningChar == targetInfo.character;
}

Character* GameBoardEventComparator::Query::Owner() const {
    return owner.ability ? owner.ability->GetOwner() : nullptr;
}

std::optional<int> GameBoardEventComparator::Query::Int(HString name) const {
    // An empty name gives nothing, which lets callers supply their default with value_or.
    return owner.ability && !name.IsEmpty() ? owner.ability->IntValue(board, name) : std::nullopt;
}

std::optional<float> GameBoardEventComparator::Query::Float(HString name) const {
    return owner.ability && !name.IsEmpty() ? owner.ability->FloatValue(board, name) : std::nullopt;
}

void GameBoardEventComparator::Query::Report(int tiles, MatchComparatorTriggerType triggerType) const {
    // Matches add up over calls while triggers are overwritten. Three tiles give three triggers
    // with OncePerTile and one with Once.
    numMatches += tiles;
    numTriggers = triggerType == MatchComparatorTriggerType::OncePerTile ? tiles : 1;
}

}  // namespace tsr
