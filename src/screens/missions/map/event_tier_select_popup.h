#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/base/delegate.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class EventOffsetSelectPopup;
class EventTierSelectPopup;
class Leaderboard;
class SimpleAnimator;
class TSRButton;
struct LeaderboardTier;

// Whether a player of `level` may play an event's tier: at least its requirement, and at most its maximum when it has
// one (a maximum below 1 is none).
bool TierLevelRequirementMet(const LeaderboardTier& tier, int level);

// One tier row of the tier popup: the tier, the levels it takes, what it pays and its featured reward.
class TierSelectionWidget : public OssaBehaviour {
public:
    struct TierEntry {
        int tier = 0;
        int levelRequirement = 0;
        int maxAllowedLevel = 0;
        bool levelReqMet = false;
        std::string levelReqOverride;
        std::string rewardDetail;
        std::string levelDescription;
        std::shared_ptr<ComicWidgetSmallConfig> comicWidgetConfig;
    };
    using Callback = Delegate<void(SceneObject&)>;

    // The level text: "none" for a tier that any level may play.
    static std::string LevelReqString(const TierEntry& entry);

    void SetTier(const TierEntry& entry);
    void SetSelected(bool value);
    void UpdateFrame();
    void SetCallback(Callback value) { callback = value; }
    void OnClicked();

    int tier = 0;
    bool levelReqMet = false;
    bool selected = false;
    Ref<SimpleAnimator> thisAnim;  // "Selected", "Default", "Disabled"
    Ref<engine::Label> tierLabel, levelReqLabel, rewardDetailLabel1, rewardDetailLabel2;
    Ref<SimpleAnimator> rewardDetail;  // "OneDescription", "TwoDescription"
    Ref<ComicCoverWidget> comicCover;
    Ref<TSRButton> btn;

private:
    TSR_REFLECTED(TierSelectionWidget);

    void OnCreate() override;

    Callback callback;
};

// The rows of the tier popup, in a scrolled rectangle.
struct TierSelectionPanel {
    Ref<Transform> content;
    Ref<engine::ScrollView> scrollRect;
    std::vector<Ref<TierSelectionWidget>> tierSelectionWidgets;
    Ref<TierSelectionWidget> rowTemplate;
    int entries = 0;
};

// The choice of an event's tier, by player level, before the player joins the event. "SelectEventTier" opens it; it
// sends the choice, or leads on to the offset popup ("OffsetSelect") when the event has offsets. Its logic half.
class UIEventTierSelectPopup : public GenericWindow<EventTierSelectPopup, UIEventTierSelectPopup> {
public:
    void OnLoad() override;

    void SelectedEventTier(int iTier);
    void HighlightedTier(int iTier) { currentlySelectedTier = iTier; }
    void PreviewEventRewards();

    int CurrentlySelectedTier() const { return currentlySelectedTier; }

protected:
    const Leaderboard* FindLeaderboard() const;

    std::string leaderboardChapter;
    std::string leaderboardGuid;
    int currentlySelectedTier = -1;

private:
    TSR_REFLECTED(UIEventTierSelectPopup);
};

// What the views of the tier popup and the offset popup share: the popup that plays in and out, the event's name and
// picture over the list that slides in under them, and the buttons Dismiss, Continue and Event Rewards. `TView` says
// whether its logic has given all its rows (`DataAdded`) and builds them (`InitializeScroller`) once the popup is open.
template <class TView, class TLogic>
class EventSelectPopupView : public TLogic {
public:
    void OnBindingDown(std::string_view binding) override;

    // Called by the logic while it loads: the whole entrance, or, coming from the other popup, the popup at once open
    // with the list sliding in.
    void StartOpening(bool fullAnimation);

    void OnClickedDismiss();
    void OnClickedEventRewards();
    void OnOpenAnimComplete();
    void OnCloseAnimComplete();

    bool Closing() const { return closing; }

protected:
    void OnCreate() override;

    // Listens to the popup's clips, `slidOut` at the end of the sliding panel's "AnimOut", resets the view and loads
    // the logic.
    void LoadView(void (TView::*slidOut)());
    // Hides the event's name, shadow and picture and the sliding panel, and forgets the popup's progress.
    void ResetFrame();
    void ShowEventName(std::string_view name);
    void ShowEventImage(const SpriteReference& image);
    // What slides in when the popup opens at once: the list, and what `TView` adds to it.
    void SlideIn();
    void TryInitializeScroller();
    // Plays the popup out, once however often it is asked.
    void Close();

    bool closing = false;
    bool openComplete = false;
    bool initScrollerComplete = false;
    Ref<SimpleAnimator> top;                     // "AnimIn", "AnimOut", "Open"
    Ref<SimpleAnimator> topContentSlidingPanel;  // "AnimIn", "AnimOut", "Still"
    Ref<engine::Label> eventName, eventNameShadow;
    Ref<engine::Image> eventImage;
    Ref<TSRButton> btnDismiss, btnContinue, btnEventRewards;

private:
    TView& AsView() { return static_cast<TView&>(*this); }
};

// The view of the tier popup. Its template is "map/event_tier_select_popup".
class EventTierSelectPopup : public EventSelectPopupView<EventTierSelectPopup, UIEventTierSelectPopup> {
public:
    using TierEntry = TierSelectionWidget::TierEntry;

    void OnLoad() override;

    // Called by the logic while it loads.
    void ResetView();
    void SetEventData(std::string_view name, const SpriteReference* image);
    void AddTierData(const TierEntry& entry);
    void SetInitiallySelectedTier(int tier) { initiallySelectedTier = tier; }
    void CompleteAddingTierData();

    void OnClickedContinue();
    void OnTierTapped(SceneObject& row);
    // The list slides away before the offset popup opens.
    void SlideOut();
    void OnSlideOutComplete();

    const std::vector<TierEntry>& TierEntries() const { return tierEntries; }
    const std::vector<Ref<TierSelectionWidget>>& Rows() const { return tierSelectionPanel.tierSelectionWidgets; }

private:
    TSR_REFLECTED(EventTierSelectPopup);
    friend class EventSelectPopupView<EventTierSelectPopup, UIEventTierSelectPopup>;

    bool DataAdded() const { return addTierDataComplete; }
    void InitializeScroller();
    Routine TryScrollToIndex(int index, float addedOffset);

    std::vector<TierEntry> tierEntries;
    TierSelectionPanel tierSelectionPanel;
    int initiallySelectedTier = -1;
    bool addTierDataComplete = false;
    RoutineHandle scrollRoutine;
};

// One start time of the offset popup: when that copy of the event ends, and how long until it starts or ends.
class OffsetSelectionWidget : public OssaBehaviour {
public:
    struct OffsetEntry {
        int ID = 0;  // The offset's index in its leaderboard.
        std::string endTime;
        std::string relativeTime;
    };
    using Callback = Delegate<void(OffsetSelectionWidget&)>;

    void SetEntry(const OffsetEntry& entry);
    void SetRelativeTime(std::string_view text);
    void SetSelected(bool value);
    void SetCallback(Callback value) { callback = value; }
    void OnClicked();

    int ID = 0;
    bool selected = false;
    Ref<SceneObject> highlight;
    Ref<engine::Label> endTimeLabel, relativeTimeLabel;
    Ref<TSRButton> top;

private:
    TSR_REFLECTED(OffsetSelectionWidget);

    void OnCreate() override;

    Callback callback;
};

// The rows of the offset popup.
struct OffsetSelectionPanel {
    Ref<Transform> mc;
    std::vector<Ref<OffsetSelectionWidget>> offsetSelectionWidgets;
    Ref<OffsetSelectionWidget> rowTemplate;
    int numButtons = 0;
};

// The choice of when an event runs for the player, among copies of it shifted in time. "SelectEventEndTime" opens it;
// "Done" closes it with the choice sent. Its logic half.
class UIEventOffsetSelectPopup : public GenericWindow<EventOffsetSelectPopup, UIEventOffsetSelectPopup> {
public:
    // "Starts in" or "time left", with days only for a span of a day or more.
    static std::string RelativeTimeText(const DateTime& startTime, const DateTime& endTime, DateTime now);

    void OnLoad() override;

    void SelectedEventOffsetID(int nID);
    void ChangeTier();
    void PreviewEventRewards();

    int Tier() const { return tier; }

protected:
    const Leaderboard* FindLeaderboard() const;
    void RefreshTimes();

    std::string leaderboardChapter;
    std::string leaderboardID;
    int tier = 0;
    float secondsSinceLastUpdate = 0;

private:
    TSR_REFLECTED(UIEventOffsetSelectPopup);

    void Update() override;
};

// The view of the offset popup. Its template is "map/event_offset_select_popup".
class EventOffsetSelectPopup : public EventSelectPopupView<EventOffsetSelectPopup, UIEventOffsetSelectPopup> {
public:
    using OffsetEntry = OffsetSelectionWidget::OffsetEntry;

    void OnLoad() override;

    // Called by the logic while it loads.
    void ResetView();
    void SetEventData(std::string_view name, std::string_view currentTime, int tierCount, int tier);
    void SetEventImage(const SpriteReference& image);
    void SetCurrentTime(std::string_view text);
    void AddOffsetData(const OffsetEntry& entry);
    void SetRelativeTime(int id, std::string_view text);
    void CompleteAddingOffsetData();

    void OnClickedContinue();
    void OnClickedChangeTier();
    void OnOffsetTapped(OffsetSelectionWidget& row);
    void OnChangeTierAnimComplete();

    const std::vector<OffsetEntry>& OffsetEntries() const { return offsetEntry; }
    const std::vector<Ref<OffsetSelectionWidget>>& Rows() const { return offsetSelectionPanel.offsetSelectionWidgets; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(EventOffsetSelectPopup);
    friend class EventSelectPopupView<EventOffsetSelectPopup, UIEventOffsetSelectPopup>;

    bool DataAdded() const { return addOffsetDataComplete; }
    void SlideIn();
    void InitializeScroller();

    std::vector<OffsetEntry> offsetEntry;
    OffsetSelectionPanel offsetSelectionPanel;
    bool addOffsetDataComplete = false;
    Ref<SimpleAnimator> topContentTierInfo;  // "AnimIn", "AnimOut"
    Ref<SimpleAnimator> topContent;          // "Tiers", "NoTiers"
    Ref<SceneObject> loadingPanel;
    Ref<engine::Label> currentTimeLabel, selectedTierLabel, selectedTierShadowLabel;
    Ref<TSRButton> btnChangeTier;
};

extern template class EventSelectPopupView<EventTierSelectPopup, UIEventTierSelectPopup>;
extern template class EventSelectPopupView<EventOffsetSelectPopup, UIEventOffsetSelectPopup>;

}  // namespace tsr
