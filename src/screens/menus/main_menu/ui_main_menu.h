#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/ui/generic_window.h"
#include "content/records/orix_records.h"
#include "core/events/event_dispatcher.h"

namespace tsr {

class MainMenu;
class PlayerData;
class PlayerXPState;
class SeasonPassBaseData;

// The player's level as the tiles face shows it.
struct MainMenuPlayerXPData {
    MainMenuPlayerXPData() = default;
    explicit MainMenuPlayerXPData(const PlayerXPState& state);

    int currentLevel = 0;
    int XPTowardsNextLevel = 0;
    int requiredXPForNextLevel = 0;
    bool isMaxLevel = false;
    bool hasPendingLevelUp = false;
};

// The logic of the main menu, the hub from which the player reaches chapters, events, the store, the roster, the
// alliance and quests. While it is the top window it surfaces, one a frame, the popups and transitions that the rest of
// the game left pending; on request it rebuilds what its faces show.
class UIMainMenu : public GenericWindow<MainMenu, UIMainMenu> {
public:
    // The pace of the reward queues.
    static constexpr float throttledUpdateTime = 1.0f / 15.0f;
    static constexpr float WaitForEntranceClip = 10;

    void OnLoad() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnReleasedToPool() override;

    // Rebuilds the chapters, offers, daily reward and canister, or opens the current chapter's map.
    void Refresh();
    void RefreshPlayerXP();
    void RefreshDailyReward();
    void RefreshBundleOffers();
    void RefreshOrixCanister();
    void RefreshOrixMultiplier();
    // The chapter lists, or the older per-chapter layout while the chapter select of 2022 is off.
    void RefreshChapterData();
    void DeprecatedRefreshChapterData();

    // Makes the chapter the current one and opens its map; the chapter buttons and lists call it.
    void SelectActiveChapter(std::string_view chapterId);
    void SelectExpiredChapter(std::string_view leaderboardGuid);
    void OnOrixCanisterExpired();
    void PlayerXPUpdated(EventArgs arguments);

    // Whether the menu may open a popup now: it is on top, and nothing else holds the player.
    bool ShouldCheckForPopupsAndTransitions();
    static bool ShouldCheckForPopupsAndTransitions(const Window& window);

    void OnDailyBundlesChanged(EventArgs arguments = {});
    void OnStoreBundlesRefreshed();
    void PlayerLevelUpdated();
    void OnPendingCampaignsUpdated(EventArgs arguments);

    // Quits the game.
    static void BackOutOfMainMenu();

protected:
    // The logic's share of each frame; the view runs it first.
    void UpdateLogic(float deltaTime);

    bool showingAwardedComics = false;
    // Newly opened: the first popup that the gate lets through may be what an earlier session left on its cards.
    bool claimMissedRewardsOnTop = false;
    // Each showing of the menu offers the day's VIP reward once, in its turn among the popups: the comics awarded
    // before it come first, as the popup's own claim shows a comic on the same page.
    bool vipRewardOfferPending = false;
    // A refresh that an awarded comic's page cut short, to run again once the menu is back on top.
    bool refreshWhenBack = false;
    // The bundle tile was left hidden until the store's first prices come.
    bool bundleOffersAwaitPrices = false;
    std::optional<float> bundleOffersAwaitSince;
    // The offers were last gathered before the store's prices had come.
    bool refreshedBeforePrices = false;
    static constexpr float kSecondsToWaitForPrices = 3;
    bool BundleOffersWaitForPrices() const;
    bool ShownBundleOfferTurned();
    std::string turnedBundleOffer;
    bool hasTriedToShowInterstitial = false;
    // What the last refresh drew of the things that end with time.
    struct TimedFaces {
        bool vip = false;
        bool dailyRewardReceived = false;
        const SeasonPassBaseData* seasonPass = nullptr;
        bool operator==(const TimedFaces&) const = default;
    };
    static TimedFaces TimedState(const PlayerData& player);
    std::optional<TimedFaces> refreshedAs;
    // The canister as the bank last drew it; none before the first drawing.
    std::optional<OrixCanisterInfo> shownOrixCanister;
    bool OrixCanisterChanged() const;
    float timeSinceLastThrottledUpdate = 0;
    bool playingEntranceClipWithPriority = false;
    float startedPlayingEntranceClipAt = 0;

private:
    TSR_REFLECTED(UIMainMenu);

    // True when a row fired: the rest of the frame waits.
    bool ChoosePopup();
    void HandOverJoinedEvent();
};

}  // namespace tsr
