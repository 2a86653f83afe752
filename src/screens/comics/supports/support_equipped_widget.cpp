// The equip banner of a support card: which look it takes, and the equip flow that a touch starts from the support.

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "heroes/character_base_data_view.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_cover_widget.h"

namespace tsr {

TSR_TYPE(SupportEquippedWidget, OssaBehaviour) {
    TSR_FIELD(rarityStars);
    TSR_FIELD(levelTag);
    TSR_FIELD(characterPortraitTextureParent);
    TSR_FIELD(bmpRosterPortrait);
    TSR_FIELD(btnRosterPortrait);
    TSR_FIELD(thisAnimator);
}

// The button is optional, as are the stars, the level tag, the portrait and the animator. Each use
// is null-checked, so a card layout that lacks one of them still works.
void SupportEquippedWidget::OnCreate() {
    if (btnRosterPortrait) {
        btnRosterPortrait->AddListener(Action(this, &SupportEquippedWidget::OnClicked));
    }
}

// Stores the whole state first and refreshes afterwards, because both refresh methods read the
// fields and take no arguments. OnClicked later reads the same fields, so a press acts on the
// state that was last set here.
void SupportEquippedWidget::SetSupportEquippableState(bool bUnowned, bool bCategoryLocked, bool bTimerLocked,
                                                      bool bEquippedToSelectedCharacter, std::string_view sSupportId,
                                                      int64_t sEquippedCharacterComicInstanceId,
                                                      bool bRemotePlayerDataMode, bool bShowButton,
                                                      bool bEnableButton) {
    unowned = bUnowned;
    categoryLocked = bCategoryLocked;
    timerLocked = bTimerLocked;
    equippedToSelectedCharacter = bEquippedToSelectedCharacter;
    supportId = sSupportId;
    equippedCharacterComicInstanceId = sEquippedCharacterComicInstanceId;
    remotePlayerDataMode = bRemotePlayerDataMode;
    showButton = bShowButton;
    enableButton = bEnableButton;
    UpdateCharacterData();
    RefreshEquipBannerState();
}

// Starts from the portrait for "no character" and replaces it only when a hero is found. An
// instance id of 0 means that no hero carries the support, and then the stars and the level tag
// are hidden too.
void SupportEquippedWidget::UpdateCharacterData() {
    const SpriteReference* portrait = &GameSettingsManager::settings().GetSupportEquippedWidgetNoCharacterFilePath();
    const bool hasHero = equippedCharacterComicInstanceId != 0;
    if (hasHero) {
        std::optional<CharacterBaseDataView> baseData;
        HString costume;
        bool champion = false;
        // An instance id is looked up in the data of the player who is being shown: the remote
        // roster in remote mode, the local player's progress otherwise. Both branches fill the
        // same three locals, so the code below needs no knowledge of the source.
        if (remotePlayerDataMode) {
            if (const std::optional<RemoteRosterDataView> hero =
                    RemotePlayerDataGameStateDataView::GetCharacterView(equippedCharacterComicInstanceId)) {
                baseData = hero->GetBaseDataView();
                costume = HString(hero->GetCostumeID());
                champion = hero->IsChampion();
            }
        } else if (const std::optional<CharacterProgressDataView> hero =
                       PlayerData::GetCharacterProgressDataView(equippedCharacterComicInstanceId)) {
            baseData = hero->GetBaseDataView();
            costume = hero->GetCostumeID();
            champion = hero->IsChampionStatusUnlocked();
        }
        // Stays empty when the id is not found in the chosen source, which leaves the placeholder
        // portrait in place.
        if (baseData) {
            portrait = &baseData->GetCharacterSelectPortraitFilePath(costume);
            if (rarityStars) {
                // The frame label is built from the rarity and the champion status: an integer
                // rarity of 3 gives "3star", or "3starChampion" for a champion.
                rarityStars->GotoAndStopByLabel(std::to_string(baseData->GetRarityValue()) +
                                                (champion ? "starChampion" : "star"));
            }
        }
    }
    if (rarityStars) {
        SceneObjects::Show(&rarityStars->Object(), hasHero);
    }
    if (levelTag) {
        SceneObjects::Show(levelTag.Get(), hasHero);
    }
    if (bmpRosterPortrait) {
        SpriteReferences::Show(*bmpRosterPortrait, *portrait);
    }
}

// Picks one banner label from the stored flags, the first match winning, and derives from it the
// press sound and whether the button reacts. A running equip flow or remote mode normally makes
// the button inert.
void SupportEquippedWidget::RefreshEquipBannerState() {
    const bool inFlow = GameStateData::GetInstance()->supportEquipFlowType.has_value();
    bool interactable = enableButton && !remotePlayerDataMode && !inFlow;
    SceneObjects::Show(&Object(), showButton);
    UIAudioData::ButtonType sound = UIAudioData::ButtonType::Basic;
    // The combined case has to be tested first, since either of the two single tests below would
    // also match it and hide the other reason.
    if (unowned && categoryLocked) {
        equipBannerLabel = ksCategoryLockedNotEarned;
        sound = UIAudioData::ButtonType::Disabled;
    } else if (unowned) {
        equipBannerLabel = ksNotEarned;
        sound = UIAudioData::ButtonType::Disabled;
    } else if (categoryLocked) {
        equipBannerLabel = ksCategoryLocked;
        sound = UIAudioData::ButtonType::Disabled;
    } else if (timerLocked) {
        equipBannerLabel = ksTimerLocked;
        sound = UIAudioData::ButtonType::Disabled;
    } else if (equippedToSelectedCharacter) {
        equipBannerLabel = ksEquippedToThisCharacter;
        sound = UIAudioData::ButtonType::Disabled;
        // Overrides the value computed above, even if enableButton is false. OnClicked returns
        // early for this state, so the press starts no transition.
        interactable = true;
    } else if (IsEquippedToCharacter()) {
        equipBannerLabel = ksEquippedToAnyCharacter;
    } else {
        equipBannerLabel = ksNotEquipped;
    }
    // Comes after the chain so that it replaces the sound of whichever branch was taken.
    if (remotePlayerDataMode) {
        sound = UIAudioData::ButtonType::Disabled;
    }
    if (btnRosterPortrait) {
        btnRosterPortrait->SetInteractable(interactable);
        btnRosterPortrait->SetAudioType(sound, UIAudioData::ResourceType::None, TileType::None);
    }
    if (thisAnimator) {
        thisAnimator->GotoAndStopByLabel(equipBannerLabel);
    }
}

// Does nothing while an equip flow is already running or when the selected hero carries this
// support. Otherwise the flow fields are written before the transition is triggered, so that they
// are in place when the next window reads them.
void SupportEquippedWidget::OnClicked() {
    GameStateData& state = *GameStateData::GetInstance();
    if (state.supportEquipFlowType || equippedToSelectedCharacter) {
        return;
    }
    if (unowned) {
        UIManager::TriggerTransition("SupportNotOwned");
    } else if (timerLocked) {
        // A timer-locked support skips the choice of a hero and goes straight to the confirm
        // window.
        state.supportEquipFlowSupportId = supportId;
        state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
        UIManager::TriggerTransition("SupportEquipConfirmSelected");
    } else {
        state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
        // No hero has been chosen yet in this direction, so an id left by an earlier flow must not
        // carry over.
        state.supportEquipFlowCharacterComicInstanceId.reset();
        state.supportEquipFlowSupportId = supportId;
        UIManager::TriggerTransition("SupportEquipFromSupportToCharacter");
    }
}

}  // namespace tsr
