#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/time/date_time.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ChapterCover;
class ChapterTextBanner;
class PostEventResults;
class SimpleAnimator;
class TSRButton;
struct MainMenuListChapterData;

// A small numbered button of a chapter list, which selects one of the list's chapters.
class MainMenuChapterListButton : public OssaBehaviour {
public:
    enum class ButtonType { Home, Locked, Number };
    enum class ButtonState { Active, Default, Disabled };
    using ClickCallback = Delegate<void(MainMenuChapterListButton&)>;

    // One look of the button: shown for its type and state.
    struct ClipEntity {
        ButtonType type = ButtonType::Home;
        ButtonState state = ButtonState::Active;
        Ref<SceneObject> obj;
        Ref<engine::Label> txtNumber;
    };

    // Does nothing when all three are as stored.
    void Configure(ButtonType type, ButtonState state, int number);
    void SetSelected(bool selected);
    void SetClickedCallback(ClickCallback callback) { clickCallback = callback; }
    void OnClick();

    ButtonType buttonType = ButtonType::Home;
    ButtonState buttonState = ButtonState::Active;
    int number = 0;
    std::map<ButtonState, std::string> buttonStateToString;  // Made empty; no look reads it.
    std::vector<ClipEntity> buttonStateClips;
    Ref<SceneObject> selectedOverlay;
    Ref<TSRButton> btnManager;

private:
    TSR_REFLECTED(MainMenuChapterListButton);

    void OnCreate() override;

    ClickCallback clickCallback;
};

// One group of the main menu's chapters: the cover of the selected chapter with its status, and a row of buttons that
// switch between the group's chapters.
class ChapterListWidget : public OssaBehaviour {
public:
    using Item = MainMenuChapterSelectContainer::ChapterListWidgetData;

    enum class EngagementState {
        EventIsComingSoon,
        EventIsJoinableButNeedsToBeJoined,
        ChapterIsVisFlagLocked,
        ChapterIsVisFlagLockedAndMissionLocked,
        ChapterIsMissionLocked,
        ChapterIsEnterableButMissionsCannotBeReplayed,
        ChapterIsExpired,
        ChapterIsNotValid,
        ChapterIsEnterable,
    };

    // A chapter's state, with the time that goes with it (`first`) and the other one that can change it (`second`).
    struct Engagement {
        EngagementState state = EngagementState::ChapterIsEnterable;
        DateTime first;
        DateTime second;
    };

    void Clear();
    void AddChapter(const std::shared_ptr<MainMenuListChapterData>& entry);
    void DoneAddingChapters();
    void ForceShowOnlyChapterAtIndex(int index);
    void PostInitializeUIRefresh();
    void SetPerformTimeBasedUpdates(bool enabled) { performTimeBasedUpdates = enabled; }
    void SetName(std::string_view name);
    // Whether `left` is shown before `right`.
    static bool Compare(const Item& left, const Item& right);

    DateTime GetStartTime(int index) const;
    DateTime GetEndTime(int index) const;
    // The chapter of this list that is the event around chapter `index`, or null.
    const MainMenuListChapterData* GetParent(int index) const;
    Engagement GetChapterEngagementState(int index, DateTime now) const;
    void RecordChapterStates(DateTime now);
    void SelectChapterAtIndex(int index);
    void OnChapterCoverSelected(std::string_view chapterId);
    void OnChapterListButtonSelected(MainMenuChapterListButton& button);
    void OnTimedRefresh(EventArgs);

    int SelectedChapterIndex() const { return selectedChapterIndex; }
    const std::vector<EngagementState>& ChapterStates() const { return chapterStates; }
    DateTime NextTimeAnyChapterStateWillChange() const { return nextTimeAnyChapterStateWillChange; }
    const std::vector<MainMenuChapterListButton*>& ChapterListButtons() const { return chapterListButtons; }

    bool performTimeBasedUpdates = false;
    std::vector<std::shared_ptr<MainMenuListChapterData>> chapterData;

private:
    TSR_REFLECTED(ChapterListWidget);

    void OnEnable() override;
    void OnDisable() override;

    const MainMenuListChapterData* Selected() const;
    void ConfigureList();
    void UpdateChapterCoverEngagementStateDependentUI(DateTime now);
    void UpdateLockMessageTime(DateTime now);
    void UpdateTimeLeft(DateTime now);
    void UpdateShieldTimer(DateTime now);
    void UpdateChapterButtonStatesAndCTAs();
    void UpdateSeasonBanner(const MainMenuListChapterData& chapter);
    void UpdateOverlays(const MainMenuListChapterData& chapter);
    void UpdateScoreBanners(const MainMenuListChapterData& chapter);
    void UpdatePostEventResults(const MainMenuListChapterData& chapter);

    Ref<MainMenuChapterListButton> chapterListButtonTemplate;
    Ref<SceneObject> scrollArea;
    Ref<SceneObject> scrollerContents;
    Vec2 desiredBoundsSeason{0, 0};
    int selectedChapterIndex = -1;
    DateTime lastUpdateTime;
    DateTime nextTimeAnyChapterStateWillChange;
    std::vector<EngagementState> chapterStates;
    std::vector<DateTime> chapterNextStateChangeTimes;
    bool forceShowOnlyOneChapter = false;
    // The engagement message, as its parts: it is put together from them in the language shown, with the time left.
    struct LockMessage {
        std::string token;
        std::string missions;
        std::string chapterNameToken;
    } localizedLockMessageNeedingTime;
    Ref<SceneObject> engagementMessageDarkBackground;
    Ref<engine::Label> txtEngagementMessage;
    Ref<ChapterCover> chapterCover;
    Ref<SceneObject> previewRewards;
    Ref<ChapterTextBanner> players;
    Ref<ChapterTextBanner> timeLeft;
    Ref<SceneObject> shieldIcon;
    Ref<SceneObject> chapterCoverCTA;
    std::vector<MainMenuChapterListButton*> chapterListButtons;
    Ref<SimpleAnimator> content;
    Ref<SceneObject> seasonBannerContainer;
    Ref<engine::Label> txtSeasonTitle;
    Ref<Transform> seasonBannerBMPContainer;
    Ref<engine::Image> bpmSeasonBanner;
    // Each overlay of the chapter is a copy of the placeholder under `overlays`.
    Ref<Transform> overlays;
    Ref<engine::Image> overlaysPlaceHolder;
    std::vector<Ref<SceneObject>> overlayImages;
    Ref<ChapterTextBanner> allianceRank;
    Ref<ChapterTextBanner> allianceScore;
    Ref<ChapterTextBanner> genericProgress;
    Ref<ChapterTextBanner> rewardsEarned;
    Ref<ChapterTextBanner> missionsComplete;
    // The icon of the chapter's leaderboard type.
    Ref<engine::Image> resourceIcon;
    Ref<PostEventResults> postEventResults;
};

}  // namespace tsr
