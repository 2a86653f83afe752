/*
 * Collects one record per support and turns the records into a scrolling list of cards. A fill
 * begins with ResetRosterContentsScroller, adds each record by SetSupportCoverInfo followed by
 * SetSupportCoverInfo2, and ends with NotifyAllInfoInitialized, which hands rosterContents to the
 * list of the present layout. The list item receives its record in Setup and paints it onto its
 * cover widget in Flush. A touch travels the other way: the item's SupportSelected finds the
 * window above it and calls OnSupportSelected. Filter and search choices are kept here as indices
 * and passed on as typed values.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/lists/scrollable_element.h"
#include "screens/comics/supports/ui_support_managment.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class DropDownList;
class ReRecycleScrollingList;
class RemotePlayerPanel;
class SimpleAnimator;
class SupportCoverWidgetParent;
class TSRButton;

// The values of one card of the support list.
struct SupportRosterContentItemInfo {
    std::string supportId;
    std::string name;
    std::string subTitle;
    int rank = 0;
    int level = 0;
    int maxLevel = 0;
    std::string supportType;
    bool unowned = false;
    int maxRank = 0;
    bool categoryLocked = false;
    bool timerLocked = false;
    bool equippedToSelectedCharacter = false;
    std::string equipToCategory;
    // Set by SetSupportCoverInfo2, like the image values, the remote flag and the lifecycle below.
    // Until that call they hold these defaults.
    bool supportDuplicate = false;
    bool synergyWithSelectedCharacter = false;
    SpriteReference textureReplacement;
    int textureImageWidth = 0;
    int textureImageHeight = 0;
    int textureImageOffsetX = 0;
    int textureImageOffsetY = 0;
    bool textureFlippedX = false;
    float textureRotation = 0;
    // The default is 1 and not 0, so an image whose alpha was never set is opaque.
    float textureAlpha = 1;
    // A copy of the window's flag from the moment of filling, which lets an item paint itself
    // without asking the window.
    bool remotePlayerDataMode = false;
    std::string lifecycle;
};

// The support list's window: a grid of support cards, a heading with the counts, the filter and the search, and the
// player's balances. A touched card opens its perk window or, in the equip flow, is chosen for the hero.
class SupportManagment : public UIRemoteSupportManagement {
public:
    // These numbers are converted to text and used as frame labels of comicLimitTop, so 3 selects
    // the frame labelled "3".
    static constexpr int kTitleColorNotFullRosterFrameIndex = 1;
    static constexpr int kTitleColorFullRosterFrameIndex = 2;
    static constexpr int kTitleColorEquipFrameIndex = 3;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetScreenInfo(std::string_view sHeading, int iNumOwnedSupports, int iTotalNumSupports);
    void InitializeFilterList();
    void InitializeSearchFilterList();
    void InitializeScroller();
    void OnSupportSelected(SupportCoverWidgetParent* oSupportWidget);
    // Both members must be reset together: clearing the vector destroys the record that
    // lastItemInfo points to.
    void ResetRosterContentsScroller() {
        rosterContents.clear();
        lastItemInfo = nullptr;
    }
    void SetSupportCoverInfo(std::string_view sSupportId, std::string_view sName, std::string_view sSubTitle, int uRank,
                             int uLevel, int uMaxLevel, std::string_view sSupportType, bool bUnowned, int uMaxRank,
                             bool bCategoryLocked, bool bTimerLocked, bool bEquippedToSelectedCharacter,
                             std::string_view sEquipToCategory, bool bSynergyWithSelectedCharacter);
    void SetSupportCoverInfo2(bool bDuplicate, const SpriteReference& sImageSymbol, int nImageWidth, int nImageHeight,
                              int nImageOffsetX, int nImageOffsetY, bool bFlippedX, float fRotation, float fAlpha,
                              std::string_view sLifecycle);
    // Call it after the last record; records added later do not show until the scroller is
    // initialized again.
    void NotifyAllInfoInitialized() { InitializeScroller(); }
    void SetPlayerCurrency(int64_t currentSupportPoints, int64_t currentHeroPoints, int64_t currentCommandPoints);
    void SetFTUEFinished(bool bFTUEFinished);
    void EnableRemotePlayerDataMode(std::string_view sPlayerInfoText, std::string_view sAllianceName);
    void SetFilterIndex(int iFilter);
    void SetSearchFilterIndex(int iFilter);
    void AddFilterOption(std::string_view sFilter);
    void ClearFilterList();
    void AddSearchFilterOption(std::string_view sOptionDesc);
    void ClearSearchFilterList();
    void UpdateNativeSearchParameters();

    void OnFilterChanged(int index);
    void OnFilterExpandedOrCollapsed(bool expanded);
    void OnSearchFilterChanged(int index);
    void OnClickSearchText();
    void SubmitSearch();
    // Takes the text from the caller, while the overload without arguments reads it from the input
    // field. An empty text ends the search.
    void SubmitSearch(std::string_view text);
    void OnBackClicked();
    void BackClicked();
    void OnToggleRosterButtonClicked();

    const std::vector<SupportRosterContentItemInfo>& RosterContents() const { return rosterContents; }
    int CurrentFilterIndex() const { return currentFilterIdx; }
    int SearchFilterIndex() const { return searchFilterIndex; }

    bool remotePlayerDataMode = false;
    bool FTUEFinished = false;
    // A snapshot taken by SetScreenInfo for the heading. OnSupportSelected reads the flow state
    // itself and does not rely on this copy.
    bool inSupportEquipFlow = false;

protected:
    void OnCreate() override;
    // The list of the present layout.
    ReRecycleScrollingList& dynamicScrollingList() const;

private:
    TSR_REFLECTED(SupportManagment);

    std::vector<SupportRosterContentItemInfo> rosterContents;
    // Points into rosterContents and owns nothing. It is valid until the vector grows or is
    // cleared, and null when there is no record to complete.
    SupportRosterContentItemInfo* lastItemInfo = nullptr;
    int currentFilterIdx = 0;
    // Runs parallel to filterAdditionalData and to the entries of the filter menu: one index
    // addresses all three.
    std::vector<SupportFilterType> filterTypes;
    // The rank for a rank filter, from 1 to 5, and -1 for filters that need no extra value.
    std::vector<int> filterAdditionalData;
    int searchFilterIndex = 0;
    bool isSearchMode = false;
    std::string searchString;
    // False until the search field is first focused or a search is submitted. While it is false,
    // the text in the field does not count as a query.
    bool startedInputSearchTxt = false;

    Ref<CurrencyWidget> currencyWidget;
    Ref<engine::Label> currentComicsCount, maxComics, maxComicsAnim, comicLimitTopDividerArtDivider,
        comicLimitHeaderText, swapSupportsHeaderText;
    Ref<SimpleAnimator> comicLimitTop;
    Ref<DropDownList> filterDropDown, searchFilterDropDown;
    Ref<engine::TextInput> searchInputTxt;
    Ref<TSRButton> submitSearch;
    Ref<ReRecycleScrollingList> dynamicScrollingListPortrait, dynamicScrollingListLandscape;
    Ref<ScrollableElement> rosterContentsRosterItemTemplate;
    Ref<RemotePlayerPanel> remotePlayerPanel;
    Ref<TSRButton> remotePlayerToggleRosterButton;
    Ref<engine::Label> remotePlayerToggleRosterButtonLabelText;
    Ref<TSRButton> btnBack;
    Ref<SceneObject> headingBlock;
};

// One card of the support list.
class SupportRosterContentsRosterItemMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    void Flush(const SupportRosterContentItemInfo& itemInfo);
    // The card's "SupportSelected" message.
    void SupportSelected(SupportCoverWidgetParent* card);

private:
    TSR_REFLECTED(SupportRosterContentsRosterItemMC);

    // Without it Flush paints nothing, not even the item's own animator.
    Ref<SupportCoverWidgetParent> cover;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

}  // namespace tsr
