/*
 * Get hands out the answer that SetAnswer stored last, through one pointer for the whole program.
 */
#include "net/mission_replies.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit MissionReplies* theMissionReplies = nullptr;

}  // namespace

MissionReplies& MissionReplies::Get() {
    if (!theMissionReplies) {
        throw std::logic_error("a reply for the missions with nobody to answer it");
    }
    return *theMissionReplies;
}

// Takes no ownership: the answer must outlive its use through Get, or be replaced first.
void MissionReplies::SetAnswer(MissionReplies* answer) {
    theMissionReplies = answer;
}

}  // namespace tsr
