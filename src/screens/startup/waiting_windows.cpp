/*
 * Runs two waiting windows that publish their minimum display time as a UI condition. Entering the
 * state raises the condition and starts a timer; Update lowers it when the time is up and puts the
 * timer back to -1, which means idle. UILoading compares clock readings, while the spinner adds up
 * frame deltas.
 */
#include "screens/startup/waiting_windows.h"

#include "app/ui/ui_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UILoading, Window) {
    TSR_FIELD(minimumDisplayConditionVariable);
    TSR_FIELD(minimumDisplayTimeInSeconds);
}

TSR_TYPE(UIActivitySpinner, Window) {
    TSR_FIELD(minimumDisplayConditionVariable);
    TSR_FIELD(minimumDisplayTimeInSeconds);
}

void UILoading::OnEnable() {
    UIManager::SetCondition(UICondition::kAtUILoading, true);
}

void UILoading::OnEnterState(UIState*, UIState*, bool bIsInNextState) {
    if (!bIsInNextState && !minimumDisplayConditionVariable.empty()) {
        UIManager::SetCondition(minimumDisplayConditionVariable, true);
        startTimeInTicks = Clock::Time();
    }
}

void UILoading::Update() {
    // If the window came up at 12.0 with a minimum of 3, the condition drops in the first update
    // at 15.0 or later.
    if (startTimeInTicks >= 0 && Clock::Time() - startTimeInTicks >= static_cast<float>(minimumDisplayTimeInSeconds)) {
        UIManager::SetCondition(minimumDisplayConditionVariable, false);
        startTimeInTicks = -1;
    }
}

void UILoading::OnExitState(UIState*, UIState*, bool bIsInNextState) {
    if (GameStateData* gameState = GameStateData::GetInstance(); gameState && !bIsInNextState) {
        gameState->metagameMapForceRefresh = true;
    }
}

void UILoading::OnDisable() {
    // The window may go before its time is up, and a state machine waiting on the condition would
    // then stay blocked.
    if (!minimumDisplayConditionVariable.empty()) {
        UIManager::SetCondition(minimumDisplayConditionVariable, false);
    }
    UIManager::SetCondition(UICondition::kAtUILoading, false);
}

void UIActivitySpinner::OnEnterState(UIState*, UIState*, bool bIsInNextState) {
    if (!bIsInNextState && !minimumDisplayConditionVariable.empty()) {
        UIManager::SetCondition(minimumDisplayConditionVariable, true);
        // Counting starts at 0 rather than at the clock's time, because Update adds deltas to it.
        startTimeInTicks = 0;
    }
}

void UIActivitySpinner::Update() {
    if (startTimeInTicks < 0) {
        return;
    }
    startTimeInTicks += Clock::DeltaTime();
    if (startTimeInTicks >= minimumDisplayTimeInSeconds) {
        UIManager::SetCondition(minimumDisplayConditionVariable, false);
        startTimeInTicks = -1;
    }
}

}  // namespace tsr
