#pragma once

#include <string>
#include <vector>

#include "content/content_preloader.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"

namespace tsr {

// The rules of favourite heroes, whom shard draws prefer.
struct PersonalHeroesConfigSettingsData {
    // The support desk's article on phones, and the same article's web page on a desktop.
    static constexpr const char* kDeskArticle = "https://help.tessoran.example/hc/en/3-tessoran/faq/favourite-heroes";
    static constexpr const char* kWebArticle = "https://help.tessoran.example/favourite-heroes";

    void CopyFrom(const PersonalHeroesConfigSettingsData& other) { *this = other; }

    int GetMinRarity() const { return minRarity; }
    const std::string& GetHelpURL() const { return helpURL; }
    const std::string& GetTutorialHelpURL() const { return TutorialHelpURL; }
    int GetMinLevelToShowNoFavoriteHeroesWarning() const { return minLevelToShowNoFavoriteHeroesWarning; }
    const std::vector<std::string>& GetCharacterWhiteList() const { return whiteList; }
    float GetBonusComicDropRate(int drawCount) const;

    bool enabled = true;
    int minRarity = 3;
    std::string helpURL = kDeskArticle;
    std::string HelpURL_IOS = kDeskArticle;
    std::string HelpURL_PC = kWebArticle;
    std::string TutorialHelpURL = kDeskArticle;
    std::string TutorialHelpURL_IOS = kDeskArticle;
    std::string TutorialHelpURL_PC = kWebArticle;
    std::vector<std::vector<float>> PerDrawCountDropRates;  // Rows of [most draws, rate].
    int minLevelToShowNoFavoriteHeroesWarning = 10;
    std::vector<std::string> whiteList;  // The recruitment groups that may be favourites.
};

// Sorts the possible favourites by rarity at start-up, and chooses whose shards a draw may give.
class PersonalHeroesConfig : public ManagerBehaviour<PersonalHeroesConfig>, public IContentPreloader {
public:
    static PersonalHeroesConfigSettingsData& settings();

    float LoadingProgress() const override { return loadingProgress; }
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;

    static bool Enabled(bool factorInPlayerLevel);
    static bool IsEligiblePersonalHero(const std::string& character);

    // The favourites, or else all who could be; without those at the shard cap, unless that leaves nobody.
    void GetPersonalHeroesForShardDraw(int rarity, std::vector<std::string>& heroes) const;
    static void GetFavoriteSupportsForShardDraw(std::vector<std::string>& supports);

    void SelectInitialPersonalHeroes(std::vector<std::string>& heroes) const;
    // The owned hero who was given XP last, or else a random one.
    std::string SelectInitialPersonalHeroForRarity(int rarity) const;
    std::string RetrieveValidRandomPersonalHeroForRarity(int rarity) const;
    void PopulateDefaultPersonalHeroComics(int rarity, std::vector<std::string>& comics) const;

private:
    Routine Initialize();

    SerializableDictionary<int, std::vector<std::string>> rarityToCoverTable;
    SerializableDictionary<int, std::vector<std::string>> rarityToWhiteListedCharacterCache;
    RoutineHandle loading;
    float loadingProgress = 0;
    bool isLoaded = false;
};

}  // namespace tsr
