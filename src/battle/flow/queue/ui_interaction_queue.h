#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "battle/flow/queue/ui_interaction.h"
#include "battle/flow/queue/ui_interaction_tracking_info.h"

namespace tsr {

// A command's place in the queue: the orders that it runs by, its id, and the command itself, or none for a
// placeholder, which only holds a draw's place and is done as soon as it comes to the front. Placeholders are most of
// what a battle with no view queues, so they are plain entries of the queue's own array.
struct QueuedCommand {
    UIInteractionType GetType() const { return type; }
    int64_t GetUniqueID() const { return uniqueID; }
    bool HasTheOrders(int resolve, int cascade, int phase) const {
        return resolveOrder == resolve && cascadeOrder == cascade && phaseOrder == phase;
    }
    // By resolve, cascade, phase and creation order. Sorting the queue asks this thousands of times a battle.
    bool RunsBefore(const QueuedCommand& other) const {
        return std::tie(resolveOrder, cascadeOrder, phaseOrder, creationOrder) <
               std::tie(other.resolveOrder, other.cascadeOrder, other.phaseOrder, other.creationOrder);
    }

    int resolveOrder = 0;
    int cascadeOrder = 0;
    int phaseOrder = 0;
    UIInteractionType type = UIInteractionType::Unknown;
    int64_t creationOrder = 0;
    int64_t uniqueID = 0;
    UIInteraction* command = nullptr;  // Owned by the queue.
};

// The view commands that have yet to finish, and the records that wait for them. A command or a callback may do
// anything to the queue while it runs.
class UIInteractionQueue {
public:
    using Types = std::initializer_list<UIInteractionType>;
    using WaitTypes = std::initializer_list<UIInteractionWaitType>;

    UIInteractionQueue() = default;
    ~UIInteractionQueue();
    UIInteractionQueue(const UIInteractionQueue&) = delete;
    UIInteractionQueue& operator=(const UIInteractionQueue&) = delete;

    // Phase None stands for the phase of the command before. Of the pauses with the same three orders only the longest
    // stays, and one of no length is dropped.
    void Append(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, UIInteractionPtr&& command);
    // A command that only holds a draw's place, as a battle with no view queues for each of its draws. One that would
    // stand right behind a placeholder of the same type and orders is taken into that one: the two would run one
    // after the other, and no question of the queue tells them apart. So is one of another type, unless either is a
    // draw that the battle looks for by its type (a banner, the tile panel, a selection): nothing else asks for one.
    // One also joins the last placeholder of its phase, if it has the same orders and has been queued since the last
    // sort with only other placeholders behind it, while no record is collecting or the same one has been since it was
    // queued: sorted, the two stand side by side, and until then they are among placeholders that all finish in the
    // one step, which only that record waits for.
    void AppendPlaceholder(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, UIInteractionType type) {
        if (phase != UIInteractionPhase::None) {
            lastUIInteractionPhase = phase;
        }
        // Most requests join the placeholder queued last, so that case is worked out here.
        const int phaseOrder = GetPhaseOrderFromPhaseSettings(lastUIInteractionPhase);
        if (!currentTrackingInfo && lastPlaceholder.Joins(resolveOrder, cascadeOrder, phaseOrder, type)) {
            return;
        }
        AppendOrJoinPlaceholder(resolveOrder, cascadeOrder, phaseOrder, type);
    }
    // Whether a placeholder of the type shares one with any other such type: all but those of the draws that the
    // battle looks for by their type (the banners that it spaces, and the ones that a swap purges) do.
    static bool JoinsAnyPlaceholder(UIInteractionType type) {
        using enum UIInteractionType;
        return type != UIIAbilityActivatedMessage && type != UIITileInfoPanel && type != UIISelectTile;
    }
    // With no view, each tile wait holds the queue for one frame. One that would stand right behind another of the same
    // orders that has not started, with the same record collecting, only holds that one a frame longer: the two would
    // run one after the other, a frame each, and no question of a battle with no view tells them apart. False, with
    // nothing done, where it would stand anywhere else. `waits` such waits in a row, with nothing queued between them,
    // hold it as many frames longer: where the first would be taken in, so would each of the others.
    bool ExtendLastTileWait(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, int waits = 1);
    // One frame: sorts, and runs from the front up to the first command that is not done. What is queued meanwhile
    // stays at the back until the next frame. True when the queue is empty then.
    bool RunCommands(float deltaSeconds, BattleView* ui);
    // Forgets everything, and calls nobody.
    void ClearQueue();

    // Front first.
    std::span<const QueuedCommand> GetQueue() const { return {uiInteractions.begin() + front, uiInteractions.end()}; }
    bool IsQueueEmpty() const { return IsEmpty() && removedTaskIDs.empty(); }
    bool AnyCommandBlocksInput() const;
    // For the report of a battle that is stuck.
    std::string DescribeFrontCommand() const;
    static int GetPhaseOrderFromPhaseSettings(UIInteractionPhase phase) { return static_cast<int>(phase); }

    // The running command counts as queued.
    bool HasInQueue(UIInteractionType type) const { return HasInQueue({type}); }
    bool HasInQueue(Types types) const;
    // Appends the ids of those commands.
    bool HasInQueue(Types types, std::vector<int64_t>& taskIDs) const;

    // A command that is taken out counts as finished for the records that wait for it.
    void RemoveFromQueue(std::span<const UIInteraction* const> tasks);
    void PurgeInteractions(UIInteractionType type);
    void PurgeTileInfoPanelInteractions() { PurgeInteractions(UIInteractionType::UIITileInfoPanel); }
    // Deselections stay.
    void PurgeSelectTileInteractions();

    // A copy of `info` collects the ids of what is queued from now on, up to the next start or until it has finished:
    // stopping only makes it wait.
    void StartTrackingUITasks(const UIInteractionTrackingInfo& info);
    void StopTrackingUITasks();
    // For a record that has its ids already.
    void AddTrackingForUITasks(UIInteractionTrackingInfo info);
    bool IsWaitingForTrackedUITasks(UIInteractionWaitType type) const { return IsWaitingForTrackedUITasks({type}); }
    bool IsWaitingForTrackedUITasks(WaitTypes types) const;
    // Appends the ids that those records wait for, each once.
    bool IsWaitingForTrackedUITasks(WaitTypes types, std::vector<int64_t>& taskIDs) const;

    // The tile view's reports. Each releases the first wait for that cell that is still held.
    void FinishedClearTile(int col, int row) { FinishWait(UIInteractionType::UIIWaitForFinishedClearTile, {col, row}); }
    void FinishedDropTile(int col, int row) { FinishWait(UIInteractionType::UIIWaitForFinishedDropTile, {col, row}); }
    void FinishedMoveTile(int col, int row) { FinishWait(UIInteractionType::UIIWaitForFinishedMoveTile, {col, row}); }
    void NotifyTileLocationChanged(TileLocation oldLoc, TileLocation newLoc);

protected:
    UIInteractionPhase lastUIInteractionPhase = UIInteractionPhase::None;

private:
    using TrackingPtr = std::shared_ptr<UIInteractionTrackingInfo>;
    using Entries = std::vector<QueuedCommand>;

    // Asked a few times for each command that runs: the places compared cost less than the count.
    bool IsEmpty() const { return uiInteractions.begin() + static_cast<std::ptrdiff_t>(front) == uiInteractions.end(); }
    Entries::iterator First() { return uiInteractions.begin() + static_cast<std::ptrdiff_t>(front); }
    bool Enqueue(UIInteractionPhase phase, int resolveOrder, int cascadeOrder, UIInteractionPtr&& command);
    // Each placeholder and command passes here, and each finishes through PopFront: worked out in place, the two cost
    // a battle fewer instructions than the calls would.
    [[gnu::always_inline]] void Push(const QueuedCommand& entry) {
        if (currentTrackingInfo) {
            currentTrackingInfo->taskIDs.push_back(entry.uniqueID);
        }
        if (unsortedFrom == kSorted && !IsEmpty() && !uiInteractions.back().RunsBefore(entry)) {
            unsortedFrom = uiInteractions.size();
        }
        uiInteractions.push_back(entry);
        trackingChangesAtLastAppend = trackingChanges;
    }
    void AppendOrJoinPlaceholder(int resolveOrder, int cascadeOrder, int phaseOrder, UIInteractionType type);
    int64_t PlaceholderToJoin(int resolveOrder, int cascadeOrder, int phaseOrder, UIInteractionType type) const;
    bool MakeRoomForPause(const QueuedCommand& pause);
    template <class Test>
    void RemoveIf(Test test);
    void Retire(QueuedCommand& entry);
    [[gnu::always_inline]] void PopFront();
    [[gnu::always_inline]] void FrontMoved();
    bool RunFromFront(float deltaSeconds, BattleView* ui);
    void FinishPlaceholdersAtFront();
    void Sort();
    [[gnu::always_inline]] bool RunFrontCommand(float deltaSeconds, BattleView* ui);
    void NotifyRemovedTasks();
    // Most commands finish while no record waits.
    void NotifyTaskCompleted(int64_t taskID) {
        if (!trackingList.empty()) {
            NotifyTrackingRecords(taskID);
        }
    }
    void NotifyTrackingRecords(int64_t taskID);
    void FinishWait(UIInteractionType type, TileLocation loc);

    // The queue is what stands from `front` on: what is before it has run. The array is kept, so that a battle takes
    // memory for it only while the queue is longer than it has been.
    Entries uiInteractions;
    std::size_t front = 0;
    // What stands from `front` up to this place is sorted. The sort begins its search for the first command out of
    // order there.
    static constexpr std::size_t kSorted = SIZE_MAX;
    std::size_t unsortedFrom = kSorted;
    void NoteRemovedAt(std::size_t index) {
        if (unsortedFrom != kSorted) {
            unsortedFrom = std::min(unsortedFrom, index);
        }
    }
    TrackingPtr currentTrackingInfo;
    std::vector<TrackingPtr> trackingList;
    std::uint64_t trackingListClears = 0;
    std::vector<int64_t> removedTaskIDs;  // Their records are told in the run step.
    const UIInteraction* running = nullptr;
    // A placeholder that is queued, and what another one needs to join it.
    struct HeldPlaceholder {
        // A placeholder of `type` with the orders given would stand right beside this one.
        bool Joins(int resolve, int cascade, int phase, UIInteractionType added) const {
            // The banner spacing counts these messages one by one.
            return uniqueID != 0 && resolveOrder == resolve && cascadeOrder == cascade && phaseOrder == phase &&
                   added != UIInteractionType::UIIAbilityActivatedMessage &&
                   (type == added || (JoinsAnyPlaceholder(type) && JoinsAnyPlaceholder(added)));
        }

        int64_t uniqueID = 0;  // None when 0.
        int resolveOrder = 0;
        int cascadeOrder = 0;
        int phaseOrder = 0;
        UIInteractionType type = UIInteractionType::Unknown;
    };
    HeldPlaceholder lastPlaceholder;  // When it is the last command queued.
    // The last placeholder of each phase queued since the last sort, the last command of another kind and the last one
    // that finished: those of an earlier run are closed.
    struct OpenPlaceholder {
        HeldPlaceholder placeholder;
        std::uint64_t run = 0;
        std::uint64_t trackingChanges = 0;  // When it was queued.
    };
    std::array<OpenPlaceholder, static_cast<int>(UIInteractionPhase::EndOfBattle) + 1> openPlaceholders{};
    std::uint64_t openRun = 1;
    // Counts the records that began collecting or were added, and holds the count when the last command was queued.
    std::uint64_t trackingChanges = 0;
    std::uint64_t trackingChangesAtLastAppend = 0;
    UIInteractionPtr removedWhileRunning;
};

}  // namespace tsr
