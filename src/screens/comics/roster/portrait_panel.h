#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"

namespace tsr {

class CharacterSelectIcon;
class SimpleAnimator;
enum class ColorType;

// What a portrait panel knows of one hero, by the hero's index in the order of addition.
struct CharacterIconInfo {
    // An identifier "comic<instance id>" names an owned hero, whose ascension is looked up.
    CharacterIconInfo(int nChar, std::string_view identifier, std::string_view name, std::string_view incarnation,
                      int level, bool locked, bool loaned, bool onPatrol);

    int nChar = 0;
    std::string identifier;
    std::string name;
    std::string incarnation;
    std::string baseCharIdentifier;
    std::string statusText;
    std::string missionBonusFrame;
    std::string maxPatrolTime;
    int level = 0;
    int health = 0;
    int maxHealth = 0;
    int rarity = 0;
    int abilityLevelSum = 0;
    bool locked = false;
    bool loaned = false;
    bool onPatrol = false;
    bool downed = false;
    bool inTeam = false;
    // The hero that the screen shows: drawn ringed, apart from the heroes of the team.
    bool selected = false;
    bool injured = false;
    bool maxLevel = false;
    bool healthSupported = false;
    bool specialEdition = false;
    bool isChampion = false;
    bool isAscended = false;
    bool isCopyOfLoaned = false;
    bool hasComicsToUpgradeAbility = false;
    bool atMaxLevel = false;
    bool hasOrixToUpgradeLevel = false;
    bool trainable = false;
    bool hasMissionBonus = false;
    std::vector<int> abilityLevels;
    std::vector<ColorType> abilityColors;
};

// Eight hero portraits a page, over the heroes that its owner adds, with a page indicator, keyboard focus and a
// callback for the hero picked. A redraw builds the page anew, so nothing of an earlier page stays in a slot.
class PortraitPanel : public OssaBehaviour {
public:
    static constexpr int kcSlots = 8;
    // Negative when the first goes before the second.
    using Comparator = std::function<int(int, int)>;

    struct Pip {
        Ref<SceneObject> obj;
        Ref<SceneObject> whitePip;
    };
    struct PipHolder {
        // Its frame number is the page count.
        Ref<SimpleAnimator> animator;
        std::vector<Pip> pipContainer;
    };

    const std::string& panelID() const { return _panelID; }
    // Takes the eight icons of the template for its slots.
    void SetPanelID(std::string_view id);
    void SetPageIndicatorMC(PipHolder holder);
    void SetSortingComparator(Comparator comparator);

    void SetCharInfo(int nChar, std::string_view sIdentifier, std::string_view sName, std::string_view sIncarnation,
                     int nLevel, bool bLocked, bool bDowned, bool bInTeam, bool bOnPatrol, bool bLoaned);
    void SetCharInfo2(int nChar, bool bMaxLevel, int nHealth, int nMaxHealth, bool bHealthSupported,
                      std::string_view sStatusText, int nRarity, bool bSpecialEdition, bool bChampion, bool bIsAscended,
                      int nAbilityLevelSum, bool bIsCopyOfLoaned);
    void SetCharTrainableInfo(int nChar, bool bHasComicsToUpgradeAbility, bool bHasOrixToUpgradeLevel, bool bTrainable,
                              bool bAtMaxLevel);
    void AddRosterCharAbilityStatus(std::string_view sIdentifier, int iLevel, ColorType iColor);
    void SetPatrolMaxTime(int nChar, std::string_view sPatrolMaxTime);
    void SetLoanedRosterCharMissionBonus(int nChar, bool bHasMissionBonus, std::string_view sMissionBonusFrame);
    // The first drawing.
    void OnFinishedSettingInitialCharData();
    // Forgets every hero, as before the owner adds them again.
    void ClearCharInfo();

    void UpdateStatusForIdentifier(std::string_view sIdentifier, std::string_view sStatusText, bool bDowned,
                                   bool bInjured, int nHealth, int nMaxHealth, int nRecoverySeconds,
                                   int nMaxRecoverySeconds, bool bOnPatrol, bool bIsChampion, bool bIsAscended);
    void SetCharInTeam(std::string_view sIdentifier, bool bInTeam);
    // That hero alone, or none for an identifier that names nobody.
    void SetCharSelected(std::string_view sIdentifier);
    void SetPatrolHighlighted(bool bPatrolHighlighted);

    void PageIconsForward();
    void PageIconsBackwards();
    void PageIconsToSelectedCharacter(std::string_view sIdentifier);
    int GetMaxPages() const;
    int GetCurrentPage() const { return page; }
    int GetPageOfCharIndex(int nChar) const;
    // Hero indices in the panel's order.
    std::vector<int> GetSortedChars() const;

    void SetShowFocus(bool show);
    void AdvanceCharacterFocus();
    void BackupCharacterFocus();
    void ChooseFocusedPortrait();
    std::string GetFocusedSlotId() const;
    void SelectPortraitBySlotIndex(int nSlot);
    void SelectPortrait(CharacterSelectIcon& icon);
    void OnSlotClicked(CharacterSelectIcon& icon);

    bool GetDownedStatusForIdentifier(std::string_view id) const;
    int GetHealthForIdentifier(std::string_view id) const;
    int GetMaxHealthForIdentifier(std::string_view id) const;
    bool GetMaxHealthSupportedForIdentifier(std::string_view id) const;
    bool GetMaxLevelById(std::string_view id) const;
    bool GetHasLevelUpsByIdentifier(std::string_view id, bool bTestOrix) const;
    bool GetHasComicsToLevelAbilityByIdentifier(std::string_view id) const;
    bool GetPatrolStatusForIdentifier(std::string_view id) const;
    bool GetInTeamForIdentifier(std::string_view id) const;
    bool GetSelectedForIdentifier(std::string_view id) const;
    bool GetCharLockedStatusById(std::string_view id) const;
    bool GetCharLoanedStatusById(std::string_view id) const;
    bool GetCharLoanedCopyStatusById(std::string_view id) const;
    bool GetHasMissionBonusByID(std::string_view id) const;
    std::string GetMissionBonusFrameForIdentifier(std::string_view id) const;
    bool GetSpecialEditionById(std::string_view id) const;
    bool GetChampionById(std::string_view id) const;
    bool GetAscendedById(std::string_view id) const;
    std::string GetStatusTextForIdentifier(std::string_view id) const;
    std::string GetCharNameById(std::string_view id) const;
    std::string GetCharIncarnationById(std::string_view id) const;
    std::string GetCharLevelById(std::string_view id) const;
    std::string GetRarityValueById(std::string_view id) const;
    std::vector<int> GetAbilityLevelsByIdentifier(std::string_view id) const;
    std::vector<ColorType> GetAbilityColorsByIdentifier(std::string_view id) const;

    int CompareByLevelWithTieBreaks(int a, int b) const;
    int CompareByLevelForPatrol(int a, int b) const;
    int CompareByLevelForUpgradeManagement(int a, int b) const;
    static int PipComparator(const SceneObject& a, const SceneObject& b);

    int page = 0;
    std::vector<CharacterIconInfo> characterInfo;
    std::vector<Ref<CharacterSelectIcon>> characterSelectIcons;
    std::vector<Ref<CharacterSelectIcon>> rostWidgets;
    OrderedMap<std::string, int> charIndexById;
    std::array<std::optional<int>, kcSlots> charInSlot{};
    Comparator characterSortComparator;
    PipHolder pips;
    Delegate<void(std::string_view)> selectedCharCallback;
    int focusedSlot = 0;

protected:
    // Forgets the heroes and the panel's name, as between two showings of its window.
    void OnDisable() override;

private:
    TSR_REFLECTED(PortraitPanel);

    const CharacterIconInfo* Find(std::string_view id) const;
    void Redraw();
    void UpdateCharacterIcons();
    // The icon that shows the hero on the present page, if any.
    CharacterSelectIcon* ShownIcon(int nChar) const;
    void ChooseSlot(int nSlot);

    std::string _panelID;
    bool showFocus = false;
};

}  // namespace tsr
