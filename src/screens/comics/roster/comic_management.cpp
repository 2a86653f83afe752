// The roster windows' shared base: the header, the modes in which the roster picks a hero for another screen, the
// list's entries and what a tap on one does.

#include "screens/comics/roster/comic_management.h"

#include <string>

#include "app/ui/ui_event_listener_extensions.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "comics/roster/comic_sorting_data.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_parts.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/remote_player_panels.h"
#include "screens/comics/roster/roster_list_items.h"

namespace tsr {

// All fields but txtMaxComicsAnimForeground are registered as required, and the code relies on it:
// OnCreate and OnLoad call through several of them without a check. The registered method names
// are what a template can refer to, as the back button's does with BackClicked, so a renamed
// method must be renamed there too.
TSR_TYPE(ComicManagement, Window) {
    TSR_FIELDS(rosterHeader, currencyWidget, remotePlayerPanel, allianceAdminPanel, txtRosterTitle,
               txtCurrentComicsCount, txtMaxComics, txtMaxComicsAnim, mcCacheTxt, btnRewardsCache,
               supportsNoEligibleComics, noHeroesFound, btnAddSlot, comicListGroupHeader, recycleScrollingListPortrait,
               recycleScrollingListLandscape, btnBack, btnRemotePlayerToggleRosterButton,
               btnRemotePlayerToggleRosterButtonLabel, rosterItemTemplate, heroesCountTemplate, comicListFilter,
               comicListSort, txtSearchInputTxt, btnSearch);
    TSR_OPTIONAL_FIELDS(txtMaxComicsAnimForeground);
    // PlayBuySlotEffect plays the label of this same name, so the two strings belong together.
    TSR_FIELD(maxComicsAnim).Clips("addSlotAnim");
    TSR_METHOD(BackClicked);
    TSR_METHOD(OnAddComicSlot);
    TSR_METHOD(OnRewardsCacheClicked);
    TSR_METHOD(RewardsCacheClicked);
    TSR_METHOD(OnToggleRosterButtonClicked);
    TSR_METHOD(OnSearchSubmitClicked);
    TSR_METHOD(SubmitSearchFromInput);
}

namespace {

// The window that loaded last. OnLoad sets it and OnReleasedToPool clears it, so Inst returns null
// when no roster window is in use.
ComicManagement* inst = nullptr;

// Shows or hides a node, and does nothing for an empty reference, so optional fields can be passed
// without a check. The template below does the same for the object that a component sits on.
void SetShown(const Ref<SceneObject>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

void SetLabelText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Localises the token first and then fills in the placeholder. Key "${Count}" with value "12" puts
// 12 wherever the localised text has ${Count}.
std::string Replace(std::string_view token, std::string_view key, std::string_view value) {
    return engine::ReplaceAll(LocalizationManager::Localize(token), key, value);
}

// Title and body travel through GameStateData and not with the transition, so both must be written
// before it is triggered. The title is a token that is localised here, while the body must arrive
// ready to show.
void ShowGenericText(std::string_view titleToken, std::string body) {
    GameStateData& state = *GameStateData::GetInstance();
    state.genericTextDialogueTitle = LocalizationManager::Localize(titleToken);
    state.genericTextDialogueBody = std::move(body);
    UIManager::TriggerTransition("ShowGenericTextDialogue");
}

}  // namespace

ComicManagement* ComicManagement::Inst() {
    return inst;
}

void ComicManagement::OnCreate() {
    // Listeners are added here and not in OnLoad, because OnLoad runs again for a pooled window
    // and is also called by the pick handlers below; each run would add them once more.
    Window::OnCreate();
    // The back button's template already names `BackClicked`: a second listener would go back twice.
    btnAddSlot->AddListener(Action(this, &ComicManagement::OnAddComicSlot));
    btnRewardsCache->AddListener(Action(this, &ComicManagement::OnRewardsCacheClicked));
    btnRemotePlayerToggleRosterButton->AddListener(Action(this, &ComicManagement::OnToggleRosterButtonClicked));
    SetLabelText(btnRemotePlayerToggleRosterButtonLabel,
                 LocalizationManager::Localize("UI_ComicManagement_RemotePlayerToggleRosterButton"));
    // The prompt is only a hint, so it is set without notifying and does not pass for a search the
    // player typed.
    txtSearchInputTxt->SetTextWithoutNotify(LocalizationManager::Localize(ksSearchPrompt));
    UiEventListenerExtensions::AddListenerOnce(txtSearchInputTxt->onFocus, {this, &ComicManagement::OnClickSearchText});
    txtSearchInputTxt->validator = GameSettingsManager::MakeChatInputCharValidator();
    btnSearch->AddListener(Action(this, &ComicManagement::SubmitSearch));
    txtSearchInputTxt->onEndEdit.Add({this, &ComicManagement::OnApplyEditingSearch});
}

void ComicManagement::OnLoad() {
    // The pooled screen made its start text in the language of its making: an untouched field takes it again.
    if (!startedInputSearchTxt && txtSearchInputTxt) {
        txtSearchInputTxt->SetTextWithoutNotify(LocalizationManager::Localize(ksSearchPrompt));
    }
    // Everything that depends on the mode or the content starts hidden.
    // EnableRemotePlayerDataMode, SetShowSlotPurchase and NotifyAllInfoInitialized show their
    // parts again, so they must run after OnLoad.
    SetShown(btnRemotePlayerToggleRosterButton, false);
    SetShown(supportsNoEligibleComics, false);
    SetShown(noHeroesFound, false);
    SetShown(btnAddSlot, false);
    remotePlayerPanel->Init();
    allianceAdminPanel->Init();
    // The panel follows a flag that outlives the load, so a window already in remote mode shows it
    // again at once.
    SetShown(remotePlayerPanel, remotePlayerDataMode);
    Window::OnLoad();
    inst = this;
}

void ComicManagement::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // Another roster window may have loaded before this one is released. It then owns the pointer
    // and must keep it.
    if (inst == this) {
        inst = nullptr;
    }
    // The menus do not survive the pool; SetScreenInfo sets up filter and sorting again for the
    // next use.
    comicListFilter->ClearItems();
    comicListSort->ClearItems();
}

void ComicManagement::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    // An open menu uses up the cancel press, and only a press that closed nothing goes back. The
    // test order matters: CloseOpenMenus acts as well as answers, so it must not run for other
    // bindings.
    if (bindingName == "UI.Cancel" && !CloseOpenMenus()) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        BackClicked();
    }
}

// --- Modes ---

void ComicManagement::EnableEquipSupportFromSupportToCharacterMode() {
    // Call this before SetScreenInfo, which takes the title from the mode, and before
    // SetComicInfo, which tests each hero against the support. The support's id must already be in
    // GameStateData.
    equipSupportFromSupportToCharacterMode = true;
    const std::string& supportId = GameStateData::GetInstance()->supportEquipFlowSupportId;
    SupportProgressDataView support = PlayerData::GetSupportProgressDataView(supportId);
    supportToEquipProgressDataView = support;
    // Cleared first, so that a reused window does not keep an earlier support's data. For a
    // support the player does not own it stays empty: the title then has an empty name, and
    // IsUsableInMode skips its support tests.
    supportToEquipBaseDataView.reset();
    if (support.IsOwned()) {
        supportToEquipBaseDataView = support.GetBaseDataView();
    }
}

void ComicManagement::EnableAscensionSacrificeSelectionMode() {
    // Reads the hero to be ascended from GameStateData, so its id must be stored there first. If
    // the hero is not found, both views stay empty and CanComicBeUsedForAscensionBinding finds no
    // candidate that matches.
    ascensionSacrificeSelectionMode = true;
    const int64_t id = GameStateData::GetInstance()->ascensionAscensionComicInstanceID;
    ascensionCharacterDataView = PlayerData::GetCharacterProgressDataView(id);
    ascensionCharacterBaseDataView.reset();
    if (ascensionCharacterDataView) {
        ascensionCharacterBaseDataView = ascensionCharacterDataView->GetBaseDataView();
    }
}

void ComicManagement::EnableCoverSwapSelectionMode() {
    // Only the source cover is looked up here; the destination is written by
    // OnComicSelectedCoverSwap once the player taps one.
    coverSwapSelectionMode = true;
    coverSwapCharacterBaseDataView =
        CharacterManager::GetCharacterBaseDataView(GameStateData::GetInstance()->coverSwapSourceComic);
}

void ComicManagement::EnableRemotePlayerDataMode(std::string_view sPlayerInfoText, bool bIsAdmin,
                                                 bool bRemotePlayerIsAdmin, std::string_view sAllianceName) {
    remotePlayerPanel->EnableRemotePlayerDataMode(sPlayerInfoText, sAllianceName);
    remotePlayerDataMode = true;
    // The player's own header and currencies make no sense over someone else's roster, so they
    // give way to the panel. The toggle button comes back here after OnLoad has hidden it.
    SetShown(rosterHeader, false);
    SetShown(currencyWidget, false);
    UpdateAllianceAdminState(bIsAdmin, bRemotePlayerIsAdmin);
    SetShown(btnRemotePlayerToggleRosterButton, true);
}

void ComicManagement::UpdateAllianceAdminState(bool viewerIsAdmin, bool remotePlayerIsAdmin) {
    allianceAdminPanel->UpdateAllianceAdminState(viewerIsAdmin, remotePlayerIsAdmin);
}

// --- Header ---

void ComicManagement::SetScreenInfo(std::string_view sHeading, int cCurrentComics, int cMaxComics,
                                    int iRewardsCacheSize, bool bShowAmounts, bool bEnablePersonalHeroSelection) {
    // Two flags from one argument. The first decides whether favourites are shown, in the pick
    // modes as well; the second lets them be changed and is off while picking.
    showPersonalHeroesAndFilter = bEnablePersonalHeroSelection;
    enablePersonalHeroSelection = bEnablePersonalHeroSelection && !equipSupportFromSupportToCharacterMode &&
                                  !ascensionSacrificeSelectionMode && !coverSwapSelectionMode;
    // The caller's heading is used only outside the pick modes. If more than one mode is on,
    // support comes before ascension and ascension before cover swap.
    std::string title(sHeading);
    if (equipSupportFromSupportToCharacterMode) {
        const std::string name = supportToEquipBaseDataView
                                     ? LocalizationManager::Localize(supportToEquipBaseDataView->GetNameLocToken(false))
                                     : std::string();
        title = Replace("UI_ComicManagement_SupportEquipTitle", "${SupportName}", name);
    } else if (ascensionSacrificeSelectionMode) {
        title = LocalizationManager::Localize("UI_ComicManagement_AscensionSacrificeTitle");
    } else if (coverSwapSelectionMode) {
        title = LocalizationManager::Localize("UI_ComicManagement_CoverSwapTitle");
    }
    SetLabelText(txtRosterTitle, title);

    // With 45 of 100 heroes the first label gets 45 followed by the localised middle text, and the
    // second gets 100. The animated labels repeat the maximum, so the effect for a bought slot
    // shows the same number.
    if (bShowAmounts) {
        SetLabelText(txtCurrentComicsCount,
                     LocalizationManager::FormatNumber(cCurrentComics) +
                         LocalizationManager::Localize("UI_ComicManagement_TitleComicCountMiddle"));
        const std::string maxComics = LocalizationManager::FormatNumber(cMaxComics);
        SetLabelText(txtMaxComics, maxComics);
        SetLabelText(txtMaxComicsAnim, maxComics);
        SetLabelText(txtMaxComicsAnimForeground, maxComics);
    }
    SetShown(txtCurrentComicsCount, bShowAmounts);
    SetShown(txtMaxComics, bShowAmounts);
    SetShown(txtMaxComicsAnim, bShowAmounts);
    SetShown(txtMaxComicsAnimForeground, bShowAmounts);
    // Stored even when the amounts are hidden, because AddEmptySlots works out its number of tiles
    // from these two.
    maxComicSlots = cMaxComics;
    currentComicCount = cCurrentComics;

    // A cache of 0 hides the button, and its label is then left unwritten.
    SetShown(btnRewardsCache, iRewardsCacheSize >= 1);
    if (iRewardsCacheSize >= 1) {
        SetLabelText(mcCacheTxt, Replace("UI_ComicManagement_CacheButtonPrefixNumberOnly", "${Count}",
                                         LocalizationManager::FormatNumber(iRewardsCacheSize)));
    }
    // The menus are set up at the end, once the mode and the favourite flags above are settled.
    InitializeFilterList();
    InitializeSortingList();
}

void ComicManagement::SetShowSlotPurchase(bool show) {
    // OnLoad hides the button, so this has to be called after it.
    SetShown(btnAddSlot, show);
}

void ComicManagement::SetPlayerCurrency(int64_t currentOrix, int64_t currentHeroPoints, int64_t currentCommandPoints) {
    currencyWidget->SetOrix(currentOrix);
    currencyWidget->SetHeroPoints(currentHeroPoints);
    currencyWidget->SetCommandPoints(currentCommandPoints);
}

void ComicManagement::SetFTUEFinished(bool finished) {
    // Kept here as well as passed on, because OnAddComicSlot ignores taps until it is true.
    FTUEFinished = finished;
    currencyWidget->SetFTUEFinished(finished);
}

void ComicManagement::PlayBuySlotEffect() {
    maxComicsAnim->GotoAndPlayByLabel("addSlotAnim");
}

bool ComicManagement::ShouldShowAddComicSlotsButton() const {
    // The comparison is strict: a player at 99 of 100 slots may buy one more, a player at 100 may
    // not.
    return CurrentPlayer().GetCurrentNumberOfComicSlots() < GameSettingsManager::settings().GetMaxComicSlots();
}

// --- The list ---

ReRecycleScrollingList& ComicManagement::ActiveList() const {
    // Chooses by the present window mode; anything but landscape counts as portrait. Entries go
    // into both lists, so either can answer for the whole roster.
    return Deref(WindowManager::Mode().Value() == WindowMode::Landscape ? recycleScrollingListLandscape.Get()
                                                                        : recycleScrollingListPortrait.Get());
}

int ComicManagement::EntryCount() const {
    // Counts rows, which include the count headers and the empty slots and not only heroes.
    return ActiveList().Count();
}

void ComicManagement::ClearComicInfo() {
    GameStateData& state = *GameStateData::GetInstance();
    // Starts a new fill: call it before AddHeroCount and the entries, or the heroes of the last
    // fill are counted again.
    heroesListed = 0;
    // Both lists restart, so that a turn of the device finds no entries of an earlier load in the other one.
    recycleScrollingListPortrait->Restart(state.comicManagementResetScroller);
    recycleScrollingListLandscape->Restart(state.comicManagementResetScroller);
    // The request to keep the scroll position holds for one fill. Whoever wants it sets the flag
    // to false again before the next.
    state.comicManagementResetScroller = true;
}

void ComicManagement::AddHeroCount(std::string_view sHeaderLocToken, int iCount) {
    const RosterHeroesCountMC::ItemInfo info{std::string(sHeaderLocToken), iCount};
    // Heroes are counted here and not as their tiles are added. Headers of 12 and 3 make 15; a
    // section without a header would not count, and NotifyAllInfoInitialized could take the roster
    // for empty.
    heroesListed += iCount;
    recycleScrollingListPortrait->AddItem(info, heroesCountTemplate.Get());
    recycleScrollingListLandscape->AddItem(info, heroesCountTemplate.Get());
}

void ComicManagement::AppendEntry(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                  const std::optional<ShardWidgetConfig>& shardConfig, bool showOwned,
                                  bool hideAbilities, bool readyToUpgradeBanner, bool synergy, bool equipped) {
    // The one place where hero tiles are made; the three adders below differ only in the flags
    // they pass. The ability number is always the opposite of hideAbilities.
    auto cover = std::make_shared<ComicCoverWidget::Configuration>(config);
    cover->showOwnedUI = showOwned;
    cover->hideAbilities = hideAbilities;
    cover->showAbilityNumber = !hideAbilities;
    cover->showFavoriteHeroUI = showPersonalHeroesAndFilter;
    cover->disablePersonalHeroButtonWhenShardsAreFull = true;
    cover->showReadyToUpgradeBanner = readyToUpgradeBanner;
    // One item is shared by both lists, so portrait and landscape work from the same data.
    auto info = std::make_shared<RosterContentItemInfo>(
        cover, shardConfig, synergy, enablePersonalHeroSelection, equipped,
        RosterContentItemInfo::ComicSelectedCallback(this, &ComicManagement::OnComicSelected),
        RosterContentItemInfo::PersonalHeroSelectedCallback(this, &ComicManagement::OnComicPersonalHeroSelected));
    recycleScrollingListPortrait->AddItem(info, rosterItemTemplate.Get());
    recycleScrollingListLandscape->AddItem(info, rosterItemTemplate.Get());
}

bool ComicManagement::IsUsableInMode(const ComicWidgetSmallConfig& config) {
    if (equipSupportFromSupportToCharacterMode && supportToEquipBaseDataView) {
        const std::string& category = supportToEquipBaseDataView->GetRequiredSupportedCharacterCategory();
        const std::optional<CharacterBaseDataView> hero = CharacterManager::GetCharacterBaseDataView(config.identifier);
        // An empty category fits every hero. With a category set, a hero whose base data cannot be
        // found is refused just like one outside it.
        if (!category.empty() && !(hero && hero->IsInCategory(category))) {
            return false;
        }
        const std::string equippedId = CurrentPlayer().GetSupportIDEquippedToCharacter(config.instanceID);
        // A hero who already carries a support is refused while that support is on cooldown. A
        // hero without one passes.
        if (!equippedId.empty() && PlayerData::GetSupportProgressDataView(equippedId).IsOnCooldown()) {
            return false;
        }
    }
    // Asks without a message, since this runs for each hero while the list is filled and would
    // otherwise open a dialogue for each refusal.
    if (ascensionSacrificeSelectionMode && !CanComicBeUsedForAscensionBinding(config.instanceID, false)) {
        return false;
    }
    return true;
}

void ComicManagement::SetComicInfo(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                   const std::optional<ShardWidgetConfig>& shardConfig) {
    ComicWidgetSmallConfig& comic = Deref(config.get());
    // Synergy is marked only while a support the player owns is being equipped; everywhere else it
    // is false.
    const bool synergy = equipSupportFromSupportToCharacterMode && supportToEquipProgressDataView &&
                         supportToEquipProgressDataView->IsOwned() &&
                         supportToEquipProgressDataView->HasASynergyPerkWithCharacter(comic.instanceID);
    const bool usable = IsUsableInMode(comic);
    // A hero that cannot be picked stays in the list but is marked as not owned. This writes to
    // the caller's configuration object, which is shared and not copied, so the caller sees the
    // change too.
    if (!usable) {
        comic.owned = false;
    }
    AppendEntry(config, shardConfig, !usable, false, false, synergy, IsComicEquippedToSupportToEquip(comic.instanceID));
}

void ComicManagement::AddNonOwnedCharacter(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                           const std::optional<ShardWidgetConfig>& shardConfig) {
    // Shows the ownership state, hides the abilities and allows the banner for a hero ready to
    // upgrade. Synergy and equipped stay false, as both concern heroes the player has.
    AppendEntry(config, shardConfig, true, true, true, false, false);
}

void ComicManagement::AddSelectableCover(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                                         const std::optional<ShardWidgetConfig>& shardConfig) {
    // Nothing is tested here, so the caller must pass only covers that may be chosen.
    AppendEntry(config, shardConfig, false, false, false, false, false);
}

void ComicManagement::AddEmptySlots() {
    // With 45 heroes and 50 slots this adds five tiles, and none when the roster is full or over
    // its limit. Both numbers come from SetScreenInfo, which must have run before.
    for (int slot = currentComicCount; slot < maxComicSlots; ++slot) {
        auto cover = std::make_shared<ComicCoverWidget::Configuration>(std::make_shared<ComicWidgetSmallConfig>());
        cover->emptySlot = true;
        auto info = std::make_shared<RosterContentItemInfo>(
            cover, RosterContentItemInfo::ComicSelectedCallback(this, &ComicManagement::OnComicSelected),
            RosterContentItemInfo::PersonalHeroSelectedCallback(this, &ComicManagement::OnComicPersonalHeroSelected));
        recycleScrollingListPortrait->AddItem(info, rosterItemTemplate.Get());
        recycleScrollingListLandscape->AddItem(info, rosterItemTemplate.Get());
    }
}

void ComicManagement::NotifyAllInfoInitialized() {
    // Call this once all headers and entries are in, since it judges the finished list.
    const int count = EntryCount();
    const bool picking = equipSupportFromSupportToCharacterMode || ascensionSacrificeSelectionMode;
    // The list always holds its count header, so it is the heroes listed that say whether anyone is there: with
    // nobody, a list that the player's filter or search narrowed says so, and a pick that nobody fits says that.
    const bool narrowed = IsRosterNarrowed();
    // The two messages exclude each other: with no heroes listed, a narrowed list shows
    // noHeroesFound, and a pick without filter or search shows supportsNoEligibleComics. Cover
    // swap does not count as picking here.
    SetShown(supportsNoEligibleComics, picking && heroesListed == 0 && !narrowed);
    SetShown(noHeroesFound, heroesListed == 0 && narrowed);
    // The count header is a row too, so a count of 1 means that no hero stands below it.
    if (ascensionSacrificeSelectionMode && count <= 1) {
        ShowAscensionDuplicateMessage();
    }
    // The list that is off screen is marked as well, so it is laid out afresh if the device is
    // turned.
    recycleScrollingListPortrait->SetLayoutDirty();
    recycleScrollingListLandscape->SetLayoutDirty();
}

// --- Eligibility ---

void ComicManagement::ShowAscensionDuplicateMessage() {
    std::string name;
    std::string rarity;
    if (ascensionCharacterBaseDataView) {
        // The name reads "Name (Subtitle)". Without base data the name and rarity stay empty, and
        // the placeholders are replaced by nothing instead of being shown raw.
        name = LocalizationManager::Localize(ascensionCharacterBaseDataView->GetNameLocToken(false)) + " (" +
               LocalizationManager::Localize(ascensionCharacterBaseDataView->GetSubtitleLocToken(false)) + ")";
        rarity = std::to_string(ascensionCharacterBaseDataView->GetRarityValue());
    }
    // The two placeholders are filled in turn: Replace localises the text and puts in the name,
    // and the second pass adds the rarity.
    std::string body = Replace("UI_ComicManagement_AscensionDuplicateHero_Body", "${CharacterName}", name);
    ShowGenericText("UI_ComicManagement_AscensionCannotBind_Title",
                    engine::ReplaceAll(body, "${CharacterRarity}", rarity));
}

bool ComicManagement::CanComicBeUsedForAscensionBinding(int64_t instanceID, bool displayErrorMessage) {
    const GameStateData& state = *GameStateData::GetInstance();
    // Always answers false, so each refusal can return it directly; the dialogue opens only when
    // the caller asked for messages.
    const auto refuse = [&](std::string body) {
        if (displayErrorMessage) {
            ShowGenericText("UI_ComicManagement_AscensionCannotBind_Title", std::move(body));
        }
        return false;
    };
    // Tested before anything else, because the hero being ascended matches its own group and
    // rarity and could otherwise be offered as its own sacrifice.
    if (instanceID == state.ascensionAscensionComicInstanceID) {
        return refuse(LocalizationManager::Localize("UI_ComicManagement_AscensionSameHero_Body"));
    }
    const std::optional<CharacterProgressDataView> candidate = PlayerData::GetCharacterProgressDataView(instanceID);
    const std::optional<CharacterBaseDataView> candidateBase =
        candidate ? candidate->GetBaseDataView() : std::optional<CharacterBaseDataView>();
    // The group comes from the base data, the rarity from the progress data. When this is true the
    // candidate is known to exist, which the calls on it further down rely on.
    const bool sameGroupAndRarity =
        candidateBase && ascensionCharacterBaseDataView && ascensionCharacterDataView &&
        candidateBase->GetCharacterRecruitmentGroup() ==
            ascensionCharacterBaseDataView->GetCharacterRecruitmentGroup() &&
        candidate->GetProgressData().GetRarityValue() == ascensionCharacterDataView->GetProgressData().GetRarityValue();
    if (!sameGroupAndRarity) {
        if (displayErrorMessage) {
            // This refusal does not go through `refuse`, because its text needs the hero's name
            // and rarity, and the helper opens the dialogue itself.
            ShowAscensionDuplicateMessage();
        }
        return false;
    }
    // One of three conditions is enough: the highest effective level, champion status ready to
    // unlock, or champion status already unlocked. A candidate that fails all three is refused for
    // its level.
    if (candidate->AtMaxEffectiveLevel() || candidate->CanUnlockChampionStatus()) {
        return true;
    }
    if (candidate->IsChampionStatusUnlocked()) {
        return true;
    }
    return refuse(LocalizationManager::Localize("UI_ComicManagement_AscensionLevelTooLow_Body"));
}

bool ComicManagement::CanComicBeUsedForCoverSwap(std::string_view coverIdentifier) const {
    const std::string& source = GameStateData::GetInstance()->coverSwapSourceComic;
    // The settings must allow the cover, and the source cannot be swapped for itself.
    if (!GameSettingsManager::CanSwapToComic(std::string(coverIdentifier)) || coverIdentifier == source) {
        return false;
    }
    const CharacterBaseData* cover = CharacterManager::TryGetData(coverIdentifier);
    const CharacterBaseData* from = CharacterManager::TryGetData(source);
    // An unknown identifier on either side gives a null pointer and so a refusal. Otherwise the
    // rarities must be equal: a cover of rarity 4 can replace only another of rarity 4.
    return cover && from && cover->GetRarityValue() == from->GetRarityValue();
}

bool ComicManagement::IsComicEquippedToSupportToEquip(int64_t instanceID) const {
    // An id of 0 stands for a tile without an owned hero, so it is never equipped.
    if (!equipSupportFromSupportToCharacterMode || instanceID == 0 || !supportToEquipProgressDataView) {
        return false;
    }
    return CurrentPlayer().GetSupportIDEquippedToCharacter(instanceID) ==
           supportToEquipProgressDataView->GetIdentifier();
}

// --- Taps ---

void ComicManagement::OnComicSelected(ComicCoverWidget& entry) {
    // Work from copies: the handlers below may reload the list, which hands the entry's cell to another hero.
    const int64_t id = entry.instanceID;
    const std::string group = entry.characterRecruitmentGroup;
    const std::string comicId = entry.comicID;
    const CoverType coverType = entry.GetCoverType();
    // Cover swap comes first because here a tile stands for a cover and not for an owned hero.
    // Without a comic id, the recruitment group names the cover.
    if (coverSwapSelectionMode) {
        OnComicSelectedCoverSwap(comicId.empty() ? group : comicId);
        return;
    }
    if (coverType == CoverType::BuyComic) {
        UIManager::TriggerTransition("SelectedBuyComic");
        return;
    }
    if (coverType == CoverType::BuySlot) {
        OnAddComicSlot();
        return;
    }
    // Id 512 is an owned hero. Id -3 counts as one only when the tile has no group; with a group
    // it goes on to the path for heroes not owned. Id 0 never enters here.
    if (id > 0 || (id != 0 && group.empty())) {
        if (equipSupportFromSupportToCharacterMode) {
            OnComicSelectedSupportEquip(id);
        } else if (ascensionSacrificeSelectionMode) {
            OnComicSelectedAscension(id);
        } else {
            // SelectedComic runs before the transition, so what it sets is in place when the next
            // screen opens.
            SelectedComic(id);
            UIManager::TriggerTransition("SelectedComic");
        }
        return;
    }
    if (!group.empty()) {
        SelectedNonOwnedComic(group);
        UIManager::TriggerTransition("SelectedComic");
        return;
    }
    // A tile with neither id nor group does nothing in the player's own roster, but in a remote
    // one it still opens the screen, with id 0.
    if (remotePlayerDataMode) {
        SelectedComic(0);
        UIManager::TriggerTransition("SelectedComic");
    }
}

void ComicManagement::OnComicSelectedSupportEquip(int64_t instanceID) {
    // The hero already carries this very support, so there is nothing to confirm and the tap is
    // ignored.
    if (IsComicEquippedToSupportToEquip(instanceID)) {
        return;
    }
    GameStateData::GetInstance()->supportEquipFlowCharacterComicInstanceId = instanceID;
    UIManager::TriggerTransition("SupportEquipConfirmSelected");
}

void ComicManagement::OnComicSelectedAscension(int64_t instanceID) {
    // The list marked unusable heroes without a word; the same test runs again with messages on,
    // so that a tap on one explains the refusal.
    if (!CanComicBeUsedForAscensionBinding(instanceID, true)) {
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    state.ascensionComicManagementReturnMode = true;
    state.ascensionAscensionSacrificeComicInstanceID = instanceID;
    // The mode ends before OnLoad and the transition, so the window does not come back still
    // asking for a sacrifice. The chosen id is already in GameStateData by then.
    ascensionSacrificeSelectionMode = false;
    OnLoad();
    UIManager::TriggerTransition("Done");
}

void ComicManagement::OnComicSelectedCoverSwap(std::string_view comicIdentifier) {
    GameStateData& state = *GameStateData::GetInstance();
    // The identifier is copied into the state together with its update flag, before the mode is
    // cleared and the window reloaded, so both are there when "Done" is triggered.
    state.coverSwapDestComic = std::string(comicIdentifier);
    state.coverSwapUpdateDestCover = true;
    coverSwapSelectionMode = false;
    OnLoad();
    UIManager::TriggerTransition("Done");
}

void ComicManagement::OnComicPersonalHeroSelected(std::string_view character, bool bCurrentlyPersonalHero) {
    if (character.empty()) {
        return;
    }
    // The flag tells the state before the tap, so the tap turns it round: a favourite is removed,
    // any other hero is added.
    if (bCurrentlyPersonalHero) {
        RemovePersonalHero(character);
    } else {
        AddPersonalHero(character);
    }
}

void ComicManagement::OnAddComicSlot() {
    // Reached from the add button and from a BuySlot tile alike, so the one test here covers both.
    if (FTUEFinished) {
        UIManager::TriggerTransition("BuySlot");
    }
}

void ComicManagement::OnRewardsCacheClicked() {
    UIManager::TriggerTransition("RewardsCache");
}

void ComicManagement::RewardsCacheClicked() {
    // Takes the same transition as OnRewardsCacheClicked, with a sound event started first.
    StartSoundEvent("onRewardsCacheButton");
    UIManager::TriggerTransition("RewardsCache");
}

void ComicManagement::OnToggleRosterButtonClicked() {
    UIManager::TriggerTransition("RemoteSupportManagement");
}

void ComicManagement::BackClicked() {
    // Leaving a cover or sacrifice pick ends the mode, as the window may be used again, and marks
    // the comic list as modified. The support mode is not ended here.
    if (coverSwapSelectionMode || ascensionSacrificeSelectionMode) {
        coverSwapSelectionMode = false;
        ascensionSacrificeSelectionMode = false;
        GameStateData::GetInstance()->comicManagementModifiedComicList = true;
    }
    OnBackClicked();
    ResetPersistentSearchParameters();
}

// --- Automated play ---

void ComicManagement::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    // This screen has nothing to record, so the test gets an empty record.
    autoGameTestRecord = std::make_unique<AutoGameTestRecordData_Empty>();
}

Routine ComicManagement::AutoGameTestLoop() {
    return RunControllerLoop(this, [this]() -> const Weights& {
        // Built on the first call and then kept in the member, because the lambda hands out a
        // reference that must outlive it. The back button is the only control with a weight.
        if (!menuWeights) {
            menuWeights.emplace();
            menuWeights->emplace(btnBack.Get(), 1.25f);
        }
        return *menuWeights;
    });
}

}  // namespace tsr
