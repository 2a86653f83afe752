#pragma once

#include "engine/base/event.h"

namespace tsr {

// The device's heat and power-saving mode as the phone's system reports them. Thermal statuses are the system's:
// 0 none, 1 light, 2 moderate, 3 severe, 4 critical, 5 emergency, 6 shutdown.
class IThermalBridge {
public:
    // Raised with the new value as it changes, while listening.
    Event<int> onThermalStatusChanged;
    Event<bool> onPowerSaveModeChanged;

    virtual void StartListening() = 0;
    virtual void StopListening() = 0;
    virtual int CurrentThermalStatus() const = 0;
    virtual bool IsPowerSaveMode() const = 0;

    // The bridge of this device.
    static IThermalBridge& Get();

protected:
    ~IThermalBridge() = default;
};

}  // namespace tsr
