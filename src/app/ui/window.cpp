/*
 * Gives windows their common behaviour: following the portrait or landscape mode, taking a pending
 * deep link on load, and starting, stopping and timing sounds and effects under the window's name.
 * The sound and effect calls look up their manager each time and do nothing when there is none.
 * Looping sounds and named effects are remembered in two members: OnReleasedToPool ends the
 * sounds, and an effect started under a name can later be stopped, steered or measured by that
 * name.
 */
#include "app/ui/window.h"

#include <vector>

#include "app/app_reports.h"
#include "app/fx/fx_manager.h"
#include "app/fx/particle_studio.h"
#include "app/settings/fx_data.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/floating_list.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"

namespace tsr {

TSR_TYPE(Window, Component) {
    TSR_FIELD(windowName);
    TSR_FIELD(isInvisible);
    TSR_FIELD(blocksRenderBelow);
    TSR_FIELD(InputOnScreenAllowed);
    TSR_FIELD(modeSwapAnimator).Optional();
}

void Window::OnCreate() {
    // Listening is limited to windows with an animator, which is why OnWindowModeChanged can use
    // it without a check. An override that does more still hears nothing in a window without one.
    if (modeSwapAnimator) {
        WindowManager::Mode().AddListener({this, &Window::OnWindowModeChanged}, true);
    }
}

void Window::OnDestroy() {
    WindowManager::Mode().RemoveListener({this, &Window::OnWindowModeChanged});
}

void Window::OnWindowModeChanged(WindowMode mode) {
    // The state is chosen by the enumerator's name, so renaming a WindowMode value would break the
    // match with the animator's states.
    modeSwapAnimator->Play(EnumName(mode));
    modeSwapAnimator->Settle();
    modeSwapAnimator->SetBool("Landscape", mode == WindowMode::Landscape);
    modeSwapAnimator->SetBool("Portrait", mode == WindowMode::Portrait);
}

void Window::OnLoad() {
    TryNavigateToDeepLink(true);
}

bool Window::TryNavigateToDeepLink(bool isOnLoad) {
    AppReports& reports = AppReports::Get();
    const DeepLinkParams* pending = reports.PendingDeepLinkParams();
    // The parameters are copied before the window sees them, so they stay valid if its handler
    // replaces or clears the pending link. A link that is refused stays pending for a later
    // window.
    if (!pending || !TryNavigateToDeepLink(DeepLinkParams(*pending), isOnLoad)) {
        return false;
    }
    reports.ClearPendingDeepLinkParams();
    return true;
}

void Window::OnReleasedToPool() {
    // The exchange empties the member before a sound is touched, so a pooled window starts its
    // next showing with none and a second call finds nothing to stop.
    for (const SoundInstance& sound : std::exchange(soundEventInstances, {})) {
        sound.Stop(StopMode::Immediate);
        sound.Release();
    }
}

bool Window::IsTop() const {
    const WindowManager* manager = WindowManager::GetInstance();
    return manager && manager->IsTop(this);
}

bool Window::CloseOpenMenus() {
    // A menu tells its listeners as it closes, and they may change the window: hold them by handles, and close each
    // that is still there and open.
    std::vector<Ref<engine::IFloatingList>> menus;
    for (engine::IFloatingList* list : GetComponentsInChildren<engine::IFloatingList>()) {
        menus.emplace_back(list);
    }
    bool closed = false;
    for (const Ref<engine::IFloatingList>& list : menus) {
        if (list && list->IsFloatingListOpen()) {
            list->CloseFloatingList();
            closed = true;
        }
    }
    return closed;
}

bool Window::OnTryBroadcastEvent(std::string_view eventName, std::span<const Arg> arguments) {
    // The lookup comes first, so an unknown name gives false without a call being tried.
    return NearestTable(*this).FindMethod(eventName) &&
           Guarded(eventName, [&] { CallMethod(*this, eventName, arguments); });
}

void Window::OnVertical() {
    if (SizeFitter* fitter = GetComponentInChildren<SizeFitter>()) {
        fitter->SetEnabled(true);
    }
    // A scroll view must exist among the window's components, while the size fitter above is
    // optional.
    ScrollView& view = Deref(GetComponentInChildren<ScrollView>());
    view.SetEnabled(true);
    view.vertical = true;
    view.SetVerticalNormalizedPosition(0);
}

void Window::StartSoundEvent(std::string_view eventName) {
    AudioManager* audio = AudioManager::Inst();
    if (!audio || !audio->EventExists(windowName, eventName)) {
        return;
    }
    // A one-shot is left to the audio manager. Another sound gets an instance that is kept until
    // OnReleasedToPool, so starting the same one twice leaves two playing.
    if (audio->IsOneShot(windowName, eventName)) {
        audio->StartSoundEvent(windowName, eventName);
    } else {
        soundEventInstances.emplace_back(audio->CreateSoundEventInstance(windowName, eventName)).Start();
    }
}

int Window::StartTrackedSoundEvent(std::string_view eventName) {
    AudioManager* audio = AudioManager::Inst();
    // The id is not stored here: the caller must keep it to stop the sound. Without an audio
    // manager it is -1.
    return audio ? audio->StartTrackedSoundEvent(windowName, eventName) : -1;
}

void Window::StopTrackedSoundEvent(int id) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->StopTrackedSoundEvent(windowName, id);
    }
}

void Window::PrefetchVfx() {
    std::vector<std::string> effects;
    // UnloadVfx walks the same list, so the two calls pair up: the window manager prefetches when
    // it opens a window and unloads when it closes it.
    if (FXManager* manager = FXManager::Inst(); manager && manager->TryGetWindowVfxDependencies(windowName, effects)) {
        for (const std::string& fxId : effects) {
            manager->Prefetch(windowName, fxId);
        }
    }
}

void Window::UnloadVfx() {
    std::vector<std::string> effects;
    if (FXManager* manager = FXManager::Inst(); manager && manager->TryGetWindowVfxDependencies(windowName, effects)) {
        for (const std::string& fxId : effects) {
            manager->UnloadVfx(windowName, fxId);
        }
    }
}

void Window::StartFx(std::string_view fxId, float x, float y) {
    StartFxWithVariationAndFlags(fxId, {}, x, y, FxFlags::None);
}

void Window::StartFxWithVariationAndFlags(std::string_view fxId, std::string_view variation, float x, float y,
                                          FxFlags flags) {
    if (FXManager* manager = FXManager::Inst()) {
        // The world-space flag is added whatever flags the caller passes, so x and y are not read
        // as relative to the window.
        manager->AddChildFx(&GetTransform(), fxId, x, y, flags | FxFlags::InitPositionInWorldspace, nullptr, variation);
    }
}

void Window::StartNamedFx(std::string_view fxId, std::string_view name, float x, float y, FxFlags flags,
                          Transform* parent) {
    FXManager* manager = FXManager::Inst();
    if (!manager) {
        return;
    }
    const SceneObject* spawned =
        manager->AddChildFx(parent ? parent : &GetTransform(), fxId, x, y, flags | FxFlags::InitPositionInWorldspace,
                            nullptr, {}, windowName);
    // Nothing is recorded under the name when the effect was not spawned or has no ParticleStudio.
    if (ParticleStudio* effect = spawned ? spawned->GetComponent<ParticleStudio>() : nullptr) {
        // The effect removes itself when it ends. The entry in namedFX then holds an empty
        // reference, which the lookups below treat like a missing name.
        effect->destroyOnEnd = true;
        namedFX.Set(name, effect);
    }
}

void Window::StopNamedFx(std::string_view name) {
    if (ParticleStudio* effect = namedFX.GetOr(name)) {
        effect->Stop(true);
    }
    // The entry goes even when its effect has already ended, so that no empty reference is left
    // behind.
    namedFX.Remove(name);
}

void Window::SetNamedFxRallyPoint(std::string_view name, float x, float y) {
    if (ParticleStudio* effect = namedFX.GetOr(name)) {
        effect->SetRallyPoint(x, y);
    }
}

float Window::GetFxDuration(std::string_view fxIdOrName) const {
    // A name given to StartNamedFx wins over an effect id. With no such effect alive, the text is
    // looked up as an id in the window's effect data, and 0 means that neither was found.
    if (const ParticleStudio* effect = namedFX.GetOr(fxIdOrName)) {
        return effect->TotalDuration();
    }
    const FXManager* manager = FXManager::Inst();
    const FXMapping* mapping = manager ? manager->GetFXByWindowAndID(windowName, fxIdOrName) : nullptr;
    return mapping ? mapping->TotalDuration : 0;
}

}  // namespace tsr
