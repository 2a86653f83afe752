#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "triggers/game_condition.h"

namespace tsr {

// Makes content's conditions live, and tells the conditions that listen for a script event that it has happened.
class GameConditionManager {
public:
    // Hands back the same object, set up when its kind needs it; null when its kind has no factory or it is not of
    // its kind's class.
    using GameConditionFactoryDelegate = std::function<std::shared_ptr<GameCondition>(std::shared_ptr<GameCondition>)>;

    static std::shared_ptr<GameCondition> Create(std::shared_ptr<GameCondition> condition);
    static RefPointer<GameCondition> Create(const RefPointer<GameCondition>& condition) {
        return RefPointer<GameCondition>(Create(condition.Value));
    }
    // Null for a kind without a factory.
    static const GameConditionFactoryDelegate* GetFactoryDelegate(GameConditionType type);
    static void LazyInitFactoryTable();

    // The manager does not own the conditions: their owners remove them before they go.
    static void AddNotificationsForEventToCondition(std::string_view eventId, GameCondition* condition);
    static void RemoveNotificationsForEventToCondition(std::string_view eventId, GameCondition* condition);
    static void NotifyConditionsAboutUIEvent(std::string_view eventId);
};

}  // namespace tsr
