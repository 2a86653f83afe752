#pragma once

#include <string>

namespace tsr {

// What sign-in and the platform's manager ask of the player's record in use: whether it has loaded, the names of the
// friends whose gifts it lists, and the friend selection's wait for the friends list. The platform owns this, so that
// it includes nothing of the save; the save answers it and sets itself up as the answer as the program starts. A
// question with nobody to answer it is a fault, and throws.
namespace platform_player {

// False while no record is selected.
bool IsRecordLoaded();
// Both do nothing while no record is selected.
void UpdateGiftListGiverName(const std::string& giverSocialId, const std::string& name);
void OnFailedToGetGiftListGiverName(const std::string& giverSocialId);
// A Misuse while the scene has no game state.
void SetFriendSelectionWaitingOnFriendsList(bool waiting);

struct Answers {
    bool (*isRecordLoaded)() = nullptr;
    void (*updateGiftListGiverName)(const std::string& giverSocialId, const std::string& name) = nullptr;
    void (*onFailedToGetGiftListGiverName)(const std::string& giverSocialId) = nullptr;
    void (*setFriendSelectionWaitingOnFriendsList)(bool waiting) = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace platform_player
}  // namespace tsr
