#pragma once

#include <memory>

#include "app/ui/generic_window.h"
#include "battle/flow/battle_flow.h"
#include "core/events/event_dispatcher.h"

namespace tsr {

class FxFactory;
class GameBoard;

// The battle's window, less what it draws. It gives its flow a frame at a time, and ends the battle when it closes.
class UIGameBoard : public GenericWindow<GameBoard, UIGameBoard> {
public:
    UIGameBoard();
    ~UIGameBoard() override;

    // Takes the player's input, and answers questions about the battle.
    BattleFlow& Flow() { return flow; }
    const BattleFlow& Flow() const { return flow; }

    void OnLoad() override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnReleasedToPool() override;
    void PrefetchVfx() override {}
    void UnloadVfx() override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnPause(bool paused) override { HandlePause(paused); }
    void OnFocus(bool focused) override { HandlePause(!focused); }

    std::unique_ptr<FxFactory> fxFactory;

private:
    TSR_REFLECTED(UIGameBoard);

    void InitFactory();
    void HandlePause(bool pause);
    void OnBoardPaused(bool paused) { flow.Paused(paused); }
    void HANDLER_RetreatEvent(EventArgs) { flow.RetreatEvent(); }

    BattleFlow flow;
};

}  // namespace tsr
