/*
 * Answers questions about another player's characters and supports by joining their stored entries
 * with the game's own definitions. The static lookups read the profile held by the game state and
 * wrap a found entry in a view, or give nullopt. Support entries carry a group, rank and level but
 * no definition id, so the support view derives its identifier, limits and perks from these.
 */
#include "heroes/progress/views/remote_player_views.h"

#include "engine/base/log.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/hero_game_state.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {
namespace {

// Turns the null pointer of a failed lookup into nullopt, and otherwise copies the entry into the
// view.
std::optional<RemoteSupportRosterDataView> ViewOf(const RemoteSupportRosterData* support) {
    return support ? std::optional(RemoteSupportRosterDataView(*support)) : std::nullopt;
}

}  // namespace

std::optional<CharacterBaseDataView> RemoteRosterDataView::GetBaseDataView() const {
    return CharacterManager::GetCharacterBaseDataView(GetIdentifier());
}

HString RemoteSupportRosterDataView::GetIdentifier() const {
    HString id;
    // The result is used only if the lookup succeeds; an unknown group gives an empty id.
    return CharacterManager::GetMinRankSupportIdForRecruitmentGroup(HString(GetRecruitmentGroup()), id) ? id
                                                                                                        : HString();
}

int RemoteSupportRosterDataView::GetMaxRank() const {
    return SupportProgressData::GetMaxRankOfGroup(GetRecruitmentGroup());
}

int RemoteSupportRosterDataView::GetMaxLevel() const {
    return CharacterManager::GetSupportMaxLevelForRank(GetRank());
}

int RemoteSupportRosterDataView::GetMaxLevelAtMaxRank() const {
    return CharacterManager::GetSupportMaxLevelForRank(GetMaxRank());
}

bool RemoteSupportRosterDataView::GetAbilitySlotLocked(int slot) const {
    // A temporary support reuses the ordinary perk rules. The wearer is sought in the profile
    // currently held, and without one the perk is judged with no wearer set.
    SupportProgressData support(GetRecruitmentGroup(), GetRank(), GetLevel());
    if (const auto* wearer =
            RemotePlayerDataGameStateDataView::Profile().GetCharacter(GetEquippedCharacterInstanceID())) {
        support.SetRemoteCharacterInfo(wearer->characterIdentifier, wearer->isChampion);
    }
    // A group and rank that yield no identifier count as locked, and the perk is then not asked
    // for.
    return !support.IsValid() || !support.IsAbilityPresent(slot);
}

std::string RemoteSupportRosterDataView::GetAbilitySlotDescription(int slot) const {
    const CharacterBaseData* definition = CharacterManager::TryGetData(GetIdentifier());
    // The definition is that of the group's lowest rank, so the actual level and rank are passed
    // in separately.
    return definition ? definition->GetNthAbilitySlotLocDesc(slot, GetLevel(), GetRank(), 0, 1) : "";
}

RemotePlayerData& RemotePlayerDataGameStateDataView::Profile() {
    return HeroGameState::Current().GetRemotePlayerData();
}

std::optional<RemoteRosterDataView> RemotePlayerDataGameStateDataView::GetCharacterView(int64_t instanceId) {
    if (const RemoteRosterData* character = Profile().GetCharacter(instanceId)) {
        return RemoteRosterDataView(*character);
    }
    Log::Error("Failed getting remote character data for remote instance id {0}", instanceId);
    return std::nullopt;
}

std::optional<RemoteSupportRosterDataView> RemotePlayerDataGameStateDataView::GetSupportViewFromCharacterInstanceId(
    int64_t instanceId) {
    return ViewOf(Profile().GetSupportFromComicId(instanceId));
}

std::optional<RemoteSupportRosterDataView> RemotePlayerDataGameStateDataView::GetSupportViewFromSupportId(
    std::string_view supportId) {
    // The id is reduced to its recruitment group, so the id of another rank in the same group
    // finds the same entry.
    const CharacterBaseData* definition = CharacterManager::TryGetData(supportId);
    return ViewOf(definition ? Profile().GetSupportFromRG(definition->GetCharacterRecruitmentGroup()) : nullptr);
}

}  // namespace tsr
