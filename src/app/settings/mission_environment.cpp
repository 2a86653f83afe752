#include "app/settings/mission_environment.h"

#include <stdexcept>

namespace tsr::mission_environment {
namespace {

constinit EnvironmentType (*answer)(std::string_view) = nullptr;

}  // namespace

EnvironmentType Of(std::string_view missionId) {
    if (!answer) {
        throw std::logic_error("the place of a mission, with nobody to answer it");
    }
    return answer(missionId);
}

void SetAnswer(EnvironmentType (*of)(std::string_view missionId)) {
    answer = of;
}

}  // namespace tsr::mission_environment
