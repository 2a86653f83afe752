/*
 * Turns a player's request to raise a hero's ability into the right payment and training steps,
 * and drives the choice and text of ability sets on the same screen. SelectedUpgradeAbility
 * validates the request and hands it to a route for covers, banked covers, currency, shards or a
 * free champion shift. A route either trains at once, asks for confirmation, or, when the hero's
 * ability levels are full, opens the respec popup so that a level can be given up first.
 * OnRespecReturn picks up the popup's answer from the shared GameStateData and finishes the raise.
 * Slots awaiting an answer are held in members between these calls, so each must be set before its
 * popup opens.
 */
#include <memory>

#include "app/ui/ui_movie_helpers.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/color_type.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/purchaseable_items.h"
#include "content/records/shard_type.h"
#include "engine/base/log.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ability_respec_popup.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"

namespace tsr {

namespace {

constexpr char kAbilitySpentOn[] = "ability_level_up";

GameStateData& AbilitiesGameState() {
    return Deref(GameStateData::GetInstance());
}

// The fields run Orix, hero points, command points, matching the output arguments of the cost
// lookup. CostTable and OpenRespecPopup take command points first, and all of these are plain
// ints, so a swapped pair would still compile.
struct AbilityCosts {
    int orix = 0;
    int heroPoints = 0;
    int commandPoints = 0;
};

// The price depends on the hero's rarity and the slot's present upgrade level, so it has to be
// read before training raises that level.
AbilityCosts NextLevelCosts(const ComicCharacter& hero, const CharacterProgressData& record, int slot) {
    AbilityCosts costs;
    CharacterManager::GetNextAbilityLevelCostBasedOnRarity(hero.GetRarityValue(),
                                                           record.GetAbilitySlotUpgradeLevel(slot), costs.orix,
                                                           costs.heroPoints, costs.commandPoints);
    return costs;
}

// The comic that awards the hero's group with that starting ability, as spend reports name it.
std::string AwardingComicId(const CharacterBaseData& character, int slot) {
    // When no comic awards the hero with that slot, the result is an empty string, so a spend
    // report can still be filled in.
    const ComicBaseData* awarding =
        ComicManager::GetComicBaseDataThatAwardsCharacter(character.GetCharacterRecruitmentGroup(), slot);
    return awarding ? awarding->GetIdentifier() : std::string();
}

// The first slot whose colour the character's cover upgrades; -1 for none.
int UpgradeSlotOfCover(const CharacterBaseData& cover) {
    // The walk stops at the first colour with a strength above zero. With strengths 0, 1, 1 for
    // slots 0, 1, 2 the result is 1, and slot 2 is not considered.
    for (int slot = 0; slot < cover.GetNumAbilitySlots(); ++slot) {
        if (cover.GetAbilityUpgradeStrengthForColor(cover.GetNthAbilitySlotColor(slot)) > 0) {
            return slot;
        }
    }
    return -1;
}

SerializableDictionary<CurrencyType, int64_t> CostTable(int commandPoints, int heroPoints, int orix) {
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Insert(CurrencyType::CommandPoints, commandPoints, true);
    cost.Insert(CurrencyType::HeroPoints, heroPoints, true);
    cost.Insert(CurrencyType::Orix, orix, true);
    return cost;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    return LocalizationManager::Replace(text, from, to);
}

}  // namespace

// Compares the sum of ability levels, not a single slot, with the character's maximum. With a
// maximum of 13, a total of 12 still allows a plain raise, while 13 sends the routes to the respec
// popup. Absent data gives false, so callers that use the data must test for it themselves.
bool UICharacterInfo::IsAtMaxAbilityLevels() const {
    return characterProgressData && characterBaseData &&
           characterProgressData->GetTotalAbilityLevels(false) >= characterBaseData->GetMaxLevel();
}

// Builds a fresh request whose costs are for the popup and for choosing the payment route later. A
// rewardIndex of -1 means that no cover pays; 0 or more means that one does, with the cover itself
// kept in pendingRespecCover.
void UICharacterInfo::OpenRespecPopup(int uAbilitySlot, int cpCost, int hpCost, int orixCost, int shardCost,
                                      int rewardIndex, bool requireConfirmation) {
    auto args = std::make_shared<UIAbilityRespecPopupArgs>();
    args->comicInstanceId = charComic ? charComic->GetInstanceID() : 0;
    args->abilityIndex = uAbilitySlot;
    // Starts at -1 with choosingAbilityToDelevel set. OnRespecReturn ignores a request while that
    // flag is true, and raises nothing unless this index has become 0 or more.
    args->abilityIndexToDelevel = -1;
    args->cpCost = cpCost;
    args->hpCost = hpCost;
    args->orixCost = orixCost;
    args->shardCost = shardCost;
    args->respecRewardToConsume = rewardIndex;
    args->choosingAbilityToDelevel = true;
    args->requireConfirmation = requireConfirmation;
    UIAbilityRespecPopup::TransitionToPopupScreen(args);
}

void UICharacterInfo::SelectedUpgradeAbility(int uAbilitySlot, AbilityUpgradeContext eContext) {
    if (!charComic) {
        return;
    }
    const CharacterBaseData* character = CharacterManager::TryGetData(charComic->GetIdentifier());
    const std::shared_ptr<CharacterProgressData> record = charComic->GetCharacterProgressData();
    // Order matters here: the slot is validated and the record tested before either is used to
    // read a level. The ceiling is that of the ability set now selected for the slot, and a slot
    // already at it ends the request with no popup.
    if (!character || !character->IsValidAbilitySlot(uAbilitySlot) || !record ||
        record->GetAbilitySlotUpgradeLevel(uAbilitySlot) >=
            character->GetNthAbilitySlotAbilityMaxUpgradeLevels(uAbilitySlot, CurrentAbilitySet(uAbilitySlot))) {
        return;
    }
    switch (eContext) {
        // Both cover contexts share one route, because TryUpgradeWithComic itself decides between
        // a direct raise and a respec from the hero's total levels.
        case AbilityUpgradeContext::NonChampionPowerShiftUsingCover:
        case AbilityUpgradeContext::UsingCover: TryUpgradeWithComic(uAbilitySlot); break;
        // The free route charges nothing, so it is open only when the record says champion status
        // is unlocked; otherwise the request is dropped.
        case AbilityUpgradeContext::ChampionPowerShiftForFree:
            if (record->IsChampionStatusUnlocked()) {
                TryUpgradeForFree(uAbilitySlot);
            }
            break;
        case AbilityUpgradeContext::UsingBankedCovers: ConfirmUpgradeWithBankedCovers(uAbilitySlot); break;
        case AbilityUpgradeContext::UsingCurrency: TryBuyUpgrade(uAbilitySlot); break;
        case AbilityUpgradeContext::UsingShards: TryUpgradeWithShards(uAbilitySlot, true, false); break;
        default: break;
    }
}

// Searches the pending rewards for the first cover of the same recruitment group that upgrades
// exactly this slot, leaving out ascended characters. Below the level cap that reward is used for
// training straight away; at the cap it is set aside for the respec. True means that a matching
// cover was found, not that a level was gained.
bool UICharacterInfo::TryUpgradeWithComic(int uAbilitySlot) {
    if (!charComic || !characterBaseData || uAbilitySlot >= characterBaseData->GetNumAbilitySlots()) {
        return false;
    }
    const std::string& group = characterBaseData->GetCharacterRecruitmentGroup();
    // Training may change the cache, so walk a copy.
    const std::vector<std::shared_ptr<PendingReward>> rewards = CurrentPlayer().GetAllPendingRewards();
    for (int index = 0; index < static_cast<int>(rewards.size()); ++index) {
        const std::shared_ptr<PendingReward>& reward = rewards[index];
        ComicBaseData* comicData = nullptr;
        ComicBaseDataCharacter* charComicData = nullptr;
        const CharacterBaseData* cover = nullptr;
        // The tests run left to right: the reward must exist before its comic is looked up, and
        // the cover must be non-null before its group, identifier or slot is read.
        if (!reward || !ComicManager::GetComicAndCharBaseData(reward->GetComicID(), comicData, charComicData, cover) ||
            !cover || cover->GetCharacterRecruitmentGroup() != group ||
            CharacterManagerData::IsAscendedCharacterIdentifier(cover->GetIdentifier()) ||
            UpgradeSlotOfCover(*cover) != uAbilitySlot) {
            continue;
        }
        if (!IsAtMaxAbilityLevels()) {
            UIMovieHelpers::TrainPower(uAbilitySlot, charComic, AbilityUpgradeContext::UsingCover, reward, false,
                                       false);
        } else {
            // The reward is kept by pointer because an index refers only to the list copied above.
            // RaiseFromRespec uses this pointer and looks only at the sign of the index.
            pendingRespecCover = reward;
            OpenRespecPopup(uAbilitySlot, 0, 0, 0, 0, index, true);
        }
        return true;
    }
    return false;
}

// True means that the purchase confirmation was shown; false means that the respec popup was
// opened instead, so false does not say that nothing happened. The confirmation carries a zero
// amount in all three currencies.
bool UICharacterInfo::TryUpgradeForFree(int uAbilitySlot) {
    if (!IsAtMaxAbilityLevels()) {
        // The slot is recorded both in the shared state and in the member before the popup is
        // shown, so that whoever handles the answer can tell which ability it concerns.
        AbilitiesGameState().comicManagementUpgradeAbilitySlot = uAbilitySlot;
        waitingForConfirmationForAbilitySlot = uAbilitySlot;
        waitingForConfirmationForAbilitySlotIsFree = true;
        UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::AbilityPurchase, CostTable(0, 0, 0), {}, {});
        return true;
    }
    OpenRespecPopup(uAbilitySlot, 0, 0, 0, 0, -1, false);
    return false;
}

// Checks command points first and gives up without a popup if they are short. A shortage of hero
// points or Orix leads to a currency pack offer, and enough of everything leads to the
// confirmation or, at the level cap, the respec popup. No currency is spent here. Only the
// confirmation returns true; the pack offer and the respec popup both return false.
bool UICharacterInfo::TryBuyUpgrade(int uAbilitySlot) {
    if (!charComic || !characterProgressData) {
        return false;
    }
    const AbilityCosts costs = NextLevelCosts(*charComic, *characterProgressData, uAbilitySlot);
    const PlayerData& player = CurrentPlayer();
    if (player.GetCurrency(CurrencyType::CommandPoints) < costs.commandPoints) {
        return false;
    }
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    if (heroPoints < costs.heroPoints || orix < costs.orix) {
        // Offers just the missing amount, and hero points take precedence when both are short. A
        // cost of 100 hero points with 30 held asks for 70; Orix is named only when hero points
        // suffice.
        const Currency need = heroPoints < costs.heroPoints
                                  ? Currency{CurrencyType::HeroPoints, costs.heroPoints - heroPoints}
                                  : Currency{CurrencyType::Orix, costs.orix - orix};
        UIMovieHelpers::ShowPurchaseCurrencyPack(need, kAbilitySpentOn, nullptr);
        waitingForConfirmationForAbilitySlot = uAbilitySlot;
        waitingForConfirmationForAbilitySlotIsFree = false;
        // Marks the slot as waiting on a pack rather than on a confirmation.
        // OnAbilityPurchaseResult uses the stored slot to resume and then clears this flag.
        waitingOnCurrencyPurchaseForAbilitySlot = true;
        return false;
    }
    if (!IsAtMaxAbilityLevels()) {
        AbilitiesGameState().comicManagementUpgradeAbilitySlot = uAbilitySlot;
        waitingForConfirmationForAbilitySlot = uAbilitySlot;
        waitingForConfirmationForAbilitySlotIsFree = false;
        UIMovieHelpers::ShowConfirmationPopupNoDelegate(
            ConfirmationType::AbilityPurchase, CostTable(costs.commandPoints, costs.heroPoints, costs.orix), {}, {});
        return true;
    }
    OpenRespecPopup(uAbilitySlot, costs.commandPoints, costs.heroPoints, costs.orix, 0, -1, true);
    return false;
}

// Resumes the upgrade that was interrupted by a currency pack offer. The price is worked out again
// and all three balances are tested before TryBuyUpgrade is called, so a cancelled or insufficient
// purchase ends the wait instead of offering another pack. If hero points were bought but Orix is
// still short, the slot is forgotten too.
void UICharacterInfo::OnAbilityPurchaseResult() {
    if (charComic && characterProgressData && waitingForConfirmationForAbilitySlot != kNoSlot) {
        const AbilityCosts costs =
            NextLevelCosts(*charComic, *characterProgressData, waitingForConfirmationForAbilitySlot);
        const PlayerData& player = CurrentPlayer();
        if (player.GetCurrency(CurrencyType::CommandPoints) < costs.commandPoints ||
            player.GetCurrency(CurrencyType::HeroPoints) < costs.heroPoints ||
            player.GetCurrency(CurrencyType::Orix) < costs.orix) {
            waitingForConfirmationForAbilitySlot = kNoSlot;
        } else {
            TryBuyUpgrade(waitingForConfirmationForAbilitySlot);
        }
    } else {
        waitingForConfirmationForAbilitySlot = kNoSlot;
    }
    // Both waiting flags are lowered on every path, whether the upgrade resumes or is abandoned.
    waitingOnCurrencyPurchaseForAbilitySlot = false;
    AbilitiesGameState().currencyPurchaseOneItemWaitingForPurchaseResult = false;
}

// Reads the price afresh from the hero's record instead of taking it from the popup request, then
// trains only if the whole spend succeeds. bFromRespec is passed through so that training knows a
// level is being traded rather than simply added.
void UICharacterInfo::TrainPowerWithCurrency(int uAbilitySlot, bool bFromRespec) {
    if (!charComic || !characterProgressData || !characterBaseData) {
        return;
    }
    const AbilityCosts costs = NextLevelCosts(*charComic, *characterProgressData, uAbilitySlot);
    CurrencySpendParameters spend;
    spend.spentOn = kAbilitySpentOn;
    spend.description = AwardingComicId(*characterBaseData, uAbilitySlot);
    spend.characterRecruitGroup = characterBaseData->GetCharacterRecruitmentGroup();
    spend.characterRarity = characterBaseData->GetRarityValue();
    // The Orix was asked for and confirmed beside the points: it is spent with them.
    PlayerData::CurrencyAmounts cost;
    cost.Insert(CurrencyType::HeroPoints, costs.heroPoints, true);
    cost.Insert(CurrencyType::CommandPoints, costs.commandPoints, true);
    cost.Insert(CurrencyType::Orix, costs.orix, true);
    if (CurrentPlayer().SpendCurrencies(cost, spend)) {
        UIMovieHelpers::TrainPower(uAbilitySlot, charComic, AbilityUpgradeContext::UsingCurrency, nullptr, false,
                                   bFromRespec);
    }
}

// Pays the shard cost for the hero's base rarity and trains once the spend succeeds. With
// bCheckForDeleveling set, a hero at the cap is sent to the respec popup and nothing is spent yet.
// RaiseFromRespec passes false on the way back; the hero is still at the cap then, and asking
// again would reopen the popup without end.
bool UICharacterInfo::TryUpgradeWithShards(int uAbilitySlot, bool bCheckForDeleveling, bool bFromRespec) {
    if (!charComic || !characterProgressData || !characterBaseData) {
        return false;
    }
    const int cost = ShardSettingsManager::GetSpendActionCost(characterBaseData->GetBaseRarityValue());
    const bool atMax = IsAtMaxAbilityLevels();
    if (bCheckForDeleveling && atMax) {
        OpenRespecPopup(uAbilitySlot, 0, 0, 0, cost, -1, true);
        return true;
    }
    const CharacterProgressData& record = *characterProgressData;
    PlayerData::ShardSpendParameters spend;
    // On the return from a respec the other slot has not been lowered yet, so the total is still
    // at the cap and the spend is reported as a respec. A raise below the cap is reported as a
    // level-up.
    spend.spentOn.eSpentOn = atMax ? SpentOn::Respec : SpentOn::Ability_level_up;
    spend.spentOn.sDetails = AwardingComicId(*characterBaseData, uAbilitySlot);
    // These readings describe the hero before the upgrade, so they must be taken ahead of
    // TrainPower.
    spend.uAbilityLevelBefore = record.GetAbilitySlotUpgradeLevelVisualOnly(uAbilitySlot);
    spend.uCoverLevelBefore = record.GetTotalAbilityLevels(true);
    spend.uNumBankedBeforeSpending = record.GetBankedCovers();
    spend.uCharacterLevelBefore = record.GetCurrentDisplayLevel();
    spend.bCharacterChampioned = record.IsChampionStatusUnlocked();
    if (!CurrentPlayer().SpendShards(ShardType::Character, characterBaseData->GetCharacterRecruitmentGroup(), cost,
                                     spend)) {
        return false;
    }
    UIMovieHelpers::TrainPower(uAbilitySlot, charComic, AbilityUpgradeContext::UsingShards, nullptr, false,
                               bFromRespec);
    return true;
}

// First half of the banked cover route: it checks eligibility, remembers the slot and asks the
// player. Nothing is trained until TryUpgradeWithBankedCovers runs, and that method takes no slot
// of its own but relies on the one stored here.
bool UICharacterInfo::ConfirmUpgradeWithBankedCovers(int uAbilitySlot) {
    if (!characterProgressData || !characterBaseData ||
        !characterProgressData->CanUpgradeAbilityUsingBankedCovers(uAbilitySlot)) {
        return false;
    }
    waitForTryUpgradeWithBankedCoversConfirmation = true;
    pendingAbilitySlotToUpgradeWithBankedCover = uAbilitySlot;
    int perUpgrade = 0;
    GameSettingsManager::GetBankedCoversRequiredToUpgrade(characterBaseData->GetRarityValue(), perUpgrade);
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::UpgradeWithBankedCover, {},
                                                    ConstructCharacterAndAbilityName(*characterBaseData, uAbilitySlot),
                                                    perUpgrade);
    return true;
}

// Second half of the banked cover route, meant to follow the player's agreement. It trains the
// slot stored by ConfirmUpgradeWithBankedCovers, after checking it against the present character's
// slot count.
bool UICharacterInfo::TryUpgradeWithBankedCovers() {
    if (!characterBaseData || pendingAbilitySlotToUpgradeWithBankedCover >= characterBaseData->GetNumAbilitySlots()) {
        return false;
    }
    UIMovieHelpers::TrainPower(pendingAbilitySlotToUpgradeWithBankedCover, charComic,
                               AbilityUpgradeContext::UsingBankedCovers, nullptr, false, false);
    return true;
}

// Acts only on a request whose choice is finished; one still choosing is left in the shared state
// untouched. A finished request with no slot to lower counts as abandoned: nothing is raised, but
// it is still cleared.
void UICharacterInfo::OnRespecReturn() {
    GameStateData& state = AbilitiesGameState();
    // A shared_ptr copy keeps the request alive for this whole call, even if the shared state lets
    // go of it.
    const std::shared_ptr<UIAbilityRespecPopupArgs> args = state.UIAbilityRespecArgs;
    if (!args || args->choosingAbilityToDelevel) {
        return;
    }
    // Training lowers the slot that the request names, so the request stays until the raise is done.
    if (args->abilityIndexToDelevel >= 0 && charComic && characterProgressData) {
        RaiseFromRespec(*args);
    }
    // The set-aside cover is dropped even when no raise took place, so it cannot be spent by a
    // later, unrelated request.
    pendingRespecCover.reset();
    state.UIAbilityRespecArgs = nullptr;
}

// Picks the payment for a raise whose lowered slot is already chosen. The caller guarantees that
// the hero and its record exist. Champion status is tested first, so the costs and cover in the
// request are not consulted for a champion. Next comes a cover if the reward index is 0 or more,
// then shards if their cost is at least 1, and otherwise currency.
void UICharacterInfo::RaiseFromRespec(const UIAbilityRespecPopupArgs& request) {
    const UIAbilityRespecPopupArgs* args = &request;
    const int slot = args->abilityIndex;
    if (characterProgressData->IsChampionStatusUnlocked()) {
        UIMovieHelpers::TrainPower(slot, charComic, AbilityUpgradeContext::ChampionPowerShiftForFree, nullptr, false,
                                   true);
    } else if (args->respecRewardToConsume < 0) {
        if (args->shardCost < 1) {
            TrainPowerWithCurrency(slot, true);
        } else {
            TryUpgradeWithShards(slot, false, true);
        }
    } else if (const std::shared_ptr<PendingReward> cover = std::exchange(pendingRespecCover, nullptr)) {
        UIMovieHelpers::TrainPower(slot, charComic, AbilityUpgradeContext::NonChampionPowerShiftUsingCover, cover,
                                   false, true);
    }
}

// Fills a localized template by swapping its tokens one after another. Name and subtitle are
// localization keys here and are looked up first, while the ability name is inserted as it comes.
std::string UICharacterInfo::ConstructCharacterAndAbilityName(const CharacterBaseData& character, int uAbilitySlot) {
    std::string text = LocalizationManager::Localize("UI_BankingCovers_Confirmation_CharacterAndAbilityName");
    text = ReplaceAll(text, kCharacterSwap_Name, LocalizationManager::Localize(character.GetName()));
    text = ReplaceAll(text, kCharacterSwap_Subtitle, LocalizationManager::Localize(character.GetSubtitle()));
    text = ReplaceAll(text, kCharacterSwap_Ability, character.GetNthAbilitySlotDefaultLocName(uAbilitySlot));
    text = ReplaceAll(text, kCharacterSwap_AbilityFontColor,
                      ColorTypeExtension::GetColorHexString(character.GetNthAbilitySlotColor(uAbilitySlot)));
    // If the template and the colour string each supply a hash sign, the two are merged:
    // "##FF8800" becomes "#FF8800".
    return ReplaceAll(text, "##", "#");
}

// Prepares the warning's title and body and leaves them in the shared state; it opens no popup
// itself. bUseShards picks the shard texts for both, so title and body stay matched.
void UICharacterInfo::OnFailedToUpgradeAbility(int uAbilitySlot, bool /*bUseComic*/, bool bUseShards) {
    if (!charComic || !characterBaseData || uAbilitySlot >= characterBaseData->GetNumAbilitySlots()) {
        return;
    }
    const CharacterBaseData& character = *characterBaseData;
    std::string body = LocalizationManager::Localize(bUseShards ? "UI_NotEnoughShardsForAbility_Body"
                                                                : "UI_CantUpgradeAbility_ComicWarning_Body_Swap");
    body = ReplaceAll(body, kCharacterSwap_Name, charComic->GetLocalizedName());
    body = ReplaceAll(body, kCharacterSwap_Subtitle, charComic->GetLocalizedSubtitle());
    body = ReplaceAll(body, kCharacterSwap_Ability, character.GetNthAbilitySlotDefaultLocName(uAbilitySlot));
    body = ReplaceAll(body, kCharacterSwap_AbilityFontColor,
                      ColorTypeExtension::GetColorHexString(character.GetNthAbilitySlotColor(uAbilitySlot)));
    GameStateData& state = AbilitiesGameState();
    state.comicInfoAbilityWarningName = body;
    state.comicInfoAbilityWarningTitle = LocalizationManager::Localize(
        bUseShards ? "UI_NotEnoughShardsForAbility_Title" : "UI_CantUpgradeAbility_ComicWarning_Title");
}

// --- Ability sets ---

bool UICharacterInfo::ShouldShowStartingAbilitySet(int uAbilitySlot) const {
    const bool ownedOrLoaned = IsLoanedCharacter() || charComic != nullptr;
    return ownedOrLoaned && characterProgressData && characterBaseData &&
           characterBaseData->IsUsingStartingAbilitySetOverrides(uAbilitySlot) &&
           characterProgressData->GetAbilitySlotUpgradeLevel(uAbilitySlot) > 0;
}

// Starts all three slots at set 0, then moves the qualifying ones to the set stored in the hero's
// record. This discards any browsing done with the previous and next buttons.
void UICharacterInfo::ResetCurrentAbilitySet() {
    characterCurrentAbilitySetIndex.assign(3, 0);
    for (int slot = 0; slot < 3; ++slot) {
        if (ShouldShowStartingAbilitySet(slot)) {
            characterCurrentAbilitySetIndex[slot] = characterProgressData->GetStartingAbilitySetForSlot(slot);
        }
    }
    Refresh();
}

void UICharacterInfo::RefreshCurrentAbilitySet() {
    Refresh();
}

// Changes only which set is being viewed; the choice is stored in the record by
// OnLearnButtonClicked. Set 0 is the lower end, where the call does nothing.
void UICharacterInfo::OnPreviousAbilitySet(int uAbilitySlot) {
    if (!characterBaseData || uAbilitySlot < 0 ||
        uAbilitySlot >= static_cast<int>(characterCurrentAbilitySetIndex.size())) {
        return;
    }
    int& current = characterCurrentAbilitySetIndex[uAbilitySlot];
    if (current > 0) {
        // The neighbour is looked up among the visible sets rather than found by subtracting one.
        // The reference writes the result straight into the vector, so the refresh that follows
        // must come after it.
        current = characterBaseData->GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(uAbilitySlot, current, -1);
        Refresh();
    }
}

// Mirrors OnPreviousAbilitySet, but the upper end differs by slot, so the slot must also fit
// inside characterMaxAbilitySetIndex before that limit is read.
void UICharacterInfo::OnNextAbilitySet(int uAbilitySlot) {
    if (!characterBaseData || uAbilitySlot < 0 ||
        uAbilitySlot >= static_cast<int>(characterCurrentAbilitySetIndex.size()) ||
        uAbilitySlot >= static_cast<int>(characterMaxAbilitySetIndex.size())) {
        return;
    }
    int& current = characterCurrentAbilitySetIndex[uAbilitySlot];
    if (current < characterMaxAbilitySetIndex[uAbilitySlot]) {
        current = characterBaseData->GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(uAbilitySlot, current, 1);
        Refresh();
    }
}

void UICharacterInfo::UpdateLearnButton(int uAbilitySlot) {
    const bool visible = ShouldShowStartingAbilitySet(uAbilitySlot);
    // Testing visibility first keeps the record from being read when it may be null. The button is
    // also disabled when the viewed set is the stored one: with set 1 stored, viewing 1 disables
    // it and viewing 2 enables it.
    const bool disabled = !visible || characterProgressData->GetStartingAbilitySetForSlot(uAbilitySlot) ==
                                          CurrentAbilitySet(uAbilitySlot);
    View().SetComicCharacterAbilityLearnButton(uAbilitySlot, visible, disabled);
}

void UICharacterInfo::OnLearnButtonClicked(int uAbilitySlot) {
    if (!ShouldShowStartingAbilitySet(uAbilitySlot)) {
        Log::Error(
            "UICharacterInfo.OnLearnButtonClicked: the character comic is not valid (not a player owned comic?)");
        return;
    }
    if (uAbilitySlot >= 4) {
        Log::Error("UICharacterInfo.OnLearnButtonClicked: the ability slot is out of range {}", uAbilitySlot);
        return;
    }
    const int set = CurrentAbilitySet(uAbilitySlot);
    // The record is written before the button is updated, because UpdateLearnButton compares the
    // two and now finds them equal, which disables the button.
    characterProgressData->SetStartingAbilitySetForSlot(uAbilitySlot, set);
    UpdateLearnButton(uAbilitySlot);
    // A loaned hero's choice is also written to the team description and to the player's data. If
    // the hero is not a loaned member of the current team, the method ends here, before the
    // modified flag is raised or a save is made.
    if (IsLoanedCharacter()) {
        PlayerTeamDescriptionFromGameStateData team;
        // The team must be read in before the change and written back after it; the edit is made
        // on a local copy.
        team.ReadFromGameStateData();
        const int teamSlot = team.GetSlotOfCharIdentifier(characterIdentifier);
        if (teamSlot == PlayerTeamDescriptionFromGameStateData::kNoSlot || !team.IsLoanedCharacterInSlot(teamSlot)) {
            return;
        }
        team.SetLoanedCharacterStartingAbilitySetForSlot(teamSlot, uAbilitySlot, set);
        team.WriteToGameStateData();
        CurrentPlayer().SetLoanedCharacterStartingAbilitySetForSlot(characterIdentifier, uAbilitySlot, set);
    }
    AbilitiesGameState().comicManagementModifiedCharacter = true;
    CurrentPlayer().SaveToSaveGame(-1, false);
}

// Shows the text, charge cost and colour of the viewed set at a given displayed level, which need
// not be the hero's own level.
void UICharacterInfo::SetAbilityDescriptionForLevel(int uAbilitySlot, int displayedLevel) {
    if (!characterBaseData || !characterProgressData || uAbilitySlot < 0 ||
        uAbilitySlot >= static_cast<int>(characterCurrentAbilitySetIndex.size())) {
        return;
    }
    const CharacterBaseData& character = *characterBaseData;
    const int xpLevel = AbilityTextXPLevel();
    // One displayed level stands for five ability levels, so displayed level 3 asks for the text
    // and cost at level 15.
    const int level = displayedLevel * 5;
    const int set = CurrentAbilitySet(uAbilitySlot);
    const AbilityBaseData* ability = character.GetNthAbilitySlotBaseData(uAbilitySlot, set);
    View().SetComicCharacterAbilityDesc(
        uAbilitySlot, character.GetNthAbilitySlotLocDesc(uAbilitySlot, xpLevel, level, set, 1.0f),
        std::to_string(character.GetNthAbilitySlotChargeCost(uAbilitySlot, xpLevel, level, set)),
        ability ? static_cast<int>(ability->GetColor())
                : static_cast<int>(character.GetNthAbilitySlotColor(uAbilitySlot)));
}

// Describes the next major upgrade after the displayed level, for the set being viewed. The lookup
// returns the text and also fills in majorLevel, which the title then quotes.
void UICharacterInfo::SetAbilityDescriptionForNextLevel(int uAbilitySlot, int displayedLevel) {
    if (!characterBaseData || !characterProgressData || uAbilitySlot < 0 ||
        uAbilitySlot >= static_cast<int>(characterCurrentAbilitySetIndex.size())) {
        return;
    }
    const CharacterBaseData& character = *characterBaseData;
    const int xpLevel = AbilityTextXPLevel();
    int majorLevel = 0;
    const std::string text = character.GetNthAbilitySlotNextMajorUpgradeLevelLocDesc(
        uAbilitySlot, xpLevel, displayedLevel * 5, majorLevel, CurrentAbilitySet(uAbilitySlot));
    // Without a further major upgrade text the title is left empty as well, so the view receives
    // two empty strings and no heading stands alone.
    const std::string title =
        text.empty() ? std::string()
                     : LocalizationManager::LocalizeAndReplace("UI_ComicInfo_NextMajorAbilityUpgradeLevel_Title",
                                                               "%MajorUpgradeLevel", std::to_string(majorLevel));
    View().SetComicCharacterNextAbilityDesc(uAbilitySlot, title, text);
}

}  // namespace tsr
