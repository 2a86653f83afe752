/*
 * Checks how ThermalReporterManager turns the numeric status of a thermal bridge into its own
 * states and passes changes on to listeners. A LocalThermalBridge plays the device: a test sets a
 * status or power save mode on it, the reporter converts the value, and listeners or the static
 * getters show the result. One reporter at a time is the live one behind Inst(), and the system
 * version decides whether the device may be read directly.
 */
#include "services/thermal_reporter_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/device.h"
#include "platform/local/local_thermal_bridge.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using ThermalState = ThermalReporterManager::ThermalState;

// Hears what a reporter raises.
struct Listener {
    void OnState(ThermalState state) { states.push_back(state); }
    void OnPowerSave(bool enabled) { powerSave.push_back(enabled); }

    std::vector<ThermalState> states;
    std::vector<bool> powerSave;
};

TEST(ThermalReporter, TakesTheBridgesChangesOnceEach) {
    TestEngine engine;
    LocalThermalBridge& bridge = LocalThermalBridge::Get();
    ThermalReporterManager reporter(bridge);
    ASSERT_TRUE(reporter.Initialise());
    ASSERT_EQ(reporter.CurrentThermalState, ThermalState::None);  // The cool device's first status.
    Listener listener;
    reporter.AddThermalStateChangedEvent({&listener, &Listener::OnState});
    // The same listener and method are added a second time on purpose. Each change must still
    // arrive once, and the single removal further down must be enough.
    reporter.AddThermalStateChangedEvent({&listener, &Listener::OnState});
    reporter.AddLowPoweredStateChangedEvent({&listener, &Listener::OnPowerSave});

    // A status is compared with the one just before it, not with all those seen. So 2, 2, 4, 7, 7,
    // 6, -1 raises Moderate, Critical, Unknown, Shutdown and Unknown: the repeats of 2 and 7 are
    // silent, but Unknown returns after Shutdown.
    for (const int status : {2, 2, 4, 7, 7, 6, -1}) {
        bridge.SetThermalStatus(status);
    }
    bridge.SetPowerSaveMode(true);
    bridge.SetPowerSaveMode(true);
    EXPECT_EQ(listener.states, (std::vector{ThermalState::Moderate, ThermalState::Critical, ThermalState::Unknown,
                                            ThermalState::Shutdown, ThermalState::Unknown}));
    EXPECT_EQ(listener.powerSave, std::vector{true});
    EXPECT_TRUE(reporter.IsLowPoweredModeEnabled);

    reporter.RemoveThermalStateChangedEvent({&listener, &Listener::OnState});
    // After the removal the list stays at five entries, while the reporter itself still follows
    // the bridge to Emergency.
    bridge.SetThermalStatus(5);
    EXPECT_EQ(listener.states.size(), 5u);
    EXPECT_EQ(reporter.CurrentThermalState, ThermalState::Emergency);
}

TEST(ThermalReporter, ConvertsEveryStatusOfTheBridge) {
    // Covers the known range from 0 to 6 and one value on either side of it, -1 and 7, which must
    // both give Unknown.
    const struct {
        int status;
        ThermalState state;
    } cases[] = {
        {-1, ThermalState::Unknown},  {0, ThermalState::None},     {1, ThermalState::Light},
        {2, ThermalState::Moderate},  {3, ThermalState::Severe},   {4, ThermalState::Critical},
        {5, ThermalState::Emergency}, {6, ThermalState::Shutdown}, {7, ThermalState::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(ThermalReporterManager::ConvertAndroidThermalStateToThermalState(c.status), c.state);
    }
}

TEST(ThermalReporter, MadeByTheFirstQueryOnASupportedDevice) {
    TestEngine engine;
    Device::Get().operatingSystem = "Android OS 10 / API-29 (QP1A)";
    LocalThermalBridge& bridge = LocalThermalBridge::Get();
    bridge.SetThermalStatus(3);
    bridge.SetPowerSaveMode(true);
    // No reporter exists until something asks, so the status and the power save mode set above
    // must be read when it is made; no change arrives afterwards to tell it.
    ASSERT_EQ(ThermalReporterManager::Inst(), nullptr);

    EXPECT_EQ(ThermalReporterManager::GetCurrentThermalState(), ThermalState::Severe);
    EXPECT_TRUE(ThermalReporterManager::GetCurrentLowPoweredMode());
    ThermalReporterManager* reporter = ThermalReporterManager::Inst();
    ASSERT_NE(reporter, nullptr);
    EXPECT_TRUE(bridge.listening);
    EXPECT_EQ(bridge.startCount, 1);

    // Another reporter cannot take over the live one.
    ThermalReporterManager second(bridge);
    EXPECT_FALSE(second.Initialise());
    EXPECT_EQ(ThermalReporterManager::Inst(), reporter);
    // CreateInstance reports success when a reporter is already live and keeps that one, so it may
    // be called repeatedly.
    EXPECT_TRUE(ThermalReporterManager::CreateInstance());
    EXPECT_EQ(ThermalReporterManager::Inst(), reporter);

    // Once cleaned up it stops listening, and made live again it does not listen a second time.
    reporter->CleanUp();
    EXPECT_EQ(ThermalReporterManager::Inst(), nullptr);
    EXPECT_FALSE(bridge.listening);
    EXPECT_TRUE(reporter->Initialise());
    EXPECT_EQ(ThermalReporterManager::Inst(), reporter);
    // The count stays at 1 after the second Initialise, which shows that the bridge was not
    // started again.
    EXPECT_EQ(bridge.startCount, 1);
}

TEST(ThermalReporter, AnOldSystemVersionIsNotReadButStillHeard) {
    TestEngine engine;
    Device::Get().operatingSystem = "Android OS 9 / api-28 (PPR1)";
    LocalThermalBridge& bridge = LocalThermalBridge::Get();
    bridge.SetThermalStatus(3);
    bridge.SetPowerSaveMode(true);

    // The device is at status 3 with power save on, but this version does not support reading
    // them. The getters therefore give Unknown and false until the bridge itself announces a
    // change.
    EXPECT_FALSE(ThermalReporterManager::DeviceVersionSupportsOutput());
    EXPECT_EQ(ThermalReporterManager::GetCurrentThermalState(), ThermalState::Unknown);
    EXPECT_FALSE(ThermalReporterManager::GetCurrentLowPoweredMode());
    bridge.SetThermalStatus(1);
    EXPECT_EQ(ThermalReporterManager::GetCurrentThermalState(), ThermalState::Light);

    // The answer stands for the whole run.
    Device::Get().operatingSystem = "Android OS 10 / API-29 (QP1A)";
    EXPECT_FALSE(ThermalReporterManager::PlatformSupportsThermalReporting());
}

TEST(ThermalReporter, TheLocalDeviceKeepsItsStateForTheNextStart) {
    TestEngine engine;
    LocalThermalBridge::Get().SetThermalStatus(4);
    // A second bridge object has none of the first one's memory, so the 4 it reports must come
    // from what was stored. Power save was not switched on, so it reads false.
    LocalThermalBridge fresh;
    fresh.StartListening();
    EXPECT_EQ(fresh.CurrentThermalStatus(), 4);
    EXPECT_FALSE(fresh.IsPowerSaveMode());
}

}  // namespace
}  // namespace tsr
