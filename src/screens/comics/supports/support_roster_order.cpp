// The support list's order and its filter and search state.

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "save/game_state_data.h"
#include "screens/comics/supports/ui_support_managment.h"

namespace tsr {

// Decided by the window's name alone. Whether a remote profile has been set is a separate
// question, which GetSupportRosterInfo asks before reading one.
bool UISupportManagment::IsRemoteOverride() const {
    return windowName == kRemoteWindowName;
}

// Call this before Compare, which works on the weights stored here. They are read from the
// settings once per context, so a sort does not look them up again for each pair. A new criterion
// needs a weight here and a score line in Compare.
void UISupportManagment::SupportRosterInfoComparator::SetContext(SupportRosterContext eContext) {
    context = eContext;
    const GameSettingsData& settings = GameSettingsManager::settings();
    auto weight = [&](SupportRosterSortWeight criterion) {
        return settings.GetSupportRosterSortWeight(eContext, criterion);
    };
    equippedToSelectedCharacter = weight(SupportRosterSortWeight::EquippedToSelectedCharacter);
    synergyWithSelectedCharacter = weight(SupportRosterSortWeight::SynergyWithSelectedCharacter);
    equippedToAnyCharacter = weight(SupportRosterSortWeight::EquippedToAnyCharacter);
    isOwned = weight(SupportRosterSortWeight::IsOwned);
    categoryLockedForSelectedCharacter = weight(SupportRosterSortWeight::CategoryLockedForSelectedCharacter);
    noLockedCategories = weight(SupportRosterSortWeight::NoLockedCategories);
    timerLocked = weight(SupportRosterSortWeight::TimerLocked);
    isTutorialSupportID = weight(SupportRosterSortWeight::IsTutorialSupportID);
    level = weight(SupportRosterSortWeight::Level);
    rank = weight(SupportRosterSortWeight::Rank);
    name = weight(SupportRosterSortWeight::Name);
}

// Adds up, for each side, the weights of the criteria it wins, and puts the larger sum first: -1
// means info1 goes first, 1 means info2 does. Say synergy weighs 100, level 30 and rank 40: a
// support with synergy beats one of higher level and rank by 100 to 70. The result is 0 when the
// sums are equal, which can also happen between entries that differ.
int UISupportManagment::SupportRosterInfoComparator::Compare(const SupportRosterInfo& info1,
                                                             const SupportRosterInfo& info2) const {
    // 64-bit sums, so that adding up several int weights cannot overflow.
    int64_t first = 0;
    int64_t second = 0;
    // Where the two differ, the weight goes to the one that `info1FirstWhen` says.
    auto score = [&](bool differ, bool info1First, int weight) {
        // A criterion on which both agree adds nothing to either side. A negative weight turns a
        // criterion round, since it lowers the sum of the side that wins it.
        if (differ) {
            (info1First ? first : second) += weight;
        }
    };
    score(info1.synergyWithSelectedCharacter != info2.synergyWithSelectedCharacter, info1.synergyWithSelectedCharacter,
          synergyWithSelectedCharacter);
    score(info1.equippedToSelectedCharacter != info2.equippedToSelectedCharacter, info1.equippedToSelectedCharacter,
          equippedToSelectedCharacter);
    // This criterion is negated: with a positive weight, the support that is free goes before one
    // that is equipped. Ownership, category lock and timer below are negated in the same way, so
    // owned, unlocked and ready supports lead.
    score(info1.equippedToAnyCharacter != info2.equippedToAnyCharacter, !info1.equippedToAnyCharacter,
          equippedToAnyCharacter);
    score(info1.isUnowned != info2.isUnowned, !info1.isUnowned, isOwned);
    score(info1.categoryLockedForSelectedCharacter != info2.categoryLockedForSelectedCharacter,
          !info1.categoryLockedForSelectedCharacter, categoryLockedForSelectedCharacter);
    score(info1.noLockedCategories != info2.noLockedCategories, info1.noLockedCategories, noLockedCategories);
    score(info1.timerLocked != info2.timerLocked, !info1.timerLocked, timerLocked);
    score(info1.isTutorialSupportID != info2.isTutorialSupportID, info1.isTutorialSupportID, isTutorialSupportID);
    // Just the direction counts, not the distance: level 50 earns the same weight against level 49
    // as against level 1. Rank works likewise.
    score(info1.minDisplayLevel != info2.minDisplayLevel, info1.minDisplayLevel > info2.minDisplayLevel, level);
    score(info1.rank != info2.rank, info1.rank > info2.rank, rank);
    score(info1.name != info2.name, info1.name < info2.name, name);
    if (first > second) {
        return -1;
    }
    if (first < second) {
        return 1;
    }
    return 0;
}

// Stores the filter and raises the modified flag when something really changes. Going from Rank 3
// to Rank 3 leaves the flag alone, while Rank 3 to Rank 4 raises it. The flag is not cleared here,
// so a change that is still waiting to be handled is kept. An unlisted type changes nothing.
void UISupportManagment::SetFilterType(SupportFilterType uFilterType, int iRank) {
    GameStateData& state = *GameStateData::GetInstance();
    switch (uFilterType) {
        case SupportFilterType::All:
        case SupportFilterType::Favorite:
        case SupportFilterType::Equipped:
        case SupportFilterType::Unequipped:
        case SupportFilterType::Owned:
        case SupportFilterType::Unowned:
            // Compare before assigning, or the change would go unnoticed.
            if (uFilterType != filterType) {
                state.supportManagementModifiedSupportList = true;
            }
            filterType = uFilterType;
            // Drops the rank of an earlier Rank filter; iRank is ignored for these types.
            rankFilter = -1;
            break;
        case SupportFilterType::Rank:
            if (filterType != SupportFilterType::Rank || iRank != rankFilter) {
                state.supportManagementModifiedSupportList = true;
            }
            filterType = SupportFilterType::Rank;
            rankFilter = iRank;
            break;
        default: break;
    }
}

// The parameters hide members of the same name, so the members need this-> in the body. Passing
// the values already in force keeps the current filter, while any difference puts it back to All,
// so that an old filter does not narrow the new search.
void UISupportManagment::SetSearchParameters(bool bIsSearchMode, SupportSearchFilterType uSearchFilterIndex,
                                             std::string_view sSearchString) {
    if (bIsSearchMode != this->bIsSearchMode || uSearchFilterIndex != eSearchFilterIndex ||
        sSearchString != this->sSearchString) {
        filterType = SupportFilterType::All;
        GameStateData::GetInstance()->supportManagementModifiedSupportList = true;
    }
    this->bIsSearchMode = bIsSearchMode;
    eSearchFilterIndex = uSearchFilterIndex;
    this->sSearchString = sSearchString;
}

}  // namespace tsr
