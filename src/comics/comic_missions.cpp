/*
 * Holds one function pointer that SetAnswer replaces and Find calls through; while it is null,
 * GivenAnswer treats the question as one with nobody to answer it.
 */
#include "comics/comic_missions.h"

#include "content/given_answer.h"

namespace tsr::comic_missions {
namespace {

constinit std::optional<MissionFacts> (*comicMissionsAnswer)(std::string_view missionId) = nullptr;

}  // namespace

std::optional<MissionFacts> Find(std::string_view missionId) {
    return GivenAnswer(comicMissionsAnswer, "the comics' question of a mission with nobody to answer it")(missionId);
}

void SetAnswer(std::optional<MissionFacts> (*find)(std::string_view missionId)) {
    comicMissionsAnswer = find;
}

}  // namespace tsr::comic_missions
