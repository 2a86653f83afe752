#include <memory>
#include <string_view>

#include "app/ui/ui_movie_helpers.h"
#include "comics/screens/character/character_info.h"
#include "comics/widget_configs.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/reflect/describe.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(CharacterInfo, UICharacterInfo) {}

void CharacterInfo::SetFTUEFinished(bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetDamageHelpURL(std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SetDisableBackButton(bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetDisableNavigationButtons(bool) {
    TSR_UNBUILT();
}

void CharacterInfo::EnableRemotePlayerDataMode(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::EnableTeamUpPlayerDataMode(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SkipToSummaryPage() {
    TSR_UNBUILT();
}

void CharacterInfo::UpdatePage() {
    TSR_UNBUILT();
}

void CharacterInfo::SetContext(int) {
    TSR_UNBUILT();
}

void CharacterInfo::NotifyAllInfoInitialized() {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicInfo(std::string_view, std::string_view, std::string_view, std::string_view,
                                 std::string_view, int64_t, bool, std::string_view, bool, bool,
                                 std::shared_ptr<ComicWidgetSmallConfig>) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicRarityInfo(int, bool, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicSellInfo(bool, int, int, int, int, int, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterInfo(int, int64_t, int, int, bool, bool, bool, bool, int, bool, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterStrengthInfo(ColorType, std::string_view, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetCharacterAbilityProgress(int, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicPoseTextureInfoSummary(std::string_view, const DynamicTextureSubstitutionSpec&,
                                                   std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SetBonusReward(bool) {
    TSR_UNBUILT();
}

void CharacterInfo::PlayBonusRewardAnimation() {
    TSR_UNBUILT();
}

void CharacterInfo::ShowDetailsPopup() {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterXPLevelInfo(int, int64_t, int64_t) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterXPLevelJumpInfo(int, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SetPlayerCurrency(int64_t, int64_t, int64_t) {
    TSR_UNBUILT();
}

void CharacterInfo::OnLevelUp(int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterAbilityInfo(int, int, std::string_view, std::string_view, int, int, bool, bool,
                                                 bool, int, int, int, bool, std::string_view, bool, std::string_view,
                                                 bool, std::string_view, std::string_view, int, int, int, int,
                                                 std::shared_ptr<ComicWidgetSmallConfig>) {
    TSR_UNBUILT();
}

void CharacterInfo::AddComicCharacterAbilityMajorUpgradeLevel(int, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterAbilityDesc(int, std::string_view, std::string_view, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterNextAbilityDesc(int, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicCharacterAbilityLearnButton(int, bool, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::EnableAbilitySetButtons(int, bool, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::OnAbilityUpgraded(int) {
    TSR_UNBUILT();
}

void CharacterInfo::PlayAbilityUpgradeAnim(int, int, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicChampionInfo(bool, bool, bool, bool, bool, int, bool, int, int, int, bool, bool, int, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetNextChampionRewardInfo(std::shared_ptr<ComicWidgetSmallConfig>) {
    TSR_UNBUILT();
}

void CharacterInfo::AnimInNextChampionReward() {
    TSR_UNBUILT();
}

void CharacterInfo::OnFinishTryChampionUnlock() {
    TSR_UNBUILT();
}

void CharacterInfo::OnFinishTryChampionAddLevel() {
    TSR_UNBUILT();
}

void CharacterInfo::BeginAddCostumeInfo(bool, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::AddCostumeInfo(std::shared_ptr<ComicWidgetSmallConfig>, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::AddCostumeInfoComplete() {
    TSR_UNBUILT();
}

void CharacterInfo::SetCostumesEnabled(bool, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetComicPoseTextureInfoCostumes(std::string_view, const DynamicTextureSubstitutionSpec&,
                                                    std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::SetSupportsEnabled(bool) {
    TSR_UNBUILT();
}

void CharacterInfo::SetSupportInfo(bool, bool, bool, std::string_view) {
    TSR_UNBUILT();
}

void CharacterInfo::UpdateHubSupportWidget(std::shared_ptr<ComicWidgetSmallConfig>, int) {
    TSR_UNBUILT();
}

void CharacterInfo::SetSupportCoverInfo(const UIMovieHelpers::SupportCoverInfo&) {
    TSR_UNBUILT();
}

void CharacterInfo::SetSupportCoverInfo2(const UIMovieHelpers::SupportCoverInfo2&) {
    TSR_UNBUILT();
}

void CharacterInfo::PlayEquipFX() {
    TSR_UNBUILT();
}

void CharacterInfo::InitShards(bool, std::shared_ptr<ShardWidgetConfig>) {
    TSR_UNBUILT();
}

void CharacterInfo::RefreshBankingCoversInfo(bool, int, int, int, bool) {
    TSR_UNBUILT();
}

void CharacterInfo::PlayBankCoverFX() {
    TSR_UNBUILT();
}

void CharacterInfo::OpenToBankCovers() {
    TSR_UNBUILT();
}

void CharacterInfo::PlayJumpLevelEffects() {
    TSR_UNBUILT();
}

void CharacterInfo::UnlockChampionEffects() {
    TSR_UNBUILT();
}

void CharacterInfo::AscensionEffects() {
    TSR_UNBUILT();
}

}  // namespace tsr
