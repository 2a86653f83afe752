#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/flow/queue/ui_interaction_type.h"
#include "battle/flow/ui_interaction_phase.h"
#include "engine/base/checked.h"

namespace tsr {

// With no view, a walk of a team's ability list only queues placeholders, and which ones follows from nothing but the
// characters that it sees, as their ability-list stamps tell. These are what the last walk of each list and team
// queued, and the stamps that it saw, so that a walk that would see the same stamps queues the same again without
// walking. A run of placeholders of one phase is kept as its first: the queue takes the others into the first.
class AbilityListWalks {
public:
    enum class List { NamesAndDescriptions, Colors, CostsAndActiveStatus };
    struct Placeholder {
        UIInteractionPhase phase;
        UIInteractionType type;
    };
    using Stamps = std::vector<std::uint64_t>;
    // What the stamps that a walk sees follow from, each a count that grows as it changes: while none has changed since
    // a walk saw its stamps, a walk would see the same again.
    struct Sources {
        const void* rules = nullptr;
        std::uint64_t lineUpChanges = 0;
        std::uint64_t abilityListChanges = 0;
        int numCharacters = 0;
        bool operator==(const Sources&) const = default;
    };

    // Collects what is queued while it lives, for the walk that saw the stamps, unless it records nothing (for a view).
    // A walk that throws, or queues anything but placeholders, is not kept.
    class Recording {
    public:
        Recording(AbilityListWalks& owner, List list, int team, bool records);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        AbilityListWalks* walks;
        int uncaughtExceptions;
    };

    // To be filled with the stamps that a walk sees from `sources`, for the Recording of it.
    Stamps& NewStamps(const Sources& sources) {
        stamps.clear();
        stampsFrom = sources;
        return stamps;
    }
    // What the last walk of the list for the team queued, if it saw the stamps that `stampsSeen(visit)` calls `visit`
    // with in turn (up to the first for which `visit` returns false), and if reuse is on. Else null. Most walks see
    // again what the last one saw, and so need no list of what they see; most see it from the same sources, and so
    // need not look at the stamps either.
    template <class StampsSeen>
    const std::vector<Placeholder>* Find(List list, int team, const Sources& sources, StampsSeen stampsSeen) {
        if (const std::vector<Placeholder>* queued = FindFromSameSources(list, team, sources)) {
            return queued;
        }
        Walk& walk = At(At(walks, static_cast<int>(list)), team);
        if (!reuses || !walk.isKept) {
            return nullptr;
        }
        size_t next = 0;
        const bool same =
            stampsSeen([&](std::uint64_t stamp) { return next < walk.seen.size() && walk.seen[next++] == stamp; });
        if (!same || next != walk.seen.size()) {
            return nullptr;
        }
        walk.from = sources;
        return &walk.queued;
    }

    // The same, for a walk that saw its stamps from the same sources only: no stamp needs to be looked at.
    const std::vector<Placeholder>* FindFromSameSources(List list, int team, const Sources& sources) const {
        const Walk& walk = At(At(walks, static_cast<int>(list)), team);
        return reuses && walk.isKept && walk.from == sources ? &walk.queued : nullptr;
    }

    // Called by the queue for each placeholder, and for any other command: the whole battle's, so they are cheap while
    // nothing records.
    void NotePlaceholder(UIInteractionPhase phase, UIInteractionType type) {
        if (recording) {
            Record(phase, type);
        }
    }
    void NoteCommand() {
        if (recording) {
            recording->isKept = false;
        }
    }

    // Forgets every walk, as a new battle begins.
    void Forget();
    // For the test that compares a battle with reuse and one without.
    void SetReuses(bool value) { reuses = value; }

private:
    struct Walk {
        Stamps seen;
        Sources from;
        std::vector<Placeholder> queued;
        bool isKept = false;
    };

    Walk& WalkOf(List list, int team);
    void Record(UIInteractionPhase phase, UIInteractionType type);

    std::array<std::array<Walk, 2>, 3> walks;
    Stamps stamps;
    Sources stampsFrom;
    Walk* recording = nullptr;
    bool reuses = true;
};

}  // namespace tsr
