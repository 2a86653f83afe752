// The player's own roster window, and the same window choosing the hero that a support is equipped to.

#include "screens/comics/roster/ui_comic_management.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "comics/comic_manager.h"
#include "comics/roster/comic_filtering.h"
#include "comics/roster/comic_sorting_data.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/earned_from.h"
#include "content/records/help_popup_types.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIComicManagement, ComicManagement) {
    TSR_METHOD(PlayerLevelUpdated);
}

TSR_TYPE(UIComicManagementFromSupportToCharacterEquip, UIComicManagement) {}

namespace {

// Passed to GetShardConfig for the owned, unowned and cover lists alike, so their shard icons come
// from one name.
constexpr char kShardIcon[] = "CharacterInfo_CharacterPose_ShardContentIcon";

// A missing manager counts as an unfinished tutorial. Favourites then stay closed, because
// TryEnablePersonalHeroSelection requires true here.
bool OldTutorialFinished() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    return ftue && ftue->IsFTUEFinished();
}

void SavePlayer() {
    CurrentPlayer().SaveToSaveGame(-1, false);
}

// Accepts the text only if the whole of it is one 64-bit number. "125" gives 125, while "125x", an
// empty text, a leading space or a number too large for int64_t gives nullopt.
std::optional<int64_t> ParseId(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit. Comparing the
    // end pointer is what rejects "125x", which would otherwise pass as 125.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Builds the configuration of a hero shown without an owned instance. The ability colours come
// from the base data slot by slot, replacing whatever GetConfig put there.
std::shared_ptr<ComicWidgetSmallConfig> ConfigWithColours(const CharacterBaseDataView& base, std::string_view symbol) {
    auto config = std::make_shared<ComicWidgetSmallConfig>(base.GetConfig(symbol));
    for (int slot = 0; slot < ComicWidgetSmallConfig::kNumAbilities; ++slot) {
        config->abilities[slot].color = base.GetNthAbilitySlotColor(slot);
    }
    return config;
}

using Entries = std::vector<std::shared_ptr<IComicSortingData>>;

// The kept entries of one list, with the shared configurations that the covers are drawn from.
struct KeptEntries {
    Entries entries;
    // Sorting sees entries only through IComicSortingData, which gives back a raw configuration
    // pointer. This map leads from that pointer to the shared owner that the covers need, and
    // keeps the configuration alive meanwhile.
    std::unordered_map<const ComicWidgetSmallConfig*, std::shared_ptr<ComicWidgetSmallConfig>> configs;

    // The entry must have been built from this same configuration object. A copy would have
    // another address, and the lookup in ForEach would fail.
    void Add(const std::shared_ptr<ComicWidgetSmallConfig>& config, std::shared_ptr<IComicSortingData> entry) {
        configs.emplace(config.get(), config);
        entries.push_back(std::move(entry));
    }
    // In the entries' order.
    template <class F>
    void ForEach(F&& add) const {
        for (const std::shared_ptr<IComicSortingData>& entry : entries) {
            const ShardWidgetConfig* shards = entry->ShardWidgetConfig();
            // at() throws for a pointer that Add did not record, so entries may be reordered but
            // not pushed into the vector directly. The shard configuration is copied out, and an
            // entry without one passes an empty optional.
            add(configs.at(entry->ComicWidgetConfig()),
                shards ? std::optional<ShardWidgetConfig>(*shards) : std::optional<ShardWidgetConfig>());
        }
    }
};

}  // namespace

// --- Loads ---

void UIComicManagement::OnLoad() {
    ComicManagement::OnLoad();
    // Tick switches the mode on and then calls this load again, so the branch is taken on the
    // second pass. The base load has run by then in either mode.
    if (coverSwapSelectionMode) {
        OnLoadCoverSwapSelectionMode();
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    // Tick tests the refresh flag under IsTop as well. A covered roster therefore leaves the
    // request standing and answers it once it is on top again.
    if (IsTop()) {
        state.comicManagementRefresh = false;
    }
    // Must come before the screen info and the lists, since they read the two flags set here.
    TryEnablePersonalHeroSelection();
    if (CurrentPlayer().GetChapterName().empty()) {
        UIManager::SetCondition("BackToMainMenu", true);
    }
    state.metagameMapVisitedComicManagement = true;
    SetFTUEFinished(OldTutorialFinished());
    SendSetScreenInfo();
    // After the menus' build, which gives them the team selection's sizes.
    comicListFilter->Dropdown()->SetMenuSize(DropDownListMultiple::MenuSize::Large);
    comicListSort->Dropdown()->SetMenuSize(equipSupportFromSupportToCharacterMode
                                               ? DropDownListMultiple::MenuSize::Tiny
                                               : DropDownListMultiple::MenuSize::Small);
    ClearComicInfo();
    SetShowSlotPurchase(ShouldShowAddComicSlotsButton());
    ComicManager* comics = ComicManager::GetInstance();
    // Redeemed before the lists are built, so that heroes gained here are among the ids that
    // SendSetComicInfo copies. The save waits until the screen has been filled.
    const bool redeemed =
        comics && comics->RedeemClaimableActiveComics(false, EarnedFromData(EarnedFrom::ComicManagementOnLoad));
    // Has to precede the lists, because each entry is tested against the filters while its list is
    // being built.
    ApplyForcedFilters();
    SendSetComicInfo();
    // Asked after the owned heroes are sent, since the answer depends on how many of them were
    // listed.
    if (ShouldShowEmptySlots()) {
        AddEmptySlots();
    }
    // Relies on SendSetComicInfo having just filled ownedRecruitmentGroups and reset the filter
    // counts. Run earlier, it would compare against the groups of the previous load, and its
    // counts would be wiped.
    if (displayingWithPersonalHeroes) {
        SendNonOwnedCharacters();
    }
    // Both lists add to the populations, so the labels can be written only after the second one.
    WriteFilterCounts();
    NotifyAllInfoInitialized();
    // Cleared after the lists are built, so a change flagged during this load does not make Tick
    // load everything again.
    state.comicManagementModifiedComicList = false;
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::ComicManagementScreenOpened);
    }
    if (redeemed) {
        SavePlayer();
    }
    UpdatePlayerCurrency();
    const FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance();
    // hasActiveFTUESequence is optional, and an unset value counts as no running sequence. The
    // favourites tutorial below is held back while one runs, and a later load can still open it
    // because its seen mark is not touched here.
    const bool tutorialRunning =
        tutorials && tutorials->IsNewFTUEEnabled() && state.hasActiveFTUESequence.value_or(false);
    if (displayingWithPersonalHeroes && !CurrentPlayer().GetSeenPersonalHeroesTutorial() && !tutorialRunning) {
        UIManager::TriggerTransition("PersonalHeroesTutorial");
    }
}

// Replaces the rest of OnLoad for a cover swap: no redemption, no empty slots and no tutorial
// event. It does not call TryEnablePersonalHeroSelection, so SendCoverSwapCharacters goes by the
// flag as it already stands.
void UIComicManagement::OnLoadCoverSwapSelectionMode() {
    GameStateData& state = *GameStateData::GetInstance();
    if (IsTop()) {
        state.comicManagementRefresh = false;
    }
    if (CurrentPlayer().GetChapterName().empty()) {
        UIManager::SetCondition("BackToMainMenu", true);
    }
    SendSetScreenInfo();
    comicListFilter->Dropdown()->SetMenuSize(DropDownListMultiple::MenuSize::Large);
    comicListSort->Dropdown()->SetMenuSize(DropDownListMultiple::MenuSize::Small);
    ClearComicInfo();
    SetShowSlotPurchase(ShouldShowAddComicSlotsButton());
    ApplyForcedFilters();
    // The cover list counts nobody.
    ResetFilterPopulations();
    SendCoverSwapCharacters();
    // The populations were just reset and SendCoverSwapCharacters does not count, so count tokens
    // in the labels become 0 instead of staying visible as raw tokens.
    WriteFilterCounts();
    NotifyAllInfoInitialized();
    state.comicManagementModifiedComicList = false;
    UpdatePlayerCurrency();
}

// Favourites need the finished tutorial, the enabled configuration and a loaded player, all at
// once. The player is fetched through the variant that may return null, so the check also works
// before there is one. Both flags get the same value.
void UIComicManagement::TryEnablePersonalHeroSelection() {
    const PlayerData* player = CurrentPlayerOrNull();
    const bool enabled = OldTutorialFinished() && PersonalHeroesConfig::Enabled(true) && player && player->IsLoaded();
    displayingWithPersonalHeroes = enabled;
    allowSelectingPersonalHeroes = enabled;
}

// Virtual, so OnLoad sends the equip window's own header when that window is loading. The pending
// reward count is sent as 0 while the roster picks for another screen.
void UIComicManagement::SendSetScreenInfo() {
    const ComicManager* comics = ComicManager::GetInstance();
    const PlayerData& player = CurrentPlayer();
    SetScreenInfo(LocalizationManager::Localize("UI_ComicManagement_Title"),
                  comics ? comics->GetNumActiveCharacterComics() : 0, player.GetCurrentNumberOfComicSlots(),
                  PicksForAnotherScreen() ? 0 : player.GetAllPendingRewardsCount(), true, displayingWithPersonalHeroes);
}

// --- The lists ---

void UIComicManagement::SendSetComicInfo() {
    GameStateData& state = *GameStateData::GetInstance();
    // Emptied together with the filter counts because this is the first of the two lists.
    // SendNonOwnedCharacters continues from what this pass leaves in both.
    ownedRecruitmentGroups.clear();
    ResetFilterPopulations();
    const ComicManager* comics = ComicManager::GetInstance();
    const std::vector<std::string> ids =
        comics ? comics->CopyActiveComicInstanceIDsAsStrings() : std::vector<std::string>();
    const std::optional<SupportProgressDataView>& support = supportToEquipProgressDataView;
    KeptEntries kept;
    for (const std::string& text : ids) {
        // Instance ids are 64-bit numbers; one that is no number names no hero.
        const std::optional<int64_t> id = ParseId(text);
        if (!id) {
            engine::Log::Warning("Roster: comic instance id '{}' is no number", text);
            continue;
        }
        const std::optional<CharacterBaseDataView> base = CharacterManager::GetCharacterBaseDataViewFromInstanceID(*id);
        if (!base) {
            continue;
        }
        // Recorded before any filter or search applies. A hero who is owned but filtered out must
        // still count as owned, or he would turn up in the unowned list.
        ownedRecruitmentGroups.push_back(base->GetCharacterRecruitmentGroup());
        const std::optional<CharacterProgressDataView> progress = PlayerData::GetCharacterProgressDataView(*id);
        // Progress data supplies the configuration when there is some, otherwise the base data
        // does. Progress may also yield a null configuration, and such a hero is left out of the
        // list and the counts although his group stays recorded as owned.
        std::shared_ptr<ComicWidgetSmallConfig> config =
            progress ? progress->GetConfig(base->GetIdentifier())
                     : std::make_shared<ComicWidgetSmallConfig>(base->GetConfig({}));
        if (!config) {
            continue;
        }
        const bool synergy = equipSupportFromSupportToCharacterMode && support && support->IsOwned() &&
                             support->HasASynergyPerkWithCharacter(*id);
        auto entry = std::make_shared<ComicSortingData>(
            config, std::make_shared<const ShardWidgetConfig>(base->GetShardConfig(kShardIcon)), synergy);
        // Counted before the filter test below, so an option's label shows how many heroes it
        // would keep and not how many the current choice leaves.
        CountFilterPopulations(*entry, true);
        if (FilterAllowsComic(*entry) && ShouldShowComicInfo(*id)) {
            kept.Add(config, entry);
        }
    }
    SortComics(kept.entries);
    // Runs after sorting, since it concerns the hero who ends up first. If he carries a support,
    // it is taken off; an empty id and "0" both mean that he has none.
    if (state.FTUEStartRosterWithThreeStarFilter && !kept.entries.empty()) {
        const int64_t first = kept.entries.front()->InstanceId();
        const std::string supportId = CurrentPlayer().GetSupportIDEquippedToCharacter(first);
        if (!supportId.empty() && supportId != "0") {
            PlayerData::GetSupportProgressDataView(supportId).UnequipSupport();
        }
    }
    // Cleared even when the list came out empty, so the request holds for one load only.
    state.FTUEStartRosterWithThreeStarFilter = false;
    // The header's count is taken after filtering and is sent ahead of the covers it stands over.
    AddHeroCount("UI_ComicManagement_HeroCountHeader", static_cast<int>(kept.entries.size()));
    kept.ForEach([this](const auto& config, const auto& shards) { SetComicInfo(config, shards); });
}

// Lists one hero for each playable recruitment group that the player owns nobody from. It works on
// groups, unlike the cover swap list, which walks single character identifiers.
void UIComicManagement::SendNonOwnedCharacters() {
    if (!allowSelectingPersonalHeroes) {
        return;
    }
    KeptEntries kept;
    for (const std::string& group : CharacterManager::GetPlayableCharacterRecruitmentGroups()) {
        if (std::ranges::find(ownedRecruitmentGroups, group) != ownedRecruitmentGroups.end()) {
            continue;
        }
        const std::optional<CharacterBaseDataView> base = CharacterManager::GetCharacterBaseDataView(group);
        if (!base || !CharacterManager::IsCharacterBaseDataVisible(group)) {
            continue;
        }
        const std::shared_ptr<ComicWidgetSmallConfig> config = ConfigWithColours(*base, group);
        auto entry = std::make_shared<ComicSortingData>(
            config, std::make_shared<const ShardWidgetConfig>(base->GetShardConfig(kShardIcon)), false);
        // Adds to the total population only. With 3 owned and 2 unowned heroes passing an option,
        // its total ends at 5 and its owned count at 3.
        CountFilterPopulations(*entry, false);
        if (FilterAllowsComic(*entry) && ShouldShowNonOwnedCharacter(group)) {
            kept.Add(config, entry);
        }
    }
    SortComics(kept.entries);
    AddHeroCount("UI_ComicManagement_HeroCountUnownedHeader", static_cast<int>(kept.entries.size()));
    kept.ForEach([this](const auto& config, const auto& shards) { AddNonOwnedCharacter(config, shards); });
}

// Offers every visible playable character, owned or not, as a swap destination. It adds no hero
// count header and leaves the filter populations alone.
void UIComicManagement::SendCoverSwapCharacters() {
    if (!allowSelectingPersonalHeroes) {
        return;
    }
    KeptEntries kept;
    for (const std::string& identifier : CharacterManager::GetPlayableCharacterSet()) {
        const std::optional<CharacterBaseDataView> base = CharacterManager::GetCharacterBaseDataView(identifier);
        if (!base || !CharacterManager::IsCharacterBaseDataVisible(identifier)) {
            continue;
        }
        const std::shared_ptr<ComicWidgetSmallConfig> config = ConfigWithColours(*base, identifier);
        auto entry = std::make_shared<ComicSortingData>(
            config, std::make_shared<const ShardWidgetConfig>(base->GetShardConfig(kShardIcon)), false);
        if (FilterAllowsComic(*entry) && ShouldShowSelectableCover(identifier)) {
            kept.Add(config, entry);
        }
    }
    SortComics(kept.entries);
    kept.ForEach([this](const auto& config, const auto& shards) { AddSelectableCover(config, shards); });
}

void UIComicManagement::ResetFilterPopulations() {
    CharacterPortraitFilter& filter = Deref(comicListFilter.Get());
    // The last index is inclusive, so a last index of 2 needs three rows. Each row then gets one
    // zero per filter function, and a group without functions gets an empty row.
    filterPopulationsOwned.assign(filter.GetLastGroupIndex() + 1, {});
    for (int group = 0; group <= filter.GetLastGroupIndex(); ++group) {
        const std::vector<ComicFiltering::AllowsComic>* funcs = filter.GetGroupFilterFuncs(group);
        filterPopulationsOwned[group].assign(funcs ? funcs->size() : 0, 0);
    }
    filterPopulationsTotal = filterPopulationsOwned;
}

// In the equip mode, a hero whom the hidden support filter rejects is not counted, so the labels
// leave out heroes that the support's own filter excludes.
void UIComicManagement::CountFilterPopulations(const IComicSortingData& entry, bool owned) {
    if (equipSupportFromSupportToCharacterMode && !hiddenSupportFilter(entry)) {
        return;
    }
    CharacterPortraitFilter& filter = Deref(comicListFilter.Get());
    for (int group = 0; group < static_cast<int>(filterPopulationsTotal.size()); ++group) {
        const std::vector<ComicFiltering::AllowsComic>* funcs = filter.GetGroupFilterFuncs(group);
        // The functions are fetched again here, so the loop is bounded by both their number and
        // the row's size as it was at the last reset. A null list of functions ends it at once.
        for (int item = 0; funcs && item < static_cast<int>(funcs->size()) &&
                           item < static_cast<int>(filterPopulationsTotal[group].size());
             ++item) {
            // One hero can raise several options, in the same group or in different ones. An
            // option with no function is skipped here and again in WriteFilterCounts, which leaves
            // its label as it is.
            if ((*funcs)[item] && (*funcs)[item](entry)) {
                ++filterPopulationsTotal[group][item];
                if (owned) {
                    ++filterPopulationsOwned[group][item];
                }
            }
        }
    }
}

void UIComicManagement::WriteFilterCounts() {
    CharacterPortraitFilter& filter = Deref(comicListFilter.Get());
    DropDownListMultiple& menu = Deref(filter.Dropdown());
    for (int group = 0; group < static_cast<int>(filterPopulationsTotal.size()); ++group) {
        const std::vector<ComicFiltering::AllowsComic>* funcs = filter.GetGroupFilterFuncs(group);
        for (int item = 0; funcs && item < static_cast<int>(funcs->size()) &&
                           item < static_cast<int>(filterPopulationsTotal[group].size());
             ++item) {
            if (!(*funcs)[item]) {
                continue;
            }
            // Starts from the raw item text, which still holds the tokens. Replacing them in the
            // text already shown would work once, and later loads would find nothing left to
            // replace.
            const std::string text = engine::ReplaceAll(
                engine::ReplaceAll(menu.GetRawItemText(group, item), ComicFiltering::ksTokenTotalCount,
                                   std::to_string(filterPopulationsTotal[group][item])),
                ComicFiltering::ksTokenOwnedCount, std::to_string(filterPopulationsOwned[group][item]));
            menu.SetItemText(group, item, text);
        }
    }
}

// --- Each frame ---

void UIComicManagement::Update() {
    Tick();
}

void UIComicManagement::Tick() {
    GameStateData& state = *GameStateData::GetInstance();
    // Each mode request is cleared before the reload it causes, so one request leads to one load.
    // The mode has to be enabled before OnLoad, which chooses its content by it.
    if (state.ascensionComicManagementSacrificeMode) {
        state.ascensionComicManagementSacrificeMode = false;
        EnableAscensionSacrificeSelectionMode();
        OnLoad();
    }
    if (state.coverSwapSelectionMode) {
        state.coverSwapSelectionMode = false;
        EnableCoverSwapSelectionMode();
        OnLoad();
    }
    // A load on the top window clears both the modified and the refresh flag. When both are raised
    // in one frame, this check reloads and the next one finds nothing to do.
    if (IsTop() && state.comicManagementModifiedComicList) {
        OnLoad();
    }
    if (IsTop() && state.comicManagementRefresh) {
        OnLoad();
    }
    if (state.comicManagementPlayComicSlotPurchasedEffect) {
        PlayBuySlotEffect();
    }
    state.comicManagementPlayComicSlotPurchasedEffect = false;
    if (state.comicManagementRefreshPlayerCurrency) {
        UpdatePlayerCurrency();
    }
    if (state.playerDataDisplayMovedComicsToCacheMessage) {
        state.playerDataDisplayMovedComicsToCacheMessage = false;
        UIManager::TriggerTransition("ComicsMovedToCache");
    }
}

bool UIComicManagement::ShouldShowAddComicSlotsButton() const {
    return !PicksForAnotherScreen() && ComicManagement::ShouldShowAddComicSlotsButton();
}

// The empty slots follow the heroes owned; under a search or a filter that leaves none of them, they would be all
// that it found.
bool UIComicManagement::ShouldShowEmptySlots() const {
    // An empty list by itself does not hide the slots: a player without heroes and without a
    // filter still sees them. They disappear when a search or filter is active and heroesListed is
    // 0.
    return !PicksForAnotherScreen() && !(IsRosterNarrowed() && heroesListed == 0);
}

bool UIComicManagement::PicksForAnotherScreen() const {
    return ascensionSacrificeSelectionMode || coverSwapSelectionMode;
}

void UIComicManagement::UpdatePlayerCurrency() {
    const PlayerData& player = CurrentPlayer();
    SetPlayerCurrency(player.GetCurrencyAmount(CurrencyType::Orix), player.GetCurrencyAmount(CurrencyType::HeroPoints),
                      player.GetCurrencyAmount(CurrencyType::CommandPoints));
    // Cleared here, so any caller that updates the display also settles a pending request for it.
    GameStateData::GetInstance()->comicManagementRefreshPlayerCurrency = false;
}

void UIComicManagement::PlayerLevelUpdated(Window* /*window*/) {
    const bool before = displayingWithPersonalHeroes;
    TryEnablePersonalHeroSelection();
    // Only the change from closed to open asks for a reload, which Tick performs once the roster
    // is on top. Further level gains with favourites already open cost nothing.
    if (!before && displayingWithPersonalHeroes) {
        GameStateData::GetInstance()->comicManagementModifiedComicList = true;
    }
}

// --- Choices ---

void UIComicManagement::SelectedComic(int64_t instanceID) {
    GameStateData& state = *GameStateData::GetInstance();
    state.comicInfoComicInstanceID = instanceID;
    state.comicInfoHideUnlockedNotification = true;
    state.comicInfoEnablePersonalHeroes = displayingWithPersonalHeroes;
    state.characterInfoFromRoster = true;
}

void UIComicManagement::SelectedNonOwnedComic(std::string_view character) {
    UIUtilities::SetGameStateDataForUnownedCharacter(character, displayingWithPersonalHeroes, true);
}

void UIComicManagement::AddPersonalHero(std::string_view group) {
    CurrentPlayer().AddPersonalHero(group);
    SavePlayer();
    GameStateData& state = *GameStateData::GetInstance();
    // The reload is left to Tick, not done inside the click. The scroller flag is lowered along
    // with it, as the same roster is about to be rebuilt under the player.
    state.comicManagementModifiedComicList = true;
    state.comicManagementResetScroller = false;
}

void UIComicManagement::RemovePersonalHero(std::string_view group) {
    CurrentPlayer().RemovePersonalHero(group);
    // Called after the removal, so the check sees the favourites as they are now, and before the
    // save, so the save comes last.
    CheckForShowingNoFavoriteHeroesTutorial(group);
    SavePlayer();
    GameStateData& state = *GameStateData::GetInstance();
    state.comicManagementModifiedComicList = true;
    state.comicManagementResetScroller = false;
}

void UIComicManagement::OnBackClicked() {
    // Sorting and filter choices are dropped on leaving by this button. They are kept through the
    // reloads that Tick starts, since OnLoad does not reset them here.
    currentSortIdx = 0;
    currentFilterState.reset();
    UIManager::TriggerTransition("Done");
}

// --- Choosing the hero of a support ---

void UIComicManagementFromSupportToCharacterEquip::OnLoad() {
    // Loads the roster only for a support that the player owns and that the flow names. In every
    // other case nothing is listed and the done trigger closes the flow at once.
    const GameStateData& state = *GameStateData::GetInstance();
    if (state.supportEquipFlowType == SupportEquipFlowType::FromSupportToCharacter &&
        !state.supportEquipFlowSupportId.empty()) {
        supportToEquipId = state.supportEquipFlowSupportId;
        supportToEquipProgressData = PlayerData::GetSupportProgressDataView(supportToEquipId);
        if (supportToEquipProgressData->IsOwned()) {
            // The mode must be on before the base load, which uses it for the sort menu's size,
            // the synergy marks and the filter counts.
            EnableEquipSupportFromSupportToCharacterMode();
            UIComicManagement::OnLoad();
            UIManager::TriggerTransition(kLoadedTrigger);
            return;
        }
    }
    UIManager::TriggerTransition(kDoneTrigger);
}

void UIComicManagementFromSupportToCharacterEquip::SendSetScreenInfo() {
    const ComicManager* comics = ComicManager::GetInstance();
    SetScreenInfo(LocalizationManager::Localize("UI_ComicManagement_Title"),
                  comics ? comics->GetNumActiveCharacterComics() : 0, CurrentPlayer().GetCurrentNumberOfComicSlots(), 0,
                  false, displayingWithPersonalHeroes);
}

// Replaces the base version without calling it, so requests for the sacrifice or cover swap modes
// are not taken up here. Reloads go straight to the base OnLoad, which keeps the mode already set
// and does not fire the loaded trigger a second time.
void UIComicManagementFromSupportToCharacterEquip::Tick() {
    GameStateData& state = *GameStateData::GetInstance();
    if (IsTop() && state.comicManagementModifiedComicList) {
        UIComicManagement::OnLoad();
    }
    if (state.comicManagementRefreshPlayerCurrency) {
        UpdatePlayerCurrency();
    }
    if (IsTop() && state.comicManagementRefresh) {
        UIComicManagement::OnLoad();
    }
}

void UIComicManagementFromSupportToCharacterEquip::SelectedNonOwnedComic(std::string_view character) {
    // An unowned hero has no instance id, so the choice is handed over by name.
    GameStateData::GetInstance()->supportEquipFlowUnownedCharacterName = std::string(character);
    UIManager::TriggerTransition("SupportEquipConfirmSelected");
}

void UIComicManagementFromSupportToCharacterEquip::OnBackClicked() {
    GameStateData& state = *GameStateData::GetInstance();
    // The whole flow record is emptied on leaving. A type or support id left behind would let this
    // window's OnLoad start the abandoned flow again.
    state.supportEquipFlowType.reset();
    state.supportEquipFlowSupportId.clear();
    state.supportEquipFlowCharacterComicInstanceId.reset();
    if (!state.supportInfoSupportId.empty()) {
        UIManager::TriggerTransition(kSupportDetailsSelectedTrigger);
    }
    UIManager::TriggerTransition(kDoneTrigger);
}

}  // namespace tsr
