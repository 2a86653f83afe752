/*
 * Switches a button between a locked and an unlocked look according to the player's features, and
 * routes its clicks by that state. Init stores the callback and the features, then refreshes; the
 * refresh works out `unlocked` and keeps the locked texts that OnClick later hands to a dialogue.
 * The state is a snapshot and nothing here listens for unlocks, so the owner has to refresh after
 * a feature changes.
 */
#include "screens/menus/main_menu/main_menu_feature_unlock_button.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/feature_unlock_manager.h"

namespace tsr {

TSR_TYPE(MainMenuFeatureUnlockButtonData) {
    TSR_FIELD(feature);
    TSR_FIELD(unlockIcon);
    TSR_FIELD(backgroundFrame);
    TSR_FIELD(backgroundFrameHighlight);
    TSR_FIELD(localizeID);
}

TSR_TYPE(MainMenuFeatureUnlockButton, OssaBehaviour) {
    TSR_FIELD(featuresThatCanUnlock).OnlyWhenGiven();
    TSR_FIELD(container).Clips("unlocked locked");
    TSR_FIELD(buttonLocked).Optional();
    TSR_FIELD(button);
    TSR_FIELD(txtHeader).Optional();
    TSR_FIELD(txtBody).Optional();
    TSR_FIELD(rewarCount).Optional();
    TSR_FIELD(tokenCount).Optional();
    TSR_FIELD(icon).Optional();
    TSR_FIELD(bgFrame).Optional();
    TSR_FIELD(bgFrameHighlight).Optional();
    TSR_FIELD(featureName).Optional();
    TSR_FIELD(featureNameShadow).Optional();
    TSR_FIELD(iconResizer).Optional();
    TSR_FIELD(buttonsSetupData).OnlyWhenGiven();
    TSR_METHOD(OnClick);
}

namespace {

// The stem of the icon's animation for a feature, or none.
const char* AnimationStem(KelmFeature feature) {
    switch (feature) {
        case KelmFeature::MilestoneQuests:
        case KelmFeature::DailyQuests: return "Quests";
        case KelmFeature::Shop: return "Recruit";
        case KelmFeature::Roster: return "Roster";
        case KelmFeature::Alliance: return "Alliance";
        case KelmFeature::Supports: return "Supports";
        // Null tells ApplySetupData to leave the icon's animation as it is.
        default: return nullptr;
    }
}

}  // namespace

void MainMenuFeatureUnlockButton::OnCreate() {
    OssaBehaviour::OnCreate();
    // Both buttons share one handler, which goes by `unlocked` and not by the button that was
    // pressed.
    button->AddListener(Action(this, &MainMenuFeatureUnlockButton::OnClick));
    if (buttonLocked) {
        buttonLocked->AddListener(Action(this, &MainMenuFeatureUnlockButton::OnClick));
    }
}

void MainMenuFeatureUnlockButton::Init(Action callback, std::vector<KelmFeature> features) {
    clickCallback = std::move(callback);
    featuresThatCanUnlock = std::move(features);
    RefreshFeatureUnlock();
}

void MainMenuFeatureUnlockButton::RefreshFeatureUnlock() {
    const PlayerData* player = CurrentPlayerOrNull();
    // An empty list is tested first, so it unlocks even without a player. With features listed, a
    // missing player means locked, and one unlocked feature out of several is enough.
    unlocked = featuresThatCanUnlock.empty() || std::ranges::any_of(featuresThatCanUnlock, [&](KelmFeature feature) {
                   return player && player->IsFeatureUnlocked(feature);
               });
    container->GotoAndStopByLabel(unlocked ? "unlocked" : "locked", 0);
    // The main button is disabled only when a separate locked button can take the click. Without
    // one it has to stay clickable, or the locked message could not be opened.
    if (buttonLocked) {
        button->SetInteractable(unlocked);
        buttonLocked->Object().SetActive(!unlocked);
    }
    ApplySetupData();
    // The message describes the first feature of the list only. With no manager or no message both
    // texts become empty, which also wipes what an earlier refresh left.
    if (!unlocked && !featuresThatCanUnlock.empty()) {
        const FeatureUnlockManager* unlocks = FeatureUnlockManager::GetInstance();
        const auto message =
            unlocks ? unlocks->GenerateLockedMessageHeaderAndBody(featuresThatCanUnlock.front()) : std::nullopt;
        lockedHeader = message ? message->first : std::string();
        lockedBody = message ? message->second : std::string();
        if (txtHeader) {
            txtHeader->SetText(lockedHeader);
        }
        if (txtBody) {
            txtBody->SetText(lockedBody);
        }
    }
}

void MainMenuFeatureUnlockButton::ApplySetupData() {
    // The first match in the order of `buttonsSetupData` wins; the order of the button's own
    // features plays no part.
    const auto data = std::ranges::find_if(buttonsSetupData, [&](const MainMenuFeatureUnlockButtonData& entry) {
        return std::ranges::find(featuresThatCanUnlock, entry.feature) != featuresThatCanUnlock.end();
    });
    if (data == buttonsSetupData.end()) {
        return;
    }
    AssetReferenceLoader::SetSprite(icon.Get(), data->unlockIcon);
    AssetReferenceLoader::SetSprite(bgFrame.Get(), data->backgroundFrame);
    AssetReferenceLoader::SetSprite(bgFrameHighlight.Get(), data->backgroundFrameHighlight);
    const std::string name = LocalizationManager::Localize(data->localizeID);
    for (engine::Label* label : {featureName.Get(), featureNameShadow.Get()}) {
        if (label) {
            label->SetText(name);
        }
    }
    const char* stem = AnimationStem(data->feature);
    if (iconResizer && stem) {
        // The label joins stem and window mode: Shop in portrait plays "RecruitPortrait". The mode
        // is read only here, so a change of layout shows at the next refresh.
        const bool portrait = WindowManager::Mode().Value() == WindowMode::Portrait;
        iconResizer->GotoAndPlayByLabel(std::string(stem) + (portrait ? "Portrait" : "Landscape"));
    }
}

void MainMenuFeatureUnlockButton::OnClick() {
    if (unlocked) {
        // An unlocked button without a callback does nothing; it must not fall through to the
        // locked dialogue.
        if (clickCallback) {
            clickCallback();
        }
        return;
    }
    // The texts are stored before the transition is triggered, so that they are in place when the
    // dialogue opens.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->genericTextDialogueTitle = lockedHeader;
        state->genericTextDialogueBody = lockedBody;
    }
    UIManager::TriggerTransition("ShowGenericTextDialogue");
}

}  // namespace tsr
