#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class BattleCharacterSlot;
class BattleTeamInfoPanel;
class SimpleAnimator;
class TSRButton;

// The heal or revive button under a slot.
struct HealOrReviveButton {
    Ref<TSRButton> btnManager;
    Ref<SimpleAnimator> background;
    Ref<engine::Label> verb;
};

// The three slots of the team selection: a hero and its details in each, the banners of what the mission requires,
// the selected slot, and health packs for hurt heroes.
class BattleTeamSlots : public OssaBehaviour {
public:
    using Info = CharacterPortraitWidgetItemInfo;

    void Init();
    void SetRequirements(const BattleTeamSelectSlotRequirements& value);
    void SetReadyToShowTeam(bool value);
    bool isReadyToShowTeam() const { return readyToShowTeamProperty; }
    void SetIsReadyToShowTeam(bool value);

    // An empty slot, or the one selected already, stays as it is.
    void SelectSlot(int slot);
    void SelectClickedSlot(int slot);
    // The previous hero; null for a slot outside 0 to 2.
    Info::Ptr SetCharInSlot(int slot, Info::Ptr info);
    void DeselectAllSlots();

    bool CanTeamFight() const;
    bool IsSlotEmpty(int slot) const;
    bool IsTeamEmpty() const;
    int GetMissingRequiredCharacterSlot() const;
    bool TeamMissingRequiredCharacters() const { return GetMissingRequiredCharacterSlot() != -1; }
    bool CharacterIsUnderleveledAt(int slot) const;
    bool CharacterIsTrainableToRequirementAt(int slot) const;
    bool TeamHasUnderleveledWithHighEnoughMaxLevelCharacter() const;
    bool TeamHasUnderleveledWithoutHighEnoughMaxLevelCharacter() const;
    std::string GetUnderleveledCharacterID() const;
    Info::Ptr GetDownedCharacterInfo() const;
    Info::List GetDownedCharacterInfos() const;
    Info::List GetInjuredCharacterInfos() const;
    int GetFirstDownedCharacterIdx() const;
    void TryUseHealthPackOnSelectedCharacter() { TryUseHealthPackOnCharacter(selectedChar); }
    void TryUseHealthPackOnCharacter(int slot);
    void OnHealOrReviveClicked() { TryUseHealthPackOnSelectedCharacter(); }
    // The keys: the next slot that holds a hero, that way (1 to the right, -1 to the left), as a tap on it would;
    // and a press of what the selected slot offers, its Heal or Revive, as a tap on it would. False when nothing
    // answered.
    bool MoveSelection(int step);
    bool PressSelectedSlot();
    // Null past slot 2.
    BattleCharacterSlot* GetCharacterSlot(int slot) const;
    std::pair<BattleCharacterSlot*, int> GetSlotForCharacter(const Info* info) const;
    bool ShouldUseSingleInfoButtonForRequirements() const;
    bool IsGlobalRequirementBannerVisible() const;

    int selectedSlot() const { return selectedChar; }
    bool IsSelectedCharacterDowned() const;
    bool IsSelectedCharacterInjured() const;
    const std::optional<BattleTeamSelectSlotRequirements>& GetRequirements() const { return requirements; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(BattleTeamSlots);

    Info* InfoAt(int slot) const;
    const BattleTeamSelectSlotRequirement* RequirementAt(int slot) const;
    void PlayBeam(int slot);
    void UpdateRequirementBanners(int slot);
    void UpdateSlotRequiredBannerDisplay(int slot);
    void ShowMissingRequiredCharacterBanner(int slot);
    void SetGlobalRequirementBannerVisible(bool visible);
    bool SlotMissesRequiredCharacter(int slot) const;
    bool AnySlotUnderleveled() const;

    std::vector<Ref<BattleCharacterSlot>> teamCharacterSlots;
    std::vector<Ref<BattleTeamInfoPanel>> infoPanels;
    std::vector<HealOrReviveButton> healOrReviveButtons;
    std::vector<Ref<SimpleAnimator>> beamFX;
    std::vector<Ref<Transform>> FXOnSelectAnchors;
    Ref<SceneObject> globalRequirementBanner;
    Ref<engine::Label> globalRequirementText;
    Ref<SceneObject> globalCategoriesBanner;
    Ref<engine::Label> globalCategoriesText;
    Ref<SceneObject> chooseYourHeroes;

    std::optional<BattleTeamSelectSlotRequirements> requirements;
    int selectedChar = -1;
    bool readyToShowTeam = false;
    bool readyToShowTeamProperty = false;
};

}  // namespace tsr
