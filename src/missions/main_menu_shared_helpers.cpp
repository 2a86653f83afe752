/*
 * Decides what happens when a player picks a chapter: make it the current one, or open a
 * leaderboard, join or alliance screen instead, and which intro text the map then shows.
 * TrySelectChapter checks the chapter's event and writes the chapter name to the player, while
 * OnChapterSelected leaves the intro in GameStateData. Where a leaderboard or join screen needs a
 * guid, it is stored in GameStateData before the transition is triggered. Manager and player
 * pointers are tested for null before use. Buying into a tournament and the rating prompt are
 * recorded in PlayerData, which is saved after the change.
 */
#include "missions/main_menu_shared_helpers.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "assets/downloads/asset_pre_downloader.h"
#include "content/build_version.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/mission_tutorials.h"
#include "missions/rich_text_names.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// Works from the cached rank, so the answer is only as fresh as that cache.
bool IsRanked(const EventsManager& events, const Leaderboard& leaderboard) {
    const LeaderboardPlayer rank = events.GetCachedLeaderboardRank(leaderboard.guid);
    return rank.HasStandingAndScore();
}

// Both antes must be below 1, so a zero or negative ante counts as free and a single positive one
// makes the event a paid one.
bool CostsNothing(const Leaderboard& leaderboard) {
    return leaderboard.anteInfo.heroPointAnte < 1 && leaderboard.anteInfo.orixAnte < 1;
}

// Searches just the visible chapters of the player's current arc, so a chapter that exists but is
// hidden, or belongs to another arc, gives null, as does a missing manager or player.
const Chapter* VisibleChapterOfArc(std::string_view chapterId) {
    const MissionManager* missions = MissionManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    if (!missions || !player) {
        return nullptr;
    }
    for (const Chapter* chapter : missions->GetVisibleChaptersForArc(player->GetCurrentArc())) {
        if (chapter && chapter->GetIdentifier() == chapterId) {
            return chapter;
        }
    }
    return nullptr;
}

// The texts and the decision to show them are separate: an event's intro can be filled in while
// show stays false.
struct IntroMessage {
    std::string title;
    std::string body;
    bool show = false;
};

IntroMessage IntroOf(const Chapter& chapter) {
    IntroMessage intro;
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> current = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (current && current->IsValid()) {
        intro.title = current->chapterIntroTitle;
        intro.body = current->chapterIntroBody;
        // An event that costs nothing shows its intro at once. A paid one waits until the player
        // has bought in, unless the setting allows it earlier. HasBoughtIntoTournament is false
        // for free events, which is why the cost is tested on its own.
        intro.show = CostsNothing(*current) ||
                     GameSettingsManager::settings().GetBuyInTournament_DisplayIntroMessageBeforeBuyIn() ||
                     MainMenuSharedHelpers::HasBoughtIntoTournament(*current);
    }
    // One missing text is enough to bring in the chapter's own tokens, and a token that is set
    // replaces the event's text. With an event title, no event body and a chapter that has just a
    // body token, the result is the event's title over the chapter's body. The event's show
    // decision is then dropped, and having both texts decides.
    if (intro.title.empty() || intro.body.empty()) {
        if (!chapter.IntroPopupTitleLocToken().empty()) {
            intro.title = LocalizationManager::Localize(chapter.IntroPopupTitleLocToken());
        }
        if (!chapter.IntroPopupBodyLocToken().empty()) {
            intro.body = LocalizationManager::Localize(chapter.IntroPopupBodyLocToken());
        }
        intro.show = !intro.title.empty() && !intro.body.empty();
    }
    const PlayerData* player = CurrentPlayerOrNull();
    // The intro is markup, and the name is the player's own writing.
    const std::string name = player ? RichTextName(player->GetName()) : std::string();
    // Replaced last, so the placeholder works in event texts and chapter texts alike. Without a
    // player it is replaced by nothing.
    intro.title = LocalizationManager::Replace(intro.title, "${PlayerName}", name);
    intro.body = LocalizationManager::Replace(intro.body, "${PlayerName}", name);
    return intro;
}

}  // namespace

bool MainMenuSharedHelpers::TrySelectChapter(std::string_view chapterId) {
    EventsManager* events = EventsManager::GetInstance();
    GameStateData* state = GameStateData::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetChapterLeaderboard(chapterId) : nullptr;
    // An event without a valid leaderboard, with leaderboard offsets or with no start time set
    // skips the event checks below and is selected like an ordinary chapter.
    const bool plain = !leaderboard || !leaderboard->IsValid() || !leaderboard->leaderboardOffsets.empty() ||
                       leaderboard->startTime == DateTime::MinValue();
    if (!plain && state) {
        // Before the start time the player sees the event's leaderboard and the current chapter
        // stays as it is. At exactly the start time the event counts as open.
        if (GameClient::GetCurrentServerTime() < leaderboard->startTime) {
            state->leaderboardsMainLeaderboardGuid = leaderboard->guid;
            UIManager::TriggerTransition("Leaderboards");
            return false;
        }
        // Recorded before the join checks, so the visit counts even when a join screen opens
        // instead of the chapter.
        events->ChapterVisited(leaderboard->guid);
        const bool allianceEvent = leaderboard->instanceType == LeaderboardInstanceType::AllianceOnly;
        const GameClient* client = GameClient::GetInstance();
        const std::optional<std::string> alliance = client ? client->GetCurrentAllianceGuid() : std::nullopt;
        const bool inAlliance = alliance && !alliance->empty();
        const bool ranked = IsRanked(*events, *leaderboard);
        // The guid and chapter name are written before the transition is triggered. It returns
        // false so that callers can hand its result straight back as "not selected".
        const auto join = [&](std::string_view trigger) {
            state->UIJoinLeaderboardLeaderboardGuid = leaderboard->guid;
            state->UIJoinLeaderboardChapterName = chapterId;
            UIManager::TriggerTransition(trigger);
            return false;
        };
        // The order matters: this case takes out players without an alliance, so the next one can
        // offer joining to those who have one. A player already ranked passes all three checks,
        // even after leaving the alliance.
        if (allianceEvent && !inAlliance && !ranked) {
            UIManager::TriggerTransition("NotInAlliance");
            return false;
        }
        if (allianceEvent && !ranked) {
            return join("JoinLeaderboard");
        }
        if (leaderboard->isFtueEvent && !ranked) {
            return join("JoinLeaderboardSilently");
        }
    }
    PlayerData* player = CurrentPlayerOrNull();
    if (!player || player->GetChapterName() == chapterId) {
        return false;
    }
    player->SetChapterName(chapterId);
    return true;
}

void MainMenuSharedHelpers::OnChapterSelected(std::string_view chapterId) {
    const Chapter* chapter = VisibleChapterOfArc(chapterId);
    GameStateData* state = GameStateData::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    const MissionManager* missions = MissionManager::GetInstance();
    if (!chapter || !state || !player) {
        return;
    }
    // Worked out before the tutorial check, and not only a read: for a paid event it can record
    // and save the player's entry through HasBoughtIntoTournament.
    const IntroMessage intro = IntroOf(*chapter);
    if (!player->ShowedTeamScoreTutorial() && player->ShouldShowTeamScoreTutorial() && missions &&
        missions->GetChapterIdentifierForTeamScoreTutorial() == chapterId) {
        UIManager::TriggerTransition("TeamScorePopup");
        // Both flags change together, so the condition above fails on the next selection and the
        // map intro gets its turn.
        player->SetShowedTeamScoreTutorial(true);
        player->SetShouldShowTeamScoreTutorial(false);
        return;
    }
    const bool show = intro.show && !intro.title.empty() && !intro.body.empty();
    // Written even when there is nothing to show, so the intro of the chapter selected before does
    // not linger.
    state->metagameMapIntroTitle = show ? intro.title : std::string();
    state->metagameMapIntroBody = show ? intro.body : std::string();
}

bool MainMenuSharedHelpers::GetIntroMessageInfo(std::string_view chapterId, std::string& title, std::string& body) {
    // Cleared first, so an unknown or hidden chapter leaves both texts empty. A false result for a
    // known chapter can still come with texts filled in.
    title.clear();
    body.clear();
    const Chapter* chapter = VisibleChapterOfArc(chapterId);
    if (!chapter) {
        return false;
    }
    IntroMessage intro = IntroOf(*chapter);
    title = std::move(intro.title);
    body = std::move(intro.body);
    return intro.show;
}

void MainMenuSharedHelpers::SelectExpiredChapter(std::string_view leaderboardGuid) {
    const EventsManager* events = EventsManager::GetInstance();
    GameStateData* state = GameStateData::GetInstance();
    if (!events || !state) {
        return;
    }
    const auto& expired = events->GetExpiredLeaderboardInfo();
    const auto found = std::ranges::find_if(expired, [&](const EventsManager::ExpiredLeaderboardInfo& info) {
        // Entries may lack a leaderboard, so the pointer is tested before its guid is read. An
        // unknown guid opens nothing.
        return info.leaderboard && info.leaderboard->guid == leaderboardGuid;
    });
    if (found != expired.end()) {
        state->leaderboardsMainLeaderboardGuid = found->leaderboard->guid;
        UIManager::TriggerTransition("Leaderboards");
    }
}

bool MainMenuSharedHelpers::ShouldCheckForPopupsAndTransitions(const Window& window) {
    if (!window.IsTop() || AssetPreDownloader::ShowingOneTimePopup()) {
        return false;
    }
    // A popup asked for this frame, or one whose window still loads, is not on top yet: the next waits for it, and
    // opens once it has closed.
    const UIManager* ui = UIManager::GetInstance();
    if (UIManager::HasPendingTransitions() || (ui && ui->IsChangingState())) {
        return false;
    }
    const MissionTutorialSettings* tutorials = MissionTutorialSettings::Find();
    // The tutorial sequence can hold popups back only while the new FTUE is enabled; otherwise the
    // answer is already yes.
    if (!tutorials || !tutorials->IsNewFTUEEnabled()) {
        return true;
    }
    const GameStateData* state = GameStateData::GetInstance();
    return !(state && state->hasActiveFTUESequence == true);
}

void MainMenuSharedHelpers::TryShowRateMeMessage() {
    GameStateData* state = GameStateData::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    // The exchange stands last so that the request is used up only when state and player exist.
    // Once read it is gone, even if a later check returns early, and the map must set it again for
    // another try.
    if (!state || !player || !std::exchange(state->metagameMapCheckForRateMe, false)) {
        return;
    }
    if (player->GetTotalPlayTimeSeconds() <
            GameSettingsManager::settings().TimePlayedInSecAfterWhichToShowRateMeMessage() ||
        GameClient::GetCurrentServerTime() < player->GetDontShowRateMeAlertBeforeTime()) {
        return;
    }
    const int major = ApplicationController::buildVersion().MajorBuildVersionInt();
    // Stops only when all three hold. If the flag is off and version 5 was recorded, a build with
    // major version 6 still goes on.
    if (!player->GetCanShowRateMeAlert() && player->GetLastRatedVersion() == major &&
        player->GetLastRatedCL() == buildChangelist) {
        return;
    }
    // These values make the check above stop the next call on the same build, and saving keeps
    // that across sessions.
    player->SetCanShowRateMeAlert(false);
    player->SetLastRatedVersion(major);
    player->SetLastRatedCL(buildChangelist);
    player->SaveToSaveGame();
}

std::string MainMenuSharedHelpers::ConvertChapterButtonScoreValue(int64_t score) {
    if (score <= 99'999'999) {
        return LocalizationManager::FormatNumber(score);
    }
    if (score <= 999'999'999) {
        // Division drops the remainder instead of rounding: 100,000,000 gives "100" and
        // 999,999,999 gives "999". Likewise 1,999,999,999 gives "1" in the billions below.
        return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ScoreTruncate_Million", "${Score}",
                                                       std::to_string(score / 1'000'000));
    }
    return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ScoreTruncate_Billion", "${Score}",
                                                   std::to_string(score / 1'000'000'000));
}

bool MainMenuSharedHelpers::HasBoughtIntoTournament(const Leaderboard& leaderboard) {
    if (!leaderboard.IsValid() || CostsNothing(leaderboard)) {
        return false;
    }
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return false;
    }
    if (player->HasEnteredPaidTournament(leaderboard.guid)) {
        return true;
    }
    if (!GameSettingsManager::settings().GetBuyInTournament_CheckHasLeaderboardEntry()) {
        return false;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const LeaderboardPlayer rank = events ? events->GetCachedLeaderboardRank(leaderboard.guid) : LeaderboardPlayer();
    if (rank.IsInitialized() && rank.HasStandingAndScore()) {
        // A leaderboard standing serves as proof of entry. Recording it lets the next call return
        // at the first check, without the setting or the cached rank.
        player->EnterPaidTournament(leaderboard.guid);
        player->SaveToSaveGame();
        return true;
    }
    return false;
}

}  // namespace tsr
