/*
 * Forwards two questions about the catalogues to functions that are registered at start-up. Each
 * has its own pointer and setter, so one can be answered while the other still throws.
 */
#include "content/game_settings/cover_swap_sources.h"

#include "content/given_answer.h"

namespace tsr::cover_swap_sources {
namespace {

// Both pointers are null before any dynamic initializer runs, so registration does not depend on
// the order in which files are initialized.
constinit const std::vector<ComicSetEntry>* (*comicSetAnswer)(const std::string& setName) = nullptr;
constinit std::optional<DateTime> (*heroVisibleAtAnswer)(HString hero) = nullptr;

}  // namespace

const std::vector<ComicSetEntry>* ComicSet(const std::string& setName) {
    return GivenAnswer(comicSetAnswer, "a comic set with nobody to answer for the comic store")(setName);
}

std::optional<DateTime> HeroVisibleAt(HString hero) {
    return GivenAnswer(heroVisibleAtAnswer, "a hero's release with nobody to answer for the hero catalogue")(hero);
}

void SetComicSetAnswer(const std::vector<ComicSetEntry>* (*comicSet)(const std::string& setName)) {
    comicSetAnswer = comicSet;
}

void SetHeroVisibleAtAnswer(std::optional<DateTime> (*heroVisibleAt)(HString hero)) {
    heroVisibleAtAnswer = heroVisibleAt;
}

}  // namespace tsr::cover_swap_sources
