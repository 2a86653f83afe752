#include "alliance/alliance_server.h"

#include <stdexcept>

namespace tsr::alliance_server {
namespace {

constinit Answers allianceServerAnswers;

template <class Answer>
Answer Answered(Answer answer) {
    if (!answer) {
        throw std::logic_error("the alliance's question of the game client with nobody to answer it");
    }
    return answer;
}

}  // namespace

const Alliance* CurrentAlliance() {
    return Answered(allianceServerAnswers.currentAlliance)();
}

AllianceRole CurrentAllianceRole() {
    return Answered(allianceServerAnswers.currentAllianceRole)();
}

std::string ServerNameHumanReadable() {
    return Answered(allianceServerAnswers.serverNameHumanReadable)();
}

void SetAnswers(const Answers& answers) {
    allianceServerAnswers = answers;
}

}  // namespace tsr::alliance_server
