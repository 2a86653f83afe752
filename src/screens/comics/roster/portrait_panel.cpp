// The portrait panel: eight heroes a page, the records behind them, paging, focus and the orders that its owners
// choose.

#include "screens/comics/roster/portrait_panel.h"

#include <algorithm>
#include <charconv>

#include "core/clips/simple_animator.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "screens/comics/character_select_icon.h"

namespace tsr {

TSR_TYPE(PortraitPanel, OssaBehaviour) {
    TSR_OPTIONAL_FIELDS(rostWidgets);
}

CharacterIconInfo::CharacterIconInfo(int nChar, std::string_view identifier, std::string_view name,
                                     std::string_view incarnation, int level, bool locked, bool loaned, bool onPatrol)
    : nChar(nChar),
      identifier(identifier),
      name(name),
      incarnation(incarnation),
      level(level),
      locked(locked),
      loaned(loaned),
      onPatrol(onPatrol) {
    // "comic" and then the instance id names an owned hero.
    constexpr size_t kPrefix = 5;
    if (identifier.size() <= kPrefix) {
        return;
    }
    int64_t instanceId = 0;
    const std::string_view digits = identifier.substr(kPrefix);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), instanceId);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return;
    }
    if (const std::optional<CharacterBaseDataView> base =
            CharacterManager::GetCharacterBaseDataViewFromInstanceID(instanceId)) {
        isAscended = CharacterManager::IsAscendedCharacterIdentifier(base->GetIdentifier());
        baseCharIdentifier = CharacterManager::GetAscendedCharacterBaseIdentifier(base->GetIdentifier());
    }
}

// --- Set-up ---

void PortraitPanel::SetPanelID(std::string_view id) {
    _panelID = std::string(id);
    characterSelectIcons.clear();
    for (int slot = 0; slot < kcSlots && slot < static_cast<int>(rostWidgets.size()); ++slot) {
        const Ref<CharacterSelectIcon>& icon = rostWidgets[slot];
        characterSelectIcons.push_back(icon);
        if (icon) {
            icon->SetTextureSymbol("PortraitPanel" + _panelID + "Icon" + std::to_string(slot));
            icon->AddClickedHandler([this, icon] {
                if (icon) {
                    OnSlotClicked(*icon);
                }
            });
        }
    }
}

void PortraitPanel::OnDisable() {
    _panelID.clear();
    ClearCharInfo();
    OssaBehaviour::OnDisable();
}

void PortraitPanel::SetPageIndicatorMC(PipHolder holder) {
    pips = std::move(holder);
}

void PortraitPanel::SetSortingComparator(Comparator comparator) {
    characterSortComparator = std::move(comparator);
}

// --- Filling ---

void PortraitPanel::ClearCharInfo() {
    characterInfo.clear();
    charIndexById.Clear();
    page = 0;
}

void PortraitPanel::SetCharInfo(int nChar, std::string_view sIdentifier, std::string_view sName,
                                std::string_view sIncarnation, int nLevel, bool bLocked, bool bDowned, bool bInTeam,
                                bool bOnPatrol, bool bLoaned) {
    charIndexById[std::string(sIdentifier)] = nChar;
    characterInfo.emplace_back(nChar, sIdentifier, sName, sIncarnation, nLevel, bLocked, bLoaned, bOnPatrol);
    CharacterIconInfo& info = characterInfo.at(nChar);
    info.locked = bLocked;
    info.loaned = bLoaned;
    info.downed = bDowned;
    info.inTeam = bInTeam;
    info.onPatrol = bOnPatrol;
    if (CharacterSelectIcon* icon = ShownIcon(nChar)) {
        icon->SetCharInfo(nChar, sIdentifier, sName, nLevel, bLocked, bLoaned, bDowned, bInTeam, bOnPatrol);
    }
}

void PortraitPanel::SetCharInfo2(int nChar, bool bMaxLevel, int nHealth, int nMaxHealth, bool bHealthSupported,
                                 std::string_view sStatusText, int nRarity, bool bSpecialEdition, bool bChampion,
                                 bool bIsAscended, int nAbilityLevelSum, bool bIsCopyOfLoaned) {
    CharacterIconInfo& info = characterInfo.at(nChar);
    info.maxLevel = bMaxLevel;
    info.health = nHealth;
    info.maxHealth = nMaxHealth;
    info.healthSupported = bHealthSupported;
    info.statusText = std::string(sStatusText);
    info.rarity = nRarity;
    info.specialEdition = bSpecialEdition;
    info.isChampion = bChampion;
    info.isAscended = bIsAscended;
    info.abilityLevelSum = nAbilityLevelSum;
    info.isCopyOfLoaned = bIsCopyOfLoaned;
    if (CharacterSelectIcon* icon = ShownIcon(nChar)) {
        icon->SetRarity(info.rarity + (info.specialEdition ? 6 : 0));
        icon->SetCopyOfLoaned(bIsCopyOfLoaned);
    }
}

void PortraitPanel::SetCharTrainableInfo(int nChar, bool bHasComicsToUpgradeAbility, bool bHasOrixToUpgradeLevel,
                                         bool bTrainable, bool bAtMaxLevel) {
    CharacterIconInfo& info = characterInfo.at(nChar);
    info.hasComicsToUpgradeAbility = bHasComicsToUpgradeAbility;
    info.hasOrixToUpgradeLevel = bHasOrixToUpgradeLevel;
    info.trainable = bTrainable;
    info.atMaxLevel = bAtMaxLevel;
    if (CharacterSelectIcon* icon = ShownIcon(nChar)) {
        icon->SetTrainable(bTrainable);
    }
}

void PortraitPanel::AddRosterCharAbilityStatus(std::string_view sIdentifier, int iLevel, ColorType iColor) {
    const int* index = charIndexById.Find(std::string(sIdentifier));
    if (!index || *index < 0 || *index >= static_cast<int>(characterInfo.size())) {
        return;
    }
    characterInfo[*index].abilityLevels.push_back(iLevel);
    characterInfo[*index].abilityColors.push_back(iColor);
}

void PortraitPanel::SetPatrolMaxTime(int nChar, std::string_view sPatrolMaxTime) {
    characterInfo.at(nChar).maxPatrolTime = std::string(sPatrolMaxTime);
    if (CharacterSelectIcon* icon = ShownIcon(nChar)) {
        icon->SetPatrolMaxTime(sPatrolMaxTime);
    }
}

void PortraitPanel::SetLoanedRosterCharMissionBonus(int nChar, bool bHasMissionBonus,
                                                    std::string_view sMissionBonusFrame) {
    CharacterIconInfo& info = characterInfo.at(nChar);
    info.hasMissionBonus = bHasMissionBonus;
    info.missionBonusFrame = std::string(sMissionBonusFrame);
    if (CharacterSelectIcon* icon = ShownIcon(nChar)) {
        icon->SetMissionBonusInfo(bHasMissionBonus, sMissionBonusFrame);
    }
}

void PortraitPanel::OnFinishedSettingInitialCharData() {
    Redraw();
}

// --- Updates ---

void PortraitPanel::UpdateStatusForIdentifier(std::string_view sIdentifier, std::string_view sStatusText, bool bDowned,
                                              bool bInjured, int nHealth, int nMaxHealth, int nRecoverySeconds,
                                              int nMaxRecoverySeconds, bool bOnPatrol, bool bIsChampion,
                                              bool bIsAscended) {
    const int* index = charIndexById.Find(std::string(sIdentifier));
    if (!index) {
        return;
    }
    CharacterIconInfo& info = characterInfo.at(*index);
    info.downed = bDowned;
    info.injured = bInjured;
    info.health = nHealth;
    info.maxHealth = nMaxHealth;
    info.statusText = std::string(sStatusText);
    info.onPatrol = bOnPatrol;
    info.isChampion = bIsChampion;
    info.isAscended = bIsAscended;
    if (CharacterSelectIcon* icon = ShownIcon(*index)) {
        icon->SetInjured(bInjured);
        icon->SetDowned(GetDownedStatusForIdentifier(sIdentifier));
        icon->SetOnPatrol(bOnPatrol);
        icon->SetChampion(bIsChampion);
        icon->SetAscended(bIsAscended);
        icon->UpdateCharacterStatusInfo(nHealth, nMaxHealth, sStatusText, nRecoverySeconds, nMaxRecoverySeconds);
    }
}

void PortraitPanel::SetCharInTeam(std::string_view sIdentifier, bool bInTeam) {
    for (CharacterIconInfo& info : characterInfo) {
        if (info.identifier == sIdentifier) {
            info.inTeam = bInTeam;
        }
    }
    Redraw();
}

void PortraitPanel::SetCharSelected(std::string_view sIdentifier) {
    for (CharacterIconInfo& info : characterInfo) {
        info.selected = !sIdentifier.empty() && info.identifier == sIdentifier;
    }
    Redraw();
    // The arrows move on from the hero chosen, however he was chosen.
    for (int slot = 0; slot < kcSlots; ++slot) {
        if (charInSlot[slot] && characterInfo.at(*charInSlot[slot]).selected) {
            const bool shown = showFocus;
            SetShowFocus(false);
            focusedSlot = slot;
            SetShowFocus(shown);
        }
    }
}

void PortraitPanel::SetPatrolHighlighted(bool bPatrolHighlighted) {
    for (const Ref<CharacterSelectIcon>& icon : characterSelectIcons) {
        if (icon) {
            icon->SetPatrolHighlighted(bPatrolHighlighted);
        }
    }
}

CharacterSelectIcon* PortraitPanel::ShownIcon(int nChar) const {
    for (int slot = 0; slot < kcSlots && slot < static_cast<int>(characterSelectIcons.size()); ++slot) {
        if (charInSlot[slot] == nChar) {
            return characterSelectIcons[slot].Get();
        }
    }
    return nullptr;
}

// --- Pages ---

std::vector<int> PortraitPanel::GetSortedChars() const {
    std::vector<int> order(characterInfo.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    if (characterSortComparator) {
        engine::StableSortWith(order, characterSortComparator);
    }
    return order;
}

int PortraitPanel::GetMaxPages() const {
    const int n = static_cast<int>(characterInfo.size());
    return (n + kcSlots - 1) / kcSlots;
}

int PortraitPanel::GetPageOfCharIndex(int nChar) const {
    const std::vector<int> order = GetSortedChars();
    const auto found = std::ranges::find(order, nChar);
    return found == order.end() ? 0 : static_cast<int>(found - order.begin()) / kcSlots;
}

void PortraitPanel::PageIconsToSelectedCharacter(std::string_view sIdentifier) {
    // An empty roster selects nobody, and stays on its first page.
    const int* index = sIdentifier.empty() ? nullptr : charIndexById.Find(std::string(sIdentifier));
    page = index ? GetPageOfCharIndex(*index) : 0;
    Redraw();
}

void PortraitPanel::PageIconsForward() {
    const int n = static_cast<int>(characterInfo.size());
    const int oldPage = page;
    ++page;
    if (n > 0 && focusedSlot + oldPage * kcSlots + kcSlots >= n) {
        focusedSlot = (n - 1) % kcSlots;
    }
    Redraw();
}

void PortraitPanel::PageIconsBackwards() {
    --page;
    Redraw();
}

void PortraitPanel::Redraw() {
    UpdateCharacterIcons();
}

void PortraitPanel::UpdateCharacterIcons() {
    const std::vector<int> order = GetSortedChars();
    const int n = static_cast<int>(order.size());
    charInSlot.fill(std::nullopt);
    for (int slot = 0; slot < kcSlots; ++slot) {
        const int position = slot + page * kcSlots;
        CharacterSelectIcon* icon =
            slot < static_cast<int>(characterSelectIcons.size()) ? characterSelectIcons[slot].Get() : nullptr;
        if (position >= 0 && position < n) {
            const CharacterIconInfo& info = characterInfo.at(order[position]);
            charInSlot[slot] = order[position];
            if (icon) {
                icon->SetCharInfo(info.nChar, info.identifier, info.name, info.level, info.locked, info.loaned,
                                  GetDownedStatusForIdentifier(info.identifier), info.inTeam, info.onPatrol);
                icon->SetTrainable(info.trainable);
                icon->SetInjured(info.injured);
                icon->SetChampion(info.isChampion);
                icon->SetAscended(info.isAscended);
                icon->SetMissionBonusInfo(info.hasMissionBonus, info.missionBonusFrame);
                icon->SetPatrolMaxTime(info.maxPatrolTime);
                icon->SetCopyOfLoaned(info.isCopyOfLoaned);
                icon->SetSelected(info.selected);
                icon->Object().SetActive(true);
                icon->SetRarity(info.rarity + (info.specialEdition ? 6 : 0));
                icon->UpdateCharacterStatusInfo(info.health, info.maxHealth, info.statusText, 0, 0);
            }
        } else if (icon) {
            icon->ClearPortrait();
            icon->Object().SetActive(false);
        }
    }
    const int pages = GetMaxPages();
    if (pips.animator) {
        pips.animator->GotoAndStop(pages + 1);
    }
    int shown = 0;
    for (const Pip& pip : pips.pipContainer) {
        if (!pip.obj || shown >= pages) {
            continue;
        }
        if (pip.whitePip) {
            pip.whitePip->SetActive(shown == page);
        }
        ++shown;
    }
}

// --- Focus and choice ---

void PortraitPanel::SetShowFocus(bool show) {
    showFocus = show;
    if (focusedSlot < static_cast<int>(characterSelectIcons.size()) && characterSelectIcons[focusedSlot]) {
        characterSelectIcons[focusedSlot]->focused = show;
    }
}

void PortraitPanel::AdvanceCharacterFocus() {
    if (focusedSlot + page * kcSlots + 1 == static_cast<int>(characterInfo.size())) {
        return;
    }
    const bool wraps = focusedSlot == kcSlots - 1;
    focusedSlot = (focusedSlot + 1) % kcSlots;
    SetShowFocus(showFocus);
    if (wraps) {
        PageIconsForward();
    }
}

void PortraitPanel::BackupCharacterFocus() {
    if (page == 0 && focusedSlot == 0) {
        return;
    }
    const bool wraps = focusedSlot == 0;
    focusedSlot = wraps ? kcSlots - 1 : focusedSlot - 1;
    SetShowFocus(showFocus);
    if (wraps) {
        PageIconsBackwards();
    }
}

void PortraitPanel::ChooseFocusedPortrait() {
    SelectPortraitBySlotIndex(focusedSlot);
}

std::string PortraitPanel::GetFocusedSlotId() const {
    const std::optional<int>& index = charInSlot.at(focusedSlot);
    return index ? characterInfo.at(*index).identifier : std::string();
}

void PortraitPanel::SelectPortraitBySlotIndex(int nSlot) {
    ChooseSlot(nSlot);
}

void PortraitPanel::SelectPortrait(CharacterSelectIcon& icon) {
    if (selectedCharCallback) {
        selectedCharCallback(icon.CharacterId());
    }
}

void PortraitPanel::OnSlotClicked(CharacterSelectIcon& icon) {
    SelectPortrait(icon);
}

void PortraitPanel::ChooseSlot(int nSlot) {
    if (nSlot < 0 || nSlot >= kcSlots || !charInSlot[nSlot] || !selectedCharCallback) {
        return;
    }
    selectedCharCallback(characterInfo.at(*charInSlot[nSlot]).identifier);
}

// --- Queries ---

const CharacterIconInfo* PortraitPanel::Find(std::string_view id) const {
    if (id.empty()) {
        return nullptr;
    }
    const int* index = charIndexById.Find(std::string(id));
    return index && *index >= 0 && *index < static_cast<int>(characterInfo.size()) ? &characterInfo[*index] : nullptr;
}

bool PortraitPanel::GetDownedStatusForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && (info->downed || info->health == 0);
}

int PortraitPanel::GetHealthForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return !info || info->downed ? 0 : info->health;
}

int PortraitPanel::GetMaxHealthForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->maxHealth : 1;
}

bool PortraitPanel::GetMaxHealthSupportedForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->healthSupported : true;
}

bool PortraitPanel::GetMaxLevelById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->maxLevel;
}

bool PortraitPanel::GetHasLevelUpsByIdentifier(std::string_view id, bool bTestOrix) const {
    const CharacterIconInfo* info = Find(id);
    return info && (bTestOrix ? info->hasOrixToUpgradeLevel : info->atMaxLevel);
}

bool PortraitPanel::GetHasComicsToLevelAbilityByIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->hasComicsToUpgradeAbility;
}

bool PortraitPanel::GetPatrolStatusForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->onPatrol;
}

bool PortraitPanel::GetInTeamForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->inTeam;
}

bool PortraitPanel::GetSelectedForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->selected;
}

bool PortraitPanel::GetCharLockedStatusById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->locked;
}

bool PortraitPanel::GetCharLoanedStatusById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && (info->loaned || info->isCopyOfLoaned);
}

bool PortraitPanel::GetCharLoanedCopyStatusById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->isCopyOfLoaned;
}

bool PortraitPanel::GetHasMissionBonusByID(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->hasMissionBonus;
}

std::string PortraitPanel::GetMissionBonusFrameForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->hasMissionBonus ? info->missionBonusFrame : std::string();
}

bool PortraitPanel::GetSpecialEditionById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->specialEdition;
}

bool PortraitPanel::GetChampionById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->isChampion;
}

bool PortraitPanel::GetAscendedById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info && info->isAscended;
}

std::string PortraitPanel::GetStatusTextForIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->statusText : std::string();
}

std::string PortraitPanel::GetCharNameById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->name : std::string();
}

std::string PortraitPanel::GetCharIncarnationById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->incarnation : std::string();
}

std::string PortraitPanel::GetCharLevelById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? std::to_string(info->level) : std::string();
}

std::string PortraitPanel::GetRarityValueById(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? std::to_string(info->rarity) : std::string();
}

std::vector<int> PortraitPanel::GetAbilityLevelsByIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->abilityLevels : std::vector<int>();
}

std::vector<ColorType> PortraitPanel::GetAbilityColorsByIdentifier(std::string_view id) const {
    const CharacterIconInfo* info = Find(id);
    return info ? info->abilityColors : std::vector<ColorType>();
}

// --- Orders ---

int PortraitPanel::CompareByLevelWithTieBreaks(int a, int b) const {
    const CharacterIconInfo& left = characterInfo.at(a);
    const CharacterIconInfo& right = characterInfo.at(b);
    const bool loanedLeft = left.loaned || left.isCopyOfLoaned;
    const bool loanedRight = right.loaned || right.isCopyOfLoaned;
    if (loanedLeft || loanedRight) {
        if (loanedLeft != loanedRight) {
            return loanedLeft ? -1 : 1;
        }
        if (left.rarity != right.rarity) {
            return right.rarity - left.rarity;
        }
        if (const int byName = engine::Collate(left.name, right.name)) {
            return byName;
        }
        if (left.loaned != right.loaned) {
            return left.loaned ? -1 : 1;
        }
    }
    if (left.locked != right.locked) {
        return left.locked ? 1 : -1;
    }
    if (left.level != right.level) {
        return right.level - left.level;
    }
    if (left.abilityLevelSum != right.abilityLevelSum) {
        return right.abilityLevelSum - left.abilityLevelSum;
    }
    if (left.rarity != right.rarity) {
        return right.rarity - left.rarity;
    }
    return engine::Collate(left.name, right.name);
}

int PortraitPanel::CompareByLevelForPatrol(int a, int b) const {
    const CharacterIconInfo& left = characterInfo.at(a);
    const CharacterIconInfo& right = characterInfo.at(b);
    if (left.onPatrol != right.onPatrol) {
        return left.onPatrol ? -1 : 1;
    }
    if (left.downed != right.downed) {
        return left.downed ? 1 : -1;
    }
    return CompareByLevelWithTieBreaks(a, b);
}

int PortraitPanel::CompareByLevelForUpgradeManagement(int a, int b) const {
    const GameStateData* state = GameStateData::GetInstance();
    const std::string& first = state ? state->UIRewardsCacheTooManyComicsComicCharacterID : std::string();
    const CharacterIconInfo& left = characterInfo.at(a);
    const CharacterIconInfo& right = characterInfo.at(b);
    if (!first.empty() && left.baseCharIdentifier != right.baseCharIdentifier) {
        if (left.baseCharIdentifier == first) {
            return -1;
        }
        if (right.baseCharIdentifier == first) {
            return 1;
        }
    }
    return CompareByLevelWithTieBreaks(a, b);
}

int PortraitPanel::PipComparator(const SceneObject& a, const SceneObject& b) {
    return static_cast<int>(a.GetTransform().Position().x - b.GetTransform().Position().x);
}

}  // namespace tsr
