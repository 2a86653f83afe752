// What the rewards cache does with a row: claim, level, train, bank, sell, swap or show it, and the answers of the
// questions that those ask in other windows.
#include <algorithm>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/dialogs/ui_text_dialog.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/ui_names.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ability_respec_popup.h"
#include "screens/rewards/rewards_cache.h"
#include "screens/rewards/ui_rewards_cache.h"

namespace tsr {
namespace {

// The machines whose windows open over this screen to ask it something.
constexpr std::string_view kAskingMachines[] = {"Dialogs", "InterstitialIAP", "Popups"};
// A machine in this state has no window open; Covered treats it like an empty state name.
constexpr char kEmptyState[] = "Empty";
constexpr char kSellAllRareWarningState[] = "SellAllRareConfirmation";
// The questions about one cover's claim, dismissed as turned down when it expires.
constexpr const char* kClaimQuestionStates[] = {"RecruitConfirmation", "ComicCollectionFull"};

GameStateData& RewardsGameState() {
    return Deref(GameStateData::GetInstance());
}

ComicManager& Comics() {
    return Deref(ComicManager::GetInstance());
}

// Null for a reward without a comic ID as well as for an ID without data, so callers that must
// tell the two apart test the ID themselves, as OnClaimReward does.
const ComicBaseData* ComicData(const PendingReward& reward) {
    return reward.GetComicID().empty() ? nullptr : ComicManager::GetComicBaseData(reward.GetComicID(), true);
}

const ComicBaseDataCharacter* RewardHeroComic(const PendingReward& reward) {
    return dynamic_cast<const ComicBaseDataCharacter*>(ComicData(reward));
}

// The hero of a cover whose definition exists; null otherwise.
const CharacterBaseData* ValidHero(const ComicBaseDataCharacter* comic) {
    return comic ? CharacterManager::TryGetData(comic->GetCharacterIdentifier()) : nullptr;
}

// A null comic fails the cast and gives false.
bool IsTeamUpItem(const ComicBaseData* comic) {
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic);
    return item && item->GetItemType() == ItemComicType::TeamUp;
}

}  // namespace

// Leaves pendingRespecReward alone: the power-shift popup answers by its own path, and
// HandleRespecAnswer clears it.
void UIRewardsCache::ResetPending() {
    pendingSellReward.reset();
    pendingClaimReward.reset();
}

// The windows opened next read the names from the shared state, so this runs before their
// transition is triggered. Without comic data both texts become empty rather than keeping those of
// an earlier cover.
void UIRewardsCache::StoreConfirmNames(const PendingReward& reward) {
    GameStateData& state = RewardsGameState();
    const ComicBaseData* comic = ComicData(reward);
    state.UIRewardsCacheConfirmComicName = comic ? comic->GetLocalizedName() : std::string();
    state.UIRewardsCacheConfirmComicSubtitle = comic ? comic->GetLocalizedSubtitle() : std::string();
}

// Both flags are set before the transition, so that HandleAnswersOnReturn starts by waiting for
// this dialog to appear and does not count one seen earlier.
void UIRewardsCache::AskAndAwaitAnswer(std::string_view trigger) {
    awaitingAnswer = true;
    answerDialogSeen = false;
    UIManager::TriggerTransition(trigger);
}

// Strictly less: with 50 slots, 49 active covers leave room and 50 do not.
bool UIRewardsCache::RosterHasRoom() {
    return Comics().GetNumActiveCharacterComics() < CurrentPlayer().GetCurrentNumberOfComicSlots();
}

// Asks to buy a slot while the maximum is not reached, and otherwise gives notice that no more can
// be had. With 50 slots of at most 60 it returns true and the caller keeps its reward for the
// answer; with 60 of 60 it returns false and the caller drops it.
bool UIRewardsCache::FireRosterFullTrigger() {
    const bool slotsForSale =
        CurrentPlayer().GetCurrentNumberOfComicSlots() < GameSettingsManager::settings().GetMaxComicSlots();
    AskAndAwaitAnswer(slotsForSale ? "ClaimCollectionFull" : "ClaimMaxSlots");
    return slotsForSale;
}

// --- Claiming ---

void UIRewardsCache::OnClaimReward(int index) {
    pendingSellReward.reset();
    const std::shared_ptr<PendingReward> reward = RewardAt(index);
    if (!reward) {
        return;
    }
    GameStateData& state = RewardsGameState();
    std::string teamUpHero;
    if (!reward->GetComicID().empty()) {
        const ComicBaseData* comic = ComicData(*reward);
        // An ID without data cannot be asked about, so the reward goes straight to ClaimReward.
        if (!comic) {
            ClaimReward(reward);
            return;
        }
        if (const auto* hero = dynamic_cast<const ComicBaseDataCharacter*>(comic)) {
            state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
            StoreConfirmNames(*reward);
            state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID = hero->GetCharacterIdentifier();
            const RewardClaimContext context =
                GetRewardClaimContextForPendingCharacterReward(hero->GetCharacterIdentifier());
            // When the cover can do something other than recruit, the player chooses first, and
            // the roster's room is not checked yet: HandleAnswers does that if the answer is to
            // recruit. Only a cover whose context is Recruit is claimed here without a question.
            if (context != RewardClaimContext::Recruit) {
                pendingClaimReward = reward;
                state.UIRewardsCacheConfirmPrimaryButtonClaimContext = context;
                AskAndAwaitAnswer("RecruitConfirmation");
            } else if (RosterHasRoom()) {
                ClaimReward(reward);
            } else {
                // Set before the trigger so that a bought slot finds its reward again. At the
                // maximum there is nothing to buy, and the subject is dropped at once.
                pendingClaimReward = reward;
                if (!FireRosterFullTrigger()) {
                    pendingClaimReward.reset();
                }
            }
            return;
        }
        // Comics that are neither heroes nor team-ups are not claimed from a row; the click ends
        // here.
        if (!IsTeamUpItem(comic)) {
            return;
        }
        state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
        StoreConfirmNames(*reward);
        state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID =
            static_cast<const ComicBaseDataItem*>(comic)->GetTeamUpCharacterIdentifier();
    } else if (!reward->IsTeamUp()) {
        ClaimReward(reward);
        return;
    }
    // Team-up comics and team-ups without a comic ID meet here, since both take a team-up slot.
    // Without space the reward stays in the list and no subject is stored, so the notice cannot
    // lead to a claim.
    if (CurrentPlayer().HaveSpaceForMoreTeamUps()) {
        ClaimReward(reward);
    } else {
        UIManager::TriggerTransition("ClaimMaxTeamUpSlots");
    }
}

void UIRewardsCache::ClaimReward(int index) {
    ClaimReward(RewardAt(index));
}

void UIRewardsCache::ClaimReward(const std::shared_ptr<PendingReward>& reward) {
    // The parameter is a reference, and this call empties pendingClaimReward. Passing that member
    // itself would turn `reward` null on the spot, which is why HandleAnswers hands over a local
    // copy.
    ResetPending();
    // Stops null as well as a reward that has already left the list, so a repeated or late claim
    // grants nothing.
    if (IndexOf(reward) < 0) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    GameStateData& state = RewardsGameState();
    // Comes before the refreshes below, which copy the player's cache again and should no longer
    // find this reward there.
    player.OnClaimedPendingReward(reward);
    state.comicManagementModifiedComicList = true;
    state.metagameMapForceRefresh = true;
    if (!reward->GetComicID().empty()) {
        const std::shared_ptr<Comic> comic = Comics().MakeNewComic(reward->GetComicID(), true);
        const EarnedFromData source(EarnedFrom::RewardsCache);
        if (auto* hero = dynamic_cast<ComicCharacter*>(comic.get())) {
            if (const std::shared_ptr<CharacterProgressData> progress = hero->GetCharacterProgressData()) {
                progress->NotifyRecruited(false, false);
            }
            // The recruit screen is already on its way, so the refresh below passes false:
            // claiming the last cover would otherwise trigger the transition to the roster as
            // well. The return skips the common ending for the same reason.
            UIManager::TriggerTransition("Recruit");
            player.SaveToSaveGame(-1, true);
            RefreshBase(false);
            SendPendingRewardsToAS(true);
            return;
        }
        // A comic that is not a hero is used up at once: a support comic is removed, an item comic
        // is claimed, and whatever else was made is sold.
        if (comic && comic->IsSupportComic()) {
            Comics().RemoveSupportComic(comic->GetInstanceID());
        } else if (comic && comic->IsItemComic()) {
            Comics().ClaimItemComic(comic->GetInstanceID(), "", source);
        } else if (comic) {
            Comics().SellComic(comic->GetInstanceID(), source, ComicSellLocation::Unknown);
        }
    } else if (reward->IsGeneratedTeamUp()) {
        const std::string hero = reward->GetTeamUpCharacterIdentifier();
        const CharacterBaseData* character = CharacterManager::TryGetData(hero);
        // A hero without data gives display level 0 instead of stopping the claim, and the team-up
        // is still added.
        const int displayLevel =
            character ? character->GetDisplayLevelForEffectiveLevel(reward->GetTeamUpCharacterEffectiveLevel()) : 0;
        player.AddTeamUps(
            1, hero, reward->GetTeamUpCharacterAbilitySlot(), displayLevel,
            CharacterProgressData::TryConvertAbilityLevelToScaledAbility(reward->GetTeamUpCharacterAbilityLevel()), "");
    }
    player.SaveToSaveGame(-1, true);
    // Unlike the hero path, this one leaves for the roster when the claimed reward was the last.
    RefreshFull(true, true);
}

// --- Levels, training and banking ---

void UIRewardsCache::OnAddLevelReward(int index) {
    AddLevel(RewardAt(index));
}

// Needs exactly one owned cover that can take the level. With one, its comic page opens and is
// told to add the level after loading; with several, the player is sent to choose; with none, or
// with a hero that has no data, the failure notice shows. The reward itself is not consumed here.
void UIRewardsCache::AddLevel(const std::shared_ptr<PendingReward>& reward) {
    const ComicBaseDataCharacter* comic = reward ? RewardHeroComic(*reward) : nullptr;
    if (!ValidHero(comic)) {
        UIManager::TriggerTransition("LevelFailed");
        return;
    }
    GameStateData& state = RewardsGameState();
    const std::string hero = comic->GetCharacterIdentifier();
    std::vector<std::shared_ptr<Comic>> owned;
    Comics().GetCharacterComicsThatCanBeUsedToChampionAddLevel(hero, owned);
    StoreConfirmNames(*reward);
    state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
    if (owned.size() == 1) {
        state.comicInfoOpenToBoostButton = true;
        state.comicInfoComicInstanceID = owned.front()->GetInstanceID();
        state.comicInfoAddChampionLevelAfterLoad = true;
        UIManager::TriggerTransition("ContinueToLevel");
    } else if (owned.size() > 1) {
        state.UIRewardsCacheTooManyComicsComicCharacterID = hero;
        UIManager::TriggerTransition("LevelTooManyComics");
    } else {
        UIManager::TriggerTransition("LevelFailed");
    }
}

void UIRewardsCache::OnTrainReward(int index) {
    pendingSellReward.reset();
    Train(RewardAt(index));
}

// Finds the ability this cover raises, then an owned cover that can still take it. Below the level
// cap the training goes ahead; at the cap the player must first pick an ability to lower, and
// HandleRespecAnswer finishes the work. Every other way out shows a notice and leaves the reward
// in the list.
void UIRewardsCache::Train(const std::shared_ptr<PendingReward>& reward) {
    const ComicBaseDataCharacter* comic = reward ? RewardHeroComic(*reward) : nullptr;
    const CharacterBaseData* cover = ValidHero(comic);
    if (!cover) {
        UIManager::TriggerTransition("TrainFailed");
        return;
    }
    GameStateData& state = RewardsGameState();
    const std::string hero = comic->GetCharacterIdentifier();
    StoreConfirmNames(*reward);
    const int count = Comics().GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(hero);
    if (count == 0) {
        UIManager::TriggerTransition("TrainFailed");
        return;
    }
    // More than one candidate is never decided here: the hero is stored for the window that lets
    // the player choose.
    if (count > 1) {
        state.UIRewardsCacheTooManyComicsComicCharacterID = hero;
        UIManager::TriggerTransition("TrainTooManyComics");
        return;
    }
    int slot = -1;
    // There is no break, so the last slot with a strength of at least 1 wins. If slots 0 and 2
    // both qualify, slot 2 is trained.
    for (int s = 0; s < cover->GetNumAbilitySlots(); ++s) {
        if (cover->GetAbilityUpgradeStrengthForColor(cover->GetNthAbilitySlotColor(s)) >= 1) {
            slot = s;
        }
    }
    if (slot < 0) {
        UIManager::TriggerTransition("TrainFailed");
        return;
    }
    std::vector<std::shared_ptr<Comic>> owned;
    Comics().GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(hero, owned);
    // The first usable cover is taken and the loop ends there. One whose slot is already full is
    // passed over: at level 5 of 5 the test holds and the next candidate is tried.
    for (const std::shared_ptr<Comic>& candidate : owned) {
        const auto charComic = std::dynamic_pointer_cast<ComicCharacter>(candidate);
        const std::shared_ptr<CharacterProgressData> progress =
            charComic ? charComic->GetCharacterProgressData() : nullptr;
        const CharacterBaseData* definition = progress ? progress->BaseCharacterData() : nullptr;
        if (!definition || !definition->IsValidAbilitySlot(slot) ||
            progress->GetAbilitySlotUpgradeLevel(slot) >= definition->GetNthAbilitySlotAbilityMaxUpgradeLevels(
                                                              slot, progress->GetStartingAbilitySetForSlot(slot))) {
            continue;
        }
        // Compares the sum of the ability levels with the hero's maximum. At 93 of 94 there is
        // room for one more and the cover is used now; at 94 of 94 the popup is needed.
        if (progress->GetTotalAbilityLevels(false) < definition->GetMaxLevel()) {
            UIMovieHelpers::TrainPower(slot, charComic, AbilityUpgradeContext::UsingCover, reward, true, false);
            return;
        }
        // At the hero's cap another ability must give a level up first; the popup answers on a later frame.
        auto args = std::make_shared<UIAbilityRespecPopupArgs>();
        // This index is true only at the moment of asking, as the list may be rebuilt while the
        // popup is open. The pointer kept in pendingRespecReward is what finds the reward again.
        args->respecRewardToConsume = IndexOf(reward);
        args->choosingAbilityToDelevel = true;
        args->comicInstanceId = charComic->GetInstanceID();
        args->abilityIndex = slot;
        // No choice made yet. HandleRespecAnswer trains only when this has become 0 or more, so a
        // popup left without a choice changes nothing.
        args->abilityIndexToDelevel = -1;
        args->requireConfirmation = true;
        pendingRespecReward = reward;
        UIAbilityRespecPopup::TransitionToPopupScreen(std::move(args));
        return;
    }
    UIManager::TriggerTransition("TrainFailed");
}

void UIRewardsCache::OnBankCover(int index) {
    Bank(RewardAt(index));
}

// Banking goes ahead only when one owned cover can bank this one and none could be upgraded by it
// directly. One of each therefore ends in the choice window, just as two that can bank do; with
// none to bank on, it fails even if an upgrade is possible.
void UIRewardsCache::Bank(const std::shared_ptr<PendingReward>& reward) {
    const ComicBaseDataCharacter* comic = reward ? RewardHeroComic(*reward) : nullptr;
    if (!ValidHero(comic)) {
        UIManager::TriggerTransition("BankFailed");
        return;
    }
    GameStateData& state = RewardsGameState();
    const std::string hero = comic->GetCharacterIdentifier();
    std::vector<std::shared_ptr<ComicCharacter>> banking;
    Comics().GetCharacterComicsThatCanBankThisCharacter(hero, banking, true);
    const int upgradable = Comics().GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(hero);
    if (banking.size() == 1 && upgradable == 0) {
        const std::shared_ptr<CharacterProgressData> progress = banking.front()->GetCharacterProgressData();
        // A cover that can hold no more gets the notice instead of the ability page, and the
        // reward stays unassigned.
        if (progress && progress->IsAtMaxBankedCovers()) {
            state.rewardsCacheMaxBankedCoversComicInstanceId = banking.front()->GetInstanceID();
            UIManager::TriggerTransition("MaxBankedCovers");
        } else {
            state.comicInfoOpenToAbilitiesPage = true;
            // Hands over the reward itself rather than its index, which may mean another entry by
            // the time the page has loaded.
            state.comicInfoBankPendingRewardAfterLoad = reward;
            state.comicInfoComicInstanceID = banking.front()->GetInstanceID();
            UIManager::TriggerTransition("ContinueToBank");
        }
    } else if (!banking.empty()) {
        StoreConfirmNames(*reward);
        state.UIRewardsCacheTooManyComicsComicCharacterID = hero;
        UIManager::TriggerTransition("BankTooManyComics");
    } else {
        UIManager::TriggerTransition("BankFailed");
    }
}

// --- Selling ---

void UIRewardsCache::OnSell(int index) {
    // Drops the subject of an earlier question first, so a row that cannot be sold leaves nothing
    // behind for a later answer.
    ResetPending();
    const std::shared_ptr<PendingReward> reward = RewardAt(index);
    if (!reward) {
        return;
    }
    GameStateData& state = RewardsGameState();
    // Only a reward with comic data or a generated team-up can be asked about. The sale itself
    // happens in HandleAnswers, once the answer is there and the reward is still listed.
    if (ComicData(*reward)) {
        pendingSellReward = reward;
        state.UIRewardsCachePendingSellComicID = reward->GetComicID();
        // The confirmation closes when the cover it asks about expires.
        state.UIRewardsCachePendingSellReward = reward;
    } else if (reward->IsGeneratedTeamUp()) {
        pendingSellReward = reward;
        state.UIRewardsCachePendingSellReward = reward;
    } else {
        return;
    }
    UIManager::TriggerTransition("Sell");
}

void UIRewardsCache::ShowSellAllConfirmation() {
    waitForConfirmation = true;
    rareWarningAsked = false;
    const int threshold = GameSettingsManager::settings().GetRequireSellConfirmationRarityThreshold();
    const bool rare = std::ranges::any_of(pendingRewards, [threshold](const std::shared_ptr<PendingReward>& reward) {
        if (const ComicBaseData* comic = ComicData(*reward)) {
            // The threshold itself counts as rare: at 4, a rarity of 4 brings the extra warning
            // and 3 does not. One such reward is enough for the whole list.
            return comic->GetRarityValue() >= threshold;
        }
        if (reward->IsGeneratedTeamUp()) {
            const CharacterBaseData* hero = CharacterManager::TryGetData(reward->GetTeamUpCharacterIdentifier());
            return hero && hero->ShouldWarnOnSellTeamUp();
        }
        return false;
    });
    GameStateData& state = RewardsGameState();
    // This decides how many answers the sale needs. Without a rare cover the second answer is
    // filled in beforehand, so one Confirm sells; with one it stays empty, and
    // HandleSellAllAnswers opens the warning to get it.
    if (rare) {
        state.comicFinishPendingConsumption.reset();
    } else {
        state.comicFinishPendingConsumption = PendingComicConsumption::Confirm;
    }
    // A full copy, not a count: SellAllStillAsked compares it with the list at the time of the
    // answer. The shared pointers also keep these rewards alive if the list drops them.
    sellAllAsked = pendingRewards;
    // The question names these covers: it closes as the first of them expires, and the cache sells that one itself.
    std::optional<DateTime> firstExpiry;
    for (const std::shared_ptr<PendingReward>& reward : pendingRewards) {
        // Keeps the earliest expiry. Rewards that cannot expire are left out, and if none can, the
        // popup gets no end time.
        if (reward->canExpire && (!firstExpiry || reward->expirationTime < *firstExpiry)) {
            firstExpiry = reward->expirationTime;
        }
    }
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::SellAllRewards, {}, pendingRewards.size(), "", nullptr,
                                          firstExpiry);
}

// Runs after a rebuild. While the reward is still listed the question stays open. Otherwise
// whichever of the two dialogs is showing gets closed, and should an answer still arrive,
// HandleAnswers finds the reward gone and claims nothing.
void UIRewardsCache::CloseClaimQuestionIfGone() {
    if (!pendingClaimReward || IndexOf(pendingClaimReward) >= 0) {
        return;
    }
    for (const char* question : kClaimQuestionStates) {
        Window* top = nullptr;
        if (UIManager::IsInState("Dialogs", question, &top)) {
            if (auto* dialog = dynamic_cast<UITextDialog*>(top)) {
                dialog->OnDoneClicked();
            }
        }
    }
}

bool UIRewardsCache::SellAllStillAsked() const {
    // Equal means the same rewards in the same order. If A, B and C were asked about and A
    // expires, the list is B and C and the answer no longer counts; a changed filter has the same
    // effect.
    return sellAllAsked == pendingRewards;
}

void UIRewardsCache::CloseSellAllIfChanged() {
    if (!waitForConfirmation || SellAllStillAsked()) {
        return;
    }
    // What the question names is no longer what a Confirm would sell: it closes unanswered, and so does the rare-cover
    // warning that its Confirm opened.
    GameStateData& state = RewardsGameState();
    // The type is checked because the end time belongs to whichever confirmation is open, and a
    // question about something else must not be cut short.
    if (state.confirmationPopupType == ConfirmationType::SellAllRewards) {
        state.confirmationPopupEndsAt = GameClient::GetServerTimeOnDeviceClock();
    }
    if (rareWarningAsked && UIManager::GetStateMachineCurrentStateId("Dialogs") == kSellAllRareWarningState) {
        UIManager::TriggerTransition(UITrigger::kConsumeRareCharWarningDone);
    }
}

void UIRewardsCache::HandleSellAllAnswers() {
    GameStateData& state = RewardsGameState();
    // An empty confirmationPopupConfirmed means no answer yet. The answer is also left waiting
    // until this window is on top again.
    if (!waitForConfirmation || !IsTop() || !state.confirmationPopupConfirmed) {
        return;
    }
    const bool confirmed = *state.confirmationPopupConfirmed;
    // A value here means that no further question is due: it was filled in beforehand because
    // nothing rare was listed, or it arrived after the warning. Everything about the question is
    // then cleared, whether or not it sold.
    if (state.comicFinishPendingConsumption) {
        waitForConfirmation = false;
        // A Confirm given for other covers than those listed now sells nothing.
        if (confirmed && *state.comicFinishPendingConsumption == PendingComicConsumption::Confirm &&
            SellAllStillAsked()) {
            // The list must be compared before this call, because the sale rebuilds
            // pendingRewards.
            SellAllFiltered();
        }
        sellAllAsked.clear();
        state.confirmationPopupConfirmed.reset();
        state.comicFinishPendingConsumption.reset();
    } else if (confirmed && SellAllStillAsked()) {
        // The warning opens over this screen; until it does, this stays the top window.
        if (!rareWarningAsked) {
            // Update comes back here each frame while the answer is pending, and this flag keeps
            // the warning from being triggered again each time.
            rareWarningAsked = true;
            UIManager::TriggerTransition("SellAllRareConfirmation");
        }
    } else {
        // Reached on a refusal, or when the list changed before the warning was answered. Both end
        // the question without a sale.
        waitForConfirmation = false;
        sellAllAsked.clear();
        state.confirmationPopupConfirmed.reset();
        state.comicFinishPendingConsumption.reset();
    }
}

void UIRewardsCache::SellAllFiltered() {
    PlayerData& player = CurrentPlayer();
    // pendingRewards is the narrowed list, so only what the filter lets through is sold. It has to
    // be read before SetFilterType below replaces it with the unfiltered rest.
    player.SellFilteredRewards(pendingRewards);
    RewardsGameState().comicManagementRefresh = true;
    player.SaveToSaveGame(-1, false);
    View().ResetFilterText();
    SetFilterType(ComicFilterType::All, "");
}

// --- Swapping and showing ---

void UIRewardsCache::OnSwapReward(int index) {
    // Only the comic ID goes to the swap screen; the reward stays in the list and no answer is
    // awaited here.
    if (const std::shared_ptr<PendingReward> reward = RewardAt(index)) {
        GameStateData& state = RewardsGameState();
        state.coverSwapSourceComic = reward->GetComicID();
        // A swap opened for a cover starts with no hero to receive it, as its box shows.
        state.coverSwapDestComic.clear();
        state.coverSwapUpdateDestCover = false;
        UIManager::TriggerTransition("Swap");
    }
}

void UIRewardsCache::OnInfo(int index) {
    ResetPending();
    const std::shared_ptr<PendingReward> reward = RewardAt(index);
    if (!reward) {
        return;
    }
    GameStateData& state = RewardsGameState();
    const bool teamUp = reward->IsTeamUp();
    // The same five facts come from one of two sets of getters, chosen once by `teamUp`. Mixing
    // the sets would describe the wrong hero.
    const std::string hero = teamUp ? reward->GetTeamUpCharacterIdentifier() : reward->GetRegularCharacterIdentifier();
    const int level = teamUp ? reward->GetTeamUpCharacterEffectiveLevel() : reward->GetRegularCharacterEffectiveLevel();
    const int slot = teamUp ? reward->GetTeamUpCharacterAbilitySlot() : reward->GetRegularCharacterAbilitySlot();
    const int abilityLevel =
        teamUp ? reward->GetTeamUpCharacterAbilityLevel() : reward->GetRegularCharacterAbilityLevel();
    const bool ascended = !teamUp && CharacterManager::IsAscendedCharacterIdentifier(hero);
    state.characterInfoIsUnownedCharacter = true;
    std::optional<int>* const levels[] = {&state.comicInfoLoanedCharacterAbilityLevel0,
                                          &state.comicInfoLoanedCharacterAbilityLevel1,
                                          &state.comicInfoLoanedCharacterAbilityLevel2};
    // Zeroed first, so that a level from the last cover shown does not remain in another slot. A
    // cover for slot 1 at level 7 then shows 0, 7, 0, and a slot outside 0 to 2 leaves three
    // zeros.
    for (std::optional<int>* each : levels) {
        *each = 0;
    }
    // An ascended hero gets fixed levels, whatever slot and level the reward names. Team-ups never
    // take this branch.
    if (ascended) {
        *levels[0] = 20;
        *levels[1] = 20;
        *levels[2] = 10;
    } else if (slot >= 0 && slot < 3) {
        *levels[slot] = abilityLevel;
    }
    state.comicInfoCharacterIdentifier = hero;
    state.comicInfoCharacterEffectiveLevel = level;
    if (teamUp) {
        state.comicInfoTeamUpPlayerDataGiverName = reward->GetTeamUpGiverName().value_or("");
        state.comicInfoTeamUpPlayerDataGiverGuid = reward->GetTeamUpGiverGuid().value_or("");
    }
    UIManager::TriggerTransition("ComicInfo");
}

// --- Answers ---

void UIRewardsCache::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    // On top, the answers can be read at once and the waiting flag is dropped, so that
    // HandleAnswersOnReturn does not handle them a second time.
    if (UIManager::IsTop(next, this)) {
        awaitingAnswer = false;
        HandleAnswers();
    } else if (bIsInNextState) {
        // Back under a popup, as that of a cover sold as it expired: the answer is taken once it has closed.
        awaitingAnswer = true;
        // The covering popup is already open, so it is marked as seen; HandleAnswersOnReturn then
        // needs only to wait for it to close.
        answerDialogSeen = true;
    }
}

bool UIRewardsCache::Covered() const {
    // A transition that is triggered but not yet carried out counts as a cover too. Without this,
    // the frame after a question was asked would look uncovered before its dialog had opened.
    return UIManager::HasPendingTransitions() || !IsTop() ||
           std::ranges::any_of(kAskingMachines, [](std::string_view machine) {
               const std::string state = UIManager::GetStateMachineCurrentStateId(machine);
               return !state.empty() && state != kEmptyState;
           });
}

// Works in two steps: the dialog must be seen over the screen, and then be gone. Right after
// AskAndAwaitAnswer nothing may be open yet, and reading the answer then would take the question
// as closed. Once covered, the flag is set; on the first uncovered frame after that, the answers
// are handled once.
void UIRewardsCache::HandleAnswersOnReturn() {
    if (!awaitingAnswer) {
        return;
    }
    if (Covered()) {
        answerDialogSeen = true;
        return;
    }
    if (answerDialogSeen) {
        awaitingAnswer = false;
        answerDialogSeen = false;
        HandleAnswers();
    }
}

// Handles one kind of answer per call, in a fixed order: the choice for a claim, then a bought
// slot, then a sale. Each branch clears its subjects at the end, except where recruiting meets a
// full roster.
void UIRewardsCache::HandleAnswers() {
    GameStateData& state = RewardsGameState();
    // Whatever was asked about must still be listed: the list is rebuilt as covers expire or sell.
    const std::shared_ptr<PendingReward> claim = IndexOf(pendingClaimReward) >= 0 ? pendingClaimReward : nullptr;
    if (state.UIRewardsCacheConfirmContinueWithRewardClaimContext != RewardClaimContext::None) {
        // Copied before the switch, because the field is set back to None on the way out.
        const RewardClaimContext answer = state.UIRewardsCacheConfirmContinueWithRewardClaimContext;
        if (claim) {
            switch (answer) {
                case RewardClaimContext::Recruit:
                    // Checked at this point because OnClaimReward asks its question without
                    // looking at the room when the cover has other uses.
                    if (!RosterHasRoom()) {
                        // Both subjects stay, so that a slot bought meanwhile comes back to the same reward.
                        state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
                        state.UIRewardsCacheConfirmContinueWithSell = false;
                        FireRosterFullTrigger();
                        // Returns past ResetPending on purpose: the purchase answer needs
                        // pendingClaimReward on a later call.
                        return;
                    }
                    ClaimReward(claim);
                    break;
                case RewardClaimContext::TrainPower: Train(claim); break;
                case RewardClaimContext::BankCover: Bank(claim); break;
                case RewardClaimContext::ChampionAddLevel: AddLevel(claim); break;
                default: break;
            }
        }
        ResetPending();
        state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
        state.UIRewardsCacheConfirmContinueWithSell = false;
    } else if (state.UIRewardsCacheComicSlotPurchaseCompleteRecruit) {
        // A value of false claims nothing, but the subjects are dropped all the same.
        if (claim && *state.UIRewardsCacheComicSlotPurchaseCompleteRecruit) {
            ClaimReward(claim);
        }
        state.UIRewardsCacheComicSlotPurchaseCompleteRecruit.reset();
        ResetPending();
    } else if (state.UIRewardsCacheConfirmContinueWithSell) {
        // A local copy, like `claim` above. It is null when the cover has left the list, and then
        // even a yes sells nothing.
        const std::shared_ptr<PendingReward> sell = IndexOf(pendingSellReward) >= 0 ? pendingSellReward : nullptr;
        if (*state.UIRewardsCacheConfirmContinueWithSell && sell) {
            PlayerData& player = CurrentPlayer();
            player.SellPendingReward(sell);
            player.SaveToSaveGame(-1, false);
            // Saved first, then rebuilt with the scroll position kept. Passing false keeps the
            // screen open even when the last reward was sold.
            RefreshFull(false, true);
        }
        ResetPending();
        state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
        state.UIRewardsCacheConfirmContinueWithSell.reset();
    }
}

// Finishes what Train began at the level cap. The popup's arguments count as an answer once
// choosingAbilityToDelevel has turned false; until then this returns false and Update goes on to
// the sell-all answers.
bool UIRewardsCache::HandleRespecAnswer() {
    GameStateData& state = RewardsGameState();
    const std::shared_ptr<UIAbilityRespecPopupArgs> args = state.UIAbilityRespecArgs;
    // Only the answer to this screen's own question: the character screen asks the same popup.
    if (!args || args->choosingAbilityToDelevel || !pendingRespecReward) {
        return false;
    }
    // respecRewardToConsume serves only as a sign that a reward was named. If it was 2 and an
    // entry before it expired, the reward now stands at 1, so it is looked up by pointer instead.
    if (args->abilityIndexToDelevel >= 0 && args->respecRewardToConsume >= 0) {
        const std::shared_ptr<PendingReward> reward = IndexOf(pendingRespecReward) >= 0 ? pendingRespecReward : nullptr;
        const std::shared_ptr<ComicCharacter> comic = Comics().GetCharacterComic(args->comicInstanceId);
        if (reward && comic && comic->GetCharacterProgressData()) {
            UIMovieHelpers::TrainPower(args->abilityIndex, comic,
                                       AbilityUpgradeContext::NonChampionPowerShiftUsingCover, reward, true, false);
        }
    }
    // Cleared even when nothing was trained, or the same answer would be taken again in the next
    // frame.
    state.UIAbilityRespecArgs.reset();
    pendingRespecReward.reset();
    return true;
}

}  // namespace tsr
