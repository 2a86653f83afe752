/*
 * Gives a button a list of click callbacks, known by their method, and a sound on press and click.
 * OnCreate hooks RunCallbacks to onClick, which then works through the list. The sound takes a
 * separate path, from the pointer handlers through PlaySound to one player shared by all buttons.
 */
#include "core/controls/tsr_button.h"

#include <algorithm>

#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

TSRButton::SoundPlayer soundPlayer;

}  // namespace

TSR_TYPE(TSRButton, Button) {
    TSR_FIELD(buttonType);
    TSR_FIELD(resourceType);
    TSR_FIELD(tileType);
    TSR_FIELD(audioActive);
}

void TSRButton::SetSoundPlayer(SoundPlayer player) {
    soundPlayer = std::move(player);
}

void TSRButton::AddListener(const TSRButtonAction& callbackInfo) {
    if (!callbackInfo.callbackId) {
        return;
    }
    const auto known = FindListener(callbackInfo.callbackId);
    // The first match decides, even when Append has left several. A Skip entry passes both
    // branches, so the new callback is dropped.
    if (known == dynamicCallbacks.end() || known->policy == DuplicateActionPolicy::Append) {
        dynamicCallbacks.push_back(callbackInfo);
    } else if (known->policy == DuplicateActionPolicy::Replace) {
        *known = callbackInfo;
    }
}

bool TSRButton::RemoveById(const TSRButtonAction::Id& callbackId) {
    const auto known = FindListener(callbackId);
    if (known == dynamicCallbacks.end()) {
        return false;
    }
    dynamicCallbacks.erase(known);
    return true;
}

void TSRButton::SetAudioType(std::optional<UIAudioData::ButtonType> button,
                             std::optional<UIAudioData::ResourceType> resource, std::optional<TileType> tile) {
    buttonType = button.value_or(buttonType);
    resourceType = resource.value_or(resourceType);
    tileType = tile.value_or(tileType);
}

void TSRButton::ClearAudioTypes() {
    SetAudioType(UIAudioData::ButtonType::None, UIAudioData::ResourceType::None, TileType::None);
}

void TSRButton::OnPointerDown(PointerEvent& event) {
    PlaySound(event, UIAudioData::Action::Down);
    Button::OnPointerDown(event);
}

void TSRButton::OnPointerClick(PointerEvent& event) {
    // Sounding before the base call uses the kinds as they were when the click arrived, whatever
    // its handlers change.
    PlaySound(event, UIAudioData::Action::Click);
    Button::OnPointerClick(event);
}

void TSRButton::OnCreate() {
    onClick += {this, &TSRButton::RunCallbacks};
}

void TSRButton::OnDestroy() {
    // This also drops handlers that were put on onClick directly, not just RunCallbacks.
    onClick.Clear();
    RemoveAllListeners();
}

std::vector<TSRButtonAction>::iterator TSRButton::FindListener(const TSRButtonAction::Id& callbackId) {
    return std::ranges::find_if(
        dynamicCallbacks, [&](const TSRButtonAction& action) { return action.callbackId.SameMethod(callbackId); });
}

void TSRButton::RunCallbacks() {
    // This holds back the callbacks only; the click sound does not pass through here.
    if (SimpleAnimator::IsGoingOut(Object())) {
        return;
    }
    // A callback may edit the list.
    for (int i = 0; i < Count(dynamicCallbacks); ++i) {
        // The action is copied because a callback that removes itself or adds another could
        // destroy or move the entry while it runs. The index and the fresh count stay usable where
        // an iterator would not.
        TSRButtonAction(dynamicCallbacks[i]).DoAction();
    }
}

void TSRButton::PlaySound(const PointerEvent& event, UIAudioData::Action action) const {
    if (audioActive && event.IsPrimary()) {
        soundPlayer(EnumName(buttonType), EnumName(resourceType), EnumName(tileType), action);
    }
}

}  // namespace tsr
