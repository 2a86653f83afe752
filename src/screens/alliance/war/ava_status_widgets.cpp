/*
 * Fills four independent widgets of the alliance war screens: a morale counter with a countdown, a
 * pair of scores, the opt-in status and the reward phase panel. The first two look up the AVAMaps
 * above them and keep what they find, while the other two draw from an OperationSchedule and
 * shared singletons. A refill that falls due makes the countdown ask the window for new morale,
 * and a score request is answered later through OnScore. Unknown morale, times and scores are
 * written as dashes.
 */
#include "screens/alliance/war/ava_status_widgets.h"

#include <string>

#include "alliance/alliance.h"
#include "alliance/alliance_role.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_maps.h"

namespace tsr {

TSR_TYPE(AVAMoraleUI, OssaBehaviour) {
    TSR_FIELDS(refreshTimeUI, maxUI, countText, refreshTimeText);
    TSR_FIELDS(normalColor, maxColor, emptyColor);
}

TSR_TYPE(AVAScoreUI, Component) {
    TSR_FIELDS(scoreText, totalScoreText);
}

TSR_TYPE(AVAOptInWidget, OssaBehaviour) {
    TSR_FIELDS(coloredElements, AdminStateChangeButtons, allianceOptedInText);
    TSR_OPTIONAL_FIELDS(joinButton, withdrawButton);
    TSR_FIELDS(hideDuringGameplay, OptedInColor, OptedOutColor);
}

TSR_TYPE(AVARewardPhaseUI, OssaBehaviour) {
    TSR_FIELDS(currentRankText, selectBlessingButton, selectBlessingButtonText, blessingInfoText);
}

namespace {

constexpr char kNoStatusValue[] = "--";

// A label left unassigned is skipped, so callers can write without checking for null first.
void Write(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// A token's text when it is one, else the text as it stands.
std::string StatusText(std::string_view textOrToken) {
    return LocalizationManager::IsValidToken(textOrToken) ? LocalizationManager::GetString(textOrToken)
                                                          : std::string(textOrToken);
}

// Searches upwards only while the cache is empty, and includes inactive parents so that a window
// that is switched off is found too. A failed search is not remembered: the next call tries again.
AVAMaps* FindMaps(const Component& component, Ref<AVAMaps>& cache) {
    if (!cache) {
        cache = component.GetComponentInParent<AVAMaps>(engine::Inactive::Include);
    }
    return cache.Get();
}

}  // namespace

// --- Morale.

AVAMaps* AVAMoraleUI::window() {
    return FindMaps(*this, cachedWindow);
}

void AVAMoraleUI::UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime, bool atMax) {
    Write(countText, moraleCount ? std::to_string(*moraleCount) : std::string(kNoStatusValue));
    if (countText) {
        // An unknown count is not an empty one: only a known 0 takes the empty colour, and being
        // at the maximum wins over both.
        const bool empty = moraleCount && *moraleCount == 0;
        countText->SetColor(atMax ? maxColor : empty ? emptyColor : normalColor);
    }
    SceneObjects::Show(refreshTimeUI.Get(), !atMax);
    SceneObjects::Show(maxUI.Get(), atMax);
    refreshTime = localRefreshTime;
    // Zero makes UpdateCountdown write its text without comparing, so a new refill time shows at
    // once even if its seconds match the old ones.
    lastTimeRemaining = TimeSpan::Zero();
    if (refreshTime) {
        UpdateCountdown();
    } else {
        Write(refreshTimeText, kNoStatusValue);
    }
}

void AVAMoraleUI::Update() {
    if (refreshTime) {
        UpdateCountdown();
    }
}

void AVAMoraleUI::UpdateCountdown() {
    // The refill time is held in local time, so the server's time is converted to local as well
    // before the two are subtracted.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock().ToLocalTime();
    const DateTime due = refreshTime.value_or(now);
    if (due < now) {
        lastTimeRemaining = TimeSpan::Zero();
        // Cleared before the window is asked, so that Update stops coming here every frame and a
        // new time set during that call is not wiped. The countdown rests until UpdateMorale
        // supplies another time; the rest of this pass works on the copy in due.
        refreshTime.reset();
        // The window spaces its own requests.
        if (AVAMaps* maps = window()) {
            maps->UpdateMorale();
        }
    }
    TimeSpan remaining = due - now;
    // With the refill due at 12:00:00 and the clock at 12:00:01 the difference is minus one
    // second, which is shown as zero.
    if (remaining < TimeSpan::Zero()) {
        remaining = TimeSpan::Zero();
    }
    // Skips the rewrite while the visible figures stand still. From an hour up only a change of
    // minute counts: 2:14:30 to 2:14:29 writes nothing, 2:14:00 to 2:13:59 does. Below an hour
    // each new second is written, but not the frames within it. A zero last value has nothing to
    // compare with and goes straight to the write.
    if (lastTimeRemaining != TimeSpan::Zero()) {
        const bool sameMinute = remaining.TotalHours() >= 1 && remaining.Minutes() == lastTimeRemaining.Minutes();
        if (sameMinute || remaining.Seconds() == lastTimeRemaining.Seconds()) {
            return;
        }
    }
    lastTimeRemaining = remaining;
    AVAMaps* maps = window();
    Write(refreshTimeText, maps ? maps->FormatCountdown(remaining) : std::string(kNoStatusValue));
}

// --- Score.

AVAMaps* AVAScoreUI::window() {
    return FindMaps(*this, cachedWindow);
}

void AVAScoreUI::ShowBlank() {
    Write(scoreText, kNoStatusValue);
    Write(totalScoreText, kNoStatusValue);
}

// InitialiseIfNeeded may run before the start callback; blanking then would wipe scores that have
// already arrived.
void AVAScoreUI::OnStart() {
    if (!initialised && !initialising) {
        ShowBlank();
    }
}

void AVAScoreUI::InitialiseIfNeeded() {
    if (initialised || initialising) {
        return;
    }
    ShowBlank();
    AVAMaps* maps = window();
    // Leaving here sets neither flag, so a later call can still ask once the operation's data is
    // there.
    if (!maps || maps->playerJoinedTooLate || !maps->currOperationData) {
        return;
    }
    GameClient* client = GameClient::GetInstance();
    if (!client) {
        return;
    }
    // Set before the request goes out: OnScore clears it, and a reply delivered during the call
    // would otherwise leave it stuck at true and block later attempts.
    initialising = true;
    client->GetAvAAllianceScore(CurrentPlayer().GetPublicGUID(), {this, &AVAScoreUI::OnScore});
}

// Clears the asking flag on failure too, which is what lets the next InitialiseIfNeeded retry.
// Only a success with data sets initialised and ends the asking for good.
void AVAScoreUI::OnScore(bool success, const ScoreResponseData* score, const std::string& /*message*/) {
    initialising = false;
    if (!success || !score) {
        return;
    }
    Write(scoreText, LocalizationManager::FormatNumber(static_cast<int64_t>(score->Score)));
    Write(totalScoreText, LocalizationManager::FormatNumber(static_cast<int64_t>(score->TotalScore)));
    initialised = true;
}

// --- Opt-in.

void AVAOptInWidget::RefreshDisplay() {
    const EventsManager* events = EventsManager::GetInstance();
    RefreshDisplay(events ? events->GetAllianceVsAllianceInfo().get() : nullptr);
}

void AVAOptInWidget::RefreshDisplay(const OperationSchedule* schedule) {
    const OptInState state = schedule ? schedule->optInState : OptInState::Unknown;
    const AVAOperationPhase phase = schedule ? schedule->currentPhase : AVAOperationPhase::None;
    const GameClient* client = GameClient::GetInstance();
    const bool isAdmin = client && client->currentAllianceRole > AllianceRole::Member;
    // Pending changes do not count for the running engagement: PendingOptOut still takes part in
    // it, while PendingOptIn does not yet.
    const bool inactiveInEngagement = state != OptInState::OptedIn && state != OptInState::PendingOptOut;
    // With hideDuringGameplay set, an OptedIn alliance loses the widget once the phase is no
    // longer OptIn, while an OptedOut one keeps it. An unknown state hides it in any phase, as
    // does a null schedule.
    if (state == OptInState::Unknown ||
        (hideDuringGameplay && phase != AVAOperationPhase::OptIn && !inactiveInEngagement)) {
        SceneObjects::Show(&Object(), false);
        return;
    }
    SceneObjects::Show(&Object(), true);

    // The colour, text and buttons follow the choice last made, so here PendingOptIn counts as in
    // and PendingOptOut as out, the reverse of the engagement test above.
    const bool optedIn = state == OptInState::OptedIn || state == OptInState::PendingOptIn;
    for (const Ref<engine::Image>& image : coloredElements) {
        if (image) {
            image->SetColor(optedIn ? OptedInColor : OptedOutColor);
        }
    }
    const int required = GameSettingsManager::settings().avaMinAllianceMemberRequirement;
    const int members =
        client && client->currentPlayerAlliance ? static_cast<int>(client->currentPlayerAlliance->members.size()) : 0;
    const bool enoughMembers = members >= required;
    // The shortage is explained only to an alliance that is plainly out: with 10 required and 7
    // members, OptedOut reads the error with 10 filled in, while OptedIn keeps its usual text.
    if (enoughMembers || state != OptInState::OptedOut) {
        Write(allianceOptedInText, StatusText(optedIn ? "UI_AvA_OptedIn" : "UI_AvA_OptedOut"));
    } else {
        Write(allianceOptedInText, LocalizationManager::Replace(StatusText("UI_AvA_OptIn_Error_MinAllianceMembers"),
                                                                "${NumMembers}", std::to_string(required)));
    }
    if (AdminStateChangeButtons) {
        // An alliance that has shrunk below the minimum cannot join, but its admins keep the
        // buttons while it is in, so that they can withdraw.
        SceneObjects::Show(AdminStateChangeButtons.Get(), isAdmin && (enoughMembers || optedIn));
        SceneObjects::Show(joinButton.Get(), !optedIn);
        SceneObjects::Show(withdrawButton.Get(), optedIn);
    }
}

// --- Reward phase.

void AVARewardPhaseUI::Refresh(const OperationSchedule* schedule, bool isAllianceAdmin) {
    const bool show = schedule && schedule->currentPhase == AVAOperationPhase::Reward;
    SceneObjects::Show(&Object(), show);
    if (!show) {
        return;
    }
    // Zero stands for no rank yet; it is shown as a dash below and never matches the winner's 1.
    const int standing = schedule->operationRank ? schedule->operationRank->standing : 0;
    const EventsManager* events = EventsManager::GetInstance();
    const BuffSelectionResult* selection = events ? events->GetAllianceVsAllianceBuffSelection().get() : nullptr;
    std::string infoToken;
    // Being allowed to select decides the winner's text here, without a look at the standing. Only
    // admins get the button, and its label depends on whether a blessing is already chosen.
    if (selection && selection->canSelectNewBuff) {
        SceneObjects::Show(selectBlessingButton.Get(), isAllianceAdmin);
        Write(selectBlessingButtonText, StatusText(selection->HasSelectedBuff() ? "UI_AvABuffSelection_ButtonChange"
                                                                                : "UI_AvABuffSelection_ButtonSelect"));
        infoToken = isAllianceAdmin ? "UI_AvABuffSelection_WinnerAdminInfo" : "UI_AvABuffSelection_WinnerInfo";
    } else {
        SceneObjects::Show(selectBlessingButton.Get(), false);
        // Without a selection to make, the standing decides: first place still reads the winner's
        // text, while any other place, or none, reads the loser's.
        infoToken = standing == 1 ? "UI_AvABuffSelection_WinnerInfo" : "UI_AvABuffSelection_LoserInfo";
    }
    Write(blessingInfoText, StatusText(infoToken));
    const std::string rank = standing < 1 ? std::string("-") : LocalizationManager::FormatNumber(standing);
    Write(currentRankText, LocalizationManager::Replace(StatusText("UI_AvAFinalRank"), "{standing}", rank));
}

}  // namespace tsr
