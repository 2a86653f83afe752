#pragma once

#include <deque>
#include <string>

#include "core/components/manager_behaviour.h"

namespace tsr {

// A message for the player that the game makes itself, already localised. Never saved.
struct PlayerMessage {
    std::string title;
    std::string subtitle;
    std::string message;
};

// The queue of player messages that the message popup shows one at a time, oldest first. It lives as long as the game
// and forgets what is left when the game ends.
class AsyncPlayerMessageManager : public ManagerBehaviour<AsyncPlayerMessageManager> {
public:
    // Null while the scenes have none.
    static AsyncPlayerMessageManager* GetInstance() {
        return ManagerBehaviour<AsyncPlayerMessageManager>::GetInstance();
    }

    void EnqueueMessage(PlayerMessage message);
    bool HasMessages() const { return !messages.empty(); }
    // The oldest, which stays queued until it is popped. A Misuse when there is none.
    const PlayerMessage& GetNextMessage() const;
    // Drops the oldest, if any.
    void PopMessage();
    // Opens the message popup when a message waits, none is up, and the player has the campaign and has finished the
    // old tutorial.
    bool TryShowMessage();

private:
    std::deque<PlayerMessage> messages;
};

}  // namespace tsr
