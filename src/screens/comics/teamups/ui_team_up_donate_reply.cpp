#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "content/game_settings/game_settings_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/team_up_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/teamups/team_up_donate_popup.h"
#include "screens/comics/teamups/team_up_donation_listener.h"

namespace tsr {

void UITeamUpDonatePopup::OnSendAllianceTeamUp(TeamUpGiftError error, const TeamUpGiftResult& result) {
    TeamUpManager* manager = TeamUpManager::GetInstance();
    switch (error) {
        case TeamUpGiftError::None:
            if (manager) {
                manager->OnReceiveTeamUpRequests(result.teamUpRequests);
            }
            UIManager::TriggerTransition("Done");
            // The alliance screen below hears which heroes were given. The given heroes stay on patrol.
            if (TeamUpDonationListener* alliance = TeamUpDonationListener::FirstOpen()) {
                std::vector<std::string> given;
                for (const std::shared_ptr<ComicCharacter>& comic : comicsToDonate) {
                    given.push_back(UIMovieHelpers::MakeComicInstanceIDForAS(comic->GetInstanceID()));
                }
                alliance->OnSuccessDonateTeamUp(given);
            }
            return;
        case TeamUpGiftError::RequestNotFound:
        case TeamUpGiftError::RequestAlreadySatisfied:
            if (manager) {
                manager->RemoveTeamUpRequest(playerGuid);
            }
            UIManager::TriggerTransition("RequestInvalid");
            break;
        case TeamUpGiftError::TooManyDonations: {
            const int given = GameSettingsManager::settings().GetMaxTeamUpDonationsPerRequest() - result.remainingSlots;
            if (manager) {
                manager->UpdateTeamUpRequestDonationCount(playerGuid, given);
            }
            View().UpdateDonationCount(given);
            UIManager::TriggerTransition("TooManyDonations");
            break;
        }
        case TeamUpGiftError::Failed: UIManager::TriggerTransition("DonationFailed"); break;
        case TeamUpGiftError::AlreadyLent: UIManager::TriggerTransition("AlreadyLent"); break;
    }
    std::vector<std::string> keptOnPatrol;
    for (const std::shared_ptr<ComicCharacter>& comic : comicsToDonate) {
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        // A hero that the request holds already stays on the patrol that this game had forgotten.
        if (progress &&
            std::ranges::find(result.lentAlready, comic->GetCharacterIdentifier()) == result.lentAlready.end()) {
            progress->MarkRosterPatrolled(false);
        } else if (progress) {
            keptOnPatrol.push_back(UIMovieHelpers::MakeComicInstanceIDForAS(comic->GetInstanceID()));
        }
    }
    comicsToDonate.clear();
    View().OnDonationRefused(keptOnPatrol);
    // The patrol marks were saved at once when the donation went out: their undoing is saved the same way, or a
    // restart would keep heroes on a patrol that never happened.
    CurrentPlayer().SaveToSaveGame(0, true);
}

}  // namespace tsr
