/*
 * Fills small text dialogs from values that other screens leave in GameStateData before opening
 * them. Most of the classes build their body in OnLoad, putting localized names into a localized
 * sentence; the ability warning answers through GetTitle and GetBody instead. Several clear the
 * value they used, so that a later showing does not repeat it. The rewards cache notice also
 * writes back: it leaves the chosen comic for the upgrade screen before firing its trigger.
 */
#include "screens/menus/dialogs/small_notices.h"

#include "app/ui/ui_manager.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/typography/rich_text.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "rewards/matching_comics_sort.h"
#include "save/game_state_data.h"

namespace tsr {

namespace {

// The mark in the localized sentences that is replaced by a group's or a hero's name. It has no
// closing sign, unlike the "${...}" marks used further down.
constexpr std::string_view kCharGroupName = "%CharGroupName";

GameStateData& SmallNoticesGameState() {
    // The pointer is not tested, so the game state must exist before any of these dialogs is used.
    return *GameStateData::Inst();
}

}  // namespace

TSR_TYPE(UICantUpgradeAbilityComicWarning, UITextDialog) {}

std::string UICantUpgradeAbilityComicWarning::GetTitle() {
    const std::string& given = SmallNoticesGameState().comicInfoAbilityWarningTitle;
    // A given title is finished text and is returned as it stands; just the fallback is looked up.
    // Title and body fall back separately, so a caller may give one without the other.
    return given.empty() ? LocalizationManager::Localize("UI_CantUpgradeAbility_ComicWarning_Title") : given;
}

std::string UICantUpgradeAbilityComicWarning::GetBody() {
    // Despite its name, this field holds the whole body, not a name to be put into one.
    const std::string& given = SmallNoticesGameState().comicInfoAbilityWarningName;
    return given.empty() ? LocalizationManager::Localize("UI_CantUpgradeAbility_ComicWarning_Body") : given;
}

TSR_TYPE(UICharOnEnemyTeamNotification, UITextDialog) {}

void UICharOnEnemyTeamNotification::OnLoad() {
    // The body is set as finished text below, so no key is left beside it.
    bodyLocKey.clear();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_RosterManagement_CharOnEnemyTeamBody", kCharGroupName,
        LocalizationManager::Localize(SmallNoticesGameState().teamSelectDuplicateCharGroup)));
    // Cleared after the sentence has been built from it; the other order would put an empty group
    // into the text.
    SmallNoticesGameState().teamSelectDuplicateCharGroup.clear();
    UITextDialog::OnLoad();
}

TSR_TYPE(UIMatchesRequiredCharacterPlayGroupNotification, UITextDialog) {}

// The team selection takes the hero from the locked entry's content, which may name none: then there is nothing to
// tell, and the notice goes at once.
void UIMatchesRequiredCharacterPlayGroupNotification::OnLoad() {
    const std::optional<CharacterBaseDataView> character =
        CharacterManager::GetCharacterBaseDataView(SmallNoticesGameState().teamSelectRequiredCharIdentifier);
    bodyLocKey.clear();
    if (character) {
        // The hero reads as name and subtitle, in the form "Name (Subtitle)", each part localized
        // on its own.
        const std::string name = LocalizationManager::Localize(character->GetNameLocToken(false)) + " (" +
                                 LocalizationManager::Localize(character->GetSubtitleLocToken(false)) + ")";
        SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_RosterManagement_MatchesRequiredCharacter_Body",
                                                                 kCharGroupName, name));
    } else {
        SetLocalizedBody({});
    }
    UITextDialog::OnLoad();
    if (!character) {
        // Fired after the base class has loaded, with the dialog's own trigger, so the empty
        // notice leaves by its normal way out.
        UIManager::TriggerTransition(uiTrigger);
    }
}

TSR_TYPE(UITeamUpCharOnFriendTeamNotification, UITextDialog) {}

void UITeamUpCharOnFriendTeamNotification::OnLoad() {
    titleLocKey = "UI_GameBoostSelection_TeamUpCharOnFriendTeamTitle";
    bodyLocKey.clear();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_GameBoostSelection_TeamUpCharOnFriendTeamBody", kCharGroupName,
        LocalizationManager::Localize(SmallNoticesGameState().teamUpsPopupDuplicateTeamUpCharGroup)));
    UITextDialog::OnLoad();
    // The group is used up by this showing, and is cleared once the body holds its name.
    SmallNoticesGameState().teamUpsPopupDuplicateTeamUpCharGroup.clear();
}

TSR_TYPE(UIAllianceViewError, UITextDialog) {}

// The alliance screen may put an alliance's or a player's name into these.
void UIAllianceViewError::OnLoad() {
    UITextDialog::OnLoad();
    // Escaping makes any markup in a name show as typed: a player called "<b>Ann" does not turn
    // the rest of the text bold. It is done after the base class loads, so these texts are the
    // ones that stand.
    SetLocalizedTitle(RichText::Escape(SmallNoticesGameState().UIAllianceViewErrorTitle));
    SetLocalizedBody(RichText::Escape(SmallNoticesGameState().UIAllianceViewErrorBody));
}

TSR_TYPE(UIRewardsCacheTrainTooManyComics, UITextDialog) {}

void UIRewardsCacheTrainTooManyComics::OnLoad() {
    UITextDialog::OnLoad();
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_RewardsCacheLevelTooManyComics_Body", "${CharName}", SmallNoticesGameState().UIRewardsCacheConfirmComicName,
        "${CharSubtitle}", SmallNoticesGameState().UIRewardsCacheConfirmComicSubtitle));
    // One button is offered, and it is option 0, which leads on to training; OnOptionSelected
    // takes any other index as a refusal.
    SetSingleButtonMode("UI_RewardsCacheTrainToManyComics_Button", true);
}

void UIRewardsCacheTrainTooManyComics::OnOptionSelected(int buttonIndex) {
    UITextDialog::OnOptionSelected(buttonIndex);
    if (buttonIndex != 0) {
        UIManager::TriggerTransition(UITrigger::kDone);
        return;
    }
    GameStateData& state = SmallNoticesGameState();
    // Without a character there is nothing to look up: the earlier selection stays and the screen
    // still goes on to train.
    if (!state.UIRewardsCacheTooManyComicsComicCharacterID.empty()) {
        std::vector<std::shared_ptr<Comic>> comics;
        Deref(ComicManager::GetInstance())
            .GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(
                state.UIRewardsCacheTooManyComicsComicCharacterID, comics);
        MatchingComicsSort::Sort(comics);
        if (!comics.empty()) {
            // Sorting comes first because the front comic becomes the one the upgrade screen
            // starts on. An empty list leaves the earlier selection alone.
            state.upgradeManagementPreviousSelection = comics.front()->GetInstanceID();
        }
    }
    UIManager::TriggerTransition(UITrigger::kTrain);
}

TSR_TYPE(UIIAPPopulateFailNotification, UITextDialog) {}

void UIIAPPopulateFailNotification::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // Done on release, not on a button press, so the shortfall is dropped however the dialog was
    // closed.
    SmallNoticesGameState().currencyPurchaseOneItemCurrencyNeeded.Clear();
}

}  // namespace tsr
