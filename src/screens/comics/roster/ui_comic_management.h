#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/comics/roster/comic_management.h"

namespace tsr {

// The player's own roster: owned heroes, empty slots and, once favourites are open, the heroes not yet owned. It also
// picks the sacrifice of an ascension and the destination of a cover swap when another screen asks through
// `GameStateData`. A chosen hero is handed over there, and "SelectedComic" says where to go.
class UIComicManagement : public ComicManagement {
public:
    void OnLoad() override;
    // The load used while a cover swap picks its destination.
    void OnLoadCoverSwapSelectionMode();
    virtual void TryEnablePersonalHeroSelection();
    virtual void SendSetScreenInfo();

    // A roster that picks the ascension's sacrifice or the cover swap's destination offers no slot, no empty slot
    // and no way to the rewards cache: those lead away from the screen that waits for the pick.
    bool ShouldShowAddComicSlotsButton() const override;
    bool ShouldShowEmptySlots() const override;
    bool PicksForAnotherScreen() const;
    void UpdatePlayerCurrency();
    // The player's level rose: favourites may have opened.
    void PlayerLevelUpdated(Window* window);

    void SelectedComic(int64_t instanceID) override;
    void SelectedNonOwnedComic(std::string_view character) override;
    void AddPersonalHero(std::string_view group) override;
    void RemovePersonalHero(std::string_view group) override;
    void OnBackClicked() override;

    bool displayingWithPersonalHeroes = false;
    bool allowSelectingPersonalHeroes = false;

protected:
    void Update() override;
    // Runs each frame: reloads on a changed list, enters the modes that other screens ask for.
    virtual void Tick();

    void SendSetComicInfo();
    void SendNonOwnedCharacters();
    void SendCoverSwapCharacters();

private:
    TSR_REFLECTED(UIComicManagement);

    // Puts the counts of heroes that each filter option keeps into its label.
    void WriteFilterCounts();

    std::vector<std::string> ownedRecruitmentGroups;
    // Every hero of the last load, before the filters and the search: the filter labels count them.
    // Starts every option's counts at zero, in the menu's shape.
    void ResetFilterPopulations();
    // Counts the entry for each option that passes it: owned heroes count in both populations.
    void CountFilterPopulations(const IComicSortingData& entry, bool owned);
};

// The roster used to choose the hero that a support is equipped to.
class UIComicManagementFromSupportToCharacterEquip : public UIComicManagement {
public:
    static constexpr char kDoneTrigger[] = "DoneComicManagementFromSupportToCharacterEquip";
    static constexpr char kSupportDetailsSelectedTrigger[] = "SupportDetailsSelected";
    static constexpr char kLoadedTrigger[] = "SupportEquipFromSupportToCharacterLoaded";

    void OnLoad() override;
    void SendSetScreenInfo() override;
    void OnBackClicked() override;
    bool ShouldShowEmptySlots() const override { return false; }
    bool ShouldShowAddComicSlotsButton() const override { return false; }
    void SelectedNonOwnedComic(std::string_view character) override;
    void SelectedComic(int64_t /*instanceID*/) override {}
    void AddPersonalHero(std::string_view /*group*/) override {}
    void RemovePersonalHero(std::string_view /*group*/) override {}

    std::string supportToEquipId;
    std::optional<SupportProgressDataView> supportToEquipProgressData;

protected:
    void Tick() override;

private:
    TSR_REFLECTED(UIComicManagementFromSupportToCharacterEquip);
};

}  // namespace tsr
