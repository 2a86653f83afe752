/*
 * Takes the requests that move the screens, and answers questions about the machines that show
 * them. Load builds one container for each configured machine and the stack over them, then starts
 * the routine that makes a pass each frame. SetCondition, TriggerTransition and GoToState only
 * fill queues, which that pass empties, so a caller sees no screen change when they return. The
 * questions about machines read the stack directly, from the top machine down, and find nothing as
 * long as there is no manager or stack.
 */
#include "app/ui/ui_manager.h"

#include <algorithm>

#include "app/app_tutorials.h"
#include "app/ui/input/button_events.h"
#include "app/ui/machines/ui_flows.h"
#include "app/ui/machines/ui_stack.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/texture_replacements.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "content/ui_requests.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {
namespace {

// Above the boxes that a tutorial lifts, and below the developers' overlays.
constexpr int kAboveTutorials = 2000;

constexpr std::string_view kHelpPopupWindow = "UIHelpPopup";

constinit Ref<UIManager> instance;

// The modules below the UI manager make their requests of the screens through the interface that they own, and the
// manager's operations of the same names answer them.
const bool kAnswersTheModulesBelow = [] {
    // Initializing the constant is what installs the table; its value carries nothing. The cast
    // picks the span overload of BroadcastEvent out of the two.
    ui_requests::SetAnswers({
        .setCondition = &UIManager::SetCondition,
        .getCondition = &UIManager::GetCondition,
        .triggerTransition = &UIManager::TriggerTransition,
        .getStateMachineCurrentStateId = &UIManager::GetStateMachineCurrentStateId,
        .broadcastEvent = static_cast<void (*)(std::string_view, std::span<const Arg>)>(&UIManager::BroadcastEvent),
        .updateTextureReplacement = &UIManager::UpdateTextureReplacement,
        .setInputWhitelisted =
            [](SceneObject* object, bool listed) {
                // The whitelist operations do not look for a manager themselves, so the check is
                // made here.
                if (UIManager::GetInstance()) {
                    listed ? UIManager::AddToInputWhitelist(object) : UIManager::RemoveFromInputWhitelist(object);
                }
            },
        .uiCanvas = []() -> Canvas* {
            const UIManager* manager = UIManager::GetInstance();
            return manager ? manager->GetComponentInParent<Canvas>() : nullptr;
        },
    });
    return true;
}();

// The layers of the live manager; none without one.
std::span<const UIStack::StackEntry> Entries() {
    // The stack is null until Load has run, hence the second test. A span owns nothing, so the
    // result must not be kept beyond the stack that it views.
    const UIManager* manager = UIManager::GetInstance();
    return manager && manager->GetStack() ? manager->GetStack()->GetStack() : std::span<const UIStack::StackEntry>();
}

}  // namespace

TSR_TYPE(UIManager, Component) {
    TSR_FIELD(layers);
    TSR_FIELD(placehlderForDynamicLists);
}

UIManager::UIManager() : textures(std::make_unique<TextureReplacements>()) {}

// Defined here, where UIStack and TextureReplacements are complete types: the header only declares
// them, and a unique_ptr needs the full type to delete its object.
UIManager::~UIManager() = default;

Ref<UIManager> UIManager::GetInstance() {
    // The reference is empty before the first manager and again after one is destroyed, so a later
    // manager is found by the next call. Without a manager each call searches the scene anew.
    if (!instance) {
        instance = FindInScene<UIManager>();
    }
    return instance;
}

void UIManager::OnCreate() {
    // A manager that is already known keeps its place; a second one does not displace it.
    if (!instance) {
        instance = this;
    }
    app_tutorials::SubscribeToScriptEvents();
    Load();
    textures->LoadPlaceholder();
}

void UIManager::Load() {
    for (const StateMachineConfiguration& machine : UIFlows::Get().machines) {
        SceneObject& container = SceneObject::Create(machine.name, layers ? layers.Get() : &GetTransform());
        container.GetTransform().Stretch();
        // Each new container goes before the earlier ones: machines A, B, C end up as siblings C,
        // B, A. The first machine, which is the top one, thus comes last.
        container.GetTransform().SetAsFirstSibling();
        stateMachineConfigurations.push_back({&machine, &container});
    }
    // A tutorial lifts its boxes above every screen; the gravest notices, of the top machine, stay above them, to the
    // eye and to a touch.
    if (!stateMachineConfigurations.empty()) {
        stateMachineConfigurations.front().container->AddComponent<DrawOrder>().order = kAboveTutorials;
    }
    uiStack = std::make_unique<UIStack>(UIStack::UIStackFilter::Always, stateMachineConfigurations);
    // The pass uses uiStack without a null check, so the stack must exist before the routine
    // starts.
    Routines::Run(PrePose());
}

void UIManager::Update() {
    textures->Tick(Clock::DeltaTime());
}

void UIManager::SetCondition(std::string_view condition, bool value) {
    if (UIManager* manager = GetInstance()) {
        // The value is kept twice: the table answers GetCondition at once, while the queue carries
        // it to the machines in the next pass. The queue is applied in order, so of two values for
        // one name the later wins.
        manager->conditions.Set(condition, value);
        manager->uiConditionQueue.emplace_back(condition, value);
    }
}

void UIManager::SetConditions(const ConditionTable& changes) {
    for (const auto& [name, value] : changes) {
        SetCondition(name, value);
    }
}

bool UIManager::GetCondition(std::string_view condition) {
    const UIManager* manager = GetInstance();
    return manager && manager->conditions.GetOr(condition);
}

void UIManager::TriggerTransition(std::string_view trigger) {
    if (UIManager* manager = GetInstance()) {
        // Queued before the event is raised, so a listener that asks IsTriggerPending is told yes.
        manager->uiTriggerQueue.emplace_back(trigger);
    }
    TriggerFired()(trigger);
}

Event<std::string_view>& UIManager::TriggerFired() {
    // Created on first use, so listeners may subscribe however early they are initialized.
    static Event<std::string_view> event;
    return event;
}

void UIManager::GoToState(std::string_view machineName, std::string_view stateId) {
    if (UIManager* manager = GetInstance()) {
        manager->uiGotoStateQueue.push_back({std::string(machineName), std::string(stateId)});
    }
}

void UIManager::EmptyOtherStates(const std::vector<std::string>& machinesToSpare) {
    for (const UIStack::StackEntry& entry : Entries()) {
        const StateMachine& machine = *entry.machine;
        // Judged by the id that the entry records, not by asking the machine; AnnouncePass relies
        // on the fact that the two can differ during a pass.
        const bool isIdle = entry.activeStateId == UIStateId::kEmpty || entry.activeStateId == UIStateId::kDefault;
        if (!isIdle && std::ranges::count(machinesToSpare, machine.GetName()) == 0) {
            // Only a queued jump. The default state is preferred, and the empty one serves a
            // machine that has no default.
            GoToState(machine.GetName(),
                      machine.HasState(UIStateId::kDefault) ? UIStateId::kDefault : UIStateId::kEmpty);
        }
    }
}

void UIManager::TriggerRestart(bool bForceImmediate) {
    UIManager* manager = GetInstance();
    if (manager && !bForceImmediate) {
        // Unforced, a restart during a board game is only noted here. When the gate is closed, the
        // call clears an earlier note and goes on to the restart, which is itself just a queued
        // condition.
        manager->wantsRestart = GetCondition(GetWantsRestartGate());
        if (manager->wantsRestart) {
            return;
        }
    }
    SetCondition(UICondition::kGameLoaded, false);
}

bool UIManager::HasPendingTransitions() {
    const UIManager* manager = GetInstance();
    // Both queues drop a request only after its change is over, so this also answers yes while a
    // trigger or a jump is being carried out.
    return manager && !(manager->uiTriggerQueue.empty() && manager->uiGotoStateQueue.empty());
}

bool UIManager::IsTriggerPending(std::string_view trigger) {
    const UIManager* manager = GetInstance();
    // A trigger that is just being offered still counts, since it leaves the queue after
    // OfferTrigger has finished.
    return manager && std::ranges::count(manager->uiTriggerQueue, trigger) > 0;
}

bool UIManager::IsTriggerTaken(std::string_view trigger) {
    const UIManager* manager = GetInstance();
    if (!manager || !manager->uiStack || trigger.empty()) {
        return false;
    }
    return std::ranges::any_of(manager->uiStack->GetStack(), [&](const UIStack::StackEntry& entry) {
        // The second test matches OfferTrigger, where a trigger that leads a machine to the state
        // it is already in counts as taken.
        return entry.machine->CheckTrigger(trigger) || entry.machine->IsTriggerToActiveState(trigger);
    });
}

bool UIManager::IsWindowActiveForPurchases(const Window* window) {
    const WindowManager* windows = WindowManager::GetInstance();
    // While a transition is pending the window on top may be about to go, so no purchase is
    // accepted.
    if (!window || !windows || HasPendingTransitions()) {
        return false;
    }
    const Window* top = windows->GetCurrentWindow();
    // With the help popup on top, any window that is asked about passes: it is not checked whether
    // it lies right beneath.
    return top == window || (top && top->windowName == kHelpPopupWindow);
}

bool UIManager::CanStateMachineReceiveInput(std::string_view machineName) {
    for (const UIStack::StackEntry& entry : Entries()) {
        // The name is tested before the state, so a machine's own state never blocks it. With
        // machines A, B, C from the top and a state in B that lets no input through, A and B may
        // receive input and C may not. An unknown name gets no.
        if (entry.machine->GetName() == machineName) {
            return true;
        }
        if (const auto& state = entry.machine->GetActiveState(); state && !state->AllowInputToScreensBelow()) {
            return false;
        }
    }
    return false;
}

bool UIManager::IsTop(const UIState* state, const Window* window) {
    for (const UIStack::StackEntry& entry : Entries()) {
        const UIState* active = entry.machine->GetActiveState().get();
        // The first machine from the top that is not in the empty state decides alone. A default
        // state counts as shown, and so can hide the machines below it.
        if (active && active->GetStateIdentifier() != UIStateId::kEmpty) {
            return active == state && window && active->GetMovieStackHead() == window;
        }
    }
    return false;
}

bool UIManager::IsShownByActiveState(const Window& window) {
    return std::ranges::any_of(Entries(), [&window](const UIStack::StackEntry& entry) {
        const UIState* active = entry.machine->GetActiveState().get();
        return active && active->HasWindow(window);
    });
}

StateMachine* UIManager::FindMachine(std::string_view name) {
    const UIManager* manager = GetInstance();
    return manager && manager->uiStack ? manager->uiStack->FindMachine(name) : nullptr;
}

std::string UIManager::GetStateMachineCurrentStateId(std::string_view machineName) {
    const StateMachine* machine = FindMachine(machineName);
    return machine ? machine->GetActiveStateIdentifier() : "";
}

bool UIManager::IsInState(std::string_view machineName, std::string_view stateId, Window** topWindow) {
    const StateMachine* machine = FindMachine(machineName);
    const UIState* state = machine ? machine->GetActiveState().get() : nullptr;
    // Written even when the answer is no, and set to null for an unknown machine, so the caller
    // never reads an old pointer.
    if (topWindow) {
        *topWindow = state ? state->GetMovieStackHead() : nullptr;
    }
    return state && state->GetStateIdentifier() == stateId;
}

Window* UIManager::GetRootMovieClip(std::string_view /*machineName*/, std::string_view windowName) {
    const WindowManager* windows = WindowManager::GetInstance();
    return windows ? windows->FindOpenWindow(windowName) : nullptr;
}

int UIManager::GetOrderOfState(const StateMachineConfigurationWithUIContainer& configuration) {
    const std::span<const UIStack::StackEntry> entries = Entries();
    for (int order = 0; order < Count(entries); ++order) {
        // Compares which configuration it is, not what it contains. Order 0 is the top machine.
        if (entries[order].settings.config == configuration.config) {
            return order;
        }
    }
    return -1;
}

bool UIManager::BroadcastEventTo(std::string_view target, std::string_view eventName, const std::vector<Arg>& arguments,
                                 bool persistent) {
    bool handled = false;
    for (const UIStack::StackEntry& entry : Entries()) {
        // The shared pointer keeps the state alive through the call, even if a handler makes the
        // machine leave it.
        if (const std::shared_ptr<UIState> state = entry.machine->GetActiveState()) {
            // The bitwise form has no short circuit: the states further down hear the event even
            // after one has handled it.
            handled |= state->OnBroadcastEvent(target, eventName, arguments);
        }
    }
    // Entries being there also proves that there is a manager, which the next line uses unchecked.
    // Without a stack an unhandled event is dropped, persistent or not.
    if (!handled && persistent && !Entries().empty()) {
        GetInstance()->persistentBroadcastEvents.push_back({std::string(target), std::string(eventName), arguments});
    }
    return handled;
}

void UIManager::BroadcastEvent(std::string_view eventName, std::span<const Arg> arguments) {
    EventDispatcher::Invoke(eventName, arguments);
}

void UIManager::BroadcastEvent(std::string_view eventName, std::initializer_list<Arg> arguments) {
    EventDispatcher::Invoke(eventName, std::span<const Arg>(arguments.begin(), arguments.size()));
}

void UIManager::Subscribe(std::string_view eventId, const Delegate<void(SceneObject*)>& callback, SceneObject* object) {
    EventDispatcher::Subscribe(eventId, callback, object);
}

void UIManager::Unsubscribe(std::string_view eventId, const Delegate<void(SceneObject*)>& callback,
                            SceneObject* object) {
    EventDispatcher::UnSubscribe(eventId, callback, object);
}

void UIManager::UpdateTextureReplacement(std::string_view name, const SpriteReference& sprite) {
    if (UIManager* manager = GetInstance()) {
        manager->textures->Update(name, sprite);
    }
}

void UIManager::RemoveTextureReplacement(std::string_view name) {
    if (UIManager* manager = GetInstance()) {
        manager->textures->Remove(name);
    }
}

SpriteReference UIManager::GetTextureReplacement(std::string_view name) {
    UIManager* manager = GetInstance();
    return manager ? manager->textures->Get(name) : SpriteReference();
}

void UIManager::RegisterTextureReplacement(Image* image, std::string_view name) {
    if (UIManager* manager = GetInstance()) {
        manager->textures->Register(name, image);
    }
}

void UIManager::WaitForTexture(std::string_view name, Image* image) {
    if (UIManager* manager = GetInstance()) {
        manager->textures->WaitFor(name, Deref(image));
    }
}

void UIManager::AddToInputWhitelist(SceneObject* object) {
    // The list belongs to ButtonEvents, so this and its two companions work without a manager too.
    ButtonEvents::WhiteList().Add(object);
}

void UIManager::RemoveFromInputWhitelist(SceneObject* object) {
    ButtonEvents::WhiteList().Remove(object);
}

void UIManager::ClearInputWhitelist() {
    ButtonEvents::WhiteList().Clear();
}

std::vector<std::string> UIManager::GetPossibleTriggers() const {
    std::vector<std::string> triggers;
    for (const UIStack::StackEntry& entry : Entries()) {
        if (const StateMachineState* state = entry.machine->GetStateMachineState()) {
            for (const StateMachineTransition& transition : state->transitions) {
                // A trigger that several transitions name is listed once for each of them.
                triggers.insert(triggers.end(), transition.triggers.begin(), transition.triggers.end());
            }
        }
    }
    return triggers;
}

const StateMachineConfiguration* UIManager::GetSettings() const {
    return uiStack ? uiStack->GetSettings() : nullptr;
}

void UIManager::PrintCurrentStates() const {
    for (const UIStack::StackEntry& entry : Entries()) {
        Log::Error("{}->{}", entry.machine->GetName(), entry.activeStateId);
    }
}

}  // namespace tsr
