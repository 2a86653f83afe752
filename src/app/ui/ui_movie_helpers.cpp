/*
 * Bundles what screens and popups ask for again and again: opening one another, training and
 * buying, and turning game data into texts and pictures. The functions that open a screen write
 * its arguments into the shared GameStateData and then fire a trigger; as the trigger is only
 * queued, the screen reads those fields later, so they must be complete before it is fired and
 * stay untouched until then. Training and boost purchases change the player's data, save it, and
 * leave flags that tell the screens what to refresh. The rest computes results for its caller or
 * hands them to callbacks.
 */
#include "app/ui/ui_movie_helpers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "alliance/alliance.h"
#include "alliance/alliance_role.h"
#include "alliance/alliance_server.h"
#include "app/app_reports.h"
#include "app/app_store.h"
#include "app/app_tutorials.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/purchaseable_items.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/hero_look.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr::UIMovieHelpers {
namespace {

// MakeComicInstanceIDForAS spells the same prefix out as a literal; the two must stay equal, or
// its ids can no longer be parsed.
constexpr std::string_view kComicPrefix = "comic";
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

std::string Number(int64_t value) {
    return fmt::format("{}", value);
}

// A preview names its hero by identifier. A comic that the character screen under it left in the game state would be
// shown in its place, so it goes; the screen keeps its own, and the champion rewards' Back gives it back.
void PreviewCharacter(std::string identifier) {
    GameStateData& state = State();
    state.comicInfoComicInstanceID.reset();
    state.comicInfoCharacterIdentifier = std::move(identifier);
    UIManager::TriggerTransition(UITrigger::kComicInfo);
}

// A cover that has left the rewards cache meanwhile (claimed, sold, expired), or one of another hero, trains nothing.
bool IsCoverInCacheFor(const PendingReward& reward, const CharacterProgressData& hero) {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Compares addresses: the reward must be the very object that the player still holds, and a
    // copy with equal contents does not pass.
    const bool inCache = player && std::ranges::any_of(player->GetAllPendingRewards(),
                                                       [&reward](const auto& held) { return held.get() == &reward; });
    ComicBaseData* comic = nullptr;
    ComicBaseDataCharacter* characterComic = nullptr;
    const CharacterBaseData* cover = nullptr;
    const CharacterBaseData* definition = hero.BaseCharacterData();
    // The recruitment group decides, not the identifier, so a cover of another character in the
    // same group is accepted. If the cover's comic or either definition cannot be found, the cover
    // counts as another hero's.
    const bool ofThisHero = ComicManager::GetComicAndCharBaseData(reward.GetComicID(), comic, characterComic, cover) &&
                            cover && definition &&
                            cover->GetCharacterRecruitmentGroup() == definition->GetCharacterRecruitmentGroup();
    if (!inCache || !ofThisHero) {
        Log::Warning("The cover {} trains nothing: it is {}.", reward.GetComicID(),
                     inCache ? "another hero's" : "no longer in the rewards cache");
    }
    return inCache && ofThisHero;
}

}  // namespace

// --- Screens and popups ---

void ShowConfirmationPopup(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                           ConfirmationSubstitution sStringSubstitution, ConfirmationSubstitution sStringSubstitution2,
                           std::shared_ptr<ConfirmationCallback> callback, std::optional<DateTime> endsAt) {
    GameStateData& state = State();
    state.confirmationPopupType = type;
    state.confirmationPopupEndsAt = endsAt;
    state.confirmationPopupCost = cost;
    // Only the text is moved out of each substitution, so its number can still be read below.
    state.confirmationPopupStringSubstitution = std::move(sStringSubstitution.text);
    state.confirmationPopupStringSubstitution2 = std::move(sStringSubstitution2.text);
    state.confirmationPopupNumberSubstitution = sStringSubstitution.number;
    state.confirmationPopupNumberSubstitution2 = sStringSubstitution2.number;
    // A null callback does not clear the field: a delegate that is already in the state stays
    // there.
    if (callback) {
        state.confirmationPopupConfirmationDelegate = std::move(callback);
    }
    // The answer to an earlier popup must not be taken for the answer to this one.
    state.confirmationPopupConfirmed.reset();
    UIManager::TriggerTransition(UITrigger::kShowConfirmationPopup);
}

void ShowConfirmationPopupNoDelegate(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                                     ConfirmationSubstitution sStringSubstitution,
                                     ConfirmationSubstitution sStringSubstitution2) {
    ShowConfirmationPopup(type, cost, std::move(sStringSubstitution), std::move(sStringSubstitution2), nullptr);
}

void ShowPurchaseCurrencyPack(const Currency& need, std::string sPurchasedFrom,
                              std::shared_ptr<ConfirmationCallback> pConfirmationCallback) {
    GameStateData& state = State();
    // Emptied first, so that the popup finds exactly one currency. The amount is what the player
    // still lacks, as PurchaseBoost computes it, not the full price.
    state.currencyPurchaseOneItemCurrencyNeeded = {};
    state.currencyPurchaseOneItemCurrencyNeeded.Add(need.currencyType, need.amount);
    state.currencyPurchaseJustInTimePurchasedFrom = std::move(sPurchasedFrom);
    if (pConfirmationCallback) {
        state.mCurrencyPurchaseJustInTimeConfirmationDelegate = std::move(pConfirmationCallback);
    }
    UIManager::TriggerTransition(UITrigger::kOneItemCurrencyPurchase);
}

void ShowRemotePlayerData(std::string_view sRemotePlayerGuid, std::string_view sRemotePlayerName) {
    // Both are needed; with either one missing nothing is written and no screen opens.
    if (sRemotePlayerGuid.empty() || sRemotePlayerName.empty()) {
        return;
    }
    GameStateData& state = State();
    state.UIRemotePlayerDataPlayerGUID = sRemotePlayerGuid;
    state.UIRemotePlayerDataPlayerName = sRemotePlayerName;
    UIManager::TriggerTransition(ksTransitionRemotePlayerData);
}

void ShowPVPRegistration() {
    // Lowered before the screen opens, so that an earlier registration does not pass for this one.
    State().nameRegistrationDone = false;
    UIManager::TriggerTransition(UITrigger::kRegisterName);
}

void ShowChat() {
    UIManager::TriggerTransition(UITrigger::kChatPanel);
}

void ShowAllianceView() {
    UIManager::TriggerTransition(UITrigger::kAllianceView);
}

void ShowAllianceViewFromRemotePlayerData() {
    GameStateData& state = State();
    const RemotePlayerData& remote = state.remotePlayerData;
    // A remote player without an alliance has nothing to show. The trigger below is the same one
    // that ShowAllianceView fires; what differs is the guid that is stored first.
    if (!remote.IsValid() || remote.allianceName.empty() || remote.allianceGuid.empty()) {
        return;
    }
    state.UIAllianceViewDisplayAllianceGuid = remote.allianceGuid;
    UIManager::TriggerTransition(UITrigger::kAllianceView);
}

bool ShowGenericTextDialogue(std::string sTitle, std::string sBody) {
    GameStateData& state = State();
    // The texts themselves mark the dialogue as taken: until both have been emptied, a further
    // call is refused with false and its texts are lost. The caller has to try again later if they
    // matter.
    if (!state.genericTextDialogueTitle.empty() || !state.genericTextDialogueBody.empty()) {
        return false;
    }
    state.genericTextDialogueTitle = std::move(sTitle);
    state.genericTextDialogueBody = std::move(sBody);
    UIManager::TriggerTransition(UITrigger::kShowGenericTextDialogue);
    return true;
}

void TryShowPreviewForPurchasableComic(std::string_view sComicID) {
    GameStateData& state = State();
    const ComicBaseData* definition = ComicManager::GetComicBaseData(sComicID, true);
    // The cast gives null for an unknown id as well as for a comic that is no item; both go on to
    // the tests below. The tests run from the most specific to the most general, and the first
    // that fits opens its screen.
    if (const auto* item = dynamic_cast<const ComicBaseDataItem*>(definition)) {
        if (item->GetItemType() == ItemComicType::TeamUp) {
            PreviewCharacter(item->GetTeamUpCharacterIdentifier());
            return;
        }
        // Shards of other kinds fall through, and are shown by their odds or by the plain preview.
        if (item->GetItemType() == ItemComicType::Shard && item->shardType == ShardType::Character) {
            // Comes first, because PreviewCharacter fires the trigger and the screen's flags must
            // be set by then.
            ConfigureCharacterInfoForUnownedShardCharacter();
            PreviewCharacter(item->shardIdentifier.ToString());
            return;
        }
    }
    ComicBaseData* comic = nullptr;
    ComicBaseDataCharacter* hero = nullptr;
    const CharacterBaseData* character = nullptr;
    if (ComicManager::GetComicAndCharBaseData(sComicID, comic, hero, character)) {
        if (CharacterManager::IsSupport(sComicID)) {
            const GameSettingsData& settings = GameSettingsManager::settings();
            state.supportInfoSupportId = sComicID;
            // A support that the player holds already, as a mission's reward card offers it again, is shown as
            // theirs: its level and its actions, not the locked card of one not earned yet.
            if (!PlayerData::GetSupportProgressDataView(sComicID).IsOwned()) {
                state.supportInfoUnownedSupport = true;
                // The settings decide whether a support not yet owned is presented at its best or
                // as it would start.
                if (settings.GetSupportPreviewShowAtMaxRank()) {
                    state.supportInfoShowAtMaxRank = true;
                }
                if (settings.GetSupportPreviewShowAtMaxLevelForRank()) {
                    state.supportInfoShowAtMaxLevelForRank = true;
                }
            }
            UIManager::TriggerTransition(UITrigger::kSupportDetailsSelected);
        } else {
            PreviewCharacter(hero->GetCharacterIdentifier());
        }
        return;
    }
    // Reached only by ids that stand for no character. The call has already filled the odds
    // screen's fields when it returns true. An id without odds gets the plain preview, and one
    // without a definition opens nothing.
    if (CheckIfCanShowOddsAndSetGameState(sComicID)) {
        UIManager::TriggerTransition(UITrigger::kPersonalHeroesOdds);
    } else if (definition) {
        state.UIComicInfoPreviewComicId = sComicID;
        UIManager::TriggerTransition(UITrigger::kComicInfoPreview);
    }
}

bool CheckIfCanShowOddsAndSetGameState(std::string_view sComicID) {
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(ComicManager::GetComicBaseData(sComicID, true));
    if (!item) {
        return false;
    }
    const std::string packId = item->GetComicPackID();
    // An item may name no pack, or one that the pack manager does not know; there are no odds to
    // show then. Nothing has been written up to here, so a false answer leaves the state as it
    // was.
    if (packId.empty() || !ComicPackManager::GetComicPack(packId)) {
        return false;
    }
    GameStateData& state = State();
    state.UIDropTablePackId = packId;
    state.UIDropTablePackLocalizedSubtitle = item->GetLocalizedSubtitle();
    state.UIDropTableIsPick = item->GetItemType() == ItemComicType::Pick;
    state.UIDropTableIsBundle = item->GetItemType() == ItemComicType::Bundle;
    return true;
}

void ConfigureCharacterInfoForUnownedShardCharacter() {
    // Only prepares the state; the caller fires the transition. The three loaned levels are zeroed
    // so that none from an earlier hero is shown.
    GameStateData& state = State();
    state.comicInfoHideUnlockedNotification = true;
    state.comicInfoEnablePersonalHeroes = false;
    state.characterInfoIsUnownedCharacter = true;
    state.comicInfoLoanedCharacterAbilityLevel0 = 0;
    state.comicInfoLoanedCharacterAbilityLevel1 = 0;
    state.comicInfoLoanedCharacterAbilityLevel2 = 0;
}

// Every refusal is found before anything changes: a respec lowers its slot in the same step as the raise, and a
// refused raise must not cost the player that level.
void TrainPower(int uAbilitySlot, const std::shared_ptr<ComicCharacter>& pCharComic,
                AbilityUpgradeContext eAbilityUpgradeContext, const std::shared_ptr<PendingReward>& reward,
                bool bTransitionOnCompletion, bool bFromRespec) {
    const std::shared_ptr<CharacterProgressData> progress =
        pCharComic ? pCharComic->GetCharacterProgressData() : nullptr;
    // A missing hero or progress record is a mistake of the caller and throws, whereas the
    // refusals below only return.
    if (!progress) {
        throw std::invalid_argument("TrainPower needs a hero with a progress record");
    }
    // This switch only checks, and the one further down does the work. A new context must be added
    // to both: missing here, it is refused; missing there, it raises nothing, yet the respec, the
    // event and the save still take place.
    switch (eAbilityUpgradeContext) {
        case AbilityUpgradeContext::NonChampionPowerShiftUsingCover:
        case AbilityUpgradeContext::UsingCover:
            if (!reward) {
                Log::Error("Trying to upgrade an ability using a cover from the rewards cache but the reward is null!");
                return;
            }
            // Has to be asked before the reward is claimed below, since it looks for the reward
            // among those still pending.
            if (!IsCoverInCacheFor(*reward, *progress)) {
                return;
            }
            break;
        case AbilityUpgradeContext::ChampionPowerShiftForFree:
            if (!progress->IsChampionStatusUnlocked()) {
                return;
            }
            break;
        case AbilityUpgradeContext::UsingBankedCovers:
        case AbilityUpgradeContext::UsingCurrency:
        case AbilityUpgradeContext::UsingShards: break;
        default: Log::Error("TrainPower: Unhandled ability upgrade context!"); return;
    }

    GameStateData& state = State();
    PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    // A negative index means that no slot is to be lowered, as in ordinary training.
    if (state.UIAbilityRespecArgs && state.UIAbilityRespecArgs->abilityIndexToDelevel >= 0) {
        progress->DowngradeAbility(state.UIAbilityRespecArgs->abilityIndexToDelevel);
    }
    // The state remembers a previous level for slots 0 to 2 only. It is read after the respec has
    // lowered its slot and before the raise, so it is the level that the raise starts from.
    if (uAbilitySlot >= 0 && uAbilitySlot < 3) {
        state.comicInfoPreviousCharacterAbilityLevel(uAbilitySlot) =
            progress->GetAbilitySlotUpgradeLevelVisualOnly(uAbilitySlot);
    }

    const EarnedFromData unknownSource(EarnedFrom::Unknown);
    switch (eAbilityUpgradeContext) {
        case AbilityUpgradeContext::NonChampionPowerShiftUsingCover:
        case AbilityUpgradeContext::UsingCover: {
            // The cover is used up first; the comic made from it below is what pays for the
            // upgrade.
            player.OnClaimedPendingReward(reward);
            state.comicManagementModifiedComicList = true;
            const std::shared_ptr<Comic> cover =
                Deref(ComicManager::GetInstance()).MakeNewComic(reward->GetComicID(), false);
            if (auto* hero = dynamic_cast<ComicCharacter*>(cover.get())) {
                hero->SetSkipLoanedAutoSwap(true);
            }
            // If no comic could be made, the list is empty rather than holding a null, and the
            // upgrade is still asked for.
            const std::vector<int64_t> covers = cover ? std::vector{cover->GetInstanceID()} : std::vector<int64_t>{};
            progress->UpgradeAbility(covers, uAbilitySlot, pCharComic->GetInstanceID(), reward->GetComicID(),
                                     reward->earnedFrom, bFromRespec);
            break;
        }
        case AbilityUpgradeContext::ChampionPowerShiftForFree:
        case AbilityUpgradeContext::UsingCurrency:
            // A free champion shift counts as a purchase just like a paid one, and so does an
            // upgrade with shards below. The branches for covers leave the count alone.
            player.SetAbilityPurchaseCount(player.GetAbilityPurchaseCount() + 1);
            progress->UpgradeAbilitySingleLevel(uAbilitySlot, eAbilityUpgradeContext, "", unknownSource, bFromRespec);
            // Set for this branch but not for shards, which touch no currency shown to the player
            // here.
            state.UIRewardsCacheForceUpdateCurrency = true;
            break;
        case AbilityUpgradeContext::UsingBankedCovers:
            progress->UpgradeAbilityUsingBankedCovers(uAbilitySlot, bFromRespec);
            break;
        case AbilityUpgradeContext::UsingShards:
            player.SetAbilityPurchaseCount(player.GetAbilityPurchaseCount() + 1);
            progress->UpgradeAbilitySingleLevel(uAbilitySlot, eAbilityUpgradeContext, "", unknownSource, bFromRespec);
            break;
        default: break;
    }

    // Raised after the level has changed, so a listener that looks at the hero finds the new one.
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnAbilityTrainedScriptEvent,
                              {eAbilityUpgradeContext, pCharComic->GetRarityValue()});
    // Comes after the lowering, the payment and the raise, so that the save holds all of them
    // together.
    player.SaveToSaveGame(-1, false);

    // From here on only the screens are informed: which comic to show, which lists to rebuild and
    // in which slot to play the effect.
    state.comicInfoComicInstanceID = pCharComic->GetInstanceID();
    state.comicManagementModifiedCharacter = true;
    state.comicManagementModifiedComicList = true;
    state.teamSelectCharacterModified = true;
    state.comicInfoPlayUpgradeAbilityEffect = uAbilitySlot;
    state.UIRewardsCacheForceRefresh = true;
    if (pCharComic->GetRarityValue() >= GameSettingsManager::settings().GetFacebookLoginPromptMinCharacterLevel() &&
        player.CanPromptAuthConnect()) {
        state.shouldPromptAuthLogin = true;
    }
    // Without the transition the flags above are still set, and the screen that is open has to act
    // on them itself.
    if (bTransitionOnCompletion) {
        state.comicInfoOpenToAbilitiesPage = true;
        UIManager::TriggerTransition(UITrigger::kTrainComplete);
    }
}

void PurchaseBoost(std::string_view sIdentifier, const Delegate<void(const std::string&, int)>& boughtBoostPack,
                   const Delegate<void(const std::string&)>& boughtBuyFailed) {
    // One owned string serves the callbacks, the report and the boost count.
    const std::string id(sIdentifier);
    const GameBoost* boost = GameBoostManager::GetBoost(HString(sIdentifier));
    if (!boost) {
        // The callbacks do not cover every outcome: an unknown or unpriced boost reports failure
        // and a purchase reports success, but a player who cannot pay hears from neither.
        boughtBuyFailed(id);
        return;
    }
    const int64_t orixCost = boost->GetOrixPackCost();
    // Orix takes precedence when both prices are set. A pack at 5 Orix and 300 hero points costs 5
    // Orix; with an Orix price of 0 it costs 300 hero points.
    const int64_t heroPointCost = orixCost > 0 ? 0 : boost->GetHeroPointPackCost();
    // A boost with no positive price is not for sale; without this test it would be given away.
    if (orixCost <= 0 && heroPointCost <= 0) {
        boughtBuyFailed(id);
        return;
    }
    const Currency price =
        orixCost >= 1 ? Currency{CurrencyType::Orix, orixCost} : Currency{CurrencyType::HeroPoints, heroPointCost};
    PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    const int64_t balance = player.GetCurrency(price.currencyType);
    if (balance < price.amount) {
        if (app_tutorials::IsOldTutorialFinished()) {
            // Asks for the shortfall only: with a price of 300 and a balance of 120, the popup is
            // opened for 180. Before the old tutorial is finished the call ends without any popup.
            ShowPurchaseCurrencyPack({price.currencyType, price.amount - balance}, "boosts", nullptr);
        }
        return;
    }
    CurrencySpendParameters spend;
    spend.spentOn = AppReports::kPurchaseBoosts;
    spend.description = id;
    // Payment, boosts and purchase count all change before the one save below, so that the save
    // holds the whole purchase.
    player.SpendCurrency(price, spend);
    player.AddBoosts(id, boost->GetPurchasePackCount());
    // Passes the number that the player now holds, not the size of the pack.
    boughtBoostPack(id, player.GetBoostCount(id));
    player.SetBoostPackPurchaseCount(player.GetBoostPackPurchaseCount() + 1);
    player.SaveToSaveGame(-1, false);
    // The balance has changed outside the widgets that display it, so all currencies are marked
    // for an update.
    State().SetAllCurrencyUpdateValues(true);
}

// --- Texts and pictures ---

bool ShouldShowCurrencyWidgetBadge() {
    return AppStore::Get().DoesStorefrontHaveOverridesActive("CurrencyStore");
}

bool IsTop() {
    return true;
}

std::string MakeComicInstanceIDForAS(int64_t comicInstanceID) {
    return fmt::format("comic{}", comicInstanceID);
}

bool TryParseComicInstanceID(std::string_view sComicOrCharacter, int64_t& comicInstanceID) {
    // The prefix is what separates an instance id from a hero's identifier: "comic42" gives 42,
    // while a bare "42" is refused. On failure comicInstanceID keeps its value.
    if (sComicOrCharacter.find(kComicPrefix) == std::string_view::npos) {
        return false;
    }
    // What is left must be a whole number: a hero's id that happens to hold "comic" is none.
    const std::string digits = ReplaceAll(sComicOrCharacter, kComicPrefix, "");
    int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The parser stops at the first character that does not fit, so "comic12a" is caught by the
    // end not being reached. A number too large for 64 bits gives an error, and "comic" alone
    // leaves no digits.
    if (digits.empty() || error != std::errc() || stop != end) {
        return false;
    }
    comicInstanceID = value;
    return true;
}

std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t comicInstanceID) {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics ? comics->GetCharacterComic(comicInstanceID) : nullptr;
}

void UpdateRosterCharacterTexture(std::string_view sComicOrCharacter, engine::Image& bmp) {
    // An empty name clears the picture, unlike an invalid one further down, which leaves the old
    // picture in place.
    if (sComicOrCharacter.empty()) {
        AssetReferenceLoader::SetSprite(bmp, AssetReference());
        return;
    }
    std::string identifier(sComicOrCharacter);
    HString costume;
    // Accepts an instance id or a plain identifier. Only an owned comic has a progress record to
    // take a costume from, so a plain identifier is drawn with an empty costume.
    if (int64_t instanceId = 0; TryParseComicInstanceID(sComicOrCharacter, instanceId)) {
        const std::shared_ptr<ComicCharacter> comic = GetCharacterComic(instanceId);
        identifier = comic ? comic->GetCharacterIdentifier() : std::string();
        if (const std::shared_ptr<CharacterProgressData> progress =
                comic ? comic->GetCharacterProgressData() : nullptr) {
            costume = progress->GetCostumeID();
        }
    }
    if (!CharacterManager::IsCharacterIdentifierValid(identifier)) {
        return;
    }
    AssetReferenceLoader::SetSprite(bmp, HeroLook(CharacterManager::GetData(identifier), costume).SelectPortrait());
}

namespace {

// Whole seconds; a time that never ends shows as the smallest number.
int64_t WholeSeconds(float seconds) {
    // Converting an infinite or undefined float to an integer has no defined result in C++, so
    // such values are sorted out first. The cast drops the fraction: 59.9 becomes 59.
    return std::isfinite(seconds) ? static_cast<int64_t>(seconds) : INT64_MIN;
}

}  // namespace

std::string GetCharacterStatusString(const CharacterProgressData& progressData, const CharacterBaseData* /*baseData*/,
                                     std::string_view /*sMission*/, bool bPrioritizePatrol) {
    const bool damaged = progressData.GetHealth() < progressData.GetMaxHealth();
    // One status is shown, and the first that applies wins. For a hero who is both patrolled and
    // damaged, this gives the patrol time if patrols are preferred and the healing time otherwise.
    // A hero with none of the states gets an empty text.
    if (bPrioritizePatrol && progressData.IsRosterPatrolled()) {
        return GetCharacterStatusPatrolledString(progressData);
    }
    if (progressData.IsRosterDowned()) {
        return GetCharacterStatusDownedString(progressData);
    }
    if (damaged) {
        return GetCharacterStatusDamagedString(progressData);
    }
    // Without the preference, a patrol is mentioned only when the hero is neither downed nor
    // damaged.
    if (!bPrioritizePatrol && progressData.IsRosterPatrolled()) {
        return GetCharacterStatusPatrolledString(progressData);
    }
    return {};
}

std::string GetCharacterStatusPatrolledString(const CharacterProgressData& progressData) {
    return KelmUtilities::TimeToString(WholeSeconds(progressData.GetRosterPatrolledRemainingTime()));
}

std::string GetCharacterStatusDownedString(const CharacterProgressData& progressData) {
    return KelmUtilities::TimeToString(WholeSeconds(progressData.GetRosterDownedRecoveryTime()));
}

std::string GetCharacterStatusDamagedString(const CharacterProgressData& progressData) {
    return KelmUtilities::TimeToString(progressData.SecondsUntilFullHealthRecharge());
}

std::string FormatTimeInterval(float interval, bool bOnlyShowTwoFields, bool bOnlyShowOneField) {
    // A time that has already run out is treated as zero.
    const double t = std::max(0.0, static_cast<double>(interval));
    // Each field is what remains after the larger ones: 93784 seconds give 1 day, 2 hours (26
    // modulo 24) and 3 minutes (1563 modulo 60). The 4 seconds left over are never shown.
    const auto days = static_cast<int64_t>(t / kSecondsPerDay);
    const auto hours = static_cast<int64_t>(std::fmod(t / kSecondsPerHour, 24));
    const auto minutes = static_cast<int64_t>(std::fmod(t / kSecondsPerMinute, 60));
    std::string_view token;
    if (days >= 1) {
        // If both limits are requested, the single field wins. With two fields the hours are left
        // out when they are zero, so exactly one day shows no "0 hours".
        token = bOnlyShowOneField ? "UI_TimeIntervalFormat_LongNoHourNoMin"
                : bOnlyShowTwoFields
                    ? (hours > 0 ? "UI_TimeIntervalFormat_LongNoMin" : "UI_TimeIntervalFormat_LongNoHour")
                    : "UI_TimeIntervalFormat_Long";
    } else if (hours > 0) {
        token = bOnlyShowOneField ? "UI_TimeIntervalFormat_ShortNoMin" : "UI_TimeIntervalFormat_Short";
    } else if (t >= kSecondsPerMinute || t == 0) {
        token = bOnlyShowOneField ? "UI_TimeIntervalFormat_ShortNoHour" : "UI_TimeIntervalFormat_Short";
    } else {
        token = "UI_TimeIntervalFormat_LessThanOneMinute";
    }
    // All three numbers are passed whichever token was chosen; the localized text picks those it
    // mentions.
    return LocalizationManager::LocalizeAndReplace(token, "%DAYS%", Number(days), "%HOURS%", Number(hours), "%MINUTES%",
                                                   Number(minutes));
}

TimeSpan GetNextTimeIntervalChange(TimeSpan interval, bool bOnlyShowTwoFields, bool bOnlyShowOneField) {
    constexpr int64_t kFarAway = 35'000'000;
    const double s = interval.TotalSeconds();
    // Nothing is left to change in a time that has run out, so the answer is more than a year
    // away.
    if (s <= 0) {
        return TimeSpan::FromSeconds(kFarAway);
    }
    const auto hours = static_cast<int64_t>(std::fmod(s / kSecondsPerHour, 24));
    const auto days = static_cast<int64_t>(s / kSecondsPerDay);
    int step = kSecondsPerMinute;
    if (days >= 1) {
        step = bOnlyShowOneField    ? kSecondsPerDay
               : bOnlyShowTwoFields ? (hours < 1 ? kSecondsPerMinute : kSecondsPerHour)
                                    : kSecondsPerMinute;
    } else if (hours >= 1) {
        step = bOnlyShowOneField ? kSecondsPerHour : kSecondsPerMinute;
    } else {
        step = s < kSecondsPerMinute || bOnlyShowOneField ? kSecondsPerMinute : kSecondsPerHour;
    }
    return TimeSpan::FromSeconds(static_cast<double>(static_cast<int64_t>(step - std::fmod(s, step))));
}

bool ConvertWorldTimeToLocalHumanReadableString(DateTime time, std::string_view formatToken, std::string& sTime) {
    const DateTime local = time.ToLocalTime();
    const int hour = local.Hour();
    // Midnight and noon both read 12 on a twelve-hour clock: 0 gives 12, 12 gives 12 and 13 gives
    // 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::string text = LocalizationManager::Localize(formatToken);
    // The month names are numbered from 0, one below the month itself, whereas the weekday is used
    // as it comes. Every value is worked out, whether or not the format mentions it.
    const std::pair<std::string_view, std::string> fields[] = {
        {"${MonthWord}", LocalizationManager::Localize(fmt::format("UI_Time_Month_{}", local.Month() - 1))},
        {"${Month}", Number(local.Month())},
        {"${WeekdayWord}",
         LocalizationManager::Localize(fmt::format("UI_Time_Weekday_{}", static_cast<int>(local.Weekday())))},
        {"${Day}", Number(local.Day())},
        {"${Hour12}", Number(hour12)},
        {"${Hour24}", fmt::format("{:02}", hour)},
        {"${Minutes}", fmt::format("{:02}", local.Minute())},
        {"${Seconds}", fmt::format("{:02}", local.Second())},
        {"${AmOrPm}", LocalizationManager::Localize(hour >= 12 ? "UI_Time_PM" : "UI_Time_AM")},
    };
    // The placeholders include their closing brace, so "${Month}" does not match inside
    // "${MonthWord}". One that the format repeats is filled in throughout.
    for (const auto& [placeholder, value] : fields) {
        text = ReplaceAll(text, placeholder, value);
    }
    sTime = std::move(text);
    return true;
}

void UpdateSupportWidget(std::string_view sSupportId, const Delegate<void(const SupportCoverInfo&)>& supportCoverInfo,
                         const Delegate<void(const SupportCoverInfo2&)>& supportCoverInfo2,
                         const SupportProgressData* pSupportProgressData, int64_t uCharacterComicIdToEquipTo,
                         bool bMySupport, bool bDuplicate, bool bUnowned, bool bShowAtMaxRank,
                         bool bShowAtMaxLevelForRank, std::string_view sLifecycle) {
    // The record of the support itself is required, while the player's progress on it may be null.
    // The result goes out in two calls, first the facts and then the look, and both are made every
    // time.
    const CharacterBaseData& support = Deref(CharacterManager::GetData(sSupportId));
    const std::string& group = support.GetCharacterRecruitmentGroup();
    int groupMaxRank = 0;
    const bool groupHasMaxRank = CharacterManager::GetSupportMaxRank(group, groupMaxRank);

    SupportCoverInfo info;
    info.supportId = sSupportId;
    info.name = LocalizationManager::Localize(support.GetName(true));
    info.subtitle = LocalizationManager::Localize(support.GetSubtitle());
    if (pSupportProgressData) {
        info.rank = pSupportProgressData->GetRank();
        info.level = pSupportProgressData->GetLevel();
    } else {
        info.rank = bShowAtMaxRank ? groupMaxRank : support.GetStartingSupportRank();
        // Depends on the rank chosen just above, so the two assignments cannot change places.
        info.level = bShowAtMaxLevelForRank ? CharacterManager::GetSupportMaxLevelForRank(info.rank)
                                            : support.GetMinDisplayLevel();
    }
    info.maxLevelForRank = CharacterManager::GetSupportMaxLevelForRank(info.rank);
    info.supportType = support.GetSupportType();
    // Cooldown, synergy and equipment are filled in only for the player's own support; for anyone
    // else's they keep their defaults.
    if (pSupportProgressData && bMySupport) {
        info.onCooldown = pSupportProgressData->IsOnCooldown();
        // An id of 0 means that the widget was not opened to equip a character.
        if (uCharacterComicIdToEquipTo != 0) {
            info.synergy = pSupportProgressData->HasASynergyPerkWithCharacter(uCharacterComicIdToEquipTo);
            info.equippedHere = pSupportProgressData->IsEquippedToAnyCharacter() &&
                                pSupportProgressData->GetSupportedCharacterInstanceID() == uCharacterComicIdToEquipTo;
        }
    }
    // Marked as unowned only if there is no progress record, the view is the player's own and the
    // caller says so.
    info.unowned = !pSupportProgressData && bMySupport && bUnowned;
    if (uCharacterComicIdToEquipTo != 0) {
        const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        // Without loaded player data or a record for the character the question stays open, and
        // cannotEquip keeps its default.
        if (const auto character = player ? player->GetCharacterProgressData(uCharacterComicIdToEquipTo) : nullptr) {
            info.cannotEquip =
                !CharacterManager::CanEquipSupportToCharacter(HString(sSupportId), HString(character->GetIdentifier()));
        }
    }
    info.maxRank = groupHasMaxRank ? groupMaxRank : 1;
    info.requiredCategoryName =
        CharacterManager::GetHumanReadableCategoryName(support.GetRequiredSupportedCharacterCategory());
    supportCoverInfo(info);

    const CharacterBaseData::Picture& picture = support.GetSupportWidgetSubstitution();
    SupportCoverInfo2 look;
    look.duplicate = bDuplicate;
    // Passed as an address, not a copy, so the receiver must not hold on to it longer than the
    // support's record lasts.
    look.portrait = &support.GetSupportWidgetPortraitFilePath().Get();
    look.imageWidth = picture.imageWidth;
    look.imageHeight = picture.imageHeight;
    look.imageOffsetX = picture.imageOffsetX;
    look.imageOffsetY = picture.imageOffsetY;
    look.flippedX = picture.flippedX;
    look.rotation = picture.rotation;
    look.alpha = picture.alphaValue;
    look.lifecycle = sLifecycle;
    supportCoverInfo2(look);
}

// --- Alliance rights ---

bool IsPlayerAllianceAdminOfRemotePlayer() {
    const RemotePlayerData& remote = State().remotePlayerData;
    const Alliance* alliance = alliance_server::CurrentAlliance();
    if (!remote.IsValid() || !alliance) {
        return false;
    }
    // Two players without an alliance both have an empty guid; the first test keeps those from
    // matching. The role examined is the local player's, in the alliance that both share.
    return !alliance->guid.empty() && alliance->guid == remote.allianceGuid &&
           AllianceRoleUtil::IsAdminRole(alliance_server::CurrentAllianceRole());
}

bool CanKickOrPromoteCurrentlyViewedPlayer() {
    // The comparison is strict, so an admin has no such right over a player of equal role, and it
    // rests on the roles being declared in ascending order. The first call also makes sure that
    // the remote data is valid before its role is read.
    return IsPlayerAllianceAdminOfRemotePlayer() &&
           State().remotePlayerData.allianceRole < alliance_server::CurrentAllianceRole();
}

}  // namespace tsr::UIMovieHelpers
