#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "app/ui/window.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "comics/widget_configs.h"
#include "heroes/character_base_data_view.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/support_progress_data_view.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class CharacterPortraitFilter;
class CharacterPortraitSorter;
class ComicCoverWidget;
class ScrollableElement;
class CurrencyWidget;
class IComicSortingData;
class ReRecycleScrollingList;
class RemotePlayerAdminPanel;
class RemotePlayerPanel;
class SimpleAnimator;
class TSRButton;

using ComicFilterPredicate = std::function<bool(const IComicSortingData&)>;
using ComicSortPredicate = std::function<int(const IComicSortingData&, const IComicSortingData&)>;

// The base of the roster windows: the player's heroes (or another player's) as covers in a scrolling list, with the
// header, the hero count and the modes in which the roster picks a hero for another screen. One object holds both the
// widgets and the logic; the concrete windows decide what goes into the list, and in which order.
class ComicManagement : public Window, public IAutoGameTestController {
public:
    // The roster window that loaded last and is still live.
    static ComicManagement* Inst();

    // An owned hero was chosen.
    virtual void SelectedComic(int64_t instanceID) = 0;
    // A hero that the player does not own was chosen, by its recruitment group.
    virtual void SelectedNonOwnedComic(std::string_view characterRecruitmentGroup) = 0;
    virtual void AddPersonalHero(std::string_view character) = 0;
    virtual void RemovePersonalHero(std::string_view character) = 0;
    // With the selected sort.
    virtual void SortComics(std::vector<std::shared_ptr<IComicSortingData>>& comics);
    virtual bool ShouldShowAddComicSlotsButton() const;
    virtual bool ShouldShowEmptySlots() const { return true; }
    virtual void OnBackClicked() = 0;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Each is entered by a concrete window before it reloads; the subjects come from `GameStateData`.
    void EnableEquipSupportFromSupportToCharacterMode();
    void EnableAscensionSacrificeSelectionMode();
    void EnableCoverSwapSelectionMode();
    // Another player's roster: the panel shows the text and the alliance, the player's own header goes.
    void EnableRemotePlayerDataMode(std::string_view sPlayerInfoText, bool bIsAdmin, bool bRemotePlayerIsAdmin,
                                    std::string_view sAllianceName);
    // The admin panel shows for a viewer who administers the player's alliance; its kick and promote work only on a
    // player who is no admin.
    void UpdateAllianceAdminState(bool viewerIsAdmin, bool remotePlayerIsAdmin);

    // `sHeading` is already localised; the modes put their own titles over it.
    void SetScreenInfo(std::string_view sHeading, int cCurrentComics, int cMaxComics, int iRewardsCacheSize,
                       bool bShowAmounts, bool bEnablePersonalHeroSelection);
    void SetShowSlotPurchase(bool show);
    void SetPlayerCurrency(int64_t currentOrix, int64_t currentHeroPoints, int64_t currentCommandPoints);
    void SetFTUEFinished(bool finished);
    void PlayBuySlotEffect();
    // Restarts the list; keeps the scroll position once after a favourite was changed.
    void ClearComicInfo();
    void AddHeroCount(std::string_view sHeaderLocToken, int iCount);
    void SetComicInfo(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                      const std::optional<ShardWidgetConfig>& shardConfig);
    void AddNonOwnedCharacter(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                              const std::optional<ShardWidgetConfig>& shardConfig);
    void AddSelectableCover(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                            const std::optional<ShardWidgetConfig>& shardConfig);
    // One for each slot between the hero count and the maximum.
    void AddEmptySlots();
    // After the list is complete.
    void NotifyAllInfoInitialized();
    // The list position is not carried over through these.
    double GetComicListScrollPos() const { return 0; }
    void SetComicListScrollPos(double /*position*/) {}

    // The instance id is read as 64 bits: a hero's id may not fit in 32.
    bool CanComicBeUsedForAscensionBinding(int64_t instanceID, bool displayErrorMessage);
    bool CanComicBeUsedForCoverSwap(std::string_view coverIdentifier) const;
    bool IsComicEquippedToSupportToEquip(int64_t instanceID) const;

    // The entries' callbacks.
    void OnComicSelected(ComicCoverWidget& entry);
    void OnComicPersonalHeroSelected(std::string_view character, bool bCurrentlyPersonalHero);

    void BackClicked();
    void OnAddComicSlot();
    void OnRewardsCacheClicked();
    // The same, with the window's sound first.
    void RewardsCacheClicked();
    void OnToggleRosterButtonClicked();

    // The number of entries in the list of the present layout, count headers included.
    int EntryCount() const;

    // The search: whether an owned hero (by its instance id), a hero not owned (by its character id), or a cover
    // offered for a swap matches the term. Everything matches outside search mode.
    bool ShouldShowComicInfo(int64_t characterInstanceID) const;
    bool ShouldShowNonOwnedCharacter(std::string_view characterID) const;
    bool ShouldShowSelectableCover(std::string_view characterID) const;

    // The search of every roster window, kept for the whole run until a back action resets it.
    static bool isSearchMode;
    static std::string searchString;
    static bool searchByName;
    static bool searchByAffiliation;
    static bool searchByDescription;
    static bool searchByCostumeName;
    // What an entry must pass, whatever the menu says, while a support is being equipped or an ascension's
    // sacrifice is picked.
    static ComicFilterPredicate hiddenSupportFilter;
    static ComicFilterPredicate hiddenAscensionBindingFilter;
    // The search goes back to its first state after every back action.
    static void ResetPersistentSearchParameters();
    // One list for each menu group, one count for each option: owned heroes, and all heroes, that pass it.
    std::vector<std::vector<int32_t>> filterPopulationsOwned;
    std::vector<std::vector<int32_t>> filterPopulationsTotal;
    // -1 when the menu has no colour group.
    int colorFilterGroup = -1;
    int searchFilterGroup = -1;

    bool equipSupportFromSupportToCharacterMode = false;
    bool ascensionSacrificeSelectionMode = false;
    bool coverSwapSelectionMode = false;
    bool remotePlayerDataMode = false;
    bool FTUEFinished = false;
    bool showPersonalHeroesAndFilter = false;
    bool enablePersonalHeroSelection = false;
    int maxComicSlots = 0;
    int currentComicCount = 0;
    // The heroes, owned or to recruit, that the last load listed.
    int heroesListed = 0;

    std::optional<SupportProgressDataView> supportToEquipProgressDataView;
    std::optional<CharacterBaseDataView> supportToEquipBaseDataView;
    std::optional<CharacterProgressDataView> ascensionCharacterDataView;
    std::optional<CharacterBaseDataView> ascensionCharacterBaseDataView;
    std::optional<CharacterBaseDataView> coverSwapCharacterBaseDataView;

    // The automated play-tester's contract.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *autoGameTestRecord; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *autoGameTestRecord; }
    Routine AutoGameTestLoop() override;

protected:
    void OnCreate() override;

    // The list of the present layout.
    ReRecycleScrollingList& ActiveList() const;
    void OnComicSelectedSupportEquip(int64_t instanceID);
    void OnComicSelectedAscension(int64_t instanceID);
    void OnComicSelectedCoverSwap(std::string_view comicIdentifier);

    Ref<SceneObject> rosterHeader;
    Ref<CurrencyWidget> currencyWidget;
    Ref<RemotePlayerPanel> remotePlayerPanel;
    // Shown for a player in an alliance.
    Ref<RemotePlayerAdminPanel> allianceAdminPanel;
    Ref<engine::Label> txtRosterTitle;
    Ref<engine::Label> txtCurrentComicsCount;
    Ref<engine::Label> txtMaxComics;
    Ref<engine::Label> txtMaxComicsAnim;
    Ref<engine::Label> txtMaxComicsAnimForeground;
    Ref<SimpleAnimator> maxComicsAnim;
    Ref<engine::Label> mcCacheTxt;
    Ref<TSRButton> btnRewardsCache;
    Ref<SceneObject> supportsNoEligibleComics;
    // Shown when the search or the filters leave no hero to list.
    Ref<SceneObject> noHeroesFound;
    Ref<TSRButton> btnAddSlot;
    Ref<SceneObject> comicListGroupHeader;
    Ref<ReRecycleScrollingList> recycleScrollingListPortrait;
    Ref<ReRecycleScrollingList> recycleScrollingListLandscape;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> btnRemotePlayerToggleRosterButton;
    Ref<engine::Label> btnRemotePlayerToggleRosterButtonLabel;
    Ref<CharacterPortraitFilter> comicListFilter;
    Ref<CharacterPortraitSorter> comicListSort;
    Ref<engine::TextInput> txtSearchInputTxt;
    Ref<TSRButton> btnSearch;
    Ref<ScrollableElement> rosterItemTemplate;
    Ref<ScrollableElement> heroesCountTemplate;

    // The menus, built again for the present mode. The search puts its own group into the filter menu.
    void InitializeFilterList();
    void InitializeSortingList();
    // The hidden filter of the present mode, the menu's selection and the search.
    bool FilterAllowsComic(const IComicSortingData& entry) const;
    // A search is typed or a filter option ticked: the list may leave heroes out.
    bool IsRosterNarrowed() const;
    // The menus' choices changed: the list is built again on the next frame.
    void UpdateFilterSettings();
    // The menu's check mark, the colours that can still be chosen (three at most), and the selection in force.
    void UpdateFilterVisuals();
    // Reads the four search options from the selection (names, when none is ticked) and refills the box.
    void HandleSearchFilters();
    void SetSortIndex(int index);
    void OnFilterExpandedOrCollapsed(DropDownListMultiple* menu, bool bExpanded, bool bOutOfBoundsClick);
    void OnFilterChanged(DropDownListMultiple* menu, int iFilterIndex, int iGroupIndex);
    void OnSortExpandedOrCollapsed(DropDownListMultiple* menu, bool bExpanded, bool bOutOfBoundsClick);
    void OnSortChanged(DropDownListMultiple* menu, int iGroupIdx, int iSortIdx);
    void OnClickSearchText(const std::string& text);
    void SubmitSearch();
    void SubmitSearchFromInput(const std::string& text);
    void OnSearchSubmitClicked();
    void OnApplyEditingSearch(const std::string& text);
    bool startedInputSearchTxt = false;
    static constexpr std::string_view ksSearchPrompt = "UI_ComicManagement_SearchTextField_Start";
    // The menus' presses come to this window: it keeps their selection itself.
    void ListenToMenus();
    void TakeFreshFilterStateOnNewShape();
    static bool SameShape(const DropDownListMultiple::Selections& a, const DropDownListMultiple::Selections& b);
    // The search term against a hero's names, affiliations, descriptions or costumes, as the options say.
    static bool MatchesSearch(const CharacterBaseDataView& definition);
    // The tutorial's hooks: the upgrade filter is forced on, or no longer, and the window reloads.
    static bool FTUEForceUpgradeFilterOn;
    void FTUESetFilterUpgradeWithCover();
    void FTUEDisableFilterUpgradeWithCover();
    // Options that the tutorial keeps selected, by group and option; applied by the standard window's load.
    struct ForcedFilter {
        int ForcedFilterGroupIndex = 0;
        int ForcedFilterIndex = 0;
    };
    std::vector<ForcedFilter> forcedFilters;
    void ApplyForcedFilters();
    // The selection of the filter menu and the sort mode; they outlive a reload of the same menus.
    std::optional<DropDownListMultiple::Selections> currentFilterState;
    int currentSortIdx = 0;

private:
    TSR_REFLECTED(ComicManagement);

    void AppendEntry(const std::shared_ptr<ComicWidgetSmallConfig>& config,
                     const std::optional<ShardWidgetConfig>& shardConfig, bool showOwned, bool hideAbilities,
                     bool readyToUpgradeBanner, bool synergy, bool equipped);
    // Whether an owned hero can be picked in the present mode.
    bool IsUsableInMode(const ComicWidgetSmallConfig& config);
    void ShowAscensionDuplicateMessage();

    std::vector<ComicSortPredicate> sorts;
    std::unique_ptr<AutoGameTestRecordData> autoGameTestRecord = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> menuWeights;
};

}  // namespace tsr
