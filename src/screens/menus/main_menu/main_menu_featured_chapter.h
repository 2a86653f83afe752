#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/ordered_map.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ChapterListWidget;
class SimpleAnimator;
struct MainMenuActiveChapterData;
struct MainMenuChapterData;
struct MainMenuListChapterData;

// The chapter that the tiles face puts forward: the one the player should most likely play next. It takes the same
// chapter lists as the chapter select, ranks every chapter, and shows the winner's list with only the winner in it.
class MainMenuFeaturedChapter : public OssaBehaviour {
public:
    using Entry = std::shared_ptr<MainMenuListChapterData>;

    // A lower bucket is featured first.
    enum class FeaturedChapterBucket {
        PVE_NewPlayer,
        PVE_Intro,
        PVE_DailyUnlock,
        PVE_Daily,
        PVE_Boss,
        PVE_Child,
        PVE_Joined,
        PVP_Joined,
        PVE_CharacterIntro,
        PVE_Other,
        PVP_Other,
        PVE_PuzzleTrials,
        PVE_Child_Completed,
        PVE_Joined_Completed,
        PVE_CharacterIntro_Completed,
        PVE_Onboarding,
        PVE_DailyUnlock_Completed,
        PVP_SeasonArena,
        PVE_NewPlayer_Old,
        PVE_NewPlayer_Completed,
        PVE_Intro_Old,
        PVE_Daily_Viewed,
        PVE_Intro_Completed,
        Ignored,
        COUNT
    };

    // One candidate, of the current layout (`chapterData`) or of the older one.
    struct SortableChapterData {
        std::string GetChapterId() const;

        std::shared_ptr<MainMenuChapterData> chapterDataDeprecated;
        std::shared_ptr<MainMenuActiveChapterData> activeChapterDataDeprecated;
        Entry chapterData;
        FeaturedChapterBucket bucket = FeaturedChapterBucket::Ignored;
        double secondsRemaining = 0;
        int indexForTieBreak = 0;
    };

    // A chapter with no end, or one ending later, counts as this far away.
    static constexpr double kMaxSecondsRemaining = 31536000;

    void ClearChapters();
    void BeginChapterList();
    void AddChapter(const Entry& entry);
    void AddChapter(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active);
    void EndChapterList();
    void DoneAddingChapters() { DoneAddingChapterLists(); }
    void DoneAddingChapterLists();

    // "SCRIPT_ForceFeaturedChapter": its first argument, a chapter id or nothing, wins from now on.
    void ForceFeaturedChapter(EventArgs arguments);

    static FeaturedChapterBucket GetBucket(const MainMenuListChapterData& entry);
    static FeaturedChapterBucket GetBucket(const MainMenuChapterData& chapter, const MainMenuActiveChapterData& active);
    // Whether `a` is featured before `b`.
    static bool Precedes(const SortableChapterData& a, const SortableChapterData& b);

    const std::vector<SortableChapterData>& Candidates() const { return sortableChapters; }
    const std::optional<std::string>& ForcedChapterId() const { return forcedChapterId; }
    ChapterListWidget* Widget() const { return originalButton.Get(); }

private:
    TSR_REFLECTED(MainMenuFeaturedChapter);

    void OnCreate() override;
    void OnDestroy() override;
    void Add(SortableChapterData candidate);

    std::vector<SortableChapterData> sortableChapters;
    OrderedMap<std::string, std::shared_ptr<std::vector<Entry>>> chapersToLists;
    std::shared_ptr<std::vector<Entry>> currentList;
    std::optional<std::string> forcedChapterId;
    Ref<ChapterListWidget> originalButton;
};

// The tiles face's background panel: label, title, subtitle, rarity stars and layered art from the main menu's
// settings.
class MainMenuFeaturedBackground : public OssaBehaviour {
public:
    void Refresh();
    void ClearSpawnedImages();

private:
    TSR_REFLECTED(MainMenuFeaturedBackground);

    void OnDestroy() override;

    Ref<engine::Label> txtLabel;
    Ref<engine::Label> txtTitle;
    Ref<engine::Label> txtSubtitle;
    Ref<SimpleAnimator> rarity;
    Ref<engine::Image> textureParent;
    std::vector<Ref<engine::Image>> spawnedImages;
};

}  // namespace tsr
