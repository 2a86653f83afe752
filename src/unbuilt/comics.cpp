#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_pack_records.h"
#include "content/records/comic_content_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void ComicPackOffer::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

void ComicPackDisplayConfiguration::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

void ComicPackOfferButtonDisplayConfiguration::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

void ComicPackOfferPageDisplayConfiguration::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

std::optional<ComicBaseDataView> ComicManager::GetComicBaseDataView(std::string_view) {
    TSR_UNBUILT();
    return std::nullopt;
}

bool ComicManager::HasUpgradeableComicForComic(const ComicCharacter*) const {
    TSR_UNBUILT();
    return false;
}

void ComicManager::GetCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view,
                                                                     std::vector<std::shared_ptr<Comic>>& list) const {
    TSR_UNBUILT();
    list.clear();
}

int ComicManager::GetNumCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view) const {
    TSR_UNBUILT();
    return 0;
}

void ComicManager::GetCharacterComicsThatCanBankThisCharacter(std::string_view,
                                                              std::vector<std::shared_ptr<ComicCharacter>>& list,
                                                              bool) const {
    TSR_UNBUILT();
    list.clear();
}

int ComicManager::GetNumCharacterComicsThatCanBankThisCharacter(std::string_view, bool) const {
    TSR_UNBUILT();
    return 0;
}

void ComicManager::GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(
    std::string_view, std::vector<std::shared_ptr<Comic>>& list) const {
    TSR_UNBUILT();
    list.clear();
}

int ComicManager::GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(std::string_view) const {
    TSR_UNBUILT();
    return 0;
}

bool ComicManager::CanCharacterGainBasicLevels(int64_t) const {
    TSR_UNBUILT();
    return false;
}

bool ComicManager::CanCharacterGainBasicLevels(const ComicCharacter*) {
    TSR_UNBUILT();
    return false;
}

bool ComicManager::CanCharacterGainBasicLevels(const Comic*) {
    TSR_UNBUILT();
    return false;
}

bool ComicManager::CanAnyCharacterGainBasicLevels() const {
    TSR_UNBUILT();
    return false;
}

const std::vector<ChoiceRewardData>& ComicManager::FindChoiceDailyRewards() {
    TSR_UNBUILT();
    static const std::vector<ChoiceRewardData> none;
    return none;
}

std::optional<std::pair<int, std::string>> ComicManager::GetNextMilestoneReward(int) {
    TSR_UNBUILT();
    return std::nullopt;
}

SerializableDictionary<int, std::string> ComicManager::GetMilestoneRewardsInDayRange(int, int) {
    TSR_UNBUILT();
    return {};
}

std::vector<HString> ComicManager::GetVipDisplayedUpsellCovers() {
    TSR_UNBUILT();
    return {};
}

const SeasonPassBaseData* ComicManager::GetActiveOrLatestSeasonPass() {
    TSR_UNBUILT();
    return nullptr;
}

const SerializableDictionary<std::string, const ComicPackOffer*>& ComicPackManager::offersDict() {
    TSR_UNBUILT();
    static const SerializableDictionary<std::string, const ComicPackOffer*> none;
    return none;
}

ComicPackManager::RecruitmentGroupsByRarity ComicPackManager::FindFeaturedPackRecruitmentGroupsByRarity(
    std::string_view) {
    TSR_UNBUILT();
    return {};
}

ComicPackManager::RecruitmentGroupsByRarity ComicPackManager::FindFeaturedVaultRecruitmentGroupsByRarity(
    std::string_view) {
    TSR_UNBUILT();
    return {};
}

void ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(std::string_view, RecruitmentGroupsByRarity&) {
    TSR_UNBUILT();
}

std::vector<std::string> ComicPackManager::ChooseComicsFromSet(std::string_view, const std::vector<int64_t>&, int64_t,
                                                               bool) {
    TSR_UNBUILT();
    return {};
}

void ComicPackManager::AwardBoughtComicPack(std::string_view offerId, const ComicPack& pack, bool usedToken,
                                            const SerializableDictionary<CurrencyType, int64_t>& price,
                                            const RecruitmentGroupsByRarity&, const BoughtComicPack& bought) {
    TSR_UNBUILT();
    AwardBoughtComicPack(offerId, pack, usedToken, price, bought);
}

int ComicPackManager::AwardComicsWithFeaturedRecruitmentGroups(std::string_view, const std::vector<std::string>&, bool,
                                                               const SerializableDictionary<CurrencyType, int64_t>&,
                                                               int, const RecruitmentGroupsByRarity&) {
    TSR_UNBUILT();
    return 0;
}

int ComicPackManager::ComicAwardsQueueSorter(const Comic&, const Comic&) {
    TSR_UNBUILT();
    return 0;
}

}  // namespace tsr
