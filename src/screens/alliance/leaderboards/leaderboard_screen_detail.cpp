/*
 * Drives the parts that leaderboard screens have in common: the navigation bar's layout, the
 * states of the player's rank panel and the cancel binding. The rank functions keep no state of
 * their own and work on the pointers in RankPanel, any of which may be null.
 */
#include "screens/alliance/leaderboards/leaderboard_screen_detail.h"

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"

namespace tsr::leaderboards::detail {

void ShowAvailableScores(SimpleAnimator* bar, SimpleAnimator* barWide, bool playerScores, bool allianceScores,
                         bool avAScores) {
    // The alliance war wins over the other two flags, and with no flag set the bar falls back to
    // "PlayersOnly".
    const char* label = avAScores                        ? "AllianceVsAlliance"
                        : playerScores && allianceScores ? "Both"
                        : allianceScores                 ? "AlliancesOnly"
                                                         : "PlayersOnly";
    GoTo(bar, label);
    GoTo(barWide, label);
}

void ShowRankLoading(const RankPanel& rank) {
    Show(rank.panel, false);
    ShowComponent(rank.rating, false);
    ShowComponent(rank.wins, false);
}

void ShowRank(const RankPanel& rank, std::string_view ranking, std::string_view rating, std::string_view wins,
              bool useWins) {
    Show(rank.panel, true);
    SetText(rank.ranking, Bold(ranking));
    ShowComponent(rank.rating, true);
    SetText(rank.rating, Bold(rating));
    // Set in both directions, since ShowRankLoading or an earlier board may have left the wins
    // hidden or shown.
    ShowComponent(rank.wins, useWins);
    if (useWins) {
        SetText(rank.wins, LocalizationManager::LocalizeAndReplace("UI_Leaderboard_WinsCount", "${Wins}", Bold(wins)));
    }
}

void ShowRankFailed(const RankPanel& rank) {
    Show(rank.panel, true);
    SetText(rank.ranking, Bold("-"));
    // The rating has to be shown again because ShowRankLoading hid it.
    ShowComponent(rank.rating, true);
    SetText(rank.rating, Bold("-"));
}

bool GoBackOnCancel(std::string_view bindingName) {
    // False leaves the binding to the caller; true means that the screen is already being left.
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return false;
    }
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
    UIManager::TriggerTransition("Back");
    return true;
}

}  // namespace tsr::leaderboards::detail
