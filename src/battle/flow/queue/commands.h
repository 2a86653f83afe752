#pragma once

#include <utility>
#include <vector>

#include "battle/flow/queue/ui_interaction.h"

// The commands that have a state of their own. Those that only draw are in "draw_commands.h".
namespace tsr {

class UIInteractionQueue;

// A pause.
class UIIWaitForTime final : public UIInteraction {
public:
    explicit UIIWaitForTime(float seconds) : UIInteraction(UIInteractionType::UIIWaitForTime), hold(seconds) {}

    bool Go(float deltaSeconds, BattleView* ui) override { return hold.Run(deltaSeconds, ui); }
    float GetSecondsLeft() const { return hold.SecondsLeft(); }

private:
    QueueHold hold;
};

// Holds the queue until the view reports that a tile has finished clearing, dropping or moving. With no view it holds
// it for one frame, so that the queue is sorted at the same points as when it is drawn.
class UIIWait final : public UIInteraction {
public:
    UIIWait(UIInteractionType type, TileLocation loc) : UIInteraction(type), loc(loc) {}

    // With no view it holds the queue for a frame, or for as many as the waits that it stands for.
    bool Go(float, BattleView* ui) override {
        started = true;
        if (!ui && !finished) {
            finished = --undrawnFrames == 0;
            return false;
        }
        return finished;
    }
    // True when the report is news to this wait.
    bool Finished(TileLocation at) { return at == loc && !std::exchange(finished, true); }
    // In a battle with no view, a wait that has not started may stand for the next ones too.
    bool HasStarted() const { return started; }
    void StandForMore(int waits) { undrawnFrames += waits; }

private:
    TileLocation loc;
    bool finished = false;
    bool started = false;
    int undrawnFrames = 1;
};

// Runs a step of the rules at its place in the queue, under the type that names the step.
class UIIActivateDelegate final : public UIInteraction {
public:
    UIIActivateDelegate(GeneralDelegate deleg, UIInteractionType delegateType)
        : UIInteraction(delegateType), deleg(std::move(deleg)) {}

    bool Go(float, BattleView*) override;

private:
    GeneralDelegate deleg;
};

// Shows a tile as selected, or no longer so.
class UIISelectTile final : public UIInteraction {
public:
    UIISelectTile(TileLocation loc, bool select)
        : UIInteraction(UIInteractionType::UIISelectTile), loc(loc), select(select) {}

    bool Go(float, BattleView* ui) override;
    bool IsSelecting() const { return select; }

private:
    TileLocation loc;
    bool select;
};

// Flashes a special tile, following it if it falls first.
class UIIPlayHighlightTileSubtypeEffect final : public UIInteraction {
public:
    explicit UIIPlayHighlightTileSubtypeEffect(TileLocation loc)
        : UIInteraction(UIInteractionType::UIIPlayHighlightTileSubtypeEffect), loc(loc) {}

    bool Go(float, BattleView* ui) override;
    void NotifyTileLocChanged(TileLocation oldLoc, TileLocation newLoc) override;

private:
    TileLocation loc;
};

// Lets the tiles fall into the gaps, and tells the other commands where each has gone.
class UIISettleTiles final : public UIInteraction {
public:
    UIISettleTiles(UIInteractionQueue& queue, std::vector<TileLocation> oldLocs, std::vector<TileLocation> newLocs)
        : UIInteraction(UIInteractionType::UIISettleTiles),
          queue(queue),
          oldLocs(std::move(oldLocs)),
          newLocs(std::move(newLocs)) {}

    bool Go(float, BattleView* ui) override;

private:
    UIInteractionQueue& queue;
    std::vector<TileLocation> oldLocs, newLocs;
};

}  // namespace tsr
