/*
 * Counts game events for the player: loading gives each configured count comparators that listen
 * for events, and each trigger raises a number in the player's record and then tells the listening
 * quests. A count object holds just its id, its comparators and its listeners, while the number,
 * the initialised mark and the unique keys go through the current player. The loading routine
 * therefore waits for that record before it sets anything up, and afterwards prunes saved ids that
 * the configuration lacks.
 */
#include "triggers/persisted_count.h"

#include <string>
#include <unordered_map>

#include "app/settings/global_cache_manager.h"
#include "comics/comic_manager.h"
#include "core/reflection/copyable_extensions.h"
#include "core/routines/threading_utility.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/quests/quest_kinds.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(RetroactiveCountInitializer) {
    TSR_FIELD(Func);
    TSR_FIELD(Rarity);
}

TSR_TYPE(PersistedCount) {
    TSR_FIELD(EventComparators);
    TSR_FIELD(RetroactiveCountInitializer);
}

TSR_TYPE(PersistedCountManager, Component) {}

namespace {

// Built on the first call and shared from then on. The key is the text that content puts in Func,
// so renaming an entry turns the start of counts that use it into 0.
const std::unordered_map<std::string, PersistedCountRetroactiveInitialization::InitializationFunc>& Initializers() {
    static const std::unordered_map<std::string, PersistedCountRetroactiveInitialization::InitializationFunc> kTable = {
        {"ChampionsCollected",
         [](const RetroactiveCountInitializer& initializer) {
             const ComicManager* comics = ComicManager::GetInstance();
             return comics ? comics->GetNumberOfChampionedCharactersAtRarity(initializer.Rarity) : 0;
         }},
    };
    return kTable;
}

// Both checks matter, because a player object can exist before its record has been loaded.
bool IsRecordLoaded() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded();
}

}  // namespace

int PersistedCountRetroactiveInitialization::CallInitializationFunc(const RetroactiveCountInitializer& initializer) {
    const auto found = Initializers().find(initializer.Func);
    return found == Initializers().end() ? 0 : found->second(initializer);
}

// --- One count ---

PersistedCount::~PersistedCount() {
    // The comparators were created with this count as owner and with closures that capture it, so
    // they must stop listening before it goes away.
    for (EventComparator* comparator : live) {
        comparator->UnregisterForEvents();
        comparator->Setup(nullptr);
    }
}

// May run again after ResetProgress. The earlier comparators are unregistered first, or one event
// would be counted once for each set-up.
void PersistedCount::Setup(std::string_view id) {
    countId = std::string(id);
    for (EventComparator* comparator : live) {
        comparator->UnregisterForEvents();
    }
    live.clear();
    relevantScriptEvents.clear();
    const size_t count = EventComparators.size();
    for (size_t i = 0; i < count; ++i) {
        // The position in EventComparators is also the key of the comparator's entry in the saved
        // unique keys, so reordering the list in content hands saved keys to another comparator.
        const int index = static_cast<int>(i);
        const auto getKeys = [this, index] {
            PersistedCountManager::UniqueKeyTable table =
                PersistedCountManager::GetPersistedCountUniqueKeyTable(countId);
            return table.GetOrAdd(index);
        };
        // The whole table is read, one entry is replaced and the table is written back, which
        // keeps the keys of the count's other comparators.
        const auto saveKeys = [this, index](const UniqueKeys& keys) {
            PersistedCountManager::UniqueKeyTable table =
                PersistedCountManager::GetPersistedCountUniqueKeyTable(countId);
            table.Overwrite(index, keys);
            PersistedCountManager::UpdatePersistedCountUniqueKeys(countId, std::move(table));
        };
        EventComparator& comparator =
            EventComparatorManager::CreateEventComparator(*At(EventComparators, i), this, getKeys, saveKeys);
        comparator.RegisterForEvents();
        live.push_back(&comparator);
        relevantScriptEvents.push_back(EventComparatorManager::GetScriptEventForEventComparator(comparator));
    }
    // Once the record reports the count as initialised, later loads skip this, so the starting
    // value cannot replace what was counted since.
    if (RetroactiveCountInitializer && !PersistedCountManager::IsCountInitialized(countId)) {
        PersistedCountManager::SetInitialCount(
            countId, PersistedCountRetroactiveInitialization::CallInitializationFunc(*RetroactiveCountInitializer));
    }
}

// The record is raised before the quests are told, so a quest that calls GetCount in its update
// reads the new number.
void PersistedCount::EventTriggered(EventComparator&, int triggeredCount) {
    PersistedCountManager::IncrementCountById(countId, triggeredCount);
    // Over a copy: a quest that completes stops listening.
    const std::vector<ReferencePersistedCountQuest*> quests = listeners.Keys().ToList();
    for (ReferencePersistedCountQuest* quest : quests) {
        // Looked up again for each quest, because an earlier one in this loop may have removed it.
        if (listeners[quest]) {
            quest->PersistedCountUpdated();
        }
    }
}

// Adding a quest twice leaves one entry, so it is told once per event. The pointer does not own
// the quest, which has to be removed before it is destroyed.
void PersistedCount::AddListener(ReferencePersistedCountQuest* quest) {
    listeners.Overwrite(quest, true);
}

void PersistedCount::RemoveListener(ReferencePersistedCountQuest* quest) {
    listeners.Remove(quest);
}

int PersistedCount::GetCount() const {
    return PersistedCountManager::GetCountById(countId);
}

std::string PersistedCount::ReplaceTokens(std::string text) const {
    for (const EventComparator* comparator : live) {
        text = comparator->ReplaceTokens(std::move(text));
    }
    return text;
}

// Copies configuration only. The id, the live comparators and the listeners stay as they are, and
// Setup has to run to build comparators from the copied list.
void PersistedCount::CopyFrom(const PersistedCount& other) {
    ICopyableExtensions::PolymorphicCopyFrom(EventComparators, other.EventComparators);
    if (other.RetroactiveCountInitializer) {
        if (!RetroactiveCountInitializer) {
            // A separate object, so that the two counts do not share one initialiser. The tsr:: is
            // needed because the member of the same name hides the type.
            RetroactiveCountInitializer = std::make_shared<tsr::RetroactiveCountInitializer>();
        }
        RetroactiveCountInitializer->CopyFrom(*other.RetroactiveCountInitializer);
    }
}

// --- The manager ---

PersistedCountsSettings& PersistedCountManager::persistedCounts() {
    return Deref(GlobalCacheManager::Data().persistedCountsSettings);
}

// Does nothing while a run is under way or after one has finished. ResetProgress clears the flag,
// and the next call then sets every count up again.
void PersistedCountManager::StartLoading() {
    if (!isLoaded && !loading.IsRunning()) {
        loading = Routines::Run(ProcessData());
    }
}

Routine PersistedCountManager::ProcessData() {
    loadingProgress = 0;
    while (!IsRecordLoaded()) {
        co_await NextFrame();
    }
    loadingProgress = 0.1f;
    ThreadingUtility::FrameBudget budget;
    const auto& counts = persistedCounts().Data;
    const int total = counts.Count();
    for (int i = 0; i < total; ++i) {
        // Lets the set-up spread over several frames when there are many counts. With 4 counts,
        // progress reads 0.75 after the third.
        co_await budget.Pace();
        const auto& [id, count] = counts.PairAt(i);
        Deref(count).Setup(id.ToString());
        loadingProgress = static_cast<float>(i + 1) / static_cast<float>(total);
    }
    PruneRemovedCounts();
    loadingProgress = 1;
    isLoaded = true;
}

PersistedCount* PersistedCountManager::GetPersistedCountById(std::string_view countId) {
    const std::shared_ptr<PersistedCount>* count = persistedCounts().Data.Lookup(HString(countId));
    return count ? count->get() : nullptr;
}

void PersistedCountManager::IncrementCountById(std::string_view countId, int increment) {
    CurrentPlayer().IncrementPersistedCount(countId, increment);
}

int PersistedCountManager::GetCountById(std::string_view countId) {
    return CurrentPlayer().GetPersistedCount(countId);
}

bool PersistedCountManager::IsCountInitialized(std::string_view countId) {
    return CurrentPlayer().IsPersistedCountInitialized(countId);
}

void PersistedCountManager::SetInitialCount(std::string_view countId, int count) {
    CurrentPlayer().SetInitialPersistedCount(countId, count);
}

PersistedCountManager::UniqueKeyTable PersistedCountManager::GetPersistedCountUniqueKeyTable(std::string_view countId) {
    return CurrentPlayer().GetPersistedCountUniqueKeyTable(countId);
}

void PersistedCountManager::UpdatePersistedCountUniqueKeys(std::string_view countId, UniqueKeyTable table) {
    CurrentPlayer().UpdatePersistedCountUniqueKeyTable(countId, std::move(table));
}

void PersistedCountManager::PruneRemovedCounts() {
    PlayerData& player = CurrentPlayer();
    // The keys are copied first, because pruning changes the table that they come from.
    const std::vector<std::string> saved = player.GetAllPersistedCountsInSave().Keys().ToList();
    for (const std::string& id : saved) {
        if (!persistedCounts().Data.ContainsKey(HString(id))) {
            player.PrunePersistedCount(id);
        }
    }
}

}  // namespace tsr
