#pragma once

#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "platform/sdk/identifiers.h"

// Tests of the running platform, for scenes and assets to put together. They need the platform to be initialised.
namespace tsr::sdk {

// Any: at least one of the flags. Exact: all of them.
enum class MatchMode { Any, Exact };

// One test.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsSatisfied() const = 0;
};

using ConditionPtr = std::shared_ptr<ICondition>;

// True everywhere.
struct AlwaysCondition final : ICondition {
    bool IsSatisfied() const override { return true; }
};

// True nowhere.
struct NeverCondition final : ICondition {
    bool IsSatisfied() const override { return false; }
};

// Tests the hardware family.
struct SystemMatch final : ICondition {
    bool IsSatisfied() const override;

    SystemIdentifier systemId = SystemIdentifier::Unknown;
    MatchMode match = MatchMode::Any;
};

// Tests the store or service.
struct PlatformMatch final : ICondition {
    bool IsSatisfied() const override;

    PlatformIdentifier platformId = PlatformIdentifier::None;
};

// Tests what the back end supports.
struct FeatureMatch final : ICondition {
    bool IsSatisfied() const override;

    PlatformFeature features = PlatformFeature::None;
    MatchMode match = MatchMode::Exact;
};

// The opposite of another condition.
struct NotCondition final : ICondition {
    bool IsSatisfied() const override { return !Deref(condition).IsSatisfied(); }

    ConditionPtr condition;
};

// Conditions that are asked in order. A missing one is a warning, and counts as false.
struct GroupConditions : ICondition {
    std::vector<ConditionPtr> conditions;
};

// True when any child is.
struct OrConditions final : GroupConditions {
    bool IsSatisfied() const override;
};

// True when every child is.
struct AndConditions final : GroupConditions {
    bool IsSatisfied() const override;
};

// Switches scene objects on and off by a condition.
class ConditionalSceneObjectActivation : public Component {
public:
    void Trigger();
    void AddListener(Delegate<void(bool)> listener) { satisfiedEvent += std::move(listener); }

    bool triggerOnAwake = true;
    bool triggerOnStart = false;
    bool triggerEveryUpdate = false;
    ConditionPtr condition;
    std::vector<Ref<SceneObject>> sceneObjectsToActiveIfSatisfied;
    std::vector<Ref<SceneObject>> sceneObjectsToDeactiveIfSatisfied;
    std::vector<Ref<SceneObject>> sceneObjectsToActiveIfNotSatisfied;
    std::vector<Ref<SceneObject>> sceneObjectsToDeactiveIfNotSatisfied;
    Event<bool> satisfiedEvent;

private:
    void OnCreate() override { TriggerIf(triggerOnAwake); }
    void OnStart() override { TriggerIf(triggerOnStart); }
    void Update() override { TriggerIf(triggerEveryUpdate); }
    void TriggerIf(bool wanted);
};

}  // namespace tsr::sdk
