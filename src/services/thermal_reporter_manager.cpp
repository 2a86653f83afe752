/*
 * Keeps the device's heat level and power-saving mode as current values and raises an event when
 * one changes. The static queries create the shared reporter on first use; Initialise makes it the
 * live one, and Init subscribes to the bridge and then reads the opening values. Bridge reports
 * end in OnThermalStateChanged and OnLowPowerModeChanged, which drop repeats before storing and
 * announcing a value. CleanUp ends the subscription and gives up the live place, so the next
 * static query builds a new reporter, without the handlers added to the old one.
 */
#include "services/thermal_reporter_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/device/device.h"
#include "engine/reflect/enum.h"
#include "platform/thermal_bridge.h"

namespace tsr {

TSR_ENUM(ThermalReporterManager::ThermalState, Unknown, None, Nominal, Light, Fair, Moderate, Serious, Severe, Critical,
         Emergency, Shutdown, Count);

namespace {

// The system versions whose thermal output is not to be trusted.
constexpr int kFirstUnsupportedApi = 21;
constexpr int kLastUnsupportedApi = 28;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

ThermalReporterManager::ThermalReporterManager() : bridge(&IThermalBridge::Get()) {}

ThermalReporterManager::~ThermalReporterManager() {
    // Destroying a reporter that is not the live one must not clear the pointer to the one that
    // is.
    if (_inst == this) {
        _inst = nullptr;
    }
}

ThermalReporterManager::ThermalState ThermalReporterManager::GetCurrentThermalState() {
    return CreateInstance() ? _inst->CurrentThermalState : ThermalState::Unknown;
}

bool ThermalReporterManager::GetCurrentLowPoweredMode() {
    return CreateInstance() && _inst->IsLowPoweredModeEnabled;
}

bool ThermalReporterManager::CreateInstance() {
    if (_inst) {
        return true;
    }
    // Reached only with no live reporter, so the assignment destroys at most one that is no longer
    // in use as the live one.
    created = std::make_unique<ThermalReporterManager>();
    _inst = created.get();
    return _inst->Initialise();
}

bool ThermalReporterManager::DeviceVersionSupportsOutput() {
    // The answer is kept in a static optional, where empty means not asked yet, so a stored false
    // is not worked out again.
    if (!_DeviceVersionSupportsOutput) {
        const std::string system = Lower(Device::Get().operatingSystem);
        bool supported = true;
        for (int api = kFirstUnsupportedApi; api <= kLastUnsupportedApi; ++api) {
            // Both sides are in lower case, so the match ignores case: a system text holding
            // "API-28" gives false, one holding only "API-29" gives true.
            if (system.find(Lower(fmt::format("API-{}", api))) != std::string::npos) {
                supported = false;
            }
        }
        _DeviceVersionSupportsOutput = supported;
    }
    return *_DeviceVersionSupportsOutput;
}

ThermalReporterManager::ThermalState ThermalReporterManager::ConvertAndroidThermalStateToThermalState(
    int androidStatus) {
    // Indexed by the Android status, so the order matters. A cast would not do: status 3 is Severe
    // here, while 3 in ThermalState is Fair. Statuses such as -1 and 7 fall outside the table and
    // give Unknown.
    static constexpr ThermalState kByAndroidStatus[] = {
        ThermalState::None,     ThermalState::Light,     ThermalState::Moderate, ThermalState::Severe,
        ThermalState::Critical, ThermalState::Emergency, ThermalState::Shutdown};
    return androidStatus >= 0 && androidStatus < static_cast<int>(std::size(kByAndroidStatus))
               ? kByAndroidStatus[androidStatus]
               : ThermalState::Unknown;
}

bool ThermalReporterManager::Initialise() {
    if (_inst && _inst != this) {
        return false;
    }
    _inst = this;
    Init();
    return true;
}

void ThermalReporterManager::Init() {
    if (IsInitialised) {
        return;
    }
    IsLowPoweredModeEnabled = false;
    CurrentThermalState = ThermalState::Unknown;
    PlatformSpecificInit();
    IsInitialised = true;
}

void ThermalReporterManager::CleanUp() {
    // Only the live reporter unsubscribes, so a second call does nothing.
    if (_inst == this) {
        PlatformSpecificDestroy();
        _inst = nullptr;
    }
}

void ThermalReporterManager::InitAndroid() {
    // Subscribing and starting come before the first read, so that a change in between is not
    // missed. If both deliver the same value, the equality check drops the second.
    bridge->onThermalStatusChanged += {this, &ThermalReporterManager::OnAndroidThermalStateChanged};
    bridge->onPowerSaveModeChanged += {this, &ThermalReporterManager::OnAndroidLowPowerModeChanged};
    bridge->StartListening();
    if (DeviceVersionSupportsOutput()) {
        OnAndroidThermalStateChanged(bridge->CurrentThermalStatus());
        const bool powerSave = bridge->IsPowerSaveMode();
        if (powerSave != IsLowPoweredModeEnabled) {
            IsLowPoweredModeEnabled = powerSave;
            OnLowPoweredStateChangedEvent(powerSave);
        }
    }
}

void ThermalReporterManager::OnDestroyAndroid() {
    bridge->onThermalStatusChanged -= {this, &ThermalReporterManager::OnAndroidThermalStateChanged};
    bridge->onPowerSaveModeChanged -= {this, &ThermalReporterManager::OnAndroidLowPowerModeChanged};
    bridge->StopListening();
}

void ThermalReporterManager::OnThermalStateChanged(ThermalState state) {
    if (state == CurrentThermalState) {
        return;
    }
    // Stored before the event is raised, so a handler that asks for the current state gets the new
    // one.
    CurrentThermalState = state;
    OnThermalStateChangedEvent(state);
}

void ThermalReporterManager::OnLowPowerModeChanged(bool enabled) {
    if (enabled == IsLowPoweredModeEnabled) {
        return;
    }
    IsLowPoweredModeEnabled = enabled;
    OnLowPoweredStateChangedEvent(enabled);
}

void ThermalReporterManager::OnAndroidThermalStateChanged(int androidStatus) {
    OnThermalStateChanged(ConvertAndroidThermalStateToThermalState(androidStatus));
}

void ThermalReporterManager::OnAndroidLowPowerModeChanged(bool enabled) {
    OnLowPowerModeChanged(enabled);
}

void ThermalReporterManager::AddThermalStateChangedEvent(const Delegate<void(ThermalState)>& handler) {
    if (handler) {
        // Removing first keeps a handler from being listed twice; an empty one is not added.
        OnThermalStateChangedEvent.Remove(handler);
        OnThermalStateChangedEvent.Add(handler);
    }
}

void ThermalReporterManager::AddLowPoweredStateChangedEvent(const Delegate<void(bool)>& handler) {
    if (handler) {
        OnLowPoweredStateChangedEvent.Remove(handler);
        OnLowPoweredStateChangedEvent.Add(handler);
    }
}

void ThermalReporterManager::RemoveThermalStateChangedEvent(const Delegate<void(ThermalState)>& handler) {
    OnThermalStateChangedEvent.Remove(handler);
}

void ThermalReporterManager::RemoveLowPoweredStateChangedEvent(const Delegate<void(bool)>& handler) {
    OnLowPoweredStateChangedEvent.Remove(handler);
}

}  // namespace tsr
