#pragma once

#include <string_view>

namespace tsr {
enum class EnvironmentType;
}  // namespace tsr

// The place where a mission is fought, for the environments' manager, which draws the battle's backgrounds by it. The
// app owns this, so that it includes none of the missions above it; the missions answer it, drawing a mission of a
// random place anew each time, and set themselves up as the answer as the program starts. A question with nobody to
// answer it is a fault, and throws, as is one for an identifier that names no mission.
namespace tsr::mission_environment {

EnvironmentType Of(std::string_view missionId);
void SetAnswer(EnvironmentType (*of)(std::string_view missionId));

}  // namespace tsr::mission_environment
