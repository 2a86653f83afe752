#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tsr {

class IComicSortingData;

// The filter options that roster and comic lists offer: a localised label and a test of one entry each.
class ComicFiltering {
public:
    // True when the entry passes.
    using AllowsComic = std::function<bool(const IComicSortingData& comicData)>;

    // Placeholders that a label may carry for the count of entries that the option keeps.
    static constexpr char ksTokenTotalCount[] = "%TotalCount";
    static constexpr char ksTokenOwnedCount[] = "%OwnedCount";

    // The label tokens of the six ability colours, by colour.
    static const std::vector<std::string>& colorTokensWithCounts();

    // These hold their argument: each request makes a new test.
    static AllowsComic MakeResolveFilter(int resolve);
    static std::string MakeResolveFilterName(int resolve);
    static AllowsComic MakeStarCountFilter(int iStarCount);
    static std::string MakeStarCountFilterName(int iStarCount);
    static AllowsComic MakeAbilityColorFilter(int color);
    // Empty for a colour outside the six.
    static std::string MakeAbilityColorFilterName(int color);

    // These are made once; every request gives that same test.
    static const AllowsComic& MakeIsPoweredUpFilter();
    static std::string MakeIsPoweredUpFilterName();
    static const AllowsComic& MakeHasSupportFilter();
    static std::string MakeHasSupportFilterName();
    static const AllowsComic& MakeHasNoSupportFilter();
    static std::string MakeHasNoSupportFilterName();
    static const AllowsComic& MakeIsChampionedFilter();
    static std::string MakeIsChampionedFilterName();
    static const AllowsComic& MakeNotChampionedFilter();
    static std::string MakeNotChampionedFilterName();
    static const AllowsComic& MakeIsAscendedFilter();
    static std::string MakeIsAscendedFilterName();
    static const AllowsComic& MakeNotAscendedFilter();
    static std::string MakeNotAscendedFilterName();
    static const AllowsComic& MakeHasCostumeFilter();
    static std::string MakeHasCostumeFilterName();
    static const AllowsComic& MakeNoCostumeFilter();
    static std::string MakeNoCostumeFilterName();
    // The copies that may be given up for the ascension under way; everything while there is none.
    static const AllowsComic& MakeCanAscensionBindFilter();
    static std::string MakeCanAscensionBindFilterName();
    static const AllowsComic& MakePersonalHeroFilter();
    static std::string MakePersonalHeroFilterName();
    // The heroes that can take the support being equipped. It has no label.
    static const AllowsComic& MakeSupportStarCountFilter();
    static const AllowsComic& MakeCanUpgradeWithShardsOrCoverFilter();
    static std::string MakeCanUpgradeWithShardsOrCoverFilterName();
    static const AllowsComic& MakeCanUpgradeWithOrixFilter();
    static std::string MakeCanUpgradeWithOrixFilterName();
    static const AllowsComic& MakeAscendPossibleFilter();
    static std::string MakeAscendPossibleFilterName();

    // The search options pass everything while the roster search is off or its term is empty.
    static const AllowsComic& MakeSearchByNameFilter();
    static std::string MakeSearchByNameFilterName();
    static const AllowsComic& MakeSearchByAffiliationFilter();
    static std::string MakeSearchByAffiliationFilterName();
    static const AllowsComic& MakeSearchByDescriptionFilter();
    static std::string MakeSearchByDescriptionFilterName();
    static const AllowsComic& MakeSearchByCostumeFilter();
    static std::string MakeSearchByCostumeFilterName();
};

}  // namespace tsr
