/*
 * Builds a battle character card from its template, switches it to its comic state, and checks the
 * labels its cover's animators carry. The helper finds the cover by object name in the scene, not
 * through the card, so the card must be instantiated first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/comics/comic_cover_widget.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The labels that the support's cover shows.
std::vector<std::string> CoverLabels() {
    const ComicCoverWidget& cover = Deref(Deref(SceneObject::Find("mcSupportCover")).GetComponent<ComicCoverWidget>());
    std::vector<std::string> labels;
    for (const SimpleAnimator* animator : cover.GetComponentsInChildren<SimpleAnimator>()) {
        // An animator under an inactive object is skipped, so a hidden look's label can't satisfy
        // the test.
        if (animator->Object().ActiveInHierarchy()) {
            labels.push_back(animator->Label());
        }
    }
    return labels;
}

TEST(CharacterCard, TheSupportsCoverWearsTheSupportLookWithItsRankAsStarsAndShowsNoLevel) {
    TestUI ui;
    CharacterInfoPanel& card =
        Deref(Templates::Instantiate("battle/character_info", &ui.Root()).GetComponent<CharacterInfoPanel>());
    card.UpdateComicState(true);
    card.SetSupportRankValue(3);
    card.SetMissionBonusDisplay(true, "Chapter");
    // A snapshot, so it has to follow all three setters; rank 3 above becomes "3StarSupport"
    // below.
    const std::vector<std::string> labels = CoverLabels();
    EXPECT_NE(std::ranges::find(labels, "3StarSupport"), labels.end());
    EXPECT_NE(std::ranges::find(labels, "NoLevel"), labels.end());
    EXPECT_NE(std::ranges::find(labels, "11"), labels.end()) << "the support's rim";

    // The same card is switched back, which must hide the cover again.
    card.UpdateComicState(false);
    EXPECT_FALSE(TestUI::Shows("mcSupportCover"));
}

}  // namespace
}  // namespace tsr
