/*
 * Draws one team slot and the details under it from a shared hero info object, and fills the
 * portraits of the scrolling roster. Both slot widgets store the info first and then redraw from
 * the stored pointer, with null as the empty look. The slot can redraw the same info through
 * UpdateCharacterInfo, while the panel redraws on each SetCharacterInfo and has its health numbers
 * polled through RefreshHealthValues. Clicks on the panel's buttons hand the hero to whichever
 * parent component hosts the panel, then open the training screen.
 */
#include "screens/missions/team_select/battle_team_slot_widgets.h"

#include <memory>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/ability_flags_widget.h"
#include "screens/comics/roster/character_portrait_widget.h"
#include "screens/missions/team_select/battle_team_select.h"
#include "screens/missions/team_select/team_info_panel_host.h"

namespace tsr {
namespace {

using SceneObjects::Show;

// The bonus frame and the shown health are asked for this mission, whereas the support rules
// further down use the mission ID held in the hero's own info.
const std::string& MissionOnBoard() {
    return Deref(GameStateData::GetInstance()).gameBoardMission;
}

// An empty ID and "0" both mean that there is no roster instance, so "0" gives false and "1234"
// gives true. Callers then fall back to the definition's identifier, and the number conversion in
// the panel is skipped, which would throw on an empty string.
bool HasInstance(const CharacterPortraitWidgetItemInfo& info) {
    return !info.InstanceID.empty() && info.InstanceID != "0";
}

}  // namespace

TSR_TYPE(BattleCharacterSlot, OssaBehaviour) {
    TSR_FIELDS(characterImageTop, characterFillSlotIconUpper, characterFillSlotIconLower, characterHitShape,
               thisAnimator, characterState, requirementBanner, requirementText, levelRequirementText);
    TSR_OPTIONAL_FIELDS(missionBonus, healthStatusDisplay, healthStatusDisplayHealthTimer,
                        healthStatusDisplayHealthTimerHealthPackTimer);
}

TSR_TYPE(BattleTeamInfoPanel, OssaBehaviour) {
    TSR_FIELDS(charName, charIncarnation, levelNumber, healthAmount, btn, btnInfo, btnTrain, thisAnimator, levelTag,
               healthBar);
    TSR_OPTIONAL_FIELDS(rarity, abilityFlags, supportCover, bmpSupportCover, loanedBanner, descendedBanner, healthRow);
    TSR_METHOD(OnInfoClicked);
}

TSR_TYPE(BattleTeamSelectItemWrapper, ScrollableElement) {
    TSR_FIELD(widget);
    TSR_FIELD(spacer);
    TSR_FIELD(_rectSize);
}

// --- The slot.

void BattleCharacterSlot::OnCreate() {
    // Read once at creation. It only chooses between the plain and the VIP labels of the health
    // display.
    isVIP = BattleTeamSelect::IsVipWithTimeReduction();
}

void BattleCharacterSlot::SetCharacterInfo(Info::Ptr info, bool ignoreLocked) {
    // Null is exempt from the early return, so a slot that is already empty still draws its empty
    // look when it is told to clear.
    if (info == characterInfo && info) {
        return;
    }
    characterInfo = std::move(info);
    UpdateCharacterInfo(ignoreLocked);
}

// Redraws from the stored info. Call it directly when the info object itself has changed, as after
// a health pack, because SetCharacterInfo returns early for the same pointer. ignoreLocked only
// affects the dimming.
void BattleCharacterSlot::UpdateCharacterInfo(bool ignoreLocked) {
    if (!characterInfo) {
        if (characterImageTop) {
            Show(characterImageTop, false);
            // The sprite is dropped as well as hidden, so the last hero's portrait is not what
            // appears when the image is next shown.
            characterImageTop->SetSprite(nullptr);
        }
        Show(characterFillSlotIconUpper.Get(), true);
        SetMissionBonusStatus(false, "");
        Show(healthStatusDisplay, false);
        return;
    }
    const Info& info = *characterInfo;
    const CharacterBaseData* definition = info.BaseDataView;
    // A hero keeps the portrait that was drawn for it while the slot lives, for as long as he wears the same costume:
    // one put on since shows at once.
    const HString costume = info.ProgressDataView ? info.ProgressDataView->GetCostumeID() : HString();
    // Hero and costume together make the key: instance "1234" in costume "c1" gives "1234/c1".
    // Without an instance the definition's identifier takes the first place, so such heroes share
    // one entry per definition and costume.
    const std::string key =
        (HasInstance(info) ? info.InstanceID : (definition ? definition->GetIdentifier() : std::string())) + "/" +
        costume.ToString();
    const FilePath* cached = cachedFullBodyPortraitPaths.Find(key);
    // A path that was stored but is null counts as missing and is asked for again. Without a
    // definition there is nothing to ask, and only an earlier entry can be used.
    if ((!cached || AssetReferenceLoader::IsNull(cached->Get())) && definition) {
        cachedFullBodyPortraitPaths[key] = definition->GetWeightedFullBodyPortraitFilePath(costume);
        // Looked up again because the first pointer was null or was taken before the map was
        // written to.
        cached = cachedFullBodyPortraitPaths.Find(key);
    }
    if (characterImageTop && cached) {
        AssetReferenceLoader::SetSprite(*characterImageTop, cached->Get());
    }
    Show(characterFillSlotIconUpper.Get(), false);
    Show(characterFillSlotIconLower.Get(), false);
    Show(characterImageTop, true);
    // The frame is asked for only with both a bonus and a definition. With a bonus but no
    // definition the name is empty, which SetMissionBonusStatus turns into frame 0.
    SetMissionBonusStatus(info.HasMissionBonus(), info.HasMissionBonus() && definition
                                                      ? definition->GetMissionBonusFrameForMission(MissionOnBoard())
                                                      : std::string());
    // The text must be rebuilt before UpdateHealthStatusDisplay runs at the end, since that copies
    // it to the label. A healthy hero leaves it empty.
    healthTimerText.clear();
    // Downed is tested before injured, so a hero with both flags shows the recovery time and not
    // the recharge time.
    if (info.IsDowned && info.ProgressDataView) {
        const float seconds = info.ProgressDataView->GetRosterDownedRecoveryTime();
        // The fraction is cut off: 90.7 seconds are formatted as 90. At zero or below, the
        // reviving text replaces the time.
        healthTimerText = seconds > 0 ? KelmUtilities::TimeToString(static_cast<int64_t>(seconds))
                                      : LocalizationManager::Localize("UI_RosterManagement_Reviving");
    } else if (info.IsInjured && info.ProgressDataView) {
        healthTimerText = KelmUtilities::TimeToString(info.ProgressDataView->SecondsUntilFullHealthRecharge());
    }
    UpdateDimmedStatus(ignoreLocked);
    UpdateHealthStatusDisplay();
}

// An empty frame name selects position 0. A named frame is left alone when the animator already
// stands on it. With the bonus off the animator is only hidden and keeps its frame.
void BattleCharacterSlot::SetMissionBonusStatus(bool on, const std::string& frame) {
    if (!missionBonus) {
        return;
    }
    Show(missionBonus, on);
    if (!on) {
        return;
    }
    if (frame.empty()) {
        missionBonus->GotoAndStopIfNewer(0);
    } else if (missionBonus->GetCurrentLabel() != frame) {
        missionBonus->GotoAndStopByLabel(frame);
    }
}

void BattleCharacterSlot::UpdateDimmedStatus(bool ignoreLocked) {
    if (!characterInfo || !characterState) {
        return;
    }
    // A downed hero is dimmed whatever ignoreLocked says. A locked one is dimmed only when
    // ignoreLocked is false.
    const bool dimmed = characterInfo->IsDowned || (characterInfo->IsLocked() && !ignoreLocked);
    characterState->GotoAndPlayByLabelIfNewer(dimmed ? "Dimmed" : "Lit");
}

void BattleCharacterSlot::UpdateHealthStatusDisplay() {
    // For an alliance-war hero the display is left exactly as it is, neither relabelled nor
    // hidden.
    if (!healthStatusDisplay || !characterInfo || characterInfo->AllianceVsAlliance) {
        return;
    }
    const Info& info = *characterInfo;
    // Downed wins over injured here too, in step with the timer text chosen in
    // UpdateCharacterInfo. A downed hero gives "downedVIP" for a VIP player and "downed"
    // otherwise.
    const std::string label = info.IsDowned    ? (isVIP ? "downedVIP" : "downed")
                              : info.IsInjured ? (isVIP ? "healingVIP" : "healing")
                                               : "none";
    healthStatusDisplay->GotoAndPlayByLabelIfNewer(label);
    Show(healthStatusDisplay, info.IsDowned || info.IsInjured);
    if (healthStatusDisplayHealthTimerHealthPackTimer) {
        healthStatusDisplayHealthTimerHealthPackTimer->SetText(healthTimerText);
        // Depends on the Show call above having run: the timer follows the real visibility of the
        // display, so it also goes away when something above the display is hidden.
        Show(healthStatusDisplayHealthTimer.Get(), healthStatusDisplay->Object().ActiveInHierarchy());
    }
}

void BattleCharacterSlot::SetActive(bool value) {
    // Selecting a slot calls this on each of the slots. Without the test, those already standing
    // back would play "stepback" again. A new slot starts inactive, so a first call with false
    // plays nothing.
    if (value == active) {
        return;
    }
    active = value;
    if (thisAnimator) {
        thisAnimator->GotoAndPlayByLabel(value ? "stepforward" : "stepback");
    }
}

// The text is set even when the banner is hidden. Callers that hide it pass an empty string, so no
// old category remains in the label.
void BattleCharacterSlot::UpdateRequirementText(const std::string& text, bool visible) {
    Show(requirementBanner, visible);
    if (requirementText) {
        requirementText->SetText(text);
    }
}

// Switches the banner between its two looks but does not show or hide it; UpdateRequirementText
// does that. The level text is written in both cases.
void BattleCharacterSlot::UpdateRequirementLevel(int level, bool visible) {
    if (requirementBanner) {
        requirementBanner->GotoAndStopByLabel(visible ? "RequiredLevel" : "NoRequiredLevel");
    }
    if (levelRequirementText) {
        levelRequirementText->SetText(LocalizationManager::LocalizeAndReplace("UI_RosterManagement_RequiredLevel",
                                                                              "${Level}", std::to_string(level)));
    }
}

// --- The details under a slot.

void BattleTeamInfoPanel::OnCreate() {
    // The three buttons share one handler, because training and information open the same screen.
    for (const Ref<TSRButton>& button : {btn, btnInfo, btnTrain}) {
        if (button) {
            button->AddListener({this, &BattleTeamInfoPanel::OnInfoClicked});
        }
    }
}

// Draws the panel without a hero. It is used when the team is cleared and when SetCharacterInfo
// receives null; SetCharacterInfo turns the level and health rows on again for the next hero.
void BattleTeamInfoPanel::Init() {
    if (charName) {
        charName->SetText("");
    }
    if (charIncarnation) {
        charIncarnation->SetText("");
    }
    Show(btnInfo, false);
    Show(btnTrain, false);
    Show(bmpSupportCover, false);
    Show(abilityFlags, false);
    Show(loanedBanner.Get(), false);
    Show(descendedBanner.Get(), false);
    // An empty slot tells no level or health: not those of the hero who stood in it last.
    Show(levelTag, false);
    Show(healthRow.Get(), false);
    ShowBasicDetails();
}

void BattleTeamInfoPanel::ShowFullDetails() {
    if (thisAnimator) {
        thisAnimator->GotoAndPlayByLabelIfNewer("full");
    }
    // The highlighted slot shows the cover even with no support equipped, as long as the hero
    // could carry one here.
    Show(supportCover.Get(), shouldShowSupportCover);
}

void BattleTeamInfoPanel::ShowBasicDetails() {
    if (thisAnimator) {
        thisAnimator->GotoAndPlayByLabelIfNewer("basic");
    }
    // A slot that is not highlighted needs the second flag too, so an empty cover stays out of
    // sight there.
    Show(supportCover.Get(), shouldShowSupportCover && showCoverWhenNotHighlighted);
}

// Cheap enough to be polled: BattleTeamSlots::Update calls it for one slot a frame, and unchanged
// numbers return before any text is built.
void BattleTeamInfoPanel::RefreshHealthValues() {
    if (!characterInfo || !characterInfo->ProgressDataView) {
        return;
    }
    auto [current, maximum] =
        characterInfo->ProgressDataView->GetHealthToShow(MissionOnBoard(), characterInfo->InstanceID);
    // In an alliance war, a current health carried by the info replaces the computed one. The
    // maximum still comes from the progress data.
    if (characterInfo->AllianceVsAlliance && characterInfo->AVACurrentHealth) {
        current = *characterInfo->AVACurrentHealth;
    }
    if (current == lastCurrentHealth && maximum == lastMaxHealth) {
        return;
    }
    lastCurrentHealth = current;
    lastMaxHealth = maximum;
    if (healthBar) {
        // The bar takes a fraction: 750 of 1000 goes to 0.75. A maximum of zero gives an empty bar
        // instead of a division by zero.
        healthBar->GotoAndStop(maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f);
    }
    if (healthAmount) {
        healthAmount->SetText(LocalizationManager::FormatNumber(current) + "/" +
                              LocalizationManager::FormatNumber(maximum));
    }
}

// Unlike the slot, the panel does not return early for the same info. Using a health pack relies
// on that to redraw the hero in place.
void BattleTeamInfoPanel::SetCharacterInfo(Info::Ptr info) {
    characterInfo = std::move(info);
    // No real health equals -1, so the refresh below draws the numbers even when the new hero has
    // the same ones as the last.
    lastCurrentHealth = lastMaxHealth = -1;
    if (!characterInfo) {
        Init();
        return;
    }
    Show(levelTag, true);
    Show(healthRow.Get(), true);
    RefreshHealthValues();
    const Info& entry = *characterInfo;
    const CharacterBaseData* definition = entry.BaseDataView;
    if (charName) {
        charName->SetText(LocalizationManager::LocalizeAndReplace(
            "UI_BattleTeamSelect_CharacterNameStyle", "${Name}",
            definition ? LocalizationManager::Localize(definition->GetName(true)) : std::string()));
    }
    if (charIncarnation) {
        charIncarnation->SetText(LocalizationManager::LocalizeAndReplace(
            "UI_BattleTeamSelect_CharacterSubtitleStyle", "${Subtitle}",
            definition ? LocalizationManager::Localize(definition->GetSubtitle(true)) : std::string()));
    }
    if (levelNumber) {
        levelNumber->SetText(std::to_string(entry.CurrentDisplayLevel));
    }
    const ComicWidgetSmallConfig* config = entry.ComicWidgetConfig();
    if (levelTag && config) {
        std::string frame;
        // Ascended is tested before champion, and its rank follows the rarity: 5, 4 and 3 have
        // their own frames, and any other rarity takes the awakened one.
        if (config->ascended) {
            frame = config->rarity == 5   ? "AscensionLevelSovereign"
                    : config->rarity == 4 ? "AscensionLevelExalted"
                    : config->rarity == 3 ? "AscensionLevelRadiant"
                                          : "AscensionLevelAwakened";
        } else if (config->champion) {
            frame = "ChampionLevel";
        }
        if (entry.HasMissionBonus()) {
            // A hero with rarity 4, ascended and with a mission bonus ends at
            // "AscensionLevelExaltedBuffed". With the bonus alone the label is the lower-case
            // "buffed", and with none of these it is "Default".
            frame = frame.empty() ? "buffed" : frame + "Buffed";
        } else if (frame.empty()) {
            frame = "Default";
        }
        levelTag->GotoAndPlayByLabelIfNewer(frame);
    }
    CharacterPortraitWidget::UpdateRarity(rarity.Get(), config);

    if (entry.AllianceVsAlliance) {
        Show(btnTrain, false);
        // The assigned flag is optional, and an unset one counts as not assigned, so a plain
        // negation would not do the same.
        Show(btnInfo, HasInstance(entry) && alreadyAssignedDefender != true);
    } else {
        Show(btnTrain, entry.IsTrainable);
        Show(btnInfo, !entry.IsTrainable);
    }
    const bool descended = entry.ProgressDataView && entry.ProgressDataView->IsDescendedCharacter();
    Show(descendedBanner.Get(), descended);
    // At most one of the two banners shows; descended comes first, even for a hero the player does
    // not own.
    Show(loanedBanner.Get(), !descended && !entry.IsOwned());

    // The support cover.
    const MissionManager* missions = MissionManager::GetInstance();
    const GameSettingsData& settings = GameSettingsManager::settings();
    // A mission that is both PvP and alliance war needs both settings: with PvP on and alliance
    // war off, supports are refused. One that is neither allows them whatever the settings say.
    const bool supportsAllowed =
        entry.IsMissionPVP()
            ? settings.GetSupportsEnabledInPvP() && (!entry.IsMissionAVA() || settings.GetSupportsEnabledInAvA())
            : !entry.IsMissionAVA() || settings.GetSupportsEnabledInAvA();
    // Zero stands for no instance and skips the support lookup. Other IDs must start with a
    // number, as std::stoll throws if it can't convert.
    const int64_t instance = HasInstance(entry) ? std::stoll(entry.InstanceID) : 0;
    const PlayerData* player = CurrentPlayerOrNull();
    const std::string supportId = player && instance ? player->GetSupportIDEquippedToCharacter(instance) : "";
    // Decides whether the hero could carry a support in this slot, not whether he has one. The
    // slot's index counts because a mission can disable supports for single slots.
    shouldShowSupportCover = entry.IsOwned() && entry.MissionEnabledSupports() && config &&
                             config->rarity >= CharacterManager::GetSupportedCharacterMinimumRarity() &&
                             supportsAllowed &&
                             !(missions && missions->IsDisabledSupportSlot(entry.MissionID(), currentIndex));
    showCoverWhenNotHighlighted = supportsAllowed && !supportId.empty();
    Show(supportCover.Get(), shouldShowSupportCover);
    if (shouldShowSupportCover && !supportId.empty()) {
        // The player needs no test here: a support ID can only be non-empty when the player was
        // there to give it.
        const std::shared_ptr<SupportProgressData> support =
            player->GetSupportProgressDataEquippedToCharacter(instance);
        const CharacterBaseData* supportDefinition = support ? support->GetBaseData() : nullptr;
        if (bmpSupportCover && supportDefinition) {
            const ComicWidgetSmallConfig cover(*supportDefinition, "");
            AssetReferenceLoader::SetSprite(*bmpSupportCover, cover.coverIconFilePath);
            Show(bmpSupportCover, true);
        }
        const std::string group = support ? support->GetRecruitmentGroup() : std::string();
        const bool allowed = supportDefinition && missions && missions->IsAllowedSupport(entry.MissionID(), group) &&
                             !missions->IsLockedSupport(entry.MissionID(), group);
        // Overrides the cover shown above: it goes when the support's definition is missing or the
        // mission does not allow, or locks, its recruitment group.
        Show(supportCover.Get(), allowed);
    } else {
        // With no support equipped only the picture is hidden. The empty cover around it keeps the
        // state set above.
        Show(bmpSupportCover, false);
    }
    if (abilityFlags && config) {
        abilityFlags->UpdateAbilities(*config, true);
        Show(abilityFlags, true);
    }
}

// True hides both buttons at once, while false only stores the value; the buttons come back with
// the next SetCharacterInfo. For an alliance-war hero that call reads the stored value.
void BattleTeamInfoPanel::SetAlreadyAssignedPortrait(bool value) {
    alreadyAssignedDefender = value;
    if (value) {
        Show(btnTrain, false);
        Show(btnInfo, false);
    }
}

void BattleTeamInfoPanel::OnInfoClicked() {
    if (!characterInfo) {
        return;
    }
    const CharacterBaseData* definition = characterInfo->BaseDataView;
    const std::string hero = HasInstance(*characterInfo) ? characterInfo->InstanceID
                                                         : (definition ? definition->GetIdentifier() : std::string());
    // The panel is the team selection's, or the alliance war's defender selection's, which shows only an owned hero
    // that is not yet a defender; any other is the team selection's, or nobody's.
    TeamInfoPanelHost* defenders = Object().GetComponentInParent<TeamInfoPanelHost>();
    if (defenders && HasInstance(*characterInfo) && alreadyAssignedDefender != true) {
        defenders->SelectedCharacterToGetInfo(characterInfo->InstanceID);
    } else if (UIBattleTeamSelect* logic = Object().GetComponentInParent<UIBattleTeamSelect>()) {
        // The team selection also takes heroes without an instance, which is why it gets the
        // definition's identifier in that case.
        logic->SelectedCharacterToGetInfo(hero);
    } else {
        return;
    }
    // The host is told of the hero before the transition starts. With no host found, no transition
    // is made.
    UIManager::TriggerTransition("Train");
}

// --- A roster element.

void BattleTeamSelectItemWrapper::Setup(const Arg& data) {
    if (!widget) {
        return;
    }
    // An element without data passes null on, so a reused element does not keep the portrait of
    // the hero it held before.
    widget->UpdateDisplay(data.IsNone() ? nullptr : data.Get<CharacterPortraitWidgetItemInfo::Ptr>());
}

}  // namespace tsr
