/*
 * Places the chapter map inside its viewport and controls whether the player may drag it. ScrollTo
 * either restores a given position or picks a mission's pin and aims at it. Aiming measures the
 * shown pins in the viewport's space, lets ShiftToShowPins choose a shift for each axis on its
 * own, and adds it to the map's local position. Both ways end in the Vec2 overload of
 * SetScrollPosition, which holds a locked axis at zero. While CanScroll is false, unforced
 * requests centre the map instead.
 */
#include "screens/missions/map/metagame_map.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/ui/window_manager.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/scroll_view.h"
#include "screens/missions/map/current_chapter.h"
#include "screens/missions/map/mission_pin.h"

namespace tsr {

void MetagameMap::SetChapterMapScrollRectEnabled(bool on) {
    if (oChapterMapScroller) {
        oChapterMapScroller->SetEnabled(on);
    }
}

bool MetagameMap::IsChapterMapScrollRectEnabled() const {
    return oChapterMapScroller && oChapterMapScroller->IsEnabled();
}

bool MetagameMap::CanScroll() const {
    return IsChapterMapScrollRectEnabled() && WindowManager::Mode().Value() == WindowMode::Portrait;
}

// The disable flag outranks the caller: while it is set, asking for scrolling here turns the
// scroller off.
void MetagameMap::EnableManualScrolling(bool on) {
    SetChapterMapScrollRectEnabled(on && !bDisableManualScrolling);
}

// Force skips the CanScroll test, but not the zeroing of axes the chapter does not scroll.
void MetagameMap::SetScrollPosition(Vec2 position, bool force) {
    if (!CanScroll() && !force) {
        ScrollToCentre(true);
        return;
    }
    const CurrentChapter* chapter = CurrentChapterShown();
    if (chapter && !chapter->scrollHorizontal) {
        position.x = 0;
    }
    if (chapter && !chapter->scrollVertical) {
        position.y = 0;
    }
    if (mcMap) {
        mcMap->GetTransform().SetLocalPosition(Vec3(position.x, position.y, 0));
    }
}

void MetagameMap::SetScrollPosition(const MissionPin* pin) {
    if (!CanScroll() || !mcMap || !oChapterMapScroller) {
        ScrollToCentre(true);
        return;
    }
    const Transform& view = oChapterMapScroller->Viewport();
    // The chapter's entrance grows its pins into place: they are measured where they come to rest.
    Transform* layer = PinContainer();
    const Vec3 entranceScale = layer ? layer->LocalScale() : Vec3(1);
    if (layer) {
        layer->SetLocalScale(Vec3(1));
    }
    std::vector<Rect> pins;
    // An index into pins, not into missionPinHolders: holders that show nothing are skipped, so
    // the two can differ.
    std::optional<size_t> target;
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        const MissionPin* shown = holder->pinParent ? holder->currentActivePin() : nullptr;
        if (!shown) {
            continue;
        }
        // Either pin of the holder matches, though the bounds measured are those of the one now
        // shown.
        if (pin && (holder->normalPin.Get() == pin || holder->heroicPin.Get() == pin)) {
            target = pins.size();
        }
        pins.push_back(BoundsWithChildrenIn(shown->GetTransform(), view));
    }
    // Put back once the measuring is done, so the entrance keeps the scale it had reached.
    if (layer) {
        layer->SetLocalScale(entranceScale);
    }
    const Rect viewRect = view.LocalRect();
    const Rect mapRect = BoundsIn(mcMap->GetTransform(), view);
    const CurrentChapter* chapter = CurrentChapterShown();
    Vec3 position = mcMap->GetTransform().LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis needs no shift, as the final SetScrollPosition call sets it to zero.
        if (chapter && !(axis == 0 ? chapter->scrollHorizontal : chapter->scrollVertical)) {
            continue;
        }
        std::vector<ViewSpan> spans;
        for (const Rect& rect : pins) {
            spans.push_back({rect.Min()[axis], rect.Max()[axis]});
        }
        // The map covers the view wherever it rests: it moves no further than its edges allow.
        const ViewSpan reach{viewRect.Max()[axis] - mapRect.Max()[axis], viewRect.Min()[axis] - mapRect.Min()[axis]};
        // With a view of 0 to 100 and a map of -50 to 250, reach runs from -150, where the far
        // edges meet, to 50, where the near edges meet.
        position[axis] += ShiftToShowPins(spans, target, {viewRect.Min()[axis], viewRect.Max()[axis]}, reach);
    }
    SetScrollPosition(Vec2(position.x, position.y), false);
}

float MetagameMap::ShiftToShowPins(const std::vector<ViewSpan>& pins, std::optional<size_t> target, ViewSpan view,
                                   ViewSpan reach) {
    const float viewMiddle = (view.from + view.to) / 2;
    // A map shorter than the view has crossed limits and is simply centred: view 0 to 100 and map
    // 20 to 60 give 40 and -20, so a shift of 10. Leaving here also keeps std::clamp below from
    // getting a low bound above its high one, which is undefined.
    if (reach.from > reach.to) {
        return (reach.from + reach.to) / 2;
    }
    // Towards the pin to play in the middle of the view, or with none the map's own middle, as near as its edges allow.
    const float towards =
        target && *target < pins.size()
            ? std::clamp(viewMiddle - (pins[*target].from + pins[*target].to) / 2, reach.from, reach.to)
            : (reach.from + reach.to) / 2;

    // The places worth trying: each pin's edge on either edge of the view, and each run of neighbouring pins in the
    // middle of the view.
    std::vector<float> candidates{towards};
    for (const ViewSpan& pin : pins) {
        // A pin beside an edge keeps a little way in from it, or out past it.
        candidates.push_back(view.from + kEdgeGap - pin.from);
        candidates.push_back(view.from - kEdgeGap - pin.to);
        candidates.push_back(view.to - kEdgeGap - pin.to);
        candidates.push_back(view.to + kEdgeGap - pin.from);
        // A pin is also paired with itself, which centres it alone. Pins at 10 to 30 and 60 to 80
        // in a view of 0 to 100 span 70, so they fit and give a shift of 50 - 45 = 5.
        for (const ViewSpan& other : pins) {
            const float from = std::min(pin.from, other.from), to = std::max(pin.to, other.to);
            if (to - from <= view.to - view.from) {
                candidates.push_back(viewMiddle - (from + to) / 2);
            }
        }
    }

    // The best leaves no pin cut by an edge, then shows the most pins whole, then moves least from the pin to play in
    // the middle; the pin to play is always whole when it can be.
    struct Score {
        // Set whenever the target is not whole, even if it lies fully out of view.
        bool targetCut = false;
        int cut = 0;
        int whole = 0;
        float distance = 0;
        // Less means better, which is why the count of whole pins compares the other way round.
        bool operator<(const Score& other) const {
            if (targetCut != other.targetCut) {
                return !targetCut;
            }
            if (cut != other.cut) {
                return cut < other.cut;
            }
            if (whole != other.whole) {
                return whole > other.whole;
            }
            return distance < other.distance;
        }
    };
    const auto scoreOf = [&](float shift) {
        Score score;
        score.distance = std::abs(shift - towards);
        for (size_t i = 0; i < pins.size(); ++i) {
            const float from = pins[i].from + shift, to = pins[i].to + shift;
            const bool whole = from >= view.from && to <= view.to;
            // Touching an edge is not being cut: in a view of 0 to 100, a pin at 100 to 120 is
            // gone and one at 80 to 100 is whole, while 90 to 110 is cut.
            const bool gone = to <= view.from || from >= view.to;
            score.whole += whole ? 1 : 0;
            score.cut += whole || gone ? 0 : 1;
            score.targetCut = score.targetCut || (target && i == *target && !whole);
        }
        return score;
    };
    float chosen = towards;
    Score best = scoreOf(towards);
    for (const float candidate : candidates) {
        if (candidate < reach.from || candidate > reach.to) {
            continue;
        }
        const Score score = scoreOf(candidate);
        // Only a strictly better score wins, so a tie keeps the earlier choice, starting with
        // towards.
        if (score < best) {
            chosen = candidate;
            best = score;
        }
    }
    return chosen;
}

// Empty when the map cannot scroll, which ScrollTo takes as a request to choose a pin itself.
std::optional<Vec2> MetagameMap::GetScrollPosition() const {
    if (!CanScroll() || !mcMap) {
        return std::nullopt;
    }
    const Vec3 local = mcMap->GetTransform().LocalPosition();
    return Vec2(local.x, local.y);
}

void MetagameMap::ScrollTo(const std::optional<Vec2>& position) {
    if (position) {
        SetScrollPosition(*position, false);
        return;
    }
    const auto pinOf = [&](const MissionDisplayInfoHolder&, int index) { return PinOf(static_cast<size_t>(index)); };
    MissionPin* target = nullptr;
    // The first pass wants a mission that can start, the second settles for one not locked by
    // exclusion. A wanted record whose pin is null does not end the search.
    for (int pass = 0; pass < 2 && !target; ++pass) {
        for (size_t i = 0; i < missionDisplays.size() && !target; ++i) {
            const MissionDisplayInfoHolder& record = *missionDisplays[i];
            if (record.hasBeenReset || record.abMissionIsPVP || record.abMissionIsCompleted || record.isLoadBearing) {
                continue;
            }
            const bool wanted = pass == 0 ? record.abMissionCanStart : !record.abMissionIsLockedByExclusion;
            if (wanted) {
                target = pinOf(record, static_cast<int>(i));
            }
        }
    }
    // The target may still be null; the shown pins are then fitted around the map's own middle.
    SetScrollPosition(target);
}

// Clearing the flag does not turn scrolling back on: that takes a later
// EnableManualScrolling(true).
void MetagameMap::SetDisableManualScrolling(bool disable) {
    bDisableManualScrolling = disable;
    if (disable) {
        SetChapterMapScrollRectEnabled(false);
    }
}

}  // namespace tsr
