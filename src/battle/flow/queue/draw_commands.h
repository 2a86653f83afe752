#pragma once

#include <memory>
#include <utility>

#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_view.h"

namespace tsr {

// Draws once, with the values that it was given when it was queued, and then holds the queue for its duration.
template <class Draw>
class DrawCommand final : public UIInteraction {
public:
    DrawCommand(UIInteractionType type, Draw draw, float seconds)
        : UIInteraction(type), draw(std::move(draw)), hold(seconds) {}

    bool Go(float deltaSeconds, BattleView* ui) override {
        if (!std::exchange(calledInvoke, true) && ui) {
            draw(*ui);
        }
        return hold.Run(deltaSeconds, ui);
    }

private:
    Draw draw;
    QueueHold hold;
    bool calledInvoke = false;
};

template <class Draw>
void BattleFlow::QueueDraw(Phase phase, UIInteractionType type, Draw draw, float seconds) {
    if (view || seconds > 0) {
        QueueUIInteraction(phase, UIInteractionPtr(new DrawCommand<Draw>(type, std::move(draw), seconds)));
    } else {
        QueuePlaceholder(phase, type);
    }
}

}  // namespace tsr
