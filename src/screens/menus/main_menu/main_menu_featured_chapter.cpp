/*
 * Ranks chapters for the main menu's one featured tile and fills the tile from the winner's list;
 * a second class dresses a background from settings. A pass starts with ClearChapters, wraps each
 * list's AddChapter calls in BeginChapterList and EndChapterList, and ends with
 * DoneAddingChapterLists. GetBucket gives each chapter its rank or rejects it, and Precedes orders
 * those that remain. `chapersToLists` leads from the winning chapter back to the list it came in.
 */
#include "screens/menus/main_menu/main_menu_featured_chapter.h"
#include "content/localization/localize_text.h"

#include <algorithm>
#include <cmath>

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter_util.h"
#include "missions/main_menu_list_chapter_data.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/chapter_list_widget.h"
#include "screens/menus/main_menu/main_menu_settings.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

TSR_TYPE(MainMenuFeaturedChapter, OssaBehaviour) {
    TSR_FIELD(originalButton);
}

TSR_TYPE(MainMenuFeaturedBackground, OssaBehaviour) {
    TSR_FIELD(txtLabel);
    TSR_FIELD(txtTitle);
    TSR_FIELD(txtSubtitle);
    TSR_FIELD(rarity);
    TSR_FIELD(textureParent);
}

namespace {

using Bucket = MainMenuFeaturedChapter::FeaturedChapterBucket;

constexpr char kForceFeaturedChapter[] = "SCRIPT_ForceFeaturedChapter";

// Without a player, features count as locked.
bool Unlocked(KelmFeature feature) {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsFeatureUnlocked(feature);
}

std::string TutorialFirstChapter() {
    const FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance();
    return tutorial ? tutorial->GetFirstChapter() : std::string();
}

// MinValue stands for no end and gives the cap, the same as an end beyond it. Only the top is
// limited: an end already past gives a negative number.
double SecondsRemaining(DateTime endTime) {
    if (endTime == DateTime::MinValue()) {
        return MainMenuFeaturedChapter::kMaxSecondsRemaining;
    }
    const double seconds = (endTime - GameClient::GetCurrentServerTime()).TotalSeconds();
    return std::min(seconds, MainMenuFeaturedChapter::kMaxSecondsRemaining);
}

// The tagged rules that both layouts share; none when the chapter has none of these tags.
template <class Record>
std::optional<Bucket> TaggedBucket(const Record& record, bool complete, bool normalFeaturing,
                                   const std::string& leaderboardGuid, DateTime endTime) {
    // The tests run in order of priority, and the first matching tag decides. A chapter tagged
    // both Onboarding and Boss becomes PVE_Onboarding, so moving a test changes the ranking.
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventType_PVPSeason)) {
        return Bucket::Ignored;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventSubType_NewPlayer)) {
        const PlayerData* player = CurrentPlayerOrNull();
        // A new-player chapter is a candidate only while its feature is unlocked and the player's
        // new-player event is unfinished; otherwise it is rejected outright and its other tags are
        // not looked at.
        if (Unlocked(KelmFeature::NewPlayerPVEEventParticipation) && player && !player->IsNewPlayerEventComplete()) {
            return complete          ? Bucket::PVE_NewPlayer_Completed
                   : normalFeaturing ? Bucket::PVE_NewPlayer_Old
                                     : Bucket::PVE_NewPlayer;
        }
        return Bucket::Ignored;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventType_PVEPuzzleTrials)) {
        return Bucket::PVE_PuzzleTrials;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventSubType_Onboarding)) {
        return Bucket::PVE_Onboarding;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventType_PVPSeasonArena)) {
        return Bucket::PVP_SeasonArena;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventSubType_Boss)) {
        return Bucket::PVE_Boss;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventType_PVEDaily)) {
        if (!Unlocked(KelmFeature::PVEDailyEventsParticipation)) {
            return Bucket::Ignored;
        }
        const PlayerData* player = CurrentPlayerOrNull();
        return player && player->HasMapBeenViewed(leaderboardGuid, endTime) ? Bucket::PVE_Daily_Viewed
                                                                            : Bucket::PVE_Daily;
    }
    // These two rank a complete chapter without the suffix, as the content expects.
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventSubType_CharacterIntro)) {
        return complete ? Bucket::PVE_CharacterIntro : Bucket::PVE_CharacterIntro_Completed;
    }
    if (ChapterExtensions::HasTag(&record, ChapterTags::EventType_PVENoRotation)) {
        return complete ? Bucket::PVE_DailyUnlock : Bucket::PVE_DailyUnlock_Completed;
    }
    // No value sends the caller on to its rules by arc, unlike Ignored, which ends the matter.
    return std::nullopt;
}

// For a chapter without a parent, completion counts only once it is joined: complete but not
// joined is still PVE_Other. For a sub-chapter joining is not considered at all.
Bucket StoryBucket(bool hasParent, bool joined, bool complete) {
    if (!hasParent) {
        return !joined ? Bucket::PVE_Other : complete ? Bucket::PVE_Joined_Completed : Bucket::PVE_Joined;
    }
    return complete ? Bucket::PVE_Child_Completed : Bucket::PVE_Child;
}

}  // namespace

// A candidate carries the data of one layout or the other, depending on which AddChapter made it.
// With neither set the id is empty.
std::string MainMenuFeaturedChapter::SortableChapterData::GetChapterId() const {
    if (chapterDataDeprecated) {
        return chapterDataDeprecated->chapterId;
    }
    return chapterData ? chapterData->chapterId : std::string();
}

void MainMenuFeaturedChapter::OnCreate() {
    OssaBehaviour::OnCreate();
    originalButton->Object().SetName("mcHiddenBackupChapterListButton");
    EventDispatcher::Subscribe(kForceFeaturedChapter, {this, &MainMenuFeaturedChapter::ForceFeaturedChapter});
}

void MainMenuFeaturedChapter::OnDestroy() {
    // The event and handler must match those given in OnCreate, or the dispatcher would keep a
    // handler to a destroyed object.
    EventDispatcher::UnSubscribe(kForceFeaturedChapter, {this, &MainMenuFeaturedChapter::ForceFeaturedChapter});
    OssaBehaviour::OnDestroy();
}

void MainMenuFeaturedChapter::ForceFeaturedChapter(EventArgs arguments) {
    // Nothing, or anything but a text, clears the forced chapter.
    std::string id = !arguments.empty() && arguments[0].Is<std::string>() ? arguments[0].Get<std::string>() : "";
    forcedChapterId = id.empty() ? std::nullopt : std::optional(std::move(id));
    // Storing the id sorts nothing by itself, so a refresh of the map is requested for the choice
    // to be made again.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
}

MainMenuFeaturedChapter::FeaturedChapterBucket MainMenuFeaturedChapter::GetBucket(
    const MainMenuListChapterData& entry) {
    // Finished missions alone are not enough: 5 of 5 with one reward left is not complete. An
    // entry with no missions and no rewards left counts as complete.
    const bool complete = entry.completedMissions == entry.totalMissions && entry.remainingMissionRewards == 0;
    const bool normalFeaturing = Unlocked(KelmFeature::NormalChapterFeaturing);
    // The tutorial's first chapter is recognised before the checks below, so it gets a rank even
    // when its arc is 0 or it has expired.
    if (entry.chapterId == TutorialFirstChapter()) {
        return complete ? Bucket::PVE_Intro_Completed : normalFeaturing ? Bucket::PVE_Intro_Old : Bucket::PVE_Intro;
    }
    if (entry.arc == 0 || entry.expired || !entry.visibleWithoutList) {
        return Bucket::Ignored;
    }
    if (!entry.tags.empty()) {
        if (const std::optional<Bucket> tagged =
                TaggedBucket(entry, complete, normalFeaturing, entry.leaderboardGuid, entry.endTime)) {
            return *tagged;
        }
    }
    if (entry.arc == 2) {
        return entry.hasJoined ? Bucket::PVP_Joined : Bucket::PVP_Other;
    }
    // COUNT is not a rejection: AddChapter turns away only Ignored, so a chapter of another arc
    // stays a candidate.
    if (entry.arc != 1) {
        return Bucket::COUNT;
    }
    return StoryBucket(!entry.parentChapterId.empty(), entry.hasJoined, complete);
}

// Ranks by the same rules for the older layout, whose state comes in a separate record. Unlike the
// other overload, it tests neither expiry nor visibility.
MainMenuFeaturedChapter::FeaturedChapterBucket MainMenuFeaturedChapter::GetBucket(
    const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active) {
    const bool complete = active.completedMissions == active.totalMissions && active.remainingMissionRewards == 0;
    const bool normalFeaturing = Unlocked(KelmFeature::NormalChapterFeaturing);
    if (chapter.chapterId == TutorialFirstChapter()) {
        return complete ? Bucket::PVE_Intro_Completed : normalFeaturing ? Bucket::PVE_Intro_Old : Bucket::PVE_Intro;
    }
    if (chapter.arc == 0) {
        return Bucket::Ignored;
    }
    // The older layout ranks only tagged chapters.
    if (chapter.tags.empty()) {
        return Bucket::COUNT;
    }
    if (const std::optional<Bucket> tagged =
            TaggedBucket(chapter, complete, normalFeaturing, active.leaderboardGuid, active.endTime)) {
        return *tagged;
    }
    if (chapter.arc == 2) {
        return active.hasJoined ? Bucket::PVP_Joined : Bucket::PVP_Other;
    }
    if (chapter.arc != 1) {
        return Bucket::COUNT;
    }
    return StoryBucket(!active.parentChapterId.empty(), active.hasJoined, complete);
}

// The bucket decides first, and the smaller enum value wins, so the order of the enum is the order
// of featuring. The rules after it only compare chapters of the same bucket.
bool MainMenuFeaturedChapter::Precedes(const SortableChapterData& a, const SortableChapterData& b) {
    if (a.bucket != b.bucket) {
        return a.bucket < b.bucket;
    }
    const auto parentOf = [](const SortableChapterData& c) {
        if (c.activeChapterDataDeprecated) {
            return c.activeChapterDataDeprecated->parentChapterId;
        }
        return c.chapterData ? c.chapterData->parentChapterId : std::string();
    };
    const std::string aParent = parentOf(a);
    const std::string bParent = parentOf(b);
    if (!aParent.empty() && aParent == b.GetChapterId()) {
        return true;  // A sub-chapter before its parent.
    }
    if (!bParent.empty() && bParent == a.GetChapterId()) {
        return false;
    }
    // Ends less than a second apart count as equal, and the chapter added first wins: 3600.2 and
    // 3600.9 seconds differ by 0.7, so the index decides.
    if (std::abs(a.secondsRemaining - b.secondsRemaining) < 1) {
        return a.indexForTieBreak < b.indexForTieBreak;
    }
    // Events in the two "Other" buckets go by the longest time left, the rest by the soonest end.
    // With 3600 and 86400 seconds left, PVE_Other puts 86400 first, while PVE_Joined puts 3600
    // first.
    if (a.bucket == Bucket::PVE_Other || a.bucket == Bucket::PVP_Other) {
        return a.secondsRemaining > b.secondsRemaining;
    }
    return a.secondsRemaining < b.secondsRemaining;
}

// Hides the tile until DoneAddingChapterLists has a winner to show. The forced chapter is left
// alone, so it lasts through refreshes until another event replaces or clears it.
void MainMenuFeaturedChapter::ClearChapters() {
    sortableChapters.clear();
    chapersToLists.Clear();
    currentList.reset();
    originalButton->Object().SetActive(false);
}

void MainMenuFeaturedChapter::BeginChapterList() {
    currentList = std::make_shared<std::vector<Entry>>();
}

void MainMenuFeaturedChapter::Add(SortableChapterData candidate) {
    // The index is the count before the push, so candidates are numbered 0, 1, 2 in the order they
    // were added, which Precedes relies on for ties.
    candidate.indexForTieBreak = Count(sortableChapters);
    sortableChapters.push_back(std::move(candidate));
}

void MainMenuFeaturedChapter::AddChapter(const Entry& entry) {
    // The entry joins its list before it is ranked, so a chapter that may not be featured itself
    // is still handed to the tile along with a featured one from the same list.
    if (currentList) {
        currentList->push_back(entry);
    }
    const Bucket bucket = GetBucket(*entry);
    if (bucket == Bucket::Ignored) {
        return;
    }
    SortableChapterData candidate;
    candidate.chapterData = entry;
    candidate.bucket = bucket;
    candidate.secondsRemaining = SecondsRemaining(entry->endTime);
    Add(std::move(candidate));
}

void MainMenuFeaturedChapter::AddChapter(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active) {
    const Bucket bucket = GetBucket(chapter, active);
    if (bucket == Bucket::Ignored) {
        return;
    }
    SortableChapterData candidate;
    // Both records arrive by reference, so the candidate keeps copies of its own. This overload
    // adds nothing to `currentList`, so it leaves no list for the tile to fill from.
    candidate.chapterDataDeprecated = std::make_shared<MainMenuChapterData>(chapter);
    candidate.activeChapterDataDeprecated = std::make_shared<MainMenuActiveChapterData>(active);
    candidate.bucket = bucket;
    candidate.secondsRemaining = SecondsRemaining(active.endTime);
    Add(std::move(candidate));
}

// Each chapter of the list is mapped to the same shared vector, so whichever wins brings its whole
// list along. Without a BeginChapterList before it, this does nothing.
void MainMenuFeaturedChapter::EndChapterList() {
    if (currentList) {
        for (const Entry& entry : *currentList) {
            chapersToLists.Set(entry->chapterId, currentList);
        }
    }
    currentList.reset();
}

void MainMenuFeaturedChapter::DoneAddingChapterLists() {
    // With no candidates the tile stays hidden, as ClearChapters left it.
    if (sortableChapters.empty()) {
        return;
    }
    StableSort(sortableChapters, &MainMenuFeaturedChapter::Precedes);
    const SortableChapterData* featured = &sortableChapters.front();
    // A forced chapter is looked up among the candidates only. If it was rejected or never added,
    // the normal winner stands.
    if (forcedChapterId) {
        const auto forced = std::ranges::find_if(
            sortableChapters, [&](const SortableChapterData& c) { return c.GetChapterId() == *forcedChapterId; });
        if (forced != sortableChapters.end()) {
            featured = &*forced;
        }
    }
    if (!GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022()) {
        return;
    }
    const std::string featuredId = featured->GetChapterId();
    const std::shared_ptr<std::vector<Entry>>* list = chapersToLists.Find(featuredId);
    // The entries are copied out of the map and are empty when the winner came without a list. The
    // index below is the winner's place in that list: with A, B, C and B featured it is 1, and
    // when nothing is found it is 0.
    std::vector<Entry> entries = list && *list ? **list : std::vector<Entry>();
    const auto found = std::ranges::find_if(entries, [&](const Entry& e) { return e->chapterId == featuredId; });
    const int index = found == entries.end() ? 0 : static_cast<int>(found - entries.begin());

    ChapterListWidget& widget = *originalButton;
    widget.Object().SetName("mcActiveFeaturedChapterButton");
    widget.Clear();
    // The tile counts its event down while the menu stays open, and takes the next state when its time comes.
    widget.SetPerformTimeBasedUpdates(true);
    for (const Entry& entry : entries) {
        widget.AddChapter(entry);
    }
    // The index counts chapters in the order of the adds above, so the list must be passed on
    // whole and unsorted.
    widget.ForceShowOnlyChapterAtIndex(index);
    widget.DoneAddingChapters();
    widget.Object().SetActive(true);
    chapersToLists.Clear();
}

void MainMenuFeaturedBackground::Refresh() {
    // Whether a line shows depends on the token alone, which has a text in every language or in none.
    const auto showText = [](engine::Label& label, HString token, std::string_view format) {
        const bool shown = !LocalizationManager::Localize(token).empty();
        label.Object().SetActive(shown);
        if (shown) {
            // The lambda owns its token and a copy of the format, so it can build the text again
            // after this call has returned. An empty format shows the text as it is.
            LocalizeText::Compose(label, [token, format = std::string(format)] {
                const std::string text = LocalizationManager::Localize(token);
                return format.empty() ? text : LocalizationManager::LocalizeAndReplace(format, "${Text}", text);
            });
        }
    };
    showText(*txtLabel, MainMenuSettings::FeaturedBackgroundLabelLocToken(), "");
    showText(*txtTitle, MainMenuSettings::FeaturedBackgroundTitleLocToken(),
             "UI_MainMenu_FeaturedBackgroundTitleFormat");
    showText(*txtSubtitle, MainMenuSettings::FeaturedBackgroundSubtitleLocToken(),
             "UI_MainMenu_FeaturedBackgroundSubtitleFormat");
    const int stars = MainMenuSettings::FeaturedBackgroundRarity();
    // A rarity below 1 hides the stars. Otherwise the number is itself the frame to stop at, so 3
    // goes to frame 3.
    rarity->Object().SetActive(stars >= 1);
    if (stars >= 1) {
        rarity->GotoAndStop(stars, 0);
    }
    // Images of an earlier refresh go first, or each call would stack another set on top.
    ClearSpawnedImages();
    for (const DynamicTextureSubstitutionSpec& texture : MainMenuSettings::FeaturedBackgroundTextures()) {
        engine::Image& image = texture.SpawnImageCenter(textureParent->Object().GetTransform());
        image.Object().SetActive(true);
        spawnedImages.emplace_back(&image);
    }
    Object().SetActive(true);
}

// Destroys the whole object of each image, not just the component. The test skips an image that is
// already gone, and emptying the vector makes a second call harmless.
void MainMenuFeaturedBackground::ClearSpawnedImages() {
    for (const Ref<engine::Image>& image : spawnedImages) {
        if (image) {
            engine::Destroy(&image->Object());
        }
    }
    spawnedImages.clear();
}

void MainMenuFeaturedBackground::OnDestroy() {
    // The images sit under `textureParent`, not necessarily under this object, so they are removed
    // explicitly.
    ClearSpawnedImages();
    OssaBehaviour::OnDestroy();
}

}  // namespace tsr
