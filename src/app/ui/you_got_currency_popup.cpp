/*
 * Fills the shared `GameStateData` with the title, subtitle and amounts of a currency notice, then
 * fires the UI trigger that leads to it. The state is written before the trigger, because the
 * trigger carries none of these values. The Try methods return false without firing when there is
 * nothing to tell. When they do fire, they have already emptied the source they read from, so the
 * same news is not told twice.
 */
#include "app/ui/you_got_currency_popup.h"

#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

// Works in two passes, because removing an entry while the loop walks the dictionary could
// invalidate its iterator. Amounts of 50, 0 and -5 leave only the 50.
void UIYouGotCurrencyPopup::RemoveZeroValues(SerializableDictionary<CurrencyType, int64_t>& currencies) {
    std::vector<CurrencyType> spent;
    for (const auto& [type, amount] : currencies) {
        if (amount <= 0) {
            spent.push_back(type);
        }
    }
    for (const CurrencyType type : spent) {
        currencies.Remove(type);
    }
}

bool UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards(std::string_view ksTransition) {
    PlayerData& player = CurrentPlayer();
    // Count, amounts and reason are taken into locals before the reset below wipes them from the
    // player record. The texts and the popup are built from these locals alone.
    const int count = player.GetAutoSoldCoverAwardsCount();
    PlayerData::CurrencyAmounts currencies = player.GetAutoSoldCoverAwardsCurrencies();
    const AutoSellCoverReason reason = player.GetAutoSellCoverReason();
    player.SetAutoSoldCoverAwardsCount(0);
    player.SetAutoSoldCoverAwardsCurrencies({});
    player.SetAutoSellCoverReason(AutoSellCoverReason::None);
    // Either one being empty is enough to stay silent: a count without amounts, or amounts without
    // a count, shows no popup.
    if (count == 0 || currencies.Count() == 0) {
        return false;  // the reset is saved with the next save
    }
    const std::string number = LocalizationManager::FormatNumber(count);
    GameStateData& state = *GameStateData::GetInstance();
    // The reason picks both texts. A full cache names its maximum size in the title, and every
    // other reason gets the expired title.
    const bool cacheFull = reason == AutoSellCoverReason::RewardsCacheFull;
    state.youGotCurrencyPopupLocalizedTitle =
        cacheFull ? LocalizationManager::LocalizeAndReplace(
                        "UI_YouGotCurrencyPopup_RewardsCacheFullSubtitle", "${Max}",
                        LocalizationManager::FormatNumber(GameSettingsManager::settings().GetRewardsCacheMaxSize()))
                  : LocalizationManager::Localize("UI_YouGotCurrencyPopup_ExpiredComcisTitle");
    // The quantity picks the wording, and the number itself is put in afterwards through the
    // placeholder.
    const std::string subtitle =
        cacheFull
            ? LocalizationManager::LocalizeByQuantity(count,
                                                      "UI_YouGotCurrencyPopup_RewardsCacheFullComicsSubtitle_Singular",
                                                      "UI_YouGotCurrencyPopup_RewardsCacheFullComicsSubtitle")
            : LocalizationManager::LocalizeByQuantity(count, "UI_YouGotCurrencyPopup_YouSoldXComicsSubtitle_Singular",
                                                      "UI_YouGotCurrencyPopup_YouSoldXComicsSubtitle");
    state.youGotCurrencyPopupLocalizedSubtitle =
        LocalizationManager::Replace(subtitle, "${NumberOfExpiredComics}", number);
    state.youGotCurrencyPopupAwardedCurrencies = std::move(currencies);
    // Saved after the reset and before the popup is asked for, so that sales about to be reported
    // are not still pending in the save.
    player.SaveToSaveGame();
    UIManager::TriggerTransition(ksTransition);
    return true;
}

// Only prepares the state and fires no trigger, so the caller has to open the popup afterwards.
void UIYouGotCurrencyPopup::PrepareMissedRewards() {
    GameStateData& state = *GameStateData::GetInstance();
    state.youGotCurrencyPopupLocalizedTitle =
        LocalizationManager::Localize("UI_YouGotCurrencyPopup_MissedRewardsTitle");
    state.youGotCurrencyPopupLocalizedSubtitle =
        LocalizationManager::Localize("UI_YouGotCurrencyPopup_MissedRewardsSubtitle");
    // Paid already: its button only goes on.
    state.youGotCurrencyPopupButtonKey = "UI_Continue";
    PlayerData& player = CurrentPlayer();
    // The exchange hands the amounts to the popup and leaves the player's record empty in one
    // step. The save below then stores the emptied record.
    state.youGotCurrencyPopupAwardedCurrencies = std::exchange(player.MissedRewardsToTell(), {});
    RemoveZeroValues(state.youGotCurrencyPopupAwardedCurrencies);
    player.SaveToSaveGame(-1, false);
}

bool UIYouGotCurrencyPopup::TryTellMissedRewards(std::string_view ksTransition) {
    GameStateData& state = *GameStateData::GetInstance();
    // Both are needed: the flag from the session's start and at least one recorded entry. When
    // this returns false, the flag keeps its value.
    if (!state.hasPendingRewardsFromEarlierSession || CurrentPlayer().MissedRewardsToTell().Count() == 0) {
        return false;
    }
    // Cleared before the popup is asked for, so a later call in the same session returns false.
    state.hasPendingRewardsFromEarlierSession = false;
    PrepareMissedRewards();
    UIManager::TriggerTransition(ksTransition);
    return true;
}

bool UIYouGotCurrencyPopup::TryTransitionToDuplicateCostume() {
    GameStateData& state = *GameStateData::GetInstance();
    // With the setting off, the waiting costumes stay in the list.
    if (!GameSettingsManager::settings().GetCostumeBreakdownYouGotEnabled() ||
        state.costumesSoldAsDuplicatesToDisplayWithYouGot.empty()) {
        return false;
    }
    SerializableDictionary<CurrencyType, int64_t> totals;
    for (const std::string& comicId : state.costumesSoldAsDuplicatesToDisplayWithYouGot) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
        for (const auto& [type, amount] : comic->GetSellResultCurrencies(1)) {
            // Sums by currency over all waiting costumes, and an id listed twice counts twice. Two
            // costumes that sell for 100 and 150 of the same currency give one entry of 250.
            totals.GetOrAdd(type) += amount;
        }
    }
    // Taken before the list is cleared, because the choice between the singular and the plural
    // title needs it.
    const size_t costumes = state.costumesSoldAsDuplicatesToDisplayWithYouGot.size();
    state.costumesSoldAsDuplicatesToDisplayWithYouGot.Clear();
    state.youGotCurrencyPopupLocalizedTitle = LocalizationManager::Localize(
        costumes >= 2 ? "UI_YouGotCurrencyPopup_DuplicateCostumePlural" : "UI_YouGotCurrencyPopup_DuplicateCostume");
    // The state is shared by all uses of the popup, so a subtitle or amounts left from an earlier
    // notice have to go before this one is shown.
    state.youGotCurrencyPopupLocalizedSubtitle.clear();
    state.youGotCurrencyPopupAwardedCurrencies.Clear();
    for (const auto& [type, amount] : totals) {
        // Totals below 1 are left out, so the popup lists only what was really gained.
        if (amount >= 1) {
            state.youGotCurrencyPopupAwardedCurrencies.Add(type, amount);
        }
    }
    UIManager::TriggerTransition("YouGotCurrencyFromDuplicateCostumes");
    return true;
}

// Fires without a check of its own and copies the amounts as given, zeros included, so the caller
// decides whether there is something to show.
void UIYouGotCurrencyPopup::TransitionToDuplicateSupport(
    const SerializableDictionary<CurrencyType, int64_t>& currencies) {
    GameStateData& state = *GameStateData::GetInstance();
    state.youGotCurrencyPopupLocalizedTitle = LocalizationManager::Localize("UI_SupportUnlockYouGotPopup_Header");
    state.youGotCurrencyPopupLocalizedSubtitle = LocalizationManager::Localize("UI_SupportUnlockYouGotPopup_Subheader");
    state.youGotCurrencyPopupAwardedCurrencies = currencies;
    UIManager::TriggerTransition(UITrigger::kUISupportUnlockShowYouGot);
}

}  // namespace tsr
