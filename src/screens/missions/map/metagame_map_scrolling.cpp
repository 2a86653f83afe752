#include "screens/missions/map/metagame_map.h"

#include <optional>

#include "app/ui/window_manager.h"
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

void MetagameMap::EnableManualScrolling(bool on) {
    SetChapterMapScrollRectEnabled(on && !bDisableManualScrolling);
}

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
    if (!CanScroll() || !pin || !mcMap) {
        ScrollToCentre(true);
        return;
    }
    const Vec3 where = pin->GetTransform().Position();
    const Vec3 map = mcMap->GetTransform().Position();
    const Vec3 mapLocal = mcMap->GetTransform().LocalPosition();
    // The map moves so that the pin comes to where the map's origin is drawn when it is not scrolled.
    mcMap->GetTransform().SetPosition(
        Vec3(map.x - mapLocal.x - (where.x - map.x), map.y - mapLocal.y - (where.y - map.y), 0));
    SetScrollPosition(Vec2(mcMap->GetTransform().LocalPosition()), false);
}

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
    if (target) {
        SetScrollPosition(target);
    } else {
        ScrollToCentre(false);
    }
}

void MetagameMap::SetDisableManualScrolling(bool disable) {
    bDisableManualScrolling = disable;
    if (disable) {
        SetChapterMapScrollRectEnabled(false);
    }
}

}  // namespace tsr
