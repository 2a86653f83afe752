#pragma once

#include <functional>
#include <string_view>

#include "engine/files/folders.h"
#include "engine/json/json.h"

// What the local stand-ins for the device's services share.
namespace tsr::LocalService {

// Where they keep their state, inside the player's data folder.
Path Folder();

// An empty object when the file is missing, or damaged, which is warned of.
Json ReadState(std::string_view fileName);
// False, with a warning, when it cannot be written.
bool WriteState(std::string_view fileName, const Json& state);

// Runs at the start of the next frame, as a real service never answers inside the call.
void AnswerLater(std::function<void()> answer);

}  // namespace tsr::LocalService
