/*
 * Keeps the abilities on the battle's screen in step with the board's own values, for either
 * layout. InitAbilityList builds the lists from the stored values, one tab for each character on
 * show and then perhaps one for team-ups, and the Update methods change single entries later. In
 * landscape a list is one flat row of places, kPerTab to a tab, and ListSlotOf turns an entry into
 * its place; in portrait the same changes go to the team's Indicator. A click on a list entry goes
 * back to the flow, which tries the ability.
 */
#include "battle/flow/picture_keys.h"
#include "screens/battle/hud/ability_charge_widgets.h"
#include "screens/battle/hud/ability_entries.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/view/game_board.h"

// In landscape the abilities are in the tabbed lists, in portrait in the charge widgets.
namespace tsr {
namespace {

using Kind = UIAbilityValueType;

constexpr int kPerTab = TabbedAbilityList::kcTabbedAbilities;

}  // namespace

void GameBoard::UpdateAbilitySlotCount(int team, int character, int slot, int numSets) {
    if (CharacterValues* values = FindCharacter(team, character); values && IsValidIndex(values->abilities, slot)) {
        std::vector<AbilityValues>& sets = values->abilities[slot];
        const int before = Count(sets);
        // Sets already there keep their values, and a smaller count drops the last ones. Going
        // from 1 to 3, the loop empties sets 1 and 2.
        sets.resize(numSets);
        for (int set = before; set < numSets; ++set) {
            sets[set].SetAllEmpty();
        }
    }
}

void GameBoard::SetTeamCharAbilityUIValue(int team, int character, int slot, int set, UIAbilityValueType type,
                                          const std::string& value) {
    CharacterValues* values = FindCharacter(team, character);
    // A value for an unknown character, slot or set is dropped, so UpdateAbilitySlotCount has to
    // make room before the values come.
    if (values && IsValidIndex(values->abilities, slot) && IsValidIndex(values->abilities[slot], set)) {
        values->abilities[slot][set].Set(type, value);
    }
}

void GameBoard::SetAuxiliaryAbilityInfo(int team, int index, const AuxiliaryAbilityInfo& info) {
    At(At(teams, team).auxiliaryAbilityInfo, index) = info;
}

const AuxiliaryAbilityInfo* GameBoard::GetAuxiliaryAbilityInfo(int team, int index) const {
    const auto& infos = Values(team).auxiliaryAbilityInfo;
    // Null stands for both an index out of range and a place without info. The pointer looks into
    // the team's own storage, so it is for use at once and not for keeping.
    return IsValidIndex(infos, index) && infos[index] ? &*infos[index] : nullptr;
}

void GameBoard::InitAbilityList(int team) {
    if (verticalLayout()) {
        return ForgetChargeOfEmptySlots(team);
    }
    TabbedAbilityList& list = AbilityList(team);
    list.Setup();
    list.SetTeamIndex(team);
    list.SetRuckusPointInfo(ruckusMetaCost, ruckusPoints);
    const int numOwners = HudCharacterCount(team);
    for (int character = 0; character < numOwners; ++character) {
        ListCharacterAbilities(team, character);
    }
    // The switch is tested first, so with the tab turned off no team-ups are listed. The result
    // counts as 0 or 1: three owners and a team-up tab make 4 tabs.
    const bool hasTeamUpTab = showAuxiliaryTab && ListTeamUps(team, numOwners);
    list.SetNumberOfTabs(numOwners + hasTeamUpTab, team);
}

// A slot that lost its ability keeps no charge in the player's menus. The enemies' slots say nothing of the
// player's widgets.
void GameBoard::ForgetChargeOfEmptySlots(int team) {
    auto* widgets = As<AbilityChargeWidgetsManager>(&Indicator(kPlayerTeam));
    if (team != kPlayerTeam || !widgets) {
        return;
    }
    for (int character = 0; character < HudCharacterCount(team); ++character) {
        const AbilityChargeWidget* widget = widgets->Widget(character);
        for (int slot = 0; widget && slot < kPerTab; ++slot) {
            if (MenuAbilityData& entry = widget->Menu().Entry(slot);
                !teams[team].characters[character].ActiveAbility(slot) && entry.HasAbility()) {
                entry.SetCharged(false);
            }
        }
    }
}

// The assigned abilities come first, and then the empty slots.
void GameBoard::ListCharacterAbilities(int team, int character) {
    TabbedAbilityList& list = AbilityList(team);
    const CharacterValues& values = teams[team].characters[character];
    int visible = 0;
    for (int slot = 0; slot < kPerTab; ++slot) {
        if (const AbilityValues* ability = values.ActiveAbility(slot)) {
            // The place counts the abilities listed so far, while the true slot goes along for the
            // click. With slots 0 and 2 assigned, they take rows 0 and 1, and slot 1 follows as
            // the first empty row. The ruckus flag is found by adding the slot to the value for
            // the first, so those values must stay consecutive in the enum.
            list.SetAbilityInfo(character * kPerTab + visible, ability->Text(Kind::Name),
                                ability->Text(Kind::Description), ColorFrameOf(ability->Int(Kind::ColorIndex)),
                                ability->Int(Kind::ChargeCost), character, character, slot, visible,
                                {this, &GameBoard::OnAbilityClickedFromAbilityList}, false,
                                values.IsOne(UIValueType::AbilitySlot1DisplayRuckusPoints + slot));
            ++visible;
        }
    }
    // Taken before the second loop, which raises visible for the empty slots too.
    const bool hasAny = visible > 0;
    for (int slot = 0; slot < kPerTab; ++slot) {
        if (!values.ActiveAbility(slot)) {
            list.SetEmptyAbilityInfo(character * kPerTab + visible, character, character, slot, visible, false);
            ++visible;
        }
    }
    if (!hasAny) {
        list.ShowEmptyRegularTab(character, character);
    }
}

// False when the team gets no such tab.
bool GameBoard::ListTeamUps(int team, int tab) {
    int listed = 0;
    for (int i = 0; i < kPerTab; ++i) {
        // Nameless ones are passed over without a gap: if the first has no name, the second takes
        // row 0 but keeps its index 1.
        if (const AuxiliaryAbilityInfo* info = GetAuxiliaryAbilityInfo(team, i); info && !info->name.empty()) {
            AbilityList(team).SetAbilityInfo(
                tab * kPerTab + listed++, info->name, info->desc, ColorFrameOf(static_cast<int>(ColorType::Auxiliary)),
                info->chargeCost, tab, tab, i, i, {this, &GameBoard::OnAbilityClickedFromAbilityList}, true, false);
        }
    }
    // The player's team keeps the tab even when it is empty; another team goes without it.
    if (listed == 0 && team == kPlayerTeam) {
        heroAbilities->ShowEmptyAuxiliaryTab(tab, tab);
    }
    return listed > 0 || team == kPlayerTeam;
}

void GameBoard::OnAbilityClickedFromAbilityList(MenuAbilityData* data) {
    if (IsTilePromptPanelOpen() || data->team != kPlayerTeam) {
        return;
    }
    // A negative character means a team-up, whose tab is the last one.
    heroAbilities->SetLastAbilityActivatedHighlight(
        data->visibleAbilityIndex, data->character < 0 ? heroAbilities->GetTabCount() - 1 : data->character);
    Flow().TryActivateHeroAbility(data->character, data->internalAbilityIndex);
    StartSoundEvent("onAPButton");
}

int GameBoard::ListSlotOf(const AbilityListEntry& entry) const {
    const bool isTeamUp = entry.character < 0 || entry.isAuxiliaryAbility;
    // The team-up tab comes after the characters, so its number is their count. With three
    // characters, ability 1 of the last is at 2 * kPerTab + 1 and team-up 1 at 3 * kPerTab + 1.
    return entry.ability + kPerTab * (isTeamUp ? HudCharacterCount(entry.team) : entry.character);
}

bool GameBoard::ShowsInPortrait(const AbilityListEntry& entry) const {
    return !entry.isAuxiliaryAbility || showAuxiliaryTab;
}

void GameBoard::UpdateAbilityNameAndDescription(AbilityListEntry entry, const std::string& name,
                                                const std::string& description) {
    if (!verticalLayout()) {
        AbilityList(entry.team).SetAbilityName(ListSlotOf(entry), name);
        AbilityList(entry.team).SetAbilityDescription(ListSlotOf(entry), description);
    } else if (ShowsInPortrait(entry)) {
        Indicator(entry.team)
            .UpdateAbilityNameAndDescription(entry.team, entry.character, entry.ability, entry.isAuxiliaryAbility, name,
                                             description);
    }
    // The stored info changes as well, since ListTeamUps reads it when the list is built again.
    if (entry.isAuxiliaryAbility && GetAuxiliaryAbilityInfo(entry.team, entry.character)) {
        AuxiliaryAbilityInfo& info = *teams[entry.team].auxiliaryAbilityInfo[entry.character];
        info.name = name;
        info.desc = description;
    }
}

void GameBoard::UpdateAbilityCost(AbilityListEntry entry, int cost, bool passive) {
    if (!verticalLayout()) {
        AbilityList(entry.team).SetAbilityCost(ListSlotOf(entry), cost);
    } else if (ShowsInPortrait(entry)) {
        Indicator(entry.team)
            .UpdateAbilityCost(entry.team, entry.character, entry.ability, entry.isAuxiliaryAbility, cost, passive);
    }
}

void GameBoard::UpdateAbilityColor(AbilityListEntry entry, ColorType color) {
    AbilityChargeIndicator& indicator = Indicator(entry.team);
    const int bar = static_cast<int>(color);
    if (!verticalLayout()) {
        AbilityList(entry.team).SetAbilityColor(ListSlotOf(entry), color);
    } else if (ShowsInPortrait(entry)) {
        indicator.UpdateAbilityColor(entry.team, entry.character, entry.ability, entry.isAuxiliaryAbility, bar);
    }
    // The bar is refreshed in both layouts, and even for a team-up that portrait hides. Its
    // maximum goes first, so that the charge is shown against the new cap.
    indicator.SetBarChargeMax(bar, Values(entry.team).GetAPCapForColor(color));
    indicator.ModifyAndShowBarCharge(bar, Values(entry.team).GetAPForColor(color), false, false);
}

void GameBoard::UpdateAbilityActive(AbilityListEntry entry, bool active) {
    if (!verticalLayout()) {
        const bool isTeamUp = entry.character < 0 || entry.isAuxiliaryAbility;
        AbilityList(entry.team)
            .SetAbilityActive(ListSlotOf(entry), active,
                              isTeamUp ? PictureKeys::knCharSlotForTeamUpAbilities : entry.character);
    } else if (ShowsInPortrait(entry)) {
        Indicator(entry.team)
            .UpdateAbilityActive(active, entry.team, entry.character, entry.ability, entry.isAuxiliaryAbility, 0);
    }
}

void GameBoard::OnActivateAbility(int team, int character, int abilityNum, bool, bool isEOAbility) {
    if (!verticalLayout()) {
        TabbedAbilityList& list = AbilityList(team);
        list.SetLastAbilityActivatedHighlight(abilityNum,
                                              isEOAbility || character < 0 ? list.GetTabCount() - 1 : character);
    }
}

void GameBoard::SetAuxiliaryAbilityDisabled(int team, int index) {
    if (!verticalLayout()) {
        AbilityList(team).SetAbilityDisabled(ListSlotOf({team, -1, index, true}));
    } else if (team == kPlayerTeam && GetAuxiliaryAbilityInfo(team, index)) {
        Indicator(team).SetAbilityDisabled(PictureKeys::knCharSlotForTeamUpAbilities, index);
    }
}

void GameBoard::SetForcedAbilitySelectOnNextAbilityMenuOpened(int character, int ability) {
    if (verticalLayout()) {
        AbilityChargeWidgetsManager::SetForcedAbilitySelectOnNextAbilityMenuOpened(ability);
    } else if (heroAbilities->GetCurrentTabIndex() == character) {
        // Moves off the character's tab when it is the open one: from 2 to 1, and from 0 to |0 -
        // 1| = 1 if there are two tabs or more. With one tab the remainder is 0, and max keeps an
        // empty list from dividing by zero.
        heroAbilities->SetTab(std::abs(character - 1) % std::max(heroAbilities->GetTabCount(), 1));
    }
}

void GameBoard::SetTeamUpAbilitySelectorPortraitInfo(int slot, const TeamUpPicture& picture) {
    // An indicator of another kind takes no portraits and is left alone.
    if (auto* widgets = As<AbilityChargeWidgetsManager>(&Indicator(kPlayerTeam))) {
        widgets->SetTeamUpPortraitInfo(slot, picture);
    }
}

void GameBoard::HideAbilityListHoverHint() {
    heroAbilities->ShowAbilityHint(0, false);
}

}  // namespace tsr
