/*
 * Runs the two questions the rewards cache asks before it acts on a cover: which comic a champion
 * level goes to, and whether a cover is really sold. Both take their subject from fields of the
 * shared `GameStateData`, which have to be filled before the dialog loads, and both hand their
 * result back there or through a UI transition. The sale works over several frames: `InternalLoad`
 * finds the comic and its price, `InternalUpdate` watches for the cover's end and the warning's
 * answer, and `SelectedSell` records a yes. Releasing the sale dialog to the pool clears its
 * question, so that the next opening starts with none.
 */
#include "screens/rewards/rewards_cache_dialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ui/ui_manager.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/team_up_prices.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "rewards/matching_comics_sort.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(UIRewardsCacheLevelTooManyComics, UITextDialog) {}
TSR_TYPE(UIRewardsCacheSellConfirmation, ComicConfirmation) {}

namespace {

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

constexpr char kRareCoverWarningState[] = "SellRareCharWarning";

// A waiting cover sells as a new one.
constexpr int kNewCoverLevel = 1;

// The cover asked about has come to its end: it expired, by the clock its row counts down by, or left the cache (sold
// for the player as it expired, or from another screen).
bool AskedCoverEnded(const GameStateData& state) {
    const std::shared_ptr<PendingReward>& reward = state.UIRewardsCachePendingSellReward;
    const PlayerData* player = CurrentPlayerOrNull();
    // A question asked by comic ID alone has no reward to watch, so it can't end this way; nor can
    // one without a player.
    if (!reward || !player) {
        return false;
    }
    const auto& held = player->GetAllPendingRewards();
    // The search compares shared pointers, so it must be the very same reward object, not an equal
    // one. An expiration time equal to the current time already counts as ended.
    return std::ranges::find(held, reward) == held.end() ||
           (reward->canExpire && reward->expirationTime <= GameClient::GetServerTimeOnDeviceClock());
}

}  // namespace

// --- The champion level's choice ---

void UIRewardsCacheLevelTooManyComics::OnLoad() {
    titleLocKey = "UI_RewardsCacheLevelTooManyComics_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(GetBody());
    SetSingleButtonMode(kButtonToken, true);
}

std::string UIRewardsCacheLevelTooManyComics::GetBody() {
    // Name and subtitle are read from the shared state at the time of the call, so they must be
    // set before `OnLoad` asks for the body.
    const GameStateData& state = State();
    return LocalizationManager::LocalizeAndReplace(kBodyToken, "${CharName}", state.UIRewardsCacheConfirmComicName,
                                                   "${CharSubtitle}", state.UIRewardsCacheConfirmComicSubtitle);
}

void UIRewardsCacheLevelTooManyComics::OnOptionSelected(int buttonIndex) {
    // The dialog has a single button, index 0; another index closes it and leaves the selection as
    // it was.
    if (buttonIndex != 0) {
        UIManager::TriggerTransition(UITrigger::kDone);
        return;
    }
    GameStateData& state = State();
    if (!state.UIRewardsCacheTooManyComicsComicCharacterID.empty()) {
        std::vector<std::shared_ptr<Comic>> comics;
        Deref(ComicManager::GetInstance())
            .GetCharacterComicsThatCanBeUsedToChampionAddLevel(state.UIRewardsCacheTooManyComicsComicCharacterID,
                                                               comics);
        // `front()` needs a non-empty list. With no hero or no usable comic the level screen still
        // opens, with the previous selection untouched.
        if (!comics.empty()) {
            // The sort decides the pick: whatever it puts first becomes the selection.
            MatchingComicsSort::Sort(comics);
            state.upgradeManagementPreviousSelection = comics.front()->GetInstanceID();
        }
    }
    UIManager::TriggerTransition("Level");
}

// --- The sale of one cover ---

void UIRewardsCacheSellConfirmation::InternalLoad() {
    GameStateData& state = State();
    // The answer starts as no and turns to yes in `SelectedSell`, so a way out that never gets
    // there sells nothing.
    state.UIRewardsCacheConfirmContinueWithSell = false;
    endedUnanswered = false;
    const ComicBaseData* comic = nullptr;
    const std::shared_ptr<PendingReward>& reward = state.UIRewardsCachePendingSellReward;
    // A comic ID takes precedence over a waiting reward, so a reward counts as a generated team-up
    // only while the ID is empty.
    const bool generatedTeamUp =
        state.UIRewardsCachePendingSellComicID.empty() && reward && reward->IsGeneratedTeamUp();
    std::string hero;
    if (!state.UIRewardsCachePendingSellComicID.empty()) {
        comic = ComicManager::GetComicBaseData(state.UIRewardsCachePendingSellComicID, true);
    } else if (generatedTeamUp) {
        hero = reward->GetTeamUpCharacterIdentifier();
        comic = ComicManager::GetComicBaseDataThatAwardsCharacter(hero);
    } else if (reward && !reward->GetComicID().empty()) {
        comic = ComicManager::GetComicBaseData(reward->GetComicID(), true);
    }
    // The generated team-up already has its hero from the reward; the other covers get theirs from
    // the comic, either the character itself or the hero of a team-up item.
    if (comic && !generatedTeamUp) {
        if (const auto* character = dynamic_cast<const ComicBaseDataCharacter*>(comic)) {
            hero = character->GetCharacterIdentifier();
        } else if (const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic)) {
            hero = item->GetTeamUpCharacterIdentifier();
        }
    }
    const CharacterBaseData* character = hero.empty() ? nullptr : CharacterManager::TryGetData(hero);
    // A generated team-up may go on without character data, as its price comes from the rarity;
    // another cover may not. Leaving here skips the price and picture setup.
    if (!comic || (!generatedTeamUp && !character)) {
        UIManager::TriggerTransition("Cancel");
        return;
    }
    const SellResultItemComic item = comic->GetSellResultItemComic(kNewCoverLevel);
    SubstituteSmallIconTextureFromComic(kSellResultItemComicSymbol, item.id);
    int orix = 0;
    int heroPoints = 0;
    int commandPoints = 0;
    bool rare = false;
    if (generatedTeamUp) {
        // Without the manager the three prices stay at 0.
        if (const TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
            const TeamUpManager::SellPrice price = teamUps->GetSellPriceByRarity(comic->GetRarityValue());
            orix = price.sellResultOrix;
            heroPoints = price.sellResultHeroPoints;
            commandPoints = price.sellResultCommandPoints;
        }
        rare = character && character->ShouldWarnOnSellTeamUp();
    } else {
        orix = comic->GetSellResultCurrency(CurrencyType::Orix, kNewCoverLevel);
        heroPoints = comic->GetSellResultCurrency(CurrencyType::HeroPoints, kNewCoverLevel);
        commandPoints = comic->GetSellResultCurrency(CurrencyType::CommandPoints, kNewCoverLevel);
        // The threshold itself counts as rare: with a threshold of 4, a rarity of 4 brings the
        // warning and 3 doesn't.
        rare = comic->GetRarityValue() >= GameSettingsManager::settings().GetRequireSellConfirmationRarityThreshold();
    }
    SetComicInfo(orix, heroPoints, commandPoints, item.count, false, false, rare);
    UIManager::UpdateTextureReplacement(kCoverImageSymbol, comic->GetCoverIconFilePath());
    // An answer left from an earlier warning would otherwise be taken by the first update as the
    // answer to this one.
    state.comicFinishPendingConsumption.reset();
}

void UIRewardsCacheSellConfirmation::InternalUpdate() {
    GameStateData& state = State();
    // At the cover's end the question closes unanswered, with the rare-cover warning over it, and sells nothing.
    if (!endedUnanswered && AskedCoverEnded(state)) {
        // Set before anything closes, so that the ending runs once although updates go on while
        // the dialog leaves.
        endedUnanswered = true;
        state.UIRewardsCacheConfirmContinueWithSell = false;
        state.comicFinishPendingConsumption.reset();
        // The warning lies over this dialog and is closed first, if it is the one showing.
        if (UIManager::GetStateMachineCurrentStateId("Dialogs") == kRareCoverWarningState) {
            UIManager::TriggerTransition(UITrigger::kConsumeRareCharWarningDone);
        }
        OnCancelClicked();
        return;
    }
    // The base update is skipped from here on, so a late answer to the warning can't start a sale.
    if (endedUnanswered) {
        return;
    }
    // An empty value means no answer yet and changes nothing; an answer other than `Confirm` takes
    // back the yes.
    if (state.comicFinishPendingConsumption &&
        *state.comicFinishPendingConsumption != PendingComicConsumption::Confirm) {
        state.UIRewardsCacheConfirmContinueWithSell = false;
    }
    // Takes the warning's answer: a sale goes through SelectedSell below, anything else leaves as a cancel.
    ComicConfirmation::InternalUpdate();
}

bool UIRewardsCacheSellConfirmation::SelectedSell() {
    State().UIRewardsCacheConfirmContinueWithSell = true;
    return true;
}

void UIRewardsCacheSellConfirmation::AnimOutComplete() {
    UIManager::TriggerTransition("Sell");
}

void UIRewardsCacheSellConfirmation::OnReleasedToPool() {
    ComicConfirmation::OnReleasedToPool();
    // The state may already be gone when the pool takes the dialog back. A leftover comic ID would
    // win over the next question's reward in `InternalLoad`. The yes or no is left in place, so it
    // can still be read after the dialog has gone.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->ComicFinishPendingConsumption.reset();
        state->UIRewardsCachePendingSellComicID.clear();
        state->UIRewardsCachePendingSellReward.reset();
    }
}

}  // namespace tsr
