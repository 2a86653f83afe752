/*
 * Pairs the code of an activation's outcome with what stood in its way, either owner effects or a
 * refused status change. Each constructor of the context fills at most one of the two.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/abilities/fwd.h"
#include "battle/abilities/status_change.h"
#include "content/records/ability_activation_result.h"

namespace tsr {

// What stood in an activation's way. An empty one allocates nothing.
struct ActivationContext {
    ActivationContext() = default;
    explicit ActivationContext(OwnerEffectList ownerEffects) : ownerEffects(std::move(ownerEffects)) {}
    // Copies the refused change once; copies of the context then share that one constant object.
    explicit ActivationContext(const StatusChange& refused) : statusChange(std::make_shared<StatusChange>(refused)) {}

    const OwnerEffectList& GetOwnerEffects() const { return ownerEffects; }
    StatusChange GetStatusChange() const { return statusChange ? *statusChange : StatusChange(); }

    OwnerEffectList ownerEffects;
    std::shared_ptr<const StatusChange> statusChange;
};

// How an activation or a dry run ended, and why.
struct ActivationResult {
    ActivationResult() = default;
    // Not explicit, so a function can return a bare code.
    ActivationResult(AbilityActivationResult code, ActivationContext context = {})
        : code(code), context(std::move(context)) {}

    AbilityActivationResult GetCode() const { return code; }
    const ActivationContext& GetContext() const { return context; }
    bool HasOwnerEffectContext() const { return !context.ownerEffects.empty(); }
    // A stored StatusChange whose isChange is false counts as no context.
    bool HasStatusChangeContext() const { return context.statusChange && context.statusChange->isChange; }

    AbilityActivationResult code = AbilityActivationResult::None;
    ActivationContext context;
};

}  // namespace tsr
