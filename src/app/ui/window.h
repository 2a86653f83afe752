#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/fx/fx_flags.h"
#include "app/ui/input/binding_handlers.h"
#include "core/pools/released_to_pool_handler.h"
#include "core/values/window_mode.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"
#include "engine/sound/sound.h"

namespace tsr::engine {
class Animator;
}

namespace tsr {

class ParticleStudio;
class UIState;

// The base of every screen and popup, on the root of its template. A state that shows it calls OnEnterState and then
// OnLoad; leaving calls OnExitState and then OnReleasedToPool. A preloaded window is then kept, with all its fields,
// for its next showing.
class Window : public Component, public IReleasedToPoolHandler, public IBindingDownHandler, public IBindingUpHandler {
public:
    using DeepLinkParams = OrderedMap<std::string, Arg>;

    // What the state machines call it. The window manager sets it before any hook runs.
    std::string windowName;
    // It never counts as the top window.
    bool isInvisible = false;
    // It covers all that lies below it.
    bool blocksRenderBelow = false;
    // While it heads its state, the machines below still take input.
    bool InputOnScreenAllowed = false;
    // OnLoad has run since it was last shown.
    bool onLoadCall = false;

    // `bIsInNextState`: both states show it, and it stays open. `previous` and `next` may be null.
    virtual void OnEnterState(UIState* /*previous*/, UIState* /*next*/, bool /*bIsInNextState*/) {}
    virtual void OnExitState(UIState* /*previous*/, UIState* /*next*/, bool /*bIsInNextState*/) {}
    // Once for each showing. Offers the window a pending deep link.
    virtual void OnLoad();
    // Ends the window's looping sounds.
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view /*bindingName*/) override {}
    void OnBindingUp(std::string_view /*bindingName*/) override {}
    // Only for a window with a `modeSwapAnimator`.
    virtual void OnWindowModeChanged(WindowMode mode);

    // Offers the pending deep link to the other overload, and clears it when that takes it.
    virtual bool TryNavigateToDeepLink(bool isOnLoad);
    virtual bool TryNavigateToDeepLink(const DeepLinkParams& /*parameters*/, bool /*isOnLoad*/) { return false; }

    SceneObject& CachedSceneObject() const { return Object(); }
    Transform& CachedTransform() const { return GetTransform(); }
    Transform& CachedRectTransform() const { return GetTransform(); }
    bool AllowInputToScreensBelow() const { return InputOnScreenAllowed; }
    bool IsTop() const;
    // Closes the drop-down menus open on the window, as a touch beside them does. False when none was open: a back
    // key closes a menu first and leaves the window only from the window itself.
    bool CloseOpenMenus();
    // Calls the TSR_METHOD of that name. False when there is none, or when it fails, which is logged.
    bool OnTryBroadcastEvent(std::string_view eventName, std::span<const Arg> arguments);
    // Lets the window's scroll view scroll up and down, from its bottom.
    void OnVertical();

    // Sounds and effects are those that the game's data lists under the window's name; any other does nothing.
    void StartSoundEvent(std::string_view eventName);
    int StartTrackedSoundEvent(std::string_view eventName);
    void StopTrackedSoundEvent(int id);

    virtual void PrefetchVfx();
    virtual void UnloadVfx();
    // Positions are in the world.
    void StartFx(std::string_view fxId, float x, float y);
    void StartFxWithVariationAndFlags(std::string_view fxId, std::string_view variation, float x, float y,
                                      FxFlags flags);
    void StartNamedFx(std::string_view fxId, std::string_view name, float x, float y, FxFlags flags = FxFlags::None,
                      Transform* parent = nullptr);
    void StopNamedFx(std::string_view name);
    void SetNamedFxRallyPoint(std::string_view name, float x, float y);
    float GetFxDuration(std::string_view fxIdOrName) const;

    // Warns, once the player is far enough, that no favourite has been chosen among the heroes of this one's rarity.
    void CheckForShowingNoFavoriteHeroesTutorial(std::string_view recruitmentGroup);
    // Registers the comic's small icon under that name with the UI manager.
    void SubstituteSmallIconTextureFromComic(std::string_view replacementName, std::string_view comicId);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // Has the states "Portrait" and "Landscape".
    Ref<Animator> modeSwapAnimator;

private:
    TSR_REFLECTED(Window);

    OrderedMap<std::string, Ref<ParticleStudio>> namedFX;
    std::vector<SoundInstance> soundEventInstances;
};

}  // namespace tsr
