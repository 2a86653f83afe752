#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/values/ref_pointer.h"
#include "engine/routines/routine.h"
#include "triggers/comparators/event_comparator.h"
#include "triggers/game_condition.h"

namespace tsr {

class ReferencePersistedCountQuest;
struct PersistedCountsSettings;

// Starts a count from what the player has achieved already, the first time that the count exists for the player.
struct RetroactiveCountInitializer {
    void CopyFrom(const RetroactiveCountInitializer& other) { *this = other; }

    std::string Func;  // A name of the table of PersistedCountRetroactiveInitialization.
    int Rarity = 0;
};

// The functions that content names in its initialisers.
class PersistedCountRetroactiveInitialization {
public:
    using InitializationFunc = std::function<int(const RetroactiveCountInitializer&)>;

    static constexpr char kRarity[] = "Rarity";

    // 0 for a name that the table lacks.
    static int CallInitializationFunc(const RetroactiveCountInitializer& initializer);
};

// A count of game events that the player's record keeps for good. Its comparators stay registered from its set-up on.
class PersistedCount : public IEventComparatorOwner {
public:
    PersistedCount() = default;
    PersistedCount(const PersistedCount&) = delete;
    PersistedCount& operator=(const PersistedCount&) = delete;
    virtual ~PersistedCount();

    void Setup(std::string_view id);
    void EventTriggered(EventComparator& activatingComparator, int triggeredCount) override;
    virtual void CopyFrom(const PersistedCount& other);

    void AddListener(ReferencePersistedCountQuest* quest);
    void RemoveListener(ReferencePersistedCountQuest* quest);
    int GetCount() const;
    // Through every comparator's tokens, in order.
    std::string ReplaceTokens(std::string text) const;
    // The event of each comparator, in order.
    const RecheckEventSet& GetRelevantScriptEvents() const { return relevantScriptEvents; }
    const std::string& GetCountId() const { return countId; }

    std::vector<RefPointer<EventComparator>> EventComparators;
    std::shared_ptr<RetroactiveCountInitializer> RetroactiveCountInitializer;

private:
    std::string countId;
    std::vector<EventComparator*> live;
    RecheckEventSet relevantScriptEvents;
    SerializableDictionary<ReferencePersistedCountQuest*, bool> listeners;
};

// Sets every configured count up as the game loads, forgets the counts that content no longer has, and keeps the
// values in the player's record.
class PersistedCountManager : public ManagerBehaviour<PersistedCountManager>, public IContentPreloader {
public:
    using UniqueKeyTable = SerializableDictionary<int, SerializableDictionary<std::string, bool>>;

    static PersistedCountsSettings& persistedCounts();

    float LoadingProgress() const override { return loadingProgress; }
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    void ResetProgress() override { isLoaded = false; }

    // Null for an id that is not configured.
    static PersistedCount* GetPersistedCountById(std::string_view countId);
    // Notifies no quest.
    static void IncrementCountById(std::string_view countId, int increment);
    static int GetCountById(std::string_view countId);
    static bool IsCountInitialized(std::string_view countId);
    // Only when the record has no value yet.
    static void SetInitialCount(std::string_view countId, int count);
    // A new empty table, not stored, when there is none.
    static UniqueKeyTable GetPersistedCountUniqueKeyTable(std::string_view countId);
    static void UpdatePersistedCountUniqueKeys(std::string_view countId, UniqueKeyTable table);
    static void PruneRemovedCounts();

private:
    Routine ProcessData();

    float loadingProgress = 0;
    bool isLoaded = false;
    RoutineHandle loading;
};

}  // namespace tsr
