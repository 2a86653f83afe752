/*
 * Runs the three team slots as one: it fills and selects them, shows the mission's requirements on
 * the banners, answers whether the team may fight, and uses health packs. Each hero info is held
 * by its slot widget, and the methods here read it from there through InfoAt, so there is no
 * second list of the team to keep in step. SetCharInSlot is the main path: widget and panel are
 * filled first, then selection, beam and banners follow from the new state. Requirements should be
 * set before heroes are placed, because the banners are worked out at that moment. Update
 * refreshes one slot per frame.
 */
#include "screens/missions/team_select/battle_team_slots.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/fx/fx_flags.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/utf16.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/missions/team_select/battle_team_select.h"
#include "screens/missions/team_select/battle_team_slot_widgets.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {
namespace {

// The number of slots handled, whatever the lists contain. The lists may be shorter or have unset
// entries, hence the size and null tests before each use.
constexpr size_t kSlots = 3;
// Longer banner texts give way to the short one.
constexpr int kMaxRequiredBannerLength = 45;

using SceneObjects::Show;

}  // namespace

TSR_TYPE(BattleTeamSlots, OssaBehaviour) {
    TSR_FIELDS(teamCharacterSlots, infoPanels, healOrReviveButtons, globalRequirementBanner, globalRequirementText,
               globalCategoriesBanner, globalCategoriesText, chooseYourHeroes);
    TSR_FIELD(beamFX).Clips("AnimIn_BeamFX");
    TSR_FIELD(FXOnSelectAnchors);
    TSR_METHOD(OnHealOrReviveClicked);
    TSR_METHOD(SelectClickedSlot);
}

TSR_TYPE(HealOrReviveButton) {
    TSR_FIELDS(btnManager, background, verb);
}

// Hides the slots, panels and effects until the team is ready to be shown, and wires the buttons
// once.
void BattleTeamSlots::OnCreate() {
    for (const Ref<SimpleAnimator>& beam : beamFX) {
        Show(beam, false);
    }
    for (size_t slot = 0; slot < kSlots; ++slot) {
        if (slot < teamCharacterSlots.size() && teamCharacterSlots[slot]) {
            Show(teamCharacterSlots[slot], false);
            if (TSRButton* hit = teamCharacterSlots[slot]->GetHitShape()) {
                // The slot number travels with the listener, so one handler serves all slots.
                hit->AddListener(
                    TSRButtonActionData<int>({this, &BattleTeamSlots::SelectClickedSlot}, static_cast<int>(slot)));
            }
        }
        if (slot < infoPanels.size() && infoPanels[slot]) {
            // Set before any hero arrives, because the panel uses it to ask whether the mission
            // disables supports in this slot.
            infoPanels[slot]->SetIndex(static_cast<int>(slot));
            Show(infoPanels[slot], false);
        }
        if (slot < FXOnSelectAnchors.size() && FXOnSelectAnchors[slot]) {
            Show(&FXOnSelectAnchors[slot]->Object(), false);
        }
        if (slot < healOrReviveButtons.size() && healOrReviveButtons[slot].btnManager) {
            Show(healOrReviveButtons[slot].btnManager, false);
            healOrReviveButtons[slot].btnManager->AddListener({this, &BattleTeamSlots::OnHealOrReviveClicked});
        }
    }
    Show(globalCategoriesBanner.Get(), false);
}

// Empties each slot and its panel. The selection and the requirements stay as they were;
// DeselectAllSlots resets the first.
void BattleTeamSlots::Init() {
    for (const Ref<BattleCharacterSlot>& slot : teamCharacterSlots) {
        if (slot) {
            slot->SetCharacterInfo(nullptr, false);
        }
    }
    for (const Ref<BattleTeamInfoPanel>& panel : infoPanels) {
        if (panel) {
            panel->Init();
        }
    }
}

void BattleTeamSlots::SetRequirements(const BattleTeamSelectSlotRequirements& value) {
    requirements = value;
    // Either the flag or a text is enough. Exactly one of the categories banner and the general
    // prompt is then asked to show.
    const bool categories = value.hasAllowedCategories || !value.localizedAllowedCategories.empty();
    if (globalCategoriesText) {
        globalCategoriesText->SetText(value.localizedAllowedCategories);
    }
    Show(globalCategoriesBanner.Get(), categories);
    Show(chooseYourHeroes.Get(), !categories);
}

void BattleTeamSlots::SetReadyToShowTeam(bool value) {
    // Besides the visibility set below, this flag lets PlayBeam run; heroes placed while it is
    // false arrive without the beam.
    readyToShowTeam = value;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        if (slot < teamCharacterSlots.size()) {
            Show(teamCharacterSlots[slot], value);
        }
        if (slot < infoPanels.size()) {
            Show(infoPanels[slot], value);
        }
    }
}

// Shows or hides the same widgets as SetReadyToShowTeam, but leaves the flag that PlayBeam reads
// unchanged.
void BattleTeamSlots::SetIsReadyToShowTeam(bool value) {
    readyToShowTeamProperty = value;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        if (slot < teamCharacterSlots.size()) {
            Show(teamCharacterSlots[slot], value);
        }
        if (slot < infoPanels.size()) {
            Show(infoPanels[slot], value);
        }
    }
}

// Accepts any number, so selectedChar can be passed even when it is -1. Null stands for out of
// range, an unset widget or an empty slot. The pointer is borrowed from the slot's shared one:
// don't keep it past a change of hero.
BattleTeamSlots::Info* BattleTeamSlots::InfoAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(teamCharacterSlots.size()) || !teamCharacterSlots[slot]) {
        return nullptr;
    }
    return teamCharacterSlots[static_cast<size_t>(slot)]->GetCharacterInfo().get();
}

// Null when no requirements are held or the slot has none, so callers test the result instead of
// the slot number.
const BattleTeamSelectSlotRequirement* BattleTeamSlots::RequirementAt(int slot) const {
    return requirements ? BattleTeamSelectSlotRequirement::GetRequirementAt(*requirements, slot) : nullptr;
}

// --- Selection.

void BattleTeamSlots::SelectClickedSlot(int slot) {
    if (slot != selectedChar) {
        SelectSlot(slot);
    }
}

// Ignores empty slots and the one already selected. IsSlotEmpty is also true for a number out of
// range or an unset widget, which is why the widget can be used below without another test.
void BattleTeamSlots::SelectSlot(int slot) {
    if (IsSlotEmpty(slot) || slot == selectedChar) {
        return;
    }
    selectedChar = slot;
    for (size_t index = 0; index < teamCharacterSlots.size(); ++index) {
        if (teamCharacterSlots[index]) {
            teamCharacterSlots[index]->SetActive(static_cast<int>(index) == slot);
        }
    }
    // The selected slot is drawn over the others.
    BattleCharacterSlot* top = nullptr;
    for (const Ref<BattleCharacterSlot>& widget : teamCharacterSlots) {
        if (widget && (!top || widget->GetTransform().SiblingIndex() > top->GetTransform().SiblingIndex())) {
            top = widget.Get();
        }
    }
    BattleCharacterSlot* selected = teamCharacterSlots[static_cast<size_t>(slot)].Get();
    // Sibling indexes only compare under one parent. The two widgets trade places: with the
    // selected one at 2 and the top one at 4, it is set to 4 and the other to 2. Both indexes are
    // read first, since moving one may shift the other.
    if (top && top != selected && top->GetTransform().Parent() == selected->GetTransform().Parent()) {
        const int highest = top->GetTransform().SiblingIndex();
        const int mine = selected->GetTransform().SiblingIndex();
        selected->GetTransform().SetSiblingIndex(highest);
        top->GetTransform().SetSiblingIndex(mine);
    }
    for (size_t index = 0; index < infoPanels.size(); ++index) {
        if (!infoPanels[index]) {
            continue;
        }
        if (static_cast<int>(index) == slot) {
            infoPanels[index]->ShowFullDetails();
        } else {
            infoPanels[index]->ShowBasicDetails();
        }
    }
    // While a slot lacks its hero or level, the banner that says so must stay, so selecting
    // another slot does not replace it.
    if (!TeamMissingRequiredCharacters() && !AnySlotUnderleveled()) {
        UpdateSlotRequiredBannerDisplay(slot);
    }
    for (size_t index = 0; index < FXOnSelectAnchors.size(); ++index) {
        if (FXOnSelectAnchors[index]) {
            Show(&FXOnSelectAnchors[index]->Object(), static_cast<int>(index) == slot);
        }
    }
}

// Moves in the direction of step, which must not be 0, past empty slots. With heroes in 0 and 2
// and slot 0 selected, a step of 1 skips 1, selects 2 and returns true. A further step finds
// nothing and returns false, as does any step with nothing selected.
bool BattleTeamSlots::MoveSelection(int step) {
    const int count = static_cast<int>(teamCharacterSlots.size());
    for (int slot = selectedChar + step; selectedChar >= 0 && slot >= 0 && slot < count; slot += step) {
        if (!IsSlotEmpty(slot)) {
            SelectClickedSlot(slot);
            return true;
        }
    }
    return false;
}

// Acts as a press on the heal or revive button of the selected slot, and reports whether there was
// one to press. Update shows that button when the slot's turn comes, so it can be a few frames
// behind the selection.
bool BattleTeamSlots::PressSelectedSlot() {
    if (selectedChar < 0 || selectedChar >= static_cast<int>(healOrReviveButtons.size())) {
        return false;
    }
    TSRButton* heal = healOrReviveButtons[static_cast<size_t>(selectedChar)].btnManager.Get();
    if (!heal || !heal->Object().ActiveInHierarchy() || !heal->IsInteractable()) {
        return false;
    }
    heal->OnSubmit();
    return true;
}

void BattleTeamSlots::DeselectAllSlots() {
    // With -1, choosing the same slot again is not skipped by SelectSlot. The panels and banners
    // are not touched here.
    selectedChar = -1;
    for (const Ref<BattleCharacterSlot>& slot : teamCharacterSlots) {
        if (slot) {
            slot->SetActive(false);
        }
    }
}

// Puts a hero in a slot, or empties it with null, and returns the one who stood there. Null comes
// back both for a slot that was empty and for a slot number that was refused.
BattleTeamSlots::Info::Ptr BattleTeamSlots::SetCharInSlot(int slot, Info::Ptr info) {
    if (slot < 0 || slot >= static_cast<int>(kSlots) || slot >= static_cast<int>(teamCharacterSlots.size()) ||
        !teamCharacterSlots[static_cast<size_t>(slot)]) {
        return nullptr;
    }
    BattleCharacterSlot& widget = *teamCharacterSlots[static_cast<size_t>(slot)];
    // Copied before the widget is changed, so the former hero's info stays alive for the
    // comparison and the caller.
    Info::Ptr previous = widget.GetCharacterInfo();
    widget.SetCharacterInfo(info, false);
    if (slot < static_cast<int>(infoPanels.size()) && infoPanels[static_cast<size_t>(slot)]) {
        infoPanels[static_cast<size_t>(slot)]->SetCharacterInfo(info);
    }
    // Must come after the widget is filled, because an empty slot can't be selected. When null was
    // placed this does nothing, and the selection stays where it was.
    SelectSlot(slot);
    PlayBeam(slot);
    // Reads the slots as they now are, so it also has to follow the change.
    UpdateRequirementBanners(slot);
    // Placing the info that was already there sends no event, though the panel and banners were
    // refreshed.
    if (info != previous) {
        UIManager::BroadcastEvent("SCRIPT_OnSetCharInSlotTeamSelect");
    }
    return previous;
}

// Expects a slot that is not negative; SetCharInSlot has checked it.
void BattleTeamSlots::PlayBeam(int slot) {
    if (slot >= static_cast<int>(beamFX.size()) || !beamFX[static_cast<size_t>(slot)]) {
        return;
    }
    SimpleAnimator& beam = *beamFX[static_cast<size_t>(slot)];
    if (readyToShowTeam) {
        Show(&beam.Object(), true);
        beam.GotoAndPlayByLabel("AnimIn_BeamFX");
    }
}

// --- Banners.

bool BattleTeamSlots::SlotMissesRequiredCharacter(int slot) const {
    const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
    return IsSlotEmpty(slot) && requirement && requirement->hasCategoryRequirement;
}

bool BattleTeamSlots::AnySlotUnderleveled() const {
    for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
        if (CharacterIsUnderleveledAt(slot)) {
            return true;
        }
    }
    return false;
}

// There are three outcomes. A fault in this slot shows the missing banner; a team without faults
// shows this slot's normal banner; and when only another slot is at fault nothing changes, so that
// slot's message stays.
void BattleTeamSlots::UpdateRequirementBanners(int slot) {
    if (SlotMissesRequiredCharacter(slot) || CharacterIsUnderleveledAt(slot)) {
        ShowMissingRequiredCharacterBanner(slot);
    } else if (!AnySlotUnderleveled() && !TeamMissingRequiredCharacters()) {
        UpdateSlotRequiredBannerDisplay(slot);
    }
}

// Shows the banner for a requirement that is met, or hides it if the slot asks for no category.
// The slot's own banner is cleared either way.
void BattleTeamSlots::UpdateSlotRequiredBannerDisplay(int slot) {
    const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
    if (requirement && requirement->hasCategoryRequirement) {
        std::string text = LocalizationManager::LocalizeAndReplace("UI_RosterManagement_Required_Available",
                                                                   "${CategoryName}", requirement->localizedCategories);
        // Measured in UTF-16 units, as the banner's room is.
        if (engine::Utf16Length(text) > kMaxRequiredBannerLength) {
            text = LocalizationManager::Localize("UI_RosterManagement_FeaturedCharacterReady");
        }
        if (globalRequirementText) {
            globalRequirementText->SetText(text);
        }
        SetGlobalRequirementBannerVisible(true);
    } else {
        SetGlobalRequirementBannerVisible(false);
    }
    if (BattleCharacterSlot* widget = GetCharacterSlot(slot)) {
        widget->UpdateRequirementText("", false);
    }
}

void BattleTeamSlots::ShowMissingRequiredCharacterBanner(int slot) {
    // Slots that the mission does not use get no banner: with a slotCount of 2, slot 2 returns
    // here.
    if (!requirements || slot >= requirements->slotCount) {
        return;
    }
    const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
    BattleCharacterSlot* widget = GetCharacterSlot(slot);
    // When slot 0 alone asks for a category, the global banner says enough, so the banners of all
    // slots are cleared.
    if (ShouldUseSingleInfoButtonForRequirements()) {
        if (globalRequirementText) {
            globalRequirementText->SetText(LocalizationManager::Localize("UI_RosterManagement_Required_Unavailable"));
        }
        SetGlobalRequirementBannerVisible(true);
        for (const Ref<BattleCharacterSlot>& each : teamCharacterSlots) {
            if (each) {
                each->UpdateRequirementText("", false);
            }
        }
    } else if (requirement && (requirement->hasCategoryRequirement || requirement->requiredDisplayLevel > 0)) {
        if (globalRequirementText) {
            globalRequirementText->SetText(LocalizationManager::Localize("UI_RosterManagement_Required_Unavailable"));
        }
        SetGlobalRequirementBannerVisible(true);
        if (widget) {
            widget->UpdateRequirementText(LocalizationManager::LocalizeAndReplace("UI_Required", "${CategoryName}",
                                                                                  requirement->localizedCategories),
                                          true);
            // A required level of 0 means none and selects the look without a level.
            widget->UpdateRequirementLevel(requirement->requiredDisplayLevel, requirement->requiredDisplayLevel > 0);
        }
    } else if (widget) {
        // The slot asks for nothing, so only its own banner is cleared; the global one is left as
        // it is.
        widget->UpdateRequirementText("", false);
    }
}

// All changes to the global banner go through here so that the enclosing view updates its button
// too. The banner is switched first, so the view is called with the new state in place.
void BattleTeamSlots::SetGlobalRequirementBannerVisible(bool visible) {
    Show(globalRequirementBanner.Get(), visible);
    if (BattleTeamSelect* view = Object().GetComponentInParent<BattleTeamSelect>()) {
        view->UpdateVisibleRequiredCharacterButton();
    }
}

bool BattleTeamSlots::IsGlobalRequirementBannerVisible() const {
    return globalRequirementBanner && globalRequirementBanner->ActiveInHierarchy();
}

// True only when slot 0 has a category requirement and slots 1 and 2 have none. Required levels
// play no part in it.
bool BattleTeamSlots::ShouldUseSingleInfoButtonForRequirements() const {
    const BattleTeamSelectSlotRequirement* first = RequirementAt(0);
    const BattleTeamSelectSlotRequirement* second = RequirementAt(1);
    const BattleTeamSelectSlotRequirement* third = RequirementAt(2);
    return first && first->hasCategoryRequirement && !(second && second->hasCategoryRequirement) &&
           !(third && third->hasCategoryRequirement);
}

// --- Questions before the fight.

bool BattleTeamSlots::IsSlotEmpty(int slot) const {
    return InfoAt(slot) == nullptr;
}

bool BattleTeamSlots::IsTeamEmpty() const {
    for (int slot = 0; slot < static_cast<int>(teamCharacterSlots.size()); ++slot) {
        if (!IsSlotEmpty(slot)) {
            return false;
        }
    }
    return true;
}

// A team may be incomplete, but an empty slot in use must not ask for a category or level, and no
// hero may stand beyond slotCount. With a slotCount of 2, a hero in slot 0 and no rule for slot 1
// the answer is yes; a hero in slot 2 makes it no. Levels of placed heroes are not compared here;
// AnySlotUnderleveled answers that.
bool BattleTeamSlots::CanTeamFight() const {
    if (!requirements || static_cast<int>(teamCharacterSlots.size()) < requirements->slotCount) {
        return false;
    }
    bool anyFilled = false;
    bool fit = true;
    for (int slot = 0; slot < static_cast<int>(teamCharacterSlots.size()); ++slot) {
        const Info* info = InfoAt(slot);
        if (info && slot >= requirements->slotCount) {
            return false;
        }
        const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
        if (!info && slot < requirements->slotCount && requirement &&
            (requirement->hasCategoryRequirement || requirement->requiredDisplayLevel > 0)) {
            return false;
        }
        if (info) {
            anyFilled = true;
            // A lock only counts for an owned hero, so a loaned one who is locked does not stop
            // the team. Being downed stops it for both.
            if ((info->IsLocked() && info->IsOwned()) || info->IsDowned) {
                fit = false;
            }
        }
    }
    return anyFilled && fit;
}

// Gives the lowest such slot among those the mission uses, or -1.
int BattleTeamSlots::GetMissingRequiredCharacterSlot() const {
    const int count = requirements ? requirements->slotCount : 0;
    for (int slot = 0; slot < count; ++slot) {
        if (SlotMissesRequiredCharacter(slot)) {
            return slot;
        }
    }
    return -1;
}

// An empty slot is not underleveled. The comparison is strict: level 50 against a required 50
// passes, 49 does not.
bool BattleTeamSlots::CharacterIsUnderleveledAt(int slot) const {
    const Info* info = InfoAt(slot);
    const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
    return info && requirement && info->CurrentDisplayLevel < requirement->requiredDisplayLevel;
}

// Tells whether the hero meets the level or could be brought to it with what the player has now.
// The checks go from what his present covers allow to what a waiting cover or shards might add,
// and stop as soon as one settles it.
bool BattleTeamSlots::CharacterIsTrainableToRequirementAt(int slot) const {
    const Info* info = InfoAt(slot);
    const BattleTeamSelectSlotRequirement* requirement = RequirementAt(slot);
    if (!info || !requirement) {
        return false;
    }
    // A hero who already meets the level gives true, so callers looking for one to train must also
    // ask CharacterIsUnderleveledAt.
    if (!CharacterIsUnderleveledAt(slot)) {
        return true;
    }
    const int required = requirement->requiredDisplayLevel;
    const CharacterBaseData* definition = info->BaseDataView;
    const std::shared_ptr<CharacterProgressData>& progress = info->ProgressDataView;
    if (!info->IsOwned() || !definition || !progress) {
        return false;
    }
    const std::string& missionId = Deref(GameStateData::GetInstance()).gameBoardMission;
    // The highest level his present ability levels permit, carried through the mission's
    // modification before it is compared. If that reaches the requirement, levelling alone will
    // do.
    const int reachable = definition->GetMaxEffectiveLevelForAbilityLevelSum(progress->GetTotalAbilityLevels(false),
                                                                             progress->GetTotalAbilityLevels(true));
    if (definition->GetDisplayLevelForEffectiveLevel(
            definition->GetEffectiveLevelModifiedForMission(missionId, 0, reachable)) >= required) {
        return true;
    }
    const int championMax =
        definition->GetEffectiveLevelForDisplayLevel(definition->GetMaxPossibleDisplayChampionLevel());
    // Not even the highest champion level would be enough, so covers and shards can't help. With
    // 90 required, 80 reachable now and 120 as champion, neither check returns, and the covers and
    // shards below decide.
    if (definition->GetDisplayLevelForEffectiveLevel(
            definition->GetEffectiveLevelModifiedForMission(missionId, 0, championMax)) < required) {
        return false;
    }
    bool coverWaits = false;
    if (definition->CanEverBeChampion()) {
        // The search gives an index, and -1 when no comic matches.
        coverWaits = progress->FindFirstMatchingComicInRewardCache() != -1;
    } else {
        // For a hero who can't become a champion this comes before the shards, so with no ability
        // left to upgrade the answer is no even if shards are ready.
        if (!progress->HasLevelToUpgradeAnyAbilitySlot()) {
            return false;
        }
        coverWaits = progress->HasACoverOfANonMaxedAbility();
    }
    const ComicWidgetSmallConfig* config = info->ComicWidgetConfig();
    // A missing config is asked about as rarity 0. If the rarity takes no shards, a waiting cover
    // is the only way left.
    if (!ShardSettingsManager::settings().IsCharacterRarityEligibleForShards(config ? config->baseRarity : 0)) {
        return coverWaits;
    }
    return coverWaits || (config && config->characterReadyToUseShards);
}

// Not the opposite of the next method: both are true when one underleveled hero can be trained and
// another can't, and both are false when no hero is underleveled.
bool BattleTeamSlots::TeamHasUnderleveledWithHighEnoughMaxLevelCharacter() const {
    for (int slot = 0; slot < static_cast<int>(teamCharacterSlots.size()); ++slot) {
        if (CharacterIsUnderleveledAt(slot) && CharacterIsTrainableToRequirementAt(slot)) {
            return true;
        }
    }
    return false;
}

bool BattleTeamSlots::TeamHasUnderleveledWithoutHighEnoughMaxLevelCharacter() const {
    for (int slot = 0; slot < static_cast<int>(teamCharacterSlots.size()); ++slot) {
        if (CharacterIsUnderleveledAt(slot) && !CharacterIsTrainableToRequirementAt(slot)) {
            return true;
        }
    }
    return false;
}

std::string BattleTeamSlots::GetUnderleveledCharacterID() const {
    // Both conditions are needed, as the second alone also accepts a hero who already meets the
    // level.
    const auto trainable = [&](int slot) {
        return CharacterIsUnderleveledAt(slot) && CharacterIsTrainableToRequirementAt(slot);
    };
    // The selected hero goes first, then the lowest slot. With nothing selected this is false, so
    // InfoAt is only used where a hero is known to be. The result is empty if there is no such
    // hero.
    if (trainable(selectedChar)) {
        return InfoAt(selectedChar)->InstanceID;
    }
    const int count = requirements ? requirements->slotCount : 0;
    for (int slot = 0; slot < count; ++slot) {
        if (trainable(slot)) {
            return InfoAt(slot)->InstanceID;
        }
    }
    return {};
}

BattleTeamSlots::Info::Ptr BattleTeamSlots::GetDownedCharacterInfo() const {
    // A downed hero in any slot makes CanTeamFight false, so this early return does not hide one.
    if (CanTeamFight()) {
        return nullptr;
    }
    // Prefers the selected hero to the first in slot order. The shared pointer is taken from the
    // widget because InfoAt only lends a raw one.
    if (const Info* selected = InfoAt(selectedChar); selected && selected->IsDowned) {
        return teamCharacterSlots[static_cast<size_t>(selectedChar)]->GetCharacterInfo();
    }
    for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
        if (const Info* info = InfoAt(slot); info && info->IsDowned) {
            return teamCharacterSlots[static_cast<size_t>(slot)]->GetCharacterInfo();
        }
    }
    return nullptr;
}

// In slot order, without regard to the selection; empty when no hero is downed.
BattleTeamSlots::Info::List BattleTeamSlots::GetDownedCharacterInfos() const {
    Info::List downed;
    for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
        if (const Info* info = InfoAt(slot); info && info->IsDowned) {
            downed.push_back(teamCharacterSlots[static_cast<size_t>(slot)]->GetCharacterInfo());
        }
    }
    return downed;
}

BattleTeamSlots::Info::List BattleTeamSlots::GetInjuredCharacterInfos() const {
    Info::List injured;
    for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
        if (const Info* info = InfoAt(slot); info && info->IsInjured) {
            injured.push_back(teamCharacterSlots[static_cast<size_t>(slot)]->GetCharacterInfo());
        }
    }
    return injured;
}

// Goes by slot order alone, so it can name another hero than GetDownedCharacterInfo, which looks
// at the selected one first.
int BattleTeamSlots::GetFirstDownedCharacterIdx() const {
    for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
        if (const Info* info = InfoAt(slot); info && info->IsDowned) {
            return slot;
        }
    }
    return -1;
}

bool BattleTeamSlots::IsSelectedCharacterDowned() const {
    const Info* info = InfoAt(selectedChar);
    return info && info->IsDowned;
}

bool BattleTeamSlots::IsSelectedCharacterInjured() const {
    const Info* info = InfoAt(selectedChar);
    return info && info->IsInjured;
}

// Gives the widget even when no hero is in it, unlike InfoAt. Null for a number out of range or an
// unset widget.
BattleCharacterSlot* BattleTeamSlots::GetCharacterSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(std::min(kSlots, teamCharacterSlots.size()))
               ? teamCharacterSlots[static_cast<size_t>(slot)].Get()
               : nullptr;
}

// Compares the info object itself, so a second info for the same hero is not found. Null is
// refused outright; otherwise it would match the first empty slot.
std::pair<BattleCharacterSlot*, int> BattleTeamSlots::GetSlotForCharacter(const Info* info) const {
    for (int slot = 0; slot < static_cast<int>(teamCharacterSlots.size()); ++slot) {
        if (info && InfoAt(slot) == info) {
            return {teamCharacterSlots[static_cast<size_t>(slot)].Get(), slot};
        }
    }
    return {nullptr, -1};
}

// --- Health packs.

void BattleTeamSlots::TryUseHealthPackOnCharacter(int slot) {
    Info* info = InfoAt(slot);
    if (!info || (!info->IsInjured && !info->IsDowned)) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    // ConsumeHealthPack comes last in the condition, so it is not called without a pack or without
    // progress data to apply it to.
    if (player.GetNumHealthPacks() > 0 && info->ProgressDataView && player.ConsumeHealthPack(*info->ProgressDataView)) {
        if (BattleTeamSelect* view = Object().GetComponentInParent<BattleTeamSelect>()) {
            const Vec3 where = teamCharacterSlots[static_cast<size_t>(slot)]->GetTransform().Position();
            view->StartNamedFx("onHeal", "RosterManagement_OnHeal", where.x, where.y);
        }
        // The status must be brought up to date first, because the redraws below read the downed
        // and injured flags from this same info.
        info->UpdateStatus(info->IsActive);
        // SetCharacterInfo would return early here, as the pointer has not changed.
        teamCharacterSlots[static_cast<size_t>(slot)]->UpdateCharacterInfo(false);
        if (slot < static_cast<int>(infoPanels.size()) && infoPanels[static_cast<size_t>(slot)]) {
            infoPanels[static_cast<size_t>(slot)]->SetCharacterInfo(
                teamCharacterSlots[static_cast<size_t>(slot)]->GetCharacterInfo());
        }
    } else if (player.GetNumHealthPacks() <= 0) {
        const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
        if (ftue && ftue->IsFTUEFinished()) {
            UIManager::TriggerTransition("GetHealthPacks");
        }
    }
}

// --- Each frame: one slot a frame.

void BattleTeamSlots::Update() {
    // The frame count picks the slot: frame 7 gives 7 % 3 = 1. Each slot therefore gets its turn
    // every third frame, and health and buttons can lag by that much.
    const int slot = static_cast<int>(static_cast<size_t>(Clock::FrameCount()) % kSlots);
    if (slot < static_cast<int>(infoPanels.size()) && infoPanels[static_cast<size_t>(slot)]) {
        infoPanels[static_cast<size_t>(slot)]->RefreshHealthValues();
    }
    if (slot >= static_cast<int>(healOrReviveButtons.size()) ||
        !healOrReviveButtons[static_cast<size_t>(slot)].btnManager) {
        return;
    }
    HealOrReviveButton& button = healOrReviveButtons[static_cast<size_t>(slot)];
    const Info* info = InfoAt(slot);
    // Only the selected slot offers the button. When the selection moves on, the former slot's
    // button is hidden at that slot's next turn.
    const bool show = slot == selectedChar && info && (info->IsDowned || info->IsInjured);
    if (show) {
        // Downed decides between the two uses, so a hero who is both downed and injured is offered
        // a revive.
        const bool downed = info->IsDowned;
        if (button.background) {
            button.background->GotoAndPlayByLabel(downed ? "revive" : "heal");
        }
        if (button.verb) {
            button.verb->SetText(LocalizationManager::Localize(downed ? "UI_RosterManagement_Revive"
                                                                      : "UI_RosterManagement_UsePackPrompt"));
        }
    }
    // Runs after the label and text are set, so the button does not appear with the wording of its
    // last use.
    Show(button.btnManager, show);
}

}  // namespace tsr
