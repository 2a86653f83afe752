/*
 * Fills the character screen from the saved game state. Refresh first settles which hero is shown,
 * either through a comic of the player or through a bare character identifier, then collects the
 * hero's definition and progress and hands them to the view part by part. A hero without a comic
 * gets a progress record made for display. The comic, definition and progress members are shared
 * by the helpers and must be set before these run. When no hero can be shown, the screen sends the
 * player back and ignores further refreshes. Notes left in the game state by other screens are
 * used during the refresh, and several of them are cleared there.
 */
#include <algorithm>
#include <tuple>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/character_records.h"
#include "content/records/character_stat_type.h"
#include "content/records/color_type.h"
#include "content/records/comic_content_records.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/hero_look.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

namespace {

GameStateData& RefreshGameState() {
    return Deref(GameStateData::GetInstance());
}

// Slots 0 and 1 have their own value, and any other slot gets the third one, so callers keep the
// slot below 3. A level that was not set counts as 0.
int LoanedAbilityLevel(const GameStateData& state, int slot) {
    switch (slot) {
        case 0: return state.comicInfoLoanedCharacterAbilityLevel0.value_or(0);
        case 1: return state.comicInfoLoanedCharacterAbilityLevel1.value_or(0);
        default: return state.comicInfoLoanedCharacterAbilityLevel2.value_or(0);
    }
}

bool IsRemoteSupportValid(const GameStateData& state) {
    return state.remoteSupportProgressData && state.remoteSupportProgressData->IsValid();
}

}  // namespace

void UICharacterInfo::SendBack() {
    // Set before the transition, so a refresh that arrives while the screen is leaving stops at
    // its first test and does not trigger the transition again.
    sentBack = true;
    UIManager::TriggerTransition(ksTransitionBack);
}

// The order matters here: the hero is settled first, then its definition and progress, then the
// basic data, and only then abilities, supports and champion state, which read the earlier
// results. An exit through SendBack can happen at several points, and the later steps do not run
// then.
void UICharacterInfo::Refresh() {
    if (sentBack) {
        return;
    }
    GameStateData& state = RefreshGameState();
    PlayerData& player = CurrentPlayer();
    // Remembered before the members are cleared, because the end of the refresh uses it to decide
    // whether the champion reward has to be loaded. A hero shown without a comic counts as new on
    // each refresh.
    const bool comicWasNull = comic == nullptr;
    // Everything about the previous hero is dropped first, so an early exit cannot leave the comic
    // of one hero beside the progress of another.
    comic = nullptr;
    charComic = nullptr;
    characterBaseData = nullptr;
    characterProgressData = nullptr;
    characterIdentifier.clear();
    remoteRecordValid = state.remotePlayerData.IsValid();

    // Saved straight away when the status has changed, and not left to the save near the end,
    // which can be skipped or not reached.
    if (player.UpdateSavedVIPStatus()) {
        player.SaveToSaveGame(-1, false);
    }
    RefreshFTUE();
    // A hero just recruited takes the place of the comic that was asked for. The note is used once
    // and cleared, and later refreshes find the same hero through the comic's instance id.
    if (state.characterInfoNewlyRecruitedCharacterId) {
        state.comicInfoComicInstanceID = state.characterInfoNewlyRecruitedCharacterId;
        state.characterInfoNewlyRecruitedCharacterId.reset();
    }

    ComicManager& comics = Deref(ComicManager::GetInstance());
    if (state.comicInfoComicInstanceID) {
        const int64_t id = *state.comicInfoComicInstanceID;
        if (!comics.IsInstanceIDValid(id)) {
            SendBack();
            return;
        }
        comic = comics.GetComic(id);
        if (comic->IsSupportComic()) {
            comic = nullptr;
            SendBack();
            return;
        }
        // Stays null for a comic that is not a hero. The checks below use that to tell hero comics
        // from the rest.
        charComic = std::dynamic_pointer_cast<ComicCharacter>(comic);
        // Among item comics only shards can lead to a hero; any other item sends the player back.
        if (comic->IsItemComic()) {
            const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic->GetBaseData());
            if (!item || item->GetItemType() != ItemComicType::Shard) {
                comic = nullptr;
                SendBack();
                return;
            }
            if (item->shardType == ShardType::Character) {
                characterIdentifier = item->shardIdentifier.ToString();
                // The shard only names the hero. With the comic cleared, the rest of the refresh
                // treats this as a hero seen without a comic, so there is nothing to sell or to
                // upgrade.
                comic = nullptr;
            } else if (item->IsWildcardShard() && state.comicInfoShowContinueButton) {
                const auto* progress = dynamic_cast<const ComicProgressDataItem*>(comic->GetProgressData().get());
                // A wildcard shard counts only once it has been resolved to a hero. If it has not,
                // the identifier stays empty and the one from the game state is tried below.
                if (progress && !progress->GetWildCardCharacterResolvedCharacterId().empty()) {
                    characterIdentifier = progress->GetWildCardCharacterResolvedCharacterId();
                }
                comic = nullptr;
            } else {
                comic = nullptr;
                SendBack();
                return;
            }
        }
    }
    if (!comic) {
        // An identifier taken from a shard wins over the one in the game state. A support or an
        // invalid identifier is not accepted, and with nothing left to show the player goes back.
        if (!state.comicInfoCharacterIdentifier.empty() && characterIdentifier.empty()) {
            if (CharacterManager::IsSupport(state.comicInfoCharacterIdentifier)) {
                SendBack();
                return;
            }
            if (CharacterManager::IsCharacterIdentifierValid(state.comicInfoCharacterIdentifier)) {
                characterIdentifier = state.comicInfoCharacterIdentifier;
            }
        }
        if (characterIdentifier.empty()) {
            SendBack();
            return;
        }
    } else if (!charComic) {
        // Neither a hero, a support nor a shard: nothing that this screen shows.
        comic = nullptr;
        SendBack();
        return;
    }

    RefreshSupportEnabledness();
    RefreshCostumeEnabledness();

    // What a sale would give.
    const ComicBaseData* comicDefinition = nullptr;
    // The values stay at zero and the sale stays off when the hero is shown without a comic, so
    // the view gets a plain "nothing to sell".
    int sellOrix = 0, sellHeroPoints = 0, sellCommandPoints = 0, sellSupportPoints = 0, sellTickets = 0;
    SellResultItemComic sellItem;
    bool canBeSold = false;
    if (comic) {
        comicDefinition = comic->GetBaseData();
        sellOrix = comic->GetSellResultCurrency(CurrencyType::Orix);
        sellHeroPoints = comic->GetSellResultCurrency(CurrencyType::HeroPoints);
        sellCommandPoints = comic->GetSellResultCurrency(CurrencyType::CommandPoints);
        sellSupportPoints = comic->GetSellResultCurrency(CurrencyType::SupportPoints);
        sellTickets = comic->GetSellResultCurrency(CurrencyType::EventReplayTickets);
        sellItem = comic->GetSellResultItemComic();
        // A hero that is to be treated as unowned cannot be sold, even though a comic for it
        // exists.
        canBeSold = !state.characterInfoTreatAsUnownedCharacter &&
                    (!charComic || comics.CanSellCharacterComic(comic->GetInstanceID()));
    } else {
        // Without a comic of the player's own, the one that awards this hero supplies the story,
        // the rarity and the cover. It may be null, which the calls below allow for.
        comicDefinition = ComicManager::GetComicBaseDataThatAwardsCharacter(characterIdentifier);
    }

    if (charComic) {
        characterProgressData = charComic->GetCharacterProgressData();
        characterBaseData = CharacterManager::TryGetData(charComic->GetIdentifier());
    } else {
        characterBaseData = CharacterManager::TryGetData(characterIdentifier);
    }

    CharacterInfo& view = View();
    std::string recruitmentGroup;
    if (characterBaseData) {
        recruitmentGroup = characterBaseData->GetCharacterRecruitmentGroup();
        const int slots = characterBaseData->GetNumAbilitySlots();
        // The chosen sets are started afresh only when the number of slots changes, so a refresh
        // of the same hero keeps the set the player was looking at.
        if (slots != static_cast<int>(characterCurrentAbilitySetIndex.size())) {
            // The 3 is only a start value. For a hero with ability sets RefreshBasicCharacterData
            // lowers it to the last existing index, so with two sets in a slot it becomes 1.
            characterCurrentAbilitySetIndex.assign(slots, 3);
            for (int slot = 0; slot < slots; ++slot) {
                if (ShouldShowStartingAbilitySet(slot)) {
                    characterCurrentAbilitySetIndex[slot] = characterProgressData->GetStartingAbilitySetForSlot(slot);
                }
            }
        }
        characterMaxAbilitySetIndex.assign(slots, 3);
    }
    const bool personalHero = !recruitmentGroup.empty() && player.IsPersonalHero(recruitmentGroup);
    const bool personalHeroesEnabled = !recruitmentGroup.empty() &&
                                       PersonalHeroesConfig::IsEligiblePersonalHero(recruitmentGroup) &&
                                       EnablePersonalHeroSelection();
    auto defaultConfig = std::make_shared<ComicWidgetSmallConfig>(comicDefinition, "CharacterInfo_SmallComic",
                                                                  ComicWidgetSmallConfig::kNoAmountOverride);
    view.SetComicInfo(comicDefinition ? comicDefinition->GetLocalizedAttributionLine1() : std::string(),
                      comicDefinition ? comicDefinition->GetLocalizedAttributionLine2() : std::string(),
                      comicDefinition ? comicDefinition->GetLocalizedAttributionLine3() : std::string(),
                      comicDefinition ? comicDefinition->GetLocalizedStory() : std::string(),
                      characterBaseData ? characterBaseData->GetLocalizedVisibleCategories() : std::string(), 0,
                      state.comicInfoForceResetComicState, recruitmentGroup, personalHeroesEnabled, personalHero,
                      defaultConfig);
    // The request to reset the comic's state counts for one refresh only.
    state.comicInfoForceResetComicState = false;
    if (comicDefinition) {
        view.SetComicRarityInfo(
            comicDefinition->GetRarityValue(), comicDefinition->IsSpecialEdition(),
            characterBaseData ? characterBaseData->GetBaseRarityValue() : comicDefinition->GetRarityValue());
    }
    if (!sellItem.id.empty()) {
        SubstituteSmallIconTextureFromComic("SellResultItemComicSymbol", sellItem.id);
    }
    view.SetComicSellInfo(canBeSold, sellOrix, sellHeroPoints, sellCommandPoints, sellSupportPoints, sellTickets,
                          sellItem.count);

    // Filled by RefreshAbilities and compared near the end with the levels noted before an
    // upgrade. It has room for three slots whatever the hero has.
    std::vector<int> shownLevels(3, 0);
    // Only a hero without a comic needs a made-up record, as a comic brings its own. The test that
    // follows catches the cases where the definition or the record is still missing, and
    // everything below it may use both without asking.
    if (!charComic && characterBaseData && !MakeDisplayProgressRecord()) {
        SendBack();
        return;
    }
    if (!characterProgressData || !characterBaseData) {
        SendBack();
        return;
    }
    // Forced, so the view gets all the basic values even if they equal those of the last refresh.
    // It also sets characterEffectiveLevel, which the analytics just below read.
    RefreshBasicCharacterData(true);

    CharacterBoostXPAnalyticsData& analytics = characterBoostXPAnalyticsData;
    // The starting values are taken on the first refresh only and the current ones on each, so the
    // difference shows what was gained while the screen was open.
    if (!analytics.initialized) {
        analytics.startingXPLevel = characterEffectiveLevel;
        analytics.startingOrix = player.GetCurrency(CurrencyType::Orix);
        analytics.characterRecruitmentGroup = recruitmentGroup;
        analytics.initialized = true;
    }
    analytics.currentXPLevel = characterEffectiveLevel;

    // The XP of each display level, from the one before it.
    view.SetComicCharacterXPLevelInfo(1, 0, 0);
    const CharacterBaseData& character = *characterBaseData;
    const int maxDisplayLevel = character.GetDisplayLevelForEffectiveLevel(character.GetMaxPossibleEffectiveLevel());
    // The cost of a level is the difference between two running totals. If level 2 is reached at
    // 100 XP and level 3 at 250, level 3 is passed on as 150 for the step and 250 in total. Level
    // 1 costs nothing and was set above.
    for (int displayLevel = 2; displayLevel <= maxDisplayLevel; ++displayLevel) {
        const int effective = character.GetEffectiveLevelForDisplayLevel(displayLevel);
        const int previous = character.GetEffectiveLevelForDisplayLevel(displayLevel - 1);
        const int64_t cumulative = character.GetCumulativeXPToReachEffectiveLevel(effective);
        view.SetComicCharacterXPLevelInfo(
            displayLevel, cumulative - character.GetCumulativeXPToReachEffectiveLevel(previous), cumulative);
    }

    // Strengths, with only the supports that the mission lets count.
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    if (comic) {
        const MissionManager* missions = MissionManager::GetInstance();
        for (const auto& support : player.GetSupportProgressDatasEquippedToCharacter(comic->GetInstanceID())) {
            const std::string& group = support->GetRecruitmentGroup();
            // The filter applies only when the hero is viewed for a mission and the mission
            // manager exists. A support that the mission locks is left out just like one it does
            // not allow.
            if (!currentMission.empty() && missions &&
                (!missions->IsAllowedSupport(currentMission, group) ||
                 missions->IsLockedSupport(currentMission, group))) {
                continue;
            }
            supports.push_back(support);
        }
    } else if (IsRemoteSupportValid(state)) {
        supports.push_back(state.remoteSupportProgressData);
    }
    const CharacterProgressData::SupportedStats stats =
        characterProgressData->GetCurrentTotalStatsIncludingSupportModifiers(currentMission, true, true, supports);
    for (int i = 0; i < static_cast<int>(CharacterStatType::Count); ++i) {
        const auto stat = static_cast<CharacterStatType>(i);
        const ColorType color = CharacterStatTypeExtension::GetColorAssociatedWithStat(stat);
        // Only stats tied to a colour are strengths; the others, which have none, are skipped.
        if (color == ColorType::None) {
            continue;
        }
        const float total = stats.totals.GetOr(stat, 0.0f);
        const float modifier = stats.supportModifiers.GetOr(stat, 0.0f);
        // The fraction is cut off, not rounded, before the text is made, so 87.9 is described as
        // 87. The last argument marks a strength that supports change in either direction.
        view.SetComicCharacterStrengthInfo(
            color, CharacterBaseData::GetValueDescriptionFromStat(stat, static_cast<float>(static_cast<int>(total)), 1),
            modifier != 0);
    }

    std::vector<int> upgradableWithComics;
    // Only an owned hero comic can take covers, so for any other hero the list stays empty and no
    // slot is offered for an upgrade with comics.
    if (charComic) {
        for (const int slot :
             characterProgressData->GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(false)) {
            upgradableWithComics.push_back(slot);
        }
    }
    // Has to come before the page choice and the upgrade animation below: it fills shownLevels
    // and, for a hero that is not owned, clears the noted levels that both of them read.
    RefreshAbilities(upgradableWithComics, shownLevels);
    // The shown hero wears its costume here, another player's as well.
    ShowLook(HeroLook(*characterProgressData));
    RefreshSupportArea();
    RefreshCostumes();

    RefreshChampionInfo();
    if (championRewardsParadeIndex >= 1) {
        DisplayNextChampionLevelReward(false);
    }

    if (comicDefinition) {
        UIManager::UpdateTextureReplacement(ksCoverTextureSymbol, comicDefinition->GetCoverFilePath());
    }
    UIManager::UpdateTextureReplacement(ksStrengthAuxiliaryIconSymbol,
                                        GameSettingsManager::settings().GetTeamUpTileFilePath());

    // The page to open: the first slot whose level was noted before an upgrade elsewhere.
    int context = -1;
    if (state.comicInfoOpenToBoostButton || state.comicInfoOpenToBoostButtonWithLeftRight) {
        for (int slot = 0; slot < 3; ++slot) {
            // A noted level is enough here, whether or not it differs from the present one. If no
            // slot has one, the context stays -1.
            if (state.comicInfoPreviousCharacterAbilityLevel(slot)) {
                context = slot;
                break;
            }
        }
    } else if (state.comicInfoOpenToAbilitiesPage && charComic) {
        // An ability upgrade just made here already waits to show its own slot.
        context = view.AbilityPageToOpen() >= 0 ? view.AbilityPageToOpen() : AbilityToUpgrade(upgradableWithComics);
    }
    view.SetContext(context);

    UpdatePlayerCurrency();
    analytics.currentOrixLevel = player.GetCurrency(CurrencyType::Orix);
    // Comes after the view has received its data, so that whatever it does in response finds the
    // whole hero in place.
    view.NotifyAllInfoInitialized();
    for (int slot = 0; slot < 3; ++slot) {
        const std::optional<int>& previous = state.comicInfoPreviousCharacterAbilityLevel(slot);
        // The animation needs a noted level that differs from the one now shown. With 2 noted and
        // 3 shown it plays from 2 to 3; with 3 and 3, or for an ability still at level 0, nothing
        // plays.
        if (shownLevels[slot] >= 1 && previous && *previous != shownLevels[slot]) {
            view.PlayAbilityUpgradeAnim(slot, *previous, shownLevels[slot]);
            showingAbilityLevelAnim = true;
        }
    }
    view.SetBonusReward(state.battleEndSPBonusComic);
    // The notes are cleared only after both the page choice and the animations have used them.
    // Left in place, they would play the same upgrade again on the next refresh.
    for (int slot = 0; slot < 3; ++slot) {
        state.comicInfoPreviousCharacterAbilityLevel(slot).reset();
    }
    state.comicManagementModifiedCharacter = false;

    if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
        help->NotifyComicInfoOpened();
        help->ShowQueuedPopupHelp();
    }
    if (!state.comicInfoRefreshSkipSave) {
        player.SaveToSaveGame(-1, false);
        state.comicInfoRefreshSkipSave = false;
    }
    // The first refresh, or one after a hero without a comic, loads the champion reward. A refresh
    // of a comic already shown leaves the displayed reward alone here.
    if (comicWasNull) {
        DisplayNextChampionLevelReward(false);
    }
    UpdateBankingCoversInfo();
}

// Makes the record for a hero without a comic from the best source at hand: a valid record of
// another player, then a given effective level, then a plain level, which is 1 if none was set.
// characterBaseData must not be null.
bool UICharacterInfo::MakeDisplayProgressRecord() {
    GameStateData& state = RefreshGameState();
    const CharacterBaseData& character = *characterBaseData;
    if (state.remoteCharacterProgressData && state.remoteCharacterProgressData->IsValid()) {
        // The record is shared with the game state and not copied, so the writes to
        // characterProgressData further down reach the state's record too.
        characterProgressData = state.remoteCharacterProgressData;
    } else if (state.comicInfoCharacterEffectiveLevel) {
        // True only when the level was explicitly set to 0; a missing level counts as 1 and gives
        // false.
        const bool anyLevel = state.comicInfoCharacterLevel.value_or(1) == 0;
        characterProgressData =
            std::make_shared<CharacterProgressData>(characterIdentifier, *state.comicInfoCharacterEffectiveLevel,
                                                    state.comicInfoCharacterChampionStatus, anyLevel, false);
    } else {
        const int level = state.comicInfoCharacterLevel.value_or(1);
        // A plain level is turned into an effective one by way of XP: the total at which the level
        // begins is looked up, and the effective level for that total is the result.
        const int effective = character.GetCurrentEffectiveLevelForXPTotal(
            CharacterBaseData::XPTotal(character.GetCumulativeXPToReachLevel(level)));
        characterProgressData =
            std::make_shared<CharacterProgressData>(characterIdentifier, effective, false, false, false);
    }
    // The ability levels of a loaned or otherwise unowned hero come from the game state, which has
    // values for three slots, hence the double limit. The starting sets follow last, because they
    // are written into the record made above.
    if (IsUnownedCharacter()) {
        for (int slot = 0; slot < 3 && slot < character.GetNumAbilitySlots(); ++slot) {
            characterProgressData->SetAbilitySlotUpgradeLevel(slot, LoanedAbilityLevel(state, slot));
        }
        SetUpLoanedCharWithStartingAbilitySetOverrides();
    }
    return characterProgressData != nullptr;
}

// Prefers the first listed slot that covers can upgrade, then the first slot below its maximum.
// With an empty list and levels 5, 3 and 2 of 5, the answer is slot 1. When all slots are full it
// falls back to 0, so the result can always be opened as a page.
int UICharacterInfo::AbilityToUpgrade(const std::vector<int>& slotsUpgradableWithComics) const {
    const int slots = std::min(characterBaseData->GetNumAbilitySlots(), 3);
    for (const int slot : slotsUpgradableWithComics) {
        if (slot < slots) {
            return slot;
        }
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (characterProgressData->GetAbilitySlotUpgradeLevel(slot) <
            characterBaseData->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, CurrentAbilitySet(slot))) {
            return slot;
        }
    }
    return 0;
}

void UICharacterInfo::RefreshAbilities(const std::vector<int>& slotsUpgradableWithComics,
                                       std::vector<int>& shownLevels) {
    GameStateData& state = RefreshGameState();
    CharacterInfo& view = View();
    const CharacterBaseData& character = *characterBaseData;
    const CharacterProgressData& record = *characterProgressData;
    // The hero's maximum level limits the sum of all ability levels, and each slot uses up its
    // share. With a maximum of 13 and three slots of 5, the slots count 5, 5 and the remaining 3,
    // before scaling. Later slots would then count 0.
    int budget = character.GetMaxLevel();
    int maxTotal = 0;
    int currentTotal = 0;
    const bool unowned = IsUnownedCharacter();
    const bool currencyButtons = CurrentPlayer().CanUseComicInfoCurrencyBoostAbilityButtons();
    const std::string& group = character.GetCharacterRecruitmentGroup();
    for (int slot = 0; slot < character.GetNumAbilitySlots(); ++slot) {
        const int set = CurrentAbilitySet(slot);
        const int level = record.GetAbilitySlotUpgradeLevel(slot);
        // Noted levels belong to upgrades of the player's own heroes. Clearing them keeps Refresh
        // from animating an upgrade, or choosing a page, for a hero that is only looked at.
        if (unowned) {
            for (int i = 0; i < 3; ++i) {
                state.comicInfoPreviousCharacterAbilityLevel(i).reset();
            }
        }
        // Two forms of the level are in use: the scaled one is for display and the totals, while
        // costs, texts and the check against the slot's maximum take the raw one.
        const int shown = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level);
        // The hero may have more slots than the three that shownLevels holds, so further ones are
        // not noted.
        if (slot < 3) {
            shownLevels[slot] = shown;
        }
        currentTotal += shown;
        const int slotMax = character.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, set);
        if (budget - slotMax <= 0) {
            maxTotal += CharacterProgressData::TryConvertAbilityLevelToScaledAbility(budget);
            budget = 0;
        } else {
            maxTotal += CharacterProgressData::TryConvertAbilityLevelToScaledAbility(slotMax);
            budget -= slotMax;
        }
        const int xpLevel = AbilityTextXPLevel();
        const int chargeCost = character.GetNthAbilitySlotChargeCost(slot, xpLevel, level, set);
        const ColorType color = character.GetNthAbilitySlotColor(slot);
        const std::string name =
            ShouldShowStartingAbilitySet(slot)
                ? character.GetNthAbilitySlotLocNameForSet(slot, record.GetStartingAbilitySetForSlot(slot))
                : character.GetNthAbilitySlotDefaultLocName(slot);
        const std::string setName = character.GetNthAbilitySlotLocNameForSet(slot, set);
        const std::string description = character.GetNthAbilitySlotLocDesc(slot, xpLevel, level, set, 1.0f);
        const bool hasLevelToUpgrade = record.GetTotalAbilityLevels(false) < character.GetMaxLevel();
        // Once champion status is unlocked, covers no longer count as an upgrade for a slot, even
        // if the slot is in the list.
        const bool hasComics = !record.IsChampionStatusUnlocked() &&
                               std::find(slotsUpgradableWithComics.begin(), slotsUpgradableWithComics.end(), slot) !=
                                   slotsUpgradableWithComics.end();
        const std::string nextLevelText =
            character.GetNthAbilitySlotNextLevelLocDesc(slot, xpLevel, level, level + 1, set);
        int majorLevel = 0;
        // The call also fills majorLevel, so it has to come before the title that names this
        // level. An empty text means there is no further major upgrade, and the title is then left
        // empty as well.
        const std::string nextMajorText =
            character.GetNthAbilitySlotNextMajorUpgradeLevelLocDesc(slot, xpLevel, level, majorLevel, set);
        const std::string nextMajorTitle =
            nextMajorText.empty()
                ? std::string()
                : LocalizationManager::LocalizeAndReplace("UI_ComicInfo_NextMajorAbilityUpgradeLevel_Title",
                                                          "%MajorUpgradeLevel", std::to_string(majorLevel));
        // Any one reason is enough: no hero comic, a slot at its maximum, or a hero that is not
        // owned or is to be treated so. The cost lookup below relies on the first of these, since
        // it uses charComic without a test of its own.
        const bool disableUpgrade =
            !charComic || slotMax <= level || unowned || RefreshGameState().characterInfoTreatAsUnownedCharacter;

        // The cover that upgrades the slot, as the upgrade button shows it.
        int coverLevel = 1;
        int coverRarity = 1;
        // Takes the first hero of the group that has a comic and can strengthen this colour, then
        // stops. If there is none, or its data cannot be found, the level and rarity stay at 1.
        for (const CharacterBaseData* member : CharacterManager::GetCharacterDataListForRecruitmentGroup(group)) {
            if (!member || !ComicManager::GetComicBaseDataThatAwardsCharacter(member->GetIdentifier()) ||
                member->GetAbilityUpgradeStrengthForColor(color) <= 0) {
                continue;
            }
            ComicBaseData* memberComic = nullptr;
            ComicBaseDataCharacter* memberCharComic = nullptr;
            const CharacterBaseData* memberCharacter = nullptr;
            const std::string memberComicId =
                ComicManager::GetComicBaseDataThatAwardsCharacter(member->GetIdentifier())->GetIdentifier();
            if (ComicManager::GetComicAndCharBaseData(memberComicId, memberComic, memberCharComic, memberCharacter)) {
                UIManager::UpdateTextureReplacement("ComicInfoPanel_AbilityComic" + std::to_string(slot),
                                                    memberComic->GetCoverIconFilePath());
                coverLevel = memberCharacter->GetMinDisplayLevel();
                coverRarity = memberComic->GetRarityValue();
            }
            break;
        }
        int orixCost = 0, heroPointCost = 0, commandPointCost = 0;
        // The costs stay at zero when the player cannot use the currency buttons or the slot
        // cannot be upgraded, so no price is worked out for a disabled button.
        if (currencyButtons && !disableUpgrade) {
            CharacterManager::GetNextAbilityLevelCostBasedOnRarity(charComic->GetRarityValue(), level, orixCost,
                                                                   heroPointCost, commandPointCost);
        }
        const bool canUseBanked = record.CanUpgradeAbilityUsingBankedCovers(slot);
        // The symbol contains the slot number so that each slot's cover has a texture of its own.
        const std::string symbol = "CharacterInfo_AbilityComic_" + std::to_string(slot);
        std::string coverCharacterId;
        std::shared_ptr<ComicWidgetSmallConfig> coverConfig;
        // The cover for this group and colour is preferred. If there is none, the hero's own comic
        // stands in, and without a comic the configuration is made with a null definition.
        if (CharacterManager::GetCharacterIdForRecruitmentGroupAndColor(group, color, coverCharacterId)) {
            coverConfig = std::make_shared<ComicWidgetSmallConfig>(
                ComicManager::GetComicBaseDataThatAwardsCharacter(coverCharacterId), symbol,
                ComicWidgetSmallConfig::kNoAmountOverride);
        } else {
            coverConfig = std::make_shared<ComicWidgetSmallConfig>(
                comic ? ComicManager::GetCharComicBaseData(comic->GetIdentifier()) : nullptr, symbol,
                ComicWidgetSmallConfig::kNoAmountOverride);
        }
        view.SetComicCharacterAbilityInfo(slot, chargeCost, name, description, static_cast<int>(color), shown,
                                          hasLevelToUpgrade, hasComics, disableUpgrade, orixCost, heroPointCost,
                                          commandPointCost, canUseBanked, setName, false, nextLevelText,
                                          !nextMajorText.empty(), nextMajorText, nextMajorTitle,
                                          CharacterProgressData::TryConvertAbilityLevelToScaledAbility(slotMax),
                                          static_cast<int>(color), coverLevel, coverRarity, coverConfig);
        // The marks are scaled the same way as the shown level, so that both lie on one scale.
        for (const MajorAbilityUpgradeLevel& major :
             character.GetNthAbilitySlotMajorAbilityUpgradeLevelList(slot, set)) {
            view.AddComicCharacterAbilityMajorUpgradeLevel(
                slot, CharacterProgressData::TryConvertAbilityLevelToScaledAbility(major.level));
        }
        UpdateLearnButton(slot);
    }
    // Sent after the loop, since both sums are complete only once all slots have been counted.
    view.SetCharacterAbilityProgress(maxTotal, currentTotal);
}

// Gathers the champion state and passes it to the view in one call. Each value has a fallback for
// a missing record or definition, so the method itself does not depend on the checks made in
// Refresh.
void UICharacterInfo::RefreshChampionInfo() {
    const CharacterProgressData* record = characterProgressData.get();
    const CharacterBaseData* character = characterBaseData;
    int rewardIndex = 0;
    const bool unlocked = record && record->IsChampionStatusUnlocked();
    const bool ascended = record ? record->IsAscended() : (charComic && charComic->IsAscended());
    const int displayLevels =
        character ? CurrentPlayer().GetDisplayLevelsAwardedForChampionLevel(character->GetRarityValue()) : 1;
    const std::vector<int>& allowed = ShardSettingsManager::GetAllowedCharacterRarities();
    // Answers whether this hero's base rarity can take shards at all, which decides if the shard
    // button is shown. Whether enough is at hand right now is the separate answer of
    // CanAddChampionLevelWithShards.
    const bool everWithShards =
        record && std::find(allowed.begin(), allowed.end(), record->GetBaseRarityValue()) != allowed.end();
    View().SetComicChampionInfo(
        unlocked, ascended, record && record->CanAscend(), record && record->CanUnlockChampionStatus(),
        record && record->CanAddChampionLevelWithComic(rewardIndex), displayLevels,
        record && record->IsAtMaxChampionLevel(), character ? character->GetChampionUnlockCostOrix() : 0,
        character ? character->GetChampionUnlockCostHeroPoints() : 0,
        character ? character->GetChampionUnlockCostCommandPoints() : 0,
        record && record->CanAddChampionLevelWithShards(), everWithShards,
        record ? record->GetCurrentAscendedCovers() : 0, character ? character->GetAscendedLevelCoverCost() : 10);
}

// Works out the basic values and updates the view's level and health only if one of them changed
// or the refresh is forced. The ability set buttons are brought up to date in either case. It
// returns quietly while no hero is settled.
void UICharacterInfo::RefreshBasicCharacterData(bool bForceRefresh) {
    if (!characterProgressData || !characterBaseData) {
        return;
    }
    CharacterInfo& view = View();
    const CharacterBaseData& character = *characterBaseData;
    const CharacterProgressData& record = *characterProgressData;
    const GameStateData& state = RefreshGameState();
    const int slots = character.GetNumAbilitySlots();
    // Resizing keeps the sets already chosen and gives only new slots the start value, which is
    // then limited below.
    characterCurrentAbilitySetIndex.resize(slots, 3);
    characterMaxAbilitySetIndex.resize(slots, 3);
    if (!character.IsUsingAbilitySets()) {
        for (int slot = 0; slot < slots; ++slot) {
            characterIsShowingAbilitySets = false;
            characterMaxAbilitySetIndex[slot] = 0;
            view.EnableAbilitySetButtons(slot, false, false);
        }
    } else {
        characterIsShowingAbilitySets = true;
        for (int slot = 0; slot < slots; ++slot) {
            // A slot without sets would give -1, so the index is held at 0 or above. The current
            // choice is then lowered to fit: a 3 becomes 1 when the slot has two sets.
            const int maxIndex = std::max(character.GetNumAbilitySets(slot) - 1, 0);
            characterMaxAbilitySetIndex[slot] = maxIndex;
            int& current = characterCurrentAbilitySetIndex[slot];
            current = std::min(current, maxIndex);
            const bool showing = character.IsShowingAbilitySets(slot);
            const int previous = character.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(slot, current, -1);
            const int next = character.GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(slot, current, 1);
            // Getting the same index back means there is no visible set in that direction, so the
            // button for that side is switched off.
            view.EnableAbilitySetButtons(slot, showing && current != previous, showing && current != next);
        }
    }

    bool changed = bForceRefresh;
    // Stores a value only if it differs and notes the change, so a single flag covers all the
    // values below.
    const auto update = [&changed](auto& stored, auto value) {
        if (stored != value) {
            stored = value;
            changed = true;
        }
    };
    update(characterEffectiveLevel, record.GetCurrentEffectiveLevel());
    update(characterXPToNextEffectiveLevel, record.GetXPToNextEffectiveLevel());
    int health = 0;
    int maxHealth = 0;
    bool maxHealthRaised = false;
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    if (comic) {
        supports = CurrentPlayer().GetSupportProgressDatasEquippedToCharacter(comic->GetInstanceID());
    } else if (IsRemoteSupportValid(state)) {
        supports.push_back(state.remoteSupportProgressData);
    }
    const CharacterProgressData::SupportedStats stats =
        record.GetCurrentTotalStatsIncludingSupportModifiers(currentMission, true, true, supports);
    std::tie(health, maxHealth) = record.GetHealthToShow(stats);
    maxHealthRaised = stats.supportModifiers.GetOr(CharacterStatType::MaxHP, 0.0f) != 0;
    update(characterHealthCurrent, health);
    update(characterHealthMax, maxHealth);
    // Uses the effective level stored a few lines above, so that update has to come first;
    // otherwise the boost would be judged by the old level.
    update(characterCanBoost, charComic != nullptr && characterEffectiveLevel < character.GetMaxEffectiveLevel());
    update(hasAbilityLevelsToBoost, record.HasAbilityLevelsToBoostXP());
    update(maxAvailableEffectiveLevel, character.GetMaxEffectiveLevelForAbilityLevelSum(
                                           record.GetTotalAbilityLevels(false), record.GetTotalAbilityLevels(true)));
    const CharacterProgressData::LevelAndCost jump = record.GetLevelJumpInfo();
    update(jumpLevel, jump.effectiveLevel);
    update(orixToJumpLevel, jump.orix);
    if (!changed) {
        return;
    }
    const int displayLevel = character.GetDisplayLevelForEffectiveLevel(characterEffectiveLevel);
    const int jumpDisplayLevel = character.GetDisplayLevelForEffectiveLevel(jumpLevel);
    // The level shown as available is never below the one the hero already has: with an available
    // level of 40 and a current one of 45, the 45 is used.
    const int maxAvailableDisplayLevel =
        character.GetDisplayLevelForEffectiveLevel(std::max(maxAvailableEffectiveLevel, characterEffectiveLevel));
    view.SetComicCharacterXPLevelJumpInfo(jumpDisplayLevel, orixToJumpLevel);
    view.SetComicCharacterInfo(displayLevel, characterXPToNextEffectiveLevel, characterHealthCurrent,
                               characterHealthMax, maxHealthRaised, false, characterCanBoost, hasAbilityLevelsToBoost,
                               maxAvailableDisplayLevel, !IsUnownedCharacter(), IsPlayersUnownedRosterCharacter());
    const std::vector<int>& allowed = ShardSettingsManager::GetAllowedCharacterRarities();
    // Shards are offered for the allowed base rarities and not while another player's data is
    // shown. Otherwise the view still gets a configuration, an empty one, and not a null pointer.
    const bool eligible = std::find(allowed.begin(), allowed.end(), record.GetBaseRarityValue()) != allowed.end() &&
                          !state.remotePlayerData.IsValid();
    view.InitShards(eligible, eligible ? std::make_shared<ShardWidgetConfig>(
                                             &character, "CharacterInfo_CharacterPose_ShardContentIcon")
                                       : std::make_shared<ShardWidgetConfig>());
}

void UICharacterInfo::UpdatePlayerCurrency() {
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    // Whoever asked for the currency to be redrawn has now been served, so the request is cleared.
    RefreshGameState().comicInfoRefreshPlayerCurrency = false;
}

void UICharacterInfo::SetUpLoanedCharWithStartingAbilitySetOverrides() {
    // Applies only to a loaned hero on the list of those with overridden starting sets. The other
    // conditions guard the record and definition that are used below.
    const OrderedSet<std::string>& overridden = CharacterManager::GetCharactersUsingStartingAbilitySetOverrides();
    if (!characterProgressData || !characterBaseData || !overridden.Contains(characterIdentifier) ||
        !IsLoanedCharacter()) {
        return;
    }
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    const int teamSlot = team.GetSlotOfCharIdentifier(characterIdentifier);
    // The set comes from the loaned hero's place in the team. A hero that is not in the team, or
    // whose slot is not a loan, keeps the starting sets of its record.
    if (teamSlot == PlayerTeamDescriptionFromGameStateData::kNoSlot || !team.IsLoanedCharacterInSlot(teamSlot)) {
        return;
    }
    for (int slot = 0; slot < characterBaseData->GetNumAbilitySlots(); ++slot) {
        if (ShouldShowStartingAbilitySet(slot)) {
            int level = 0;
            int startingSet = 0;
            // The call gives both the level and the starting set, but only the set is taken over
            // here; MakeDisplayProgressRecord has already written the levels.
            team.GetLoanedCharAbilitySlotLevel(teamSlot, slot, level, startingSet);
            characterProgressData->SetStartingAbilitySetForSlot(slot, startingSet);
        }
    }
}

// The level used in ability texts can depend on the mission for which the hero is viewed. Both the
// definition and the progress record must be present.
int UICharacterInfo::AbilityTextXPLevel() const {
    return characterBaseData->GetModifiedXPLevelForMission(
        currentMission, characterProgressData->GetCurrentEffectiveLevel(), characterProgressData->GetXPLevel(), 0);
}

// An index outside the known slots gives set 0, so the method can be asked before the slots have
// been set up.
int UICharacterInfo::CurrentAbilitySet(int uAbilitySlot) const {
    return uAbilitySlot >= 0 && uAbilitySlot < static_cast<int>(characterCurrentAbilitySetIndex.size())
               ? characterCurrentAbilitySetIndex[uAbilitySlot]
               : 0;
}

}  // namespace tsr
