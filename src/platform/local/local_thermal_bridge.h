#pragma once

#include "platform/thermal_bridge.h"

namespace tsr {

// A device that stays cool unless told otherwise. It reads its status and power-saving mode from
// `local_services/thermal.json` ({"status": 0, "powerSave": false}) when it starts listening; a test steers it with
// the setters, which raise the events while it listens.
class LocalThermalBridge final : public IThermalBridge {
public:
    static LocalThermalBridge& Get();

    void StartListening() override;
    void StopListening() override;
    int CurrentThermalStatus() const override { return status; }
    bool IsPowerSaveMode() const override { return powerSave; }

    void SetThermalStatus(int value);
    void SetPowerSaveMode(bool value);

    bool listening = false;
    int startCount = 0;

private:
    int status = 0;
    bool powerSave = false;
};

}  // namespace tsr
