#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "localserver/local_server.h"

namespace tsr {

// Each table's rows of the server's database, in an order of their own.
std::map<std::string, std::vector<Json>> EveryRow(const std::filesystem::path& file);

// Stops the server and starts it again on its database, as a clean stop and a start do, and expects every row as it
// was: no table mended, nothing told to the player. The server answers again after it.
void ExpectAStartKeepsEveryRow(server::LocalServer& server, const std::filesystem::path& file, const std::string& why);

}  // namespace tsr
