#pragma once

#include <deque>
#include <string>

#include "core/components/manager_behaviour.h"

namespace tsr {

struct UntoldRefusal;

// A message for the player that the game makes itself, already localised.
struct PlayerMessage {
    std::string title;
    std::string subtitle;
    std::string message;
};

// The queue of player messages that the message popup shows one at a time, oldest first. A message queued here lives
// as long as the game. After them come the spends that the server refused after their wait, which the player's record
// keeps until each has been shown: those are told over whatever screen stands, but a battle and the loading, as soon
// as nothing else is asked of the player, and are written in the language of the moment they show.
class AsyncPlayerMessageManager : public ManagerBehaviour<AsyncPlayerMessageManager> {
public:
    // Null while the scenes have none.
    static AsyncPlayerMessageManager* GetInstance() {
        return ManagerBehaviour<AsyncPlayerMessageManager>::GetInstance();
    }

    void EnqueueMessage(PlayerMessage message);
    bool HasMessages() const;
    // The oldest, which stays until it is popped. A Misuse when there is none.
    PlayerMessage GetNextMessage();
    // Drops the one that `GetNextMessage` gave last, if any: a refusal leaves the record, which is saved.
    void PopMessage();
    // Opens the message popup when a message waits and none is up: a refusal at once, any other once the player has
    // the campaign and has finished the old tutorial.
    bool TryShowMessage();

    // What the popup says of a refusal: what was refused, and what came back.
    static PlayerMessage Describe(const UntoldRefusal& refusal);

    void Update() override;

private:
    bool Show();

    std::deque<PlayerMessage> messages;
    // Whether the message given last was the record's oldest refusal, rather than the queue's first.
    bool gaveRefusal = false;
};

}  // namespace tsr
