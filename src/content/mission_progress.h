#pragma once

#include <string_view>

// Whether the player has completed a mission, for the settings below the missions that change with it. They own this,
// so that they include nothing of the missions above them; the missions' manager answers it, and sets itself up as the
// answer as the program starts. A question with nobody to answer it is a fault, and throws.
namespace tsr::mission_progress {

// False for an unknown mission, and while no missions' manager is in the scene.
bool IsCompleted(std::string_view missionId);
void SetAnswer(bool (*isCompleted)(std::string_view missionId));

}  // namespace tsr::mission_progress
