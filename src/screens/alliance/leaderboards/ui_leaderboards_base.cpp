/*
 * Collects what a leaderboard window shows and starts the requests for what is still missing,
 * without touching the window itself. UILeaderboardsBase calls one of the two Read functions,
 * copies the result into its own fields, and uses the other functions to refresh the rank, fetch
 * the schedule and find a chapter's next run. The client and the events manager are looked up on
 * each call and may be null; the result is then empty or false, or no request is sent.
 */
#include "screens/alliance/leaderboards/ui_leaderboards_base.h"

#include <stdexcept>

#include "content/localization/localization_manager.h"
#include "core/display/html_to_rich_text_parser.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr::leaderboards_base {
namespace {

// A missing client and a player without an alliance both give an empty guid, and PlayerHasAlliance
// relies on that.
std::string CurrentAllianceGuid() {
    const GameClient* client = GameClient::GetInstance();
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

}  // namespace

LeaderboardWindowInfo ReadAvALeaderboard(DateTime currentEndTime) {
    LeaderboardWindowInfo info;
    info.leaderboardAllianceGuid = CurrentAllianceGuid();
    info.endTime = currentEndTime;
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<OperationSchedule> schedule = events ? events->GetAllianceVsAllianceInfo() : nullptr;
    // A known schedule overrides the end time passed in and supplies the type, which otherwise
    // stays empty.
    if (schedule) {
        info.endTime = schedule->endsAtUTC;
        info.type = schedule->leaderboardType;
    }
    const GameStateData* state = GameStateData::GetInstance();
    const std::string domain = state ? state->leaderboardsAvADomainName : "";
    const std::string standardName = LocalizationManager::Localize("UI_AVA_Standard_Name");
    info.description = LocalizationManager::Localize("UI_AVA_Standard_Rules");
    // The buff's description comes from the schedule, so the token can be filled in only when
    // there is one.
    if (schedule) {
        info.description =
            schedule->ReplaceTokenWithBuffDescription(info.description, "${AvABuff}", "UI_AVA_BuffRulesFormat");
    }
    // A domain name takes the title and moves the standard name down to the subheader. Without
    // one, the standard name is the title and the subheader stays empty, so the same name is not
    // shown twice.
    info.name = domain.empty() ? standardName : domain;
    info.subheader = domain.empty() ? "" : standardName;
    info.showAvAScores = true;
    return info;
}

LeaderboardWindowInfo ReadEventLeaderboard(std::string_view guid) {
    LeaderboardWindowInfo info;
    info.leaderboardAllianceGuid = CurrentAllianceGuid();
    const EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        info.found = false;
        return info;
    }
    // Three places are tried in turn: the current boards, the expired ones with this guid, then
    // any board at all. A guid that is no longer known can therefore still lead to something to
    // show.
    std::shared_ptr<Leaderboard> board = events->GetLeaderboardInfo(guid, false);
    if (!board || !board->IsValid()) {
        board = events->GetExpiredLeaderboardInfo(guid);
        if (board && board->IsValid()) {
            info.expiredLeaderboard = true;
            // An expired board goes with the alliance recorded in its result, which may differ
            // from the player's present one set above.
            for (const EventsManager::ExpiredLeaderboardInfo& expired : events->GetExpiredLeaderboardInfo()) {
                if (expired.leaderboard && expired.leaderboard->guid == board->guid) {
                    info.leaderboardAllianceGuid = expired.leaderboardPlayer.allianceGuid;
                }
            }
        } else {
            board = events->GetAnyLeaderboardInfo();
            if (!board || !board->IsValid()) {
                info.found = false;
                // Null or not valid, the board is still handed back, because the window's
                // SetLeaderboardInfo returns it to its caller; `found` is what tells the window to
                // stop.
                info.leaderboard = board;
                return info;
            }
        }
    }
    info.leaderboard = board;
    info.endTime = board->endTime;
    info.startTime = board->startTime;
    // A current board may have ended too. A default DateTime stands for no end, so such a board
    // does not expire here. With an end of 12:00 a board counts as expired just after 12:00, not
    // at 12:00 itself.
    if (!info.expiredLeaderboard && board->endTime != DateTime() &&
        GameClient::GetServerTimeOnDeviceClock() > board->endTime) {
        info.expiredLeaderboard = true;
    }
    // The server writes an event's texts as tokens of the language tables, or in words that are shown as they stand.
    info.name = board->DisplayName();
    info.header = LocalizationManager::Localize(board->header.empty() ? "UI_LeaderboardsMain_Header" : board->header);
    info.subheader = LocalizationManager::Localize(board->subheader);
    // The order matters: the token becomes text first, the buffs are worked in while it is still
    // HTML, and only then is the markup turned into rich text.
    info.description = UIUtils::HtmlToRichTextParser::Default().ParseHTML(
        board->GetBuffedListHTMLString(LocalizationManager::Localize(board->description)));
    info.type = board->type;
    info.targetScore = board->targetScore;
    info.totalScore = board->totalScore;
    info.showPlayerScores = board->showPlayerScores;
    info.showAllianceScores = board->showAllianceScores;
    return info;
}

std::vector<std::string> GetLeaderboardChain(std::string_view guid) {
    const EventsManager* events = EventsManager::GetInstance();
    return events ? events->GetLeaderboardChain(guid) : std::vector<std::string>();
}

// Without an events manager this gives the same false as a rank still loading.
bool UpdateLeaderboardWidget(std::string_view guid, bool avA) {
    EventsManager* events = EventsManager::GetInstance();
    return events && events->UpdateLeaderboardWidget(guid, avA);
}

void RequestAvALeaderboards() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->GetAvAOffensiveLeaderboards(CurrentPlayer().GetPublicGUID(), {}, "");
    }
}

bool HasAvASchedule() {
    const EventsManager* events = EventsManager::GetInstance();
    return events && events->GetAllianceVsAllianceInfo();
}

// The delegate is captured by value because the answer may come after this call has returned. It
// runs only when a schedule arrives; a null answer, or no events manager, leaves it uncalled.
void RequestAvASchedule(Delegate<void()> onReceived) {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->GetAllianceVsAllianceInfo(
            [onReceived](std::shared_ptr<OperationSchedule> schedule, std::optional<int64_t>) {
                if (schedule && onReceived) {
                    onReceived();
                }
            },
            false);
    }
}

// Without an events manager the callback is never called, so a caller cannot count on an answer.
void RefreshRank(std::string_view guid, Delegate<void(bool, const std::string&)> callback) {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->RefreshLeaderboardRank(guid, std::move(callback));
    }
}

bool PlayerHasAlliance() {
    return !CurrentAllianceGuid().empty();
}

std::string RunningEventChapter(std::string_view guid) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> board =
        events && !guid.empty() ? events->GetLeaderboardInfo(guid, false) : nullptr;
    // A board with no end set counts as running. The end itself is excluded: a board ending at
    // 12:00 no longer runs at 12:00.
    const bool running = board && board->IsValid() &&
                         (board->endTime == DateTime() || GameClient::GetCurrentServerTime() < board->endTime);
    return running ? board->chapter : std::string();
}

std::string NextRunGuid(std::string_view shownGuid, std::string_view chapter) {
    const EventsManager* events = EventsManager::GetInstance();
    if (!events || chapter.empty() || !RunningEventChapter(shownGuid).empty()) {
        return {};
    }
    const std::string next = events->GetALeaderboardGuidForChapter(chapter);
    // The chapter may still name the run already shown. If "a" is shown, an answer of "a" gives an
    // empty result, while "b" gives "b".
    return next != shownGuid ? next : std::string();
}

// Called by the base's default SetHasAlliance and SetLeaderboardAvailableScores. A window that
// does not override both throws as soon as it is filled from a board that was found.
void NotImplemented(std::string_view operation) {
    throw std::logic_error("The leaderboard window does not implement " + std::string(operation) + ".");
}

}  // namespace tsr::leaderboards_base
