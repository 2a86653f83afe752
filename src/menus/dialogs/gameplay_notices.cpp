/*
 * Fills in a set of small text dialogs whose contents depend on the moment: a full collection,
 * covers sent elsewhere, a locked character, the outcome of a request about a player. Whoever
 * opens one first leaves its data in the shared game state, and OnLoad reads it. Title keys are
 * set before the base class loads, and finished bodies after it, so that the base class does not
 * overwrite them. Several dialogs fire their closing transition at once when their data is absent,
 * and several clear the data after use so that it cannot reach a later opening.
 */
#include "menus/dialogs/gameplay_notices.h"

#include <cmath>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/typography/rich_text.h"
#include "rewards/matching_comics_sort.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// Does not test for null, so the game state must exist. UINoFavoriteHeroesPopup::OnDisable, which
// has to cope without it, asks for the instance itself.
GameStateData& State() {
    return *GameStateData::Inst();
}

void Fire(std::string_view trigger) {
    UIManager::TriggerTransition(trigger);
}

// Fills in only the comic's name and subtitle; other placeholders stay in the text for the caller
// to replace.
std::string ReplaceComicName(std::string_view token) {
    return LocalizationManager::LocalizeAndReplace(token, "${CharName}", State().UIRewardsCacheConfirmComicName,
                                                   "${CharSubtitle}", State().UIRewardsCacheConfirmComicSubtitle);
}

}  // namespace

TSR_TYPE(UIComicCollectionFullWarning, UITextDialog) {}

void UIComicCollectionFullWarning::OnLoad() {
    const PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    const GameSettingsData& tuning = GameSettingsManager::settings();
    const int slots = player.GetCurrentNumberOfComicSlots();
    const int maxSlots = tuning.GetMaxComicSlots();
    // At the maximum the player cannot be told to buy slots, so the title and the body both switch
    // to other texts.
    const bool belowMax = slots < maxSlots;
    titleLocKey = belowMax ? "UI_ComicManagement_ComicLimitTitle" : "UI_ComicManagement_ComicLimitTitle_MaxSlots";
    UITextDialog::OnLoad();
    std::string body =
        ReplaceComicName(belowMax ? "UI_ComicManagement_ComicLimitBody" : "UI_ComicManagement_ComicLimitBody_MaxSlots");
    // A second pass over the text: ReplaceComicName has filled in the names and left the slot
    // count.
    SetLocalizedBody(LocalizationManager::Replace(body, "${CurrSlotCount}", std::to_string(slots)));
    const ComicSlotPurchaseInfo next = tuning.GetComicSlotPurchaseInfoForNextSlot(
        slots, player.UseLegacyComicSlotPurchaseOptions(), player.GetComicSlotTokensUsed());
    // With no slot left on offer the next purchase adds none, and there is nothing to buy.
    if (next.count > 0 && slots + next.count <= maxSlots) {
        SetBuyComicSlotMode(0, next.heroPointCost, slots + next.count);
    }
}

TSR_TYPE(UICoversMovedToCache, UITextDialog) {}

void UICoversMovedToCache::OnLoad() {
    titleLocKey = "UI_CoversMovedToCache_Title";
    UITextDialog::OnLoad();
    // The setting may hold a fraction of a day. It is cut, not rounded, so 14.9 is shown as 14 and
    // the text never promises more time than there is.
    const double days = GameSettingsManager::settings().GetUpdatedAbilityTrainFlowConversionComicExpirationDays();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_CoversMovedToCache_Body", "${ExpirationTime}",
                                                             std::to_string(static_cast<int64_t>(std::trunc(days)))));
}

TSR_TYPE(UIBankingCoversMoreInfoMessage, UITextDialog) {}

void UIBankingCoversMoreInfoMessage::OnLoad() {
    const GameStateData& state = State();
    // An absent number becomes empty text, which lets the body be built before the check below
    // closes the dialog.
    const auto text = [](const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); };
    titleLocKey = "UI_BankingCovers_MoreInfoMessage_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_BankingCovers_MoreInfoMessage_Body_2", "{BankedCoversRequiredToUpgrade}",
        text(state.bankingCoversMoreInfoBankedRequiredToUpgrade), "{MaxBankedCovers}",
        text(state.bankingCoversMoreInfoMaxBanked)));
    // The sentence needs both numbers, so one alone is not enough to keep the dialog open.
    if (!state.bankingCoversMoreInfoBankedRequiredToUpgrade || !state.bankingCoversMoreInfoMaxBanked) {
        Fire(UITrigger::kDone);
    }
}

void UIBankingCoversMoreInfoMessage::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // Cleared when the dialog goes back to the pool, so that an opening without fresh numbers
    // closes itself instead of showing old ones.
    State().bankingCoversMoreInfoBankedRequiredToUpgrade.reset();
    State().bankingCoversMoreInfoMaxBanked.reset();
}

TSR_TYPE(UIRewardSentToRewardsCache, UITextDialog) {}

void UIRewardSentToRewardsCache::OnLoad() {
    titleLocKey = "UI_RewardSentToRewardsCache_Title";
    bodyLocKey = "UI_RewardSentToRewardsCache_Body";
    UITextDialog::OnLoad();
    const std::string& comicId = State().rewardSentToRewardsCacheComicID;
    // An empty id and an id that finds no comic end the same way: the dialog closes itself.
    const ComicBaseData* comic = comicId.empty() ? nullptr : ComicManager::GetComicBaseData(comicId, true);
    // Without the comic the body could only show its placeholder.
    if (!comic) {
        Fire(UITrigger::kDone);
        return;
    }
    std::string name = comic->GetLocalizedName();
    // The space is added only along with a subtitle, so a comic without one leaves no gap before
    // the text that follows.
    if (const std::string subtitle = comic->GetLocalizedSubtitle(); !subtitle.empty()) {
        name += " " + subtitle;
    }
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(bodyLocKey, "${COMIC}", name));
}

void UIRewardSentToRewardsCache::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // The id serves one opening; the next must bring its own or the dialog closes at once.
    State().rewardSentToRewardsCacheComicID.clear();
}

TSR_TYPE(UIRewardsCacheBankTooManyComics, UITextDialog) {}

void UIRewardsCacheBankTooManyComics::OnLoad() {
    titleLocKey = "UI_BankingCovers_RewardsCacheTooManyComics_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(ReplaceComicName("UI_BankingCovers_RewardsCacheTooManyComics_Body"));
    SetSingleButtonMode("UI_BankingCovers_RewardsCacheTooManyComics_Button", true);
}

void UIRewardsCacheBankTooManyComics::OnOptionSelected(int buttonIndex) {
    GameStateData& state = State();
    // Looks for the player's comics that can bank the pending character and selects the first
    // after sorting, so that the screen that follows starts on it. Without an id or a match the
    // earlier selection stays.
    if (buttonIndex == 0 && !state.UIRewardsCacheTooManyComicsComicCharacterID.empty()) {
        std::vector<std::shared_ptr<ComicCharacter>> comics;
        Deref(ComicManager::GetInstance())
            .GetCharacterComicsThatCanBankThisCharacter(state.UIRewardsCacheTooManyComicsComicCharacterID, comics,
                                                        false);
        MatchingComicsSort::Sort(comics);
        if (!comics.empty()) {
            state.upgradeManagementPreviousSelection = comics.front()->GetInstanceID();
        }
    }
    // Fired last, so that the selection is in place when the next screen opens; every option leads
    // there.
    Fire(UITrigger::kBank);
}

TSR_TYPE(UIRewardsCacheMaxBankedCovers, UITextDialog) {}

void UIRewardsCacheMaxBankedCovers::OnLoad() {
    // The dialog keeps its own copy, so that the button opens the very comic that the body names,
    // even if the shared field changes in the meantime.
    comicInstanceId = State().rewardsCacheMaxBankedCoversComicInstanceId;
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<ComicCharacter> comic =
        comicInstanceId && comics ? comics->GetCharacterComic(*comicInstanceId) : nullptr;
    titleLocKey = "UI_BankingCovers_RewardsCache_MaxSavedCovers_Title";
    UITextDialog::OnLoad();
    // The id may be absent, the manager may not exist, or the comic may be gone; in each case
    // there is no name to show.
    if (!comic) {
        Fire(UITrigger::kDone);
        return;
    }
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_BankingCovers_RewardsCache_MaxSavedCovers_Body",
                                                             "${CharName}", comic->GetLocalizedName(),
                                                             "${CharSubtitle}", comic->GetLocalizedSubtitle()));
    SetSingleButtonMode("UI_BankingCovers_RewardsCache_MaxSavedCovers_Button", true);
}

// Only the first button leads to the comic; any other result just closes the dialog.
void UIRewardsCacheMaxBankedCovers::OnOptionSelected(int buttonIndex) {
    GameStateData& state = State();
    if (buttonIndex != 0) {
        Fire(UITrigger::kDone);
        return;
    }
    // These fields tell the next screen what to open, so they are all set before the transition.
    // Emptying the recruit's id leaves the comic's instance as the only character they name.
    state.characterInfoCharacterPendingRecruitId.clear();
    state.comicInfoOpenToAbilitiesPage = true;
    state.comicInfoComicInstanceID = comicInstanceId;
    Fire(UITrigger::kSpendBankedCovers);
}

void UIRewardsCacheMaxBankedCovers::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    State().rewardsCacheMaxBankedCoversComicInstanceId.reset();
    // The dialog object is used again, so its own copy is cleared along with the shared one.
    comicInstanceId.reset();
}

TSR_TYPE(UILockedForTeamUpPopup, UITextDialog) {}

void UILockedForTeamUpPopup::OnLoad() {
    GameStateData& state = State();
    const bool downed = state.teamUpDonateCharDowned;
    titleLocKey =
        downed ? "UI_TeamUpDonatePopup_DownedForTeamUpPopup_Title" : "UI_TeamUpDonatePopup_LockedForTeamUpPopup_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        downed ? "UI_TeamUpDonatePopup_DownedForTeamUpPopup_Body" : "UI_TeamUpDonatePopup_LockedForTeamUpPopup_Body",
        "${CharName}", state.teamUpDonateCharLocName));
    // Used up as soon as the body is built, not when the dialog closes. Another load without fresh
    // values would show the locked wording with no name.
    state.teamUpDonateCharDowned = false;
    state.teamUpDonateCharLocName.clear();
}

TSR_TYPE(UITeamUpCharOnEnemyTeamNotification, UITextDialog) {}

void UITeamUpCharOnEnemyTeamNotification::OnLoad() {
    GameStateData& state = State();
    titleLocKey = "UI_GameBoostSelection_TeamUpCharOnEnemyTeamTitle";
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_GameBoostSelection_TeamUpCharOnEnemyTeamBody", "%CharGroupName",
        LocalizationManager::Localize(state.teamUpsPopupDuplicateTeamUpCharGroup)));
    state.teamUpsPopupDuplicateTeamUpCharGroup.clear();
}

TSR_TYPE(UINoFavoriteHeroesPopup, UITextDialog) {}

void UINoFavoriteHeroesPopup::OnLoad() {
    const std::optional<int> rarity = State().noFavoriteHeroesRarity;
    titleLocKey = "UI_NoFavoriteHeroes_Title";
    // An absent rarity equals neither number, so it takes the 3-star text along with every other
    // value.
    bodyLocKey = rarity == 5   ? "UI_NoFavoriteHeroes_Body_5Star"
                 : rarity == 4 ? "UI_NoFavoriteHeroes_Body_4Star"
                               : "UI_NoFavoriteHeroes_Body_3Star";
    // Set before the base class loads, and the same trigger is fired below when there is no
    // rarity, so both ways out lead to the same place.
    SetUITrigger(ksTransitionUINoFavoriteHeroesPopupDone);
    UITextDialog::OnLoad();
    if (!rarity) {
        Fire(ksTransitionUINoFavoriteHeroesPopupDone);
    }
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        // The warning counts as seen once the popup opens, not when it is dismissed, and is saved
        // at once, so that quitting while it is up does not lose the mark.
        player->SetSeenNoFavoriteHeroesWarning(true);
        player->SaveToSaveGame();
    }
}

void UINoFavoriteHeroesPopup::OnDisable() {
    UITextDialog::OnDisable();
    // The popup can be disabled when the game state no longer exists, so the instance is tested
    // here.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->noFavoriteHeroesRarity.reset();
    }
}

TSR_TYPE(UIRemotePlayerDataSucceeded, UITextDialog) {}

// The member's screen writes these texts from the server's answer and the member's name.
void UIRemotePlayerDataSucceeded::OnLoad() {
    UITextDialog::OnLoad();
    // Escaped because the text is shown as rich text: a name such as "<b>Pim" must appear letter
    // for letter and not change the style of what follows.
    SetLocalizedTitle(RichText::Escape(State().UIRemotePlayerDataSucceededTitle));
    SetLocalizedBody(RichText::Escape(State().UIRemotePlayerDataSucceededBody));
}

TSR_TYPE(UIRemotePlayerDataError, UITextDialog) {}

void UIRemotePlayerDataError::OnLoad() {
    // The base class runs first, as both texts come ready-made from the shared state and replace
    // whatever it shows.
    UITextDialog::OnLoad();
    SetLocalizedTitle(RichText::Escape(State().UIRemotePlayerDataErrorTitle));
    SetLocalizedBody(RichText::Escape(State().UIRemotePlayerDataErrorBody));
}

TSR_TYPE(UIRemotePlayerDataFailed, UITextDialog) {}

// Picks one of four texts, by whether the name is known and whether the player exists. Without a
// name the default texts are used, which need no replacement.
std::string UIRemotePlayerDataFailed::GetBody() {
    const std::string& name = State().UIRemotePlayerDataPlayerName;
    // No later try would find a player that the server does not know.
    const bool gone = State().UIRemotePlayerDataNoSuchPlayer;
    if (name.empty()) {
        return LocalizationManager::Localize(gone ? "UI_RemotePlayerData_NoSuchPlayer_Body_Default"
                                                  : "UI_RemotePlayerData_Failed_Body_Default");
    }
    // Only the name is escaped, not the finished sentence, so that markup in the localized text
    // still works.
    return LocalizationManager::LocalizeAndReplace(
        gone ? "UI_RemotePlayerData_NoSuchPlayer_Body" : "UI_RemotePlayerData_Failed_Body", "${PlayerName}",
        RichText::Escape(name));
}

}  // namespace tsr
