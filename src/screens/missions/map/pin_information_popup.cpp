/*
 * Pages the content of a mission's information panel, sliding the old page out while the new one
 * comes in. The current index and the count of active pages are the shared state from which the
 * arrows, their bounce and the page markers are drawn. A move changes the index first, redraws
 * those controls, then starts the slide routine; while it runs, further moves are refused.
 * Enabling and disabling the popup both drop a running slide, and enabling puts the current page
 * back at its home position.
 */
#include "screens/missions/map/pin_information_popup.h"

#include <algorithm>

#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/missions/enemy_portrait.h"

namespace tsr {

// Registers the widgets of both base structs beside the paging settings. The handle of the running
// slide is left out, since it has meaning only while that slide runs.
TSR_TYPE(PinInformationPopup, OssaBehaviour) {
    TSR_FIELD(animator);
    TSR_FIELD(missionEnemy);
    TSR_FIELD(tabs);
    TSR_FIELD(missionEnemiesTop);
    TSR_FIELD(missionNameMC);
    TSR_FIELD(pvpPanel);
    TSR_FIELD(pvpDismiss);
    TSR_FIELD(pvpDismissBonus);
    TSR_FIELD(environmentBGParent);
    TSR_FIELD(environmentBGTop);
    TSR_FIELD(startMissionButton);
    TSR_FIELD(startMissionPointerButtonStates);
    TSR_FIELD(startMissionControllerButtonStates);
    TSR_FIELD(startMissionPointerButtonLabel);
    TSR_FIELD(dynamicScroller);
    TSR_FIELD(missionRewardsExampleItem);
    TSR_FIELD(missionNameMCPlayerNameTxtLabel);
    TSR_FIELD(missionNameMCAllianceNameTxt);
    TSR_FIELD(missionNameMCAllianceNameTxtLabel);
    TSR_FIELD(pvpDismissBonusAmountLabel);
    TSR_FIELD(pvpDismissButtonStates);
    TSR_FIELD(pvpDismissButtonStatesSkipCostSkipCost);
    TSR_FIELD(earnedRewards);
    TSR_FIELD(earnedRewardsText);
    TSR_FIELD(heroicModeOffButton);
    TSR_FIELD(heroicModeOnButton);
    TSR_FIELD(heroicModeOffCanvasGroup);
    TSR_FIELD(heroicModeOnCanvasGroup);
    TSR_FIELD(allowedCategoriesText);
    TSR_FIELD(baseObject);
    TSR_FIELD(baseAnimator);
    TSR_FIELD(eventScore);
    TSR_FIELD(eventScoreScoreLabel);
    TSR_FIELD(pvpInfoPanel);
    TSR_FIELD(pvpInfoPanelNumberOfTries);
    TSR_FIELD(waveInfoContainer);
    TSR_FIELD(waveInfoContainerWaveBannerContentsWaveBannerTxtLabel);
    TSR_FIELD(waveInfoContainerWaveBannerContentsWaveBannerTxtShadowLabel);
    TSR_FIELD(waveInfoContainerWaveLevelWaveLevelTxtLabel);
    TSR_FIELD(waveInfoContainerWaveLevelWaveBannerTxtShadowLabel);
    TSR_FIELD(waveInfoContainerWaveNewRewards);
    TSR_FIELD(waveInfoContainerWaveNewRewardNewRewardsTxtLabel);
    TSR_FIELD(waveInfoContainerWaveNewRewardLabel);
    TSR_FIELD(scoreRecharge);
    TSR_FIELD(scoreRechargeRechargeTimerMC);
    TSR_FIELD(scoreRechargeScoreRechargeTxt);
    TSR_FIELD(scoreRechargeFillBar);
    TSR_FIELD(scoreRechargeRechargeTimerMCLabel);
    TSR_FIELD(teamUpAnim);
    TSR_FIELD(factionAnim);
    TSR_FIELD(deployedAnim);
    TSR_FIELD(characterInfoPanel);
    TSR_FIELD(pages);
    TSR_FIELD(prevPageButton);
    TSR_FIELD(nextPageButton);
    TSR_FIELD(prevButtonBounce);
    TSR_FIELD(nextButtonBounce);
    TSR_FIELD(pagePips);
    TSR_FIELD(activePagePips);
    TSR_FIELD(loopPages);
    TSR_FIELD(pageHomePosition);
    TSR_FIELD(pageSlideDistance);
    TSR_FIELD(pageSlideDuration);
    TSR_FIELD(pageSlideCurve);
    TSR_FIELD(currPageIndex);
    TSR_METHOD(PreviousPage);
    TSR_METHOD(NextPage);
}

// A slide counts only while the popup is active and enabled, so a handle left on a disabled popup
// cannot block paging.
bool PinInformationPopup::pageSliding() const {
    return IsActiveAndEnabled() && pageSlideRoutine.IsRunning();
}

// Wraps the index by the number of pages, not of active ones: with three pages, -1 becomes 2 and 4
// becomes 1. The test for a non-empty list also keeps the loops from running forever on a count of
// zero.
void PinInformationPopup::OnEnable() {
    StopSlide();
    const int count = static_cast<int>(pages.size());
    if (count > 0) {
        while (currPageIndex < 0) {
            currPageIndex += count;
        }
        while (currPageIndex >= count) {
            currPageIndex -= count;
        }
        UpdateForCurrentPage(true);
    }
}

bool PinInformationPopup::HideCharacterInfo() {
    if (!characterInfoPanel || !characterInfoPanel->IsVisible()) {
        return false;
    }
    characterInfoPanel->Hide();
    return true;
}

// A slide cut off here can leave two pages active and away from home; the next OnEnable hides the
// others and places the current one.
void PinInformationPopup::OnDisable() {
    StopSlide();
}

void PinInformationPopup::StopSlide() {
    if (pageSlideRoutine.IsRunning()) {
        pageSlideRoutine.Stop();
    }
    pageSlideRoutine = {};
}

// With setPages the pages snap into place at once. Without it just the controls change, because
// SlidePages still needs the old page visible and moves both pages itself.
void PinInformationPopup::UpdateForCurrentPage(bool setPages) {
    if (setPages) {
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
            if (pages[i]) {
                pages[i]->SetActive(i == currPageIndex);
                if (i == currPageIndex) {
                    pages[i]->GetTransform().SetAnchoredPosition(pageHomePosition);
                }
            }
        }
    }
    // With three active pages and index 2, back is on and next is off; loopPages turns both on
    // whatever the index.
    const bool canGoBack = currPageIndex >= 1 || loopPages;
    const bool canGoOn = currPageIndex < activePageCount - 1 || loopPages;
    if (prevPageButton) {
        prevPageButton->SetInteractable(canGoBack);
    }
    if (prevButtonBounce) {
        prevButtonBounce->active(canGoBack);
    }
    if (nextPageButton) {
        nextPageButton->SetInteractable(canGoOn);
    }
    if (nextButtonBounce) {
        nextButtonBounce->active(canGoOn);
    }
    // The two marker lists are read in step, so the shorter one sets the limit. With five markers,
    // three active pages and index 1, the first three pagePips show and the second activePagePips
    // entry is lit.
    const size_t markers = std::min(pagePips.size(), activePagePips.size());
    for (size_t i = 0; i < markers; ++i) {
        pagePips[i]->SetActive(static_cast<int>(i) < activePageCount);
        activePagePips[i]->SetActive(static_cast<int>(i) == currPageIndex);
    }
}

// Searches from the last page back to the first one holding a portrait whose own active flag is
// set. Portraits on hidden pages are included, as a page not shown now still counts. If portraits
// are set on pages 0 and 1 of three, the count becomes 2.
void PinInformationPopup::RecalculateActivePageCount() {
    for (int i = static_cast<int>(pages.size()) - 1; i >= 0; --i) {
        if (!pages[i]) {
            continue;
        }
        for (EnemyPortrait* portrait : pages[i]->GetComponentsInChildren<EnemyPortrait>(Inactive::Include)) {
            if (portrait->Object().ActiveSelf()) {
                activePageCount = i + 1;
                return;
            }
        }
    }
}

// The index is used as given, without the wrapping of MoveByPages, and the direction follows from
// comparing it with the old one. Instant moves place the pages directly and start no routine.
void PinInformationPopup::GoToPageIndex(int index, bool instant) {
    if (pageSliding() || pages.empty()) {
        return;
    }
    const int previous = currPageIndex;
    currPageIndex = index;
    UpdateForCurrentPage(instant);
    if (!instant && index != previous) {
        pageSlideRoutine = StartRoutine(SlidePages(previous, index, index > previous));
    }
}

void PinInformationPopup::MoveByPages(int change) {
    if (pageSliding() || pages.size() < 2) {
        return;
    }
    // With no page counted there is nothing to wrap onto.
    if (activePageCount < 1) {
        return;
    }
    const int previous = currPageIndex;
    int next = previous + change;
    // Wraps within the active pages: with three of them, index 2 moved by 1 gives 3, then 0, and
    // index 0 moved by -1 gives 2.
    while (next < 0) {
        next += activePageCount;
    }
    while (next >= activePageCount) {
        next -= activePageCount;
    }
    // A move that wraps onto the page shown would slide it onto itself and leave it hidden.
    if (next == previous) {
        return;
    }
    currPageIndex = next;
    UpdateForCurrentPage(false);
    // The direction comes from the change, not from the indices, so going on from the last page to
    // the first still slides forwards.
    pageSlideRoutine = StartRoutine(SlidePages(previous, next, change > 0));
}

// Moves both pages together by one distance. Forwards with home at 0 and a distance of 1200, the
// next page starts at 1200 and ends at 0, while the current one goes from 0 to -1200. An index
// outside the list gives a null page, which is skipped.
Routine PinInformationPopup::SlidePages(int current, int next, bool forwards) {
    SceneObject* from = current >= 0 && current < static_cast<int>(pages.size()) ? pages[current].Get() : nullptr;
    SceneObject* to = next >= 0 && next < static_cast<int>(pages.size()) ? pages[next].Get() : nullptr;
    if (to) {
        to->SetActive(true);
    }
    const float direction = forwards ? 1.0f : -1.0f;
    const Vec2 start = pageHomePosition + Vec2{pageSlideDistance * direction, 0};
    const Vec2 target = pageHomePosition - Vec2{pageSlideDistance * direction, 0};
    const float startedAt = Clock::Time();
    for (;;) {
        // A slide of no length ends at once.
        const float t =
            pageSlideDuration > 0 ? std::clamp((Clock::Time() - startedAt) / pageSlideDuration, 0.0f, 1.0f) : 1.0f;
        // The clamp cuts off a curve that overshoots, so neither page passes its end position.
        const float e = std::clamp(pageSlideCurve.Evaluate(t), 0.0f, 1.0f);
        if (from) {
            from->GetTransform().SetAnchoredPosition(pageHomePosition + (target - pageHomePosition) * e);
        }
        if (to) {
            to->GetTransform().SetAnchoredPosition(start + (pageHomePosition - start) * e);
        }
        if (t >= 1) {
            break;
        }
        co_await NextFrame();
    }
    // The old page is hidden only after the last step, so it stays visible for the whole slide.
    if (from) {
        from->SetActive(false);
    }
    pageSlideRoutine = {};
}

}  // namespace tsr
