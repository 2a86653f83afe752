#include "net/mission_replies.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit MissionReplies* theAnswer = nullptr;

}  // namespace

MissionReplies& MissionReplies::Get() {
    if (!theAnswer) {
        throw std::logic_error("a reply for the missions with nobody to answer it");
    }
    return *theAnswer;
}

void MissionReplies::SetAnswer(MissionReplies* answer) {
    theAnswer = answer;
}

}  // namespace tsr
