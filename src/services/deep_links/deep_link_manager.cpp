/*
 * Holds one link's params at a time and decides by the action state whether to keep them, act on
 * them, ask the player or drop them. A link enters through RecordPendingDeepLinkParams(), which
 * hands it to the live manager or waits for one. ActionPendingDeepLink() then either passes the
 * params to the window already on show or moves the UI to the named state. The UI conditions
 * follow the stored params, so code that changes one has to keep the other in step.
 */
#include "services/deep_links/deep_link_manager.h"

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(DeepLinkManager, Component) {}

namespace {

constexpr std::string_view kMainMenuState = "MainMenu";

// The routine that waits for a manager to record a link on; a newer link replaces it.
RoutineHandle& WaitingRecord() {
    static RoutineHandle handle;
    return handle;
}

// For log lines only. Values that are neither text nor none become a fixed mark, so a param of an
// unexpected type can still be logged.
std::string ArgText(const Arg& value) {
    if (value.Is<std::string>()) {
        return value.Get<std::string>();
    }
    return value.IsNone() ? std::string("null") : std::string("<value>");
}

}  // namespace

std::string DeepLinkManager::SanitiseDeepLinkString(std::string_view link) {
    if (link.empty()) {
        return std::string(link);
    }
    std::vector<JsonMember> members;
    const size_t question = link.find('?');
    // Each key and value is escaped on its own, so that a link cannot add members of its own.
    std::string_view query = question == std::string_view::npos ? std::string_view() : link.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t equals = pair.find('=');
        // The first '=' splits the pair, so "a=b=c" gives key "a" and value "b=c". A pair without
        // '=' becomes a key with an empty value.
        members.push_back({std::string(pair.substr(0, equals)),
                           Json(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1))});
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return Json::Object({{"deepLink", Json(Json::Object(std::move(members)).Dump())}}).Dump();
}

void DeepLinkManager::RecordPendingDeepLinkParams(const Params& params) {
    if (const Ref<DeepLinkManager> manager = Inst()) {
        manager->InternalRecordPendingDeepLinkParams(params);
        return;
    }
    WaitingRecord().Stop();
    // The params are captured by copy, because the wait goes on after this call has returned and
    // the caller's object may be gone.
    WaitingRecord() = Routines::Run([params]() -> Routine {
        co_await WaitUntil([] { return static_cast<bool>(Inst()); });
        Inst()->InternalRecordPendingDeepLinkParams(params);
    });
}

// Without a manager the state is dropped, unlike a link, which waits. A link that is already
// pending is not looked at again when the state changes.
void DeepLinkManager::SetDeepLinkActionState(StateType state) {
    if (const Ref<DeepLinkManager> manager = Inst()) {
        manager->actionState = state;
    }
}

bool DeepLinkManager::IsInMainMenuTiles() {
    // The callback is tested before it is called, since calling an empty std::function throws.
    // Until the menu has set it, the answer is false.
    return UIManager::IsInState(kDefaultStateMachine, kMainMenuState) && mainMenuTilesVisible && mainMenuTilesVisible();
}

void DeepLinkManager::OnCreate() {
    _inst = this;
}

void DeepLinkManager::OnStart() {
    // Before this the state is Invalid, which recording treats like Wait, so a link that comes
    // between creation and start is kept.
    actionState = StateType::Wait;
}

void DeepLinkManager::InternalRecordPendingDeepLinkParams(const Params& params) {
    // Tested before the assignment, so an ignored link does not overwrite one that is already
    // pending.
    if (actionState == StateType::Ignore) {
        return;
    }
    pendingDeepLinkParams = params;
    switch (actionState) {
        case StateType::Wait:
        // Nothing is acted on here; the link stays until ActionPendingDeepLink() is called. Empty
        // params lower the condition instead of raising it.
        case StateType::Invalid: UIManager::SetCondition(kHasPendingDeepLink, HasPendingDeepLinksParams()); return;
        case StateType::ActionImmediately:
            // Away from the tiles, this state goes on to the same choice as PromptPlayer, so the
            // player is not pulled off another screen without being asked.
            if (IsInMainMenuTiles()) {
                ActionPendingDeepLink();
                return;
            }
            [[fallthrough]];
        default:
            // A link to the screen already on show needs no question. For example, State "Shop" is
            // acted on at once while Shop is showing, brings up the prompt elsewhere, and is
            // dropped if the player's data is not loaded or the new player event is not complete.
            if (IsDeepLinkForCurrentState(pendingDeepLinkParams)) {
                ActionPendingDeepLink();
            } else if (CanActionDeepLink(pendingDeepLinkParams)) {
                PromptPlayerToActionPendingDeepLink();
            } else {
                ClearPendingDeepLinkParams();
            }
    }
}

void DeepLinkManager::LogParamsError(const Params& params, std::string_view error) {
    std::string keys;
    std::string values;
    for (const auto& [key, value] : params) {
        keys += (keys.empty() ? "" : ",") + key;
        values += (values.empty() ? "" : ",") + ArgText(value);
    }
    Log::Error("Exception encountered with the following deep link params:\nKeys: {}\nValues: {}\nException: {}", keys,
               values, error);
}

bool DeepLinkManager::GetDeepLinkStateValues(const Params& params, std::string& stateMachine, std::string& state) {
    stateMachine.clear();
    state.clear();
    try {
        if (const Arg* value = params.Find("State")) {
            if (value->Is<std::string>()) {
                state = value->Get<std::string>();
                stateMachine = kDefaultStateMachine;
                const Arg* machine = params.Find("StateMachine");
                // The machine is optional: State "Shop" alone gives "GameScreens" and "Shop". A
                // StateMachine that is not text is passed over without a log, and the default
                // stays.
                if (machine && machine->Is<std::string>()) {
                    stateMachine = machine->Get<std::string>();
                }
            } else {
                Log::Error("{0} key is present, but value is invalid: {1}", "State", ArgText(*value));
            }
        }
    } catch (const std::exception& failure) {
        // A failure may come after one output was filled, so both are cleared and the result is
        // false.
        stateMachine.clear();
        state.clear();
        LogParamsError(params, failure.what());
    }
    return !state.empty();
}

bool DeepLinkManager::IsDeepLinkForCurrentState(const Params& params) {
    std::string machine;
    std::string state;
    return GetDeepLinkStateValues(params, machine, state) && UIManager::IsInState(machine, state);
}

// Checks only that a State key is there, not that it holds usable text. ActionPendingDeepLink()
// therefore calls GetDeepLinkStateValues() as well.
bool DeepLinkManager::CanActionDeepLink(const Params& params) {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player && player->newPlayerEventComplete && params.Contains("State");
}

void DeepLinkManager::ClearPendingDeepLinkParams() {
    pendingDeepLinkParams.Clear();
    UIManager::SetCondition(kHasPendingDeepLink, false);
}

// Lowers the condition but keeps the params, so they can still be read through
// PendingDeepLinkParams() after the transition has begun. HasPendingDeepLinksParams() stays true
// until they are cleared.
void DeepLinkManager::SetPendingDeepLinkParamsUsed() {
    UIManager::SetCondition(kHasPendingDeepLink, false);
}

void DeepLinkManager::PromptPlayerToActionPendingDeepLink() {
    // The dialogue can outlive the manager, so the answer goes through a Ref that is checked
    // first. The params are not captured: if a newer link is recorded while the dialogue is open,
    // the answer applies to that one.
    UIGenericTextDialogue::ShowMessage(
        LocalizationManager::Localize("UI_DeepLinkReceived"), LocalizationManager::Localize("UI_DeepLinkReceived_Body"),
        "UI_Button_Cancel", "UI_Button_Go", Delegate<void(int)>([self = Ref<DeepLinkManager>(this)](int option) {
            if (DeepLinkManager* manager = self.Get()) {
                if (option == 1) {
                    manager->ActionPendingDeepLink();
                } else {
                    manager->ClearPendingDeepLinkParams();
                }
            }
        }));
}

void DeepLinkManager::ActionPendingDeepLink() {
    if (pendingDeepLinkParams.empty()) {
        return;
    }
    // A copy, because the member may already be cleared when the catch block has to log the
    // params.
    const Params params = pendingDeepLinkParams;
    try {
        std::string machine;
        std::string state;
        if (!GetDeepLinkStateValues(params, machine, state) || !CanActionDeepLink(params)) {
            ClearPendingDeepLinkParams();
            return;
        }
        Window* top = nullptr;
        if (UIManager::IsInState(machine, state, &top)) {
            // The state can be current without a top window; the link is then cleared without
            // navigating.
            if (top) {
                top->TryNavigateToDeepLink(params, false);
            }
            ClearPendingDeepLinkParams();
        } else {
            // Raised before the transition starts and lowered by the routine once no transition is
            // pending, so it covers the whole move.
            UIManager::SetCondition(kDeepLinkTransitioning, true);
            UIManager::GoToState(machine, state);
            SetPendingDeepLinkParamsUsed();
            StartRoutine([]() -> Routine {
                co_await WaitWhile([] { return UIManager::HasPendingTransitions(); });
                UIManager::SetCondition(kDeepLinkTransitioning, false);
            });
        }
        // Reached from both branches, but not from the early return above.
        UIManager::EmptyOtherStates({machine, "PlayerXPUI", std::string(kDefaultStateMachine)});
    } catch (const std::exception& failure) {
        LogParamsError(params, failure.what());
        ClearPendingDeepLinkParams();
    }
}

}  // namespace tsr
