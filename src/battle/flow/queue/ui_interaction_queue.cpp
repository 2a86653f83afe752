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
bool IsLookedForByType(UIInteractionType type) {
    using enum UIInteractionType;
    return type == UIIAbilityActivatedMessage || type == UIITileInfoPanel || type == UIISelectTile;
}

bool IsTileWait(UIInteractionType type) {
    using enum UIInteractionType;
    return type == UIIWaitForFinishedClearTile || type == UIIWaitForFinishedDropTile ||
           type == UIIWaitForFinishedMoveTile;
}

bool SharePlaceholder(UIInteractionType held, UIInteractionType added) {
    return held == added || (!IsLookedForByType(held) && !IsLookedForByType(added));
}

float SecondsOf(const UIInteraction& pause) {
    return static_cast<const UIIWaitForTime&>(pause).GetSecondsLeft();
}

}  // namespace

void UIInteractionQueue::Append(UIInteractionPhase phase, int resolveOrder, int cascadeOrder,
                                UIInteractionPtr command) {
    if (Enqueue(phase, resolveOrder, cascadeOrder, std::move(command))) {
        lastPlaceholder = nullptr;
        ++openRun;
    }
}

// False when the command was a pause that adds nothing.
bool UIInteractionQueue::Enqueue(UIInteractionPhase phase, int resolveOrder, int cascadeOrder,
                                 UIInteractionPtr command) {
    if (phase != UIInteractionPhase::None) {
        lastUIInteractionPhase = phase;
    }
    command->resolveOrder = resolveOrder;
    command->cascadeOrder = cascadeOrder;
    command->phaseOrder = GetPhaseOrderFromPhaseSettings(lastUIInteractionPhase);
    if (command->GetType() == UIInteractionType::UIIWaitForTime && !MakeRoomForPause(*command)) {
        return false;
    }
    if (currentTrackingInfo) {
        currentTrackingInfo->taskIDs.push_back(command->GetUniqueID());
    }
    isSorted = uiInteractions.empty() || (isSorted && uiInteractions.back()->RunsBefore(*command));
    uiInteractions.push_back(std::move(command));
    trackingChangesAtLastAppend = trackingChanges;
    return true;
}

bool UIInteractionQueue::ExtendLastTileWait(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, int waits) {
    if (uiInteractions.empty() || trackingChangesAtLastAppend != trackingChanges) {
        return false;
    }
    UIInteraction& last = *uiInteractions.back();
    const UIInteractionPhase orderedBy = phase != UIInteractionPhase::None ? phase : lastUIInteractionPhase;
    if (!IsTileWait(last.GetType()) || last.resolveOrder != resolveOrder || last.cascadeOrder != cascadeOrder ||
        last.phaseOrder != GetPhaseOrderFromPhaseSettings(orderedBy)) {
        return false;
    }
    auto& wait = static_cast<UIIWait&>(last);
    if (wait.HasStarted()) {
        return false;
    }
    lastUIInteractionPhase = orderedBy;
    wait.StandForMore(waits);
    return true;
}

void UIInteractionQueue::AppendPlaceholder(UIInteractionPhase phase, int resolveOrder, int cascadeOrder,
                                           UIInteractionType type) {
    if (phase != UIInteractionPhase::None) {
        lastUIInteractionPhase = phase;
    }
    const int phaseOrder = GetPhaseOrderFromPhaseSettings(lastUIInteractionPhase);
    if (const UIInteraction* held = PlaceholderToJoin(resolveOrder, cascadeOrder, phaseOrder, type)) {
        // One further back is joined only while the record that collected it still collects. The last command queued
        // may be older than the record, which then has collected nothing since.
        if (currentTrackingInfo && held == lastPlaceholder &&
            (currentTrackingInfo->taskIDs.empty() || currentTrackingInfo->taskIDs.back() != held->GetUniqueID())) {
            currentTrackingInfo->taskIDs.push_back(held->GetUniqueID());
        }
        return;
    }
    auto placeholder = std::make_unique<UIInteraction>(type);
    const UIInteraction* added = placeholder.get();
    Enqueue(phase, resolveOrder, cascadeOrder, std::move(placeholder));
    lastPlaceholder = added;
    if (IsValidIndex(openPlaceholders, phaseOrder)) {
        openPlaceholders[phaseOrder] = {added, openRun, trackingChanges};
    }
}

bool UIInteractionQueue::JoinsAnyPlaceholder(UIInteractionType type) {
    return !IsLookedForByType(type);
}

const UIInteraction* UIInteractionQueue::PlaceholderToJoin(int resolveOrder, int cascadeOrder, int phaseOrder,
                                                           UIInteractionType type) const {
    // The banner spacing counts these messages one by one.
    if (type == UIInteractionType::UIIAbilityActivatedMessage) {
        return nullptr;
    }
    const auto hasTheOrders = [&](const UIInteraction& held) {
        return held.resolveOrder == resolveOrder && held.cascadeOrder == cascadeOrder && held.phaseOrder == phaseOrder;
    };
    const auto joinable = [&](const UIInteraction* held) {
        return SharePlaceholder(held->GetType(), type) ? held : nullptr;
    };
    if (!uiInteractions.empty() && uiInteractions.back().get() == lastPlaceholder && hasTheOrders(*lastPlaceholder)) {
        return joinable(lastPlaceholder);
    }
    if (!IsValidIndex(openPlaceholders, phaseOrder)) {
        return nullptr;
    }
    const OpenPlaceholder& open = openPlaceholders[phaseOrder];
    // A record that began collecting since would tell the two apart.
    const bool isCollectedAlike = !currentTrackingInfo || open.trackingChanges == trackingChanges;
    return open.run == openRun && isCollectedAlike && hasTheOrders(*open.placeholder) ? joinable(open.placeholder)
                                                                                      : nullptr;
}

// False when the pause adds nothing.
bool UIInteractionQueue::MakeRoomForPause(const UIInteraction& pause) {
    if (SecondsOf(pause) <= 0) {
        return false;
    }
    const auto rival = std::ranges::find_if(uiInteractions, [&](const UIInteractionPtr& other) {
        return other->GetType() == pause.GetType() && other->resolveOrder == pause.resolveOrder &&
               other->cascadeOrder == pause.cascadeOrder && other->phaseOrder == pause.phaseOrder;
    });
    if (rival == uiInteractions.end()) {
        return true;
    }
    if (SecondsOf(**rival) >= SecondsOf(pause)) {
        return false;
    }
    Retire(std::move(*rival));
    uiInteractions.erase(rival);
    lastPlaceholder = nullptr;
    ++openRun;
    return true;
}

void UIInteractionQueue::RunCommands(float deltaSeconds, BattleView* ui) {
    ++openRun;
    if (!std::exchange(isSorted, true)) {
        Sort();
    }
    do {
        NotifyRemovedTasks();
    } while (!uiInteractions.empty() && RunFrontCommand(deltaSeconds, ui));
}

// The order is total, so any sort gives the same queue. What stands before the first command queued out of order is
// sorted already, and what follows is most often a few commands: those alone are sorted, as plain pointers, and merged
// into the rest from the back, so that only the commands that they pass move.
void UIInteractionQueue::Sort() {
    const auto firstOutOfOrder = std::ranges::is_sorted_until(
        uiInteractions, [](const UIInteractionPtr& a, const UIInteractionPtr& b) { return a->RunsBefore(*b); });
    sortScratch.clear();
    for (auto command = firstOutOfOrder; command != uiInteractions.end(); ++command) {
        sortScratch.push_back(command->release());
    }
    std::ranges::sort(sortScratch, [](const UIInteraction* a, const UIInteraction* b) { return a->RunsBefore(*b); });
    // Each place written is free: either one of those taken out, or one whose command has moved further back already.
    auto write = uiInteractions.end();
    auto sorted = firstOutOfOrder;  // One past the last of the sorted commands that have not moved.
    for (size_t left = sortScratch.size(); left > 0;) {
        --write;
        if (sorted != uiInteractions.begin() && sortScratch[left - 1]->RunsBefore(**std::prev(sorted))) {
            --sorted;
            *write = std::move(*sorted);
        } else {
            write->reset(sortScratch[--left]);
        }
    }
}

bool UIInteractionQueue::RunFrontCommand(float deltaSeconds, BattleView* ui) {
    UIInteraction& command = *uiInteractions.front();
    // A command that throws is given up: it would throw again in every frame.
    bool isDone = true;
    running = &command;
    Guarded("a view command", [&] { isDone = command.Go(deltaSeconds, ui); });
    running = nullptr;
    if (removedWhileRunning) {
        removedWhileRunning.reset();
        return true;
    }
    if (isDone) {
        ++openRun;
        const int64_t taskID = command.GetUniqueID();
        if (&command == lastPlaceholder) {
            lastPlaceholder = nullptr;
        }
        uiInteractions.pop_front();
        NotifyTaskCompleted(taskID);
    }
    return isDone;
}

void UIInteractionQueue::NotifyRemovedTasks() {
    while (!removedTaskIDs.empty()) {
        const int64_t taskID = removedTaskIDs.front();
        removedTaskIDs.erase(removedTaskIDs.begin());
        NotifyTaskCompleted(taskID);
    }
}

void UIInteractionQueue::NotifyTaskCompleted(int64_t taskID) {
    if (trackingList.empty()) {
        return;
    }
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
    RemoveIf([](const UIInteraction&) { return true; });
    removedTaskIDs.clear();
    trackingList.clear();
    ++trackingListClears;
    currentTrackingInfo.reset();
    ++trackingChanges;
    lastUIInteractionPhase = UIInteractionPhase::None;
}

bool UIInteractionQueue::AnyCommandBlocksInput() const {
    return std::ranges::any_of(uiInteractions, &UIInteraction::BlocksInput);
}

std::string UIInteractionQueue::DescribeFrontCommand() const {
    if (uiInteractions.empty()) {
        return fmt::format("no command, {} tracking records", trackingList.size());
    }
    const UIInteraction& front = *uiInteractions.front();
    return fmt::format("{} (resolve {}, cascade {}, phase {}), first of {}", EnumName(front.GetType()),
                       front.resolveOrder, front.cascadeOrder,
                       EnumName(static_cast<UIInteractionPhase>(front.phaseOrder)), uiInteractions.size());
}

bool UIInteractionQueue::HasInQueue(Types types) const {
    return std::ranges::any_of(uiInteractions, [&](const auto& command) { return IsIn(types, command->GetType()); });
}

bool UIInteractionQueue::HasInQueue(Types types, std::vector<int64_t>& taskIDs) const {
    const size_t before = taskIDs.size();
    for (const UIInteractionPtr& command : uiInteractions) {
        if (IsIn(types, command->GetType())) {
            taskIDs.push_back(command->GetUniqueID());
        }
    }
    return taskIDs.size() > before;
}

template <class Test>
void UIInteractionQueue::RemoveIf(Test test) {
    for (UIInteractionPtr& command : uiInteractions) {
        if (test(*command)) {
            Retire(std::move(command));
        }
    }
    std::erase(uiInteractions, nullptr);
    lastPlaceholder = nullptr;
    ++openRun;
}

void UIInteractionQueue::Retire(UIInteractionPtr command) {
    if (currentTrackingInfo || !trackingList.empty()) {
        removedTaskIDs.push_back(command->GetUniqueID());
    }
    if (command.get() == running) {
        removedWhileRunning = std::move(command);
    }
}

void UIInteractionQueue::RemoveFromQueue(std::span<const UIInteraction* const> tasks) {
    RemoveIf([&](const UIInteraction& command) { return IsIn(tasks, &command); });
}

void UIInteractionQueue::PurgeInteractions(UIInteractionType type) {
    RemoveIf([&](const UIInteraction& command) { return command.GetType() == type; });
}

void UIInteractionQueue::PurgeSelectTileInteractions() {
    RemoveIf([](const UIInteraction& command) {
        return command.GetType() == UIInteractionType::UIISelectTile &&
               static_cast<const UIISelectTile&>(command).IsSelecting();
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
    for (const UIInteractionPtr& command : uiInteractions) {
        if (command->GetType() == type && static_cast<UIIWait&>(*command).Finished(loc)) {
            return;
        }
    }
}

void UIInteractionQueue::NotifyTileLocationChanged(TileLocation oldLoc, TileLocation newLoc) {
    for (const UIInteractionPtr& command : uiInteractions) {
        command->NotifyTileLocChanged(oldLoc, newLoc);
    }
}

}  // namespace tsr
