/*
 * Evaluates conditions on the running platform and lets a scene component act on the result. The
 * reflection blocks list the fields and base type of each class. The system, platform and feature
 * tests ask Platform::SDK() anew at each call, groups ask their children through IsChildSatisfied,
 * and Trigger turns one answer into object switches and an event.
 */
#include "platform/utils/conditions.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "platform/sdk/platform.h"

namespace tsr::sdk {

TSR_ENUM(MatchMode, Any, Exact);

TSR_TYPE(ICondition) {}

TSR_TYPE(AlwaysCondition, ICondition) {}

TSR_TYPE(NeverCondition, ICondition) {}

TSR_TYPE(SystemMatch, ICondition) {
    TSR_FIELD(systemId);
    TSR_FIELD(match);
}

TSR_TYPE(PlatformMatch, ICondition) {
    TSR_FIELD(platformId);
}

TSR_TYPE(FeatureMatch, ICondition) {
    TSR_FIELD(features);
    TSR_FIELD(match);
}

TSR_TYPE(NotCondition, ICondition) {
    TSR_FIELD(condition);
}

TSR_TYPE(GroupConditions, ICondition) {
    TSR_FIELD(conditions);
}

TSR_TYPE(OrConditions, GroupConditions) {}

TSR_TYPE(AndConditions, GroupConditions) {}

TSR_TYPE(ConditionalSceneObjectActivation, Component) {
    TSR_FIELD(triggerOnAwake);
    TSR_FIELD(triggerOnStart);
    TSR_FIELD(triggerEveryUpdate);
    TSR_FIELD(condition);
    TSR_FIELD(sceneObjectsToActiveIfSatisfied);
    TSR_FIELD(sceneObjectsToDeactiveIfSatisfied);
    TSR_FIELD(sceneObjectsToActiveIfNotSatisfied);
    TSR_FIELD(sceneObjectsToDeactiveIfNotSatisfied);
}

namespace {

// The caller works out both answers beforehand, and this only picks one. A value outside the enum
// is logged and counts as false.
bool Matches(MatchMode mode, bool any, bool exact) {
    if (!IsDefined(mode)) {
        Log::Error("Unhandled MatchMode {}", EnumName(mode));
        return false;
    }
    return mode == MatchMode::Any ? any : exact;
}

bool IsChildSatisfied(const ConditionPtr& child) {
    if (!child) {
        Log::Warning("Child condition is null!");
    }
    return child && child->IsSatisfied();
}

}  // namespace

bool SystemMatch::IsSatisfied() const {
    const SystemIdentifier running = Deref(Platform::SDK()).SystemId();
    // If systemId holds two flags and the device has one of them, Any is true and Exact is false.
    return Matches(match, HasAny(running, systemId), HasAll(running, systemId));
}

bool PlatformMatch::IsSatisfied() const {
    return Deref(Platform::SDK()).PlatformId() == platformId;
}

bool FeatureMatch::IsSatisfied() const {
    const IPlatformSDK& backEnd = Deref(Platform::SDK());
    // Features are asked about one by one, because a single call with several flags answers for
    // all of them together.
    const bool any = std::ranges::any_of(EnumValues<PlatformFeature>(), [&](PlatformFeature feature) {
        return HasAny(features, feature) && backEnd.AreFeaturesSupported(feature);
    });
    return Matches(match, any, backEnd.AreFeaturesSupported(features));
}

bool OrConditions::IsSatisfied() const {
    // Stops at the first true child, so a null one after it gives no warning. An empty group is
    // false.
    return std::ranges::any_of(conditions, IsChildSatisfied);
}

bool AndConditions::IsSatisfied() const {
    // Stops at the first false child. An empty group is true.
    return std::ranges::all_of(conditions, IsChildSatisfied);
}

void ConditionalSceneObjectActivation::TriggerIf(bool wanted) {
    if (wanted) {
        Trigger();
    }
}

void ConditionalSceneObjectActivation::Trigger() {
    if (!condition) {
        Log::Warning("Condition is null!");
        return;
    }
    // Asked once, so both loops and the event act on the same answer.
    const bool satisfied = condition->IsSatisfied();
    for (const Ref<SceneObject>& object :
         satisfied ? sceneObjectsToActiveIfSatisfied : sceneObjectsToActiveIfNotSatisfied) {
        object->SetActive(true);
    }
    // Runs after the activation, so an object in both lists ends up inactive.
    for (const Ref<SceneObject>& object :
         satisfied ? sceneObjectsToDeactiveIfSatisfied : sceneObjectsToDeactiveIfNotSatisfied) {
        object->SetActive(false);
    }
    // Raised last, so listeners find the objects already switched.
    satisfiedEvent(satisfied);
}

}  // namespace tsr::sdk
