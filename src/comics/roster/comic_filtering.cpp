/*
 * Builds the tests and localised labels behind the filter options of a roster list. A test
 * receives an entry through IComicSortingData and mostly reads its small comic configuration; the
 * search, ascension and support tests also consult ComicGameState and look up heroes or records.
 * Options that take a number capture it in a fresh function, while the others hand out a
 * function-local static by reference. Those shared tests hold no state of their own, so they
 * follow the current search term, ascension or support at the time they run. Labels are made
 * separately from the tests and localised again on every request.
 */
#include "comics/roster/comic_filtering.h"

#include <string>

#include "comics/comic_game_state.h"
#include "comics/comic_owner.h"
#include "comics/roster/comic_sorting_data.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/support_progress_data_view.h"

namespace tsr {

namespace {

// Narrows the entry's mutable pointer to const, so that no test can change the configuration it
// reads. The result may be null, which both wrappers below check before they run a test.
const ComicWidgetSmallConfig* ConfigOf(const IComicSortingData& comicData) {
    return comicData.ComicWidgetConfig();
}

// A test of the entry's configuration; an entry without one fails.
template <class Test>
ComicFiltering::AllowsComic OnConfig(Test test) {
    // The test is captured by value, so the returned function does not depend on the caller's
    // lambda staying alive. The null check comes before the test, which means that negated tests,
    // such as the one for no support, also fail an entry without a configuration.
    return [test](const IComicSortingData& comicData) {
        const ComicWidgetSmallConfig* config = ConfigOf(comicData);
        return config && test(*config);
    };
}

// The roster search term, or none while the search is off.
std::optional<std::string> RosterSearchTerm() {
    // Read anew for each entry tested, so a changed term takes effect without building the filter
    // again. The term is returned as a copy.
    const ComicGameState* state = ComicGameState::GetInstance();
    if (!state || !state->enableRosterSearch || state->rosterSearchTerm.empty()) {
        return std::nullopt;
    }
    return state->rosterSearchTerm;
}

// A search option: everything passes while the search is off; an entry whose hero is unknown fails.
template <class Test>
ComicFiltering::AllowsComic SearchOption(Test test) {
    return [test](const IComicSortingData& comicData) {
        // The term is checked before the configuration: with the search off, even an entry without
        // a configuration passes. In the other order, such entries would drop out of lists that
        // nobody is searching.
        const std::optional<std::string> term = RosterSearchTerm();
        if (!term) {
            return true;
        }
        const ComicWidgetSmallConfig* config = ConfigOf(comicData);
        if (!config) {
            return false;
        }
        // The lookup goes by the hero's identifier, not by the comic's instance id, so a hero
        // without a comic can be found too.
        const std::optional<CharacterBaseDataView> definition =
            CharacterManager::GetCharacterBaseDataView(config->identifier);
        return definition && test(*definition, *term);
    };
}

// Takes the group and rarity from the comic being ascended and asks for an entry equal in both.
// With comic 42 of rarity 4 under way, another rarity 4 comic of its group passes, a rarity 3 one
// fails, and so does 42 itself.
bool FitsAscension(const ComicWidgetSmallConfig& config) {
    const ComicGameState* state = ComicGameState::GetInstance();
    // Zero stands for no ascension. A missing game state is read the same way, so the list stays
    // whole in both cases.
    const int64_t ascending = state ? state->ascensionAscensionComicInstanceID : 0;
    if (ascending == 0) {
        return true;
    }
    // The ascending comic would match its own group and rarity, so it has to be excluded by id.
    if (config.instanceID == ascending) {
        return false;
    }
    const std::optional<CharacterProgressDataView> progress =
        ComicOwner::Current().GetCharacterProgressDataView(ascending);
    // When the ascending comic's record or definition is not found, the definition stays empty and
    // every entry fails; only the absence of an ascension lets everything through.
    const std::optional<CharacterBaseDataView> definition = progress ? progress->GetBaseDataView() : std::nullopt;
    return definition && config.characterRecruitGroup == definition->GetCharacterRecruitmentGroup() &&
           config.rarity == definition->GetRarityValue();
}

// Runs the rarity check first, then the category rule of the support, then the state of a support
// that the hero already carries. An entry must clear them all.
bool FitsSupportBeingEquipped(const ComicWidgetSmallConfig& config) {
    // Rarity 3 is the lowest that passes; 2 is rejected here, before any lookup.
    if (config.rarity <= 2) {
        return false;
    }
    const ComicGameState* state = ComicGameState::GetInstance();
    // Outside the equip flow nothing passes, the opposite of the ascension test, which passes
    // everything when no ascension is under way.
    if (!state || state->supportEquipFlowSupportId.empty()) {
        return false;
    }
    const std::optional<CharacterBaseDataView> support =
        CharacterManager::GetCharacterBaseDataView(state->supportEquipFlowSupportId);
    const std::optional<CharacterBaseDataView> hero = CharacterManager::GetCharacterBaseDataView(config.identifier);
    if (!support || !hero) {
        return false;
    }
    // An empty category makes no demand, so such a support fits a hero of any category.
    if (const std::string& category = support->GetRequiredSupportedCharacterCategory();
        !category.empty() && !hero->IsInCategory(category)) {
        return false;
    }
    // Carrying a support does not rule a hero out; only a cooldown on that support does. Without a
    // player this check is skipped and the hero passes on the earlier rules.
    const ComicOwner* player = ComicOwner::Find();
    if (player && player->HasSupportEquippedToCharacter(config.instanceID)) {
        const std::string equipped = player->GetSupportIDEquippedToCharacter(config.instanceID);
        if (player->GetSupportProgressDataView(equipped).IsOnCooldown()) {
            return false;
        }
    }
    return true;
}

// The name search goes through here as well as the labels, so it compares the term with localised
// text and not with a token.
std::string FilterLabel(std::string_view token) {
    return LocalizationManager::Localize(token);
}

// An option named by a number, as a star count, shows how many heroes it holds after it, as the other options do.
std::string NumberedFilterLabel(std::string_view token, int number) {
    // The three parts are joined without a separator, so any space around the number has to come
    // from the localised strings.
    return FilterLabel(token) + std::to_string(number) + FilterLabel("UI_ComicFiltering_FilterOption_NumberedCount");
}

}  // namespace

// A token's position is the colour number by which MakeAbilityColorFilterName indexes the list, so
// reordering the tokens would put labels on the wrong colours.
const std::vector<std::string>& ComicFiltering::colorTokensWithCounts() {
    static const std::vector<std::string> tokens = {
        "UI_ComicFiltering_FilterOption_Yellow", "UI_ComicFiltering_FilterOption_Red",
        "UI_ComicFiltering_FilterOption_Blue",   "UI_ComicFiltering_FilterOption_Green",
        "UI_ComicFiltering_FilterOption_Purple", "UI_ComicFiltering_FilterOption_Black",
    };
    return tokens;
}

// Reads the stamina from the entry itself, not from its configuration. An entry without a value
// fails every resolve, including 0, so a missing value is not taken for an empty one.
ComicFiltering::AllowsComic ComicFiltering::MakeResolveFilter(int resolve) {
    return [resolve](const IComicSortingData& comicData) {
        const std::optional<int> stamina = comicData.Stamina();
        return stamina && *stamina == resolve;
    };
}

std::string ComicFiltering::MakeResolveFilterName(int resolve) {
    return NumberedFilterLabel("UI_ComicFiltering_FilterOption_Resolve", resolve);
}

// An exact match, not a minimum: for 4, rarity 4 passes while 3 and 5 fail.
ComicFiltering::AllowsComic ComicFiltering::MakeStarCountFilter(int iStarCount) {
    return OnConfig([iStarCount](const ComicWidgetSmallConfig& config) { return config.rarity == iStarCount; });
}

std::string ComicFiltering::MakeStarCountFilterName(int iStarCount) {
    return NumberedFilterLabel("UI_ComicFiltering_FilterOption_Rarity", iStarCount);
}

// One ability of the colour is enough, so a hero can pass several colour options. With abilities
// of colours 1 and 2 he passes for either of them but not for 0; with no abilities he fails for
// every colour.
ComicFiltering::AllowsComic ComicFiltering::MakeAbilityColorFilter(int color) {
    return OnConfig([color](const ComicWidgetSmallConfig& config) {
        for (const ComicWidgetSmallConfigAbility& ability : config.abilities) {
            if (static_cast<int>(ability.color) == color) {
                return true;
            }
        }
        return false;
    });
}

std::string ComicFiltering::MakeAbilityColorFilterName(int color) {
    const std::vector<std::string>& tokens = colorTokensWithCounts();
    // The size is cast to int so that a negative colour is compared as a signed number. Of the six
    // tokens, 5 picks the last, while 6 returns here instead of indexing past the end.
    if (color < 0 || color >= static_cast<int>(tokens.size())) {
        return {};
    }
    return FilterLabel(tokens[color]);
}

// Asks the entry directly, so the configuration check of OnConfig plays no part. The static is
// initialised on the first call, and the reference stays valid for later callers.
const ComicFiltering::AllowsComic& ComicFiltering::MakeIsPoweredUpFilter() {
    static const AllowsComic predicate = [](const IComicSortingData& comicData) { return comicData.HasMissionBonus(); };
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeHasSupportFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return c.supportEquipped; });
    return predicate;
}

// Not the exact complement of the has-support test: an entry without a configuration fails both,
// so the two options need not add up to the whole list. The same holds for the champion, ascended
// and costume pairs.
const ComicFiltering::AllowsComic& ComicFiltering::MakeHasNoSupportFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return !c.supportEquipped; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeIsChampionedFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return c.champion; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeNotChampionedFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return !c.champion; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeIsAscendedFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return c.ascended; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeNotAscendedFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return !c.ascended; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeHasCostumeFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return c.hasCostumes; });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeNoCostumeFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return !c.hasCostumes; });
    return predicate;
}

// One shared test is enough because FitsAscension fetches the ascending comic's id on every run.
// An id captured here would go stale with the next ascension.
const ComicFiltering::AllowsComic& ComicFiltering::MakeCanAscensionBindFilter() {
    static const AllowsComic predicate = OnConfig(&FitsAscension);
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakePersonalHeroFilter() {
    static const AllowsComic predicate = OnConfig([](const ComicWidgetSmallConfig& c) { return c.favoriteHero; });
    return predicate;
}

// Covers more than the rarity: the category and cooldown rules of FitsSupportBeingEquipped apply
// too, for whichever support the equip flow holds when the test runs.
const ComicFiltering::AllowsComic& ComicFiltering::MakeSupportStarCountFilter() {
    static const AllowsComic predicate = OnConfig(&FitsSupportBeingEquipped);
    return predicate;
}

// The entry works this out itself. ComicSortingDataCommon keeps the answer, so filtering the same
// entries again does not repeat the record lookup.
const ComicFiltering::AllowsComic& ComicFiltering::MakeCanUpgradeWithShardsOrCoverFilter() {
    static const AllowsComic predicate = [](const IComicSortingData& comicData) {
        return comicData.CanUpgradeFromShardsOrCovers();
    };
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeCanUpgradeWithOrixFilter() {
    static const AllowsComic predicate = [](const IComicSortingData& comicData) {
        return comicData.CanUpgradeFromOrix();
    };
    return predicate;
}

// Unlike the two upgrade tests, CanAscend in ComicSortingDataCommon keeps no answer, so each run
// looks up the record of each entry that has an instance id.
const ComicFiltering::AllowsComic& ComicFiltering::MakeAscendPossibleFilter() {
    static const AllowsComic predicate = [](const IComicSortingData& comicData) { return comicData.CanAscend(); };
    return predicate;
}

// Finds the term anywhere in the localised name, ignoring case: "cat" would find a hero called
// "Wildcat".
const ComicFiltering::AllowsComic& ComicFiltering::MakeSearchByNameFilter() {
    static const AllowsComic predicate =
        SearchOption([](const CharacterBaseDataView& definition, const std::string& term) {
            return engine::ContainsIgnoreCase(FilterLabel(definition.GetNameLocToken(false)), term);
        });
    return predicate;
}

// The matching itself is left to the hero's definition, as in the description and costume
// searches; SearchOption has already dealt with an empty term and an unknown hero.
const ComicFiltering::AllowsComic& ComicFiltering::MakeSearchByAffiliationFilter() {
    static const AllowsComic predicate =
        SearchOption([](const CharacterBaseDataView& definition, const std::string& term) {
            return definition.MatchesAffiliationSearch(term);
        });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeSearchByDescriptionFilter() {
    static const AllowsComic predicate =
        SearchOption([](const CharacterBaseDataView& definition, const std::string& term) {
            return definition.MatchesDescriptionSearch(term);
        });
    return predicate;
}

const ComicFiltering::AllowsComic& ComicFiltering::MakeSearchByCostumeFilter() {
    static const AllowsComic predicate =
        SearchOption([](const CharacterBaseDataView& definition, const std::string& term) {
            return definition.MatchesCostumeSearch(term);
        });
    return predicate;
}

std::string ComicFiltering::MakeIsPoweredUpFilterName() {
    return FilterLabel("UI_TeamSelect_FilterOption_MissionBonus");
}
// The champion, ascended, costume and ascension-bind options return this label too, so another
// token here changes all of them.
std::string ComicFiltering::MakeHasSupportFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_HasSupport");
}
// Also the label of the not-championed, not-ascended and no-costume options.
std::string ComicFiltering::MakeHasNoSupportFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_HasNoSupport");
}
// The two-state options share the has-support wording; the group's heading names the property.
std::string ComicFiltering::MakeIsChampionedFilterName() {
    return MakeHasSupportFilterName();
}
std::string ComicFiltering::MakeNotChampionedFilterName() {
    return MakeHasNoSupportFilterName();
}
std::string ComicFiltering::MakeIsAscendedFilterName() {
    return MakeHasSupportFilterName();
}
std::string ComicFiltering::MakeNotAscendedFilterName() {
    return MakeHasNoSupportFilterName();
}
std::string ComicFiltering::MakeHasCostumeFilterName() {
    return MakeHasSupportFilterName();
}
std::string ComicFiltering::MakeNoCostumeFilterName() {
    return MakeHasNoSupportFilterName();
}
std::string ComicFiltering::MakeCanAscensionBindFilterName() {
    return MakeHasSupportFilterName();
}

// Only the wording depends on the setting; the test behind the option reads favoriteHero either
// way.
std::string ComicFiltering::MakePersonalHeroFilterName() {
    return FilterLabel(ShardSettingsManager::PackBonusShardsEnabled()
                           ? "UI_ComicFiltering_FilterOption_FavoriteHeroes"
                           : "UI_ComicFiltering_FilterOption_PersonalHeroes");
}

std::string ComicFiltering::MakeCanUpgradeWithShardsOrCoverFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_UpgradeableWithCoverOrShards");
}
std::string ComicFiltering::MakeCanUpgradeWithOrixFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_UpgradeableWithOrix");
}
std::string ComicFiltering::MakeAscendPossibleFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_AscensionPossible");
}
std::string ComicFiltering::MakeSearchByNameFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_SearchByName");
}
std::string ComicFiltering::MakeSearchByAffiliationFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_SearchByAffiliation");
}
std::string ComicFiltering::MakeSearchByDescriptionFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_SearchByDescription");
}
std::string ComicFiltering::MakeSearchByCostumeFilterName() {
    return FilterLabel("UI_ComicFiltering_FilterOption_SearchByCostume");
}

}  // namespace tsr
