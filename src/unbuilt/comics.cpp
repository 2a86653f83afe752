#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "comics/screens/comic_cover_widget.h"
#include "comics/widget_configs.h"
#include "content/records/comic_content_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/content/asset_reference.h"
#include "engine/render/sprite.h"

#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_pack_records.h"
#include "comics/comic_records.h"
#include "content/dynamic_content.h"
#include "content/records/comic_progress_data.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

std::string ComicPackManager::GetOfferIDForCurrentMission() const {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(MonetizerDropTableEntry) {
    TSR_UNBUILT();
}

TSR_TYPE(DisplayProbabilityEntry) {
    TSR_UNBUILT();
}

void ComicPackOffer::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

Vec2 ComicCoverWidget::rectSize() const {
    TSR_UNBUILT();
    return {};
}

void ComicCoverWidget::Setup(const Arg&) {
    TSR_UNBUILT();
}

int64_t Comic::GetInstanceID() const {
    TSR_UNBUILT();
    return {};
}

int Comic::GetSellResultCurrency(CurrencyType) const {
    TSR_UNBUILT();
    return {};
}

auto Comic::GetSellResultCurrencies() const -> SerializableDictionary<CurrencyType, int64_t> {
    TSR_UNBUILT();
    return {};
}

SellResultItemComic Comic::GetSellResultItemComic() const {
    TSR_UNBUILT();
    return {};
}

void Comic::SetAwardNotification(bool) {
    TSR_UNBUILT();
}

std::string ComicBaseData::GetIdentifier() const {
    TSR_UNBUILT();
    return {};
}

std::string ComicBaseData::GetLocalizedName() const {
    TSR_UNBUILT();
    return {};
}

int ComicBaseData::GetRarityValue() const {
    TSR_UNBUILT();
    return {};
}

bool ComicBaseData::ShouldBeVisible() const {
    TSR_UNBUILT();
    return {};
}

auto ComicBaseData::GetCoverIconFilePath() const -> SpriteReference {
    TSR_UNBUILT();
    return {};
}

int ComicBaseDataItem::GetCount() const {
    TSR_UNBUILT();
    return {};
}

std::string ComicBaseDataItem::GetTeamUpCharacterIdentifier() const {
    TSR_UNBUILT();
    return {};
}

int ComicBaseDataItem::GetTeamUpAbilitySlot() const {
    TSR_UNBUILT();
    return {};
}

int ComicBaseDataItem::GetTeamUpCharacterEffectiveLevel() const {
    TSR_UNBUILT();
    return {};
}

int ComicBaseDataItem::GetTeamUpAbilityLevel() const {
    TSR_UNBUILT();
    return {};
}

std::string ComicBaseDataMystery::GetMysteryComicID() const {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::HasUpgradeableComic(bool) const {
    TSR_UNBUILT();
    return {};
}

ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCharacter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCharacter(std::string_view, int) const {
    TSR_UNBUILT();
    return {};
}

ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCostume(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::IsInstanceIDValid(int64_t) const {
    TSR_UNBUILT();
    return {};
}

const OrixMultiplierBaseData* ComicManager::FindOrixMultiplier(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

const OrixCanisterBaseData* ComicManager::FindOrixCanister(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

const OrixCanisterBaseData* ComicManager::GetActiveOrixCanister() const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Comic> ComicManager::MakeNewComic(std::string_view, bool) {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::ClaimItemComic(int64_t, std::string_view, const EarnedFromData&) {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::SellComic(int64_t, const EarnedFromData&, ComicSellLocation) {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::ComicWasUsedForAbilityUpgrade(int64_t) {
    TSR_UNBUILT();
    return {};
}

float ComicManager::GetVipHealthRecoveryTimeMultiplier() const {
    TSR_UNBUILT();
    return {};
}

float ComicManager::GetVipDownedRecoveryTimeMultiplier() const {
    TSR_UNBUILT();
    return {};
}

void ComicManager::OnPlayerDataLoaded() {
    TSR_UNBUILT();
}

void ComicManager::ClearActiveComics() {
    TSR_UNBUILT();
}

std::shared_ptr<Comic> ComicManager::MakeComicFromProgressData(std::shared_ptr<ComicProgressData>) {
    TSR_UNBUILT();
    return {};
}

int ComicManager::GetNumActiveCharacterComics() const {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::IsTeamUpComic(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

int ComicManager::SellComics(const std::vector<int64_t>&, ComicSellLocation,
                             SerializableDictionary<CurrencyType, int64_t>&) {
    TSR_UNBUILT();
    return {};
}

auto ComicManager::GetMilestoneDailyRewards() const -> const SerializableDictionary<int, HString>& {
    TSR_UNBUILT();
    static const SerializableDictionary<int, HString> none{};
    return none;
}

const SerializableDictionary<int, std::vector<ChoiceRewardData>>& ComicManager::GetChoiceDailyRewards() const {
    TSR_UNBUILT();
    static const SerializableDictionary<int, std::vector<ChoiceRewardData>> none{};
    return none;
}

const std::vector<HString>& ComicManager::FindBasicDailyRewards() const {
    TSR_UNBUILT();
    static const std::vector<HString> none{};
    return none;
}

std::string ComicPackManager::DrawComicFromSet(std::string_view, const std::vector<int64_t>&, int64_t&, bool) {
    TSR_UNBUILT();
    return {};
}

bool ComicPackManager::HaveDrawnAllComicsFromSet(std::string_view, const std::vector<int64_t>&,
                                                 std::vector<ComicSetEntry>&) {
    TSR_UNBUILT();
    return {};
}

bool ComicPackManager::IsLoaded() const {
    TSR_UNBUILT();
    return {};
}

bool ComicPackManager::HasInitializedOffers() const {
    TSR_UNBUILT();
    return {};
}

void ComicPackManager::RefreshTimedOffers() {
    TSR_UNBUILT();
}

void ComicPackManager::QueueComicReward(std::string_view, const EarnedFromData&) {
    TSR_UNBUILT();
}

bool ComicPackManager::PopAwardedSupportComic(std::shared_ptr<Comic>&) {
    TSR_UNBUILT();
    return {};
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(const ComicBaseData*, std::string_view, int) {
    TSR_UNBUILT();
}

ShardWidgetConfig::ShardWidgetConfig(const CharacterBaseData*, std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
