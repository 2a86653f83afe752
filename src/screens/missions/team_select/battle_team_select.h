#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"
#include "screens/missions/team_select/ui_battle_team_select.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr::engine {
class Image;
class Label;
enum class MoveDirection;
}  // namespace tsr::engine

namespace tsr {

class BattleTeamSlots;
struct BoostWidgetConfig;
class CharacterPortraitFilter;
class CurrencyWidget;
class CharacterPortraitFilteredList;
class CharacterPortraitList;
class CharacterPortraitScroller;
class CharacterPortraitSearch;
class CharacterPortraitSorter;
class SimpleAnimator;
class TSRButton;
class TeamUpsSlotsWidget;
class SavedTeamsButtonsWidget;
struct DynamicTextureSubstitutionSpec;
struct TeamUpWidgetConfig;

// The team selection as the player sees it: the three slots, the roster with its filter, sort and search, the Fight
// button and its revive, injured and level looks, the recruit button, the team-ups and boosts, the puzzle-mode
// shutter, and the back button. While it exists, it answers the tutorials' and quests' conditions on its slots.
class BattleTeamSelect : public UIBattleTeamSelect, public IAutoGameTestController, public TeamSelectConditionScreen {
public:
    using Info = CharacterPortraitWidgetItemInfo;

    void OnLoad() override;
    void Update() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Called by the logic while it loads, and later when the team changes.
    void SetMaxSlots(int value);
    void SetupTeamRequirements(const BattleTeamSelectSlotRequirements& value);
    void ClearCharacterData();
    void AddOwnedCharacterData(const std::string& instanceId, bool isLocked, bool matchesAnyRequirement);
    void AddLoanedCharacterData(const INonPlayerTeammateData& teammate);
    void AddDescendedCharacterData(const INonPlayerTeammateData& teammate);
    void DoneAddingCharacters();
    void SetCharInTeamSlot(int slot, const std::string& comicInstanceId);
    void SetLoanedCharInTeamSlot(int slot, const std::string& characterId, const std::string& ascendedId);
    // The team's place that is chosen, -1 for none.
    int SelectedTeamSlot() const;
    void SelectTeamSlot(int slot);
    void ResetRecruitButton();
    void SetRecruitButtonText(const std::string& text);
    void AddRecruitButtonBackgroundImage(const std::vector<DynamicTextureSubstitutionSpec>& specs, int counter);
    // The map is skipped, and the back button stays as it is.
    void DisableBackButton() {}
    void SetFullTeamIsLoaded(bool value);
    void ShowMissionInfoButton();
    void InitPuzzleModeShutter();
    void DoneLoading();
    void ShowTeamUpInSlot(int slot, const TeamUpWidgetConfig& config);
    void ShowBoostInSlot(int slot, const BoostWidgetConfig& config);
    void ShowEmptySlot(int slot);
    void UpdateFightButtonState();
    BattleTeamSlots* GetSlots() const { return teamSlots.Get(); }
    bool GetCurrentAndMaxHealth(int slot, int& current, int& maximum) const override;

    // The battle is set up: the roster's search goes, and "Fight" fires.
    void StartFight() override;
    void UpdateVisibleRequiredCharacterButton();
    static bool IsVipWithTimeReduction();
    std::string FormatPuzzleModeDescription() const;

    void OnBackClicked() { GoBack(); }
    void GoBack();
    void OnFightClicked();
    void OnComicStoreRecruitClicked() { OpenComicStore(); }
    void TrainUnderleveledCharacter();
    void OnPuzzleModeShutterButtonClicked();
    void OnShowRequiredCharacterButtonClicked();
    void OnShowMissionInfoButtonClicked() { ShowMissionInfoMessage(); }
    void OnTeamUpsClicked();
    void OnRosterCharSelected(Info* entry);
    bool GetCharInfoStatus(const Info& entry) const;

    // The automated play-tester's hooks.
    const Weights& GetMenuWeightingDictionary();
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *recordData; }
    Routine AutoGameTestLoop() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnExitState(UIState* previous, UIState* next, bool isInNext) override;

private:
    TSR_REFLECTED(BattleTeamSelect);

    void ClearRosterSearch();
    // The keys in the roster: the hero's press is the ringed control, so Return picks him as a tap would; the arrows
    // move through the grid as it is laid out, and its edge toward the slots gives the keys back to them.
    TSRButton* RosterButtonAt(int index) const;
    bool GiveRosterKeys(int index);
    bool OnRosterKeyMove(engine::MoveDirection direction);
    // Follows the keys' selection through a refill of the list, and lets it go once something else has it.
    void KeepRosterKeys();
    // The entry whose press the keys hold; absent while the slots have them.
    std::optional<int> rosterKey;
    // The menus' saved choices are written as their keepers are disabled.
    void EnableMenuSaveStates(bool enabled);
    // The team's downed and hurt heroes, as Fight counts them.
    std::pair<size_t, size_t> HurtCounts() const;

    std::unique_ptr<AutoGameTestRecordData_Empty> recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    Weights cachedWeightingItems;
    std::vector<Ref<TSRButton>> cachedWeightingButtons;
    BattleTeamSelectSlotRequirements requirements;
    Ref<BattleTeamSlots> teamSlots;
    Ref<TSRButton> btnBack;
    // The balances in the top bar.
    Ref<CurrencyWidget> currencyWidget;
    Ref<TSRButton> btnFight;
    Ref<TSRButton> btnTeamUps;
    Ref<TeamUpsSlotsWidget> teamUpsSlotsWidget;
    Ref<SavedTeamsButtonsWidget> savedTeamsButtons;
    Ref<TSRButton> btnComicStoreRecruit;
    Ref<engine::Label> txtBoosButtonText;
    Ref<TSRButton> btnBoost;
    Ref<TSRButton> btnPuzzleModeShutter;
    Ref<SimpleAnimator> puzzleModeShutter;
    int lastSelectedSlot = -1;
    std::pair<size_t, size_t> shownHurtCounts;
    int maxSlots = -1;
    Ref<SceneObject> teamUpsButton;
    Ref<TSRButton> fightButton;
    Ref<SceneObject> fightButtonStatesFightWhileInjured;
    Ref<engine::Label> txtFightButtonNumberOfDownedCharacters;
    Ref<engine::Label> txtFightButtonCharacterToRevive;
    Ref<SimpleAnimator> fightButtonStates;
    Ref<engine::Label> txtButtonLabel;
    std::vector<Ref<engine::Image>> dynamicRecruitButtonBackgroundBitmaps;
    Ref<engine::Label> txtComicStoreRecruitText;
    Ref<engine::Label> txtComicStoreRecruitTextShadow;
    Ref<engine::Label> txtPuzzleMode;
    Ref<SceneObject> character1ShieldIcon;
    Ref<SceneObject> character2ShieldIcon;
    Ref<SceneObject> character3ShieldIcon;
    Ref<Transform> comicStoreRecruitButtonImageSpot;
    Ref<CharacterPortraitList> characterPortraitList;
    Ref<CharacterPortraitFilteredList> characterPortraitFilteredList;
    Ref<CharacterPortraitFilter> characterPortraitFilter;
    Ref<CharacterPortraitSorter> characterPortraitSorter;
    Ref<CharacterPortraitSearch> characterPortraitSearch;
    Ref<CharacterPortraitScroller> characterPortraitScroller;
    std::string lastSelectedSlotMissionIdentifier;
    Ref<TSRButton> btnMissionInfo;
    Ref<TSRButton> btnRequiredCharacterSelectInfo;
};

}  // namespace tsr
