/*
 * Shows a window by taking over an open one, waking a pooled one or instantiating its template,
 * and files it in openWindows by layer. A smaller layer number is higher, and within a layer the
 * later sibling is higher; the questions about the top window and about what lies under another
 * rest on that. Closing takes the window out of the map before listeners and pool handlers hear of
 * it, then pools or destroys it. StartLoading begins the routine that fills the pool in quiet
 * moments. Callbacks may change the windows at many of these steps, so they are held by Ref and
 * tested again.
 */
#include "app/ui/window_manager.h"

#include <algorithm>

#include "app/ui/machines/ui_flows.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "assets/sprites/sprite_windows.h"
#include "core/text/string_cache.h"
#include "core/values/current_window_mode.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/floating_list.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {
namespace {

constexpr int kMaxLoadAttempts = 5;

// Empties itself when the manager is destroyed, and GetInstance then searches the scene again.
constinit Ref<WindowManager> windowManager;
// The two events belong to no manager, so callbacks can be added before one exists and stay
// registered after it is gone.
Event<Window*> windowOpened;
Event<Window*> windowClosed;

void AddOnce(Event<Window*>& event, const WindowManager::WindowCallback& callback) {
    // Removing first means that adding the same callback twice still leads to one call for each
    // event.
    event -= callback;
    event += callback;
}

// The sprites hear windows open and close, and ask of them, through the interface that they own, and the manager
// answers it.
const bool kWindowManagerAnswersTheSprites = [] {
    // This runs while static objects are initialised, ahead of any manager, and the constant
    // exists just to make it run. In the last answer a window hides what is below it when it is
    // visible and keeps input to itself.
    sprite_windows::SetAnswers({
        .addOnWindowOpenedCallback = &WindowManager::AddOnWindowOpenedCallback,
        .removeOnWindowOpenedCallback = &WindowManager::RemoveOnWindowOpenedCallback,
        .addOnWindowClosedCallback = &WindowManager::AddOnWindowClosedCallback,
        .removeOnWindowClosedCallback = &WindowManager::RemoveOnWindowClosedCallback,
        .watchWindow = [](Window* window) { return Ref<Window>(window); },
        .hasRunLoadStep = [](const Window& window) { return window.onLoadCall; },
        .hidesScreensBelow = [](const Window& window) { return !window.InputOnScreenAllowed && !window.isInvisible; },
    });
    return true;
}();

void TellPoolHandlers(Window& window) {
    const std::vector<IReleasedToPoolHandler*> found = window.GetComponentsInChildren<IReleasedToPoolHandler>();
    // A handler may destroy others as it runs, so the raw pointers are turned into references
    // before the first call. The guard keeps one failing handler from stopping those after it.
    for (const auto& handler : std::vector<Ref<IReleasedToPoolHandler>>(found.begin(), found.end())) {
        if (handler) {
            Guarded("OnReleasedToPool", [&] { handler->OnReleasedToPool(); });
        }
    }
}

}  // namespace

TSR_TYPE(WindowManager, Component) {
    TSR_FIELD(poolParent);
    TSR_FIELD(letterboxBackground).Optional();
    TSR_FIELD(pillarboxBackground).Optional();
    TSR_FIELD(uiBlocker).Optional();
    TSR_FIELD(uiBlockerShowTime);
    TSR_FIELD(uiBlockerTargetAlpha);
}

Ref<WindowManager> WindowManager::GetInstance() {
    if (!windowManager) {
        windowManager = FindInScene<WindowManager>();
    }
    return windowManager;
}

void WindowManager::ShowMessage(std::string_view, std::string_view) {}

ReactiveVar<WindowMode>& WindowManager::Mode() {
    return CurrentWindowMode();
}

void WindowManager::OnCreate() {
    // The first manager stays the instance; a later one does not replace it.
    if (!windowManager) {
        windowManager = this;
    }
    windowAssetReferences = UIFlows::Get().windows;
    for (const std::string& name : UIFlows::Get().preload) {
        // A key with no window means "to be kept, not built yet". ShowWindow or Preload fills it
        // in, and CloseWindow pools the window found there; a window whose name has no key is
        // destroyed on closing.
        preloadWindows.Add(name, nullptr);
    }
    if (uiBlocker) {
        uiBlocker->SetTint(Color::White().WithAlpha(0));
        uiBlocker->SetEnabled(false);
    }
    // Recorded before the first mode change, so that Update does not repeat the work until the
    // size really differs.
    lastScreenSize = Camera::Main().ScreenSize();
    ChangeWindowMode();
}

void WindowManager::Update() {
    if (const Vec2 size = Camera::Main().ScreenSize(); size != lastScreenSize) {
        lastScreenSize = size;
        ChangeWindowMode();
    }
}

void WindowManager::ChangeWindowMode() {
    // The mode depends on the kind of device, not on the screen's shape. The shape decides just
    // how the canvas is scaled and which bars are shown.
    const bool landscape = Device::Get().IsDesktop();
    Mode().SetValue(landscape ? WindowMode::Landscape : WindowMode::Portrait);

    const Vec2 reference = landscape ? kReferenceResolutionLandscape : kReferenceResolutionPortrait;
    // If the reference were 1080 by 1920, its aspect would be 0.5625: a screen of 0.75 is wider,
    // so it is fitted by height with bars at the sides, and one of 0.46 is fitted by width with
    // bars above and below. An equal aspect counts as not wider.
    const bool wider = Camera::Main().Aspect() > reference.x / reference.y;
    for (CanvasScaler* scaler : FindAllInScene<CanvasScaler>()) {
        scaler->referenceResolution = reference;
        scaler->matchWidthOrHeight = wider ? 1 : 0;
    }
    for (const auto& [background, shown] : {std::pair(letterboxBackground, !wider), {pillarboxBackground, wider}}) {
        if (background) {
            background->SetSizeDelta(reference);
            background->Object().SetActive(shown);
        }
    }
}

// The arguments are taken by value because the task can be suspended during a load, when a
// caller's own objects may be gone. The result is null for an unknown name or a failed load.
Task<Ref<Window>> WindowManager::ShowWindow(std::string name, Ref<SceneObject> parent,
                                            StateMachineConfigurationWithUIContainer configuration) {
    if (!windowAssetReferences.Contains(name)) {
        Log::Error("WindowManager.ShowWindow: Window {} not found.", name);
        co_return nullptr;
    }
    // A window that is already open skips the prefetch, the cover and the opened event, since it
    // was not closed in between.
    if (Window* open = FindOpenWindow(name)) {
        // Another machine's state may take it over: it then draws in that machine's layer, and counts there.
        MoveOpenWindow(*open, *parent, configuration);
        co_return open;
    }

    Ref<Window> window = preloadWindows.GetOr(name);
    if (window) {
        // The parent is set before the window is activated, so that whatever runs on activation
        // already finds it in its new place.
        window->GetTransform().SetParent(&parent->GetTransform(), Keep::Local);
        window->Object().SetActive(true);
    } else {
        // Held by reference across the load: if the parent is destroyed meanwhile,
        // InstantiateWindow sees it empty and gives up.
        const Ref<Transform> node = &parent->GetTransform();
        // Only a window that has to be built raises the blocker. A failed load comes back as null,
        // so it too reaches the matching HideUIBlocker.
        ShowUIBlocker();
        window = co_await InstantiateWindow(name, node);
        HideUIBlocker();
        // Once preloading has started, a window to preload that is needed before its turn is built here, once: the
        // pool keeps this one.
        if (window && isLoaded && preloadWindows.Contains(name) && !preloadWindows.GetOr(name)) {
            preloadWindows.Set(name, window);
        }
    }
    if (!window) {
        Log::Error("WindowManager.ShowWindow: Window {} not loaded correctly.", name);
        co_return nullptr;
    }

    Guarded("PrefetchVfx", [&] { window->PrefetchVfx(); });
    // The window is filed before the opened event, so a listener that asks for the current window
    // already has this one counted.
    PlaceInLayer(*window, UIManager::GetOrderOfState(configuration));
    CoverWhileOpening(*window);
    OnWindowOpened(window);
    co_return window;
}

void WindowManager::MoveOpenWindow(Window& window, SceneObject& parent,
                                   const StateMachineConfigurationWithUIContainer& configuration) {
    // The new parent must come first: PlaceInLayer compares sibling indexes to find the lists that
    // now lie under the window.
    window.GetTransform().SetParent(&parent.GetTransform(), Keep::Local);
    PlaceInLayer(window, UIManager::GetOrderOfState(configuration));
}

Task<Ref<Window>> WindowManager::InstantiateWindow(std::string name, Ref<Transform> parent) {
    for (int attempt = 0; attempt < kMaxLoadAttempts; ++attempt) {
        const AssetHandle<SceneObject> load = Content::Load<SceneObject>(windowAssetReferences.GetOr(name));
        const SceneObject* prototype = co_await load;
        // The error is copied out before the handle that reports it is released.
        const std::string error = load.Error();
        load.Release();
        if (!prototype) {
            Log::Error("Failed to ShowWindow attempt {}/{} : {}", attempt, kMaxLoadAttempts, error);
            continue;
        }
        Window* original = prototype->GetComponent<Window>();
        // These two cases end the attempts, because loading again would supply neither a missing
        // Window component nor a destroyed parent. Only a failed load is tried again.
        if (!original || !parent) {
            break;
        }
        // Named before it is copied, so that its creation hook knows the name.
        original->windowName = name;
        Window& window = Instantiate(*original, parent);
        window.Object().SetName(name);
        co_return &window;
    }
    co_return nullptr;
}

void WindowManager::CloseWindow(Window* toClose) {
    StringCache::ClearCache();
    // The hooks and listeners below may destroy the window, so it is held by reference and tested
    // again after them.
    const Ref<Window> window = toClose;
    // The search stops at the first layer that held the window, which is enough because
    // PlaceInLayer keeps it in one. A window that is not open ends here, so closing twice does
    // nothing the second time.
    if (!window ||
        std::ranges::none_of(openWindows, [&](auto& layer) { return std::erase(layer.second, window) > 0; })) {
        return;
    }
    Guarded("UnloadVfx", [&] { window->UnloadVfx(); });
    OnWindowClosed(window);
    if (window) {
        TellPoolHandlers(*window);
    }
    // At once, also ahead of destruction: the next window loads with what this one writes as it is disabled.
    if (window) {
        window->Object().SetActive(false);
    }
    if (IsPreloadedWindow(window)) {
        window->GetTransform().SetParent(poolParent, Keep::Local);
        // A pooled window keeps its fields, so this one is reset by hand; otherwise its next
        // showing would count as loaded before OnLoad had run.
        window->onLoadCall = false;
    } else if (window) {
        Destroy(&window->Object());
    }
}

void WindowManager::StartLoading() {
    // The flag means that preloading has started, not that it is finished: HasPreloadedAll tells
    // that.
    if (std::exchange(isLoaded, true)) {
        return;
    }
    Routines::Run(Preload());
}

bool WindowManager::IsQuiet() const {
    const UIManager* ui = UIManager::GetInstance();
    // The blocker is up while ShowWindow builds a window, so testing it keeps Preload from
    // starting another build at the same time.
    return ui && !ui->IsChangingState() && !UIManager::HasPendingTransitions() && !IsShowingUIBlocker() &&
           UIManager::GetCondition(UICondition::kGameLoaded);
}

// The first screen does not wait for the windows to preload: they are built after it, one a frame, whenever the game
// has loaded and no screen is changing, so that no frame builds more than one.
Routine WindowManager::Preload() {
    for (const std::string& name : preloadWindows.Keys()) {
        co_await WaitUntil([this] { return IsQuiet(); });
        if (preloadWindows.GetOr(name)) {
            continue;  // Shown already, and kept.
        }
        const Ref<Window> window = co_await InstantiateWindow(name, poolParent);
        // After a failed load the entry stays empty. The window is then built when it is first
        // shown, and HasPreloadedAll stays false until that succeeds.
        if (!window) {
            continue;
        }
        window->Object().SetActive(false);
        // The entry is read again because ShowWindow can fill it during the await above. The pool
        // keeps that window, which may be on screen, and the new copy goes.
        if (preloadWindows.GetOr(name)) {
            Destroy(&window->Object());  // Shown while this one was loading.
        } else {
            preloadWindows.Set(name, window);
        }
        co_await NextFrame();
    }
}

bool WindowManager::HasPreloadedAll() const {
    // With nothing to preload this is true as soon as loading has started, and false before.
    return isLoaded && std::ranges::all_of(preloadWindows, [](const auto& entry) { return entry.second; });
}

bool WindowManager::IsPreloadedWindow(const Window* window) const {
    // The window itself is compared, not just its name: a second copy under a pooled name is not
    // the pool's and is destroyed when it closes.
    return window && preloadWindows.GetOr(window->windowName) == window;
}

Window* WindowManager::GetCurrentWindow() const {
    return TopWindow(false);
}

Window* WindowManager::GetCurrentWindowContainingSelectable() const {
    return TopWindow(true);
}

Window* WindowManager::TopWindow(bool needsSelectable) const {
    Window* top = nullptr;
    std::pair<int, int> topHeight;
    for (const auto& [layer, windows] : openWindows) {
        for (const Ref<Window>& window : windows) {
            if (!window || window->isInvisible || (needsSelectable && !DoesWindowContainValidSelectable(window))) {
                continue;
            }
            // Pairs compare by layer first, then by sibling index. Layer 0 with sibling 1 gives
            // (0, 1) and beats layer 2 with sibling 5, which gives (-2, 5). The test for no top
            // yet is needed because topHeight starts at (0, 0), which a window in layer 1 could
            // not exceed.
            if (const std::pair height(-layer, window->GetTransform().SiblingIndex()); !top || height > topHeight) {
                top = window;
                topHeight = height;
            }
        }
    }
    return top;
}

bool WindowManager::DoesWindowContainValidSelectable(const Window* window, std::vector<Selectable*>* selectables) {
    // The list is optional, and it is left as it was when there is no window.
    if (window && selectables) {
        *selectables = window->GetComponentsInChildren<Selectable>();
    }
    return window && window->GetComponentInChildren<Selectable>();
}

std::optional<int> WindowManager::LayerOf(const Window& window) const {
    for (const auto& [layer, windows] : openWindows) {
        for (const Ref<Window>& open : windows) {
            if (open == &window) {
                return layer;
            }
        }
    }
    return std::nullopt;
}

void WindowManager::PlaceInLayer(Window& window, int layer) {
    const Ref<Window> placed = &window;
    // A window that is not open has no layer, which differs from any number, so opening and moving
    // take the same path. One that stays in its layer keeps its entry.
    if (LayerOf(window) != layer) {
        for (auto& [other, windows] : openWindows) {
            // Erasing it from the other layers first keeps each window in one layer, which LayerOf
            // and CloseWindow rely on.
            std::erase(windows, placed);
        }
        openWindows[layer].push_back(placed);
    }
    // Done even when the layer is unchanged, since a new parent may have given the window a
    // different height within it.
    CloseListsUnder(window);
}

std::vector<Ref<engine::IFloatingList>> WindowManager::OpenListsUnder(const Window& window) const {
    std::vector<Ref<engine::IFloatingList>> open;
    const std::optional<int> own = LayerOf(window);
    if (!own) {
        return open;
    }
    // Height is measured as in TopWindow. For a window in layer 1 with sibling 2, at (-1, 2), one
    // at (-1, 0) lies under it and its open lists are taken, while one in layer 0 at (0, 0) is
    // higher and is skipped.
    const std::pair height(-*own, window.GetTransform().SiblingIndex());
    for (const auto& [layer, windows] : openWindows) {
        for (const Ref<Window>& other : windows) {
            if (!other || other == &window || std::pair(-layer, other->GetTransform().SiblingIndex()) > height) {
                continue;
            }
            for (engine::IFloatingList* list : other->GetComponentsInChildren<engine::IFloatingList>()) {
                if (list->IsFloatingListOpen()) {
                    open.emplace_back(list);
                }
            }
        }
    }
    return open;
}

void WindowManager::CloseListsUnder(const Window& window) const {
    // A list tells its listeners as it closes, and they may change the windows.
    for (const Ref<engine::IFloatingList>& list : OpenListsUnder(window)) {
        if (list) {
            list->CloseFloatingList();
        }
    }
}

bool WindowManager::IsVisibleWindowAbove(const Window& window) const {
    const std::optional<int> own = LayerOf(window);
    if (!own) {
        return false;
    }
    for (const auto& [layer, windows] : openWindows) {
        // Only layers with a smaller number count as above. A later sibling in the same layer does
        // not, although TopWindow would rank it higher.
        if (layer >= *own) {
            continue;
        }
        for (const Ref<Window>& other : windows) {
            if (other && other != &window && !other->isInvisible) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Window*> WindowManager::WindowsBelow(const Window& window) const {
    std::vector<Window*> below;
    if (const std::optional<int> own = LayerOf(window)) {
        for (const auto& [layer, windows] : openWindows) {
            for (const Ref<Window>& other : windows) {
                // Only layers with a larger number count as below, and invisible windows are
                // included. The result is not sorted by sibling index.
                if (layer > *own && other) {
                    below.push_back(other);
                }
            }
        }
    }
    return below;
}

Window* WindowManager::FindOpenWindow(std::string_view name) const {
    for (const auto& [layer, windows] : openWindows) {
        for (const Ref<Window>& window : windows) {
            if (window && window->windowName == name) {
                return window;
            }
        }
    }
    return nullptr;
}

void* WindowManager::FindOpenWindowByCast(void* (*cast)(Window*)) const {
    for (const auto& [layer, windows] : openWindows) {
        for (const Ref<Window>& window : windows) {
            // Entries are passed on unchecked, so the cast must accept null and return null for
            // it, as a dynamic_cast does.
            if (void* found = cast(window)) {
                return found;
            }
        }
    }
    return nullptr;
}

void WindowManager::StartSoundEvent(std::string_view eventName) {
    const WindowManager* manager = GetInstance();
    // The event is looked up under the top visible window's name, so the same event can sound
    // different, or not at all, depending on what is open.
    if (Window* top = manager ? manager->GetCurrentWindow() : nullptr) {
        top->StartSoundEvent(eventName);
    }
}

void WindowManager::BroadcastEvent(std::string_view method) {
    const std::vector<Window*> found = FindAllInScene<Window>(Inactive::Include);
    // Held by reference because a receiver in one window may destroy another that is still to
    // come.
    for (const Ref<Window>& window : std::vector<Ref<Window>>(found.begin(), found.end())) {
        if (!window) {
            continue;
        }
        SceneObject& object = window->Object();
        const bool wasActive = object.ActiveSelf();
        // Inactive windows, pooled ones among them, are switched on just for the message and then
        // put back as they were.
        object.SetActive(true);
        BroadcastMessage(object, method);
        object.SetActive(wasActive);
    }
}

void WindowManager::LoadScene(int sceneIndex) {
    Scenes::Load(sceneIndex);
}

void WindowManager::AddOnWindowOpenedCallback(const WindowCallback& callback) {
    AddOnce(windowOpened, callback);
}

void WindowManager::AddOnWindowClosedCallback(const WindowCallback& callback) {
    AddOnce(windowClosed, callback);
}

void WindowManager::RemoveOnWindowOpenedCallback(const WindowCallback& callback) {
    windowOpened -= callback;
}

void WindowManager::RemoveOnWindowClosedCallback(const WindowCallback& callback) {
    windowClosed -= callback;
}

void WindowManager::OnWindowOpened(Window* window) {
    if (window) {
        windowOpened(window);
    }
}

void WindowManager::OnWindowClosed(Window* window) {
    windowClosed(window);
}

void WindowManager::ShowUIBlocker() {
    // Requests are counted, so overlapping loads share one blocker: two shows count 1 and 2, two
    // hides count 1 and 0, and only the first show and the last hide change the picture.
    if (++uiBlockCount == 1 && uiBlocker) {
        // A hide shortly before may have left a routine waiting to disable the blocker. Unless it
        // is stopped, it would switch the blocker off during this load.
        blockerFadeHandle.Stop();
        uiBlocker->SetEnabled(true);
        uiBlocker->raycastTarget = true;
        uiBlocker->CrossFadeTint(Color::White().WithAlpha(uiBlockerTargetAlpha), uiBlockerShowTime);
    }
}

void WindowManager::HideUIBlocker() {
    // A surplus hide leaves the count at 0. Were it to reach -1, the next show would bring it to 0
    // and the blocker would not appear.
    uiBlockCount = std::max(uiBlockCount - 1, 0);
    if (uiBlockCount == 0 && uiBlocker) {
        // Touches pass through at once, while the picture still takes uiBlockerShowTime to fade.
        uiBlocker->raycastTarget = false;
        uiBlocker->CrossFadeTint(Color::White().WithAlpha(0), uiBlockerShowTime);
        // A surplus hide comes through here again, and stopping the earlier routine leaves just
        // one waiting.
        blockerFadeHandle.Stop();
        blockerFadeHandle = Routines::Run(DisableBlockerAfterFade());
    }
}

Routine WindowManager::DisableBlockerAfterFade() {
    // The wait is as long as the fade, so the blocker is disabled once it has become transparent.
    // There is no check for a missing blocker because HideUIBlocker starts this only when there is
    // one.
    co_await WaitRealSeconds(uiBlockerShowTime);
    uiBlocker->SetEnabled(false);
}

void WindowManager::CoverWhileOpening(Window& window) {
    CanvasGroup& group = window.Object().GetOrAddComponent<CanvasGroup>();
    group.coversWhileFaded = true;
    Routines::Run(UncoverOnceDrawn(&group));
}

// The window is drawn at the end of this frame as its fades start from nothing; the next frame's touches come before
// they move.
Routine WindowManager::UncoverOnceDrawn(Ref<CanvasGroup> group) {
    co_await NextFrame();
    // The window may have been destroyed within the frame, taking its group along. A pooled window
    // keeps the group, and CoverWhileOpening sets the flag again at its next showing.
    if (group) {
        group->coversWhileFaded = false;
    }
}

}  // namespace tsr
