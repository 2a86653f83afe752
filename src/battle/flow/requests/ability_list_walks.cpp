/*
 * Keeps, per list and team, the placeholders that a walk queued together with the stamps that it
 * saw. The caller fills the shared `stamps` first, then a Recording takes them over and points
 * `recording` at its walk until it is destroyed.
 */
#include "battle/flow/requests/ability_list_walks.h"

#include <exception>

#include "battle/flow/queue/ui_interaction_queue.h"
#include "engine/base/checked.h"

namespace tsr {

AbilityListWalks::Recording::Recording(AbilityListWalks& owner, List list, int team, bool records)
    : walks(records ? &owner : nullptr), uncaughtExceptions(std::uncaught_exceptions()) {
    if (!records) {
        return;
    }
    Walk& walk = owner.WalkOf(list, team);
    // The swap hands over the new stamps without a copy and leaves the old buffer for the next
    // NewStamps to clear and fill.
    walk.seen.swap(owner.stamps);
    walk.from = owner.stampsFrom;
    walk.queued.clear();
    walk.isKept = true;
    owner.recording = &walk;
}

AbilityListWalks::Recording::~Recording() {
    if (!walks) {
        return;
    }
    // Compared with the count at the start, so that a walk made while another exception unwinds is
    // not dropped for that one.
    if (std::uncaught_exceptions() > uncaughtExceptions) {
        walks->recording->isKept = false;
    }
    walks->recording = nullptr;
}

AbilityListWalks::Walk& AbilityListWalks::WalkOf(List list, int team) {
    return At(At(walks, static_cast<int>(list)), team);
}

void AbilityListWalks::Record(UIInteractionPhase phase, UIInteractionType type) {
    std::vector<Placeholder>& queued = recording->queued;
    // Queued right behind one of its phase and orders, such a placeholder changes nothing.
    if (!queued.empty() && queued.back().phase == phase && phase != UIInteractionPhase::None &&
        UIInteractionQueue::JoinsAnyPlaceholder(queued.back().type) && UIInteractionQueue::JoinsAnyPlaceholder(type)) {
        return;
    }
    queued.push_back({phase, type});
}

void AbilityListWalks::Forget() {
    for (std::array<Walk, 2>& ofList : walks) {
        for (Walk& walk : ofList) {
            walk.isKept = false;
        }
    }
}

}  // namespace tsr
