/*
 * Holds the notices that tell the player about a limit, a moved reward or the outcome of a
 * request, a few of which also offer a next step. Loading typically sets the title key, runs the
 * base load and then puts a finished body in place, built from values that the opener left in the
 * shared game state. Several notices fire their closing trigger during the load when such a value
 * is missing. Many clear their inputs again, at load, on disable or on release to the pool, so
 * that a later showing does not pick up old ones.
 */
#include "screens/menus/dialogs/gameplay_notices.h"

#include <cmath>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/typography/rich_text.h"
#include "rewards/matching_comics_sort.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// The game state must exist here, as it is dereferenced without a test.
// UINoFavoriteHeroesPopup::OnDisable uses the tested access instead.
GameStateData& NoticeGameState() {
    return *GameStateData::Inst();
}

void FireNoticeTrigger(std::string_view trigger) {
    UIManager::TriggerTransition(trigger);
}

// Reads the same name and subtitle fields as the recruit confirmation does. A hero without a
// subtitle leaves that placeholder replaced by nothing.
std::string ReplaceComicName(std::string_view token) {
    return LocalizationManager::LocalizeAndReplace(token, "${CharName}",
                                                   NoticeGameState().UIRewardsCacheConfirmComicName, "${CharSubtitle}",
                                                   NoticeGameState().UIRewardsCacheConfirmComicSubtitle);
}

// The hero in question as the game's sentences name one: its name, with its subtitle where it has one.
std::string ComicNameWithSubtitle() {
    const GameStateData& state = NoticeGameState();
    return state.UIRewardsCacheConfirmComicSubtitle.empty()
               ? state.UIRewardsCacheConfirmComicName
               : ComicBaseData::CombineNameAndSubtitle(state.UIRewardsCacheConfirmComicName,
                                                       state.UIRewardsCacheConfirmComicSubtitle);
}

}  // namespace

TSR_TYPE(UIComicCollectionFullWarning, UITextDialog) {}

// Needs a loaded player. The title and the body are both chosen by the same comparison, so they
// agree; a player exactly at the maximum gets the texts for the maximum.
void UIComicCollectionFullWarning::OnLoad() {
    const PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    const GameSettingsData& tuning = GameSettingsManager::settings();
    const int slots = player.GetCurrentNumberOfComicSlots();
    const int maxSlots = tuning.GetMaxComicSlots();
    const bool belowMax = slots < maxSlots;
    titleLocKey = belowMax ? "UI_ComicManagement_ComicLimitTitle" : "UI_ComicManagement_ComicLimitTitle_MaxSlots";
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        belowMax ? "UI_ComicManagement_ComicLimitBody" : "UI_ComicManagement_ComicLimitBody_MaxSlots", "${HeroName}",
        ComicNameWithSubtitle(), "${CurrSlotCount}", std::to_string(slots)));
    const ComicSlotPurchaseInfo next = tuning.GetComicSlotPurchaseInfoForNextSlot(
        slots, player.UseLegacyComicSlotPurchaseOptions(), player.GetComicSlotTokensUsed());
    // With no slot left on offer the next purchase adds none, and there is nothing to buy.
    if (next.count > 0 && slots + next.count <= maxSlots) {
        // The last argument is the total after the purchase. With 98 slots, a maximum of 100 and 2
        // slots on offer it is 100 and the button appears; an offer of 5 would reach 103, so no
        // button is set.
        SetBuyComicSlotMode(0, next.heroPointCost, slots + next.count);
    }
}

TSR_TYPE(UICoversMovedToCache, UITextDialog) {}

void UICoversMovedToCache::OnLoad() {
    titleLocKey = "UI_CoversMovedToCache_Title";
    UITextDialog::OnLoad();
    // The setting may hold part of a day. Only whole days are shown, with the rest cut off and not
    // rounded: 14.9 gives "14".
    const double days = GameSettingsManager::settings().GetUpdatedAbilityTrainFlowConversionComicExpirationDays();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_CoversMovedToCache_Body", "${ExpirationTime}",
                                                             std::to_string(static_cast<int64_t>(std::trunc(days)))));
}

TSR_TYPE(UIBankingCoversMoreInfoMessage, UITextDialog) {}

void UIBankingCoversMoreInfoMessage::OnLoad() {
    const GameStateData& state = NoticeGameState();
    // A missing number becomes an empty text, so the body can still be built before the test below
    // closes the dialog.
    const auto text = [](const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); };
    titleLocKey = "UI_BankingCovers_MoreInfoMessage_Title";
    UITextDialog::OnLoad();
    // The placeholders of this text have no dollar sign, unlike most others here. They must match
    // the localized text character for character.
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_BankingCovers_MoreInfoMessage_Body_2", "{BankedCoversRequiredToUpgrade}",
        text(state.bankingCoversMoreInfoBankedRequiredToUpgrade), "{MaxBankedCovers}",
        text(state.bankingCoversMoreInfoMaxBanked)));
    // Both numbers are required; if either is absent the notice closes itself.
    if (!state.bankingCoversMoreInfoBankedRequiredToUpgrade || !state.bankingCoversMoreInfoMaxBanked) {
        FireNoticeTrigger(UITrigger::kDone);
    }
}

// The numbers are kept until release and then dropped, so an opener has to write both before each
// showing.
void UIBankingCoversMoreInfoMessage::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    NoticeGameState().bankingCoversMoreInfoBankedRequiredToUpgrade.reset();
    NoticeGameState().bankingCoversMoreInfoMaxBanked.reset();
}

TSR_TYPE(UIRewardSentToRewardsCache, UITextDialog) {}

void UIRewardSentToRewardsCache::OnLoad() {
    titleLocKey = "UI_RewardSentToRewardsCache_Title";
    bodyLocKey = "UI_RewardSentToRewardsCache_Body";
    UITextDialog::OnLoad();
    const std::string& comicId = NoticeGameState().rewardSentToRewardsCacheComicID;
    const ComicBaseData* comic = comicId.empty() ? nullptr : ComicManager::GetComicBaseData(comicId, true);
    // Without the comic the body could only show its placeholder.
    if (!comic) {
        FireNoticeTrigger(UITrigger::kDone);
        return;
    }
    std::string name = comic->GetLocalizedName();
    // The space is added only together with a subtitle: "Kessa" and "Emberhand" give "Kessa
    // Emberhand", and a name alone stays without a trailing space.
    if (const std::string subtitle = comic->GetLocalizedSubtitle(); !subtitle.empty()) {
        name += " " + subtitle;
    }
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(bodyLocKey, "${COMIC}", name));
}

// Clearing the identifier makes a later load without a new one take the early exit in OnLoad.
void UIRewardSentToRewardsCache::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    NoticeGameState().rewardSentToRewardsCacheComicID.clear();
}

TSR_TYPE(UIRewardsCacheBankTooManyComics, UITextDialog) {}

void UIRewardsCacheBankTooManyComics::OnLoad() {
    titleLocKey = "UI_BankingCovers_RewardsCacheTooManyComics_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(ReplaceComicName("UI_BankingCovers_RewardsCacheTooManyComics_Body"));
    SetSingleButtonMode("UI_BankingCovers_RewardsCacheTooManyComics_Button", true);
}

// Leads to the banking screen whichever option was chosen. Button 0 also tries to preselect a
// comic there, which needs the character's identifier in the game state.
void UIRewardsCacheBankTooManyComics::OnOptionSelected(int buttonIndex) {
    GameStateData& state = NoticeGameState();
    if (buttonIndex == 0 && !state.UIRewardsCacheTooManyComicsComicCharacterID.empty()) {
        std::vector<std::shared_ptr<ComicCharacter>> comics;
        Deref(ComicManager::GetInstance())
            .GetCharacterComicsThatCanBankThisCharacter(state.UIRewardsCacheTooManyComicsComicCharacterID, comics,
                                                        false);
        // The order matters, because the first comic after sorting becomes the selection. When no
        // comic qualifies, the earlier selection is left as it was.
        MatchingComicsSort::Sort(comics);
        if (!comics.empty()) {
            state.upgradeManagementPreviousSelection = comics.front()->GetInstanceID();
        }
    }
    FireNoticeTrigger(UITrigger::kBank);
}

TSR_TYPE(UIRewardsCacheMaxBankedCovers, UITextDialog) {}

void UIRewardsCacheMaxBankedCovers::OnLoad() {
    // The dialog keeps its own copy of the identifier for OnOptionSelected, which passes it on to
    // the comic's screen.
    comicInstanceId = NoticeGameState().rewardsCacheMaxBankedCoversComicInstanceId;
    const ComicManager* comics = ComicManager::GetInstance();
    // The identifier and the manager are tested before either is used, so a missing one ends as a
    // null comic, just like an identifier that matches nothing.
    const std::shared_ptr<ComicCharacter> comic =
        comicInstanceId && comics ? comics->GetCharacterComic(*comicInstanceId) : nullptr;
    titleLocKey = "UI_BankingCovers_RewardsCache_MaxSavedCovers_Title";
    UITextDialog::OnLoad();
    if (!comic) {
        FireNoticeTrigger(UITrigger::kDone);
        return;
    }
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_BankingCovers_RewardsCache_MaxSavedCovers_Body",
                                                             "${CharName}", comic->GetLocalizedName(),
                                                             "${CharSubtitle}", comic->GetLocalizedSubtitle()));
    SetSingleButtonMode("UI_BankingCovers_RewardsCache_MaxSavedCovers_Button", true);
}

void UIRewardsCacheMaxBankedCovers::OnOptionSelected(int buttonIndex) {
    GameStateData& state = NoticeGameState();
    if (buttonIndex != 0) {
        FireNoticeTrigger(UITrigger::kDone);
        return;
    }
    // Prepares the comic's screen before the trigger opens it: no recruit pending, the abilities
    // page in front and this comic shown. Setting these after the trigger could let the screen
    // load with old values.
    state.characterInfoCharacterPendingRecruitId.clear();
    state.comicInfoOpenToAbilitiesPage = true;
    state.comicInfoComicInstanceID = comicInstanceId;
    FireNoticeTrigger(UITrigger::kSpendBankedCovers);
}

// Both the game state's identifier and the dialog's copy are dropped, so a reused dialog does not
// point at the previous comic.
void UIRewardsCacheMaxBankedCovers::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    NoticeGameState().rewardsCacheMaxBankedCoversComicInstanceId.reset();
    comicInstanceId.reset();
}

TSR_TYPE(UILockedForTeamUpPopup, UITextDialog) {}

void UILockedForTeamUpPopup::OnLoad() {
    GameStateData& state = NoticeGameState();
    const bool downed = state.teamUpDonateCharDowned;
    titleLocKey =
        downed ? "UI_TeamUpDonatePopup_DownedForTeamUpPopup_Title" : "UI_TeamUpDonatePopup_LockedForTeamUpPopup_Title";
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        downed ? "UI_TeamUpDonatePopup_DownedForTeamUpPopup_Body" : "UI_TeamUpDonatePopup_LockedForTeamUpPopup_Body",
        "${CharName}", state.teamUpDonateCharLocName));
    // Cleared only now, because the body above reads the name. The inputs serve a single load:
    // another one without new values would show the locked texts with an empty name.
    state.teamUpDonateCharDowned = false;
    state.teamUpDonateCharLocName.clear();
}

TSR_TYPE(UITeamUpCharOnEnemyTeamNotification, UITextDialog) {}

void UITeamUpCharOnEnemyTeamNotification::OnLoad() {
    GameStateData& state = NoticeGameState();
    titleLocKey = "UI_GameBoostSelection_TeamUpCharOnEnemyTeamTitle";
    UITextDialog::OnLoad();
    // The game state holds a localization key for the group and not its name, so it is localized
    // before it goes into the sentence. This placeholder is written with a percent sign and no
    // braces.
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_GameBoostSelection_TeamUpCharOnEnemyTeamBody", "%CharGroupName",
        LocalizationManager::Localize(state.teamUpsPopupDuplicateTeamUpCharGroup)));
    state.teamUpsPopupDuplicateTeamUpCharGroup.clear();
}

TSR_TYPE(UINoFavoriteHeroesPopup, UITextDialog) {}

void UINoFavoriteHeroesPopup::OnLoad() {
    const std::optional<int> rarity = NoticeGameState().noFavoriteHeroesRarity;
    titleLocKey = "UI_NoFavoriteHeroes_Title";
    // An empty optional equals no number, so a missing rarity falls through to the last text, as
    // does any rarity other than 5 or 4.
    bodyLocKey = rarity == 5   ? "UI_NoFavoriteHeroes_Body_5Star"
                 : rarity == 4 ? "UI_NoFavoriteHeroes_Body_4Star"
                               : "UI_NoFavoriteHeroes_Body_3Star";
    // This popup closes with a trigger of its own instead of Done, and the early close below fires
    // the same one.
    SetUITrigger(ksTransitionUINoFavoriteHeroesPopupDone);
    UITextDialog::OnLoad();
    if (!rarity) {
        FireNoticeTrigger(ksTransitionUINoFavoriteHeroesPopupDone);
    }
    // The warning is marked as seen when it loads, whichever way it is closed later, and saved at
    // once. Without a loaded player this step is skipped.
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->SetSeenNoFavoriteHeroesWarning(true);
        player->SaveToSaveGame();
    }
}

void UINoFavoriteHeroesPopup::OnDisable() {
    UITextDialog::OnDisable();
    // The window may be disabled while the game is being torn down, so the game state is tested
    // here before it is used.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->noFavoriteHeroesRarity.reset();
    }
}

TSR_TYPE(UIRemotePlayerDataSucceeded, UITextDialog) {}

// The member's screen writes these texts from the server's answer and the member's name.
void UIRemotePlayerDataSucceeded::OnLoad() {
    UITextDialog::OnLoad();
    // These are finished texts and not keys. Escaping makes any markup in them show as plain
    // characters.
    SetLocalizedTitle(RichText::Escape(NoticeGameState().UIRemotePlayerDataSucceededTitle));
    SetLocalizedBody(RichText::Escape(NoticeGameState().UIRemotePlayerDataSucceededBody));
}

TSR_TYPE(UIRemotePlayerDataError, UITextDialog) {}

// Works like the success notice but reads its own pair of fields, so the two outcomes do not
// overwrite each other's texts.
void UIRemotePlayerDataError::OnLoad() {
    UITextDialog::OnLoad();
    SetLocalizedTitle(RichText::Escape(NoticeGameState().UIRemotePlayerDataErrorTitle));
    SetLocalizedBody(RichText::Escape(NoticeGameState().UIRemotePlayerDataErrorBody));
}

TSR_TYPE(UIRemotePlayerDataFailed, UITextDialog) {}

// Picks one of four texts from two facts: whether the player is unknown to the server and whether
// a name is available. An unknown player without a name gets
// UI_RemotePlayerData_NoSuchPlayer_Body_Default, which is used without any replacement; with a
// name, the text has a placeholder for it.
std::string UIRemotePlayerDataFailed::GetBody() {
    const std::string& name = NoticeGameState().UIRemotePlayerDataPlayerName;
    // No later try would find a player that the server does not know.
    const bool gone = NoticeGameState().UIRemotePlayerDataNoSuchPlayer;
    if (name.empty()) {
        return LocalizationManager::Localize(gone ? "UI_RemotePlayerData_NoSuchPlayer_Body_Default"
                                                  : "UI_RemotePlayerData_Failed_Body_Default");
    }
    return LocalizationManager::LocalizeAndReplace(
        gone ? "UI_RemotePlayerData_NoSuchPlayer_Body" : "UI_RemotePlayerData_Failed_Body", "${PlayerName}",
        engine::Isolate(RichText::Escape(name)));
}

}  // namespace tsr
