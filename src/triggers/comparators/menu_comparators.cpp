/*
 * Defines comparators with few filters or none, such as those for buttons, hero progress and
 * purchases, and enters them in the reflection tables under their event's name. The base's Handle
 * unpacks an event's arguments into CountFor, which tests the filters and answers whether, or for
 * how much, the event counts; the base then triggers the owner. Where ReplaceTokens is overridden,
 * it puts values kept beside the filters into the owner's description. CountFor's parameters have
 * to keep the number, order and types of the event's arguments, because they are matched by
 * position.
 */
#include "app/ui/input/button_events.h"
#include "battle/abilities/inputs/list_rules.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "heroes/progress/character_progress_data.h"
#include "triggers/comparators/button_comparators.h"
#include "triggers/comparators/event_comparator_of.h"

namespace tsr {

using namespace ComparatorFilters;

TSR_ENUM(AbilityUpgradeContext, None, NonChampionPowerShiftUsingCover, ChampionPowerShiftForFree, UsingCover,
         UsingBankedCovers, UsingCurrency, UsingShards);

// The kinds without filters: an event counts once, or for the quantity that it carries.
#define TSR_UNFILTERED_COMPARATOR(Event, handler)                                                       \
    class Event##EventComparator : public EventComparatorOf<Event##EventComparator, EventType::Event> { \
    public:                                                                                             \
        handler                                                                                         \
    };                                                                                                  \
    TSR_TYPE(Event##EventComparator, EventComparator) {                                                 \
        type.Alias(#Event);                                                                             \
    }
// Event serves as class prefix, enumerator and alias at once: TSR_COUNTS_ONCE(BoardShuffled) makes
// BoardShuffledEventComparator for EventType::BoardShuffled with the alias "BoardShuffled". The
// handler is a single macro argument, so it cannot contain a comma outside parentheses.
#define TSR_COUNTS_ONCE(Event) TSR_UNFILTERED_COMPARATOR(Event, bool CountFor() { return true; })
// A quantity of 0 still reaches the owner, with a count of 0, because the optional holds a value.
#define TSR_COUNTS_QUANTITY(Event) \
    TSR_UNFILTERED_COMPARATOR(Event, std::optional<int> CountFor(int quantity) { return quantity; })

TSR_COUNTS_ONCE(BoardShuffled)
TSR_COUNTS_ONCE(BoostEquipped)
TSR_COUNTS_ONCE(DailyRewardClaimed)
TSR_COUNTS_ONCE(HealthPackUsed)
TSR_COUNTS_ONCE(IllegalMatchAttempted)
TSR_COUNTS_ONCE(PlayerEndedTurn)
TSR_COUNTS_ONCE(ShieldPurchased)
TSR_COUNTS_ONCE(TeamupUsed)
TSR_COUNTS_QUANTITY(BoostUsed)
TSR_COUNTS_QUANTITY(LevelUpOrixSpent)
TSR_COUNTS_QUANTITY(RosterSlotsPurchased)
TSR_COUNTS_QUANTITY(TeamupsGiven)

TSR_TYPE(FTUEFullScreenButtonClickedEventComparator, EventComparator) {
    type.Alias("FTUEFullScreenButtonClicked");
}

TSR_TYPE(ButtonClickedEventComparator, EventComparator) {
    type.Alias("ButtonClicked");
    TSR_FIELD(button).Key("Button");
}

bool ButtonClickedEventComparator::CountFor() {
    // The event has no arguments, so the press is read from the shared ButtonEvents::selected,
    // which must still be the pressed button when the event is raised. With no button selected, a
    // comparator that names one does not count.
    const std::string& name = button.GetClipName();
    return name.empty() || (ButtonEvents::selected && ButtonEvents::selected->Name() == name);
}

// An ability gains a level in one of the listed ways.
class AbilityTrainedEventComparator
    : public EventComparatorOf<AbilityTrainedEventComparator, EventType::AbilityTrained> {
public:
    bool CountFor(AbilityUpgradeContext context, int rarity) {
        // Unlike the optional filters, an empty list of contexts lets nothing through.
        return ListExtension::Contains(abilityTrainedContexts, context) && IsUnsetOr(characterRarity, rarity);
    }

    std::string ReplaceTokens(std::string text) const override {
        return FillIn(text, "${CharacterRarity}", characterRarity);
    }

    std::vector<AbilityUpgradeContext> abilityTrainedContexts;
    std::optional<int> characterRarity;
};

TSR_TYPE(AbilityTrainedEventComparator, EventComparator) {
    type.Alias("AbilityTrained");
    TSR_FIELD(abilityTrainedContexts).Key("AbilityTrainedContexts");
    TSR_FIELD(characterRarity).Key("CharacterRarity");
}

// A hero becomes a champion.
class CharacterChampionedEventComparator
    : public EventComparatorOf<CharacterChampionedEventComparator, EventType::CharacterChampioned> {
public:
    bool CountFor(int heroRarity) { return IsUnsetOr(rarity, heroRarity); }

    std::string ReplaceTokens(std::string text) const override { return FillIn(text, "${ChampionRarity}", rarity); }

    std::optional<int> rarity;
};

TSR_TYPE(CharacterChampionedEventComparator, EventComparator) {
    type.Alias("CharacterChampioned");
    TSR_FIELD(rarity).Key("Rarity");
}

// Counts the levels that a hero gains.
class CharacterLeveledUpEventComparator
    : public EventComparatorOf<CharacterLeveledUpEventComparator, EventType::CharacterLeveledUp> {
public:
    std::optional<int> CountFor(int levels, bool isChampion, int heroRarity) {
        // A gain of 3 levels counts as 3. The check on levels stops 0 or a negative number from
        // reaching the owner as a count.
        return CountIf(levels > 0 && IsUnsetOr(champion, isChampion) && IsUnsetOr(rarity, heroRarity), levels);
    }

    // Unset accepts both; true takes only champions, and false only heroes who are not.
    std::optional<bool> champion;
    std::optional<int> rarity;
};

TSR_TYPE(CharacterLeveledUpEventComparator, EventComparator) {
    type.Alias("CharacterLeveledUp");
    TSR_FIELD(champion).Key("Champion");
    TSR_FIELD(rarity).Key("Rarity");
}

// A hero joins the roster.
class CharacterUnlockedEventComparator
    : public EventComparatorOf<CharacterUnlockedEventComparator, EventType::CharacterUnlocked> {
public:
    // *rarity is read only when it is set: an unset one passes the first test, which ends the
    // expression. With rarity 3, a 3 passes there, a 4 passes only with orMore, and a 2 fails
    // either way.
    bool CountFor(int heroRarity) { return IsUnsetOr(rarity, heroRarity) || (orMore && heroRarity > *rarity); }

    std::string ReplaceTokens(std::string text) const override {
        // Descriptions may use either placeholder; both get the same number.
        return FillIn(FillIn(text, "${UnlockRarity}", rarity), "${CharacterRarity}", rarity);
    }

    bool orMore = false;
    std::optional<int> rarity;
};

TSR_TYPE(CharacterUnlockedEventComparator, EventComparator) {
    type.Alias("CharacterUnlocked");
    TSR_FIELD(orMore).Key("OrMore");
    TSR_FIELD(rarity).Key("Rarity");
}

// Counts the comics that come out of packs and vaults.
class ComicPulledEventComparator : public EventComparatorOf<ComicPulledEventComparator, EventType::ComicPulled> {
public:
    std::optional<int> CountFor(ComicPullMethod method, bool wasBought, const std::string& sourceId, int quantity) {
        // The filters decide whether the pull counts, never how much: 5 comics from a matching
        // source count as 5.
        return CountIf(IsUnsetOr(pullMethod, method) && IsUnsetOr(bought, wasBought) &&
                           IsEmptyOrHolds(sourceIds, HString(sourceId)),
                       quantity);
    }

    std::string ReplaceTokens(std::string text) const override {
        return FillIn(text, "${EventName}", eventNameLocToken);
    }

    // Used by the description alone; it filters nothing.
    HString eventNameLocToken;
    std::optional<ComicPullMethod> pullMethod;
    std::optional<bool> bought;
    Ids sourceIds;
};

TSR_TYPE(ComicPulledEventComparator, EventComparator) {
    type.Alias("ComicPulled");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
    TSR_FIELD(pullMethod).Key("PullMethod");
    TSR_FIELD(bought).Key("Bought");
    TSR_FIELD(sourceIds).Key("SourceIds");
}

// Something is bought in one store.
class StorefrontItemPurchasedEventComparator
    : public EventComparatorOf<StorefrontItemPurchasedEventComparator, EventType::StorefrontItemPurchased> {
public:
    // The id is compared in every case, so this filter has no unset form that would accept all
    // stores.
    bool CountFor(const std::string& id) { return storefrontId.Equals(id); }

    HString storefrontId;
};

TSR_TYPE(StorefrontItemPurchasedEventComparator, EventComparator) {
    type.Alias("StorefrontItemPurchased");
    TSR_FIELD(storefrontId).Key("StorefrontId");
}

}  // namespace tsr
