#include "triggers/game_condition_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/ordered_set.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/record_type.h"

namespace tsr {

namespace {

using engine::RecordType;

// Whether the condition is of the class that content names by its kind, or of a class derived from it.
bool IsOfKindClass(const GameCondition& condition, GameConditionType type) {
    static const RecordType* const base = RecordType::Find(typeid(GameCondition));
    const RecordType* const kind = base ? base->FindSubclass(EnumName(type)) : nullptr;
    const RecordType* const actual = RecordType::Find(typeid(condition));
    return kind && actual && actual->IsA(*kind);
}

bool IsSetUpByFactory(GameConditionType type) {
    using enum GameConditionType;
    constexpr std::array kSetUp = {And, CountWhile, EventInstance,    EventLatch, Not,
                                   Or,  Ordered,    PersistedCountIs, TimerWhile};
    return std::ranges::find(kSetUp, type) != kSetUp.end();
}

// Every kind but the one that no class has. The deep-link rewards condition has its factory too: without one it would
// reach its owners as an empty condition, which cannot be evaluated.
using FactoryTable = std::array<std::optional<GameConditionManager::GameConditionFactoryDelegate>,
                                static_cast<size_t>(GameConditionType::HasPendingDeeplinkRewards) + 1>;

std::optional<FactoryTable>& GameConditionFactoryDelegateTable() {
    static std::optional<FactoryTable> table;
    return table;
}

// By event, the conditions that listen; each set in the order of registration.
std::unordered_map<std::string, OrderedSet<GameCondition*>>& ListeningGameConditions() {
    static auto& listening = *new std::unordered_map<std::string, OrderedSet<GameCondition*>>;
    return listening;
}

OrderedSet<GameCondition*>& ListenersOf(std::string_view eventId) {
    return ListeningGameConditions()[std::string(eventId)];
}

}  // namespace

void GameConditionManager::LazyInitFactoryTable() {
    if (GameConditionFactoryDelegateTable()) {
        return;
    }
    FactoryTable table;
    for (size_t value = 0; value < table.size(); ++value) {
        const auto type = static_cast<GameConditionType>(value);
        if (type == GameConditionType::NewPlayerEventHideConditions) {
            continue;
        }
        const bool setUp = IsSetUpByFactory(type);
        table[value] = [type, setUp](std::shared_ptr<GameCondition> condition) -> std::shared_ptr<GameCondition> {
            if (!condition || condition->Type() != type || !IsOfKindClass(*condition, type)) {
                return nullptr;
            }
            if (setUp) {
                condition->Setup();
            }
            return condition;
        };
    }
    GameConditionFactoryDelegateTable() = std::move(table);
}

const GameConditionManager::GameConditionFactoryDelegate* GameConditionManager::GetFactoryDelegate(
    GameConditionType type) {
    LazyInitFactoryTable();
    const auto value = static_cast<size_t>(type);
    if (value >= GameConditionFactoryDelegateTable()->size() || !(*GameConditionFactoryDelegateTable())[value]) {
        return nullptr;
    }
    return &*(*GameConditionFactoryDelegateTable())[value];
}

std::shared_ptr<GameCondition> GameConditionManager::Create(std::shared_ptr<GameCondition> condition) {
    if (!condition) {
        return nullptr;
    }
    const GameConditionFactoryDelegate* factory = GetFactoryDelegate(condition->Type());
    return factory ? (*factory)(std::move(condition)) : nullptr;
}

void GameConditionManager::AddNotificationsForEventToCondition(std::string_view eventId, GameCondition* condition) {
    ListenersOf(eventId).Add(condition);
}

void GameConditionManager::RemoveNotificationsForEventToCondition(std::string_view eventId, GameCondition* condition) {
    ListenersOf(eventId).Remove(condition);
}

void GameConditionManager::NotifyConditionsAboutUIEvent(std::string_view eventId) {
    const auto found = ListeningGameConditions().find(std::string(eventId));
    if (found == ListeningGameConditions().end()) {
        return;
    }
    // Over a snapshot, passing over whoever left meanwhile: a condition may register or unregister while it hears.
    const std::vector<GameCondition*> snapshot = found->second.Items();
    for (GameCondition* condition : snapshot) {
        if (ListenersOf(eventId).Contains(condition)) {
            condition->OnReceivedUIEvent(eventId);
        }
    }
}

}  // namespace tsr
