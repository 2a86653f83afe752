/*
 * Filters the events of damage, healing and downing by target, source, size and circumstance. A
 * concrete comparator casts the event to its own class, takes the pending or landed amount from
 * it, and hands both to the shared tests of its bases, which must all pass. The tests only read
 * the event and the owner, so they leave the match counters alone. The type tables give the shared
 * fields their content keys, and these differ between damage, healing and downing.
 */
#include <limits>
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_events.h"
#include "battle/characters/character.h"
#include "battle/comparators/comparator_of.h"
#include "core/values/compare_type.h"
#include "engine/base/log.h"

namespace tsr {

// What the comparators of damage, healing and downing share: whom it must befall, and at whose hand. Each kind has
// its own keys for the four sources.
class HealthEventComparator : public GameBoardEventComparator {
public:
    // All four target flags start out false, so content that names no target matches nothing.
    bool self = false;
    bool supportedCharacter = false;
    bool allies = false;  // Without the owner.
    bool enemies = false;
    // The source flags are registered further down, under keys such as "damagedBySelf" or
    // "healedBySelf".
    bool bySelf = false;
    bool bySupportedCharacter = false;
    bool byAllies = false;
    bool byEnemies = false;

protected:
    // Sorts the target into enemy, self or ally, and looks at that one flag. For a support,
    // owningChar is the slot of the character it is equipped to, so that character falls under
    // self and not under allies; supportedCharacter lets it in as well.
    bool MatchesTarget(const Query& query, const GameBoardAttackEvent& event) const {
        const bool isAlly = event.team == query.owner.owningTeam;
        const bool isWanted = !isAlly ? enemies : event.character == query.owner.owningChar ? self : allies;
        return isWanted || (supportedCharacter && query.IsEquippedTo({event.team, event.character}));
    }

    // Damage goes by the source's slot alone; healing and downing also tell team-ups, hazards and supports apart.
    bool MatchesSource(const Query& query, const GameBoardAttackEvent& event, bool bySlotAlone) const {
        const ComparatorOwnerInfo& owner = query.owner;
        // By slot alone the two kind flags are cleared, so a team-up's damage counts as that of
        // the slot it carries. With an ordinary owner in slot 1, a team-up of the same team and
        // slot is "self" for damage but an ally for healing.
        const TeamCharIndex source{event.attackingTeam, event.attackingChar, !bySlotAlone && event.attackingIsTeamUp,
                                   !bySlotAlone && event.attackingIsHazard};
        // A support is not its own source for healing and downing. The character it is equipped to
        // comes under byAllies there, or under bySupportedCharacter.
        const bool isOfOwnersKind = bySlotAlone || (source.isTeamUp == owner.ownerIsTeamUp &&
                                                    source.isHazard == owner.ownerIsHazard && !owner.ownerIsSupport);
        const bool isSelf = isOfOwnersKind && source.character == owner.owningChar;
        const bool isWanted = source.team != owner.owningTeam ? byEnemies : isSelf ? bySelf : byAllies;
        return isWanted || (bySupportedCharacter && query.IsEquippedTo(source));
    }
};

TSR_TYPE(HealthEventComparator, GameBoardEventComparator) {
    TSR_FIELD(self);
    TSR_FIELD(supportedCharacter);
    TSR_FIELD(allies);
    TSR_FIELD(enemies);
}

// What those of damage and healing add: how the change was aimed, and how large it is. Any source will do by default.
class HealthAmountComparator : public HealthEventComparator {
public:
    // Set in the constructor because the fields belong to the base, where they start as false.
    // Downing keeps that default and must have its sources named.
    HealthAmountComparator() { bySelf = byAllies = byEnemies = true; }

    bool onlyIfTargeted = false;
    bool onlyIfAOE = false;
    // The defaults of this and the next field let every ordinary fraction through. A named value
    // that can be read takes the place of the number.
    float lowestPercent = -1;  // Of the target's maximum, as a fraction.
    float highestPercent = std::numeric_limits<float>::max();
    HString lowestPercentNamedValue;
    HString highestPercentNamedValue;
    HString lowestFixedNamedValue;
    HString highestFixedNamedValue;
    // When set, the target's health is compared with the owner's by compareType.
    bool compareTargetToOwnerHealth = false;
    CompareType compareType = CompareType::GreaterThan;

protected:
    // All limits are inclusive: with a lowest amount of 50, 50 passes and 49 does not. Without a
    // named minimum, damage of 0 still matches but healing must be at least 1. A missing maximum
    // falls back to the amount itself, which passes.
    bool MatchesChange(const Query& query, const GameBoardHealthEvent& event, int amount, bool isDamage) const {
        const float percent = event.percentOfMaxHealth;
        return (!onlyIfTargeted || event.isTargeted) && (!onlyIfAOE || event.isAOE) &&
               GetMatchesTargetToOwnerHealthComparison(query, event) && MatchesTarget(query, event) &&
               MatchesSource(query, event, isDamage) &&
               percent >= query.Float(lowestPercentNamedValue).value_or(lowestPercent) &&
               percent <= query.Float(highestPercentNamedValue).value_or(highestPercent) &&
               amount >= query.Int(lowestFixedNamedValue).value_or(isDamage ? -1 : 1) &&
               amount <= query.Int(highestFixedNamedValue).value_or(amount);
    }

private:
    bool GetMatchesTargetToOwnerHealthComparison(const Query& query, const GameBoardHealthEvent& event) const {
        // Passes when the comparison is off or the ability has no owner. The target's health is
        // the left operand: 300 against the owner's 200 satisfies GreaterThan.
        const Character* owner = compareTargetToOwnerHealth ? query.Owner() : nullptr;
        return !owner || CompareTypeExtension::Compare(compareType, event.targetHealth, owner->GetTempTotalHealth());
    }
};

TSR_TYPE(HealthAmountComparator, HealthEventComparator) {
    TSR_FIELD(onlyIfTargeted);
    // The content key differs from the field's name, so it has to be spelled out.
    TSR_FIELD(lowestPercentNamedValue).Key("LowestPercentValueName");
    TSR_FIELD(highestPercentNamedValue).Key("HighestPercentValueName");
}

// Damage may also be limited by what caused it.
class DamageComparator : public HealthAmountComparator {
public:
    // Empty means any cause will do.
    std::vector<HealthChangeContext> applicableHealthChangeContexts;

protected:
    bool MatchesDamage(const Query& query, const GameBoardHealthEvent& event, int amount) const {
        // One context in common is enough; the event may carry others besides.
        const bool hasContext = applicableHealthChangeContexts.empty() ||
                                event.GetContexts().Overlaps(HealthChangeContexts::Of(applicableHealthChangeContexts));
        return hasContext && MatchesChange(query, event, amount, true);
    }
};

TSR_TYPE(DamageComparator, HealthAmountComparator) {
    TSR_FIELD(onlyIfAOE);
    TSR_FIELD(bySelf).Key("damagedBySelf");
    TSR_FIELD(bySupportedCharacter).Key("damagedBySupportedCharacter");
    TSR_FIELD(byAllies).Key("damagedByAllies");
    TSR_FIELD(byEnemies).Key("damagedByEnemies");
    TSR_FIELD(lowestFixedNamedValue).Key("LowestFixedDamageValueName");
    TSR_FIELD(highestFixedNamedValue).Key("HighestFixedDamageValueName");
    TSR_FIELD(applicableHealthChangeContexts);
}

// Damage is on its way.
class GameBoardEventComparatorAboutToBeDamaged
    : public ComparatorOf<GameBoardEventComparatorAboutToBeDamaged, DamageComparator> {
public:
    // A minimum for the damage as it stood before the owner's effects, tested in addition to the
    // limits on the pending damage.
    HString lowestFixedPreOwnerEffectsDamageNamedValue;
    // Copies of the comparator share this one filter object.
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileFilter;
    HString minNumTilesNamedValue;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* event = query.EventAs<GameBoardEventAboutToBeDamaged>();
        // The event is tested first because the later conditions read from it. An unnamed minimum
        // becomes -1, which lets damage of 0 through.
        if (!event || !MatchesDamage(query, *event, event->pendingDamage) ||
            event->preOwnerEffectsPendingDamage < query.Int(lowestFixedPreOwnerEffectsDamageNamedValue).value_or(-1)) {
            return false;
        }
        const GameBoardTileList& tiles = event->GetTileCopies();
        // Without a filter every tile of the event counts.
        const int count = tileFilter ? tileFilter->CountMatches(query.Owner(), tiles, query.board, query.owner.ability)
                                     : Count(tiles);
        // A filter by itself asks for one matching tile, while no filter asks for none, so damage
        // without tiles can still match. A named minimum of 3 replaces either default.
        return count >= query.Int(minNumTilesNamedValue).value_or(tileFilter ? 1 : 0);
    }
};

TSR_TYPE(GameBoardEventComparatorAboutToBeDamaged, DamageComparator) {
    TSR_COMPARATOR_ALIAS(AboutToBeDamaged);
    TSR_FIELD(lowestFixedPreOwnerEffectsDamageNamedValue).Key("LowestFixedPreOwnerEffectsDamageValueName");
    TSR_FIELD(compareTargetToOwnerHealth);
    TSR_FIELD(compareType);
    TSR_FIELD(tileFilter).Key("TileRequiredInMatch");
    TSR_FIELD(minNumTilesNamedValue).Key("MinNumTilesValueName");
}

// Damage has landed.
class GameBoardEventComparatorDamaged : public ComparatorOf<GameBoardEventComparatorDamaged, DamageComparator> {
    bool InternalMatches(const Query& query) const override {
        const auto* event = query.EventAs<GameBoardEventDamaged>();
        return event && MatchesDamage(query, *event, event->damage);
    }
};

TSR_TYPE(GameBoardEventComparatorDamaged, DamageComparator) {
    TSR_COMPARATOR_ALIAS(Damaged);
    // The plain percent limits have keys just for damage and healing that have landed. The pending
    // kinds can set theirs through named values.
    TSR_FIELD(lowestPercent);
    TSR_FIELD(highestPercent);
}

// Holds the keys that both comparators of healing have.
class HealComparator : public HealthAmountComparator {};

// The counterpart of the damage keys, on the same fields of the base.
TSR_TYPE(HealComparator, HealthAmountComparator) {
    TSR_FIELD(bySelf).Key("healedBySelf");
    TSR_FIELD(bySupportedCharacter).Key("healedBySupportedCharacter");
    TSR_FIELD(byAllies).Key("healedByAllies");
    TSR_FIELD(byEnemies).Key("healedByEnemies");
    TSR_FIELD(lowestFixedNamedValue).Key("LowestFixedHealValueName");
    TSR_FIELD(highestFixedNamedValue).Key("HighestFixedHealValueName");
}

// Healing is on its way.
class GameBoardEventComparatorAboutToBeHealed
    : public ComparatorOf<GameBoardEventComparatorAboutToBeHealed, HealComparator> {
public:
    // Healing compares the other way round by default: the target must have less health than the
    // owner.
    GameBoardEventComparatorAboutToBeHealed() { compareType = CompareType::LessThan; }

    bool checkNewHealthCrossesThreshold = false;  // Of the owner's health, whoever is healed.
    // If both thresholds are named, this one wins. It is in whole percent, so 50 means half.
    HString healthPercentThreshold;
    HString healthFixedThreshold;
    CompareType newHealthCompareType = CompareType::GreaterThan;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* event = query.EventAs<GameBoardEventAboutToBeHealed>();
        return event && MatchesChange(query, *event, event->pendingHeal, false) &&
               CrossesThreshold(query, event->pendingHeal);
    }

    // Tells whether the heal would carry the owner's health from one side of the threshold to the
    // other. It passes when the check is off or there is no owner. Past that point the ability is
    // known to exist, since the owner was reached through it.
    bool CrossesThreshold(const Query& query, int heal) const {
        const Character* owner = checkNewHealthCrossesThreshold ? query.Owner() : nullptr;
        if (!owner) {
            return true;
        }
        int before = owner->GetTempTotalHealth();
        // The sum is not capped at the maximum: 180 of 200 plus 60 comes to 120 percent.
        int after = before + heal;
        // A threshold that cannot be read becomes -1. Health that is not negative cannot cross it,
        // so the comparator stays silent.
        int threshold = query.Int(healthFixedThreshold).value_or(-1);
        if (!healthPercentThreshold.IsEmpty()) {
            if (!query.owner.ability->GetNamedValueAsInt(query.board, healthPercentThreshold, threshold, true, true)) {
                threshold = -1;
            }
            // At least 1, so that the division below cannot be by zero.
            const auto maximum = static_cast<float>(std::max(owner->GetHealthMax(), 1));
            // Fractions are dropped: 99 of 200 gives 49, not 50.
            before = TruncateToInt(static_cast<float>(before) * 100 / maximum);
            after = TruncateToInt(static_cast<float>(after) * 100 / maximum);
        } else if (healthFixedThreshold.IsEmpty()) {
            Log::Error("Threshold missing for the comparison.");
            // With neither threshold named the check is logged and then passed over.
            return true;
        }
        // Equality has no direction to cross in, so these two types pass without a test.
        if (newHealthCompareType == CompareType::Equals || newHealthCompareType == CompareType::NotEquals) {
            return true;
        }
        // The threshold must lie between both values. With GreaterThan and a threshold of 50,
        // going from 20 to 55 passes; from 50 to 55 fails, because 50 is not greater than 50.
        // LessThan asks for the opposite direction.
        return CompareTypeExtension::Compare(newHealthCompareType, after, threshold) &&
               CompareTypeExtension::Compare(newHealthCompareType, threshold, before);
    }
};

TSR_TYPE(GameBoardEventComparatorAboutToBeHealed, HealComparator) {
    TSR_COMPARATOR_ALIAS(AboutToBeHealed);
    TSR_FIELD(onlyIfAOE);
    TSR_FIELD(compareTargetToOwnerHealth);
    // Content that leaves this out gets LessThan from the constructor.
    TSR_FIELD(compareType);
    TSR_FIELD(checkNewHealthCrossesThreshold);
    TSR_FIELD(healthPercentThreshold);
    TSR_FIELD(healthFixedThreshold);
    TSR_FIELD(newHealthCompareType);
}

// Healing has landed.
class GameBoardEventComparatorHealed : public ComparatorOf<GameBoardEventComparatorHealed, HealComparator> {
    bool InternalMatches(const Query& query) const override {
        const auto* event = query.EventAs<GameBoardEventHealed>();
        return event && MatchesChange(query, *event, event->heal, false);
    }
};

TSR_TYPE(GameBoardEventComparatorHealed, HealComparator) {
    TSR_COMPARATOR_ALIAS(Healed);
    TSR_FIELD(lowestPercent);
    TSR_FIELD(highestPercent);
}

// A downing counts only when a direct blow caused it, unless the context is ignored.
class DowningComparator : public ComparatorOf<DowningComparator, HealthEventComparator> {
public:
    bool ignoreDamageContext = false;

private:
    bool InternalMatches(const Query& query) const override {
        // Cast to the common base class, so that one body serves both downing comparators; their
        // types have already told the events apart.
        const auto* event = query.EventAs<GameBoardAttackEvent>();
        if (!event || !MatchesTarget(query, *event) || !MatchesSource(query, *event, false)) {
            return false;
        }
        const HealthChangeContexts& contexts = event->GetContexts();
        // An event without any context is turned down, and a single DamageOverTime or Minion is
        // enough to do the same, whatever else the event carries.
        return ignoreDamageContext ||
               (contexts != HealthChangeContexts() &&
                !contexts.Overlaps({HealthChangeContext::DamageOverTime, HealthChangeContext::Minion}));
    }
};

TSR_TYPE(DowningComparator, HealthEventComparator) {
    TSR_FIELD(ignoreDamageContext);
}

// Somebody's health has run out.
class GameBoardEventComparatorAboutToBeDowned : public DowningComparator {};

// Adds keys but no fields, so the copy made by DowningComparator is complete.
TSR_TYPE(GameBoardEventComparatorAboutToBeDowned, DowningComparator) {
    TSR_COMPARATOR_ALIAS(AboutToBeDowned);
    TSR_FIELD(bySelf).Key("aboutToBeDownedBySelf");
    TSR_FIELD(bySupportedCharacter).Key("aboutToBeDownedBySupportedCharacter");
    TSR_FIELD(byAllies).Key("aboutToBeDownedByAllies");
    TSR_FIELD(byEnemies).Key("aboutToBeDownedByEnemies");
}

// Somebody has gone down.
class GameBoardEventComparatorDowned : public DowningComparator {};

TSR_TYPE(GameBoardEventComparatorDowned, DowningComparator) {
    TSR_COMPARATOR_ALIAS(Downed);
    TSR_FIELD(bySelf).Key("downedBySelf");
    TSR_FIELD(bySupportedCharacter).Key("downedBySupportedCharacter");
    TSR_FIELD(byAllies).Key("downedByAllies");
    TSR_FIELD(byEnemies).Key("downedByEnemies");
}

// Each twin inherits the filters and keys of the class it follows, which must therefore be defined
// above. The type check keeps it from answering to the undelayed event.
TSR_DELAYED_COMPARATOR(AboutToBeDamaged)
TSR_DELAYED_COMPARATOR(Damaged)
TSR_DELAYED_COMPARATOR(AboutToBeHealed)
TSR_DELAYED_COMPARATOR(Healed)
TSR_DELAYED_COMPARATOR(AboutToBeDowned)
TSR_DELAYED_COMPARATOR(Downed)

}  // namespace tsr
