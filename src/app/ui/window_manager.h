#pragma once

#include "app/ui/machines/state_machine_configuration.h"
#include "content/content_preloader.h"
#include "core/events/reactive.h"
#include "core/values/window_mode.h"
#include "engine/base/math.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class CanvasGroup;
class Graphic;
class IFloatingList;
class Selectable;
}  // namespace tsr::engine

namespace tsr {

class Window;

// Turns window names into live windows for the UI states, knows which is on top, and keeps the canvas in the shape of
// the device. Game code opens a window with a trigger, not from here.
class WindowManager : public Component, public IContentPreloader {
public:
    using WindowCallback = Delegate<void(Window*)>;

    static constexpr Vec2 kReferenceResolutionPortrait{1080, 1920};
    static constexpr Vec2 kReferenceResolutionLandscape{1920, 1080};

    static Ref<WindowManager> GetInstance();
    // Portrait on a phone, landscape on a desktop.
    static ReactiveVar<WindowMode>& Mode();

    // The window that is open under that name, or its preloaded instance, or a new one. Empty, with an error logged,
    // when it cannot be had.
    Task<Ref<Window>> ShowWindow(std::string name, Ref<SceneObject> parent,
                                 StateMachineConfigurationWithUIContainer configuration);
    // Moves a window that is open into another machine's layer, where it then draws and counts.
    void MoveOpenWindow(Window& window, SceneObject& parent,
                        const StateMachineConfigurationWithUIContainer& configuration);
    void CloseWindow(Window* window);

    // The top one of those that are not marked invisible.
    Window* GetCurrentWindow() const;
    Window* GetCurrentWindowContainingSelectable() const;
    // Fills `selectables`, when given, with the window's active controls.
    static bool DoesWindowContainValidSelectable(const Window* window, std::vector<Selectable*>* selectables = nullptr);
    bool IsTop(const Window* window) const { return window && window == GetCurrentWindow(); }
    bool IsPreloadedWindow(const Window* window) const;
    Window* FindOpenWindow(std::string_view name) const;
    // Whether a window that is not marked invisible is open in a layer above that window's; false for a window that
    // the manager did not open.
    bool IsVisibleWindowAbove(const Window& window) const;
    // The open windows of the layers under that window's.
    std::vector<Window*> WindowsBelow(const Window& window) const;
    // The lists that hang open from the windows that that window draws over.
    std::vector<Ref<engine::IFloatingList>> OpenListsUnder(const Window& window) const;
    // The first open window that is a T.
    template <class T>
    T* GetWindowByType() const {
        return static_cast<T*>(FindOpenWindowByCast([](Window* window) -> void* { return dynamic_cast<T*>(window); }));
    }

    // Shows nothing: this game tells the player through UIGenericTextDialogue, which has buttons and texts.
    static void ShowMessage(std::string_view title, std::string_view message);
    // In the name of the top window.
    static void StartSoundEvent(std::string_view eventName);
    // Calls the listed method in and under every window, shown or pooled.
    void BroadcastEvent(std::string_view method);
    void LoadScene(int sceneIndex);

    // A callback is held once, however often it is added.
    static void AddOnWindowOpenedCallback(const WindowCallback& callback);
    static void AddOnWindowClosedCallback(const WindowCallback& callback);
    static void RemoveOnWindowOpenedCallback(const WindowCallback& callback);
    static void RemoveOnWindowClosedCallback(const WindowCallback& callback);
    static void OnWindowOpened(Window* window);
    static void OnWindowClosed(Window* window);

    // The screen is dimmed and takes no touch until every Show has had its Hide.
    void ShowUIBlocker();
    void HideUIBlocker();
    bool IsShowingUIBlocker() const { return uiBlockCount > 0; }

    void ChangeWindowMode();

    // Preloading does not hold up the loading stage: it counts as loaded from its start, and reports no progress.
    float LoadingProgress() const override { return 0; }
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    // Every window to preload has been built: they come after the first screen, one a frame.
    bool HasPreloadedAll() const;

protected:
    void OnCreate() override;
    void Update() override;
    // The UI manager shows its first windows as it is created.
    int ExecutionOrder() const override { return -1; }

private:
    TSR_REFLECTED(WindowManager);

    void* FindOpenWindowByCast(void* (*cast)(Window*)) const;
    std::optional<int> LayerOf(const Window& window) const;
    // Files the window under the layer of the machine that now shows it, and closes the open lists of the windows
    // that it now draws over.
    void PlaceInLayer(Window& window, int layer);
    void CloseListsUnder(const Window& window) const;
    Window* TopWindow(bool needsSelectable) const;
    Task<Ref<Window>> InstantiateWindow(std::string name, Ref<Transform> parent);
    bool IsQuiet() const;
    Routine Preload();
    Routine DisableBlockerAfterFade();
    // From its showing until the touches of the frame after have been taken, before its fades have moved, what the
    // window has faded to nothing still covers what is under it: a popup fading in takes them from the start.
    void CoverWhileOpening(Window& window);
    Routine UncoverOnceDrawn(Ref<engine::CanvasGroup> group);

    bool isLoaded = false;
    // By the place in the UI stack of the machine that opened them.
    OrderedMap<int, std::vector<Ref<Window>>> openWindows;
    // The content key of each window's template.
    OrderedMap<std::string, std::string> windowAssetReferences;
    // Empty until the instance has arrived.
    OrderedMap<std::string, Ref<Window>> preloadWindows;
    Ref<Transform> poolParent;

    Vec2 lastScreenSize{};
    Ref<Transform> letterboxBackground;
    Ref<Transform> pillarboxBackground;

    Ref<Graphic> uiBlocker;
    float uiBlockerShowTime = 0.15f;
    float uiBlockerTargetAlpha = 0.2f;
    int uiBlockCount = 0;
    RoutineHandle blockerFadeHandle;
};

}  // namespace tsr
