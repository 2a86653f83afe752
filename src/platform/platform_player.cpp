/*
 * Passes each question on to a function pointer in one shared table, which starts empty and which
 * SetAnswers fills. The pointer is looked up anew at every call, so the answers must be set before
 * the first question.
 */
#include "platform/platform_player.h"

#include "content/given_answer.h"

namespace tsr::platform_player {
namespace {

// Constant initialization puts the empty table in place before any dynamic initializer runs, so it
// cannot wipe answers set from one.
constinit Answers platformPlayerAnswers;

constexpr char kUnansweredPlayerQuestion[] = "the platform's question of the player's record with nobody to answer it";

}  // namespace

bool IsRecordLoaded() {
    return GivenAnswer(platformPlayerAnswers.isRecordLoaded, kUnansweredPlayerQuestion)();
}

void UpdateGiftListGiverName(const std::string& giverSocialId, const std::string& name) {
    GivenAnswer(platformPlayerAnswers.updateGiftListGiverName, kUnansweredPlayerQuestion)(giverSocialId, name);
}

void OnFailedToGetGiftListGiverName(const std::string& giverSocialId) {
    GivenAnswer(platformPlayerAnswers.onFailedToGetGiftListGiverName, kUnansweredPlayerQuestion)(giverSocialId);
}

void SetFriendSelectionWaitingOnFriendsList(bool waiting) {
    GivenAnswer(platformPlayerAnswers.setFriendSelectionWaitingOnFriendsList, kUnansweredPlayerQuestion)(waiting);
}

void SetAnswers(const Answers& answers) {
    // Replaces the whole table: a member left null goes back to being unanswered.
    platformPlayerAnswers = answers;
}

}  // namespace tsr::platform_player
