// The support list's logic: loading, rebuilding the list when it changed, the balances, and handing each entry to the
// view; the remote variant's rules for another player's supports.

#include "screens/comics/supports/ui_support_managment.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/help_popup_types.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_managment.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UISupportManagment, Window) {}
TSR_TYPE(UIRemoteSupportManagement, UISupportManagment) {}

// Puts the filter, rank and search back to "everything" before the first refresh, so a choice from
// an earlier visit cannot narrow the list.
void UISupportManagment::OnLoad() {
    Window::OnLoad();
    sSearchString.clear();
    filterType = SupportFilterType::All;
    rankFilter = -1;
    bIsSearchMode = false;
    eSearchFilterIndex = SupportSearchFilterType::Name;
    GameStateData::GetInstance()->supportManagementModifiedSupportList = false;
    if (CurrentPlayer().GetChapterName().empty()) {
        UIManager::SetCondition("BackToMainMenu", true);
    }
    // No manager counts as a finished tutorial. The view is told before `RefreshSupports` sends it
    // any entries.
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    View().SetFTUEFinished(ftue == nullptr || ftue->IsFTUEFinished());
    RefreshSupports();
    UpdatePlayerCurrency();
    // Reported last, when the list and the balances have already been handed to the view.
    if (OldFTUEManager* manager = OldFTUEManager::GetInstance()) {
        manager->OnScreenEvent(FTUEEventType::SupportManagementScreenOpened);
    }
}

// Polls two request flags in the shared game state. The methods called here clear their own flag
// at the end, so one request leads to one refresh, and several requests between two updates are
// merged.
void UISupportManagment::Update() {
    const GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    if (state->supportManagementModifiedSupportList) {
        RefreshSupports();
    }
    if (state->supportManagementRefreshPlayerCurrency) {
        UpdatePlayerCurrency();
    }
}

// Rebuilds the whole list: gather the entries, order them, send them one by one, then let the view
// set up its scroller. The entries are sent in sorted order, so sorting has to come before the
// loop.
void UISupportManagment::RefreshSupports() {
    GameStateData& state = *GameStateData::GetInstance();
    SupportManagment& view = View();
    view.ResetRosterContentsScroller();
    std::vector<SupportRosterInfo> entries;
    int owned = 0;
    int total = 0;
    GetAllSupportRosterInfos(entries, owned, total);
    view.SetScreenInfo(LocalizationManager::Localize("UI_SupportManagement_Title"), owned, total);
    SupportRosterInfoComparator comparator;
    comparator.SetContext(GetSupportRosterContext());
    // Weights that outvote each other need not order the entries consistently: the project's sort is safe with that.
    StableSortWith(entries,
                   [&](const SupportRosterInfo& a, const SupportRosterInfo& b) { return comparator.Compare(a, b); });
    // A one-time request: take the support that was sorted to the front off its hero. It has to
    // wait for the sort, which decides the front entry, and come before the loop, because
    // `SendSetSupportInfo` fetches the progress record again and so composes the card from the
    // changed one.
    if (state.FTUESortUnrestrictedUnequippedSupportToFront && !entries.empty()) {
        if (std::shared_ptr<SupportProgressData> record =
                CurrentPlayer().GetSupportProgressData(entries.front().supportRG)) {
            record->UnequipSupport();
        }
    }
    // Cleared even when the list was empty or no record was found, so the request never carries
    // over to a later refresh.
    state.FTUESortUnrestrictedUnequippedSupportToFront = false;
    for (const SupportRosterInfo& entry : entries) {
        // A virtual call: the remote window builds its cards from the entry instead of the current
        // player's records.
        SendSetSupportInfo(entry);
    }
    view.InitializeScroller();
    // Cleared at the very end, so a request raised while the list is being rebuilt is dropped with
    // it and does not start a second rebuild on the next update.
    state.supportManagementModifiedSupportList = false;
}

void UISupportManagment::UpdatePlayerCurrency() {
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::SupportPoints),
                             player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    GameStateData::GetInstance()->supportManagementRefreshPlayerCurrency = false;
}

namespace {

// Hands the composed card values of one support to the view.
void SendCard(SupportManagment& view, std::string_view supportId, const SupportProgressData* record, int64_t hero,
              bool unowned, bool atMax, std::string_view lifecycle) {
    // The helper composes the card and returns it in two parts, each through a callback paired
    // with the view. `atMax` is passed twice, so rank and level are switched to their maximum
    // together.
    UIMovieHelpers::UpdateSupportWidget(
        supportId,
        {&view,
         [&view](const UIMovieHelpers::SupportCoverInfo& info) {
             view.SetSupportCoverInfo(info.supportId, info.name, info.subtitle, info.rank, info.level,
                                      info.maxLevelForRank, info.supportType, info.unowned, info.maxRank,
                                      info.cannotEquip, info.onCooldown, info.equippedHere, info.requiredCategoryName,
                                      info.synergy);
         }},
        {&view,
         [&view](const UIMovieHelpers::SupportCoverInfo2& info) {
             // Stands in when the card has no portrait, since the pointer may be null. Being
             // static, it is built once and outlives the call.
             static const SpriteReference none;
             view.SetSupportCoverInfo2(info.duplicate, info.portrait ? *info.portrait : none, info.imageWidth,
                                       info.imageHeight, info.imageOffsetX, info.imageOffsetY, info.flippedX,
                                       info.rotation, info.alpha, info.lifecycle);
         }},
        record, hero, true, false, unowned, atMax, atMax, lifecycle);
}

}  // namespace

void UISupportManagment::SendSetSupportInfo(const SupportRosterInfo& entry) {
    // Holding the shared pointer in a local keeps the record alive while `SendCard` works with the
    // raw pointer.
    const std::shared_ptr<SupportProgressData> record = CurrentPlayer().GetSupportProgressData(entry.supportRG);
    // The hero is set only when the list was opened to equip someone; otherwise 0 is passed for
    // "no hero".
    const std::optional<int64_t>& hero = GameStateData::GetInstance()->supportEquipFlowCharacterComicInstanceId;
    SendCard(View(), entry.supportId, record.get(), hero.value_or(0), entry.isUnowned, entry.showAtMaxLevelAndRank,
             entry.lifecycle);
}

// Another player's supports have no record in the current player's data, so a temporary one is
// made from the entry's group, rank and level. An entry with rank 3 and level 7 gives a record of
// 3 and 7; an unowned one gives a null record. The temporary ends with this method, so its pointer
// must not be kept.
void UIRemoteSupportManagement::SendSetSupportInfo(const SupportRosterInfo& entry) {
    if (!IsRemoteOverride()) {
        UISupportManagment::SendSetSupportInfo(entry);
        return;
    }
    std::optional<SupportProgressData> record;
    if (!entry.isUnowned) {
        record.emplace(entry.supportRG, entry.rank, entry.minDisplayLevel);
    }
    SendCard(View(), entry.supportId, record ? &*record : nullptr, 0, entry.isUnowned, entry.showAtMaxLevelAndRank,
             entry.lifecycle);
}

void UIRemoteSupportManagement::OnLoad() {
    if (IsRemoteOverride()) {
        // Without a remote profile there is nothing to list. The window asks to close and returns
        // before the base class can refresh the list or report the screen to the tutorial.
        if (!RemotePlayerDataGameStateDataView::IsSet()) {
            UIManager::TriggerTransition(kDoneTrigger);
            return;
        }
        // Remote mode is switched on before the base `OnLoad`, which fills the list.
        View().EnableRemotePlayerDataMode(RemotePlayerDataGameStateDataView::GetRosterText(),
                                          RemotePlayerDataGameStateDataView::GetAllianceName());
    }
    UISupportManagment::OnLoad();
}

// Leaves the selection in the shared game state for the details window. An owned support gets a
// fresh progress record, plus one for the hero that carries it if that hero is found. An unowned
// support gets a null record and, if the settings say so, is shown at maximum rank and level.
void UIRemoteSupportManagement::SelectedSupport(std::string_view sSupportId) {
    if (!RemotePlayerDataGameStateDataView::IsSet()) {
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    const RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
    std::string group;
    if (std::optional<CharacterBaseDataView> baseData = CharacterManager::GetCharacterBaseDataView(sSupportId)) {
        group = baseData->GetCharacterRecruitmentGroup();
    }
    if (const RemoteSupportRosterData* support = remote.GetSupportFromRG(group)) {
        state.remoteSupportProgressData =
            std::make_shared<SupportProgressData>(support->recruitmentGroup, support->rank, support->level);
        if (const RemoteRosterData* hero = remote.GetCharacter(support->characterInstanceId)) {
            state.remoteCharacterProgressData = std::make_shared<CharacterProgressData>(
                hero->characterIdentifier, hero->effectiveLevel, hero->IsChampion(), false, false);
        }
    } else {
        state.remoteSupportProgressData = nullptr;
        if (GameSettingsManager::settings().GetSupportRosterShowUnownedAtMax()) {
            state.supportInfoShowAtMaxRank = true;
            state.supportInfoShowAtMaxLevelForRank = true;
        }
    }
    state.supportInfoRemoteSupport = true;
    state.supportInfoSupportId = sSupportId;
    // Triggered last, so the state is complete before the window changes.
    UIManager::TriggerTransition(kDetailsTrigger);
}

}  // namespace tsr
