#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr {

// A developer's keys for the speed of the game: Home resets it, End stops it, Page Down halves it, Page Up doubles it
// and Insert takes it to the limit.
class TimeControllerManager : public OssaBehaviour {
public:
    bool autoCheckInput = true;
    float m_MaxTimeScale = 8;

    // The first one to start, which outlives scene loads; or null.
    static TimeControllerManager* Instance();

    // True when a key went down. A call takes the place of this frame's own reading.
    bool CheckInput();
    // With any modifier asked for, those must be held, and a key counts for as long as it is held.
    bool CheckInput(bool shift, bool ctrl, bool alt);

    // Each replaces the pending request, which the next update applies.
    void ResetTime() { m_ControlFlags = ControlFlags::Reset; }
    void StopTime() { m_ControlFlags = ControlFlags::Stop; }
    void SlowDown() { m_ControlFlags = ControlFlags::Decrease; }
    void SpeedUp() { m_ControlFlags = ControlFlags::Increase; }
    void MaxSpeed() { m_ControlFlags = ControlFlags::MaxSpeed; }
    void ApplyControlFlags();

private:
    enum class ControlFlags { None = 0, Stop = 1, Reset = 2, Decrease = 4, Increase = 8, MaxSpeed = 16 };

    void OnStart() override;
    void Update() override;
    bool ReadKeys(bool held);

    bool m_ManuallyCheckedInput = false;
    ControlFlags m_ControlFlags = ControlFlags::None;
};

}  // namespace tsr
