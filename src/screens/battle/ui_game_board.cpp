/*
 * Ties the battle's flow to the life of its window: loading gives the flow its view and loads it,
 * an update passes it the frame's time, and disabling disposes of it. Retreats and board pauses
 * reach the flow through two subscriptions, made on load and taken back on the return to the pool.
 * The effects are prefetched by name before the flow loads.
 */
#include "screens/battle/ui_game_board.h"

#include <algorithm>

#include "app/fx/fx_factory.h"
#include "app/game_app.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/ui_names.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "heroes/player_team_description.h"
#include "save/game_state_data.h"
#include "screens/battle/ui_pause.h"
#include "screens/battle/view/game_board.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

TSR_TYPE(UIGameBoard, Window) {}

UIGameBoard::UIGameBoard() = default;
UIGameBoard::~UIGameBoard() = default;

void UIGameBoard::OnLoad() {
    Window::OnLoad();
    InitFactory();
    EventDispatcher::Subscribe(UIPause::retreatEvent, {this, &UIGameBoard::HANDLER_RetreatEvent});
    GameApp::onBoardPaused += {this, &UIGameBoard::OnBoardPaused};
    flow.SetView(&View());
    flow.Load();
}

void UIGameBoard::InitFactory() {
    fxFactory = std::make_unique<FxFactory>(windowName);
    for (int color = 0; color < static_cast<int>(ColorType::Count); ++color) {
        fxFactory->Prefetch(EnumName(static_cast<ColorType>(color)));
    }
    for (const bool vertical : {true, false}) {
        for (int pool = 0; pool < Count(ColorTypeC::kAPColors); ++pool) {
            fxFactory->Prefetch(GameBoard::Match3EffectName(pool, vertical));
        }
    }
    fxFactory->Prefetch("onMatch5");
}

void UIGameBoard::UnloadVfx() {
    if (fxFactory) {
        fxFactory->UnloadAll();
    }
}

void UIGameBoard::Update() {
    flow.Update(Clock::DeltaTime());
}

void UIGameBoard::HandlePause(bool pause) {
    // Losing focus arrives here as a pause, since OnFocus passes the opposite of its flag. A false
    // value does nothing, so coming back to the game leaves the menu open.
    if (pause && !FTUESettingsManager::activeSequence && GameBoard::verticalLayout()) {
        UIManager::TriggerTransition(UITrigger::kPause);
    }
}

void UIGameBoard::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    const auto& states = GameSettingsManager::settings().GetGameBoardExitStatesThatClearLoanedCharacters();
    // With no next state the loaned characters stay, whatever state was left.
    if (next && std::ranges::count(states, next->GetStateIdentifier()) > 0) {
        PlayerTeamDescriptionFromGameStateData::ClearLoanedFromGameStateData();
        Deref(GameStateData::GetInstance()).teamSelectCurrentMissionContext.clear();
    }
}

void UIGameBoard::OnDisable() {
    flow.Dispose();
}

void UIGameBoard::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // Both removals name this window as target; a subscription left behind would still call a
    // window that is back in the pool.
    EventDispatcher::UnSubscribe(UIPause::retreatEvent, {this, &UIGameBoard::HANDLER_RetreatEvent});
    GameApp::onBoardPaused.RemoveTarget(this);
    UIInteraction::EmptyPools();
}

}  // namespace tsr
