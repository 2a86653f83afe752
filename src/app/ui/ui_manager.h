#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "app/ui/machines/state_machine_configuration.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "core/ids/file_path.h"
#include "engine/base/event.h"
#include "engine/reflect/arg.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

class StateMachine;
class TextureReplacements;
class UIStack;
class UIState;
class Window;

// Drives the screens: a stack of state machines whose states show windows. docs/ui.md tells the whole story.
//
// Requests only queue, and are applied once a frame: conditions, then triggers, then jumps. The static operations go
// to the live manager. Where there is none, as in a battle without a screen, they do nothing and answer no.
class UIManager : public Component {
public:
    using StateMachineConfigurationWithUIContainer = tsr::StateMachineConfigurationWithUIContainer;

    // Events on the EventDispatcher. Nothing raises the first; the last carries the trigger's name.
    static constexpr char kUIStateChangeEventId[] = "adegijsogjsiorbdib";
    static constexpr const auto& kUITriggersConsumedEventId = ui_requests::kUITriggersConsumedEventId;
    static constexpr char kTriggerFailedToFireTransitionEventId[] = "daifjoeajfgiegjeg";

    UIManager();
    ~UIManager() override;

    static Ref<UIManager> GetInstance();

    // Moving the screens.
    static void SetCondition(std::string_view condition, bool value);
    static bool GetCondition(std::string_view condition);
    static void TriggerTransition(std::string_view trigger);
    static void GoToState(std::string_view machineName, std::string_view stateId);
    // Sends every machine but these to its idle state.
    static void EmptyOtherStates(const std::vector<std::string>& machinesToSpare);
    // Returns to the loading flow. Unless forced, it does not while the player is on the board.
    static void TriggerRestart(bool bForceImmediate);
    static std::string_view GetWantsRestartGate() { return UICondition::kAtGameBoard; }
    // Hears of each trigger as it is fired, whether or not there is a manager.
    static Event<std::string_view>& TriggerFired();

    // Questions about the machines.
    // Queued conditions do not count.
    static bool HasPendingTransitions();
    // Fired and not yet offered to the machines.
    static bool IsTriggerPending(std::string_view trigger);
    // Some machine, in its current state, would take the trigger: a control that fires it does something.
    static bool IsTriggerTaken(std::string_view trigger);
    static bool IsWindowActiveForPurchases(const Window* window);
    static bool CanStateMachineReceiveInput(std::string_view machineName);
    static bool IsTop(const UIState* state, const Window* window);
    // Some machine's current state shows the window: false once its state has been left, while it closes.
    static bool IsShownByActiveState(const Window& window);
    // Empty for an unknown machine, and for one that is in no state.
    static std::string GetStateMachineCurrentStateId(std::string_view machineName);
    // `topWindow` gets the head of the machine's state, whichever state that is.
    static bool IsInState(std::string_view machineName, std::string_view stateId, Window** topWindow = nullptr);
    // The open window of that name, in whatever machine.
    static Window* GetRootMovieClip(std::string_view machineName, std::string_view windowName);
    // The machine's place in the stack; -1 for a stranger.
    static int GetOrderOfState(const StateMachineConfigurationWithUIContainer& configuration);

    // Events.
    // Calls the listed method of that name on the target window or, with no target, on every window of an active
    // state. True when one handled it.
    static bool BroadcastEventTo(std::string_view target, std::string_view eventName,
                                 const std::vector<Arg>& arguments = {}, bool persistent = false);
    // Raises it on the EventDispatcher. The arguments last only as long as the call, so a list written in place costs
    // no allocation.
    static void BroadcastEvent(std::string_view eventName, std::span<const Arg> arguments = {});
    static void BroadcastEvent(std::string_view eventName, std::initializer_list<Arg> arguments);
    static void Subscribe(std::string_view eventId, const Delegate<void(SceneObject*)>& callback, SceneObject* object);
    static void Unsubscribe(std::string_view eventId, const Delegate<void(SceneObject*)>& callback,
                            SceneObject* object);
    static std::string_view GetUIStateChangeEventId() { return kUIStateChangeEventId; }

    // Pictures by name: images wait for a name, and whoever knows the sprite registers it, before or after.
    static void UpdateTextureReplacement(std::string_view name, const SpriteReference& sprite);
    static void RemoveTextureReplacement(std::string_view name);
    // Not set the first time that an unknown name is asked for, and a transparent sprite from then on.
    static SpriteReference GetTextureReplacement(std::string_view name);
    static void RegisterTextureReplacement(Image* image, std::string_view name);
    static void WaitForTexture(std::string_view name, Image* image);

    // While the whitelist holds anything, only what is on it takes input.
    static void AddToInputWhitelist(SceneObject* object);
    static void RemoveFromInputWhitelist(SceneObject* object);
    static void ClearInputWhitelist();

    // For developer tools.
    std::vector<std::string> GetTrackedConditions() const { return conditions.Keys(); }
    // Of the active states' own transitions, whatever their conditions.
    std::vector<std::string> GetPossibleTriggers() const;
    const StateMachineConfiguration* GetSettings() const;
    void PrintCurrentStates() const;
    // Null until the manager has been created.
    const UIStack* GetStack() const { return uiStack.get(); }
    // No request waits, no window is loading, and no condition would move a machine.
    bool IsSettled() const;
    // A machine has named its next state, and waits for a window of it.
    bool IsChangingState() const { return changingState; }

    // What the recycling lists lay out in place of their rows.
    Ref<SceneObject> placehlderForDynamicLists;
    // The state that the latest transition left.
    std::string currentStateIdentifier;
    std::string lastFailedTrigger;

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(UIManager);

    // A jump: the machine's name and the state's.
    struct PackedUpdate {
        std::string name;
        std::string value;
    };

    // An event that was to persist, and that no window took.
    struct PersistentBroadcastEvent {
        std::string target;
        std::string eventName;
        std::vector<Arg> arguments;
    };

    static StateMachine* FindMachine(std::string_view name);
    static void SetConditions(const ConditionTable& changes);

    void Load();
    Routine PrePose();
    Routine ApplyUIConditionsAndTriggersToStateMachines();
    Routine EvaluateConditionsUntilSettled();
    void ApplyConditionsToStateMachines();
    Routine OfferTrigger(std::string trigger);
    Routine ApplyGotoStates();
    Task<bool> ChangeState(Ref<StateMachine> machine, std::string target);
    void AnnouncePass();

    // Gets one container for each machine.
    Ref<Transform> layers;
    std::vector<StateMachineConfigurationWithUIContainer> stateMachineConfigurations;
    std::unique_ptr<UIStack> uiStack;
    ConditionTable conditions;

    std::vector<std::pair<std::string, bool>> uiConditionQueue;
    std::deque<PackedUpdate> uiGotoStateQueue;
    std::deque<std::string> uiTriggerQueue;
    // A machine has moved since the conditions were last found to move none.
    bool needsSettling = true;
    bool changingState = false;
    // What the running pass has done.
    bool stateTransitionActivated = false;
    bool consumedTriggers = false;

    std::vector<PersistentBroadcastEvent> persistentBroadcastEvents;
    std::unique_ptr<TextureReplacements> textures;
    bool wantsRestart = false;
};

}  // namespace tsr
