// The support list's entries: one per support group of the catalogue, the player's own or another player's, and the
// filter and search that let them through.

#include <string>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_cycle_type.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/ui_support_managment.h"

namespace tsr {
namespace {

// Folds the text but not the term, so the caller must pass a term that is folded already: "WEB"
// typed by the player meets "Web" in a name only once both went through FoldCase. An empty term is
// found at position 0 and so matches any text.
bool ContainsTerm(std::string_view text, std::string_view foldedTerm) {
    return engine::FoldCase(text).find(foldedTerm) != std::string::npos;
}

}  // namespace

// Counts before it filters, so the two totals describe the whole visible roster whatever filter or
// search is active. With 10 visible groups, 4 of them owned, and the Unowned filter set, the
// totals are 10 and 4 while 6 entries are added. The totals are reset here, but the vector is
// appended to and not cleared. Entries come out in the order of the recruitment groups, not in
// display order.
void UISupportManagment::GetAllSupportRosterInfos(std::vector<SupportRosterInfo>& vSupportRosterInfos,
                                                  int& uNumOwnedSupports, int& uTotalAvailableSupports) {
    uNumOwnedSupports = 0;
    uTotalAvailableSupports = 0;
    for (const HString& group : CharacterManager::GetSupportRecruitmentGroups()) {
        // A fresh entry for each group, because the functions that fill it leave some fields
        // alone, or the whole entry when an id cannot be resolved. Reusing one would carry values
        // over from the group before.
        SupportRosterInfo entry;
        GetSupportRosterInfo(group.ToString(), entry);
        // A hidden support counts towards neither total.
        if (!entry.visibleInGame) {
            continue;
        }
        ++uTotalAvailableSupports;
        if (!entry.isUnowned) {
            ++uNumOwnedSupports;
        }
        // The move comes last because the entry must not be read after it; the counting above
        // still needs isUnowned.
        if (FilterAllowsSupport(entry)) {
            vSupportRosterInfos.push_back(std::move(entry));
        }
    }
}

// Ownership is decided by whether the player has a progress record for the group. Without one, the
// entry is built from the catalogue's definition.
void UISupportManagment::GetSupportRosterInfo(std::string_view sRecruitmentGroup,
                                              SupportRosterInfo& supportRosterInfo) {
    if (std::shared_ptr<SupportProgressData> record = CurrentPlayer().GetSupportProgressData(sRecruitmentGroup)) {
        GetSupportInfoFromProgressData(*record, supportRosterInfo);
    } else {
        GetSupportInfoFromUnownedSupport(sRecruitmentGroup, supportRosterInfo);
    }
}

// Outside the remote window this gives the local player's entry. In the remote window a group that
// the other player lacks becomes an unowned entry, and while no remote profile is set the entry is
// left as the caller passed it.
void UIRemoteSupportManagement::GetSupportRosterInfo(std::string_view sRecruitmentGroup,
                                                     SupportRosterInfo& supportRosterInfo) {
    if (!IsRemoteOverride()) {
        UISupportManagment::GetSupportRosterInfo(sRecruitmentGroup, supportRosterInfo);
        return;
    }
    // Has to come before Profile(), which is read only once a profile is known to be set.
    if (!RemotePlayerDataGameStateDataView::IsSet()) {
        return;
    }
    const RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
    if (const RemoteSupportRosterData* support = remote.GetSupportFromRG(std::string(sRecruitmentGroup))) {
        GetSupportInfoFromRemoteRosterInfo(*support, supportRosterInfo);
    } else {
        GetSupportInfoFromUnownedSupport(sRecruitmentGroup, supportRosterInfo);
    }
}

// Fills what follows from the definition, for owned, unowned and remote supports alike. It also
// writes visibleInGame from the comic, so callers that want another visibility must set it after
// this call, as the owned and remote paths do.
void UISupportManagment::GetCommonSupportInfoFromBaseData(const CharacterBaseDataView& baseData,
                                                          std::string_view sRecruitmentGroup,
                                                          SupportRosterInfo& entry) {
    // For a group "ABC" the texture is registered as "ABC_WIDGET". The unlock window registers its
    // portraits under the same pattern, so change the suffix in both places.
    const std::string textureName = std::string(sRecruitmentGroup) + "_WIDGET";
    UIManager::UpdateTextureReplacement(textureName, baseData.GetSupportWidgetPortraitFilePath());
    entry.supportWidgetIcon = baseData.GetSupportWidgetPortraitFilePath();
    entry.supportId = baseData.GetIdentifier();
    entry.supportRG = baseData.GetCharacterRecruitmentGroup();
    entry.name = LocalizationManager::Localize(baseData.GetNameLocToken(true));
    // Depends on the character picked in the equip flow, so the entry holds for the flow as it was
    // when the entry was built.
    entry.categoryLockedForSelectedCharacter = GetIsCategoryLockedForSelectedCharacter(baseData);
    entry.noLockedCategories = baseData.GetRequiredSupportedCharacterCategory().empty();
    entry.isTutorialSupportID =
        sRecruitmentGroup == GameSettingsManager::settings().supportRosterSupportTutorialRecruitGroup;
    const std::string_view frame =
        CharacterCycleTypeExtension::GetDetailFrame(baseData.GetBaseData().GetCharacterCycleType());
    // Without a frame for the cycle type, lifecycle keeps the value it had.
    if (!frame.empty()) {
        entry.lifecycle = frame;
    }
    // If no comic awards this support, visibleInGame keeps the caller's value. For an unowned
    // support this is the one place here that sets it.
    if (const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(baseData.GetIdentifier())) {
        entry.visibleInGame = comic->ShouldBeVisible();
    }
}

void UISupportManagment::GetSupportInfoFromProgressData(const SupportProgressData& record, SupportRosterInfo& entry) {
    // Missing base data skips the id, name and portrait, but the progress fields below are still
    // filled from the record.
    if (std::optional<CharacterBaseDataView> baseData = record.GetBaseDataView()) {
        GetCommonSupportInfoFromBaseData(*baseData, record.GetRecruitmentGroup(), entry);
    }
    // Must follow the common part, which may have written false from the comic: a support the
    // player owns is listed even when its comic would be hidden.
    entry.visibleInGame = true;
    entry.rank = record.GetRank();
    entry.minDisplayLevel = record.GetLevel();
    entry.isUnowned = false;
    entry.timerLocked = record.IsOnCooldown();
    entry.equippedToAnyCharacter = record.IsEquippedToAnyCharacter();
    // Set while the player is choosing a support for one character. The two fields about the
    // selected character have a meaning only then.
    const std::optional<int64_t>& hero = GameStateData::GetInstance()->supportEquipFlowCharacterComicInstanceId;
    if (hero) {
        entry.equippedToSelectedCharacter = record.GetSupportedCharacterInstanceID() == *hero;
        entry.synergyWithSelectedCharacter = record.HasASynergyPerkWithCharacter(*hero);
    } else {
        entry.equippedToSelectedCharacter = false;
    }
}

// Uses the group's lowest-rank definition as its face. If the group has no such id, or the id has
// no base data, the entry stays untouched.
void UISupportManagment::GetSupportInfoFromUnownedSupport(std::string_view sRecruitmentGroup,
                                                          SupportRosterInfo& entry) {
    HString supportId;
    if (!CharacterManager::GetMinRankSupportIdForRecruitmentGroup(HString(sRecruitmentGroup), supportId)) {
        return;
    }
    std::optional<CharacterBaseDataView> baseData = CharacterManager::GetCharacterBaseDataView(supportId.ToString());
    if (!baseData) {
        return;
    }
    GetCommonSupportInfoFromBaseData(*baseData, sRecruitmentGroup, entry);
    entry.rank = baseData->GetBaseData().GetStartingSupportRank();
    entry.minDisplayLevel = baseData->GetBaseData().GetMinDisplayLevel();
    entry.timerLocked = false;
    entry.equippedToAnyCharacter = false;
    entry.isUnowned = true;
    // This setting shows unowned supports at their best. A support that starts at rank 1 and can
    // reach 6 gets rank 6 here, and since the rank filter and the sort both read entry.rank, it is
    // then found under 6 and not under 1. The level stays at the definition's display level, with
    // a flag beside it.
    if (GameSettingsManager::settings().GetSupportRosterShowUnownedAtMax()) {
        // Starts at 1, so there is a rank to show if the lookup writes none.
        int maxRank = 1;
        CharacterManager::GetSupportMaxRank(sRecruitmentGroup, maxRank);
        entry.rank = maxRank;
        entry.showAtMaxLevelAndRank = true;
    }
}

// The id, name and portrait come from the group's lowest-rank definition, while rank and level
// come from the other player's data. An id that cannot be resolved leaves the entry untouched.
void UISupportManagment::GetSupportInfoFromRemoteRosterInfo(const RemoteSupportRosterData& support,
                                                            SupportRosterInfo& entry) {
    HString supportId;
    if (!CharacterManager::GetMinRankSupportIdForRecruitmentGroup(HString(support.recruitmentGroup), supportId)) {
        return;
    }
    std::optional<CharacterBaseDataView> baseData = CharacterManager::GetCharacterBaseDataView(supportId.ToString());
    if (!baseData) {
        return;
    }
    GetCommonSupportInfoFromBaseData(*baseData, support.recruitmentGroup, entry);
    entry.visibleInGame = true;
    entry.rank = support.rank;
    entry.minDisplayLevel = support.level;
    entry.isUnowned = false;
    // No cooldown is taken over from another player's support, so it shows as available.
    entry.timerLocked = false;
    // Equipped means that the character instance named by the support exists in the remote
    // profile. An instance id that leads to no character there counts as unequipped.
    entry.equippedToAnyCharacter =
        RemotePlayerDataGameStateDataView::Profile().GetCharacter(support.characterInstanceId) != nullptr;
}

// Answers false, meaning not locked, when no character is being equipped. A chosen character
// without a progress record is logged and gives false as well, so one bad id does not stop the
// list from being built.
bool UISupportManagment::GetIsCategoryLockedForSelectedCharacter(const CharacterBaseDataView& supportBaseData) const {
    const std::optional<int64_t>& hero = GameStateData::GetInstance()->supportEquipFlowCharacterComicInstanceId;
    if (!hero) {
        return false;
    }
    std::shared_ptr<CharacterProgressData> record = CurrentPlayer().GetCharacterProgressData(*hero);
    if (!record) {
        engine::Log::Error(
            "UISupportManagement::GetIsCategoryLockedForSelectedCharacter invalid character instance ID {0}", *hero);
        return false;
    }
    return !CharacterManager::CanEquipSupportToCharacter(HString(supportBaseData.GetIdentifier()),
                                                         HString(record->GetIdentifier()));
}

// Two gates in a row: in search mode the term must match first, then the filter type must let the
// entry through. SetSearchParameters puts the filter back to All when a search changes, so a new
// search begins with the second gate open.
bool UISupportManagment::FilterAllowsSupport(const SupportRosterInfo& entry) const {
    if (bIsSearchMode) {
        // The last definition in the group's list stands for the whole group, so a search gives
        // the same result whatever rank the player owns. A group without a usable definition
        // cannot match.
        const std::vector<CharacterBaseData*>& definitions =
            CharacterManager::GetSupportDataListForRecruitmentGroup(entry.supportRG);
        if (definitions.empty() || definitions.back() == nullptr) {
            return false;
        }
        const CharacterBaseData& definition = *definitions.back();
        // Folded once here, because ContainsTerm expects it and may be called for several slots.
        const std::string term = engine::FoldCase(sSearchString);
        bool match = false;
        switch (eSearchFilterIndex) {
            case SupportSearchFilterType::EquipTo:
                match = ContainsTerm(
                    CharacterManager::GetHumanReadableCategoryName(definition.GetRequiredSupportedCharacterCategory()),
                    term);
                break;
            case SupportSearchFilterType::Synergy: {
                // The view is built from the definition, not from the player's record, so supports
                // that the player does not own can be found by their synergies too.
                const SupportProgressDataView view =
                    PlayerData::CreateUnownedSupportProgressDataView(definition.GetIdentifier());
                // The loop ends at the first matching slot, since one is enough.
                for (int slot = 0; slot < definition.GetNumAbilitySlots() && !match; ++slot) {
                    const std::string requirement = view.GetAbilitySlotUnlockRequirement(slot);
                    if (requirement.empty()) {
                        continue;  // No perk requirement: nothing to match.
                    }
                    match = ContainsTerm(requirement, term) || ContainsTerm(view.GetAbilitySlotTitle(slot), term);
                }
                break;
            }
            case SupportSearchFilterType::Perk: {
                const SupportProgressDataView view =
                    PlayerData::CreateUnownedSupportProgressDataView(definition.GetIdentifier());
                // Unlike the synergy search, this one looks at each slot whether or not it has a
                // requirement, and compares its default name and its description.
                for (int slot = 0; slot < definition.GetNumAbilitySlots() && !match; ++slot) {
                    match = ContainsTerm(definition.GetNthAbilitySlotDefaultLocName(slot), term) ||
                            ContainsTerm(view.GetAbilitySlotDescription(slot, true, true), term);
                }
                break;
            }
            // Any other search type looks in the localized name and subtitle.
            default:
                match = ContainsTerm(LocalizationManager::Localize(definition.GetName(false)), term) ||
                        ContainsTerm(LocalizationManager::Localize(definition.GetSubtitle(false)), term);
                break;
        }
        if (!match) {
            return false;
        }
    }
    switch (filterType) {
        // A rankFilter of 0 or less lets all ranks through; SetFilterType stores -1 when another
        // filter is chosen. With 3 stored, an entry of rank 3 passes and one of rank 4 does not.
        case SupportFilterType::Rank: return rankFilter <= 0 || rankFilter == entry.rank;
        case SupportFilterType::Favorite: return !entry.isUnowned && CurrentPlayer().IsPersonalHero(entry.supportRG);
        // Equipped and Unequipped both ask for ownership, so an unowned support is in neither. Of
        // 12 visible supports with 5 owned and 2 of those equipped, Equipped lets 2 through and
        // Unequipped 3.
        case SupportFilterType::Equipped: return !entry.isUnowned && entry.equippedToAnyCharacter;
        case SupportFilterType::Unequipped: return !entry.isUnowned && !entry.equippedToAnyCharacter;
        case SupportFilterType::Owned: return !entry.isUnowned;
        case SupportFilterType::Unowned: return entry.isUnowned;
        default: return true;
    }
}

// The order of the tests is the priority: the tutorial's sorting wins over an equip flow that is
// open at the same time, and the plain roster is what remains.
SupportRosterContext UISupportManagment::GetSupportRosterContext() const {
    const GameStateData& state = *GameStateData::GetInstance();
    if (state.FTUESortUnrestrictedUnequippedSupportToFront) {
        return SupportRosterContext::FTUE;
    }
    if (state.supportEquipFlowCharacterComicInstanceId) {
        return SupportRosterContext::Character;
    }
    return SupportRosterContext::Roster;
}

// In the remote window the local player's tutorial and equip flow have no say in the context.
SupportRosterContext UIRemoteSupportManagement::GetSupportRosterContext() const {
    return IsRemoteOverride() ? SupportRosterContext::Remote : UISupportManagment::GetSupportRosterContext();
}

}  // namespace tsr
