#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"

namespace tsr {

enum class ColorType;

// One team's abilities: a tab for each character and one for the team-ups, three entries to a tab. A first
// tap describes an ability, and a second fires it.
class TabbedAbilityList : public Component {
public:
    static constexpr int kcTabbedAbilities = 3;
    static constexpr int kcTabs = 4;
    static constexpr int kcAbilities = kcTabs * kcTabbedAbilities;

    struct AbilityUIDefinition {
        Ref<TSRButton> btn;
        Ref<SimpleAnimator> tile, look;
        Ref<Label> title, cost;
        Ref<SceneObject> focusMark;
    };

    struct Tab {
        Ref<TSRButton> btn;
        Ref<Image> icon;
        Ref<SceneObject> selectedMark, readyMark;
    };

    void Setup();
    void SetTeamIndex(int team);
    void SetNumberOfTabs(int count);

    // Owner -1 is the team-ups.
    void SetAbilityInfo(int slot, std::string_view name, std::string_view description, int tileFrameIndex, int cost,
                        int owner, int internalIndex, Delegate<void(int owner, int internalIndex)> onFired);
    void SetEmptyAbilityInfo(int slot);
    void SetAbilityName(int slot, std::string_view name);
    void SetAbilityCost(int slot, int cost);
    void SetAbilityDescription(int slot, std::string_view description);
    void SetAbilityColor(int slot, ColorType color);
    void SetAbilityActive(int slot, bool active);
    void SetAbilityDisabled(int slot);

    static bool IsAbilityOnTab(int slot, int tab) { return slot >= 0 && slot / kcTabbedAbilities == tab; }
    bool IsAbilityOnCurrentTab(int slot) const { return IsAbilityOnTab(slot, currentTabIndex); }
    int GetCurrentTabIndex() const { return currentTabIndex; }
    int GetTabCount() const { return tabs; }
    int GetAbilityOwner(int slot) const;  // -1 for a team-up.
    int GetAbilityOwnerIndex(int slot) const;

    void ShowAbilityHint(int slot, bool show);
    void ShowAbilityHintForFocus(bool show);
    void SetTab(int tab);
    void MoveTab(int delta);
    void SetHasFocus(bool focused);
    void MoveFocus(int delta);
    int GetFocus() const;
    void SetLastAbilityActivatedHighlight(int row, int tab);

    bool canSwitchTabs = true;

private:
    TSR_REFLECTED(TabbedAbilityList);

    // One ability, as it was last told.
    struct Entry {
        bool valid = false;
        bool active = false;
        bool disabled = false;
        int colorFrame = 0;
        int cost = 0;
        int owner = 0;
        int internalIndex = 0;
        std::string name, description;
        Delegate<void(int, int)> onFired;
    };

    void Refresh();
    bool IsReady(int slot) const;
    void OnEntryClicked(int row);

    int team = 0;
    int tabs = 0;
    int currentTabIndex = 0;
    std::array<Entry, kcAbilities> entries;
    int hintSlot = -1;  // The entry that the bubble describes.
    int focusedRow = -1;

    std::vector<AbilityUIDefinition> abilities;  // The rows of the current tab.
    std::vector<Tab> tab;
    Ref<SceneObject> bubble;
    Ref<Label> bubbleName, bubbleDescription, bubbleAction;
};

}  // namespace tsr
