/*
 * Compares comics by the progress of the hero behind them, going to the next criterion only on a
 * tie, and sorts lists of shared pointers, which must not be null, with that comparison.
 */
#include "rewards/matching_comics_sort.h"

#include "comics/comic_character.h"
#include "engine/base/sort.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

const CharacterProgressData* HeroOf(const Comic& comic) {
    const auto* hero = dynamic_cast<const ComicCharacter*>(&comic);
    return hero ? hero->GetCharacterProgressData().get() : nullptr;
}

}  // namespace

bool MatchingComicsSort::operator()(const Comic& a, const Comic& b) const {
    const CharacterProgressData* heroA = HeroOf(a);
    const CharacterProgressData* heroB = HeroOf(b);
    // Two comics without hero data are equal, false both ways, so the stable sort keeps their
    // order. With one hero, the hero comes first.
    if (!heroA || !heroB) {
        return heroA && !heroB;
    }
    if (const int levelA = heroA->GetCurrentEffectiveLevel(), levelB = heroB->GetCurrentEffectiveLevel();
        levelA != levelB) {
        return levelA > levelB;
    }
    if (const int abilitiesA = heroA->GetTotalAbilityLevels(false), abilitiesB = heroB->GetTotalAbilityLevels(false);
        abilitiesA != abilitiesB) {
        return abilitiesA > abilitiesB;
    }
    return a.GetInstanceID() < b.GetInstanceID();
}

template <class T>
void MatchingComicsSort::Sort(std::vector<std::shared_ptr<T>>& comics) {
    StableSort(comics,
               [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return MatchingComicsSort()(*a, *b); });
}

// The template's body is visible only here, so each element type that callers sort needs its own
// line.
template void MatchingComicsSort::Sort(std::vector<std::shared_ptr<Comic>>&);
template void MatchingComicsSort::Sort(std::vector<std::shared_ptr<ComicCharacter>>&);

}  // namespace tsr
