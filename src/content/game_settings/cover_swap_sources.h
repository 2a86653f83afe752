#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

class ComicSetEntry;

// What the cover swap rules of the game's settings read of the catalogues above them: the entries of a comic set and
// when a hero is released. They own this, so that they include neither the comics nor the heroes; the comic pack
// manager and the hero catalogue each answer their part, and set themselves up as the answer as the program starts. A
// reading with nobody to answer it is a fault, and throws.
namespace cover_swap_sources {

// Null for a set that the store does not hold.
const std::vector<ComicSetEntry>* ComicSet(const std::string& setName);
// Empty for an id that no hero has.
std::optional<DateTime> HeroVisibleAt(HString hero);

void SetComicSetAnswer(const std::vector<ComicSetEntry>* (*comicSet)(const std::string& setName));
void SetHeroVisibleAtAnswer(std::optional<DateTime> (*heroVisibleAt)(HString hero));

}  // namespace cover_swap_sources
}  // namespace tsr
