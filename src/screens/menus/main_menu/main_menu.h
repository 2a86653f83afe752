#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ui/auto_game_test.h"
#include "engine/time/date_time.h"
#include "screens/menus/main_menu/ui_main_menu.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class MainMenuChapterSelectContainer;
class MainMenuFeatureUnlockButton;
class MainMenuNavBar;
class MainMenuTilesContainer;
class SimpleAnimator;
class TSRButton;
class CombinedStoreBundleOfferData;
struct MainMenuActiveChapterData;
struct MainMenuChapterData;
struct MainMenuExpiredChapterData;
struct MainMenuListChapterData;

// The main menu as the player sees it: two faces, the tiles and the chapter select, of which one shows at a time, under
// the navigation bar, the currency widget, the Orix bank button and an options or back button. While it exists, it
// answers the tutorials' and quests' conditions on which face shows.
class MainMenu : public UIMainMenu, public IAutoGameTestController, public MainMenuConditionScreen {
public:
    // The pace of the timed refresh that redraws every countdown of the menu.
    static constexpr double minSecondsBeforeRefresh = 1;

    void OnLoad() override;
    void Update() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SwitchToChapterSelect();
    void SwitchToTiles();
    bool TilesVisible() const override;
    MainMenuChapterSelectContainer* ChapterSelect() const { return chapterSelectContainer.Get(); }
    MainMenuTilesContainer* Tiles() const { return tilesContainer.Get(); }

    void OnOptionsButtonClicked();
    void OnBackButtonClicked();
    void OnClickOrixBank();
    void OnMainMenuRefresh();

    void UpdatePlayerXP(const MainMenuPlayerXPData& data);
    void UpdateDailyReward(const std::string& comicId, bool claimed);
    void ResetBundleOffers();
    void AddBundleOffer(const CombinedStoreBundleOfferData& offer);
    void DoneAddingBundleOffers();

    // The chapter lists, passed on to both faces.
    void ClearChapterLists();
    void BeginChapterList();
    void AddChapterToList(const std::shared_ptr<MainMenuListChapterData>& entry);
    void EndChapterList();
    void DoneAddingChapterLists();
    void ClearChapters();
    void AddActiveChapter(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active);
    void AddExpiredChapter(const MainMenuChapterData& chapter, const MainMenuExpiredChapterData& expired);
    void DoneAddingChapters();

    void UpdateOrixCanisterInfo(bool active, float fill, DateTime expiration, bool showFullEffect);
    void SetOrixMultiplier(bool active);
    // Shows the Orix bank button, whatever the canister says.
    void ShowOrixBankWidget();

    // The featured character's touch area.
    void OnMouseDownFeaturedCharacter(bool pressed);
    void OnMouseUpFeaturedCharacter();
    void OnMouseOverFeaturedCharacter();
    void OnMouseOutFeaturedCharacter();

    void OnTimedRefresh(EventArgs arguments);

    // The play-tester's side.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    // Built on the first request and kept; the loop weights the chapter lists on a copy.
    const Weights& GetMenuWeightingDictionary();
    // Every active feature-gated button under the window: unlocked ones up, locked ones down.
    void UpdateFeatureUnlockButtonValues(Weights* weights, float unlockedMultiplier, float lockedMultiplier);

    // Which face showed when the menu last closed; for the whole run.
    static inline bool chapterSelectWasOpen = false;

private:
    TSR_REFLECTED(MainMenu);

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnterFrame();
    void WriteOrixTimeRemaining();

    std::unique_ptr<AutoGameTestRecordData_Empty> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> _cachedWeightingItems;
    Ref<MainMenuTilesContainer> tilesContainer;
    Ref<MainMenuChapterSelectContainer> chapterSelectContainer;
    Ref<SceneObject> backgroundChapterSelect;
    Ref<MainMenuNavBar> mcNavBar;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SceneObject> hitShapeFeaturedCharacter;
    Ref<SimpleAnimator> featuredBackgroud;
    Ref<TSRButton> btnOptions;
    Ref<TSRButton> btnBack;
    bool featuredBackgroundTapDisabled = false;
    std::string featuredBackgroundIdentifier;
    bool featuredBackgroundClicking = false;
    Ref<MainMenuNavBar> navBar;
    Ref<SimpleAnimator> canisterFill;
    Ref<TSRButton> OrixBankWidget;
    Ref<engine::Label> OrixWidgetTimeRemaining;
    Ref<SceneObject> OrixBankFullVFX;
    bool hasActiveBank = false;
    DateTime OrixBankExpire;
    std::optional<DateTime> lastUpdateTime;
};

}  // namespace tsr
