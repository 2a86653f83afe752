#pragma once

#include <functional>
#include <string>
#include "core/dictionary/serializable_dictionary.h"
#include "core/events/event_dispatcher.h"

namespace tsr {

// The script events that a comparator can answer. Each is raised as "SCRIPT_On" and its name.
enum class EventType {
    AbilityFired,
    AbilityTrained,
    BoardShuffled,
    BoostEquipped,
    BoostUsed,
    ButtonClicked,
    CharacterChampioned,
    CharacterDamaged,
    CharacterLeveledUp,
    CharacterSwappedToFront,
    CharacterUnlocked,
    ComicPulled,
    DailyRewardClaimed,
    EventStarted,
    FTUEFullScreenButtonClicked,
    HealthPackUsed,
    IllegalMatchAttempted,
    LevelUpOrixSpent,
    MissionCompleted,
    MissionStarted,
    PlayerEndedTurn,
    RosterSlotsPurchased,
    ShieldPurchased,
    StatusApplied,
    StorefrontItemPurchased,
    TeamupsGiven,
    TeamupUsed,
    TileCreated,
    TileRemoved,
    TilesMatched
};

enum class ComicPullMethod { ComicPack, Vault };

class EventComparator;

// A quest, a count or a condition that listens through comparators.
class IEventComparatorOwner {
public:
    virtual void EventTriggered(EventComparator& activatingComparator, int triggeredCount) = 0;

protected:
    ~IEventComparatorOwner() = default;
};

// What a comparator has counted already and must not count again. Its owner keeps them.
using UniqueKeys = SerializableDictionary<std::string, bool>;
using GetUniqueKeysFunc = std::function<UniqueKeys()>;
using SaveUniqueKeysFunc = std::function<void(const UniqueKeys&)>;

// Tells its owner of each script event of one kind that passes its filters. Content gives the kind as its "Type".
// A copy has the same filters, but no owner. The owner must unregister it, or destroy it, before going itself.
class EventComparator {
public:
    EventComparator() = default;
    EventComparator(const EventComparator&) {}
    EventComparator& operator=(const EventComparator&) { return *this; }
    virtual ~EventComparator();

    virtual EventType Type() const = 0;
    // False, with nothing copied, for a comparator of another type.
    virtual bool PolymorphicCopyFrom(const EventComparator& other) = 0;
    // Fills in the tokens of the owner's description that the filters know.
    virtual std::string ReplaceTokens(std::string localized) const { return localized; }
    // Throws when the arguments are not those of its event.
    virtual void Handle(EventArgs arguments) = 0;

    void Setup(IEventComparatorOwner* newOwner, GetUniqueKeysFunc getKeys = {}, SaveUniqueKeysFunc saveKeys = {});
    void RegisterForEvents();
    void UnregisterForEvents();

protected:
    // False, having logged it, for a comparator of another type.
    bool HasSameType(const EventComparator& other) const;
    void Trigger(int count);
    // True the first time only, and never without the owner's callbacks.
    bool ClaimUniqueKey(const std::string& key);

private:
    IEventComparatorOwner* owner = nullptr;
    GetUniqueKeysFunc getUniqueKeysFunc;
    SaveUniqueKeysFunc saveUniqueKeysFunc;
};

}  // namespace tsr
