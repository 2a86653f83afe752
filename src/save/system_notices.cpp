#include "save/system_notices.h"

#include <deque>
#include <utility>

#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "save/game_state_data.h"

namespace tsr::system_notices {
namespace {

constexpr char kMachine[] = "SystemErrors";
constexpr char kNothingUp[] = "Empty";
// The frames that the machine may take to open the message.
constexpr int kFramesToOpen = 10;

struct Notice {
    std::string title;
    std::string body;
};

// Main thread only, as every screen.
std::deque<Notice>& Waiting() {
    static std::deque<Notice> waiting;
    return waiting;
}

bool NothingUp() {
    return ui_requests::GetStateMachineCurrentStateId(kMachine) == kNothingUp;
}

Routine ShowInTurn() {
    while (!Waiting().empty()) {
        co_await WaitUntil(NothingUp);
        Notice notice = std::move(Waiting().front());
        Waiting().pop_front();
        GameStateData& state = Deref(GameStateData::Inst());
        state.systemMessageTitleLocKey = std::move(notice.title);
        state.systemMessageBodyLocKey = std::move(notice.body);
        ui_requests::TriggerTransition(UITrigger::kSystemMessage);
        // The machine takes it within a pass or two; the next waits until this one has gone.
        for (int frame = 0; frame < kFramesToOpen && NothingUp(); ++frame) {
            co_await NextFrame();
        }
    }
}

RoutineHandle& Presenter() {
    static RoutineHandle handle;
    return handle;
}

}  // namespace

void Show(std::string titleLocKey, std::string bodyLocKey) {
    Waiting().push_back({std::move(titleLocKey), std::move(bodyLocKey)});
    if (!Presenter().IsRunning()) {
        Presenter() = Routines::Run(ShowInTurn());
    }
}

int WaitingCount() {
    return static_cast<int>(Waiting().size());
}

}  // namespace tsr::system_notices
