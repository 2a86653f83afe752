/*
 * Declares a list of ability entries that are addressed by slot and shown by tab. OnCreate runs
 * Setup, SetAbilityInfo and SetEmptyAbilityInfo take one slot each, and currentTabIndex tells
 * which slots belong to the open tab. Focus, bubble and last activation are each kept as an index
 * of their own, so one can change without the others.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/ability_entries.h"

namespace tsr {

// Naming the type is enough here: a scoped enum has int beneath it unless told otherwise, so it
// can be passed by value without its list of values.
enum class ColorType;

// One team's abilities in landscape: a tab for each character and one for the team-ups, three entries to a tab.
class TabbedAbilityList : public Component {
public:
    static constexpr int kcTabbedAbilities = 3;
    static constexpr int kcTabs = 4;
    // Four tabs of three make 12, so slots run from 0 to 11. The entries array takes its size from
    // this and follows a change to either factor.
    static constexpr int kcAbilities = kcTabs * kcTabbedAbilities;

    struct AbilityUIDefinition {
        Ref<SimpleAnimator> tile, animator;
        Ref<Label> abilityAbility, abilityNumberAbilityNumber;
    };

    // Describes the entry under the pointer.
    struct AbilityBuble {
        Ref<SceneObject> sceneObject, ruckusScoreWidget;
        Ref<SimpleAnimator> animator;
        Ref<Label> ruckusScoreWidgetRuckusPointstxt, bubbleOrientationDescriptionDescription;
    };

    struct CharacterIconParent {
        Ref<SceneObject> sceneObject, abilityActivePulse, dpad;
    };

    void Setup();
    // Only stores the flag; nothing on screen changes through this call.
    void SetUIPlatform(bool isControllerDriven) { controllerDriven = isControllerDriven; }
    void SetTeamIndex(int team);
    // The template brings a bubble and a focus frame; these put others in their place.
    void SetAbilityBubble(const AbilityBuble& bubble);
    void SetFocusEffect(SimpleAnimator* effect);
    void SetNumberOfTabs(int count, int team);
    void SetRuckusPointInfo(int cost, std::int64_t points);

    // The tab and both indexes are passed beside the slot rather than worked out from it, so the
    // caller must keep them in agreement.
    void SetAbilityInfo(int slot, std::string_view name, std::string_view description, int tileFrameIndex, int cost,
                        int owner, int tab, int internalIndex, int visibleIndex,
                        Delegate<void(MenuAbilityData*)> onClicked, bool isAuxiliary, bool showRuckusPoints);
    void SetEmptyAbilityInfo(int slot, int owner, int tab, int internalIndex, int visibleIndex, bool isAuxiliary);
    // This and the auxiliary form below share ShowEmptyTab and differ only in the last argument.
    void ShowEmptyRegularTab(int tab, int owner) { ShowEmptyTab(tab, owner, false); }
    void ShowEmptyAuxiliaryTab(int tab, int owner) { ShowEmptyTab(tab, owner, true); }
    void SetAbilityName(int slot, std::string_view name);
    void SetAbilityCost(int slot, int cost);
    void SetAbilityDescription(int slot, std::string_view description);
    void SetAbilityColor(int slot, ColorType color);
    void SetAbilityActive(int slot, bool active, int character = 0);
    void SetAbilityDisabled(int slot);

    // Slots 3 to 5 give tab 1. The sign test is needed because integer division rounds toward
    // zero: -1 / 3 is 0, which would put "none" on the first tab.
    static bool IsAbilityOnTab(int slot, int tab) { return slot >= 0 && slot / kcTabbedAbilities == tab; }
    bool IsAbilityOnCurrentTab(int slot) const { return IsAbilityOnTab(slot, currentTabIndex); }
    int GetCurrentTabIndex() const { return currentTabIndex; }
    int GetTabCount() const { return tabs; }
    int GetAbilityColor(int slot) const;
    int GetAbilityOwner(int slot) const;  // -1 for a team-up.
    int GetAbilityOwnerIndex(int slot) const;

    void ShowAbilityHint(int slot, bool show);
    void ShowAbilityHintForFocus(bool show);
    void SetTab(int tab);
    void MoveTab(int delta);
    void SetFocus(int slot);
    void SetHasFocus(bool focused);
    void MoveFocus(int delta);
    int GetFocus() const;
    void SetLastAbilityActivatedHighlight(int slot, int tab);
    void GotoAndStop(int frame);

    // A plain public flag, so changing it redraws nothing and leaves the open tab as it is.
    bool canSwitchTabs = true;
    AbilityBuble abilityBubble;
    Ref<SimpleAnimator> focusEffect;

private:
    TSR_REFLECTED(TabbedAbilityList);

    // Holds only part of what SetAbilityInfo is given; the name, cost and owner are not among
    // these fields.
    struct Entry {
        bool valid = false;
        bool disabled = false;
        bool showRuckusPoints = false;
        int colorFrame = 0;
        std::string description;
    };

    // Setup is public as well, so it can be reached by a direct call besides this one.
    void OnCreate() override { Setup(); }
    Entry& EntryAt(int slot);
    MenuAbilityData& PlaceEntry(int slot, int owner, int tab, int internalIndex, int visibleIndex, bool isAuxiliary);
    void SetColorFrame(int slot, int frame);
    void ShowTab(int tab, int owner, bool isAuxiliary);
    void ShowEmptyTab(int tab, int owner, bool isAuxiliary);
    void ShowCurrentTab();
    void ButtonCallbackSetTab(int tab);
    void AbilityCallback(MenuAbilityData* entry);

    bool setupCalled = false;
    bool controllerDriven = false;
    int team = 0;
    // Starts at the full four, so GetTabCount gives a usable number before SetNumberOfTabs is
    // called.
    int tabs = kcTabs;
    int currentTabIndex = 0;
    // By tab. All start false, so a tab counts as regular until it is marked otherwise.
    std::array<bool, kcTabs> isTabAuxiliary = {};
    std::array<Entry, kcAbilities> entries;
    int ruckusMetaCost = 0;
    // As wide as the parameter of SetRuckusPointInfo, so a total beyond the range of int is not
    // cut down.
    std::int64_t ruckusPoints = 0;
    // Slots and tabs count from 0, so -1 here and in the four fields below stands for none.
    // IsAbilityOnTab answers false for it.
    int abilityBubbleSlot = -1;
    int focusedIndex = -1;
    int lastFocusedIndex = -1;
    int lastAbilityActivatedIndex = -1;
    int lastAbilityActivatedTab = -1;

    // By entry.
    std::vector<Ref<SceneObject>> abilitiesTop;
    std::vector<Ref<MenuAbilityData>> btnAbilitiesTop;
    std::vector<AbilityUIDefinition> abilities;
    // By tab.
    std::vector<CharacterIconParent> characterIconParent;
    std::vector<Ref<Image>> bmpCharacterIcon;
    std::vector<Ref<TSRButton>> btnCharacterTab;

    Ref<SimpleAnimator> selectedTabTop, thisAnimator;
    Ref<SceneObject> focusGlow, abilityListTeamUp;
};

}  // namespace tsr
