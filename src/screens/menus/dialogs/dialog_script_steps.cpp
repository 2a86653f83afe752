#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <functional>
#include <string>

#include "app/ui/ui_manager.h"
#include "engine/host/script.h"
#include "engine/reflect/enum.h"
#include "heroes/progress/views/remote_player_views.h"
#include "platform/age/age_signals_receiver.h"
#include "platform/age/age_verification_manager.h"
#include "platform/local/local_app_store.h"
#include "rewards/reward_claim_context.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// dialog TRIGGER [WORD]: writes what the gameplay dialog of that trigger reads, as its opener does, and fires the
// trigger; for a look at dialogs whose openers a script cannot reach yet. The word is the rewards cache's context for
// "RecruitConfirmation", the comic for "RewardSentToRewardsCache", the rarity for "NoFavoriteHeroes" and a name for
// the others that show one.
const ScriptStep kDialog("dialog", [](ScriptLine line) -> Routine {
    co_await Script::Await(
        [] { return UIManager::GetInstance() && GameStateData::GetInstance() ? "" : "No game yet."; });
    GameStateData& state = *GameStateData::GetInstance();
    const std::string trigger = line.Word(0);
    const std::string word = line.ArgumentCount() > 1 ? line.Word(1) : "";
    state.UIRewardsCacheConfirmComicName = "Kessa";
    state.UIRewardsCacheConfirmComicSubtitle = "Emberhand";
    if (trigger == "RecruitConfirmation") {
        state.UIRewardsCacheConfirmPrimaryButtonClaimContext = ParseEnum<RewardClaimContext>(word);
    } else if (trigger == "RewardSentToRewardsCache") {
        state.rewardSentToRewardsCacheComicID = word;
    } else if (trigger == "NoFavoriteHeroes") {
        // The rarity is optional, as the dialog's own: without it the dialog names none.
        state.noFavoriteHeroesRarity.reset();
        if (line.ArgumentCount() > 1) {
            state.noFavoriteHeroesRarity = line.Integer(1);
        }
    } else if (trigger == "BankingCoversMoreInfo") {
        state.bankingCoversMoreInfoBankedRequiredToUpgrade = 3;
        state.bankingCoversMoreInfoMaxBanked = 12;
    } else if (trigger == "ConfirmRecruitAgain") {
        state.characterInfoCharacterToConfirmRecruit = word;
        state.characterInfoAbilityIndexToConfirmRecruit = 0;
    } else if (trigger == "RemotePlayerDataFailed") {
        state.UIRemotePlayerDataPlayerName = word;
    } else if (trigger == "AdminConfrimKick") {
        RemotePlayerDataGameStateDataView::Profile().name = word;
    } else if (trigger == "JoinLeaderboard") {
        state.UIJoinLeaderboardLeaderboardGuid = word;
    } else if (trigger == "LockedWarning") {
        state.boxGachaLockedDescription = word;
    }
    UIManager::TriggerTransition(trigger);
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

// age-check LOWER UPPER: asks the age check again, as start-up does, with the bounds of the player's age that the
// device's store now gives, or on a desktop, which has no store to ask, with the fixed answer of that age's category;
// for a look at its refusal in either layout.
const ScriptStep kAgeCheck("age-check", [](ScriptLine line) -> Routine {
    co_await Script::Await([] { return UIManager::GetInstance() ? "" : "No game yet."; });
    const int lower = line.Integer(0);
    const int upper = line.Integer(1);
    LocalAppStore::Get().ageAnswer =
        fmt::format(R"({{"success": true, "status": 0, "ageLower": {}, "ageUpper": {}}})", lower, upper);
    AgeVerificationManager::Instance().SetDesktopAnswer(CategoryOfAgeRange(lower, upper));
    UIManager::GoToState("Popups", "AgeVerification");
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

}  // namespace
}  // namespace tsr

#endif
