#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace tsr {

class IThermalBridge;

// How hot the device is and whether its power-saving mode is on, with an event when either changes. Made on first
// use by the static queries; it listens to the device's thermal bridge until CleanUp.
class ThermalReporterManager : public Trackable {
public:
    // The phone systems' scales in one: the first's statuses and the other's four states.
    enum class ThermalState : int32_t {
        Unknown = -1,
        None = 0,
        Nominal = 1,
        Light = 2,
        Fair = 3,
        Moderate = 4,
        Serious = 5,
        Severe = 6,
        Critical = 7,
        Emergency = 8,
        Shutdown = 9,
        Count = 10,
    };

    // Listens to the device's own bridge.
    ThermalReporterManager();
    explicit ThermalReporterManager(IThermalBridge& bridge) : bridge(&bridge) {}
    // Its handlers on the bridge are skipped from then on.
    ~ThermalReporterManager();
    ThermalReporterManager(const ThermalReporterManager&) = delete;
    ThermalReporterManager& operator=(const ThermalReporterManager&) = delete;

    // The live reporter, or none.
    static ThermalReporterManager* Inst() { return _inst; }

    // Each makes the reporter first when there is none.
    static ThermalState GetCurrentThermalState();
    static bool GetCurrentLowPoweredMode();
    // True when a reporter is live, or was made and initialised.
    static bool CreateInstance();
    // Asked once a run: false on the system versions whose thermal output is not to be trusted.
    static bool DeviceVersionSupportsOutput();
    static bool PlatformSupportsThermalReporting() { return DeviceVersionSupportsOutput(); }
    static ThermalState ConvertAndroidThermalStateToThermalState(int androidStatus);

    // Becomes the live reporter and initialises; false while another is live.
    bool Initialise();
    // Initialises, once, whether live or not.
    void Init();
    // When live: stops listening and is live no more. It stays initialised.
    void CleanUp();
    void PlatformSpecificInit() { InitAndroid(); }
    void PlatformSpecificDestroy() { OnDestroyAndroid(); }

    // From any source; a value equal to the current one changes nothing.
    void OnThermalStateChanged(ThermalState state);
    void OnLowPowerModeChanged(bool enabled);
    // The bridge's.
    void OnAndroidThermalStateChanged(int androidStatus);
    void OnAndroidLowPowerModeChanged(bool enabled);

    // A handler is called once a change, however often it was added.
    void AddThermalStateChangedEvent(const Delegate<void(ThermalState)>& handler);
    void AddLowPoweredStateChangedEvent(const Delegate<void(bool)>& handler);
    void RemoveThermalStateChangedEvent(const Delegate<void(ThermalState)>& handler);
    void RemoveLowPoweredStateChangedEvent(const Delegate<void(bool)>& handler);

    ThermalState CurrentThermalState = ThermalState::Unknown;
    bool IsLowPoweredModeEnabled = false;
    bool IsInitialised = false;
    Event<ThermalState> OnThermalStateChangedEvent;
    Event<bool> OnLowPoweredStateChangedEvent;

private:
    void InitAndroid();
    void OnDestroyAndroid();

    static inline ThermalReporterManager* _inst = nullptr;
    // The one that the static queries made.
    static inline std::unique_ptr<ThermalReporterManager> created;
    static inline std::optional<bool> _DeviceVersionSupportsOutput;

    IThermalBridge* bridge;
};

}  // namespace tsr
