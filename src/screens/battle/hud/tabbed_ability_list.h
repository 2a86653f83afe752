#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screens/battle/hud/ability_entries.h"

namespace tsr {

enum class ColorType;

// One team's abilities in landscape: a tab for each character and one for the team-ups, three entries to a tab. Its
// template is "battle/ability_list".
class TabbedAbilityList : public Component {
public:
    static constexpr int kcTabbedAbilities = 3;
    static constexpr int kcTabs = 4;
    static constexpr int kcAbilities = kcTabs * kcTabbedAbilities;

    // Only the first call counts.
    void Setup();
    void SetUIPlatform(bool isControllerDriven) { controllerDriven = isControllerDriven; }
    // Only 0 and 1 are taken.
    void SetTeamIndex(int index);
    // A count outside 1 to 4 hides the whole list.
    void SetNumberOfTabs(int count, int team);
    void SetRuckusPointInfo(int cost, std::int64_t points);

    void SetAbilityInfo(int slot, std::string_view name, std::string_view description, int tileFrameIndex, int cost,
                        int owner, int tab, int internalIndex, int visibleIndex,
                        Delegate<void(MenuAbilityData*)> onClicked, bool isAuxiliary, bool showRuckusPoints);
    void SetEmptyAbilityInfo(int slot, int owner, int tab, int internalIndex, int visibleIndex, bool isAuxiliary);
    void ShowEmptyRegularTab(int tab, int /*owner*/) { ShowEmptyTab(tab, false); }
    void ShowEmptyAuxiliaryTab(int tab, int /*owner*/) { ShowEmptyTab(tab, true); }
    void SetAbilityName(int slot, std::string_view name) { Entry(slot).SetName(name); }
    void SetAbilityCost(int slot, int cost) { Entry(slot).SetCost(cost); }
    void SetAbilityDescription(int slot, std::string_view description) { Entry(slot).SetDescription(description); }
    void SetAbilityColor(int slot, ColorType color);
    void SetAbilityActive(int slot, bool active, int character = 0);
    void SetAbilityDisabled(int slot);

    // Entry n lies on tab n / 3.
    static bool IsAbilityOnTab(int slot, int tab) { return slot >= 0 && slot / kcTabbedAbilities == tab; }
    bool IsAbilityOnCurrentTab(int slot) const { return IsAbilityOnTab(slot, currentTabIndex); }
    // The colour frame of the entry's tile.
    int GetAbilityColor(int slot) const { return Entry(slot).Info().colorFrame; }

    int GetCurrentTabIndex() const { return currentTabIndex; }
    int GetTabCount() const { return tabs; }
    // -1 for a team-up.
    int GetAbilityOwner(int slot) const { return Entry(slot).character; }
    int GetAbilityOwnerIndex(int slot) const { return Entry(slot).internalAbilityIndex; }

    void OnAbilityHover(int slot, bool startHover) { ShowAbilityHint(slot, startHover); }
    void ShowAbilityHint(int slot, bool show);
    void ShowAbilityHintForFocus(bool show) { ShowAbilityHint(focusedIndex, show); }
    // A tap's tab change; `byKey` keeps the focus where the key left it.
    void SetTab(int tab, bool byKey = false);
    // The keys' tab change: the focus follows it by whole tabs while the list has the keys.
    void MoveTab(int delta);
    // The panel's focus: it comes back to where it was.
    void OnFocus(bool focused);
    void MoveFocus(int delta);
    int GetFocus() const { return focusedIndex; }
    // Turns to the tab of the ability that fires.
    // Marks the entry that fired last; a controller keeps its own focus.
    void SetLastAbilityActivatedHighlight(int index, int tab);
    // 1 for the heroes' look, 2 for the enemies'.
    void GotoAndStop(int frame);

    bool canSwitchTabs = true;

private:
    TSR_REFLECTED(TabbedAbilityList);

    // Throws for a slot past the list's twelve.
    MenuAbilityData& Entry(int slot) const;
    void SetTabAuxiliary(int tab, bool isAuxiliary);
    void ShowTabIcon(int tab, bool isAuxiliary);
    void ShowEmptyTab(int tab, bool isAuxiliary);
    void ShowCurrentTab();
    void SetFocus(int slot);
    void ButtonCallbackSetTab(int tab);

    bool setupCalled = false;
    bool controllerDriven = false;
    // The keys are on this list (its glow is drawn).
    bool hasKeyFocus = false;
    std::array<bool, kcTabs> isTabAuxiliary{};
    int team = 0;
    int tabs = 0;
    int currentTabIndex = 0;
    int focusedIndex = -1;
    int lastFocusedIndex = -1;
    int lastAbilityActivatedIndex = -1;
    int lastAbilityActivatedTab = -1;
    std::string ruckusText;

    std::vector<Ref<MenuAbilityData>> btnAbilitiesTop;
    // By tab.
    std::vector<Ref<SceneObject>> page, abilityActivePulse;
    std::vector<Ref<SimpleAnimator>> characterTab;
    std::vector<Ref<Image>> bmpCharacterIcon;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SceneObject> abilityListTeamUp, focusGlow;
    Ref<SceneObject> abilityBubble;
    Ref<Label> bubbleText;
};

}  // namespace tsr
