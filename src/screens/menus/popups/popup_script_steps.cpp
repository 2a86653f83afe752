#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <iterator>
#include <string>

#include "app/ui/ui_manager.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/auth_types.h"
#include "content/records/pvp_remote_battle_result.h"
#include "engine/host/script.h"
#include "heroes/progress/remote_player_data.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ability_respec_popup.h"
#include "screens/rewards/pick_one_of_three_popup.h"

namespace tsr {
namespace {

// The player's first hero, by the order of the roster.
std::optional<int64_t> FirstHero() {
    const ComicManager* comics = ComicManager::GetInstance();
    const auto heroes = comics ? comics->CopyCharacterComicList() : std::vector<std::shared_ptr<ComicCharacter>>();
    return heroes.empty() ? std::nullopt : std::optional<int64_t>(heroes.front()->GetInstanceID());
}

// popup NAME [ARGUMENT]: writes what a feature popup reads, as its opener does, and fires its trigger; for a look at
// popups whose openers a script cannot reach yet. `popup shields ironring-1` sells the shields of that event;
// `popup versus-results ironring-1 "The Iron Ring" 5` shows five attacks on the player in it.
const ScriptStep kPopup("popup", [](ScriptLine line) -> Routine {
    co_await Script::Await(
        [] { return UIManager::GetInstance() && GameStateData::GetInstance() ? "" : "No game yet."; });
    GameStateData& state = *GameStateData::GetInstance();
    const std::string& name = line.Word(0);
    if (name == "shields") {
        state.UIShieldPurchaseLeaderboardGuid = line.Word(1);
        UIManager::TriggerTransition("ShieldPurchase");
    } else if (name == "slots") {
        state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID = line.ArgumentCount() > 1 ? line.Word(1) : "";
        UIManager::TriggerTransition("BuySlot");
    } else if (name == "jump-level") {
        state.comicInfoComicInstanceID = FirstHero();
        UIManager::TriggerTransition("JumpLevelDialog");
    } else if (name == "respec") {
        auto args = std::make_shared<UIAbilityRespecPopupArgs>();
        args->comicInstanceId = FirstHero().value_or(0);
        args->abilityIndex = 1;
        args->requireConfirmation = true;
        args->choosingAbilityToDelevel = true;
        UIAbilityRespecPopup::TransitionToPopupScreen(std::move(args));
    } else if (name == "canister") {
        UIManager::TriggerTransition("OrixCanisterPopup");
    } else if (name == "sell") {
        state.comicInfoComicInstanceID = FirstHero();
        UIManager::TriggerTransition("Sell");
    } else if (name == "pick") {
        std::vector<QuestReward> rewards(3);
        rewards[0].type = CurrencyType::Orix;
        rewards[0].amount = 500;
        rewards[1].type = CurrencyType::HeroPoints;
        rewards[1].amount = 25;
        rewards[2].comicID = HString::Create("StandardToken");
        PickOneOfThreePopup::ShowPickOneOfThreePopup(nullptr, "UIPickOneOfThree_Title", "Dialogue_EmptyString",
                                                     std::move(rewards));
    } else if (name == "versus-results") {
        // Attacks on the player's defence in that event: a loss, a shielded loss from an alliance of a long name and
        // a win, and with a count of up to five after the event's name, a loss from an alliance and another win.
        const struct {
            const char* name;
            const char* alliance;
            bool won;
            int change;
            bool shielded;
        } attacks[] = {{"Corvin", "", false, 8, false},
                       {"Tamsa", "Keepers of the Grey Lantern", true, -11, true},
                       {"Orlo", "Ember Pact", true, -9, false},
                       {"Wrenna Saltmarsh-Vey", "The Lanternwright Company", true, -12, false},
                       {"Dask", "", false, 6, false}};
        const int rows = line.ArgumentCount() > 3 ? line.Integer(3) : 3;
        for (int row = 0; row < rows && row < static_cast<int>(std::size(attacks)); ++row) {
            const auto& attack = attacks[row];
            PVPRemoteBattleResult result;
            result.opponentName = attack.name;
            result.opponentGuid = std::string("guid-") + attack.name;
            result.leaderboardGuid = line.Word(1);
            result.leaderboardName = line.Word(2);
            result.opponentRating = 1080;
            result.opponentWon = attack.won;
            result.playerRatingChange = attack.change;
            result.shielded = attack.shielded;
            result.opponentAllianceName = attack.alliance;
            CurrentPlayer().QueuePVPBattleResult(std::move(result));
        }
        UIManager::TriggerTransition("PVPBattleResults");
    } else if (name == "champion-rewards") {
        state.championRewardListComicInstanceID = FirstHero();
        UIManager::TriggerTransition("ChampionRewardList");
    } else if (name == "ascension") {
        UIManager::TriggerTransition("ShowAscensionPopup");
    } else if (name == "costume") {
        state.UICostumeUnlockNotificationCostumeIds = {line.Word(1)};
        UIManager::TriggerTransition("CostumeUnlock");
    } else if (name == "health-packs") {
        UIManager::TriggerTransition("GetHealthPacks");
    } else if (name == "choose-player") {
        // A save on the server with five heroes, which the device's save would make way for.
        RemotePlayerData remote{.name = "Wrenna Saltmarsh-Vey", .playerLevel = 7, .allianceName = "Ember Pact"};
        int64_t instance = 0;
        for (const char* hero : {"Haldric", "Kessa", "Oswin", "Rowan", "Vesper"}) {
            remote.roster.push_back({.characterIdentifier = hero, .effectiveLevel = 12, .instanceId = ++instance});
        }
        state.authConnectType = AuthConnectType::Google;
        state.authRemotePlayerData = std::move(remote);
        UIManager::TriggerTransition("ConfirmLoad");
    } else {
        throw std::runtime_error("No popup is called " + name + ".");
    }
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

}  // namespace
}  // namespace tsr

#endif
