#pragma once

#include <string>

namespace tsr {

struct Alliance;
enum class AllianceRole;

// What the floors below the game client ask of it about the player's alliance: the alliance and the player's role in
// it as the client knows them, and the server's readable name that the chat's channels are named after. The alliance
// owns this, so that the chat and the app include nothing of the client; the game client answers it and sets itself
// up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
namespace alliance_server {

// Null while there is no game client.
const Alliance* CurrentAlliance();
// An applicant's while there is no game client.
AllianceRole CurrentAllianceRole();
std::string ServerNameHumanReadable();

struct Answers {
    const Alliance* (*currentAlliance)() = nullptr;
    AllianceRole (*currentAllianceRole)() = nullptr;
    std::string (*serverNameHumanReadable)() = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace alliance_server
}  // namespace tsr
