#pragma once

#include "battle/abilities/effects/effect_run.h"

namespace tsr {

// An effect that writes a variable of the owner's. It also runs in a dry run, so that later effects are judged by what
// it stores.
class StoreVariableShared : public Effect {
public:
    bool RequiresBoardResolve() const override { return false; }
    bool IsStoreVariableSoRunDuringWillHaveAnEffect() const override { return true; }

    HString storedVariableName;

protected:
    // Called only when there is a name to store under.
    virtual void Store(const EffectRun& run) const = 0;

    void Run(const EffectRun& run) const override {
        if (!storedVariableName.IsEmpty()) {
            Store(run);
        }
    }
};

}  // namespace tsr
