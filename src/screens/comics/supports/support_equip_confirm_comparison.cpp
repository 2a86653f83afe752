// The end of the support equip flow: which support goes on which hero, what the window says about it, and the equip.

#include "screens/comics/supports/support_equip_confirm_comparison.h"

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/help_popup_types.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/perk_info_slot_display.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_view_helpers.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

// Binds the window's references and its two touch methods by name. On load,
// InitSupportsAndCharacters reads the equip flow from GameStateData into a left side, the chosen
// hero and the support it carries, and a right side, the support to be equipped and the hero it is
// on. InitLayout turns these into one layoutState label and sets canEquip, without which
// OnEquipClicked does nothing. An equip saves the game, clears the flow and leaves by transition;
// a dismissal plays the AnimOut clip first.
TSR_TYPE(SupportEquipConfirmComparison, Window) {
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_FIELDS(supportEquipRoot, supportCategory, onCooldown, cooldownRemaining, equipBody, txtEquipButton,
               leftSupportCoverWidget, rightSupportCoverWidget, leftPerkMCs, rightPerkMCs, scrollerContent, doneButton,
               cancel, equipButton);
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(OnEquipClicked);
}

namespace {

std::string NameOf(const std::optional<CharacterBaseDataView>& baseData) {
    return baseData ? LocalizationManager::Localize(baseData->GetNameLocToken(false)) : std::string();
}

std::string SubtitleOf(const std::optional<CharacterBaseDataView>& baseData) {
    return baseData ? LocalizationManager::Localize(baseData->GetSubtitleLocToken(false)) : std::string();
}

}  // namespace

void SupportEquipConfirmComparison::OnCreate() {
    Window::OnCreate();
    if (doneButton) {
        doneButton->AddListener(Action(this, &SupportEquipConfirmComparison::OnDoneClicked));
    }
    if (cancel) {
        cancel->AddListener(Action(this, &SupportEquipConfirmComparison::OnDoneClicked));
    }
    if (equipButton) {
        equipButton->AddListener(Action(this, &SupportEquipConfirmComparison::OnEquipClicked));
    }
    if (top) {
        // The window closes from this event in the AnimOut clip, so DoneClicked only has to start
        // the clip.
        top->AddAnimationEvent("AnimOut", {this, &SupportEquipConfirmComparison::AnimOutComplete}, 0.9f);
    }
}

void SupportEquipConfirmComparison::OnLoad() {
    for (const auto& row : leftPerkMCs) {
        if (row) {
            SceneObjects::Show(&row->Object(), true);
        }
    }
    for (const auto& row : rightPerkMCs) {
        if (row) {
            SceneObjects::Show(&row->Object(), true);
        }
    }
    Window::OnLoad();
    // The locked layouts keep this text, as InitLayout replaces it only when equipping is
    // possible.
    SetText(txtEquipButton, LocalizationManager::Localize("UI_ComicInfo_SupportEquipButton"));
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    // A false result means that Close has already been triggered and rightSupport may be empty, so
    // InitLayout, which dereferences it, must not run.
    if (InitSupportsAndCharacters()) {
        InitLayout();
    }
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::SupportEquipConfirmScreenOpened);
    }
    if (top) {
        top->GotoAndPlayByLabel("AnimIn");
    }
}

void SupportEquipConfirmComparison::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    if (bindingName == "UI.Action") {
        // The action key does what the layout offers: it equips when that is possible and
        // dismisses a locked window.
        if (canEquip) {
            OnEquipClicked();
        } else {
            DoneClicked();
        }
    } else if (bindingName == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        DoneClicked();
    }
}

void SupportEquipConfirmComparison::InitPerkRows(int rows) {
    // InitializeFromMovieClip is given raw pointers; a row that is not set stays in its place as
    // null, so the other rows keep their index.
    auto rowsOf = [](const std::array<Ref<PerkInfoSlotDisplayParentMC>, 6>& refs) {
        std::array<PerkInfoSlotDisplayParentMC*, 6> list{};
        for (size_t i = 0; i < refs.size(); ++i) {
            list[i] = refs[i].Get();
        }
        return list;
    };
    const auto right = rowsOf(rightPerkMCs);
    const auto left = rowsOf(leftPerkMCs);
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(right, rightSupport ? &*rightSupport : nullptr, nullptr, rows);
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(left, leftSupport ? &*leftSupport : nullptr, nullptr, rows);
    if (scrollerContent) {
        // The labels count from 0: five rows jump to "4".
        scrollerContent->GotoAndStopByLabel(std::to_string(rows - 1));
    }
}

void SupportEquipConfirmComparison::Close() {
    UIManager::TriggerTransition(ksClose);
}

// Returns false after triggering Close when there is nothing to confirm: no flow type or support,
// a support that the player does not own, a hero id of 0, a hero who already has this support, or
// no hero while the support is off cooldown. The fields are cleared first, so a second load does
// not keep an earlier hero or canEquip.
bool SupportEquipConfirmComparison::InitSupportsAndCharacters() {
    GameStateData& state = *GameStateData::GetInstance();
    leftCharacterInstanceId = 0;
    leftCharacter.reset();
    leftCharacterBaseData.reset();
    leftSupportId.clear();
    leftSupport.reset();
    rightCharacterInstanceId = 0;
    rightCharacter.reset();
    rightCharacterBaseData.reset();
    canEquip = false;
    layoutState.clear();
    if (!state.supportEquipFlowType || state.supportEquipFlowSupportId.empty()) {
        Close();
        return false;
    }
    rightSupportId = state.supportEquipFlowSupportId;
    rightSupport = PlayerData::GetSupportProgressDataView(rightSupportId);
    if (!rightSupport->IsOwned()) {
        Close();
        return false;
    }
    rightSupportBaseData = rightSupport->GetBaseDataView();
    if (state.supportEquipFlowUnownedCharacterName.empty()) {
        rightCharacterInstanceId = rightSupport->GetSupportedCharacterInstanceID();
        if (rightCharacterInstanceId != 0) {
            rightCharacter = PlayerData::GetCharacterProgressDataView(rightCharacterInstanceId);
            if (rightCharacter) {
                rightCharacterBaseData = rightCharacter->GetBaseDataView();
            }
        }
        if (state.supportEquipFlowCharacterComicInstanceId) {
            leftCharacterInstanceId = *state.supportEquipFlowCharacterComicInstanceId;
            if (leftCharacterInstanceId == 0 || leftCharacterInstanceId == rightCharacterInstanceId) {
                Close();
                return false;
            }
            leftCharacter = PlayerData::GetCharacterProgressDataView(leftCharacterInstanceId);
            if (leftCharacter) {
                leftCharacterBaseData = leftCharacter->GetBaseDataView();
            }
            leftSupportId = CurrentPlayer().GetSupportIDEquippedToCharacter(leftCharacterInstanceId);
            // An empty id means that the hero has no support; leftSupport then stays unset and the
            // left card is not filled.
            if (!leftSupportId.empty()) {
                leftSupport = PlayerData::GetSupportProgressDataView(leftSupportId);
                if (leftSupportCoverWidget) {
                    leftSupportCoverWidget->InitializeFromSupportId(leftSupportId, true, false);
                }
            }
        } else if (!rightSupport->IsOnCooldown()) {
            // A flow without a hero has one use here, telling how long the cooldown still lasts;
            // off cooldown there is nothing to show.
            Close();
            return false;
        }
    } else {
        // An unowned hero has base data but no instance, so leftCharacter stays unset, which is
        // how InitLayout recognizes the case. The name is cleared once read, so that a later load
        // does not take this branch again.
        leftCharacterBaseData = CharacterManager::GetCharacterBaseDataView(state.supportEquipFlowUnownedCharacterName);
        state.supportEquipFlowUnownedCharacterName.clear();
        rightCharacterInstanceId = 0;
    }
    if (rightSupportCoverWidget) {
        rightSupportCoverWidget->InitializeFromSupportId(rightSupportId, true, false);
    }
    const int rightSlots = rightSupportBaseData ? rightSupportBaseData->GetNumAbilitySlots() : 0;
    int rows = rightSlots;
    if (leftSupport) {
        const std::optional<CharacterBaseDataView> leftBase = leftSupport->GetBaseDataView();
        // Both columns get the row count of the larger side: 3 slots on the right and 5 on the
        // left give 5 rows each.
        rows = std::max(rows, leftBase ? leftBase->GetNumAbilitySlots() : 0);
    }
    InitPerkRows(rows);
    return true;
}

void SupportEquipConfirmComparison::InitLayout() {
    const std::string cooldownBody = "UI_SupportEquipConfirm_Body_Locked_CooldownV2";
    auto showCooldown = [&](std::string_view state) {
        layoutState = state;
        // The time left is measured against the server's clock, not the device's.
        const auto seconds = static_cast<int64_t>(
            (rightSupport->GetNextTimeEquipIsAllowed() - GameClient::GetCurrentServerTime()).TotalSeconds());
        SetText(cooldownRemaining, KelmUtilities::TimeToString(seconds));
        SetText(onCooldown, LocalizationManager::Localize(cooldownBody));
    };
    // The order of the tests decides which lock is shown: a cooldown hides an unowned hero or a
    // wrong category, and canEquip stays false for all of these. An unowned hero has id 0 here, so
    // during a cooldown it gets the same layout as no hero.
    if (rightSupport->IsOnCooldown()) {
        if (leftCharacterInstanceId != 0) {
            showCooldown(LeftCharacterAlreadyEquipped() ? "SwapLockedByCooldown" : "LockedByCooldown");
        } else {
            showCooldown("OneSupportLockedByCooldown");
        }
    } else if (!leftCharacterBaseData) {
        Close();
        return;
    } else if (!leftCharacter) {
        layoutState = "OneSupportLockedByUnowned";
        SetText(onCooldown, LocalizationManager::Localize("UI_SupportEquipConfirm_Body_Locked_Unowned"));
        SetText(cooldownRemaining, "");
    } else {
        // One arm is a temporary, so the conditional yields a temporary string; binding it to a
        // const reference keeps it alive through this block.
        const std::string& category =
            rightSupportBaseData ? rightSupportBaseData->GetRequiredSupportedCharacterCategory() : std::string();
        if (!category.empty() && !leftCharacterBaseData->IsInCategory(category)) {
            layoutState = "LockedByCategory";
            SetText(supportCategory, CharacterManager::GetHumanReadableCategoryName(category));
        } else {
            const std::string supportName = NameOf(rightSupportBaseData);
            std::string body;
            std::string button = "UI_ComicInfo_SupportSwapButton";
            // Two questions decide the case: is the support already on a hero (right), and does
            // the chosen hero have one (left). Both, or left alone, give SwapWithEquipped; right
            // alone gives SwapWithUnequipped; neither gives Equippable, the one case with the
            // equip text on the button. The body names the hero who has the support now, or else
            // the hero who is to get it.
            if (RightSupportAlreadyEquipped()) {
                layoutState = LeftCharacterAlreadyEquipped() ? "SwapWithEquipped" : "SwapWithUnequipped";
                body = LocalizationManager::LocalizeAndReplace(
                    "UI_SupportEquipConfirm_Body_SwapV3", "${Support_Name}", supportName, "${Character_Name}",
                    NameOf(rightCharacterBaseData), "${Character_Subtitle}", SubtitleOf(rightCharacterBaseData));
            } else {
                layoutState = LeftCharacterAlreadyEquipped() ? "SwapWithEquipped" : "Equippable";
                if (!LeftCharacterAlreadyEquipped()) {
                    button = "UI_ComicInfo_SupportEquipButton";
                }
                body = LocalizationManager::LocalizeAndReplace(
                    "UI_SupportEquipConfirm_Body_EquipV3", "${Support_Name}", supportName, "${Character_Name}",
                    NameOf(leftCharacterBaseData), "${Character_Subtitle}", SubtitleOf(leftCharacterBaseData));
            }
            SetText(equipBody, body);
            SetText(txtEquipButton, LocalizationManager::Localize(button));
            canEquip = true;
        }
    }
    if (supportEquipRoot) {
        supportEquipRoot->GotoAndStopByLabel(layoutState);
    }
}

void SupportEquipConfirmComparison::OnEquipClicked() {
    if (!canEquip) {
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    // A hero without a support takes this one directly; otherwise it replaces the hero's present
    // support, given by leftSupportId.
    if (!LeftCharacterAlreadyEquipped()) {
        rightSupport->EquipToCharacter(leftCharacterInstanceId);
    } else {
        rightSupport->ReplaceOtherSupport(leftSupportId);
    }
    CurrentPlayer().SaveToSaveGame(-1, false);
    // Kept in a local because the type is reset below, before the last transition needs it.
    const bool fromSupport = state.supportEquipFlowType == SupportEquipFlowType::FromSupportToCharacter;
    // The next screen's target is copied out before the flow fields are cleared: the support when
    // the flow began there, otherwise the hero, together with the request to play the equip
    // effect.
    if (fromSupport) {
        state.supportInfoSupportId = state.supportEquipFlowSupportId;
    } else {
        state.comicInfoComicInstanceID = state.supportEquipFlowCharacterComicInstanceId;
        state.playSupportEquipFXInComicInfo = true;
    }
    state.supportEquipFlowSupportId.clear();
    state.supportEquipFlowCharacterComicInstanceId.reset();
    state.supportEquipFlowType.reset();
    state.supportManagementModifiedSupportList = false;
    state.comicInfoSupportStateClosed = true;
    UIManager::TriggerTransition(ksEquipped);
    // ksEquipped comes first in both flows; a flow begun from a support then moves on to
    // ksDetailsSelected.
    if (fromSupport) {
        UIManager::TriggerTransition(ksDetailsSelected);
    }
}

void SupportEquipConfirmComparison::OnDoneClicked() {
    DoneClicked();
}

void SupportEquipConfirmComparison::DoneClicked() {
    if (top) {
        top->GotoAndPlayByLabel("AnimOut");
    }
}

void SupportEquipConfirmComparison::AnimOutComplete() {
    Close();
    // Only a cooldown notice without an owned hero ends the flow here; in the other cases the flow
    // fields stay set after a dismissal.
    if (leftCharacterInstanceId == 0 && rightSupport && rightSupport->IsOnCooldown()) {
        GameStateData& state = *GameStateData::GetInstance();
        state.supportEquipFlowSupportId.clear();
        state.supportEquipFlowType.reset();
    }
}

}  // namespace tsr
