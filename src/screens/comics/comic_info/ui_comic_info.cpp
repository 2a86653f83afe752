/*
 * Drives the comic information page: it turns the game state's request, a comic instance or else a
 * character identifier, into texts, sell values, hero data and buttons on the view, and turns
 * button presses into sales, recruitment and transitions. Loading runs Refresh to find the comic
 * and fill the view, then LoadButtons. After that Update refreshes again when a character was
 * modified and finishes steps that had to wait for the page to be on top. The request and several
 * one-shot flags live in the shared GameStateData, so releasing the page to the pool has to clear
 * them before the next use. The preview variant fills the same view from a bare definition and
 * bypasses this flow while isPreview is set.
 */
#include "screens/comics/comic_info/ui_comic_info.h"

#include <utility>

#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/records/shard_type.h"
#include "content/records/ui_names.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "platform/social/facebook_manager.h"
#include "rewards/pending_reward.h"
#include "save/currency_type_extension.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_info/comic_info.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

TSR_ENUM(ComicInfoType, Normal, UIComicStoreComicInfo);

TSR_TYPE(UIComicInfo, Window) {
    TSR_FIELD(comicInfoType);
}

TSR_TYPE(UIComicInfoPreview, UIComicInfo) {
    TSR_FIELD(isPreview);
}

namespace {

constexpr std::string_view kSellResultItemComicSymbol = "SellResultItemComicSymbol";

// For steps that cannot work without the game state. OnCreate, ResetGameStateData and the
// preview's release fetch the pointer themselves and skip their writes when there is none.
GameStateData& ComicInfoGameState() {
    return Deref(GameStateData::GetInstance());
}

// May be null, so callers test the result before asking about login.
const FacebookManager* Facebook() {
    return FacebookManager::Inst().Get();
}

// A hero comic whose unlock the player is shown, and whose group was never recruited.
bool IsNewUnrecruitedHero(const Comic* comic, const GameStateData& state, const PlayerData& player) {
    const auto* hero = comic ? As<ComicBaseDataCharacter>(comic->GetBaseData()) : nullptr;
    // Without a hero definition, which includes a null comic, or with the unlock notification
    // hidden, the answer is no and a bonus offer can go ahead.
    if (!hero || state.comicInfoHideUnlockedNotification) {
        return false;
    }
    const CharacterBaseData* character = CharacterManager::GetCharacter(hero->GetCharacterIdentifier());
    // The test is on the recruitment group, not on the hero's own identifier: a hero whose group
    // was recruited before does not count as new. An unknown character does not either.
    return character && !player.HasEverRecruitedCharacter(character->GetCharacterRecruitmentGroup());
}

}  // namespace

void UIComicInfo::OnCreate() {
    Window::OnCreate();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->comicInfoSupportStateClosed = false;
    }
}

// The fast-forward flag wins over everything else. Otherwise a pack reward must be pending and the
// comic must not be a costume: with 3 rewards pending, a hero comic or no comic at all gives true,
// and a costume comic gives false. The answer can change while the page is open, so callers ask
// again instead of keeping it.
bool UIComicInfo::ShouldUseFullscreenContinueButton() const {
    if (ComicInfoGameState().battleEndSPFastForwardRewardAnim) {
        return true;
    }
    const ComicPackManager* packs = ComicPackManager::GetInstance();
    return packs && packs->GetPendingPackRewardCount() > 0 && !(comic && comic->IsCostumeComic());
}

void UIComicInfo::OnLoad() {
    Window::OnLoad();
    GameStateData& state = ComicInfoGameState();
    state.comicInfoActive = true;
    // Reads the offer and clears it in one step, so that a later load does not offer the same
    // bonus again.
    const bool bonusOffered = std::exchange(state.UIComicInfoShouldOfferMonetizerBonus, false);
    // The comic is looked up first: the buttons depend on it.
    Refresh();
    LoadButtons(bonusOffered);
}

// Chooses between two button sets: the bonus offer, or the usual continue button with an optional
// share button for a friend gift. Needs comic as Refresh left it, and copes with a null one.
void UIComicInfo::LoadButtons(bool bonusOffered) {
    GameStateData& state = ComicInfoGameState();
    const PlayerData* player = CurrentPlayerOrNull();
    const bool fullScreen = ShouldUseFullscreenContinueButton();
    // A hero still to be recruited takes precedence over the bonus, and the page then gets the
    // usual buttons. Without a player the hero cannot be checked, and the offer stands.
    if (bonusOffered && !(player && IsNewUnrecruitedHero(comic.get(), state, *player))) {
        View().SetContinueAndShareButtonState(true, fullScreen, false, true);
        // The animations cannot be started here, as the page may not be on top yet; Update plays
        // them once it is.
        waitingToPlayMonetizerBonusAnimations = true;
    } else {
        bool showContinue = true, share = false;
        const FacebookManager* facebook = Facebook();
        if (facebook && facebook->FacebookLoginSupported() && !state.friendSelectionGiftComicID.empty() && comic &&
            comic->GetIdentifier() == state.friendSelectionGiftComicID) {
            // For the gift comic, a logged-in player gets the continue button only if the setting
            // asks for it, while a logged-out player keeps it.
            showContinue =
                !facebook->IsLoggedIn() || GameSettingsManager::settings().GetAlwaysDisplayDiscardGiftingOption();
            const ComicBaseData* gift = ComicManager::GetComicBaseData(state.friendSelectionGiftComicID, true);
            // Sharing needs a positive friend count, which also fills the button text: a count of
            // 5 puts "5" in place of ${FriendCount}.
            if (gift && gift->friendShareCount > 0) {
                share = true;
                View().SetShareButtonText(ReplaceAll(LocalizationManager::Localize(ksShareLocToken), "${FriendCount}",
                                                     std::to_string(gift->friendShareCount)));
            }
        }
        View().SetContinueAndShareButtonState(showContinue, fullScreen, share, false);
    }
    // The request for the banner is used up here, but isDailyReward keeps the fact for
    // SelectedSell, which passes it on with the sale much later.
    if (state.prizeNotifyShowingDailyReward) {
        View().ShowDailyRewardBanner(true);
        state.prizeNotifyShowingDailyReward = false;
        isDailyReward = true;
    }
    if (comic && comic->GetBaseData()) {
        CurrencyTypeExtension::UpdateTextureReplacementForCurrencies(comic->GetBaseData()->GetSellResultCurrencies(1));
    }
}

// Picks the definition whose name, cover and rarity the page shows. That is normally the comic's
// own, or for a request by character the comic that awards that character. The result may be null.
// The out parameter is written on every path, so the caller can pass it to the view unchecked.
const ComicBaseData* UIComicInfo::DefinitionToDisplay(ConvertedWildCardShardType& converted) const {
    converted = ConvertedWildCardShardType::None;
    if (!comic) {
        return characterIdentifier.empty() ? nullptr
                                           : ComicManager::GetComicBaseDataThatAwardsCharacter(characterIdentifier);
    }
    const auto* item = As<ComicBaseDataItem>(comic->GetBaseData());
    const auto* progress = As<ComicProgressDataItem>(comic->GetProgressData());
    const ComicManager* comics = ComicManager::GetInstance();
    // A wild card shard is shown as the shards it turned into, but only when the page opens with
    // its continue button. In other contexts the wild card keeps its own look.
    if (item && progress && comics && item->GetItemType() == ItemComicType::Shard &&
        ComicInfoGameState().comicInfoShowContinueButton) {
        const std::string& resolved = progress->GetWildCardCharacterResolvedCharacterId();
        const ComicBaseData* shards = nullptr;
        // For example, a WildCardCharacterAll item with a count of 10 looks up the shard comic for
        // 10 shards of the resolved character and reports All; WildCardCharacter makes the same
        // lookup but reports Favorite.
        if (item->shardType == ShardType::WildCardCharacterAll || item->shardType == ShardType::WildCardCharacter) {
            shards = comics->GetComicBaseDataForCharacterShards(resolved, item->GetCount());
            converted = item->shardType == ShardType::WildCardCharacterAll ? ConvertedWildCardShardType::All
                                                                           : ConvertedWildCardShardType::Favorite;
        } else if (item->shardType == ShardType::WildCardSupport) {
            shards = comics->GetComicBaseDataForSupportShards(resolved, item->GetCount());
            converted = ConvertedWildCardShardType::Favorite;
        }
        if (shards) {
            return shards;
        }
        // No matching shard comic was found, so the wild card itself is shown, and the conversion
        // noted above must be withdrawn or the view would announce one.
        converted = ConvertedWildCardShardType::None;
    }
    return comic->GetBaseData();
}

// Rebuilds the whole page from the game state. It can run more than once on an open page, so it
// first drops what the previous run found. A support comic, a support character or an instance
// that is no longer valid sends the page back and ends the run before the view is touched.
void UIComicInfo::Refresh() {
    comic.reset();
    charComic.reset();
    characterBaseData = nullptr;
    characterProgressData.reset();
    characterIdentifier.clear();

    GameStateData& state = ComicInfoGameState();
    PlayerData* player = CurrentPlayerOrNull();
    ComicManager* comics = ComicManager::GetInstance();
    if (player && player->UpdateSavedVIPStatus()) {
        player->SaveToSaveGame();
    }
    // The instance takes precedence: the character identifier further down is read only if no
    // comic was found here.
    if (state.comicInfoComicInstanceID) {
        if (!comics || !comics->IsInstanceIDValid(*state.comicInfoComicInstanceID)) {
            UIManager::TriggerTransition(ksTransitionBack);
            return;
        }
        comic = comics->GetComic(*state.comicInfoComicInstanceID);
        if (comic->IsSupportComic()) {
            UIManager::TriggerTransition(ksTransitionBack);
            return;
        }
        // Null for a comic that is not a hero's; the hero steps below use this to tell the two
        // apart.
        charComic = std::dynamic_pointer_cast<ComicCharacter>(comic);
    }
    if (!comic && !state.comicInfoCharacterIdentifier.empty()) {
        if (CharacterManager::IsSupport(state.comicInfoCharacterIdentifier)) {
            UIManager::TriggerTransition(ksTransitionBack);
            return;
        }
        // An identifier that is not valid is ignored without a transition, and characterIdentifier
        // stays empty.
        if (CharacterManager::IsCharacterIdentifierValid(state.comicInfoCharacterIdentifier)) {
            characterIdentifier = state.comicInfoCharacterIdentifier;
        }
    }

    ConvertedWildCardShardType converted = ConvertedWildCardShardType::None;
    const ComicBaseData* definition = DefinitionToDisplay(converted);
    ComicInfo& view = View();

    int orix = 0, heroPoints = 0, commandPoints = 0, supportPoints = 0, tickets = 0, seasonXP = 0;
    SellResultItemComic saleItem;
    // Must be read before the hero step below copies the identifier out of charComic. Here a
    // non-empty identifier still means a request by character, where there is no comic to sell;
    // any comic found sets this back to true.
    bool canBeSold = characterIdentifier.empty();
    if (comic) {
        orix = comic->GetSellResultCurrency(CurrencyType::Orix);
        heroPoints = comic->GetSellResultCurrency(CurrencyType::HeroPoints);
        commandPoints = comic->GetSellResultCurrency(CurrencyType::CommandPoints);
        supportPoints = comic->GetSellResultCurrency(CurrencyType::SupportPoints);
        tickets = comic->GetSellResultCurrency(CurrencyType::EventReplayTickets);
        seasonXP = comic->GetSellResultCurrency(CurrencyType::SeasonPassXP);
        saleItem = comic->GetSellResultItemComic();
        canBeSold = true;
    }

    std::string name, subtitle, type;
    if (definition) {
        name = definition->GetLocalizedName(true);
        subtitle = definition->GetLocalizedSubtitle(true);
        type = definition->GetLocalizedTypeDescription(true);
    }
    // A hero that a store purchase sent to the rewards cache is shown by its id: the player learns where it went, for
    // how long, and how to keep it.
    if (IsStoreAwardScreen() && !comic && !characterIdentifier.empty()) {
        type = LocalizeWithRewardsCacheDays("UI_ComicInfo_SentToRewardsCache");
    }
    // A hero's card that an earlier session left open, shown again, says so.
    if (const ComicPackManager* packs = ComicPackManager::GetInstance();
        charComic && packs && packs->IsCardShownAgain(charComic->GetInstanceID())) {
        type = LocalizationManager::Localize("UI_ComicInfo_FromLastVisit");
    }
    // Two ways to the hero: by identifier there is only base data, and RefreshHero makes up the
    // progress; a hero comic brings its own progress, and its identifier is copied so that later
    // steps need not care which way was taken.
    if (!characterIdentifier.empty() && !charComic) {
        characterBaseData = CharacterManager::GetCharacter(characterIdentifier);
    } else if (charComic) {
        characterIdentifier = charComic->GetIdentifier();
        characterProgressData = charComic->GetCharacterProgressData();
        characterBaseData = CharacterManager::GetCharacter(characterIdentifier);
    }

    view.SetComicInfo(name, subtitle, type, state.comicInfoForceResetComicState);
    // The forced reset counts for one refresh only; later ones leave the view's state alone.
    state.comicInfoForceResetComicState = false;
    if (definition) {
        view.SetComicRarityInfo(definition->GetRarityValue(), definition->IsSpecialEdition());
    }

    bool characterNavigation = false;
    if (const auto* item = As<ComicBaseDataItem>(definition)) {
        bool duplicate = false;
        if (item->IsACostumeComic()) {
            // A costume the player already owns is shown as a duplicate. Otherwise its id is
            // remembered, and SelectedSell uses it to open the unlock celebration.
            if (player && player->OwnsCostume(item->costumeID)) {
                duplicate = true;
                ComicManager::MarkCostumeDuplicateAsShownByComicInfo(item->GetIdentifier());
            } else {
                costumeUnlocked = item->costumeID.ToString();
            }
        }
        if (item->GetItemType() == ItemComicType::Shard) {
            view.InitShardWidget(
                ComicWidgetSmallConfig(item, ksShardContentIconSymbol, ComicWidgetSmallConfig::kNoAmountOverride));
            // Only shards of a specific character lead to a hero page; other shard types leave the
            // navigation off.
            characterNavigation = item->shardType == ShardType::Character;
        }
        view.SetItemComicInfo(item->GetItemType(), item->GetCount(), item->GetLocalizedItemTitle(true),
                              item->displayHeroicTokenOverlay, duplicate);
    }
    const ComicBaseData* saleDefinition =
        saleItem.id.empty() ? nullptr : ComicManager::GetComicBaseData(saleItem.id, true);
    // Sent even when there is no item, so that the icon of an earlier comic does not stay under
    // the symbol.
    UIManager::UpdateTextureReplacement(kSellResultItemComicSymbol,
                                        saleDefinition ? saleDefinition->GetCoverIconFilePath() : SpriteReference());
    view.SetComicSellInfo(canBeSold, orix, heroPoints, commandPoints, supportPoints, tickets, seasonXP);

    // Has to come before the champion information: for a request by character,
    // characterProgressData exists only after this call.
    if (!characterIdentifier.empty() || charComic) {
        RefreshHero();
    }
    view.SetComicChampionInfo(characterProgressData && characterProgressData->IsValid() &&
                              characterProgressData->IsChampionStatusUnlocked());
    const SpriteReference cover = definition ? definition->GetCoverFilePath() : SpriteReference();
    UIManager::UpdateTextureReplacement(ksCoverTextureSymbol, cover);
    view.SetCoverDarkenVisible(cover.IsSet());
    view.SetContext(state.comicInfoShowContinueButton);
    const bool heroComic =
        definition && definition->IsCharacterComic() && !CharacterManager::IsSupport(characterIdentifier);
    // The hero page is not offered while a full-screen continue button is in use. Kept in a member
    // because ShowHeroPageArrow is called again on each state entry, where the triggers taken may
    // differ.
    heroPageOffered = (characterNavigation || heroComic) &&
                      !(state.comicInfoShowContinueButton && ShouldUseFullscreenContinueButton());
    ShowHeroPageArrow();
    view.NotifyAllInfoInitialized();
    view.SetConvertedWildCardShard(converted);

    // Update refreshes as long as this flag is set, so leaving it on would rebuild and save the
    // page every frame.
    state.comicManagementModifiedCharacter = false;
    if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
        help->NotifyComicInfoOpened();
        help->ShowQueuedPopupHelp();
    }
    if (player && !state.comicInfoRefreshSkipSave) {
        player->SaveToSaveGame();
    }
}

// The arrow shows only where a state takes its trigger: over a screen with no way to the hero, it would do nothing.
void UIComicInfo::ShowHeroPageArrow() {
    View().ShowCharacterInfoNavigation(heroPageOffered &&
                                       UIManager::IsTriggerTaken(UITrigger::kViewCharacterInfoFromComicInfo));
}

// Completes the hero's data and decides whether the page offers recruitment. The order matters:
// the recruit state is worked out first, then shown, and only then is the hero marked as
// recruited.
void UIComicInfo::RefreshHero() {
    GameStateData& state = ComicInfoGameState();
    PlayerData* player = CurrentPlayerOrNull();
    // Without a comic there is no owned progress, so a stand-alone one is built at the effective
    // level that matches the experience needed for level 1.
    if (!charComic && characterBaseData) {
        const int level = characterBaseData->GetCurrentEffectiveLevelForXPTotal(
            CharacterBaseData::XPTotal(characterBaseData->GetCumulativeXPToReachLevel(1)));
        characterProgressData =
            std::make_shared<CharacterProgressData>(characterIdentifier, level, false, false, false);
        if (state.characterInfoIsUnownedCharacter) {
            const std::optional<int> levels[] = {state.comicInfoLoanedCharacterAbilityLevel0,
                                                 state.comicInfoLoanedCharacterAbilityLevel1,
                                                 state.comicInfoLoanedCharacterAbilityLevel2};
            for (int slot = 0; slot < 3; ++slot) {
                // Only slots with a given level are overridden: with levels 3, none and 2, slots 0
                // and 2 are set and slot 1 keeps its starting level.
                if (levels[slot]) {
                    characterProgressData->SetAbilitySlotUpgradeLevel(slot, *levels[slot]);
                }
            }
        }
    }
    // Only an untouched hero qualifies: not recruited, at level 1 and with ability levels adding
    // up to 1. One at level 2, or with a total of 2, is treated as already in use.
    characterMustBeRecruited = charComic && characterProgressData && !characterProgressData->IsRecruited() &&
                               characterProgressData->GetXPLevel() == 1 &&
                               characterProgressData->GetTotalAbilityLevels(false) == 1;
    // Computed before the hidden notification can clear characterMustBeRecruited, because
    // SelectedRecruit relies on it to tell a repeat of the group from a first recruitment.
    characterGroupRecruitedBefore =
        characterMustBeRecruited && characterBaseData && player &&
        player->HasEverRecruitedCharacter(characterBaseData->GetCharacterRecruitmentGroup());
    if (state.comicInfoHideUnlockedNotification) {
        characterMustBeRecruited = false;
    }
    state.characterInfoTreatAsUnownedCharacter = characterMustBeRecruited;
    // Forced, because the recruit flag may have changed while the level did not, and the level
    // check alone would then skip the view.
    RefreshBasicCharacterData(true);
    if (characterBaseData && characterProgressData) {
        for (int slot = 0; slot < characterBaseData->GetNumAbilitySlots(); ++slot) {
            View().SetComicCharacterAbilityInfo(slot, characterBaseData->GetNthAbilitySlotDefaultLocName(slot),
                                                static_cast<int>(characterBaseData->GetNthAbilitySlotColor(slot)),
                                                CharacterProgressData::TryConvertAbilityLevelToScaledAbility(
                                                    characterProgressData->GetAbilitySlotUpgradeLevel(slot)));
        }
    }
    // characterMustBeRecruited implies that the progress exists, so no null check is needed. The
    // flag itself stays set, so the page goes on treating the hero as new after this call.
    if (characterMustBeRecruited) {
        characterProgressData->NotifyRecruited(true, false);
    }
}

// Shows the level and the recruit offer. Update calls this every frame without force, so the view
// is written only when the effective level differs from the last one shown.
void UIComicInfo::RefreshBasicCharacterData(bool bForceRefresh) {
    if (!characterProgressData || !characterProgressData->IsValid() || !characterBaseData) {
        return;
    }
    const int effective = characterProgressData->GetCurrentEffectiveLevel();
    if (!bForceRefresh && effective == m_uCharacterEffectiveLevel) {
        return;
    }
    m_uCharacterEffectiveLevel = effective;
    const int display = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
        effective, characterBaseData->GetDisplayLevelCurveIdentifier(), characterBaseData->GetIdentifier());
    View().SetComicCharacterInfo(display, characterMustBeRecruited);
}

void UIComicInfo::Update() {
    // The load looks the comic up. A refresh in the frames before it would recruit a new hero silently, and the load
    // would then offer no recruit.
    if (!onLoadCall) {
        return;
    }
    if (ComicInfoGameState().comicManagementModifiedCharacter) {
        Refresh();
    }
    // A costume's celebration opens over the page in a machine of its own, whose closing does not enter the page's
    // state again: once the page is back on top, it goes on as after the sale.
    const Ref<UIManager> ui = UIManager::GetInstance();
    // All conditions are needed: the page must be on top, with no state change running and no
    // transition waiting, or the follow-up would be triggered while the celebration is still
    // opening or closing.
    if (transitionPostCostumeUnlockedOnEnter && IsTop() && ui && !ui->IsChangingState() &&
        !UIManager::HasPendingTransitions()) {
        // Cleared before going on, here and in OnEnterState, so that whichever of the two runs
        // first is the only one to continue the sale.
        transitionPostCostumeUnlockedOnEnter = false;
        AfterSellTransition();
    }
    if (waitingToPlayMonetizerBonusAnimations && IsTop()) {
        View().PlayMonetizerBonusAnimations();
        waitingToPlayMonetizerBonusAnimations = false;
    }
    RefreshBasicCharacterData(false);
}

void UIComicInfo::OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) {
    Window::OnEnterState(previous, next, wasInPreviousState);
    if (IsTop() && transitionPostCostumeUnlockedOnEnter) {
        transitionPostCostumeUnlockedOnEnter = false;
        AfterSellTransition();
    }
    // Which triggers are taken depends on the current state, so the arrow is judged again on every
    // entry.
    ShowHeroPageArrow();
    const std::string_view entered = next ? std::string_view(next->GetStateIdentifier()) : std::string_view();
    // On these two entries the bonus and share buttons are dropped and only the continue button is
    // left. A missing next state gives an empty name.
    if (entered == ksFoilRewardFlowClaimComic || entered == ksVipPopupClaimComic) {
        View().SetContinueAndShareButtonState(true, ShouldUseFullscreenContinueButton(), false, false);
        View().OnEnteredComicStoreRewardState();
    }
}

void UIComicInfo::OnReleasedToPool() {
    Window::OnReleasedToPool();
    ResetGameStateData();
    UIManager::UpdateTextureReplacement(ksCoverTextureSymbol, SpriteReference());
    UIManager::SetCondition(kUnlockedComicKey, false);
}

// Puts the request back to "nothing to show". Anything left here would be picked up by the next
// page: a stale instance id, for example, would win over a newly requested character.
// comicInfoForceResetComicState is not in the list, as Refresh clears it after use.
void UIComicInfo::ResetGameStateData() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    state->comicInfoActive = false;
    state->comicInfoComicInstanceID.reset();
    state->comicInfoCharacterIdentifier.clear();
    state->comicInfoComicFromComicPackIdentifier.clear();
    state->comicInfoLoanedCharacterAbilityLevel0.reset();
    state->comicInfoLoanedCharacterAbilityLevel1.reset();
    state->comicInfoLoanedCharacterAbilityLevel2.reset();
    state->comicInfoShowContinueButton = false;
    state->comicInfoOpenToDetailCover = false;
    state->comicInfoComicFromVipReward = false;
    state->UIComicInfoShouldOfferMonetizerBonus = false;
    state->comicInfoHideUnlockedNotification = false;
    state->comicInfoSupportStateClosed = false;
    state->comicInfoEnablePersonalHeroes = false;
    state->characterInfoIsUnownedCharacter = false;
    state->characterInfoTreatAsUnownedCharacter = false;
}

// --- Actions ---

// A hero's card that waited to be shown, as one that a kill left open, is collected by the tap that goes on from it:
// no later start shows it again.
void UIComicInfo::CollectHeroCard() {
    // The notification flag makes this a one-time step: a second tap, or a comic that is not a
    // hero's, changes nothing and saves nothing.
    if (!charComic || !charComic->GetAwardNotification()) {
        return;
    }
    charComic->SetAwardNotification(false);
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->ForgetCardShownAgain(charComic->GetInstanceID());
    }
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SaveToSaveGame(-1, false);
    }
}

// The card is collected first, as both ways out below leave this comic behind. On a store award
// screen the pack manager moves on to the next awarded comic; elsewhere the continue transition is
// triggered directly.
void UIComicInfo::SelectedContinue() {
    CollectHeroCard();
    if (IsStoreAwardScreen()) {
        if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
            packs->TryShowNextAwardedComic("ContinueMoreComics", ksTransitionContinue, true);
        }
        return;
    }
    UIManager::TriggerTransition(ksTransitionContinue);
}

// Shared by a direct sale and by the return from a costume celebration. It differs from
// SelectedContinue in that it collects no card and, away from the store, uses the sell transition.
void UIComicInfo::AfterSellTransition() {
    if (IsStoreAwardScreen()) {
        if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
            packs->TryShowNextAwardedComic("ContinueMoreComics", ksTransitionContinue, true);
        }
        return;
    }
    UIManager::TriggerTransition(ksTransitionSellNoConfirmation);
}

// Sells or claims the comic first, then moves on. For a newly unlocked costume with the
// notification enabled, the move is put off: the flag makes Update or OnEnterState call
// AfterSellTransition when the page is back on top.
void UIComicInfo::SelectedSell() {
    if (ComicManager* comics = ComicManager::GetInstance(); comics && comic) {
        comics->SellOrClaimComicUsingCurrentGameState(comic, true, isDailyReward);
    }
    if (GameSettingsManager::settings().GetCostumeUnlockNotificationEnabled() && !costumeUnlocked.empty()) {
        // Emptied so that the same costume is not celebrated again by another call.
        costumeUnlocked.clear();
        transitionPostCostumeUnlockedOnEnter = true;
        UIManager::TriggerTransition(ksTransitionCostumeUnlocked);
        return;
    }
    AfterSellTransition();
}

void UIComicInfo::SelectedRecruit() {
    if (!charComic || !characterProgressData || !characterProgressData->IsValid()) {
        return;
    }
    // If the hero's group was recruited before, there is nothing to celebrate, and the button acts
    // as continue, which also collects the card.
    if (characterGroupRecruitedBefore) {
        SelectedContinue();
        return;
    }
    characterProgressData->NotifyRecruited(false, false);
    CollectHeroCard();
    UIManager::SetCondition(UICondition::kMoreUnlocks, true);
    UIManager::TriggerTransition(UITrigger::kRecruit);
}

// Sets the flag that ShouldUseFullscreenContinueButton reads, so from here on it answers true,
// even for a costume. The support unlocks are fast-forwarded too, but only if support rewards are
// waiting.
void UIComicInfo::SelectedFastForward() {
    GameStateData& state = ComicInfoGameState();
    state.battleEndSPFastForwardRewardAnim = true;
    const ComicPackManager* packs = ComicPackManager::GetInstance();
    if (packs && packs->GetSupportRewardCount() > 0) {
        state.supportUnlockFastForwarding = true;
    }
}

void UIComicInfo::SelectedSellShare() {
    // Set before the sale, because SelectedSell already triggers the transition away from the
    // page. SelectedContinueShare keeps the same order.
    UIManager::SetCondition(comic_screens::UIFriendSelection::GetShowFriendGiftCondition(), true);
    SelectedSell();
}

void UIComicInfo::SelectedContinueShare() {
    UIManager::SetCondition(comic_screens::UIFriendSelection::GetShowFriendGiftCondition(), true);
    SelectedContinue();
}

// The bonus is granted before the sale, whose transition leaves the page. Without a player the
// bonus is skipped, but the sale step still runs.
void UIComicInfo::SelectedSellWithMonetizerBonus(std::string_view dropTable, int amount) {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->OnGetMonetizerBonus(dropTable, amount);
    }
    SelectedSell();
}

void UIComicInfo::SelectedContinueWithMonetizerBonus(std::string_view dropTable, int amount) {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->OnGetMonetizerBonus(dropTable, amount);
    }
    SelectedContinue();
}

// --- Preview ---

void UIComicInfoPreview::OnLoad() {
    // With isPreview off, this class behaves just like its base. Each override below makes the
    // same choice, so the flag must not change between load and release, or the clean-up would not
    // match the set-up.
    if (!isPreview) {
        UIComicInfo::OnLoad();
        return;
    }
    Window::OnLoad();
    LoadPreview();
}

// Fills the view from a definition alone: no comic instance, no player progress and no save. An
// empty or unknown id sends the page back before the view is touched.
void UIComicInfoPreview::LoadPreview() {
    const GameStateData& state = ComicInfoGameState();
    const ComicBaseData* definition = state.UIComicInfoPreviewComicId.empty()
                                          ? nullptr
                                          : ComicManager::GetComicBaseData(state.UIComicInfoPreviewComicId, true);
    if (!definition) {
        UIManager::TriggerTransition(ksTransitionBack);
        return;
    }
    ComicInfo& view = View();
    bool canBeSold = true;
    if (definition->IsCharacterComic()) {
        canBeSold = false;
    } else if (const auto* mystery = As<ComicBaseDataMystery>(definition); mystery && mystery->ShouldBeVisible()) {
        const bool byRarity = mystery->mysteryRewardType == MysteryType::Rarity;
        // A mystery by rarity has no base character, so the lookup is skipped and -1 is passed as
        // its level. Otherwise the level is the minimum display level of the hero behind the base
        // character; if no such hero is found, the comic is shown as an ordinary one that can be
        // sold.
        const ComicBaseData* base =
            byRarity ? nullptr : ComicManager::GetComicBaseDataThatAwardsCharacter(mystery->BaseCharacterID());
        const auto* baseHero = As<ComicBaseDataCharacter>(base);
        if (byRarity || baseHero) {
            view.SetMysteryComic(byRarity ? -1 : baseHero->GetMinDisplayLevel(), mystery->mysteryRewardType);
            canBeSold = false;
        }
    }
    // Share text, buttons and banner are set explicitly, so that nothing from an earlier use of
    // the view shows through.
    view.SetShareButtonText("");
    view.SetContinueAndShareButtonState(true, false, false, false);
    view.ShowDailyRewardBanner(false);
    view.SetComicInfo(definition->GetLocalizedName(true), definition->GetLocalizedSubtitle(true),
                      definition->GetLocalizedTypeDescription(true), false);
    view.SetComicRarityInfo(definition->GetRarityValue(), definition->IsSpecialEdition());
    if (const auto* item = As<ComicBaseDataItem>(definition)) {
        if (item->GetItemType() == ItemComicType::Shard) {
            view.InitShardWidget(
                ComicWidgetSmallConfig(item, ksShardContentIconSymbol, ComicWidgetSmallConfig::kNoAmountOverride));
        }
        view.SetItemComicInfo(item->GetItemType(), item->GetCount(), item->GetLocalizedItemTitle(true),
                              item->displayHeroicTokenOverlay, false);
    }
    view.SetComicSellInfo(canBeSold, definition->GetSellResultCurrency(CurrencyType::Orix, 1),
                          definition->GetSellResultCurrency(CurrencyType::HeroPoints, 1),
                          definition->GetSellResultCurrency(CurrencyType::CommandPoints, 1),
                          definition->GetSellResultCurrency(CurrencyType::SupportPoints, 1),
                          definition->GetSellResultCurrency(CurrencyType::EventReplayTickets, 1),
                          definition->GetSellResultCurrency(CurrencyType::SeasonPassXP, 1));
    view.SetComicChampionInfo(false);
    const SpriteReference cover = definition->GetCoverFilePath();
    UIManager::UpdateTextureReplacement(ksCoverTextureSymbol, cover);
    view.SetCoverDarkenVisible(cover.IsSet());
    view.SetContext(false);
    view.NotifyAllInfoInitialized();
}

// A preview has no comic or progress to keep current. Running the base update would call Refresh
// when a character was modified and replace the previewed definition.
void UIComicInfoPreview::Update() {
    if (!isPreview) {
        UIComicInfo::Update();
    }
}

void UIComicInfoPreview::OnEnterState(UIState* previous, UIState* next, bool wasInPreviousState) {
    if (!isPreview) {
        UIComicInfo::OnEnterState(previous, next, wasInPreviousState);
    }
}

void UIComicInfoPreview::OnExitState(UIState* previous, UIState* next, bool wasInPreviousState) {
    if (!isPreview) {
        UIComicInfo::OnExitState(previous, next, wasInPreviousState);
    }
}

// A preview clears only its own id. The comicInfo fields are left alone, since they may belong to
// a regular page that is still open.
void UIComicInfoPreview::OnReleasedToPool() {
    if (!isPreview) {
        UIComicInfo::OnReleasedToPool();
        return;
    }
    Window::OnReleasedToPool();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIComicInfoPreviewComicId.clear();
    }
}

}  // namespace tsr
