#include "engine/base/checked.h"
#include "net/pending_request.h"
#include "save/player_data.h"

namespace tsr {

// The player's record keeps the requests that wait for the server by their id; the forms that take a request, a class
// of the game client, stand beside it.

void PlayerData::AddRequiredRequest(std::shared_ptr<PendingRequest> request) {
    pendingRequests.TryAdd(Deref(request).id, request);
}

}  // namespace tsr
