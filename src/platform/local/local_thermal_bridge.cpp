#include "platform/local/local_thermal_bridge.h"

#include "platform/local/local_service.h"

namespace tsr {
namespace {

constexpr char kThermalStateFile[] = "thermal.json";

}  // namespace

IThermalBridge& IThermalBridge::Get() {
    return LocalThermalBridge::Get();
}

LocalThermalBridge& LocalThermalBridge::Get() {
    static LocalThermalBridge bridge;
    return bridge;
}

void LocalThermalBridge::StartListening() {
    const Json state = LocalService::ReadState(kThermalStateFile);
    if (const Json* stored = state.Find("status"); stored && stored->IsInteger()) {
        status = stored->AsInt();
    }
    if (const Json* stored = state.Find("powerSave"); stored && stored->IsBool()) {
        powerSave = stored->AsBool();
    }
    listening = true;
    ++startCount;
}

void LocalThermalBridge::StopListening() {
    listening = false;
}

void LocalThermalBridge::SetThermalStatus(int value) {
    status = value;
    LocalService::WriteState(kThermalStateFile, Json::Object({{"status", status}, {"powerSave", powerSave}}));
    if (listening) {
        onThermalStatusChanged(value);
    }
}

void LocalThermalBridge::SetPowerSaveMode(bool value) {
    powerSave = value;
    LocalService::WriteState(kThermalStateFile, Json::Object({{"status", status}, {"powerSave", powerSave}}));
    if (listening) {
        onPowerSaveModeChanged(value);
    }
}

}  // namespace tsr
