/*
 * Carries a comparator from binding to reporting: Setup stores the owner and its two key
 * callbacks, registration hands the comparator to EventComparatorManager, and Trigger passes a
 * match back to the owner. Setup has to come before an event is handled, since Trigger needs the
 * owner.
 */
#include "triggers/comparators/event_comparator.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "triggers/event_comparator_manager.h"

namespace tsr {

// EventComparatorManager puts "SCRIPT_On" before these names, so ButtonClicked answers to
// SCRIPT_OnButtonClicked, and renaming one changes its event.
TSR_ENUM(EventType, AbilityFired, AbilityTrained, BoardShuffled, BoostEquipped, BoostUsed, ButtonClicked,
         CharacterChampioned, CharacterDamaged, CharacterLeveledUp, CharacterSwappedToFront, CharacterUnlocked,
         ComicPulled, DailyRewardClaimed, EventStarted, FTUEFullScreenButtonClicked, HealthPackUsed,
         IllegalMatchAttempted, LevelUpOrixSpent, MissionCompleted, MissionStarted, PlayerEndedTurn,
         RosterSlotsPurchased, ShieldPurchased, StatusApplied, StorefrontItemPurchased, TeamupsGiven, TeamupUsed,
         TileCreated, TileRemoved, TilesMatched);
TSR_ENUM(ComicPullMethod, ComicPack, Vault);

TSR_TYPE(EventComparator) {}

EventComparator::~EventComparator() {
    // The manager holds plain pointers, so it must drop this one before the memory goes, even in
    // the middle of a notification.
    EventComparatorManager::Forget(*this);
}

void EventComparator::Setup(IEventComparatorOwner* newOwner, GetUniqueKeysFunc getKeys, SaveUniqueKeysFunc saveKeys) {
    owner = newOwner;
    getUniqueKeysFunc = std::move(getKeys);
    saveUniqueKeysFunc = std::move(saveKeys);
}

void EventComparator::RegisterForEvents() {
    EventComparatorManager::AddActiveEventListener(*this);
}

void EventComparator::UnregisterForEvents() {
    EventComparatorManager::RemoveActiveEventListener(*this);
}

bool EventComparator::HasSameType(const EventComparator& other) const {
    if (Type() != other.Type()) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", EnumName(Type()), EnumName(other.Type()));
    }
    return Type() == other.Type();
}

void EventComparator::Trigger(int count) {
    Deref(owner).EventTriggered(*this, count);
}

bool EventComparator::ClaimUniqueKey(const std::string& key) {
    if (key.empty() || !getUniqueKeysFunc || !saveUniqueKeysFunc) {
        return false;
    }
    UniqueKeys keys = getUniqueKeysFunc();
    if (keys[key]) {
        return false;
    }
    // Saved before the claim is reported, so that a second event with the same key is refused.
    keys.Overwrite(key, true);
    saveUniqueKeysFunc(keys);
    return true;
}

}  // namespace tsr
