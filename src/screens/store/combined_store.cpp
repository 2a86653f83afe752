/*
 * Runs the store window, whose comic, bundle and vault tabs each have their own vector of offer
 * wrappers. OnLoad empties the vectors and picks the first tab; the Add, Refresh and Remove
 * methods then edit them, and the matching Refreshed method sorts them and calls RefreshScroller.
 * That rebuilds the scrolling list only when the tab or the order of ids has changed, and scrolls
 * at the frame's end to a target offer, a remembered index or the old place. Token counters behind
 * the comic and vault badges are running sums, so edits to those offers must adjust them.
 */
#include "screens/store/combined_store.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/settings/global_cache_manager.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/combined_store_settings.h"
#include "content/records/forced_comic_offer.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tab_look.h"
#include "core/controls/tsr_button.h"
#include "core/values/window_mode.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/store_wall_widgets.h"
#include "screens/store/ui_vault_reward.h"
#include "store/combined/combined_store_purchase.h"
#include "store/store_wall.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(CombinedStore::TabButton) {
    TSR_FIELDS(button, label, txtNotifications);
}

TSR_TYPE(CombinedStore, UICombinedStore) {
    TSR_FIELDS(currencyWidget, tabButtons, scrollingListPortrait, scrollingListLandscape, emptyScrollerMessage,
               comicJumpLinks, btnBack, jumpLink, tabContents);
    // The templates may be absent: RebuildScrollerList then adds no rows for that tab but still
    // records its offer ids.
    TSR_OPTIONAL_FIELDS(combinedStoreComicOfferTemplate, combinedStoreBundleOfferTemplate,
                        combinedStoreVaultOfferTemplate);
    TSR_METHOD(SwitchToComicsTab);
    TSR_METHOD(SwitchToBundlesTab);
    TSR_METHOD(SwitchToVaultsTab);
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(GoBack);
}

namespace {

struct TabInfo {
    const char* labelToken;
    const char* frameLabel;
};

// Indexed by the tab's number, so the order must match CombinedStoreTab, the tabButtons array and
// the list of click handlers in OnLoad.
constexpr TabInfo kTabs[] = {
    {"UI_CombinedStore_ComicTabLabel", "ComicOffers"},
    {"UI_CombinedStore_BundleTabLabel", "BundleOffers"},
    {"UI_CombinedStore_VaultTabLabel", "VaultOffers"},
};

// Indexed by the number of the jump link category, as comicJumpLinks is; a new category needs its
// label at the same position.
constexpr const char* kJumpLinkLabels[] = {
    "UI_CombinedStore_LimitedJumpLinkLabel",
    "UI_CombinedStore_StandardJumpLinkLabel",
    "UI_CombinedStore_LegendaryJumpLinkLabel",
    "UI_CombinedStore_LegacyJumpLinkLabel",
};

constexpr double kCurrencyRefreshSeconds = 1;

size_t Index(CombinedStoreTab tab) {
    return static_cast<size_t>(tab);
}

// Gives the position of the first wrapper with this id, or -1 when there is none. Callers must
// test for the negative value before they index the vector.
template <class Wrapper>
int IndexOfId(const std::vector<Wrapper>& wrappers, std::string_view offerId) {
    const auto found =
        std::ranges::find_if(wrappers, [&](const Wrapper& wrapper) { return wrapper.offerId == offerId; });
    return found == wrappers.end() ? -1 : static_cast<int>(found - wrappers.begin());
}

// Compares the wrappers with the ids last put into the list, position by position. The size test
// comes first, so the loop can index both safely: [b, a] against [a, b] differs at position 0, and
// [a] against [a, b] differs by size alone.
template <class Wrapper>
bool OrderDiffers(const std::vector<Wrapper>& wrappers, const std::vector<std::string>& ids) {
    if (wrappers.size() != ids.size()) {
        return true;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (wrappers[i].offerId != ids[i]) {
            return true;
        }
    }
    return false;
}

// The first refresh of an opening sorts the whole list. An offer that arrives later, while the player looks at the
// list, is sorted among the other newcomers and joins below the cards already shown, so that none of them moves under
// a finger; the next opening sorts it in.
template <class Wrapper>
void SortWrappers(std::vector<Wrapper>& wrappers) {
    // Positions are noted before anything moves, so that the comparison has the incoming order at
    // hand for offers that are otherwise equal.
    for (size_t i = 0; i < wrappers.size(); ++i) {
        wrappers[i].indexForSortTieBreaking = static_cast<int>(i);
    }
    // With A and B already listed and D and C new, the result is A, B, then the newcomers in their
    // sorted order. Moving wrappers out leaves husks in the original vector, which is why it is
    // replaced as a whole afterwards.
    std::vector<Wrapper> shown;
    std::vector<Wrapper> added;
    for (Wrapper& wrapper : wrappers) {
        (wrapper.listed ? shown : added).push_back(std::move(wrapper));
    }
    StableSortWith(added, &Wrapper::CompareForSorting);
    if (shown.empty()) {
        wrappers = std::move(added);
    } else {
        wrappers = std::move(shown);
        std::move(added.begin(), added.end(), std::back_inserter(wrappers));
    }
    // From here on each wrapper counts as shown, so the next sort leaves its place alone. The mark
    // goes away only with the wrapper, when it is removed or when OnLoad clears the vector.
    for (Wrapper& wrapper : wrappers) {
        wrapper.listed = true;
    }
}

// The badge is the text's holder.
SceneObject* BadgeOf(engine::Label* text) {
    Transform* parent = text ? text->GetTransform().Parent() : nullptr;
    return parent ? &parent->Object() : nullptr;
}

// The two transfer vaults share the daily prefix but are left out, so the expiry test in
// AddVaultOffer does not apply to them.
bool IsDailyVault(std::string_view offerId) {
    return offerId.starts_with("PVE_Daily_") && offerId != "PVE_Daily_TransferA_Vault" &&
           offerId != "PVE_Daily_TransferB_Vault";
}

}  // namespace

// Adds a listener without removing earlier ones, so the caller has to clear the button first. The
// counter restarts at 0 and the badge is hidden, which fits only an empty offer vector; OnLoad
// clears the vectors in the same pass.
void CombinedStore::TabButton::Setup(std::string localizedTabName, std::function<void()> onClick,
                                     std::string tabFrameLabel) {
    if (button) {
        button->AddListener(Action(std::move(onClick)));
    }
    localizedName = std::move(localizedTabName);
    frameLabel = std::move(tabFrameLabel);
    if (SceneObject* badge = BadgeOf(txtNotifications.Get())) {
        badge->SetActive(false);
    }
    notificationCounter = 0;
}

// Falls back to default settings while none are loaded, so callers need no null check. The
// defaults are static because a reference to them is returned.
const CombinedStoreSettings& CombinedStore::settings() {
    static const CombinedStoreSettings defaults;
    const CombinedStoreSettings* loaded = GlobalCacheManager::Data().combinedStoreSettings;
    return loaded ? *loaded : defaults;
}

// Picked anew at each call, so a change of window mode takes effect at the next use. The result
// can be null, and callers check for that.
ReRecycleScrollingList* CombinedStore::scrollingList() const {
    return WindowManager::Mode().Value() == WindowMode::Landscape ? scrollingListLandscape.Get()
                                                                  : scrollingListPortrait.Get();
}

void CombinedStore::OnCreate() {
    UICombinedStore::OnCreate();
    btnBack->AddListener(Action(this, &CombinedStore::OnBackClicked));
    // Passing a changed tab forces a rebuild without comparing ids.
    RefreshScroller(true, false);
}

void CombinedStore::OnBindingDown(std::string_view bindingName) {
    UICombinedStore::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        // The key does not go through the back button, so the sound is played here.
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        GoBack();
    } else if (bindingName == KelmConstants::InputBinding::kLeft ||
               bindingName == KelmConstants::InputBinding::kRight) {
        MoveTab(bindingName == KelmConstants::InputBinding::kRight ? 1 : -1);
    } else if (bindingName == KelmConstants::InputBinding::kUp || bindingName == KelmConstants::InputBinding::kDown) {
        GiveOfferKeys();
    }
}

// Steps from the active tab to the next one that is visible and interactable, without wrapping
// round. With tab 0 active and tab 1 hidden, a step of 1 lands on tab 2; from tab 2 it reaches 3,
// which ends the loop. Submitting the button runs the same listener as a tap, so the switch takes
// the usual path.
void CombinedStore::MoveTab(int step) {
    const int count = static_cast<int>(tabButtons.size());
    for (int tab = static_cast<int>(activeTab) + step; activeTab != Tab::COUNT && tab >= 0 && tab < count;
         tab += step) {
        TSRButton* button = tabButtons[static_cast<size_t>(tab)].button.Get();
        if (button && button->Object().ActiveInHierarchy() && button->IsInteractable()) {
            button->OnSubmit();
            return;
        }
    }
}

void CombinedStore::GiveOfferKeys() {
    if (const ReRecycleScrollingList* list = scrollingList()) {
        list->GiveKeysToFirstControl();
    }
}

void CombinedStore::OnLoad() {
    // COUNT stands for no tab chosen yet. The base OnLoad runs before the choice further down,
    // which is made only if the value is still COUNT by then.
    activeTab = Tab::COUNT;
    targetOfferId.clear();
    targetIndex.reset();
    const std::function<void()> clicks[] = {[this] { SwitchToComicsTab(); }, [this] { SwitchToBundlesTab(); },
                                            [this] { SwitchToVaultsTab(); }};
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // The window can load more than once, and Setup adds a listener each time; without this
        // one tap would run several handlers.
        if (tabButtons[i].button) {
            tabButtons[i].button->RemoveAllListeners();
        }
        tabButtons[i].Setup(LocalizationManager::Localize(kTabs[i].labelToken), clicks[i], kTabs[i].frameLabel);
    }

    UICombinedStore::OnLoad();

    for (size_t i = 0; i < comicJumpLinks.size(); ++i) {
        ComicOfferJumpLink& link = comicJumpLinks[i];
        link.Setup(LocalizationManager::Localize(kJumpLinkLabels[i]), static_cast<ComicOfferJumpLinkCategory>(i));
        // These listeners are bound on the first load only and stay, unlike those of the tabs,
        // which are removed and added again on every load.
        if (JumpLinkButton* button = link.button.Get(); button && !jumpLinksBound) {
            button->AddListener([this, button] { OnComicOfferJumpLinkClicked(button); });
        }
    }
    jumpLinksBound = true;
    sortedOfferIdsForCurrentTab.clear();
    comicOffers.clear();
    bundleOffers.clear();
    vaultOffers.clear();
    RefreshCurrencyBar();
    SetMaxSecondsWithoutRefresh(5);

    if (activeTab == Tab::COUNT) {
        GameStateData* state = GameStateData::GetInstance();
        const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
        const PlayerData* player = CurrentPlayerOrNull();
        // The first source that applies wins: an unfinished tutorial, a forced comic offer, an
        // offer id left in the game state, the last purchase, then the unlocked bundle default and
        // finally comics. Ids in the game state are taken with exchange, so a later opening does
        // not jump to the same offer again; an id whose branch was not reached stays for another
        // opening.
        if (tutorial && !tutorial->IsFTUEFinished()) {
            activeTab = Tab::Comics;
        } else if (forcedComicOffer && forcedComicOffer->IsValid()) {
            activeTab = Tab::Comics;
            targetOfferId = forcedComicOffer->offerID.ToString();
        } else if (state && !state->comicStoreOfferID.empty()) {
            activeTab = Tab::Comics;
            targetOfferId = std::exchange(state->comicStoreOfferID, {});
        } else if (state && !state->currentDailyBundleOfferId.empty()) {
            activeTab = Tab::Bundles;
            targetOfferId = std::exchange(state->currentDailyBundleOfferId, {});
            // Both daily bundle ids lead to the same tab, so the one not used is dropped too;
            // otherwise it would steer the next opening.
            state->currentDailyBundleIAPOfferId.clear();
        } else if (state && !state->currentDailyBundleIAPOfferId.empty()) {
            activeTab = Tab::Bundles;
            targetOfferId = std::exchange(state->currentDailyBundleIAPOfferId, {});
        } else if (state && !state->vaultOfferID.empty()) {
            activeTab = Tab::Vaults;
            targetOfferId = std::exchange(state->vaultOfferID, {});
        } else if (lastPurchaseTab) {
            activeTab = *lastPurchaseTab;
            targetOfferId = lastPurchaseOfferId;
            // The index is kept beside the id because the bought offer may be gone; the list then
            // scrolls to whatever now holds that position.
            targetIndex = lastPurchaseIndex;
        } else if (player && player->IsFeatureUnlocked(KelmFeature::DefaultToBundlesInStore)) {
            activeTab = Tab::Bundles;
        } else {
            activeTab = Tab::Comics;
        }
    }
    // Cleared whether or not it was used, so a remembered purchase affects one opening at most.
    // The target fields above hold their own copies.
    ResetLastPurchaseTracking();
    switch (activeTab) {
        case Tab::Bundles: LoadBundleOffersFirst(); break;
        case Tab::Vaults: LoadVaultOffersFirst(); break;
        default: LoadComicOffersFirst(); break;
    }
    if (tabContents && activeTab != Tab::COUNT) {
        tabContents->GotoAndStopByLabel(tabButtons[Index(activeTab)].frameLabel);
    }
    EnableTabsAndJumpLinks();
}

// Accepts a tab name or an offer id in the text parameter "ID" and returns whether it led
// anywhere. A missing or non-text value changes nothing, while an unknown id still clears the
// previous target.
bool CombinedStore::TryNavigateToDeepLink(const DeepLinkParams& parameters, bool isOnLoad) {
    const Arg* value = parameters.Find("ID");
    if (!value || value->GetKind() != Arg::Kind::Text) {
        return false;
    }
    const std::string& id = value->Text();
    bool found = true;
    targetOfferId.clear();
    if (id == "Comics") {
        activeTab = Tab::Comics;
    } else if (id == "Bundles") {
        activeTab = Tab::Bundles;
    } else if (id == "Vaults") {
        activeTab = Tab::Vaults;
    } else {
        found = GetTabForOfferId(id, activeTab);
        if (found) {
            targetOfferId = id;
        }
    }
    // During loading only the tab and target are set, since OnLoad goes on to fill the window.
    // Otherwise the list is rebuilt here, and the target is used only for an offer id: "Bundles"
    // opens that tab at its top.
    if (!found || isOnLoad) {
        return found;
    }
    RefreshScroller(true, !targetOfferId.empty());
    return true;
}

void CombinedStore::Update() {
    UICombinedStore::Update();
    // RefreshCurrencyBar stores the time itself, so a refresh made elsewhere, such as after a
    // purchase, also puts off the next one.
    if ((GameClient::GetCurrentServerTime() - lastCurrencyRefreshTime).TotalSeconds() >= kCurrencyRefreshSeconds) {
        RefreshCurrencyBar();
    }
    ReRecycleScrollingList* list = scrollingList();
    if (activeTab != Tab::Comics || comicOffers.empty() || !list || list->Count() == 0) {
        return;
    }
    // The link that a tap marked stays marked until the player moves the list.
    const ScrollView* scroller = list->scroller.Get();
    const bool moving = scroller && (scroller->IsDragging() || scroller->velocity.x != 0 || scroller->velocity.y != 0);
    // With no mark set, as after EnableTabsAndJumpLinks, the check passes even when the list is
    // still, so the link for the topmost offer gets marked without a touch.
    if (markedJumpLink && !moving) {
        return;
    }
    const int topmost = GetTopmostDisplayedOfferIndex();
    if (topmost < 0 || topmost >= static_cast<int>(comicOffers.size())) {
        return;
    }
    MarkJumpLink(comicOffers[static_cast<size_t>(topmost)].jumpLinkCategory);
}

void CombinedStore::MarkJumpLink(ComicOfferJumpLinkCategory category) {
    markedJumpLink = category;
    for (ComicOfferJumpLink& link : comicJumpLinks) {
        if (JumpLinkButton* button = link.button.Get()) {
            button->ShowSelected(link.category == category);
        }
    }
}

void CombinedStore::RefreshCurrencyBar() {
    if (currencyWidget) {
        currencyWidget->UpdateCurrencies();
    }
    lastCurrencyRefreshTime = GameClient::GetCurrentServerTime();
}

// The tokens go into two sums, the tab's and the jump link's, and the link also counts its offers.
// RemoveComicOffer undoes all three, so a change here needs its counterpart there. The list itself
// is not touched until ComicOffersRefreshed.
void CombinedStore::AddComicOffer(const CombinedStoreComicOfferView& view) {
    ComicOfferViewWrapper& wrapper = comicOffers.emplace_back(view.GetOfferId(), view);
    tabButtons[Index(Tab::Comics)].notificationCounter += wrapper.haveTokensCount;
    ComicOfferJumpLink& link = comicJumpLinks[static_cast<size_t>(wrapper.jumpLinkCategory)];
    link.tokenCount += wrapper.haveTokensCount;
    link.offerCount += 1;
}

void CombinedStore::RefreshComicOffer(const CombinedStoreComicOfferView& newView) {
    const int index = IndexOfId(comicOffers, newView.GetOfferId());
    if (index < 0) {
        return;
    }
    ComicOfferViewWrapper& wrapper = comicOffers[static_cast<size_t>(index)];
    wrapper.offerView = newView;
    const int64_t tokens = newView.GetHaveTokensCount();
    if (tokens != wrapper.haveTokensCount) {
        // Only the difference is added, which keeps the sums right without walking the vector: an
        // offer going from 3 tokens to 5 adds 2, and one going from 5 to 1 takes off 4. The badge
        // text follows at the next UpdateTabButtonNotifications.
        const int64_t difference = tokens - wrapper.haveTokensCount;
        wrapper.haveTokensCount = tokens;
        tabButtons[Index(Tab::Comics)].notificationCounter += difference;
        comicJumpLinks[static_cast<size_t>(wrapper.jumpLinkCategory)].tokenCount += difference;
    }
    ReRecycleScrollingList* list = scrollingList();
    if (activeTab == Tab::Comics && list) {
        // Rows are added in vector order, so the offer's position in the vector serves as its row
        // index. A row without a widget is skipped.
        if (ScrollableElement* widget = list->GetElementAt(index)) {
            widget->Setup(Arg(newView));
        }
    }
}

void CombinedStore::RemoveComicOffer(std::string_view offerId) {
    const int index = IndexOfId(comicOffers, offerId);
    if (index < 0) {
        return;
    }
    // The wrapper is a reference into the vector, so the counts must be taken off before the erase
    // invalidates it.
    const ComicOfferViewWrapper& wrapper = comicOffers[static_cast<size_t>(index)];
    tabButtons[Index(Tab::Comics)].notificationCounter -= wrapper.haveTokensCount;
    ComicOfferJumpLink& link = comicJumpLinks[static_cast<size_t>(wrapper.jumpLinkCategory)];
    link.tokenCount -= wrapper.haveTokensCount;
    link.offerCount -= 1;
    comicOffers.erase(comicOffers.begin() + index);
}

// Ends a batch of edits: sorting and comparing once here spares a rebuild for each added or
// removed offer. The badge is updated even when another tab is open, because it sits on the tab
// button.
void CombinedStore::ComicOffersRefreshed() {
    SortWrappers(comicOffers);
    if (activeTab == Tab::Comics) {
        RefreshScroller(false, false);
    }
    UpdateTabButtonNotifications(Tab::Comics);
}

void CombinedStore::AddBundleOffer(const CombinedStoreBundleOfferView& view) {
    bundleOffers.emplace_back(view.GetOfferId(), view);
}

void CombinedStore::RefreshBundleOffer(const CombinedStoreBundleOfferView& newView) {
    const int index = IndexOfId(bundleOffers, newView.GetOfferId());
    if (index < 0) {
        return;
    }
    bundleOffers[static_cast<size_t>(index)].offerView = newView;
    ReRecycleScrollingList* list = scrollingList();
    if (activeTab == Tab::Bundles && list) {
        if (ScrollableElement* widget = list->GetElementAt(index)) {
            widget->Setup(Arg(newView));
        }
    }
}

void CombinedStore::RemoveBundleOffer(std::string_view offerId) {
    const int index = IndexOfId(bundleOffers, offerId);
    if (index >= 0) {
        bundleOffers.erase(bundleOffers.begin() + index);
    }
}

// Works as for comics, except that the bundle methods above do not change their tab's counter.
void CombinedStore::BundleOffersRefreshed() {
    SortWrappers(bundleOffers);
    if (activeTab == Tab::Bundles) {
        RefreshScroller(false, false);
    }
    UpdateTabButtonNotifications(Tab::Bundles);
}

void CombinedStore::AddVaultOffer(const CombinedStoreVaultOfferView& view) {
    VaultOfferViewWrapper wrapper(view.GetOfferId(), view);
    // A daily vault whose end is at or before the present server time is dropped before it reaches
    // the counter or the vector. Other vaults are added whatever their expiry.
    if (IsDailyVault(wrapper.offerId) && wrapper.expiresAt <= GameClient::GetServerTimeOnDeviceClock()) {
        return;
    }
    tabButtons[Index(Tab::Vaults)].notificationCounter += wrapper.haveTokensCount;
    vaultOffers.push_back(std::move(wrapper));
}

void CombinedStore::RefreshVaultOffer(const CombinedStoreVaultOfferView& newView) {
    const int index = IndexOfId(vaultOffers, newView.GetOfferId());
    if (index < 0) {
        return;
    }
    VaultOfferViewWrapper& wrapper = vaultOffers[static_cast<size_t>(index)];
    wrapper.offerView = newView;
    const int64_t tokens = newView.GetHaveTokensCount();
    tabButtons[Index(Tab::Vaults)].notificationCounter += tokens - wrapper.haveTokensCount;
    wrapper.haveTokensCount = tokens;
    ReRecycleScrollingList* list = scrollingList();
    if (activeTab == Tab::Vaults && list) {
        if (ScrollableElement* widget = list->GetElementAt(index)) {
            widget->Setup(Arg(newView));
            if (const std::shared_ptr<BaseScrollingList::Entity> entity = list->GetEntity(index)) {
                entity->data = Arg(newView);
            }
        }
    }
}

// An unknown id is ignored, so removing an offer that AddVaultOffer turned away does not pull the
// counter below its true sum.
void CombinedStore::RemoveVaultOffer(std::string_view offerId) {
    const int index = IndexOfId(vaultOffers, offerId);
    if (index < 0) {
        return;
    }
    tabButtons[Index(Tab::Vaults)].notificationCounter -= vaultOffers[static_cast<size_t>(index)].haveTokensCount;
    vaultOffers.erase(vaultOffers.begin() + index);
}

void CombinedStore::VaultOffersRefreshed() {
    SortWrappers(vaultOffers);
    if (activeTab == Tab::Vaults) {
        RefreshScroller(false, false);
    }
    UpdateTabButtonNotifications(Tab::Vaults);
}

// A changed tab always rebuilds the list and starts at the top unless the target is forced. An
// unchanged tab rebuilds only if its ids differ from those listed, and then tries the target or
// keeps the player's place. Tabs and jump links are updated in either case, since the counts may
// have changed without the order.
void CombinedStore::RefreshScroller(bool tabChanged, bool forceScrollToTarget) {
    if (tabContents && activeTab != Tab::COUNT) {
        tabContents->GotoAndStopByLabel(tabButtons[Index(activeTab)].frameLabel);
    }
    if (tabChanged || DetectOrderChangesForActiveTab()) {
        RebuildScrollerList(!tabChanged || forceScrollToTarget);
    }
    EnableTabsAndJumpLinks();
}

bool CombinedStore::DetectOrderChangesForActiveTab() const {
    switch (activeTab) {
        case Tab::Comics: return OrderDiffers(comicOffers, sortedOfferIdsForCurrentTab);
        case Tab::Bundles: return OrderDiffers(bundleOffers, sortedOfferIdsForCurrentTab);
        case Tab::Vaults: return OrderDiffers(vaultOffers, sortedOfferIdsForCurrentTab);
        default: return false;
    }
}

void CombinedStore::RebuildScrollerList(bool tryTarget) {
    ReRecycleScrollingList* list = scrollingList();
    if (!list) {
        return;
    }
    // Must be read before Restart empties the list, or the player's place would be lost.
    const int topmost = GetTopmostDisplayedOfferIndex();
    list->Restart();
    sortedOfferIdsForCurrentTab.clear();
    const auto add = [&](const auto& wrappers, const Ref<SceneObject>& widgetTemplate) {
        ScrollableElement* element = widgetTemplate ? widgetTemplate->GetComponent<ScrollableElement>() : nullptr;
        for (const auto& wrapper : wrappers) {
            if (element) {
                list->AddItem(Arg(wrapper.offerView), element);
            }
            // The id is recorded even if no row could be made; otherwise the comparison would find
            // a difference at every refresh and rebuild again.
            sortedOfferIdsForCurrentTab.push_back(wrapper.offerId);
        }
    };
    switch (activeTab) {
        case Tab::Comics: add(comicOffers, combinedStoreComicOfferTemplate); break;
        case Tab::Bundles: add(bundleOffers, combinedStoreBundleOfferTemplate); break;
        case Tab::Vaults: add(vaultOffers, combinedStoreVaultOfferTemplate); break;
        default: break;
    }
    list->Refresh();

    std::optional<int> position;
    if (!tryTarget) {
        position = 0;
    } else {
        if (targetOfferId.empty()) {
            position = targetIndex;
        } else {
            // The order is the target offer, then for comics the fallback offer from the settings,
            // then the remembered index, and last the row that was topmost. If an offer bought at
            // index 4 has gone and no fallback is found, the list goes to index 4.
            int found = IndexOfOfferWithId(activeTab, targetOfferId);
            if (found < 0 && activeTab == Tab::Comics && !settings().FallbackTargetComicOfferId.empty()) {
                found = IndexOfOfferWithId(activeTab, settings().FallbackTargetComicOfferId);
            }
            if (found >= 0) {
                position = found;
            } else {
                position = targetIndex;
            }
        }
        if (!position) {
            position = topmost;
        }
    }
    // A target serves one rebuild only. Left in place, it would pull the list back to that offer
    // whenever a later refresh changed the order. When there is no list, the early return above
    // keeps it for a later try.
    targetOfferId.clear();
    targetIndex.reset();
    // The position has a value on every path, though it may be -1 if the list was empty before;
    // TryScrollToIndex ignores that.
    StartRoutine(DelayedScroll(*position));
}

// The index is taken by value, so the routine holds its own copy across the waits. Both the scroll
// and the empty message look the list up again after waiting, so they act on the list and row
// count of that moment.
Routine CombinedStore::DelayedScroll(int index) {
    co_await EndOfFrame();
    TryScrollToIndex(index);
    co_await EndOfFrame();
    const ReRecycleScrollingList* list = scrollingList();
    if (emptyScrollerMessage) {
        emptyScrollerMessage->SetActive(!list || list->Count() == 0);
    }
}

void CombinedStore::EnableTabsAndJumpLinks() {
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton& tab = tabButtons[i];
        const bool active = static_cast<Tab>(i) == activeTab;
        ShowTabSelected(tab.button.Get(), active);
        if (tab.label) {
            tab.label->SetText(LocalizationManager::LocalizeAndReplace(
                active ? "UI_CombinedStore_Tab_Selected" : "UI_CombinedStore_Tab_Idle", "${TabName}",
                tab.localizedName));
        }
    }
    const bool comics = activeTab == Tab::Comics;
    // Dropping the mark lets Update choose a link from the scroll position again, as the old one
    // may belong to another tab or an earlier order.
    markedJumpLink.reset();
    for (ComicOfferJumpLink& link : comicJumpLinks) {
        JumpLinkButton* button = link.button.Get();
        // On the comics tab each link is shown, but one without offers cannot be pressed. Its
        // badge carries no number and only tells that some offer in the category has tokens.
        const bool hasOffers = comics && link.offerCount > 0;
        if (button) {
            button->Object().SetActive(comics);
            button->SetInteractable(hasOffers);
        }
        if (link.txtNotifications) {
            link.txtNotifications->SetText("");
            link.txtNotifications->Object().SetActive(hasOffers && link.tokenCount > 0);
        }
        if (link.category == ComicOfferJumpLinkCategory::Legacy && jumpLink) {
            jumpLink->GotoAndStopByLabel(hasOffers ? ksLegacyJumpLinkVisibleFrameLabel
                                                   : ksLegacyJumpLinkHiddenFrameLabel);
        }
    }
}

int CombinedStore::IndexOfOfferWithId(Tab tab, std::string_view offerId) const {
    switch (tab) {
        case Tab::Comics: return IndexOfId(comicOffers, offerId);
        case Tab::Bundles: return IndexOfId(bundleOffers, offerId);
        case Tab::Vaults: return IndexOfId(vaultOffers, offerId);
        default: return -1;
    }
}

// Checks the range against the rows in the list, not the offer vector, because the two can differ
// between an edit and the next rebuild. An index of -1, used elsewhere for nothing found, does
// nothing.
void CombinedStore::TryScrollToIndex(int index) {
    ReRecycleScrollingList* list = scrollingList();
    if (!list || index < 0 || index >= list->Count() || !list->scroller || !list->scroller->content) {
        return;
    }
    Transform& content = *list->scroller->content;
    // Entries are laid out downwards from the content's top, so the content rises by the entry's top edge.
    content.SetAnchoredPosition({content.AnchoredPosition().x, list->PositionAt(index).y});
}

// Estimates the top row from the share of the list scrolled past, where 1 is the top and 0 the
// bottom. With 10 rows and a position of 0.75, 0.25 * 10 gives 2.5, so row 2. At the bottom the
// product is 10, which the clamp brings back to 9. An empty or missing list gives -1.
int CombinedStore::GetTopmostDisplayedOfferIndex() const {
    const ReRecycleScrollingList* list = scrollingList();
    const int count = list ? list->Count() : 0;
    if (count == 0) {
        return -1;
    }
    const float position = list->scroller ? list->scroller->NormalizedPosition().y : 1;
    const int index = static_cast<int>(std::floor(std::fabs(1 - position) * static_cast<float>(count)));
    return std::clamp(index, 0, count - 1);
}

void CombinedStore::UpdateTabButtonNotifications(Tab tab) {
    if (tab == Tab::COUNT) {
        return;
    }
    const TabButton& button = tabButtons[Index(tab)];
    UpdateNotificationText(button.txtNotifications.Get(), button.notificationCounter, MaxNotificationsForTab(tab));
}

int CombinedStore::MaxNotificationsForTab(Tab tab) {
    switch (tab) {
        case Tab::Comics: return CombinedStoreSettings::MaxComicTabNotificationCount;
        case Tab::Bundles: return CombinedStoreSettings::MaxBundleTabNotificationCount;
        case Tab::Vaults: return CombinedStoreSettings::MaxVaultsTabNotificationCount;
        default: return 0;
    }
}

// Caps the number at the maximum and switches to the "Many" text above it: with a maximum of 9, a
// count of 9 shows 9 in the plain text and 12 shows 9 in the other. Below 1 the badge is hidden
// and its old text is left, since nobody sees it.
void CombinedStore::UpdateNotificationText(engine::Label* text, int64_t count, int maximum) {
    if (!text) {
        return;
    }
    if (count >= 1) {
        text->SetText(LocalizationManager::LocalizeAndReplace(
            count > maximum ? "UI_CombinedStore_NotificationAmountMany" : "UI_CombinedStore_NotificationAmount",
            "${Count}", LocalizationManager::FormatNumber(std::min<int64_t>(count, maximum))));
    }
    if (SceneObject* badge = BadgeOf(text)) {
        badge->SetActive(count >= 1);
    }
}

void CombinedStore::ResetLastPurchaseTracking() {
    lastPurchaseTab.reset();
    lastPurchaseOfferId.clear();
    lastPurchaseIndex.reset();
}

// Remembers the offer, its index and the tab for the next OnLoad. An id that is not in the active
// tab leaves nothing remembered, because the earlier record is cleared first.
void CombinedStore::TryReturnToOfferAfterPurchase(std::string_view offerId) {
    ResetLastPurchaseTracking();
    const int index = IndexOfOfferWithId(activeTab, offerId);
    if (index >= 0) {
        lastPurchaseTab = activeTab;
        lastPurchaseOfferId = offerId;
        lastPurchaseIndex = index;
    }
}

void CombinedStore::SwitchToComicsTab() {
    // Choosing the tab already open does nothing, which keeps the player's scroll position; a real
    // change starts the new list at its top.
    if (activeTab != Tab::Comics) {
        activeTab = Tab::Comics;
        RefreshScroller(true, false);
    }
}

void CombinedStore::SwitchToBundlesTab() {
    if (activeTab != Tab::Bundles) {
        activeTab = Tab::Bundles;
        RefreshScroller(true, false);
    }
}

void CombinedStore::SwitchToVaultsTab() {
    if (activeTab != Tab::Vaults) {
        activeTab = Tab::Vaults;
        RefreshScroller(true, false);
    }
}

void CombinedStore::OnComicOfferJumpLinkClicked(JumpLinkButton* button) {
    if (activeTab != Tab::Comics) {
        return;
    }
    // The listener passes only the button, so its category is found by comparing pointers.
    const auto link = std::ranges::find_if(comicJumpLinks,
                                           [&](const ComicOfferJumpLink& each) { return each.button.Get() == button; });
    if (link == comicJumpLinks.end()) {
        return;
    }
    // The first offer of the category in list order is the scroll target; a category with none
    // leaves both the list and the mark as they were.
    const auto first = std::ranges::find_if(
        comicOffers, [&](const ComicOfferViewWrapper& offer) { return offer.jumpLinkCategory == link->category; });
    if (first == comicOffers.end()) {
        return;
    }
    TryScrollToIndex(static_cast<int>(first - comicOffers.begin()));
    if (ReRecycleScrollingList* list = scrollingList(); list && list->scroller) {
        // Any speed left from a swipe would carry the list past the offer, and Update would take
        // it for the player moving the list and replace the mark set below.
        list->scroller->StopMovement();
    }
    MarkJumpLink(link->category);
}

void CombinedStore::OnBackClicked() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

void CombinedStore::GoBack() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

void CombinedStore::ShowVaultReset(std::string_view offerId) {
    // Comes before the tab check, so the currencies are brought up to date even when the vaults
    // are not on show.
    RefreshCurrencyBar();
    ReRecycleScrollingList* list = scrollingList();
    if (activeTab != Tab::Vaults || !list) {
        return;
    }
    // Each vault offer widget lists TryShowVaultReset as a method.
    for (int i = 0; i < list->Count(); ++i) {
        // Rows without a widget at the moment are passed over. The message goes to each of the
        // others with the offer id, not just to the one that was reset.
        if (const ScrollableElement* widget = list->GetElementAt(i)) {
            engine::SendMessage(widget->Object(), "TryShowVaultReset", {Arg(offerId)});
        }
    }
}

void CombinedStore::StartVaultPull(const SpriteReference& image, bool showComicRewardFlow) {
    RefreshCurrencyBar();
    // The image and the condition are put in place before the transition fires, so that they are
    // ready for whatever it brings up.
    UIVaultReward::QueueVaultPull(image);
    UIManager::SetCondition("CombinedStoreRewardFlow", showComicRewardFlow);
    UIManager::TriggerTransition("VaultReward");
}

void CombinedStore::ShowBundlePurchaseRewards(const CombinedStoreBundleOfferData& offer) {
    RefreshCurrencyBar();
    std::string title;
    std::vector<std::string> ids;
    std::vector<int> amounts;
    std::vector<int> currencies;
    offer.ExtractRewardSummaryData(title, ids, amounts, currencies);
    // Built before the ids are moved into the reward below; afterwards the vector could no longer
    // be relied on to hold them.
    std::string cacheNote = BundleHeroRewardsCacheNote(ids);
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Replaces any summary still pending. Without a game state no summary is stored, yet the
        // transition fires all the same.
        state->activePendingRewardSummary =
            std::make_shared<PlayerReward>(std::move(title), std::move(ids), std::move(amounts), std::move(currencies));
        state->activePendingRewardSummary->description = std::move(cacheNote);
    }
    UIManager::TriggerTransition("PrizeNotification");
}

void CombinedStore::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const CombinedStore::Weights& CombinedStore::GetWeightingDictionary() {
    // The map is filled once and kept. If there is no back button at that moment it stays empty,
    // as the optional already has a value and the search is not repeated.
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        if (TSRButton* back = GetBackButton(this)) {
            _cachedWeightingItems->emplace(back, 2);
        }
    }
    return *_cachedWeightingItems;
}

Routine CombinedStore::AutoGameTestLoop() {
    // The return type is spelled out so that the lambda hands on the cached map by reference; a
    // plain lambda would return a copy. It captures this, so the window has to outlive the loop.
    return RunControllerLoop(this, [this]() -> const Weights& { return GetWeightingDictionary(); });
}

}  // namespace tsr
