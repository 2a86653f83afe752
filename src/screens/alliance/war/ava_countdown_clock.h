#pragma once

#include <string>

#include "core/components/ossa_behaviour.h"
#include "engine/base/ref.h"
#include "engine/time/date_time.h"
#include "net/war/operation_schedule.h"
#include "screens/alliance/war/ava_war_types.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVAMaps;

// The war overlay's clock: the name of the phase, one of three highlights (no phase, preparation, battle), and the
// time left in the phase, read from the map controller above it.
class AVACountdownClock : public OssaBehaviour {
public:
    // Throws for an operation phase that the game does not know.
    void SetPhase(AVAOperationPhase operationPhase, AVAOffensivePhase offensivePhase);

    // The phase's name as the clock shows it: "--" outside the war, empty between an offensive's phases.
    std::string PhaseText(AVAOperationPhase operationPhase, AVAOffensivePhase offensivePhase) const;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(AVACountdownClock);

    void Update() override;
    AVAMaps* Window();
    // Inside a war window that has no schedule yet.
    bool AwaitsSchedule();

    std::string optInLocKey = "UI_AvAPhase_OptIn";
    std::string matchmakingLocKey = "UI_AvAPhase_Matchmaking";
    std::string mobilizationLocKey = "UI_AvAPhase_Mobilization";
    std::string engagementLocKey = "UI_AvAPhase_Engagement";
    std::string rewardsLocKey = "UI_AvAPhase_Rewards";
    Ref<engine::Label> countdownText;
    Ref<engine::Label> phaseText;
    Ref<SceneObject> noPhaseHighlight;
    Ref<SceneObject> preparationPhaseHighlight;
    Ref<SceneObject> battlePhaseHighlight;

    TimeSpan lastTimeRemaining;
    bool initialised = false;
    Ref<AVAMaps> _window;
};

}  // namespace tsr
