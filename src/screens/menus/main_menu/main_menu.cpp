/*
 * Runs the main menu screen, which shows one of two views: the tiles or the chapter select. The
 * logic pushes chapters, offers and canister state in through small methods that pass them on to
 * the containers, so both views are filled whichever one is showing. Each frame runs the logic and
 * then a throttled refresh, whose broadcast shares its event name with the handler that counts the
 * canister down. Loading subscribes to events and release to the pool unsubscribes, so the two
 * must stay paired. Leaving the screen remembers the open view and entering restores it.
 */
#include "screens/menus/main_menu/main_menu.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/label.h"
#include "missions/main_menu_list_chapter_data.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/menus/main_menu/main_menu_quest_tile.h"
#include "screens/menus/main_menu/main_menu_settings.h"
#include "screens/menus/main_menu/main_menu_tiles_container.h"
#include "services/deep_links/deep_link_manager.h"
#include "triggers/conditions/screen_conditions.h"

namespace tsr {

TSR_TYPE(MainMenu, UIMainMenu) {
    TSR_FIELD(tilesContainer);
    TSR_FIELD(chapterSelectContainer);
    TSR_FIELD(backgroundChapterSelect);
    TSR_FIELD(currencyWidget);
    TSR_FIELD(mcNavBar);
    TSR_FIELD(hitShapeFeaturedCharacter);
    // The two labels are the ones the mouse handlers jump to by name, so a label renamed here must
    // be renamed there too.
    TSR_FIELD(featuredBackgroud).Clips("up down");
    TSR_FIELD(btnOptions);
    TSR_FIELD(btnBack);
    TSR_FIELD(navBar);
    TSR_FIELD(canisterFill);
    TSR_FIELD(OrixBankWidget);
    TSR_FIELD(OrixWidgetTimeRemaining);
    TSR_FIELD(OrixBankFullVFX);
    TSR_METHOD(OnOptionsButtonClicked);
    TSR_METHOD(OnBackButtonClicked);
    TSR_METHOD(OnClickOrixBank);
    TSR_METHOD(OnMouseDownFeaturedCharacter);
    TSR_METHOD(OnMouseUpFeaturedCharacter);
    TSR_METHOD(OnMouseOverFeaturedCharacter);
    TSR_METHOD(OnMouseOutFeaturedCharacter);
    TSR_METHOD(SwitchToChapterSelect);
    TSR_METHOD(SwitchToTiles);
}

namespace {

constexpr char kFeatureUnlocked[] = "SCRIPT_OnFeatureUnlocked";
constexpr char kTimedRefresh[] = "SCRIPT_OnTimedRefresh";
constexpr char kStateChanged[] = "SCRIPT_OnMainMenuStateChanged";

// Only raises a flag on the game state. With no game state yet, the event is dropped rather than
// kept for later.
void ForceMapRefresh(EventArgs) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
}

// One callback for the whole program, so that every menu unsubscribes the one it subscribed.
const EventDispatcher::Callback& ForceRefreshCallback() {
    static const EventDispatcher::Callback callback{&ForceMapRefresh};
    return callback;
}

// The deep links' question whether the menu shows its tiles, answered as the tutorials' condition answers it.
bool DeepLinksFindMainMenuTiles() {
    static InMainMenuTilesGameCondition inMainMenuTiles;
    return inMainMenuTiles.Evaluate();
}

bool ChapterSelectFlag() {
    return GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022();
}

}  // namespace

void MainMenu::OnCreate() {
    UIMainMenu::OnCreate();
    // The hook is a free function that holds no menu, so it does not dangle when this menu goes
    // away.
    DeepLinkManager::mainMenuTilesVisible = &DeepLinksFindMainMenuTiles;
    btnOptions->AddListener(Action(this, &MainMenu::OnOptionsButtonClicked));
    btnBack->AddListener(Action(this, &MainMenu::OnBackButtonClicked));
    OrixBankWidget->AddListener(Action(this, &MainMenu::OnClickOrixBank));
}

void MainMenu::OnLoad() {
    // Registered before the base load, so that whatever the load sets off can already find this
    // menu as the live one.
    MainMenuConditionScreen::SetLive(this);
    UIMainMenu::OnLoad();
    featuredBackgroundIdentifier = std::string(MainMenuSettings::FeaturedBackgroundIdentifier().ToString());
    // An empty identifier means there is no featured character to open, so the mouse handlers are
    // switched off. SwitchToTiles repeats this test.
    featuredBackgroundTapDisabled = featuredBackgroundIdentifier.empty();
    // The logic's load may have refreshed already, or may wait for the server: either way the bank button shows the
    // running canister from the first frame, rather than stay hidden until a refresh that may never come.
    OrixBankFullVFX->SetActive(false);
    OrixBankWidget->Object().SetActive(false);
    // Must follow the two hides above: called earlier, a button it had just shown would be hidden
    // again.
    RefreshOrixCanister();
    currencyWidget->UpdateCurrencies();
    EventDispatcher::Subscribe(kFeatureUnlocked, ForceRefreshCallback());
    EventDispatcher::Subscribe(kTimedRefresh, {this, &MainMenu::OnTimedRefresh});
    // Laid out now rather than at the frame's end: what reads the menu's places before then, a touch aimed at a button
    // or the keys' nearest control, finds each button where it is drawn.
    CanvasSystem::RebuildLayout(GetTransform());
}

// Undoes OnLoad. A pooled menu can be loaded again, and without these calls it would keep reacting
// to events while pooled and then subscribe a second time. Each pair of name and callback has to
// match the one given to Subscribe.
void MainMenu::OnReleasedToPool() {
    MainMenuConditionScreen::ClearLive(this);
    UIMainMenu::OnReleasedToPool();
    EventDispatcher::UnSubscribe(kFeatureUnlocked, ForceRefreshCallback());
    EventDispatcher::UnSubscribe(kTimedRefresh, {this, &MainMenu::OnTimedRefresh});
}

void MainMenu::OnDestroy() {
    MainMenuConditionScreen::ClearLive(this);
    UIMainMenu::OnDestroy();
}

void MainMenu::Update() {
    // The logic goes first, so the timed refresh works with what this frame's logic has already
    // changed.
    UpdateLogic(Clock::DeltaTime());
    OnEnterFrame();
}

void MainMenu::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    UIMainMenu::OnEnterState(previous, next, bIsInNextState);
    // With bIsInNextState true the view is left alone. Otherwise the view saved by OnExitState
    // comes back; a menu that has not been left yet goes by the initial value of
    // chapterSelectWasOpen.
    if (!bIsInNextState) {
        if (chapterSelectWasOpen) {
            SwitchToChapterSelect();
        } else {
            SwitchToTiles();
        }
    }
}

void MainMenu::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    UIMainMenu::OnExitState(previous, next, bIsInNextState);
    if (!bIsInNextState) {
        // ActiveSelf reads the container's own flag, so the answer holds even if an object above
        // it is already hidden.
        chapterSelectWasOpen = chapterSelectContainer->Object().ActiveSelf();
    }
}

void MainMenu::OnBindingDown(std::string_view bindingName) {
    UIMainMenu::OnBindingDown(bindingName);
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return;
    }
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
    // Cancel steps back one level: from the chapter select to the tiles, and from the tiles out of
    // the menu. ActiveInHierarchy is asked here because the container must really be on screen,
    // not merely switched on under a hidden parent.
    if (chapterSelectContainer->Object().ActiveInHierarchy() && chapterSelectContainer->IsEnabled()) {
        SwitchToTiles();
    } else {
        UIMainMenu::BackOutOfMainMenu();
    }
}

bool MainMenu::TilesVisible() const {
    return tilesContainer->Object().ActiveSelf();
}

void MainMenu::SwitchToChapterSelect() {
    // Returns early only when both containers already agree. If both are on or both are off, the
    // whole switch runs and puts them right.
    if (!TilesVisible() && chapterSelectContainer->Object().ActiveSelf()) {
        return;
    }
    tilesContainer->Object().SetActive(false);
    if (ChapterSelectFlag()) {
        backgroundChapterSelect->SetActive(true);
    }
    chapterSelectContainer->Show();
    btnOptions->Object().SetActive(false);
    btnBack->Object().SetActive(true);
    // Sent after the containers and buttons are swapped, so a listener that asks TilesVisible gets
    // the new view.
    UIManager::BroadcastEvent(kStateChanged);
    featuredBackgroundTapDisabled = true;
    DeepLinkManager::SetDeepLinkActionState(DeepLinkManager::StateType::PromptPlayer);
}

void MainMenu::SwitchToTiles() {
    if (!chapterSelectContainer->Object().ActiveSelf() && TilesVisible()) {
        return;
    }
    // Hidden without asking ChapterSelectFlag, so the background cannot stay behind if the setting
    // changed while the chapter select was open.
    backgroundChapterSelect->SetActive(false);
    chapterSelectContainer->Hide();
    tilesContainer->Object().SetActive(true);
    tilesContainer->OnMainMenuRefresh();
    btnOptions->Object().SetActive(true);
    btnBack->Object().SetActive(false);
    UIManager::BroadcastEvent(kStateChanged);
    // Recomputed rather than set to false: a menu without a featured character must stay
    // untappable after returning to the tiles.
    featuredBackgroundTapDisabled = featuredBackgroundIdentifier.empty();
    DeepLinkManager::SetDeepLinkActionState(DeepLinkManager::StateType::ActionImmediately);
}

void MainMenu::OnOptionsButtonClicked() {
    UIManager::TriggerTransition("Options");
}

void MainMenu::OnBackButtonClicked() {
    // Needs no check of the view, unlike the cancel binding, because the button is shown by
    // SwitchToChapterSelect and hidden by SwitchToTiles.
    SwitchToTiles();
}

void MainMenu::OnClickOrixBank() {
    UIManager::TriggerTransition("OrixCanisterPopup");
}

void MainMenu::OnMainMenuRefresh() {
    currencyWidget->UpdateCurrencies();
    navBar->Refresh();
    tilesContainer->OnMainMenuRefresh();
    chapterSelectContainer->RefreshTabCTAs();
}

void MainMenu::UpdatePlayerXP(const MainMenuPlayerXPData& data) {
    tilesContainer->UpdatePlayerXP(data);
}

void MainMenu::UpdateDailyReward(const std::string& comicId, bool claimed) {
    tilesContainer->UpdateDailyReward(comicId, claimed);
}

// Offers arrive as a batch: a reset, one AddBundleOffer for each offer, then
// DoneAddingBundleOffers.
void MainMenu::ResetBundleOffers() {
    tilesContainer->ResetBundleOffers();
}

void MainMenu::AddBundleOffer(const CombinedStoreBundleOfferData& offer) {
    tilesContainer->AddBundleOffer(offer);
}

void MainMenu::DoneAddingBundleOffers() {
    tilesContainer->DoneAddingBundleOffers();
}

// Starts a new set of lists. Two groups of two and one chapters arrive as clear, begin, add, add,
// end, begin, add, end, done. Both containers receive the same shared entries, so a change to an
// entry is seen by both.
void MainMenu::ClearChapterLists() {
    chapterSelectContainer->ClearChapterLists();
    tilesContainer->ClearChapters();
}

void MainMenu::BeginChapterList() {
    chapterSelectContainer->BeginChapterList();
    tilesContainer->BeginChapterList();
}

void MainMenu::AddChapterToList(const std::shared_ptr<MainMenuListChapterData>& entry) {
    chapterSelectContainer->AddChapterToList(entry);
    tilesContainer->AddChapterToList(entry);
}

void MainMenu::EndChapterList() {
    // The chapter select gets no end call; for it a list runs until the next BeginChapterList or
    // DoneAddingChapterLists.
    tilesContainer->EndChapterList();
}

void MainMenu::DoneAddingChapterLists() {
    chapterSelectContainer->DoneAddingChapterLists();
    tilesContainer->DoneAddingChapterLists();
}

void MainMenu::ClearChapters() {
    // The tiles have one clear call for both feeds, the same one that ClearChapterLists makes. The
    // chapter select is not touched here.
    tilesContainer->ClearChapters();
}

void MainMenu::AddActiveChapter(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active) {
    chapterSelectContainer->AddActiveChapter(chapter, active);
    tilesContainer->AddActiveChapter(chapter, active);
}

// Expired chapters are accepted from the logic and dropped; neither container hears of them.
void MainMenu::AddExpiredChapter(const MainMenuChapterData&, const MainMenuExpiredChapterData&) {}

void MainMenu::DoneAddingChapters() {
    chapterSelectContainer->DoneAddingChapters();
    tilesContainer->DoneAddingChapters();
}

void MainMenu::UpdateOrixCanisterInfo(bool active, float fill, DateTime expiration, bool showFullEffect) {
    OrixBankWidget->Object().SetActive(active);
    hasActiveBank = active;
    canisterFill->GotoAndStop(fill);
    // Has to be stored before the next call, which works out the remaining time from it.
    OrixBankExpire = expiration;
    WriteOrixTimeRemaining();
    OrixBankFullVFX->SetActive(showFullEffect);
}

void MainMenu::ShowOrixBankWidget() {
    // Leaves hasActiveBank as it is, so a bank shown only through here is not counted down or
    // ended by OnTimedRefresh.
    OrixBankWidget->Object().SetActive(true);
}

void MainMenu::SetOrixMultiplier(bool active) {
    currencyWidget->ToggleOrixMultiplier(active, false);
}

// The canister's end is the server's: the bank counts down to it, and ends it, by the server's time on the device's
// calendar, as the canister itself ends, so that a moved calendar moves both at once.
void MainMenu::WriteOrixTimeRemaining() {
    const double seconds = (OrixBankExpire - GameClient::GetServerTimeOnDeviceClock()).TotalSeconds();
    // The fraction is cut toward zero: 90.7 seconds left are written as 90, and 0.4 seconds past
    // the end as 0, not -1.
    OrixWidgetTimeRemaining->SetText(KelmUtilities::TimeToString(static_cast<int64_t>(std::trunc(seconds))));
}

void MainMenu::OnEnterFrame() {
    const DateTime now = Clock::UtcNow();
    // The first call has no stored time and goes straight through. Later ones wait for the full
    // interval: if it were 1 second, frames 0.4 and 0.8 seconds after a refresh would be skipped,
    // one at 1.2 would refresh, and the next wait would count from there.
    if (lastUpdateTime && (now - *lastUpdateTime).TotalSeconds() < minSecondsBeforeRefresh) {
        return;
    }
    lastUpdateTime = now;
    currencyWidget->UpdateCurrencies();
    UIManager::BroadcastEvent(kTimedRefresh);
}

void MainMenu::OnTimedRefresh(EventArgs) {
    if (!hasActiveBank) {
        return;
    }
    WriteOrixTimeRemaining();
    if (OrixBankExpire <= GameClient::GetServerTimeOnDeviceClock()) {
        // Cleared before OnOrixCanisterExpired, so the expiry is reported once for each bank, and
        // a new bank set during that call is not wiped out afterwards.
        hasActiveBank = false;
        OrixBankWidget->Object().SetActive(false);
        OnOrixCanisterExpired();
    }
}

void MainMenu::OnMouseDownFeaturedCharacter(bool pressed) {
    if (featuredBackgroundTapDisabled) {
        return;
    }
    // Remembered so that OnMouseOverFeaturedCharacter can pick the matching look while the button
    // is held.
    featuredBackgroundClicking = pressed;
    featuredBackgroud->GotoAndStopByLabel(pressed ? "down" : "up", 0);
}

void MainMenu::OnMouseOverFeaturedCharacter() {
    if (!featuredBackgroundTapDisabled) {
        featuredBackgroud->GotoAndStopByLabel(featuredBackgroundClicking ? "down" : "up", 0);
    }
}

void MainMenu::OnMouseOutFeaturedCharacter() {
    if (!featuredBackgroundTapDisabled) {
        // Moving off forgets the press: press, leave and return shows "up", not "down".
        featuredBackgroundClicking = false;
        featuredBackgroud->GotoAndStopByLabel("up", 0);
    }
}

void MainMenu::OnMouseUpFeaturedCharacter() {
    if (featuredBackgroundTapDisabled) {
        return;
    }
    featuredBackgroud->GotoAndStopByLabel("up", 0);
    // The character is handed over before the transition is triggered, so that what the transition
    // opens can find it.
    UIUtilities::SetGameStateDataForUnownedCharacter(featuredBackgroundIdentifier, false, false);
    UIManager::TriggerTransition("FeaturedCharacterClick");
    featuredBackgroundClicking = false;
}

}  // namespace tsr
