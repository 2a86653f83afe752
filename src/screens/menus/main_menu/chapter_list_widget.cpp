/*
 * Presents a list of chapters as a row of buttons and one cover for the selected chapter,
 * surrounded by its messages, timers, ranks and rewards. The owner clears the list, adds chapters
 * and then finishes it, which builds the row and selects an entry. Selecting records an engagement
 * state and a next change time for each chapter, in arrays parallel to chapterData, and the panels
 * and buttons are drawn from these. While the widget is enabled, a timed event either refreshes
 * the countdown texts or, once a recorded time has passed, works the states out again.
 */
#include "screens/menus/main_menu/chapter_list_widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/services/seasons.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter_util.h"
#include "missions/events_manager.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/chapter_cover.h"
#include "screens/menus/main_menu/main_menu.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

TSR_ENUM(MainMenuChapterListButton::ButtonType, Home, Locked, Number);
TSR_ENUM(MainMenuChapterListButton::ButtonState, Active, Default, Disabled);

TSR_TYPE(MainMenuChapterListButton::ClipEntity) {
    TSR_FIELD(type);
    TSR_FIELD(state);
    TSR_FIELD(obj);
    TSR_FIELD(txtNumber).Optional();
}

TSR_TYPE(MainMenuChapterListButton, OssaBehaviour) {
    TSR_FIELD(buttonStateClips);
    TSR_FIELD(selectedOverlay).Optional();
    TSR_FIELD(btnManager);
    TSR_METHOD(OnClick);
}

TSR_TYPE(ChapterListWidget, OssaBehaviour) {
    TSR_FIELD(chapterListButtonTemplate).Optional();
    TSR_FIELD(scrollArea).Optional();
    TSR_FIELD(scrollerContents).Optional();
    TSR_FIELD(engagementMessageDarkBackground).Optional();
    TSR_FIELD(txtEngagementMessage).Optional();
    TSR_FIELD(chapterCover).Optional();
    TSR_FIELD(previewRewards).Optional();
    TSR_FIELD(players).Optional();
    TSR_FIELD(timeLeft).Optional();
    TSR_FIELD(shieldIcon).Optional();
    TSR_FIELD(chapterCoverCTA).Optional();
    TSR_FIELD(content).Optional().Clips("list nolist");
    TSR_FIELD(desiredBoundsSeason);
    TSR_OPTIONAL_FIELDS(seasonBannerContainer, txtSeasonTitle, seasonBannerBMPContainer, bpmSeasonBanner, overlays,
                        overlaysPlaceHolder, allianceRank, allianceScore, genericProgress, rewardsEarned,
                        missionsComplete, resourceIcon, postEventResults);
}

namespace {

constexpr char kChapterListTimedRefresh[] = "SCRIPT_OnTimedRefresh";

using ChapterState = ChapterListWidget::EngagementState;
using ButtonType = MainMenuChapterListButton::ButtonType;
using ButtonState = MainMenuChapterListButton::ButtonState;

// DateTime::MinValue stands for "no time given". It is earlier than any real time, so a plain
// comparison would take a missing time for one long past; hence this test before the comparisons
// below.
bool IsTimeSet(DateTime time) {
    return time != DateTime::MinValue();
}

// An unset time is not after anything, and a time equal to now counts as reached.
bool After(DateTime time, DateTime now) {
    return IsTimeSet(time) && time > now;
}

void SetObjectShown(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Rounds down to whole seconds: with 90.7 seconds left it formats 90. The caller passes a target
// that is still ahead, so the count isn't negative.
std::string TimeUntil(DateTime target, DateTime now) {
    return KelmUtilities::TimeToString(static_cast<int64_t>(std::floor((target - now).TotalSeconds())));
}

// A standing of 0 or less is no rank.
std::string Standing(int standing) {
    return standing >= 1 ? LocalizationManager::FormatNumber(standing) : "-";
}

// The text is composed again when the language changes.
void ShowBanner(ChapterTextBanner* banner, bool shown, std::function<std::string()> compose = {}) {
    if (!banner) {
        return;
    }
    banner->Object().SetActive(shown);
    // The text of a hidden banner is not touched, which is why a caller that hides one may leave
    // compose out.
    if (shown && banner->text) {
        LocalizeText::Compose(*banner->text, std::move(compose));
    }
}

// The war's schedule, which ranks the player's alliance.
const OperationSchedule* AllianceWarSchedule() {
    const EventsManager* events = EventsManager::GetInstance();
    return events ? events->GetAllianceVsAllianceInfo().get() : nullptr;
}

bool KnownChapter(std::string_view chapterId) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && missions->IsValidChapter(chapterId);
}

}  // namespace

void MainMenuChapterListButton::OnCreate() {
    OssaBehaviour::OnCreate();
    if (btnManager) {
        btnManager->AddListener(Action(this, &MainMenuChapterListButton::OnClick));
    }
}

void MainMenuChapterListButton::Configure(ButtonType type, ButtonState state, int value) {
    // Repeating the same three values costs nothing, so the widget can send them again on each
    // refresh of the row.
    if (type == buttonType && state == buttonState && value == number) {
        return;
    }
    buttonType = type;
    buttonState = state;
    number = value;
    // The clips hold one look per type and state, and at most one is shown: the first that
    // matches. Later duplicates are hidden along with the rest, and with no match the button shows
    // none of them.
    bool shown = false;
    for (const ClipEntity& clip : buttonStateClips) {
        // The number is written to each Number clip that has a label, whatever its state. A later
        // change of state then needs no special case, since the clip that it reveals carries the
        // same text.
        if (type == ButtonType::Number && clip.type == ButtonType::Number && clip.txtNumber) {
            clip.txtNumber->SetText(LocalizationManager::LocalizeAndReplace(
                "UI_MainMenu_ChapterSelect_NumberButtonFormat", "${number}", std::to_string(value)));
        }
        const bool match = !shown && clip.type == type && clip.state == state;
        shown = shown || match;
        SetObjectShown(clip.obj.Get(), match);
    }
}

void MainMenuChapterListButton::SetSelected(bool selected) {
    SetObjectShown(selectedOverlay.Get(), selected);
}

void MainMenuChapterListButton::OnClick() {
    // Passes the button itself, not its number; the widget finds the chapter from the button's
    // place in its row.
    if (clickCallback) {
        clickCallback(*this);
    }
}

void ChapterListWidget::OnEnable() {
    OssaBehaviour::OnEnable();
    // Subscribed only while enabled: OnDisable removes the same event and handler pair, so a
    // disabled widget gets no ticks. The two argument lists have to stay identical for the removal
    // to match.
    EventDispatcher::Subscribe(kChapterListTimedRefresh, {this, &ChapterListWidget::OnTimedRefresh});
}

void ChapterListWidget::OnDisable() {
    EventDispatcher::UnSubscribe(kChapterListTimedRefresh, {this, &ChapterListWidget::OnTimedRefresh});
    OssaBehaviour::OnDisable();
}

void ChapterListWidget::Clear() {
    // Back to "nothing selected", which lets DoneAddingChapters pick an entry for the new list. An
    // index left from the old list would be kept there as a choice already made.
    selectedChapterIndex = -1;
    chapterData.clear();
    // The member is emptied before the first release, so the list holds no button that has already
    // gone back. A button that the pool doesn't take is destroyed instead.
    for (MainMenuChapterListButton* button : std::exchange(chapterListButtons, {})) {
        if (!TemplatePool::TryRelease(&button->Object())) {
            Destroy(&button->Object());
        }
    }
}

void ChapterListWidget::AddChapter(const std::shared_ptr<MainMenuListChapterData>& entry) {
    // Null entries stop here; the rest of the widget dereferences the entries of chapterData
    // without a test.
    if (entry) {
        chapterData.push_back(entry);
    }
}

void ChapterListWidget::SetName(std::string_view name) {
    Object().SetName(std::string(name));
}

const MainMenuListChapterData* ChapterListWidget::Selected() const {
    // Covers both "nothing selected" (-1) and an index beyond a list that has been refilled with
    // fewer chapters. Callers use the null as their sign to do nothing.
    return selectedChapterIndex >= 0 && selectedChapterIndex < static_cast<int>(chapterData.size())
               ? chapterData[static_cast<size_t>(selectedChapterIndex)].get()
               : nullptr;
}

DateTime ChapterListWidget::GetStartTime(int index) const {
    const MainMenuListChapterData& chapter = *chapterData.at(static_cast<size_t>(index));
    // The chapter's own start wins over the fallback.
    if (IsTimeSet(chapter.startTime)) {
        return chapter.startTime;
    }
    const MainMenuListChapterData* parent = GetParent(index);
    // The fallback needs both offsets, with 0 meaning "not given", and a parent that counts. With
    // a start offset of 3600 and a parent that starts at 10:00, the chapter starts at 11:00.
    // Otherwise the result is the unset time.
    if (chapter.fallbackVisibilitySecondsRelativeToParentStart != 0 &&
        chapter.fallbackVisibilitySecondsRelativeToParentEnd != 0 && parent && IsTimeSet(parent->startTime)) {
        return parent->startTime.AddSeconds(chapter.fallbackVisibilitySecondsRelativeToParentStart);
    }
    return {};
}

DateTime ChapterListWidget::GetEndTime(int index) const {
    const MainMenuListChapterData& chapter = *chapterData.at(static_cast<size_t>(index));
    if (IsTimeSet(chapter.endTime)) {
        return chapter.endTime;
    }
    const MainMenuListChapterData* parent = GetParent(index);
    if (chapter.fallbackVisibilitySecondsRelativeToParentStart != 0 &&
        chapter.fallbackVisibilitySecondsRelativeToParentEnd != 0 && parent && IsTimeSet(parent->startTime)) {
        return parent->startTime.AddSeconds(chapter.fallbackVisibilitySecondsRelativeToParentEnd);
    }
    return {};
}

const MainMenuListChapterData* ChapterListWidget::GetParent(int index) const {
    const MainMenuListChapterData& chapter = *chapterData.at(static_cast<size_t>(index));
    if (chapter.furthestAncestorChapterId.empty()) {
        return nullptr;
    }
    for (const std::shared_ptr<MainMenuListChapterData>& other : chapterData) {
        if (other->chapterId == chapter.furthestAncestorChapterId) {
            // An ancestor counts only with both of its times set and if it doesn't end before this
            // chapter starts. The raw startTime is read here on purpose: GetStartTime calls
            // GetParent, so using it would recurse. An unset start is earlier than any end and so
            // never rules the ancestor out.
            const bool counts =
                IsTimeSet(other->endTime) && IsTimeSet(other->startTime) && !(other->endTime < chapter.startTime);
            return counts ? other.get() : nullptr;
        }
    }
    return nullptr;
}

// The checks run from the strongest reason to the weakest and the first match wins, so their order
// is part of the rule. The two times returned are those at which the state may change; they are
// normally the chapter's start and end.
ChapterListWidget::Engagement ChapterListWidget::GetChapterEngagementState(int index, DateTime now) const {
    const MainMenuListChapterData& chapter = *chapterData.at(static_cast<size_t>(index));
    const DateTime start = GetStartTime(index);
    const DateTime end = GetEndTime(index);
    const bool notStarted = After(start, now);
    // The alliance war skips the remaining checks and counts as enterable whatever its times and
    // locks say.
    if (chapter.isAllianceVsAlliance) {
        return {ChapterState::ChapterIsEnterable, start, end};
    }
    const MainMenuListChapterData* parent = GetParent(index);
    // A late start means "coming soon" just for a chapter without a parent. Under a running event
    // that the player has joined, the same late start falls through to the visibility lock below.
    if (!parent && notStarted) {
        return {ChapterState::EventIsComingSoon, start, end};
    }
    if (parent) {
        // The parent's start is returned in place of the chapter's own, so the countdown runs to
        // the opening of the event.
        if (After(parent->startTime, now)) {
            return {ChapterState::EventIsComingSoon, parent->startTime, end};
        }
        // An event that has expired no longer asks to be joined, so its chapters go on to the
        // checks below.
        if (!parent->hasJoined && !parent->expired) {
            return {ChapterState::EventIsJoinableButNeedsToBeJoined, start, end};
        }
    }
    // Expiry comes before the locks: a locked chapter whose end has passed is reported as expired.
    // With no end set, the flag alone decides.
    if (chapter.expired || (IsTimeSet(end) && end < now)) {
        return {ChapterState::ChapterIsExpired, start, end};
    }
    // A joined event that began at 10:00 with a chapter that opens at 14:00 gives, at noon, a
    // visibility lock; if missions lock that chapter too, the combined state is returned.
    const bool visLocked = chapter.locked || notStarted;
    const bool missionLocked = !chapter.missionsLockingChapter.empty();
    if (visLocked && missionLocked) {
        return {ChapterState::ChapterIsVisFlagLockedAndMissionLocked, start, end};
    }
    if (missionLocked) {
        return {ChapterState::ChapterIsMissionLocked, start, end};
    }
    if (visLocked) {
        return {ChapterState::ChapterIsVisFlagLocked, start, end};
    }
    // Done for good means that each mission is completed and no reward is left. The test for at
    // least one completed mission keeps out a chapter of 0 missions, for which 0 of 0 would
    // otherwise match.
    if (chapter.completedMissions >= 1 && chapter.completedMissions == chapter.totalMissions &&
        chapter.remainingMissionRewards == 0) {
        return {ChapterState::ChapterIsEnterableButMissionsCannotBeReplayed, start, end};
    }
    return {KnownChapter(chapter.chapterId) ? ChapterState::ChapterIsEnterable : ChapterState::ChapterIsNotValid, start,
            end};
}

// Rebuilds the two arrays from nothing, one entry per chapter, so index i means the same chapter
// in chapterData, chapterStates and chapterNextStateChangeTimes. Readers compare the sizes before
// they index.
void ChapterListWidget::RecordChapterStates(DateTime now) {
    chapterStates.clear();
    chapterNextStateChangeTimes.clear();
    nextTimeAnyChapterStateWillChange = {};
    // The earliest of the recorded times that is still to come: when it passes, some chapter changes its state.
    const auto fold = [&](DateTime time) {
        // Times already reached are left out, and an unset minimum takes the first candidate.
        // Without that second test nothing would replace it, as no time is earlier than the unset
        // one.
        if (After(time, now) &&
            (!IsTimeSet(nextTimeAnyChapterStateWillChange) || time < nextTimeAnyChapterStateWillChange)) {
            nextTimeAnyChapterStateWillChange = time;
        }
    };
    for (int i = 0; i < static_cast<int>(chapterData.size()); ++i) {
        // When a single chapter is forced, the others still get a placeholder entry to keep the
        // indexes aligned. Their times are not folded in, so a hidden chapter can't trigger a
        // refresh.
        if (forceShowOnlyOneChapter && i != selectedChapterIndex) {
            chapterStates.push_back(ChapterState::ChapterIsVisFlagLocked);
            chapterNextStateChangeTimes.emplace_back();
            continue;
        }
        const Engagement engagement = GetChapterEngagementState(i, now);
        chapterStates.push_back(engagement.state);
        // Only the first time is kept per chapter, while both go into the shared minimum. If one
        // chapter starts in 60 minutes and ends in 300, and another ends in 30, the widget wakes
        // after 30, yet the first chapter's countdown still runs to its start.
        chapterNextStateChangeTimes.push_back(engagement.first);
        fold(engagement.first);
        fold(engagement.second);
    }
}

void ChapterListWidget::DoneAddingChapters() {
    // An index that is already set is respected. Otherwise the order of preference is the first
    // chapter with a call to action, the one last selected by the player, the last valid one, and
    // finally index 0.
    if (selectedChapterIndex < 0) {
        const int count = static_cast<int>(chapterData.size());
        int pick = -1;
        for (int i = 0; i < count && pick < 0; ++i) {
            if (ChapterUtil::HasCTA(chapterData[static_cast<size_t>(i)].get())) {
                pick = i;
            }
        }
        const PlayerData* player = CurrentPlayerOrNull();
        // The remembered choice is read for lists of two or more, the same limit under which
        // SelectChapterAtIndex stores it. A remembered id that isn't in this list leaves pick at
        // -1 for the next rule.
        if (pick < 0 && count >= 2 && player) {
            const std::optional<std::string> last =
                player->GetLastSelectedChapter(chapterData[0]->chapterListIdentifier);
            for (int i = 0; i < count && pick < 0 && last; ++i) {
                if (chapterData[static_cast<size_t>(i)]->chapterId == *last) {
                    pick = i;
                }
            }
        }
        // Searches from the end: if chapters 0 and 1 of three are valid and nothing above matched,
        // 1 is picked.
        for (int i = count - 1; i >= 0 && pick < 0; --i) {
            if (ChapterUtil::IsValid(chapterData[static_cast<size_t>(i)].get())) {
                pick = i;
            }
        }
        // An empty list ends up with index 0 as well; SelectChapterAtIndex returns early for it,
        // and Selected gives null.
        selectedChapterIndex = pick < 0 ? 0 : pick;
    }
    ConfigureList();
    SelectChapterAtIndex(selectedChapterIndex);
}

void ChapterListWidget::ForceShowOnlyChapterAtIndex(int index) {
    selectedChapterIndex = index;
    // Must be set before ConfigureList and SelectChapterAtIndex, which both read it: the first to
    // drop the row, the second to blank out the other chapters' states.
    forceShowOnlyOneChapter = true;
    ConfigureList();
    SelectChapterAtIndex(index);
}

void ChapterListWidget::PostInitializeUIRefresh() {
    ConfigureList();
    SelectChapterAtIndex(selectedChapterIndex);
}

void ChapterListWidget::ConfigureList() {
    // The row is rebuilt: whatever else sits in it goes, the buttons go back to the pool.
    if (scrollArea) {
        // Walks a copy of the child list, since destroying a child may change the original during
        // the loop.
        for (Transform* child : std::vector(scrollArea->GetTransform().Children())) {
            SceneObject& object = child->Object();
            const bool ours = std::ranges::any_of(chapterListButtons, [&](const MainMenuChapterListButton* button) {
                return &button->Object() == &object;
            });
            if (!ours) {
                Destroy(&object);
            }
        }
    }
    // With fewer than two chapters, or with one forced, there is nothing to choose between, so the
    // row and its scroller are hidden and the cover stands alone.
    const bool noList = chapterData.size() < 2 || forceShowOnlyOneChapter;
    if (content) {
        content->GotoAndPlayByLabel(noList ? "nolist" : "list");
    }
    SetObjectShown(scrollArea.Get(), !noList);
    SetObjectShown(scrollerContents.Get(), !noList);
    if (noList) {
        for (MainMenuChapterListButton* button : std::exchange(chapterListButtons, {})) {
            if (!TemplatePool::TryRelease(&button->Object())) {
                Destroy(&button->Object());
            }
        }
        return;
    }
    // Buttons from an earlier fill are reused. With five buttons and three chapters the first
    // three are switched on again and the last two stay hidden in the list for a later, longer
    // fill.
    for (MainMenuChapterListButton* button : chapterListButtons) {
        button->Object().SetActive(false);
    }
    for (size_t i = 0; i < chapterData.size(); ++i) {
        if (i < chapterListButtons.size()) {
            chapterListButtons[i]->Object().SetActive(true);
            continue;
        }
        // Without a template or a place to put it, the row stays shorter than the chapter list.
        // Code that walks the chapters therefore checks the button count too.
        if (!chapterListButtonTemplate || !scrollArea) {
            break;
        }
        MainMenuChapterListButton& button =
            TemplatePool::Instantiate(*chapterListButtonTemplate, &scrollArea->GetTransform());
        // A new button is appended when i equals the number of buttons, so a button's position is
        // the index of its chapter. OnChapterListButtonSelected depends on this.
        button.SetClickedCallback({this, &ChapterListWidget::OnChapterListButtonSelected});
        chapterListButtons.push_back(&button);
    }
}

void ChapterListWidget::SelectChapterAtIndex(int index) {
    // An index out of range leaves the current selection and display as they were.
    if (chapterData.empty() || index < 0 || index >= static_cast<int>(chapterData.size())) {
        return;
    }
    selectedChapterIndex = index;
    // The states come first, because the engagement UI and the row buttons further down read what
    // is recorded here. It also has to follow the new index, which a forced single chapter is
    // compared against.
    RecordChapterStates(GameClient::GetCurrentServerTime());
    const MainMenuListChapterData& chapter = *chapterData[static_cast<size_t>(index)];
    PlayerData* player = CurrentPlayerOrNull();
    // Remembered and saved only when there was something to choose from. Automatic selections pass
    // through here as well, so they are stored like a click.
    if (chapterData.size() >= 2 && player) {
        player->SetLastSelectedChapterForListIdentifier(chapter.chapterId, chapter.chapterListIdentifier);
        player->SaveToSaveGame();
    }
    UpdateSeasonBanner(chapter);
    UpdateOverlays(chapter);
    // Must run before the engagement update below: that one sets the disabled look, which applies
    // to the tile that Configure has just switched to.
    if (chapterCover) {
        chapterCover->Configure(chapter.chapterId, chapter.titleBackgroundType, chapter.nameLocToken,
                                chapter.chapterTexturePath, {this, &ChapterListWidget::OnChapterCoverSelected});
    }
    for (size_t i = 0; i < chapterListButtons.size(); ++i) {
        chapterListButtons[i]->SetSelected(static_cast<int>(i) == index);
    }
    UpdateScoreBanners(chapter);
    UpdateChapterCoverEngagementStateDependentUI(GameClient::GetCurrentServerTime());
    UpdatePostEventResults(chapter);
    UpdateChapterButtonStatesAndCTAs();
}

void ChapterListWidget::UpdateSeasonBanner(const MainMenuListChapterData& chapter) {
    // An empty or unknown season id hides the container and leaves the title and art inside it
    // unchanged.
    const Seasons::Season* season = chapter.seasonId.empty() ? nullptr : Seasons::GetSeason(chapter.seasonId);
    SetObjectShown(seasonBannerContainer.Get(), season != nullptr);
    if (!season) {
        return;
    }
    if (txtSeasonTitle) {
        txtSeasonTitle->SetText(LocalizationManager::Localize(season->FormattedNameLocToken));
    }
    AssetReferenceLoader::SetSprite(bpmSeasonBanner.Get(), season->BannerFilePath.Get());
}

void ChapterListWidget::UpdateOverlays(const MainMenuListChapterData& chapter) {
    // The old copies are removed before the early return, so they disappear even when there is
    // nowhere to put new ones. A reference may already have become null, hence the test.
    for (const Ref<SceneObject>& image : std::exchange(overlayImages, {})) {
        if (image) {
            Destroy(image.Get());
        }
    }
    if (!overlays || !overlaysPlaceHolder) {
        return;
    }
    for (const FilePath& overlay : chapter.overlays) {
        SceneObject& copy = TemplatePool::Instantiate(overlaysPlaceHolder->Object(), overlays.Get());
        // Kept in the list so that the next selection can remove this copy; otherwise overlays
        // would pile up from one chapter to the next.
        overlayImages.emplace_back(&copy);
        AssetReferenceLoader::SetSprite(copy.GetComponent<Image>(), overlay.Get());
    }
}

// Sorts the chapter into one of four kinds: the alliance war, a running event with a leaderboard
// type, an ended chapter, or a running story chapter. The ranks and scores belong to the first
// three, the reward and mission counts to the last.
void ChapterListWidget::UpdateScoreBanners(const MainMenuListChapterData& chapter) {
    const bool war = chapter.isAllianceVsAlliance;
    const bool valid = KnownChapter(chapter.chapterId);
    const bool hasType = !chapter.leaderboardType.empty();
    const OperationSchedule* schedule = war ? AllianceWarSchedule() : nullptr;
    // Before an event opens nobody stands in it: a rank would read "-" and say nothing.
    const bool begun = !After(chapter.startTime, GameClient::GetCurrentServerTime());

    // For an ended event outside the war, this banner needs a player standing too. Without one,
    // genericProgress below shows the alliance's score itself, and the same line would otherwise
    // appear twice.
    ShowBanner(allianceScore.Get(),
               chapter.allianceStanding >= 1 && chapter.expired && (chapter.playerStanding >= 1 || war),
               [score = chapter.allianceScore] {
                   return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectScore_Alliance",
                                                                  "${Score}", LocalizationManager::FormatNumber(score));
               });

    if (war) {
        // A missing schedule or rank becomes 0, which Standing prints as "-", so the war's banner
        // still shows.
        const int standing = schedule && schedule->operationRank ? schedule->operationRank->standing : 0;
        ShowBanner(allianceRank.Get(), true, [standing] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank_AvAOperation", "${RANK}",
                                                           Standing(standing));
        });
    } else {
        ShowBanner(allianceRank.Get(), chapter.showAlliance && begun, [standing = chapter.allianceStanding] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank_Alliance", "${RANK}",
                                                           Standing(standing));
        });
    }

    // Hidden first, so that a chapter that fits none of the branches below doesn't keep the banner
    // of the one selected before it.
    ShowBanner(genericProgress.Get(), false);
    if (war) {
        const int standing = schedule && schedule->offensiveRank ? schedule->offensiveRank->standing : 0;
        ShowBanner(genericProgress.Get(), true, [standing] {
            return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank_AvAOffensiveRank",
                                                           "${RANK}", Standing(standing));
        });
    } else if (valid && !chapter.expired && hasType && (begun || chapter.targetScore != 0)) {
        ShowBanner(genericProgress.Get(), true,
                   [group = chapter.targetScore != 0, total = chapter.totalScoreString,
                    target = chapter.targetScoreString, standing = chapter.playerStanding] {
                       return group ? LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectGroupScore",
                                                                              "${TOTALSCORE}", total, "${TARGETSCORE}",
                                                                              target)
                                    : LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRank",
                                                                              "${RANK}", Standing(standing));
                   });
    } else if (chapter.expired && genericProgress) {
        genericProgress->Object().SetActive(true);
        // With neither standing the banner keeps the text that it had.
        if (genericProgress->text && chapter.playerStanding >= 1) {
            LocalizeText::Compose(*genericProgress->text, [score = chapter.playerScore] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectScore", "${Score}",
                                                               LocalizationManager::FormatNumber(score));
            });
        } else if (genericProgress->text && chapter.allianceStanding >= 1) {
            LocalizeText::Compose(*genericProgress->text, [score = chapter.allianceScore] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectScore_Alliance", "${Score}",
                                                               LocalizationManager::FormatNumber(score));
            });
        }
    }

    const bool story = valid && !chapter.expired && !hasType;
    const int total = chapter.totalMissionRewards;
    // Keeps the count between 0 and the total, whatever the remaining number says: 3 left of 10
    // gives 7, and 12 left of 10 gives 0 instead of -2.
    const int earned = std::max(0, std::min(total, total - chapter.remainingMissionRewards));
    ShowBanner(rewardsEarned.Get(), story && total > 0, [earned, total] {
        return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRewards", "${EARNED}",
                                                       std::to_string(earned), "${TOTAL}", std::to_string(total));
    });
    ShowBanner(missionsComplete.Get(), story && chapter.totalMissions > 0,
               [completed = chapter.completedMissions, missions = chapter.totalMissions] {
                   return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterCompletedMissions",
                                                                  "${COMPLETED}", std::to_string(completed), "${TOTAL}",
                                                                  std::to_string(missions));
               });

    if (resourceIcon) {
        // These are the same cases in which genericProgress above gets a rank or a score. Change
        // the two together, or the icon will stand beside nothing or be absent beside a score.
        const bool shown = war || (chapter.expired && (chapter.playerStanding >= 1 || chapter.allianceStanding >= 1)) ||
                           (valid && !chapter.expired && hasType && (begun || chapter.targetScore != 0));
        resourceIcon->Object().SetActive(shown);
        if (shown) {
            EventDisplayManager::DynamicReplaceResourceIcon(chapter.leaderboardType, resourceIcon.Get());
        }
    }
}

void ChapterListWidget::UpdatePostEventResults(const MainMenuListChapterData& chapter) {
    if (!postEventResults) {
        return;
    }
    PostEventResults& panel = *postEventResults;
    // Off by default, so the results of an ended event don't stay over a chapter that is still
    // running.
    panel.Object().SetActive(false);
    if (!chapter.expired) {
        return;
    }
    // All six rank labels are hidden before any is written, because the single and the double
    // layout use different ones, and the labels of the previous chapter would remain.
    for (engine::Label* text : {panel.allianceTxt.Get(), panel.allianceTxtShadow.Get(), panel.playerTxt.Get(),
                                panel.playerTxtShadow.Get(), panel.resultsTxt.Get(), panel.resultsTxtShadow.Get()}) {
        SetObjectShown(text ? &text->Object() : nullptr, false);
    }
    SetObjectShown(panel.prizesPendingTxt ? &panel.prizesPendingTxt->Object() : nullptr,
                   !chapter.receivedPlacementReward);
    // A total of 0 means that the size of the field is unknown, and the wording without a total is
    // used. Both rank texts are made up front; which of them is shown is decided further down.
    const std::string playerRank = LocalizationManager::LocalizeAndReplace(
        chapter.totalPlayers > 0 ? "UI_MetagameMap_ExpiredEvent_Rank" : "UI_MetagameMap_ExpiredEvent_Rank_NoTotal",
        "${Rank}", LocalizationManager::FormatNumber(chapter.playerStanding), "${TotalPlayers}",
        LocalizationManager::FormatNumber(chapter.totalPlayers));
    const std::string allianceRankText = LocalizationManager::LocalizeAndReplace(
        chapter.totalAlliances > 0 ? "UI_MetagameMap_ExpiredEvent_Rank_Alliance"
                                   : "UI_MetagameMap_ExpiredEvent_Rank_NoTotal_Alliance",
        "${Rank}", LocalizationManager::FormatNumber(chapter.allianceStanding), "${TotalAlliances}",
        LocalizationManager::FormatNumber(chapter.totalAlliances));
    // Writes the label and its shadow together, so the two can't differ, and shows them again
    // after the reset above. Either may be absent.
    const auto write = [](const Ref<engine::Label>& text, const Ref<engine::Label>& shadow, const std::string& value) {
        for (engine::Label* label : {text.Get(), shadow.Get()}) {
            if (label) {
                label->Object().SetActive(true);
                label->SetText(value);
            }
        }
    };
    const bool player = chapter.playerStanding >= 1;
    const bool alliance = chapter.allianceStanding >= 1;
    if (player && alliance) {
        if (panel.thisAnimator) {
            panel.thisAnimator->GotoAndPlayByLabel("DoubleRank");
        }
        write(panel.playerTxt, panel.playerTxtShadow, playerRank);
        write(panel.allianceTxt, panel.allianceTxtShadow, allianceRankText);
    } else if (player || alliance) {
        if (panel.thisAnimator) {
            panel.thisAnimator->GotoAndPlayByLabel("SingleRank");
        }
        write(panel.resultsTxt, panel.resultsTxtShadow, player ? playerRank : allianceRankText);
    }
    // With neither standing the panel stays hidden, even if prizes are pending.
    panel.Object().SetActive(player || alliance);
}

// Translates the recorded state of the selected chapter into a message, a dark backing and an
// enabled or disabled cover. It works from the recorded arrays and doesn't evaluate the state
// again, so RecordChapterStates has to run first.
void ChapterListWidget::UpdateChapterCoverEngagementStateDependentUI(DateTime now) {
    const MainMenuListChapterData* chapter = Selected();
    if (!chapter || chapterStates.size() != chapterData.size()) {
        return;
    }
    const ChapterState state = chapterStates[static_cast<size_t>(selectedChapterIndex)];
    // True while the recorded time is still ahead; it selects the wordings that contain a
    // countdown.
    const bool timed = After(chapterNextStateChangeTimes[static_cast<size_t>(selectedChapterIndex)], now);
    const bool leaderboard = !chapter->leaderboardGuid.empty();
    std::string_view token;
    bool enabled = false;
    bool dark = false;
    switch (state) {
        case ChapterState::EventIsComingSoon:
            token = timed ? "UI_MainMenu_ChapterEngagement_EventIsComingSoonWithTime"
                          : "UI_MainMenu_ChapterEngagement_EventIsComingSoon";
            // A coming event can be opened early only if it has a leaderboard; the ended one below
            // follows the same rule.
            enabled = dark = leaderboard;
            break;
        case ChapterState::EventIsJoinableButNeedsToBeJoined:
            token = "UI_MainMenu_ChapterEngagement_JoinEvent";
            // The join prompt leaves the cover enabled on the first entry alone; on later entries
            // the message shows with a disabled cover.
            enabled = selectedChapterIndex == 0;
            break;
        case ChapterState::ChapterIsVisFlagLocked:
            token = timed ? "UI_MainMenu_ChapterEngagement_EventIsComingSoonWithTime"
                          : "UI_MainMenu_ChapterEngagement_Locked";
            break;
        case ChapterState::ChapterIsVisFlagLockedAndMissionLocked:
        case ChapterState::ChapterIsMissionLocked:
            token = timed ? "UI_MainMenu_ChapterEngagement_LockedMissionsWithTime"
                          : "UI_MainMenu_ChapterEngagement_LockedMissions";
            break;
        case ChapterState::ChapterIsEnterableButMissionsCannotBeReplayed:
            token = "UI_MainMenu_ChapterEngagement_EventCompleted";
            enabled = dark = true;
            break;
        case ChapterState::ChapterIsExpired:
            token = "UI_MainMenu_ChapterEngagement_EventEnded";
            enabled = dark = leaderboard;
            break;
        // No message and no access: the defaults from above stand.
        case ChapterState::ChapterIsNotValid: break;
        case ChapterState::ChapterIsEnterable: enabled = true; break;
    }
    // The parts of the message that don't depend on time are stored, so that a tick can fill in
    // the new countdown without looking up missions and chapters again.
    LockMessage& message = localizedLockMessageNeedingTime;
    message.token = std::string(token);
    message.missions.clear();
    for (const std::string& name : chapter->missionsLockingChapter) {
        // The separator goes before each name but the first, so two missions take two lines with
        // no empty line at the end.
        message.missions += (message.missions.empty() ? "" : "\n") + name;
    }
    const MissionManager* manager = MissionManager::GetInstance();
    const Chapter* locking = manager && !chapter->chapterIdForMissionsLockingChapter.empty()
                                 ? manager->GetChapter(chapter->chapterIdForMissionsLockingChapter)
                                 : nullptr;
    message.chapterNameToken = locking ? locking->GetNameLocToken() : std::string();
    // Has to follow the filling of message, which it copies into the text.
    UpdateLockMessageTime(now);
    SetObjectShown(engagementMessageDarkBackground.Get(), dark);
    if (chapterCover) {
        chapterCover->SetDisabled(!enabled);
    }
    UpdateTimeLeft(now);
    SetObjectShown(previewRewards.Get(), state == ChapterState::EventIsComingSoon && leaderboard);
    if (players) {
        // The player count is withheld until the event is open and joined, and a count of 0 is not
        // shown at all.
        const bool shown = state != ChapterState::EventIsComingSoon &&
                           state != ChapterState::EventIsJoinableButNeedsToBeJoined && chapter->numPlayers > 0;
        players->Object().SetActive(shown);
        if (shown && players->text) {
            players->text->SetText(LocalizationManager::FormatNumber(chapter->numPlayers));
        }
    }
    UpdateShieldTimer(now);
}

void ChapterListWidget::UpdateLockMessageTime(DateTime now) {
    if (!txtEngagementMessage || !Selected() || chapterNextStateChangeTimes.size() != chapterData.size()) {
        return;
    }
    // Selected has been checked above and the sizes agree, so the index is within the array.
    const DateTime time = chapterNextStateChangeTimes[static_cast<size_t>(selectedChapterIndex)];
    const std::optional<int64_t> seconds =
        After(time, now) ? std::optional(static_cast<int64_t>(std::floor((time - now).TotalSeconds()))) : std::nullopt;
    // Put together from the language's texts, and again when the language changes.
    LocalizeText::Compose(*txtEngagementMessage, [message = localizedLockMessageNeedingTime, seconds] {
        // An empty token means that the state has nothing to say, and the label is cleared rather
        // than left with the last chapter's text.
        if (message.token.empty()) {
            return std::string();
        }
        std::string text =
            LocalizationManager::Replace(LocalizationManager::Localize(message.token), "${missions}", message.missions);
        text = LocalizationManager::Replace(
            text, "${chapter}",
            message.chapterNameToken.empty() ? std::string() : LocalizationManager::Localize(message.chapterNameToken));
        // With no time ahead the placeholder is replaced by nothing, so it doesn't show up in the
        // text.
        return LocalizationManager::Replace(text, "${time}",
                                            seconds ? KelmUtilities::TimeToString(*seconds) : std::string());
    });
}

void ChapterListWidget::UpdateTimeLeft(DateTime now) {
    if (!timeLeft) {
        return;
    }
    // Hidden until a time to show has been found, so the early returns below need no clean-up of
    // their own.
    timeLeft->Object().SetActive(false);
    if (!Selected() || chapterStates.size() != chapterData.size()) {
        return;
    }
    const ChapterState state = chapterStates[static_cast<size_t>(selectedChapterIndex)];
    // In these cases the engagement message speaks for the chapter, or its recorded change is
    // still to come, so this banner stays out of the way.
    if (state == ChapterState::EventIsComingSoon || state == ChapterState::EventIsJoinableButNeedsToBeJoined ||
        After(chapterNextStateChangeTimes[static_cast<size_t>(selectedChapterIndex)], now)) {
        return;
    }
    const DateTime start = GetStartTime(selectedChapterIndex);
    const DateTime end = GetEndTime(selectedChapterIndex);
    std::string_view token;
    DateTime target;
    if (After(start, now)) {
        token = "UI_LeaderboardsMain_TimeTillNext";
        target = start;
    } else if (After(end, now)) {
        token = "UI_LeaderboardsMain_TimeToComplete";
        target = end;
    } else {
        return;
    }
    if (timeLeft->text) {
        // Both target and now are captured: with an end at 15:00 and now at 14:30, a language
        // change still shows 30 minutes until the next tick composes a new text.
        LocalizeText::Compose(*timeLeft->text, [token = std::string(token), target, now] {
            return LocalizationManager::Localize(token) + " " + TimeUntil(target, now);
        });
    }
    timeLeft->Object().SetActive(true);
}

void ChapterListWidget::UpdateShieldTimer(DateTime now) {
    const MainMenuListChapterData* chapter = Selected();
    // The icon depends on the selected chapter alone and goes out by itself at the first tick
    // after the shield has run out.
    SetObjectShown(shieldIcon.Get(), chapter && After(chapter->shieldExpirationTime, now));
}

void ChapterListWidget::UpdateChapterButtonStatesAndCTAs() {
    // In the single layout no buttons are drawn, but the loop still runs to find out whether the
    // shown chapter has a call to action.
    const bool row = !forceShowOnlyOneChapter && chapterData.size() >= 2;
    bool anyCTA = false;
    for (int i = 0; i < static_cast<int>(chapterData.size()); ++i) {
        if (forceShowOnlyOneChapter && i != selectedChapterIndex) {
            continue;
        }
        // Counted before the button checks, so a chapter for which no button could be made still
        // lights the marker on the cover.
        const bool cta = ChapterUtil::HasCTA(chapterData[static_cast<size_t>(i)].get());
        anyCTA = anyCTA || cta;
        if (!row || i >= static_cast<int>(chapterListButtons.size()) || i >= static_cast<int>(chapterStates.size())) {
            continue;
        }
        const bool first = i == 0;
        // These are the defaults for the states that change nothing below. A mission-locked third
        // chapter is a Number button, Active with a call to action and Disabled without one.
        ButtonType type = first ? ButtonType::Home : ButtonType::Number;
        ButtonState state = cta ? ButtonState::Active : ButtonState::Disabled;
        switch (chapterStates[static_cast<size_t>(i)]) {
            case ChapterState::EventIsComingSoon:
            case ChapterState::ChapterIsVisFlagLocked:
            case ChapterState::ChapterIsVisFlagLockedAndMissionLocked:
                type = first ? ButtonType::Home : ButtonType::Locked;
                break;
            case ChapterState::EventIsJoinableButNeedsToBeJoined:
                type = first ? ButtonType::Home : ButtonType::Locked;
                // A call to action comes first; without one, the Home button keeps its normal look
                // while the later, locked ones are greyed out.
                state = cta ? ButtonState::Active : first ? ButtonState::Default : ButtonState::Disabled;
                break;
            case ChapterState::ChapterIsMissionLocked:
            case ChapterState::ChapterIsExpired:
            case ChapterState::ChapterIsNotValid: break;
            case ChapterState::ChapterIsEnterableButMissionsCannotBeReplayed:
            case ChapterState::ChapterIsEnterable: state = cta ? ButtonState::Active : ButtonState::Default; break;
        }
        // The index doubles as the printed number: entry 0 is the Home button, so the second
        // chapter reads 1.
        chapterListButtons[static_cast<size_t>(i)]->Configure(type, state, i);
    }
    SetObjectShown(chapterCoverCTA.Get(), anyCTA);
}

void ChapterListWidget::OnChapterListButtonSelected(MainMenuChapterListButton& button) {
    // Looked up by address. A button that is no longer in the row, for instance after a Clear, is
    // ignored.
    const auto found = std::ranges::find(chapterListButtons, &button);
    if (found == chapterListButtons.end()) {
        return;
    }
    const int index = static_cast<int>(found - chapterListButtons.begin());
    if (index != selectedChapterIndex) {
        SelectChapterAtIndex(index);
    } else if (chapterCover && !chapterCover->IsDisabled()) {
        OnChapterCoverSelected(chapterData[static_cast<size_t>(index)]->chapterId);
    }
}

void ChapterListWidget::OnChapterCoverSelected(std::string_view) {
    // The id that the cover sends is ignored: the selection is the authority, and the cover is
    // configured from it.
    const MainMenuListChapterData* chapter = Selected();
    if (!chapter) {
        return;
    }
    // The war has its own map, so it goes there before any of the player's chapter data is
    // touched.
    if (chapter->isAllianceVsAlliance) {
        UIManager::TriggerTransition("AvADomainMap");
        return;
    }
    PlayerData* player = CurrentPlayerOrNull();
    if (player && !chapter->leaderboardGuid.empty()) {
        player->HideMainMenuEventHighlight(chapter->leaderboardGuid);
        // Hiding the highlight may take away the chapter's call to action, so the row and the
        // marker are drawn again.
        UpdateChapterButtonStatesAndCTAs();
    }
    if (player) {
        player->SetCurrentArc(chapter->arc);
    }
    MainMenu* menu = GetComponentInParent<MainMenu>();
    if (!menu) {
        return;
    }
    // Copied: the menu's refresh may refill this list.
    const std::string guid = chapter->leaderboardGuid;
    const std::string id = chapter->chapterId;
    // An ended event is opened by its leaderboard, a running one by its chapter.
    if (chapter->expired) {
        menu->SelectExpiredChapter(guid);
    } else {
        menu->SelectActiveChapter(id);
    }
}

void ChapterListWidget::OnTimedRefresh(EventArgs) {
    const MainMenuListChapterData* chapter = Selected();
    if (!performTimeBasedUpdates || !chapter) {
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    // The first tick has no earlier one to compare with. Starting from now makes the interval
    // empty, so times that passed long ago don't count as just crossed.
    if (!IsTimeSet(lastUpdateTime)) {
        lastUpdateTime = now;
    }
    // True when the time lies between the last tick and this one: with ticks at 10:00:00 and
    // 10:00:05, a start at 10:00:03 counts once and not again at the next tick.
    const auto crossed = [&](DateTime time) { return IsTimeSet(time) && time > lastUpdateTime && time < now; };
    if (crossed(GetStartTime(selectedChapterIndex)) || crossed(GetEndTime(selectedChapterIndex))) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            // Crossing the selected chapter's start or end changes more than this widget draws, so
            // a refresh is requested through the shared game state.
            state->metagameMapForceRefresh = true;
        }
    }
    // The full path is taken only when the earliest recorded change has passed since the last
    // tick. It records the states anew, which also finds the next such time.
    if (IsTimeSet(nextTimeAnyChapterStateWillChange) && !(nextTimeAnyChapterStateWillChange < lastUpdateTime) &&
        nextTimeAnyChapterStateWillChange < now) {
        RecordChapterStates(now);
        UpdateChapterCoverEngagementStateDependentUI(now);
        UpdateChapterButtonStatesAndCTAs();
    } else {
        // No state has changed, so just the countdowns and the shield are brought up to date; the
        // cover and the buttons are left alone.
        UpdateTimeLeft(now);
        UpdateLockMessageTime(now);
        UpdateShieldTimer(now);
    }
    // Moved on last, because the tests above measure from the previous tick.
    lastUpdateTime = now;
}

// Tells whether the left list goes before the right one, judged by the first chapter of each. The
// rules apply in order and a later one counts only on a tie: the tutorial's first chapter, then
// unknown chapters, then non-previews, then the index in the game data.
bool ChapterListWidget::Compare(const Item& left, const Item& right) {
    if (left.chapterData.empty() || right.chapterData.empty()) {
        // Empty lists go last. Two empty ones compare as equal, since neither goes before the
        // other, as a sort requires.
        return !left.chapterData.empty() && right.chapterData.empty();
    }
    const MainMenuListChapterData& a = *left.chapterData.front();
    const MainMenuListChapterData& b = *right.chapterData.front();
    const FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    const std::string firstChapter = tutorial ? tutorial->GetFirstChapter() : std::string();
    const bool campaign = player && player->IsFeatureUnlocked(KelmFeature::Campaign);
    const auto isFirst = [&](const MainMenuListChapterData& entry) {
        // The first chapter leads only once the campaign is unlocked and only in arc 0; until then
        // it is ordered like the others.
        return campaign && entry.arc == 0 && !firstChapter.empty() && entry.chapterId == firstChapter;
    };
    if (isFirst(a) != isFirst(b)) {
        return isFirst(a);
    }
    const MissionManager* missions = MissionManager::GetInstance();
    const bool knownA = missions && missions->IsChapterIdentifierValid(a.chapterId);
    const bool knownB = missions && missions->IsChapterIdentifierValid(b.chapterId);
    if (knownA != knownB) {
        // Chapters that the mission manager doesn't know go first: an unknown one with index 9
        // comes before a known one with index 1. Without a manager both count as unknown and the
        // next rule decides.
        return !knownA;
    }
    const bool previewA = MissionManager::IsChapterLeaderboardPreview(a.chapterId);
    const bool previewB = MissionManager::IsChapterLeaderboardPreview(b.chapterId);
    if (previewA != previewB) {
        // A leaderboard preview goes behind a chapter that isn't one, whatever their indexes.
        return !previewA;
    }
    // Equal indexes keep their order: the sort is stable.
    return a.indexInGameData < b.indexInGameData;
}

}  // namespace tsr
