#include <utility>

#include "engine/base/checked.h"
#include "net/pending_request.h"
#include "save/player_data.h"

namespace tsr {

// The player's record keeps the requests that wait for the server by their id; the forms that take a request, a class
// of the game client, stand beside it, and so does the one that takes a versus result of an older save, which only the
// client knows to be a request.

void PlayerData::AddRequiredRequest(std::shared_ptr<PendingRequest> request) {
    pendingRequests.TryAdd(Deref(request).id, request);
}

void PlayerData::AddRequiredRequest(std::shared_ptr<PVPBattleResultRequest> request) {
    AddRequiredRequest(std::shared_ptr<PendingRequest>(std::move(request)));
}

}  // namespace tsr
