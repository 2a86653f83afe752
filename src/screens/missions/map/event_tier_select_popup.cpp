/*
 * Runs the two popups through which a player enters an event: one picks a tier, the other one of
 * the event's time offsets. Each has a logic class, whose OnLoad reads the chapter and tier left
 * in GameStateData, and a view that collects entries and turns them into rows. The rows are built
 * once both the opening animation and the data are done, whichever comes first. The popups lead to
 * each other through GameStateData, two UIManager conditions and transitions. An event without
 * offsets is entered from the tier popup directly.
 */
#include "screens/missions/map/event_tier_select_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/mission_replies.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(TierSelectionWidget, OssaBehaviour) {
    TSR_FIELD(thisAnim).Clips("Selected Default Disabled");
    TSR_FIELD(rewardDetail).Clips("OneDescription TwoDescription");
    TSR_FIELDS(tierLabel, levelReqLabel, rewardDetailLabel1, rewardDetailLabel2, comicCover, btn);
}

TSR_TYPE(TierSelectionPanel) {
    TSR_FIELDS(content, scrollRect, rowTemplate);
}

TSR_TYPE(UIEventTierSelectPopup, Window) {}

TSR_TYPE(EventTierSelectPopup, UIEventTierSelectPopup) {
    TSR_FIELD(tierSelectionPanel);
    TSR_FIELD(top).Clips("AnimIn AnimOut Open");
    // "Still" is where InitializeScroller parks the panel while it adds the rows; the other two
    // are the slides in and out.
    TSR_FIELD(topContentSlidingPanel).Clips("AnimIn AnimOut Still");
    TSR_FIELDS(eventName, eventNameShadow, eventImage, btnDismiss, btnContinue, btnEventRewards);
}

TSR_TYPE(OffsetSelectionWidget, OssaBehaviour) {
    TSR_FIELDS(highlight, endTimeLabel, relativeTimeLabel, top);
}

TSR_TYPE(OffsetSelectionPanel) {
    TSR_FIELDS(mc, rowTemplate);
}

TSR_TYPE(UIEventOffsetSelectPopup, Window) {}

TSR_TYPE(EventOffsetSelectPopup, UIEventOffsetSelectPopup) {
    TSR_FIELD(offsetSelectionPanel);
    TSR_FIELD(top).Clips("AnimIn AnimOut Open");
    TSR_FIELD(topContentSlidingPanel).Clips("AnimIn AnimOut Still");
    TSR_FIELD(topContentTierInfo).Clips("AnimIn AnimOut");
    TSR_FIELD(topContent).Clips("Tiers NoTiers");
    TSR_FIELDS(loadingPanel, eventName, eventNameShadow, currentTimeLabel, selectedTierLabel, selectedTierShadowLabel,
               eventImage, btnDismiss, btnContinue, btnEventRewards, btnChangeTier);
}

namespace {

// The share of a clip at which its listener is called, so the next step begins slightly before the
// clip has ended.
constexpr float kOpenEvent = 0.9f;

GameStateData& TheGameState() {
    return Deref(GameStateData::GetInstance());
}

std::shared_ptr<Leaderboard> LeaderboardOfChapter(std::string_view chapter) {
    const EventsManager* events = EventsManager::GetInstance();
    return events ? events->GetChapterLeaderboard(chapter) : nullptr;
}

// The guid is compared because a chapter's leaderboard can be replaced by another run while a
// popup is open; the old choice must not be applied to the new run. The pointer owns nothing, so
// callers look it up anew for each action and do not keep it.
const Leaderboard* ValidLeaderboard(const std::string& guid, const std::string& chapter) {
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOfChapter(chapter);
    return leaderboard && leaderboard->IsValid() && leaderboard->guid == guid ? leaderboard.get() : nullptr;
}

// The chapter's button picture, or null when the chapter is not known.
const SpriteReference* ChapterImage(std::string_view chapterId) {
    const MissionManager* missions = MissionManager::GetInstance();
    const Chapter* chapter = missions ? missions->GetChapter(chapterId) : nullptr;
    return chapter ? &chapter->GetButtonImagePath() : nullptr;
}

void PlayBackSound() {
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
}

void SetShown(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

// Plays `label` and calls `method` at 0.9 of it, once for each showing of a pooled window.
template <class T>
void OnClipEvent(SimpleAnimator& animator, std::string_view label, T* target, void (T::*method)()) {
    const SimpleAnimator::EventCallback callback{target, method};
    // A pooled window loads again with the same animator. Without the removal each showing would
    // add one more listener, and one clip would call the method several times.
    animator.RemoveEventListener(label, callback);
    animator.AddAnimationEvent(label, callback, kOpenEvent);
}

// Opens the event's rewards on the leaderboards screen, which comes back to this popup at `tier`.
void PreviewRewards(const Leaderboard* leaderboard, int tier) {
    if (!leaderboard) {
        return;
    }
    GameStateData& state = TheGameState();
    state.leaderboardsMainLeaderboardGuid = leaderboard->guid;
    // The popup's OnLoad takes the chapter out of the state, so both values are written back here.
    // Without a chapter the returning popup would find no leaderboard and leave with "Done".
    state.eventOffsetSelectPopupTier = tier;
    state.eventOffsetSelectPopupChapter = leaderboard->chapter;
    UIManager::TriggerTransition("Leaderboards");
}

std::string OffsetTime(DateTime time, std::string_view token) {
    std::string text;
    UIMovieHelpers::ConvertWorldTimeToLocalHumanReadableString(time, token, text);
    return text;
}

}  // namespace

// Both ends are included, and a maximum below 1 means no upper limit. For levels 20 to 40, level
// 20 and level 40 pass and 41 does not; with a maximum of 0, every level from 20 up passes.
bool TierLevelRequirementMet(const LeaderboardTier& tier, int level) {
    return level >= tier.levelRequirement && (tier.maxAllowedLevel < 1 || level <= tier.maxAllowedLevel);
}

// The popups' shared view.

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnCreate() {
    TLogic::OnCreate();
    btnDismiss->AddListener(TSRButtonActionEmpty({this, &EventSelectPopupView::OnClickedDismiss}));
    // Continue is bound to the concrete popup, since each has its own handler for it; dismiss and
    // rewards work the same in both.
    btnContinue->AddListener(TSRButtonActionEmpty({&AsView(), &TView::OnClickedContinue}));
    btnEventRewards->AddListener(TSRButtonActionEmpty({this, &EventSelectPopupView::OnClickedEventRewards}));
}

// Order matters here: listeners first, then the reset, then the logic's OnLoad. That OnLoad starts
// the opening and adds the entries, so a reset after it would wipe them out. slidOut is the
// popup's own step after its content has slid away.
template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::LoadView(void (TView::*slidOut)()) {
    OnClipEvent(*top, "AnimIn", this, &EventSelectPopupView::OnOpenAnimComplete);
    OnClipEvent(*top, "AnimOut", this, &EventSelectPopupView::OnCloseAnimComplete);
    OnClipEvent(*topContentSlidingPanel, "AnimOut", &AsView(), slidOut);
    AsView().ResetView();
    TLogic::OnLoad();
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::ResetFrame() {
    SetShown(eventImage, false);
    SetShown(eventName, false);
    SetShown(eventNameShadow, false);
    SetShown(topContentSlidingPanel, false);
    // The flags outlive a showing of a pooled window. If closing stayed true, the buttons would
    // not react; if initScrollerComplete did, no rows would be built.
    closing = openComplete = initScrollerComplete = false;
}

// The full animation is for arriving from elsewhere. Coming from the other popup, the frame
// appears already open and just the content slides in.
template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::StartOpening(bool fullAnimation) {
    if (fullAnimation) {
        top->GotoAndPlayByLabel("AnimIn");
        return;
    }
    top->GotoAndPlayByLabel("Open");
    AsView().SlideIn();
    // Called by hand, because "AnimIn" of the top clip, which normally triggers it, is not played
    // on this path.
    OnOpenAnimComplete();
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::SlideIn() {
    SetShown(topContentSlidingPanel, true);
    topContentSlidingPanel->GotoAndPlayByLabel("AnimIn");
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::ShowEventName(std::string_view name) {
    eventName->SetText(name);
    eventNameShadow->SetText(name);
    SetShown(eventName, true);
    SetShown(eventNameShadow, true);
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::ShowEventImage(const SpriteReference& image) {
    AssetReferenceLoader::SetSprite(*eventImage, image);
    SetShown(eventImage, true);
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnOpenAnimComplete() {
    openComplete = true;
    TryInitializeScroller();
}

// Reached from two sides, the end of the opening and the end of the data, and it acts on whichever
// comes second. The last flag keeps a further call from building the rows twice.
template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::TryInitializeScroller() {
    if (openComplete && AsView().DataAdded() && !initScrollerComplete) {
        initScrollerComplete = true;
        AsView().InitializeScroller();
    }
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnClickedEventRewards() {
    if (!closing) {
        TLogic::PreviewEventRewards();
    }
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnClickedDismiss() {
    Close();
}

template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnBindingDown(std::string_view binding) {
    TLogic::OnBindingDown(binding);
    if (binding == "UI.Cancel") {
        PlayBackSound();
        Close();
    }
}

// Only the first call starts the way out. The transition itself waits for OnCloseAnimComplete,
// which the "AnimOut" listener calls.
template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::Close() {
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("AnimOut");
}

// Back to the map, which draws its event pins again.
template <class TView, class TLogic>
void EventSelectPopupView<TView, TLogic>::OnCloseAnimComplete() {
    TheGameState().metagameMapForceRefresh = true;
    UIManager::TriggerTransition("Back");
}

// The template's bodies are in this source file, so both instances have to be made here for other
// files to link against them. A further popup built on this view needs its own line.
template class EventSelectPopupView<EventTierSelectPopup, UIEventTierSelectPopup>;
template class EventSelectPopupView<EventOffsetSelectPopup, UIEventOffsetSelectPopup>;

// The tier row.

void TierSelectionWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    btn->AddListener(Action(this, &TierSelectionWidget::OnClicked));
}

// An override is a localization key and goes before the level texts. Levels 20 to 40 give the
// range text with both numbers; 20 without a maximum gives the plain one. The text for no
// requirement needs a level of at most 1, no override and a negative maximum.
std::string TierSelectionWidget::LevelReqString(const TierEntry& entry) {
    std::string text;
    if (entry.levelRequirement <= 1 && entry.levelReqOverride.empty() && entry.maxAllowedLevel < 0) {
        text = LocalizationManager::Localize("UI_TierSelection_RowLevelReqNone");
    } else if (!entry.levelReqOverride.empty()) {
        text = LocalizationManager::Localize(entry.levelReqOverride);
    } else {
        text = LocalizationManager::Localize(entry.maxAllowedLevel < 1 ? "UI_TierSelection_RowLevelReq"
                                                                       : "UI_TierSelection_RowLevelReqRange");
    }
    text = LocalizationManager::Replace(text, "${LevelReq}", std::to_string(entry.levelRequirement));
    return LocalizationManager::Replace(text, "${MaxAllowedLevel}", std::to_string(entry.maxAllowedLevel));
}

void TierSelectionWidget::SetTier(const TierEntry& entry) {
    tier = entry.tier;
    levelReqMet = entry.levelReqMet;
    // Tiers count from 0 inside and from 1 on the label: tier 0 is shown as 1.
    tierLabel->SetText(
        LocalizationManager::LocalizeAndReplace("UI_TierSelection_RowTier", "${Tier}", std::to_string(entry.tier + 1)));
    levelReqLabel->SetText(LevelReqString(entry));

    const std::string reward =
        entry.rewardDetail.empty() ? std::string() : LocalizationManager::Localize(entry.rewardDetail);
    const std::string description =
        entry.levelDescription.empty() ? std::string() : LocalizationManager::Localize(entry.levelDescription);
    // Rows with one description write the first label alone, so text left in the second has to be
    // cleared before.
    rewardDetailLabel1->SetText("");
    rewardDetailLabel2->SetText("");
    if (!reward.empty() && !description.empty()) {
        rewardDetail->GotoAndStopByLabel("TwoDescription");
        rewardDetailLabel1->SetText(reward);
        rewardDetailLabel2->SetText(description);
    } else {
        rewardDetail->GotoAndStopByLabel("OneDescription");
        // Reached with at most one of the two texts filled; with neither, the label stays empty.
        rewardDetailLabel1->SetText(!reward.empty() ? reward : description);
    }

    if (entry.comicWidgetConfig) {
        ComicCoverWidget::Configuration configuration{entry.comicWidgetConfig};
        configuration.nameVisible = false;
        configuration.showAbilityNumber = false;
        // The cover serves as a picture here: its own button is off, and choosing the tier is left
        // to the row's btn.
        configuration.disableButton = true;
        comicCover->Object().SetActive(true);
        comicCover->Configure(configuration);
    } else {
        comicCover->Object().SetActive(false);
    }
    UpdateFrame();
}

void TierSelectionWidget::SetSelected(bool value) {
    selected = value;
    UpdateFrame();
}

// The level goes before the selection: a locked row shows "Disabled" even when selected. Its
// button still takes taps, with another sound, and OnTierTapped is what refuses them.
void TierSelectionWidget::UpdateFrame() {
    if (levelReqMet) {
        thisAnim->GotoAndStopByLabel(selected ? "Selected" : "Default");
        btn->SetAudioType(UIAudioData::ButtonType::Basic);
    } else {
        thisAnim->GotoAndStopByLabel("Disabled");
        btn->SetAudioType(UIAudioData::ButtonType::Disabled);
    }
}

void TierSelectionWidget::OnClicked() {
    if (callback) {
        callback(Object());
    }
}

// The tier popup's logic.

const Leaderboard* UIEventTierSelectPopup::FindLeaderboard() const {
    return ValidLeaderboard(leaderboardGuid, leaderboardChapter);
}

void UIEventTierSelectPopup::OnLoad() {
    Window::OnLoad();
    GameStateData& state = TheGameState();
    EventTierSelectPopup& view = View();
    // Taken out of the state, so a later opening cannot pick up this chapter by mistake; whoever
    // opens the popup has to set it each time.
    leaderboardChapter = std::exchange(state.eventOffsetSelectPopupChapter, {});
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOfChapter(leaderboardChapter);
    if (!leaderboard || !leaderboard->IsValid()) {
        UIManager::TriggerTransition("Done");
        return;
    }
    leaderboardGuid = leaderboard->guid;
    // Read and cleared at once, so the next opening from the map gets the full animation again.
    const bool fromOffsetSelect = UIManager::GetCondition("FromOffsetSelect");
    UIManager::SetCondition("FromOffsetSelect", false);
    view.StartOpening(!fromOffsetSelect);
    view.SetEventData(leaderboard->DisplayName(), ChapterImage(leaderboardChapter));

    const PlayerData* player = CurrentPlayerOrNull();
    // Without a player the level is 0, and tiers that require level 1 or more appear locked.
    const int level = player ? player->GetPlayerLevel() : 0;
    for (const LeaderboardTier& tier : leaderboard->tiers) {
        EventTierSelectPopup::TierEntry entry{tier.tier,
                                              tier.levelRequirement,
                                              tier.maxAllowedLevel,
                                              TierLevelRequirementMet(tier, level),
                                              tier.levelReqOverride,
                                              tier.rewardDetail,
                                              tier.levelDescription,
                                              nullptr};
        // Each tier that is met replaces the one before, so the last one met remains. With
        // requirements 1, 20 and 50 and no maximum, level 30 leaves the second tier, unless a
        // choice below replaces it.
        if (entry.levelReqMet) {
            currentlySelectedTier = tier.tier;
        }
        const ComicBaseData* comic =
            tier.featuredReward.empty() ? nullptr : ComicManager::GetComicBaseData(tier.featuredReward, false);
        if (comic) {
            // Each tier needs its own texture name; with a shared one, the last cover loaded would
            // replace the picture in every row.
            const std::string symbol = "EventTierPopup_Reward_Tier" + std::to_string(tier.tier);
            UIManager::UpdateTextureReplacement(symbol, comic->GetCoverIconFilePath());
            entry.comicWidgetConfig =
                std::make_shared<ComicWidgetSmallConfig>(comic, symbol, ComicWidgetSmallConfig::kNoAmountOverride);
        }
        view.AddTierData(entry);
    }

    const int stored = state.eventOffsetSelectPopupTier;
    const int tierCount = static_cast<int>(leaderboard->tiers.size());
    int chosen = -1;
    // A tier in the state comes from the offset popup or the rewards screen and goes before the
    // player's preference. It is cut to the list: 4 with three tiers becomes 2, and with no tiers
    // at all the result is -1, no choice.
    if (stored >= 0) {
        chosen = std::min(stored, tierCount - 1);
    } else if (player) {
        chosen = player->GetPreferredTierSelection(leaderboard->tiers);
    }
    if (chosen != -1) {
        currentlySelectedTier = chosen;
    }
    // Has to come before CompleteAddingTierData, which may build the rows at once and then reads
    // this value. A value of -1 leaves the pick to InitializeScroller.
    view.SetInitiallySelectedTier(chosen);
    view.CompleteAddingTierData();
    UIManager::SetCondition("LoadingTierPopup", false);
}

// Ends the tier step in one of two ways: an event without offsets is entered here, one with
// offsets goes on to the offset popup. A tier out of range, or a run that is no longer the
// chapter's, does nothing.
void UIEventTierSelectPopup::SelectedEventTier(int iTier) {
    const Leaderboard* leaderboard = FindLeaderboard();
    if (iTier < 0 || !leaderboard || iTier >= static_cast<int>(leaderboard->tiers.size())) {
        return;
    }
    GameStateData& state = TheGameState();
    // No second step follows, so the choice is remembered for the player, sent to the server, and
    // the map is pointed at the event's chapter.
    if (leaderboard->leaderboardOffsets.empty()) {
        if (PlayerData* player = CurrentPlayerOrNull()) {
            player->OnChoseEventTier(iTier, leaderboard->tiers);
        }
        if (GameClient* client = GameClient::GetInstance()) {
            client->ChooseLeaderboardTier(leaderboard->guid, iTier);
        }
        state.metagameMapGoToChapter = leaderboard->chapter;
        UIManager::TriggerTransition("Done");
        return;
    }
    // Nothing is sent or remembered yet. The offset popup takes both values over and sends the
    // tier together with the offset, so leaving before that enters no event.
    state.eventOffsetSelectPopupChapter = leaderboard->chapter;
    state.eventOffsetSelectPopupTier = iTier;
    View().SlideOut();
}

void UIEventTierSelectPopup::PreviewEventRewards() {
    PreviewRewards(FindLeaderboard(), currentlySelectedTier);
}

// The tier popup's view.

void EventTierSelectPopup::OnLoad() {
    LoadView(&EventTierSelectPopup::OnSlideOutComplete);
}

void EventTierSelectPopup::ResetView() {
    // A scroll begun in an earlier showing would otherwise go on moving the new list.
    if (scrollRoutine.IsRunning()) {
        scrollRoutine.Stop();
    }
    tierEntries.clear();
    // The list is emptied before its rows are destroyed, so the panel does not refer to destroyed
    // rows meanwhile.
    for (const Ref<TierSelectionWidget>& row : std::exchange(tierSelectionPanel.tierSelectionWidgets, {})) {
        if (row) {
            Destroy(&row->Object());
        }
    }
    tierSelectionPanel.entries = 0;
    ResetFrame();
    // OnClickedContinue switched it off in the last showing.
    btnContinue->SetInteractable(true);
    addTierDataComplete = false;
    initiallySelectedTier = -1;
    currentlySelectedTier = -1;
    // A scroll routine that was stopped midway has no chance to switch scrolling back on, so it is
    // done here.
    if (tierSelectionPanel.scrollRect) {
        tierSelectionPanel.scrollRect->SetEnabled(true);
    }
}

void EventTierSelectPopup::SetEventData(std::string_view name, const SpriteReference* image) {
    ShowEventName(name);
    // Without a picture the image stays hidden, as ResetFrame left it.
    if (image) {
        ShowEventImage(*image);
    }
}

void EventTierSelectPopup::AddTierData(const TierEntry& entry) {
    tierEntries.push_back(entry);
}

void EventTierSelectPopup::CompleteAddingTierData() {
    // A flag of its own, because an empty list of entries can also be a finished one.
    addTierDataComplete = true;
    TryInitializeScroller();
}

void EventTierSelectPopup::InitializeScroller() {
    // The panel may be in the middle of its slide. Its frame is noted, the panel is held at
    // "Still" while the rows are added, and the slide then resumes from the noted frame.
    const int frame = topContentSlidingPanel->GetCurrentFrame();
    topContentSlidingPanel->GotoAndStopByLabel("Still");
    for (const TierEntry& entry : tierEntries) {
        TierSelectionWidget& row =
            TemplatePool::Instantiate(*tierSelectionPanel.rowTemplate, tierSelectionPanel.content.Get());
        row.Object().SetName("mcTierRow" + std::to_string(tierSelectionPanel.tierSelectionWidgets.size()));
        row.SetCallback({this, &EventTierSelectPopup::OnTierTapped});
        row.SetTier(entry);
        row.Object().SetActive(true);
        row.SetSelected(false);
        tierSelectionPanel.tierSelectionWidgets.emplace_back(&row);
    }
    tierSelectionPanel.entries = static_cast<int>(tierEntries.size());

    int chosen = -1;
    if (initiallySelectedTier >= 0) {
        chosen = initiallySelectedTier;
    } else {
        // Searches from the top for the highest tier that the level meets: with the first two of
        // three met, index 2 is passed over and 1 is chosen. If none is met, no row is selected
        // and Continue does nothing.
        for (int i = static_cast<int>(tierEntries.size()) - 1; i >= 0 && chosen < 0; --i) {
            if (tierEntries[static_cast<size_t>(i)].levelReqMet) {
                chosen = i;
            }
        }
    }
    // The choice is used as a position in the list, so it is checked against the rows really
    // built; the tier number itself is then read from the row.
    if (chosen >= 0 && chosen < static_cast<int>(tierSelectionPanel.tierSelectionWidgets.size())) {
        TierSelectionWidget& row = *tierSelectionPanel.tierSelectionWidgets[static_cast<size_t>(chosen)];
        row.SetSelected(true);
        HighlightedTier(row.tier);
        scrollRoutine = StartRoutine(TryScrollToIndex(chosen, -90));
    }
    topContentSlidingPanel->GotoAndPlay(frame);
    SetShown(topContentSlidingPanel, true);
}

// Moves the list until the chosen row is in view. Scrolling by hand is off for the duration, so a
// drag cannot pull against it, and each way out after that point has to switch it back on.
Routine EventTierSelectPopup::TryScrollToIndex(int index, float addedOffset) {
    engine::ScrollView* scroll = tierSelectionPanel.scrollRect.Get();
    Transform* content = tierSelectionPanel.content.Get();
    if (!scroll || !content) {
        co_return;
    }
    scroll->SetEnabled(false);
    co_await WaitSeconds(0.5f);
    // The row is looked up after the wait and not before, since the list may have changed in that
    // half second.
    const TierSelectionWidget* row = index < static_cast<int>(tierSelectionPanel.tierSelectionWidgets.size())
                                         ? tierSelectionPanel.tierSelectionWidgets[static_cast<size_t>(index)].Get()
                                         : nullptr;
    if (!row) {
        scroll->SetEnabled(true);
        co_return;
    }
    const Transform& space = scroll->GetTransform();
    // Both heights are measured in the scroll view's own space, so their difference is how far the
    // content has to move. With the content at 0, the row at -400 and an offset of -90, the target
    // is 310.
    const float contentY = space.InverseTransformPoint(content->Position()).y;
    const float rowY = space.InverseTransformPoint(row->GetTransform().Position()).y;
    const Vec2 target{content->AnchoredPosition().x, contentY - rowY + addedOffset};
    for (;;) {
        const Vec2 at = content->AnchoredPosition();
        if (std::abs(at.y - target.y) <= 10) {
            break;
        }
        const Vec2 towards = target - at;
        // The speed is per second, not per frame: at 60 frames a second a step is about 167 units,
        // and a distance of 500 takes three frames.
        const float step = 10000 * Clock::DeltaTime();
        const float distance = Length(towards);
        // The last step lands on the target instead of passing it. The division is sound because
        // the check above leaves a distance greater than 10.
        content->SetAnchoredPosition(distance <= step ? target : at + towards * (step / distance));
        co_await NextFrame();
    }
    scroll->SetEnabled(true);
}

// Keeps at most one row selected, which OnClickedContinue relies on. A tap on a locked tier
// changes nothing, and one on the selected row leaves it selected.
void EventTierSelectPopup::OnTierTapped(SceneObject& object) {
    if (closing) {
        return;
    }
    TierSelectionWidget* tapped = object.GetComponent<TierSelectionWidget>();
    const auto entry =
        std::ranges::find_if(tierEntries, [&](const TierEntry& e) { return tapped && e.tier == tapped->tier; });
    if (!tapped || entry == tierEntries.end() || !entry->levelReqMet) {
        return;
    }
    for (const Ref<TierSelectionWidget>& row : tierSelectionPanel.tierSelectionWidgets) {
        if (row && row.Get() != tapped && row->selected) {
            row->SetSelected(false);
        }
    }
    tapped->SetSelected(true);
    HighlightedTier(tapped->tier);
}

void EventTierSelectPopup::OnClickedContinue() {
    const auto selected =
        std::ranges::find_if(tierSelectionPanel.tierSelectionWidgets,
                             [](const Ref<TierSelectionWidget>& row) { return row && row->selected; });
    // With no row selected, Continue is ignored and the popup stays open.
    if (closing || selected == tierSelectionPanel.tierSelectionWidgets.end()) {
        return;
    }
    // Set before the choice is passed on: during the slide to the next popup, further taps,
    // Dismiss and Cancel then do nothing.
    closing = true;
    btnContinue->SetInteractable(false);
    SelectedEventTier((*selected)->tier);
}

void EventTierSelectPopup::SlideOut() {
    topContentSlidingPanel->GotoAndPlayByLabel("AnimOut");
}

// Called by the "AnimOut" listener that LoadView added, after SelectedEventTier has put chapter
// and tier in the state.
void EventTierSelectPopup::OnSlideOutComplete() {
    UIManager::TriggerTransition("OffsetSelect");
}

// The offset row.

void OffsetSelectionWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    top->AddListener(Action(this, &OffsetSelectionWidget::OnClicked));
}

void OffsetSelectionWidget::SetEntry(const OffsetEntry& entry) {
    // The ID is the offset's position in the leaderboard's list. SetRelativeTime finds the row by
    // it, and SelectedEventOffsetID uses it as an index.
    ID = entry.ID;
    endTimeLabel->SetText(entry.endTime);
    SetRelativeTime(entry.relativeTime);
}

void OffsetSelectionWidget::SetRelativeTime(std::string_view text) {
    relativeTimeLabel->SetText(text);
}

void OffsetSelectionWidget::SetSelected(bool value) {
    selected = value;
    highlight->SetActive(value);
}

void OffsetSelectionWidget::OnClicked() {
    if (callback) {
        callback(*this);
    }
}

// The offset popup's logic.

std::string UIEventOffsetSelectPopup::RelativeTimeText(const DateTime& startTime, const DateTime& endTime,
                                                       DateTime now) {
    // Counts to the start while that is ahead, and to the end afterwards. At 10:00 with a start at
    // 12:30 the span is 2 hours and 30 minutes, and the text is the one for a start without days.
    const bool toStart = startTime > now;
    const TimeSpan span = toStart ? startTime - now : endTime - now;
    const bool days = span.Days() >= 1;
    std::string text =
        LocalizationManager::Localize(toStart ? (days ? "UI_OffsetPanel_OffsetStartsInRelativeTimeFormatWithDays"
                                                      : "UI_OffsetPanel_OffsetStartsInRelativeTimeFormat")
                                              : (days ? "UI_OffsetPanel_OffsetTimeLeftRelativeTimeFormatWithDays"
                                                      : "UI_OffsetPanel_OffsetTimeLeftRelativeTimeFormat"));
    if (days) {
        text = LocalizationManager::Replace(text, "${Days}", std::to_string(span.Days()));
    }
    text = LocalizationManager::Replace(text, "${Hours}", std::to_string(span.Hours()));
    return LocalizationManager::Replace(text, "${Minutes}", std::to_string(span.Minutes()));
}

const Leaderboard* UIEventOffsetSelectPopup::FindLeaderboard() const {
    return ValidLeaderboard(leaderboardID, leaderboardChapter);
}

void UIEventOffsetSelectPopup::OnLoad() {
    Window::OnLoad();
    GameStateData& state = TheGameState();
    EventOffsetSelectPopup& view = View();
    secondsSinceLastUpdate = 0;
    const bool fromTierSelect = UIManager::GetCondition("FromTierSelect");
    UIManager::SetCondition("FromTierSelect", false);
    // Opening before the data is ready does no harm to the rows: they wait in
    // TryInitializeScroller until CompleteAddingOffsetData.
    view.StartOpening(!fromTierSelect);
    leaderboardChapter = std::exchange(state.eventOffsetSelectPopupChapter, {});
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOfChapter(leaderboardChapter);
    if (!leaderboard || !leaderboard->IsValid()) {
        UIManager::TriggerTransition("Done");
        return;
    }
    leaderboardID = leaderboard->guid;
    // Taken out of the state, leaving -1, which the tier popup reads as no stored choice.
    tier = std::exchange(state.eventOffsetSelectPopupTier, -1);
    const int tierCount = static_cast<int>(leaderboard->tiers.size());
    // A missing tier of -1 becomes 0, and 5 with three tiers becomes 2. An event without tiers is
    // handled apart, since std::clamp must not be given an upper bound below the lower one.
    tier = tierCount == 0 ? 0 : std::clamp(tier, 0, tierCount - 1);

    // One reading of the time serves the header and all rows, so they cannot disagree by a minute.
    const DateTime now = GameClient::GetCurrentServerTime();
    view.SetEventData(leaderboard->DisplayName(), OffsetTime(now, "UI_OffsetPanel_CurrentTimeFormat"), tierCount, tier);
    if (const SpriteReference* image = ChapterImage(leaderboardChapter)) {
        view.SetEventImage(*image);
    }
    for (int i = 0; i < static_cast<int>(leaderboard->leaderboardOffsets.size()); ++i) {
        const LeaderboardOffsetChoice& offset = leaderboard->leaderboardOffsets[static_cast<size_t>(i)];
        view.AddOffsetData({i, OffsetTime(offset.endTime, "UI_OffsetPanel_OffsetEndTimeFormat"),
                            RelativeTimeText(offset.startTime, offset.endTime, now)});
    }
    // Comes after the last entry, because on the short opening the rows are built inside this
    // call.
    view.CompleteAddingOffsetData();
    UIManager::SetCondition("LoadingOffsetPopup", false);
}

// Renews the texts that depend on the present time; the end times do not change and are left
// alone. If the run is no longer the chapter's, the old texts stay.
void UIEventOffsetSelectPopup::RefreshTimes() {
    const Leaderboard* leaderboard = FindLeaderboard();
    if (!leaderboard) {
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    EventOffsetSelectPopup& view = View();
    view.SetCurrentTime(OffsetTime(now, "UI_OffsetPanel_CurrentTimeFormat"));
    for (int i = 0; i < static_cast<int>(leaderboard->leaderboardOffsets.size()); ++i) {
        const LeaderboardOffsetChoice& offset = leaderboard->leaderboardOffsets[static_cast<size_t>(i)];
        view.SetRelativeTime(i, RelativeTimeText(offset.startTime, offset.endTime, now));
    }
}

void UIEventOffsetSelectPopup::Update() {
    // A negative frame time counts as zero, so it cannot push back the next refresh.
    secondsSinceLastUpdate += std::max(0.0f, Clock::DeltaTime());
    if (secondsSinceLastUpdate > 60) {
        secondsSinceLastUpdate = 0;
        RefreshTimes();
    }
}

// The final step for an event with offsets: it remembers the tier for the player and sends tier,
// offset and rating together. An ID outside the list, or a run that has gone, sends nothing.
void UIEventOffsetSelectPopup::SelectedEventOffsetID(int nID) {
    const Leaderboard* leaderboard = FindLeaderboard();
    if (nID < 0 || !leaderboard || nID >= static_cast<int>(leaderboard->leaderboardOffsets.size())) {
        return;
    }
    // Stays 0 for an event that is not versus, or when there is no MissionManager.
    int rating = 0;
    if (leaderboard->isPvp) {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            rating = missions->FillPvpEventBestServerCharacterData(leaderboard->guid, nullptr);
        }
    }
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->OnChoseEventTier(tier, leaderboard->tiers);
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->ChooseLeaderboardOffset(leaderboard->guid,
                                        leaderboard->leaderboardOffsets[static_cast<size_t>(nID)].guid, tier, rating);
    }
}

void UIEventOffsetSelectPopup::ChangeTier() {
    // The present tier goes along, so the tier popup can open with it selected.
    EventsManager::ShowTierSelect(leaderboardChapter, tier);
}

void UIEventOffsetSelectPopup::PreviewEventRewards() {
    PreviewRewards(FindLeaderboard(), tier);
}

// The offset popup's view.

void EventOffsetSelectPopup::OnCreate() {
    EventSelectPopupView::OnCreate();
    btnChangeTier->AddListener(TSRButtonActionEmpty({this, &EventOffsetSelectPopup::OnClickedChangeTier}));
}

void EventOffsetSelectPopup::OnLoad() {
    LoadView(&EventOffsetSelectPopup::OnChangeTierAnimComplete);
}

void EventOffsetSelectPopup::ResetView() {
    ResetFrame();
    SetShown(currentTimeLabel, false);
    // Continue stays hidden until an offset is tapped, and the loading panel covers the time until
    // InitializeScroller has built the rows.
    SetShown(btnContinue, false);
    SetShown(loadingPanel.Get(), true);
    addOffsetDataComplete = false;
    offsetEntry.clear();
    for (const Ref<OffsetSelectionWidget>& row : std::exchange(offsetSelectionPanel.offsetSelectionWidgets, {})) {
        if (row) {
            Destroy(&row->Object());
        }
    }
    offsetSelectionPanel.numButtons = 0;
}

// Coming back from the tiers, the tier chosen slides in with the list.
void EventOffsetSelectPopup::SlideIn() {
    EventSelectPopupView::SlideIn();
    topContentTierInfo->GotoAndPlayByLabel("AnimIn");
}

void EventOffsetSelectPopup::SetEventData(std::string_view name, std::string_view currentTime, int tierCount,
                                          int tier) {
    ShowEventName(name);
    SetCurrentTime(currentTime);
    SetShown(currentTimeLabel, true);
    // With fewer than two tiers there is nothing to change, so the "NoTiers" layout is used and
    // the labels are not written. Otherwise the tier is shown from 1: tier 0 reads 1.
    if (tierCount >= 2) {
        const std::string text = LocalizationManager::LocalizeAndReplace("UI_EventOffsetSelectPopup_CurrentTier",
                                                                         "${Tier}", std::to_string(tier + 1));
        selectedTierLabel->SetText(text);
        selectedTierShadowLabel->SetText(text);
        topContent->GotoAndStopByLabel("Tiers");
    } else {
        topContent->GotoAndStopByLabel("NoTiers");
    }
}

void EventOffsetSelectPopup::SetEventImage(const SpriteReference& image) {
    ShowEventImage(image);
}

void EventOffsetSelectPopup::SetCurrentTime(std::string_view text) {
    currentTimeLabel->SetText(text);
}

void EventOffsetSelectPopup::AddOffsetData(const OffsetEntry& entry) {
    offsetEntry.push_back(entry);
}

// Updates the stored entry as well as the row. A refresh may come before the rows exist, and
// InitializeScroller then builds them from the newer text.
void EventOffsetSelectPopup::SetRelativeTime(int id, std::string_view text) {
    for (OffsetEntry& entry : offsetEntry) {
        if (entry.ID == id) {
            entry.relativeTime = std::string(text);
        }
    }
    for (const Ref<OffsetSelectionWidget>& row : offsetSelectionPanel.offsetSelectionWidgets) {
        if (row && row->ID == id) {
            row->SetRelativeTime(text);
        }
    }
}

void EventOffsetSelectPopup::CompleteAddingOffsetData() {
    addOffsetDataComplete = true;
    TryInitializeScroller();
}

void EventOffsetSelectPopup::InitializeScroller() {
    // As in the tier popup, the slide is held at "Still" while the rows are added and then resumed
    // from the same frame.
    const int frame = topContentSlidingPanel->GetCurrentFrame();
    topContentSlidingPanel->GotoAndStopByLabel("Still");
    for (const OffsetEntry& entry : offsetEntry) {
        OffsetSelectionWidget& row =
            TemplatePool::Instantiate(*offsetSelectionPanel.rowTemplate, offsetSelectionPanel.mc.Get());
        row.Object().SetName("mcOffsetRow" + std::to_string(offsetSelectionPanel.offsetSelectionWidgets.size()));
        row.SetCallback({this, &EventOffsetSelectPopup::OnOffsetTapped});
        row.Object().SetActive(true);
        row.SetEntry(entry);
        // No offset is chosen in advance, unlike the tiers, so the player has to tap one before
        // Continue appears.
        row.SetSelected(false);
        offsetSelectionPanel.offsetSelectionWidgets.emplace_back(&row);
    }
    offsetSelectionPanel.numButtons = static_cast<int>(offsetEntry.size());
    topContentSlidingPanel->GotoAndPlay(frame);
    SetShown(loadingPanel.Get(), false);
    SetShown(topContentSlidingPanel, true);
}

void EventOffsetSelectPopup::OnOffsetTapped(OffsetSelectionWidget& tapped) {
    // Once Continue has been pressed or the popup is closing, the selection must not change; a row
    // whose ID has no entry is ignored too.
    if (closing || std::ranges::none_of(offsetEntry, [&](const OffsetEntry& entry) { return entry.ID == tapped.ID; })) {
        return;
    }
    for (const Ref<OffsetSelectionWidget>& row : offsetSelectionPanel.offsetSelectionWidgets) {
        if (row && row.Get() != &tapped && row->selected) {
            row->SetSelected(false);
        }
    }
    tapped.SetSelected(true);
    SetShown(btnContinue, true);
}

void EventOffsetSelectPopup::OnClickedContinue() {
    if (closing) {
        return;
    }
    // A second tap before the popup has gone must not choose again.
    closing = true;
    const auto selected =
        std::ranges::find_if(offsetSelectionPanel.offsetSelectionWidgets,
                             [](const Ref<OffsetSelectionWidget>& row) { return row && row->selected; });
    // Without a selected row ID 0 is passed, the first offset; SelectedEventOffsetID drops it when
    // the list is empty.
    SelectedEventOffsetID(selected == offsetSelectionPanel.offsetSelectionWidgets.end() ? 0 : (*selected)->ID);
    UIManager::TriggerTransition("Done");
}

void EventOffsetSelectPopup::OnClickedChangeTier() {
    if (closing) {
        return;
    }
    // Both parts slide out together, but just the sliding panel's clip has a listener, so the
    // change of popup happens once, in OnChangeTierAnimComplete.
    topContentSlidingPanel->GotoAndPlayByLabel("AnimOut");
    topContentTierInfo->GotoAndPlayByLabel("AnimOut");
}

void EventOffsetSelectPopup::OnChangeTierAnimComplete() {
    ChangeTier();
}

}  // namespace tsr
