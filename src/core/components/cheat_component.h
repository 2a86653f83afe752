#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr {

// Marks an object that is only for developers: unless cheats are enabled, it is destroyed as it is created.
class CheatComponent : public OssaBehaviour {
public:
    static inline bool CheatsEnabled = false;

    // Also shows or hides the registered components.
    static void SetCheatsEnabled(bool enabled);
    static void AddToCheatComponent(CheatComponent& component);
    static void RemoveCheatComponent(const CheatComponent& component);

    void RefreshState(bool canDestroy);
    void Show();
    void Hide(bool canDestroy);

protected:
    void OnCreate() override { RefreshState(true); }
};

}  // namespace tsr
