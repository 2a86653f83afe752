#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/controls/ui_audio_data.h"
#include "core/values/tile_type.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

// What happens when a callback's method is added to a button again. The callback that is there already decides.
enum class DuplicateActionPolicy { Skip, Replace, Append };

// A click callback. It is known by its method, or the place where its lambda is written, and not by its target or data.
class TSRButtonAction {
public:
    using Id = engine::detail::DelegateBase;

    void DoAction() const { run(); }

    Id callbackId;
    DuplicateActionPolicy policy;

protected:
    TSRButtonAction(Id callbackId, Action run, DuplicateActionPolicy policy)
        : callbackId(std::move(callbackId)), policy(policy), run(std::move(run)) {}

private:
    Action run;
};

// A callback without arguments.
struct TSRButtonActionEmpty : TSRButtonAction {
    explicit TSRButtonActionEmpty(const Action& action, DuplicateActionPolicy policy = DuplicateActionPolicy::Replace)
        : TSRButtonAction(action, action, policy) {}
};

// A callback with the value to call it with: `TSRButtonActionData({this, &Shop::OnOfferClicked}, index)`.
template <class T>
struct TSRButtonActionData : TSRButtonAction {
    TSRButtonActionData(const std::type_identity_t<Delegate<void(T)>>& action, T actionData,
                        DuplicateActionPolicy policy = DuplicateActionPolicy::Replace)
        : TSRButtonAction(action, [action, actionData] { action(actionData); }, policy) {}
};

// The button of every screen. It sounds when pressed and clicked, and a screen that sets itself up again does not stack
// its callbacks.
class TSRButton : public Button {
public:
    using SoundPlayer = Delegate<void(std::string_view buttonType, std::string_view resourceType,
                                      std::string_view tileType, UIAudioData::Action action)>;

    // For the audio manager: plays the sounds of all buttons.
    static void SetSoundPlayer(SoundPlayer player);

    SceneObject& CachedSceneObject() const { return Object(); }
    Transform& CachedTransform() const { return GetTransform(); }
    Transform& CachedRectTransform() const { return GetTransform(); }

    // Callbacks run in order; one that is added during a click runs in that click.
    void AddListener(const TSRButtonAction& callbackInfo);
    void AddListener(const Action& callback) { AddListener(TSRButtonActionEmpty(callback)); }
    // Each removes the first callback with that method, and is false when there is none.
    bool RemoveListener(const Action& callback) { return RemoveById(callback); }
    bool RemoveListener(const TSRButtonAction& action) { return RemoveById(action.callbackId); }
    bool RemoveById(const TSRButtonAction::Id& callbackId);
    void RemoveAllListeners() { dynamicCallbacks.clear(); }

    bool HasLegalInteraction() const { return IsActiveAndEnabled() && Interactable(); }

    // An absent kind stays as it is.
    void SetAudioType(std::optional<UIAudioData::ButtonType> button,
                      std::optional<UIAudioData::ResourceType> resource = {}, std::optional<TileType> tile = {});
    void ClearAudioTypes();
    void EnableAudio(bool state) { audioActive = state; }

    // A button that is not interactable sounds too.
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(TSRButton);

    std::vector<TSRButtonAction>::iterator FindListener(const TSRButtonAction::Id& callbackId);
    void RunCallbacks();
    void PlaySound(const PointerEvent& event, UIAudioData::Action action) const;

    std::vector<TSRButtonAction> dynamicCallbacks;
    UIAudioData::ButtonType buttonType = UIAudioData::ButtonType::None;
    UIAudioData::ResourceType resourceType = UIAudioData::ResourceType::None;
    TileType tileType = TileType::None;
    bool audioActive = true;
};

}  // namespace tsr
