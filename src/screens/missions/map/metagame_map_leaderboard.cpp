// The chapter map's leaderboard box, its versus shield and the tournament buy-in panel.

#include <algorithm>
#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/missions/map/current_chapter.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {
namespace {

using SceneObjects::Show;

// The text goes between the tags unescaped, so "12" becomes "<b>12</b>" and any markup in it stays
// live. Text from outside must pass through RichText::Escape before it comes here, as the event's
// name does in SetLeaderboardInfo.
std::string BoldText(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

}  // namespace

// The base only swaps a window's layout animator, which this screen does not have: its twins follow the mode.
void MetagameMap::OnWindowModeChanged(WindowMode mode) {
    // The setters below write through this pointer, so they reach only the twin of the current
    // mode. It must move before the visibility update, which shows the twin it points to and hides
    // the other one.
    leaderboard = mode == WindowMode::Portrait ? &leaderboardVertical : &leaderboardHorizontal;
    UpdateLeaderboardButtonVisibility();
}

// Gives the twin that the pointer does not name. It compares addresses, so it stays right after a
// mode change without a second pointer to keep in step.
MetagameMap::LeaderboardData& MetagameMap::OtherLeaderboard() {
    return leaderboard == &leaderboardVertical ? leaderboardHorizontal : leaderboardVertical;
}

void MetagameMap::UpdateLeaderboardButtonVisibility() {
    const CurrentChapter* chapter = CurrentChapterShown();
    // The popup reference and its base object may both be unset; either case counts as no popup
    // open, and the tests run in this order so that nothing unset is followed.
    const bool popupOpen = oPip && oPip->baseObject && oPip->baseObject->ActiveSelf();
    // Four things must hold together: no pin popup is open, a chapter is shown, its object is
    // active and it has a leaderboard event. This method doesn't watch them, so it must be called
    // again when one of them changes.
    const bool shown = !popupOpen && chapter && chapter->Object().ActiveSelf() && bHasLeaderboardEvent;
    Show(leaderboard->button, shown);
    Show(leaderboard->root, shown);
    Show(leaderboard->eventName, shown);
    Show(leaderboard->btnGotoPlayerRank, shown);
    // The twin of the other mode is hidden whatever the state is, so the two boxes are not on the
    // screen together after the window turns.
    LeaderboardData& other = OtherLeaderboard();
    Show(other.button, false);
    Show(other.root, false);
    Show(other.eventName, false);
    Show(other.btnGotoPlayerRank, false);
}

void MetagameMap::SetHasLeaderboardEvent(bool has) {
    bHasLeaderboardEvent = has;
    UpdateLeaderboardButtonVisibility();
}

void MetagameMap::SetLeaderboardInfo(const std::string& resourceIcon, float completionRatio, int64_t targetScore,
                                     int64_t targetScoreProgress, const std::string& scoreTargetFrame, int targetRound,
                                     const std::string& countdownMessage, const std::string& leaderboardName,
                                     const std::string& allianceAlertTarget) {
    // Kept because the pins take the same type in the loop further down.
    sLeaderboardType = resourceIcon;
    sLeaderboardScoreTargetFrame = scoreTargetFrame;
    // A target of zero or an empty frame name means the event has no score target. The block is
    // then skipped and its clips keep the state they had, since this method shows them but does
    // not hide them.
    if (targetScore != 0 && !scoreTargetFrame.empty()) {
        mcScoreTargetProgress->GotoAndStopByLabel(scoreTargetFrame);
        // The bar's own switch is enough here: a bar that is on under a parent that is off still
        // gets its text and its fill.
        if (mcFillBar->Object().ActiveInHierarchy() || mcFillBar->Object().ActiveSelf()) {
            txtTargetScore->SetText(
                LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ScoreTarget", "${Target}",
                                                        LocalizationManager::FormatNumber(targetScoreProgress) + " / " +
                                                            LocalizationManager::FormatNumber(targetScore)));
            // Progress can pass the target, so the ratio is capped at the end of the bar: 1.25
            // stops at 1, while 0.4 stays 0.4.
            mcFillBar->GotoAndStop(std::min(completionRatio, 1.0f));
            Show(mcScoreTargetProgress, true);
        }
        // Round 0 is a real round and is shown; a negative number means that there is no round to
        // show.
        if (targetRound >= 0) {
            mcScoreTargetRoundTextLabel->SetText(LocalizationManager::LocalizeAndReplace(
                "UI_MetagameMap_Round", "${Round}", std::to_string(targetRound)));
            Show(mcScoreTargetRoundText, true);
            Show(mcScoreTargetRoundBG, true);
        }
    }
    // The countdown does not depend on the score target: an event with a target of zero still gets
    // it when both the frame and the message are given.
    if (!scoreTargetFrame.empty() && !countdownMessage.empty()) {
        mcEventCountdown->GotoAndStopByLabel(scoreTargetFrame);
        mcEventCountdownNewMissionsCountdownLabel->SetText(countdownMessage);
        Show(mcEventCountdown, true);
    }
    EventDisplayManager::DynamicReplaceResourceIcon(resourceIcon, leaderboard->resourceIcon.Get());
    EventDisplayManager::DynamicReplaceResourceIcon(resourceIcon, mcInfoResourceIcon.Get());
    EventDisplayManager::DynamicReplaceResourceIcon(resourceIcon, mcEventResourceIcon.Get());
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        // A location may hold a normal pin, a heroic pin or both, so each is tested before it is
        // told the type.
        for (MissionPin* pin : {holder->normalPin.Get(), holder->heroicPin.Get()}) {
            if (pin) {
                pin->SetLeaderboardType(sLeaderboardType);
            }
        }
    }
    // The event's name comes from the server: it is shown as written.
    const std::string name = BoldText(RichText::Escape(leaderboardName));
    leaderboard->eventNameLabel->SetText(name);
    leaderboard->eventNameShadowLabel->SetText(name);
    // An empty target means there is nothing to alert the alliance about, and the button is
    // hidden.
    Show(leaderboard->alertYourAlliance, !allianceAlertTarget.empty());
    if (leaderboard->alertYourAlliance) {
        // Undoes the lock that OnAlertAllianceClicked puts on the button, so that new leaderboard
        // information makes it usable again.
        leaderboard->alertYourAlliance->SetInteractable(true);
    }
}

void MetagameMap::SetLeaderboardRankUnregistered(bool isPvp) {
    // Sends the next click on the rank button to the registration screen instead of the list.
    isRegistered = false;
    LeaderboardData& box = *leaderboard;
    // A player with no rank yet has no figures: their captions go with them, rather than stand beside a dash.
    Show(box.pvpRanking, false);
    Show(box.scoreCaption, false);
    // The rating's label is borrowed for the battle caption in versus events. SetLeaderboardRank
    // writes the rating over it once the player has a rank.
    Show(box.scorePvpRatingNumber, isPvp);
    if (isPvp) {
        box.scorePvpRatingNumber->SetText(BoldText(LocalizationManager::Localize("UI_MetagameMap_PVPBattle")));
    }
    Show(box.winCount, false);
    box.animator->GotoAndStopByLabel("PlayerOnlyStats");
}

void MetagameMap::SetLeaderboardRank(const std::string& ranking, const std::string& rating, const std::string& wins,
                                     bool useWins, bool, bool allianceRewards, bool hasAlliance,
                                     const std::string& allianceRanking, const std::string& allianceRating) {
    // From here a click on the rank button opens the list at the player's place.
    isRegistered = true;
    LeaderboardData& box = *leaderboard;
    // A figure that the server has not given comes as a dash: its row is not shown, caption and all.
    Show(box.pvpRanking, ranking != "-");
    // The text is written even when the row is hidden, so no earlier player figure is left in the
    // label for the next time it shows.
    box.rankingPvpRatingNumber->SetText(BoldText(ranking));
    Show(box.scorePvpRatingNumber, rating != "-");
    Show(box.scoreCaption, rating != "-");
    box.scorePvpRatingNumber->SetText(BoldText(rating));
    Show(box.winCount, useWins);
    // The win count arrives as text, so the singular is chosen by comparing with "1": "1" takes
    // the singular line, while "0" and "12" take the plural one.
    if (useWins) {
        box.winCountText->SetText(BoldText(LocalizationManager::LocalizeAndReplace(
            wins == "1" ? "UI_MetagameMap_WinCount_Singular" : "UI_MetagameMap_WinCount", "${Wins}", wins)));
    }
    // The frame decides whether the alliance figures have a place in the layout, so they are
    // filled only on "AllStats".
    box.animator->GotoAndStopByLabel(allianceRewards ? "AllStats" : "PlayerOnlyStats");
    if (allianceRewards) {
        // The event rewards alliances but this player has none: both figures become dashes,
        // whatever was passed for them.
        box.allianceLeaderboardPVPRanking->SetText(BoldText(hasAlliance ? allianceRanking : "-"));
        box.allianceLeaderboardPVPScore->SetText(BoldText(hasAlliance ? allianceRating : "-"));
    }
}

void MetagameMap::SetLeaderboardRankLoading(bool allianceRewards) {
    // Loading counts as registered, so a click made before the rank arrives opens the list and not
    // the registration.
    isRegistered = true;
    LeaderboardData& box = *leaderboard;
    // Until the rank comes, the rank and the score are not shown, captions and all.
    Show(box.pvpRanking, false);
    Show(box.scorePvpRatingNumber, false);
    Show(box.scoreCaption, false);
    box.animator->GotoAndStopByLabel(allianceRewards ? "AllStats" : "PlayerOnlyStats");
    if (allianceRewards) {
        // The alliance part keeps its place while loading and shows dashes, unlike the player's
        // own rank and score, which are hidden.
        box.allianceLeaderboardPVPRanking->SetText(BoldText("-"));
        box.allianceLeaderboardPVPScore->SetText(BoldText("-"));
    }
}

// A failed request looks the same as one still loading: the player stays registered and the
// figures stay hidden until SetLeaderboardRank brings them.
void MetagameMap::SetLeaderboardRankFailed(bool allianceRewards) {
    SetLeaderboardRankLoading(allianceRewards);
}

void MetagameMap::OnGotoPlayerRankClicked() {
    // The flag is set by whichever of the rank methods ran last, so the click follows the latest
    // known state of the player.
    if (isRegistered) {
        ShowLeaderboardsList(true);
    } else {
        UIMovieHelpers::ShowPVPRegistration();
    }
}

void MetagameMap::OnAlertAllianceClicked() {
    if (leaderboard->alertYourAlliance) {
        // Locked before the alert goes out, so a second click can't send it again.
        // SetLeaderboardInfo unlocks it.
        leaderboard->alertYourAlliance->SetInteractable(false);
    }
    AlertAlliance();
}

void MetagameMap::UpdateEventTimeLeft(const std::string& text) {
    LeaderboardData& box = *leaderboard;
    // Empty text means there is no time to show: the counter and its icon go together.
    Show(box.timeLeftCounter, !text.empty());
    if (!text.empty()) {
        // The portrait box has one label for caption and time, so they are joined with a space.
        // The other layout writes the time alone into its own label.
        if (WindowManager::Mode().Value() == WindowMode::Portrait) {
            box.timeLeftCounterLabel->SetText(LocalizationManager::Localize("UI_LeaderboardsMain_TimeToComplete") +
                                              " " + text);
        } else {
            box.timeLeftCounterTimeLeftTxt->SetText(text);
        }
    }
    Show(box.timeLeftIcon, !text.empty());
}

void MetagameMap::SetShieldActiveState(bool shielded) {
    // Remembered even when the box has no shield clip to move.
    bShieldActive = shielded;
    if (leaderboard->shieldStates) {
        leaderboard->shieldStates->GotoAndStopByLabel(shielded ? "Equipped" : "Buy");
    }
}

void MetagameMap::SetShieldDisplayText(const std::string& text) {
    leaderboard->btnShieldDisplayStatus->SetText(text);
}

void MetagameMap::SetShieldDisplayVisibility(bool visible) {
    Show(leaderboard->btnShieldDisplay, visible);
    Show(leaderboard->shieldStatus, visible);
}

// Resets the buy-in panel, then either hides it or fills it. It clears the pictures and the text
// overlays, so the AddBuyIn methods, SetBuyInTextOverlay and SetBuyInBackgroundFrame must be
// called after it. The last two strings are not used.
void MetagameMap::SetBuyInState(bool buyIn, bool boughtIn, int64_t heroPointCost, int64_t upgradeCurrencyCost,
                                const std::string& title, const std::string& description, const std::string&,
                                const std::string&) {
    // The list holds the images that AddDynamicImageHelper filled. Their sprites are emptied
    // before the list is cleared, since afterwards nothing would tell which images still carry a
    // picture of the former tournament.
    for (const Ref<Image>& image : aDynamicAnteBitmaps) {
        if (image) {
            AssetReferenceLoader::SetSprite(*image, SpriteReference());
        }
    }
    aDynamicAnteBitmaps.clear();
    for (const AnteTextOverlayMC& overlay : aAnteTextOverlayMCs) {
        Show(overlay.mcAnteRewardsText, false);
        Show(overlay.mcAnteRewardsTextShadow, false);
    }
    mcAntePurchaseBodyPopupAnim->GotoAndStop(0, 0);
    // A close that was under way no longer counts, so OnAnteClicked accepts clicks again.
    bClosingAntePurchase = false;
    // No panel is needed when there is no buy-in, when it is already paid, or when both costs are
    // below 1. Costs of 0 and 0 hide it; 0 and 200 go on. Scrolling is given back before leaving,
    // because an earlier call may have taken it away for an open panel.
    if (!buyIn || boughtIn || (heroPointCost < 1 && upgradeCurrencyCost < 1)) {
        Show(mcAntePurchase, false);
        EnableManualScrolling(true);
        return;
    }
    // The map must not scroll under the panel while it waits for an answer.
    SetChapterMapScrollRectEnabled(false);
    // The opening plays only when the panel was hidden. A repeated call for an open panel just
    // renews its contents without starting the animation over.
    if (!mcAntePurchase->Object().ActiveSelf()) {
        Show(mcAntePurchase, true);
        Show(mcAntePurchaseBody, true);
        mcAntePurchase->GotoAndPlayByLabel("Open");
    }
    Show(mcAntePurchaseBodyAnteRewardsDisplayRegistrationShape, false);
    Show(mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistrationShape, false);
    for (const AnteRewardsDisplaySubMaskedMC& slot : aAnteRewardsDisplaySubMaskedMCs) {
        Show(slot.mcShape, false);
    }
    // The tournament may bring its own heading and description; each falls back on its own to the
    // standard localized text when empty.
    const std::string heading = title.empty() ? LocalizationManager::Localize("UI_AntePurchase_Heading") : title;
    mcAntePurchaseBodyHeadingTxtLabel->SetText(heading);
    mcAntePurchaseBodyHeadingTxtLabelShadow->SetText(heading);
    mcAntePurchaseBodyDetailTxtLabel->SetText(
        description.empty() ? LocalizationManager::Localize("UI_AntePurchase_Desc") : description);
    // One currency is charged on the button, and hero points come first: costs of 50 and 200 give
    // the "hero" frame and 50, while 0 and 200 give "orix" and 200.
    const bool heroPoints = heroPointCost >= 1;
    mcBtnAnteButtonState->GotoAndStopByLabel(heroPoints ? "hero" : "orix");
    mcBtnAnteButtonStateCurrencyValueLabel->SetText(
        BoldText(LocalizationManager::FormatNumber(heroPoints ? heroPointCost : upgradeCurrencyCost)));
}

// Shared by the background, foreground and masked pictures. An image that the layout lacks is
// passed over.
void MetagameMap::AddDynamicImageHelper(Image* image, const SpriteReference& picture, bool flipped, float rotation,
                                        float alpha) {
    if (!image) {
        return;
    }
    AssetReferenceLoader::SetSprite(*image, picture);
    // Noted here so that the next SetBuyInState can empty the image again.
    aDynamicAnteBitmaps.emplace_back(image);
    if (flipped) {
        // A negative x scale mirrors the picture left to right about its pivot.
        image->GetTransform().SetLocalScale(Vec3(-1, 1, 1));
    }
    image->GetTransform().SetLocalRotation(rotation);
    // Only the opacity changes; the image keeps its own red, green and blue.
    Color colour = image->GetColor();
    colour.a = alpha;
    image->SetColor(colour);
}

// The four unnamed integers are not used: the picture takes the place and size that the layout
// gives its image.
void MetagameMap::AddBuyInBackgroundImage(const SpriteReference& picture, int, int, int, int, bool flipped,
                                          float rotation, float alpha) {
    AddDynamicImageHelper(mcAntePurchaseBodyAnteRewardsDisplayRegistration.Get(), picture, flipped, rotation, alpha);
}

void MetagameMap::AddBuyInForegroundImage(const SpriteReference& picture, int, int, int, int, bool flipped,
                                          float rotation, float alpha) {
    AddDynamicImageHelper(mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistration.Get(), picture, flipped, rotation,
                          alpha);
}

void MetagameMap::AddBuyInMaskedImage(int slot, const SpriteReference& picture, int, int, int, int, bool flipped,
                                      float rotation, float alpha) {
    // The slot comes from the caller and the layout has a fixed set of masks, so a number outside
    // it is ignored instead of reading past the end.
    if (slot >= 0 && slot < static_cast<int>(aAnteRewardsDisplaySubMaskedMCs.size())) {
        AddDynamicImageHelper(aAnteRewardsDisplaySubMaskedMCs[static_cast<size_t>(slot)].mcRegistration.Get(), picture,
                              flipped, rotation, alpha);
    }
}

void MetagameMap::SetBuyInTextOverlay(int index, const std::string& text, const std::string& frame) {
    // Empty text leaves the overlay as SetBuyInState left it, which is hidden.
    if (index < 0 || index >= static_cast<int>(aAnteTextOverlayMCs.size()) || text.empty()) {
        return;
    }
    const AnteTextOverlayMC& overlay = aAnteTextOverlayMCs[static_cast<size_t>(index)];
    Show(overlay.mcAnteRewardsText, true);
    Show(overlay.mcAnteRewardsTextShadow, true);
    overlay.mcAnteRewardsText->SetText(text);
    overlay.mcAnteRewardsTextShadow->SetText(text);
    if (overlay.animator) {
        // With no frame named, the overlay goes to its start, so it can't keep the frame of an
        // earlier tournament.
        if (frame.empty()) {
            overlay.animator->GotoAndStop(0);
        } else {
            overlay.animator->GotoAndStopByLabel(frame);
        }
    }
}

void MetagameMap::SetBuyInBackgroundFrame(const std::string& frame) {
    // An empty name keeps the start frame that SetBuyInState has set.
    if (!frame.empty()) {
        mcAntePurchaseBodyPopupAnim->GotoAndStopByLabel(frame);
    }
}

void MetagameMap::OnAnteClicked() {
    // The panel stays on the screen while its closing plays, so clicks are dropped then; otherwise
    // the player could try to pay twice.
    if (!bClosingAntePurchase) {
        TryBuyIntoTournament();
    }
}

void MetagameMap::OnBuyIntoTournament() {
    // Without an open panel there is nothing to close, and the flag must stay clear or the next
    // panel's button would be dead until SetBuyInState resets it.
    if (mcAntePurchase->Object().ActiveSelf()) {
        mcAntePurchase->GotoAndPlayByLabel("Close", 1);
        bClosingAntePurchase = true;
    }
}

}  // namespace tsr
