#pragma once

#include <string>
#include <string_view>

#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

// What the leaderboard screens share inside this folder: null-tolerant setters for the view and the prize list, the
// navigation bar, the player's rank panel and the handling of the cancel binding.

namespace tsr::leaderboards::detail {

inline void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class T>
inline void ShowComponent(T* component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

inline void SetText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

inline void GoTo(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

inline std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

// Shows the navigation bar, in both layouts, with the tabs of the scores that the leaderboard has.
void ShowAvailableScores(SimpleAnimator* bar, SimpleAnimator* barWide, bool playerScores, bool allianceScores,
                         bool avAScores);

// The player's own rank, rating and wins above the list.
struct RankPanel {
    SceneObject* panel;
    engine::Label* ranking;
    engine::Label* rating;
    engine::Label* wins;
};
void ShowRankLoading(const RankPanel& rank);
void ShowRank(const RankPanel& rank, std::string_view ranking, std::string_view rating, std::string_view wins,
              bool useWins);
// Dashes for a rank that could not be read; the wins are left as they are.
void ShowRankFailed(const RankPanel& rank);

// Leaves the screen when `bindingName` is the cancel binding, with the back sound; answers whether it was.
bool GoBackOnCancel(std::string_view bindingName);

}  // namespace tsr::leaderboards::detail
