#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "battle/flow/queue/ui_interaction_type.h"
#include "battle/flow/ui_interaction_phase.h"
#include "content/records/tile_location.h"
#include "engine/base/delegate.h"

namespace tsr {

class BattleView;

// A view command: one step of the battle as the player sees it. It waits in the queue for its turn, and then runs over
// as many frames as it needs.
class UIInteraction {
public:
    using GeneralDelegate = Delegate<void()>;
    using CompletedDelegate = Delegate<void()>;
    using CompletedDelegateInt = Delegate<void(int)>;
    using CompletedDelegateFloat = Delegate<void(float)>;
    using CompletedDelegatePhase = Delegate<void(UIInteractionPhase)>;

    // Takes the next id and the next creation order.
    explicit UIInteraction(UIInteractionType type) : type(type) {}
    virtual ~UIInteraction() = default;
    UIInteraction(const UIInteraction&) = delete;
    UIInteraction& operator=(const UIInteraction&) = delete;

    // A battle makes thousands of commands, so their memory is pooled.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);
    static void EmptyPools();

    static int64_t GenerateUniqueID() { return ++uniqueIDCounter; }
    static void ResetUniqueIDs() { uniqueIDCounter = 0; }

    // True when the command is done. `ui` is null in a battle that is not drawn.
    virtual bool Go(float /*deltaSeconds*/, BattleView* /*ui*/) { return true; }
    virtual void NotifyTileLocChanged(TileLocation /*oldLoc*/, TileLocation /*newLoc*/) {}

    UIInteractionType GetType() const { return type; }
    static bool BlocksInput(UIInteractionType type);
    int64_t GetUniqueID() const { return uniqueID; }
    int64_t GetCreationOrder() const { return creationOrder; }
    // For a place in the queue that has no object of its own.
    static int64_t TakeCreationOrder() { return nextCreationOrder++; }

private:
    static inline int64_t uniqueIDCounter = 0;
    static inline int64_t nextCreationOrder = 0;

    const UIInteractionType type;
    const int64_t uniqueID = GenerateUniqueID();
    const int64_t creationOrder = nextCreationOrder++;
};

using UIInteractionPtr = std::unique_ptr<UIInteraction>;

// The time that a command holds the queue. A battle that is not drawn has nobody to wait for, so there a command that
// outlasts its first frame holds the queue for that one frame more: the queue is sorted at the same points as when it
// is drawn, so the rules run in the same order, and the frames that would only count time are skipped.
class QueueHold {
public:
    explicit QueueHold(float seconds) : secondsLeft(seconds) {}

    // True when the time is up.
    bool Run(float deltaSeconds, const BattleView* ui) {
        secondsLeft -= deltaSeconds;
        return secondsLeft <= 0 || (!ui && std::exchange(heldAFrame, true));
    }
    float SecondsLeft() const { return secondsLeft; }

private:
    float secondsLeft;
    bool heldAFrame = false;
};

}  // namespace tsr
