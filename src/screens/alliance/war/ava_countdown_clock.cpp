/*
 * Shows the name of the war's current phase, a matching highlight and the time left in it.
 * SetPhase is called from outside with the phase, while Update reads the end time from the map
 * window above the clock on its own. Both first check whether that window still lacks its
 * schedule, and then show a loading state with no highlight and no countdown. A clock with no such
 * window above it never waits.
 */
#include "screens/alliance/war/ava_countdown_clock.h"

#include <stdexcept>

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "screens/alliance/war/ava_maps.h"

namespace tsr {

TSR_TYPE(AVACountdownClock, OssaBehaviour) {
    TSR_FIELD(optInLocKey);
    TSR_FIELD(matchmakingLocKey);
    TSR_FIELD(mobilizationLocKey);
    TSR_FIELD(engagementLocKey);
    TSR_FIELD(rewardsLocKey);
    TSR_FIELD(countdownText);
    TSR_FIELD(phaseText);
    TSR_FIELD(noPhaseHighlight);
    TSR_FIELD(preparationPhaseHighlight);
    TSR_FIELD(battlePhaseHighlight);
}

namespace {

// Read by the player where no phase, or no end of it, is known: never a row of dashes.
constexpr char kNoPhase[] = "UI_AvAMap_Clock_NoPhase";
constexpr char kNoTime[] = "UI_AvAMap_Clock_NoTime";
// While the window waits for the war's schedule, which it asks for as it opens (a start after a kill asks it afresh),
// the clock claims no phase: the war may well be fighting.
constexpr char kLoading[] = "UI_Loading";

void Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

void AVACountdownClock::OnStart() {
    OssaBehaviour::OnStart();
    // A phase set before the start has already filled the labels, and the placeholders below would
    // overwrite it.
    if (initialised) {
        return;
    }
    const bool waiting = AwaitsSchedule();
    if (phaseText) {
        phaseText->SetText(LocalizationManager::Localize(waiting ? kLoading : kNoPhase));
    }
    if (countdownText) {
        countdownText->SetText(waiting ? std::string() : LocalizationManager::Localize(kNoTime));
    }
    Show(noPhaseHighlight, false);
    Show(preparationPhaseHighlight, false);
    Show(battlePhaseHighlight, false);
}

std::string AVACountdownClock::PhaseText(AVAOperationPhase operationPhase, AVAOffensivePhase offensivePhase) const {
    // The offensive phase counts only while the operation is in its offensive; in the others it is
    // ignored. The outer switch has no default, so a value outside the enumeration falls through
    // to the throw at the end.
    switch (operationPhase) {
        case AVAOperationPhase::None:
        case AVAOperationPhase::Cooldown:
        case AVAOperationPhase::Complete: return LocalizationManager::Localize(kNoPhase);
        case AVAOperationPhase::OptIn: return LocalizationManager::Localize(optInLocKey);
        case AVAOperationPhase::Offensive:
            switch (offensivePhase) {
                case AVAOffensivePhase::Matchmaking: return LocalizationManager::Localize(matchmakingLocKey);
                case AVAOffensivePhase::InitialMobilization:
                case AVAOffensivePhase::Mobilization: return LocalizationManager::Localize(mobilizationLocKey);
                case AVAOffensivePhase::Engagement: return LocalizationManager::Localize(engagementLocKey);
                default: return {};
            }
        case AVAOperationPhase::Reward: return LocalizationManager::Localize(rewardsLocKey);
    }
    throw std::out_of_range("operationPhase");
}

void AVACountdownClock::SetPhase(AVAOperationPhase operationPhase, AVAOffensivePhase offensivePhase) {
    if (!phaseText) {
        return;
    }
    // Returns without marking the clock as initialised, so a start that comes later may still
    // write its placeholders.
    if (AwaitsSchedule()) {
        phaseText->SetText(LocalizationManager::Localize(kLoading));
        Show(noPhaseHighlight, false);
        Show(preparationPhaseHighlight, false);
        Show(battlePhaseHighlight, false);
        return;
    }
    phaseText->SetText(PhaseText(operationPhase, offensivePhase));
    const bool preparation =
        offensivePhase == AVAOffensivePhase::InitialMobilization || offensivePhase == AVAOffensivePhase::Mobilization;
    const bool battle = offensivePhase == AVAOffensivePhase::Engagement;
    // Depends on the offensive phase alone, so matchmaking, sign-up and rewards light this
    // highlight too, although they have a phase name. Exactly one of the three is on after this
    // point.
    Show(noPhaseHighlight, !preparation && !battle);
    Show(preparationPhaseHighlight, preparation);
    Show(battlePhaseHighlight, battle);
    initialised = true;
}

bool AVACountdownClock::AwaitsSchedule() {
    const AVAMaps* maps = Window();
    return maps && !maps->currOperationData;
}

AVAMaps* AVACountdownClock::Window() {
    // The lookup is repeated until it finds a window and is then kept, which spares Update a walk
    // up the hierarchy on each call.
    if (!_window) {
        _window = GetComponentInParent<AVAMaps>(Inactive::Include);
    }
    return _window.Get();
}

void AVACountdownClock::Update() {
    if (!countdownText) {
        return;
    }
    const AVAMaps* maps = Window();
    if (AwaitsSchedule()) {
        countdownText->SetText("");
        return;
    }
    std::optional<DateTime> end;
    if (maps) {
        // An offensive phase has its own end, which goes before the end of the whole operation;
        // the latter counts only between offensives.
        end = maps->offensivePhase != AVAOffensivePhase::None ? maps->offensivePhaseLocalEndTime
                                                              : maps->operationPhaseLocalEndTime;
    }
    if (!end) {
        countdownText->SetText(LocalizationManager::Localize(kNoTime));
        return;
    }
    // Both sides must be local times, hence the conversion of the server's clock before
    // subtracting.
    const TimeSpan remaining = *end - GameClient::GetServerTimeOnDeviceClock().ToLocalTime();
    // Zero means that nothing has been drawn yet, so the first value is written without a
    // comparison.
    if (lastTimeRemaining != TimeSpan()) {
        // Below an hour the text changes each second, above it each minute.
        const bool sameSecond = remaining.Seconds() == lastTimeRemaining.Seconds();
        const bool sameMinute = remaining.Minutes() == lastTimeRemaining.Minutes();
        // Going from 2:15:40 to 2:15:39 changes the second but not the minute, so the text stays.
        // From 0:15:40 to 0:15:39 it is under an hour and is redrawn.
        if (sameSecond || (remaining.TotalHours() >= 1 && sameMinute)) {
            return;
        }
    }
    // Stored only when the text is written, so the comparison is with the time last shown, not
    // with the previous call.
    lastTimeRemaining = remaining;
    countdownText->SetText(maps->FormatCountdown(remaining));
}

}  // namespace tsr
