#include "battle/flow/queue/ui_interaction_queue.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "battle/flow/queue/commands.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"

namespace tsr {
namespace {

template <class List, class Value>
bool IsIn(const List& list, const Value& value) {
    return std::ranges::find(list, value) != list.end();
}

// The draws that the battle looks for in the queue by their type: the banners that it spaces, and the ones that a swap
// purges. A placeholder of any other type tells nothing apart from its neighbours.
bool IsTileWait(UIInteractionType type) {
    using enum UIInteractionType;
    return type == UIIWaitForFinishedClearTile || type == UIIWaitForFinishedDropTile ||
           type == UIIWaitForFinishedMoveTile;
}

float SecondsOf(const QueuedCommand& pause) {
    return static_cast<const UIIWaitForTime&>(*pause.command).GetSecondsLeft();
}

}  // namespace

UIInteractionQueue::~UIInteractionQueue() {
    for (auto entry = First(); entry != uiInteractions.end(); ++entry) {
        delete entry->command;
    }
}

void UIInteractionQueue::Append(UIInteractionPhase phase, int resolveOrder, int cascadeOrder,
                                UIInteractionPtr&& command) {
    if (Enqueue(phase, resolveOrder, cascadeOrder, std::move(command))) {
        lastPlaceholder.uniqueID = 0;
        ++openRun;
    }
}

// False when the command was a pause that adds nothing.
bool UIInteractionQueue::Enqueue(UIInteractionPhase phase, int resolveOrder, int cascadeOrder,
                                 UIInteractionPtr&& command) {
    if (phase != UIInteractionPhase::None) {
        lastUIInteractionPhase = phase;
    }
    const QueuedCommand entry{resolveOrder,
                              cascadeOrder,
                              GetPhaseOrderFromPhaseSettings(lastUIInteractionPhase),
                              command->GetType(),
                              command->GetCreationOrder(),
                              command->GetUniqueID(),
                              command.get()};
    if (entry.type == UIInteractionType::UIIWaitForTime && !MakeRoomForPause(entry)) {
        return false;
    }
    Push(entry);
    command.release();
    return true;
}

bool UIInteractionQueue::ExtendLastTileWait(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, int waits) {
    if (IsEmpty() || trackingChangesAtLastAppend != trackingChanges) {
        return false;
    }
    const QueuedCommand& last = uiInteractions.back();
    const UIInteractionPhase orderedBy = phase != UIInteractionPhase::None ? phase : lastUIInteractionPhase;
    if (!IsTileWait(last.type) || !last.command ||
        !last.HasTheOrders(resolveOrder, cascadeOrder, GetPhaseOrderFromPhaseSettings(orderedBy))) {
        return false;
    }
    auto& wait = static_cast<UIIWait&>(*last.command);
    if (wait.HasStarted()) {
        return false;
    }
    lastUIInteractionPhase = orderedBy;
    wait.StandForMore(waits);
    return true;
}

void UIInteractionQueue::AppendOrJoinPlaceholder(int resolveOrder, int cascadeOrder, int phaseOrder,
                                                 UIInteractionType type) {
    if (const int64_t held = PlaceholderToJoin(resolveOrder, cascadeOrder, phaseOrder, type)) {
        // One further back is joined only while the record that collected it still collects. The last command queued
        // may be older than the record, which then has collected nothing since.
        if (currentTrackingInfo && held == lastPlaceholder.uniqueID &&
            (currentTrackingInfo->taskIDs.empty() || currentTrackingInfo->taskIDs.back() != held)) {
            currentTrackingInfo->taskIDs.push_back(held);
        }
        return;
    }
    const int64_t id = UIInteraction::GenerateUniqueID();
    Push({resolveOrder, cascadeOrder, phaseOrder, type, UIInteraction::TakeCreationOrder(), id, nullptr});
    lastPlaceholder = {id, resolveOrder, cascadeOrder, phaseOrder, type};
    if (IsValidIndex(openPlaceholders, phaseOrder)) {
        openPlaceholders[phaseOrder] = {lastPlaceholder, openRun, trackingChanges};
    }
}

// The id of the placeholder to join, or 0.
int64_t UIInteractionQueue::PlaceholderToJoin(int resolveOrder, int cascadeOrder, int phaseOrder,
                                              UIInteractionType type) const {
    if (lastPlaceholder.uniqueID != 0 && lastPlaceholder.resolveOrder == resolveOrder &&
        lastPlaceholder.cascadeOrder == cascadeOrder && lastPlaceholder.phaseOrder == phaseOrder) {
        return lastPlaceholder.Joins(resolveOrder, cascadeOrder, phaseOrder, type) ? lastPlaceholder.uniqueID : 0;
    }
    if (!IsValidIndex(openPlaceholders, phaseOrder)) {
        return 0;
    }
    const OpenPlaceholder& open = openPlaceholders[phaseOrder];
    // A record that began collecting since would tell the two apart.
    const bool isCollectedAlike = !currentTrackingInfo || open.trackingChanges == trackingChanges;
    const bool isJoinable =
        open.run == openRun && isCollectedAlike && open.placeholder.Joins(resolveOrder, cascadeOrder, phaseOrder, type);
    return isJoinable ? open.placeholder.uniqueID : 0;
}

// False when the pause adds nothing.
bool UIInteractionQueue::MakeRoomForPause(const QueuedCommand& pause) {
    if (SecondsOf(pause) <= 0) {
        return false;
    }
    // A pause that stays takes the place of its rival, so that the queue holds at most one of each three orders. The
    // rival most often stands near the back, among what its resolution queued last.
    const auto last =
        std::find_if(uiInteractions.rbegin(), std::make_reverse_iterator(First()), [&](const QueuedCommand& other) {
            return other.type == pause.type && other.command &&
                   other.HasTheOrders(pause.resolveOrder, pause.cascadeOrder, pause.phaseOrder);
        });
    if (last.base() == First()) {
        return true;
    }
    const auto rival = std::prev(last.base());
    if (SecondsOf(*rival) >= SecondsOf(pause)) {
        return false;
    }
    Retire(*rival);
    NoteRemovedAt(static_cast<std::size_t>(rival - uiInteractions.begin()));
    uiInteractions.erase(rival);
    lastPlaceholder.uniqueID = 0;
    ++openRun;
    return true;
}

bool UIInteractionQueue::RunCommands(float deltaSeconds, BattleView* ui) {
    ++openRun;
    if (unsortedFrom != kSorted) {
        Sort();
        if (uiInteractions.back().uniqueID != lastPlaceholder.uniqueID) {
            lastPlaceholder.uniqueID = 0;
        }
    } else if (removedTaskIDs.empty() && !IsEmpty() && uiInteractions[front].command &&
               !RunFrontCommand(deltaSeconds, ui)) {
        // Most frames only run a command that is still not done.
        return false;
    }
    return RunFromFront(deltaSeconds, ui);
}

bool UIInteractionQueue::RunFromFront(float deltaSeconds, BattleView* ui) {
    do {
        NotifyRemovedTasks();
        // A placeholder has nothing to draw: it is done as it comes to the front.
        if (!IsEmpty() && !uiInteractions[front].command) {
            FinishPlaceholdersAtFront();
        }
    } while (!IsEmpty() && RunFrontCommand(deltaSeconds, ui));
    return IsQueueEmpty();
}

void UIInteractionQueue::FinishPlaceholdersAtFront() {
    if (!trackingList.empty() || !removedTaskIDs.empty()) {
        while (!IsEmpty() && !uiInteractions[front].command) {
            PopFront();
            NotifyRemovedTasks();
        }
        return;
    }
    // No record waits for any of them, so they are all passed at once.
    const auto first = First();
    const int64_t lastID = lastPlaceholder.uniqueID;
    bool isLastPassed = false;
    auto entry = first;
    for (; entry != uiInteractions.end() && !entry->command; ++entry) {
        isLastPassed |= entry->uniqueID == lastID;
    }
    if (entry == first) {
        return;
    }
    if (isLastPassed) {
        lastPlaceholder.uniqueID = 0;
    }
    ++openRun;
    front = static_cast<std::size_t>(entry - uiInteractions.begin());
    FrontMoved();
}

// The order is total, so any sort gives the same queue. What stands before the first command queued out of order is
// sorted already, and a command queued out of order most often passes only a few of those queued just before it: each
// is moved back past the commands that run after it, so that only those move, one place each.
void UIInteractionQueue::Sort() {
    const auto first = First();
    const auto last = uiInteractions.end();
    auto next = uiInteractions.begin() + static_cast<std::ptrdiff_t>(std::max(unsortedFrom, front + 1));
    unsortedFrom = kSorted;
    for (; next < last; ++next) {
        if (!next->RunsBefore(*std::prev(next))) {
            continue;
        }
        const QueuedCommand moved = *next;
        auto hole = next;
        do {
            *hole = *std::prev(hole);
            --hole;
        } while (hole != first && moved.RunsBefore(*std::prev(hole)));
        *hole = moved;
    }
}

bool UIInteractionQueue::RunFrontCommand(float deltaSeconds, BattleView* ui) {
    UIInteraction* command = uiInteractions[front].command;
    // A command that throws is given up: it would throw again in every frame.
    bool isDone = true;
    running = command;
    Guarded("a view command", [&] { isDone = command->Go(deltaSeconds, ui); });
    running = nullptr;
    if (removedWhileRunning) {
        removedWhileRunning.reset();
        return true;
    }
    if (isDone) {
        PopFront();
    }
    return isDone;
}

// The front command has finished.
void UIInteractionQueue::PopFront() {
    ++openRun;
    QueuedCommand& entry = uiInteractions[front];
    const int64_t taskID = entry.uniqueID;
    if (taskID == lastPlaceholder.uniqueID) {
        lastPlaceholder.uniqueID = 0;
    }
    delete std::exchange(entry.command, nullptr);
    ++front;
    FrontMoved();
    NotifyTaskCompleted(taskID);
}

void UIInteractionQueue::FrontMoved() {
    if (IsEmpty()) {
        uiInteractions.clear();
        front = 0;
        unsortedFrom = kSorted;
        return;
    }
    // Commands queued while the queue runs may be run before it is sorted again.
    if (unsortedFrom != kSorted && unsortedFrom < front) {
        unsortedFrom = front;
    }
    if (front >= 64 && front * 2 >= uiInteractions.size()) {
        uiInteractions.erase(uiInteractions.begin(), First());
        if (unsortedFrom != kSorted) {
            unsortedFrom -= front;
        }
        front = 0;
    }
}

void UIInteractionQueue::NotifyRemovedTasks() {
    while (!removedTaskIDs.empty()) {
        const int64_t taskID = removedTaskIDs.front();
        removedTaskIDs.erase(removedTaskIDs.begin());
        NotifyTaskCompleted(taskID);
    }
}

void UIInteractionQueue::NotifyTrackingRecords(int64_t taskID) {
    // The callbacks add records behind these, or clear them all, and still see the finished ones as waiting.
    std::vector<TrackingPtr> finished;
    const size_t waiting = trackingList.size();
    const std::uint64_t clears = trackingListClears;
    for (size_t i = 0; i < waiting && clears == trackingListClears; ++i) {
        const TrackingPtr record = trackingList[i];
        bool isFinished = true;
        Guarded("a battle callback", [&] { isFinished = record->NotifyTaskCompleted(taskID); });
        if (isFinished) {
            finished.push_back(record);
        }
        // A finished record waits for nothing more, so it stops collecting: the ids would only pile up, and a later
        // stop would hand it back waiting for commands that have run.
        if (isFinished && record == currentTrackingInfo) {
            currentTrackingInfo.reset();
        }
    }
    std::erase_if(trackingList, [&](const TrackingPtr& record) { return IsIn(finished, record); });
}

void UIInteractionQueue::ClearQueue() {
    RemoveIf([](const QueuedCommand&) { return true; });
    removedTaskIDs.clear();
    trackingList.clear();
    ++trackingListClears;
    currentTrackingInfo.reset();
    ++trackingChanges;
    lastUIInteractionPhase = UIInteractionPhase::None;
}

bool UIInteractionQueue::AnyCommandBlocksInput() const {
    return std::ranges::any_of(GetQueue(),
                               [](const QueuedCommand& entry) { return UIInteraction::BlocksInput(entry.type); });
}

std::string UIInteractionQueue::DescribeFrontCommand() const {
    if (IsEmpty()) {
        return fmt::format("no command, {} tracking records", trackingList.size());
    }
    const QueuedCommand& entry = uiInteractions[front];
    return fmt::format("{} (resolve {}, cascade {}, phase {}), first of {}", EnumName(entry.type), entry.resolveOrder,
                       entry.cascadeOrder, EnumName(static_cast<UIInteractionPhase>(entry.phaseOrder)),
                       uiInteractions.size() - front);
}

bool UIInteractionQueue::HasInQueue(Types types) const {
    return std::ranges::any_of(GetQueue(), [&](const QueuedCommand& entry) { return IsIn(types, entry.type); });
}

bool UIInteractionQueue::HasInQueue(Types types, std::vector<int64_t>& taskIDs) const {
    const size_t before = taskIDs.size();
    for (const QueuedCommand& entry : GetQueue()) {
        if (IsIn(types, entry.type)) {
            taskIDs.push_back(entry.uniqueID);
        }
    }
    return taskIDs.size() > before;
}

template <class Test>
void UIInteractionQueue::RemoveIf(Test test) {
    // Most often nothing is taken out, and what stands before the first that is stays where it is.
    auto kept = std::find_if(First(), uiInteractions.end(), test);
    for (auto entry = kept; entry != uiInteractions.end(); ++entry) {
        if (test(*entry)) {
            Retire(*entry);
            NoteRemovedAt(static_cast<std::size_t>(kept - uiInteractions.begin()));
        } else {
            *kept++ = *entry;
        }
    }
    uiInteractions.erase(kept, uiInteractions.end());
    if (IsEmpty()) {
        uiInteractions.clear();
        front = 0;
        unsortedFrom = kSorted;
    }
    lastPlaceholder.uniqueID = 0;
    ++openRun;
}

// Takes a command out that has not finished.
void UIInteractionQueue::Retire(QueuedCommand& entry) {
    if (currentTrackingInfo || !trackingList.empty()) {
        removedTaskIDs.push_back(entry.uniqueID);
    }
    if (entry.command && entry.command == running) {
        removedWhileRunning.reset(entry.command);
    } else {
        delete entry.command;
    }
    entry.command = nullptr;
}

void UIInteractionQueue::RemoveFromQueue(std::span<const UIInteraction* const> tasks) {
    RemoveIf([&](const QueuedCommand& entry) { return entry.command && IsIn(tasks, entry.command); });
}

void UIInteractionQueue::PurgeInteractions(UIInteractionType type) {
    RemoveIf([&](const QueuedCommand& entry) { return entry.type == type; });
}

void UIInteractionQueue::PurgeSelectTileInteractions() {
    RemoveIf([](const QueuedCommand& entry) {
        return entry.type == UIInteractionType::UIISelectTile && entry.command &&
               static_cast<const UIISelectTile&>(*entry.command).IsSelecting();
    });
}

void UIInteractionQueue::StartTrackingUITasks(const UIInteractionTrackingInfo& info) {
    ++trackingChanges;
    currentTrackingInfo = std::make_shared<UIInteractionTrackingInfo>(info);
    currentTrackingInfo->taskIDs.clear();
}

void UIInteractionQueue::StopTrackingUITasks() {
    if (currentTrackingInfo && !IsIn(trackingList, currentTrackingInfo)) {
        trackingList.push_back(currentTrackingInfo);
    }
}

void UIInteractionQueue::AddTrackingForUITasks(UIInteractionTrackingInfo info) {
    ++trackingChanges;
    trackingList.push_back(std::make_shared<UIInteractionTrackingInfo>(std::move(info)));
}

bool UIInteractionQueue::IsWaitingForTrackedUITasks(WaitTypes types) const {
    return std::ranges::any_of(trackingList, [&](const TrackingPtr& record) { return IsIn(types, record->waitType); });
}

bool UIInteractionQueue::IsWaitingForTrackedUITasks(WaitTypes types, std::vector<int64_t>& taskIDs) const {
    for (const TrackingPtr& record : trackingList) {
        if (!IsIn(types, record->waitType)) {
            continue;
        }
        for (const int64_t id : record->taskIDs) {
            if (!IsIn(taskIDs, id)) {
                taskIDs.push_back(id);
            }
        }
    }
    return IsWaitingForTrackedUITasks(types);
}

void UIInteractionQueue::FinishWait(UIInteractionType type, TileLocation loc) {
    for (const QueuedCommand& entry : GetQueue()) {
        if (entry.type == type && entry.command && static_cast<UIIWait&>(*entry.command).Finished(loc)) {
            return;
        }
    }
}

void UIInteractionQueue::NotifyTileLocationChanged(TileLocation oldLoc, TileLocation newLoc) {
    for (const QueuedCommand& entry : GetQueue()) {
        if (entry.command) {
            entry.command->NotifyTileLocChanged(oldLoc, newLoc);
        }
    }
}

}  // namespace tsr
