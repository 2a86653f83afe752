/*
 * Holds a chapter's content as public fields, with getters that derive what screens ask for. The
 * fields are filled through the reflection table and can be merged from another chapter with
 * CopyFrom; SetParentId, SetChapterListIdentifier and SetIndexInGameData adjust the links
 * afterwards. Visibility, leaderboard and replay answers also depend on live managers, so they are
 * computed at each call, while the short inline getters just read a field.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/records/chapter_event_replay_config.h"
#include "content/records/currency_type.h"
#include "core/collections/serializable_2d_list.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"
#include "engine/time/date_time.h"
#include "missions/ante_display.h"

namespace tsr {

// Forward declarations are enough here; code that reads a leaderboard's or asset's members has to
// include the full type itself.
struct AssetDefinition;
class Leaderboard;
// The plate behind a chapter's title.
enum class ChapterTitleBackgroundType { None, Tall, Short };

// A map of missions: a part of the story, or an event. The mission manager owns it.
class Chapter {
public:
    // Not the same as operator=: the pins and ante display are merged, and the ante file path
    // stays the target's.
    void CopyFrom(const Chapter& other);
    // The group under which GetContent files each of this chapter's assets.
    std::string_view addressableGroupId() const { return "Chapters"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    // --- Visibility and locks ---
    bool IsVisibleForArc(int arcToShow) const;
    // Asks with the chapter's own arc, so the arc test can't be what hides it.
    bool IsVisible() const { return IsVisibleForArc(arc); }
    // Tells it by the missing server flags alone, so adding a flag to a chapter also hides it
    // during the old tutorial, unless it is an old tutorial chapter.
    bool IsPrologueChapter() const { return serverVisibilityPrereqs.empty(); }
    bool IsLockedByServerVisibilityFlags() const;
    // Fills `list` with the prerequisite missions still open at a tier (-1 when none is known).
    void GetMissionsWhichStillNeedToBeCompletedToUnlockChapter(std::vector<std::string>& list, int chosenTier) const;
    // Doesn't affect IsVisible; a chapter can show while this is false.
    bool AreLeaderboardButtonPrereqsSatisfied(std::string_view context) const;
    bool IsNewPlayerEventChapter() const;
    // True from the preview time up to, but not including, the event's start.
    bool IsLeaderboardPreview() const;
    bool IsEventChapter() const;
    bool IsTeaser() const;
    // A default DateTime here and in the next method means that no flag window is known, so
    // callers have to test for it before showing a time.
    DateTime GetVisibilityFlagUnlockTime() const;
    DateTime GetVisibilityFlagLockTime() const;

    // --- Leaderboard and context ---
    std::shared_ptr<Leaderboard> GetActiveLeaderboard() const;
    // Empty or not, this reads the placeholder's guid when no event runs, so it needs no null
    // check.
    std::string GetActiveLeaderboardGuid() const;
    // The id, followed directly by the event's context when one runs.
    std::string GetChapterContext() const;

    // --- Event replay ---
    const ChapterEventReplayConfig* eventReplayConfig() const;
    // False for a cap of exactly 1, which allows a single playthrough, and when there is no
    // config.
    bool GetUsesEventReplay() const;
    // `replayIndex` counts from 0, with 0 for the first playthrough.
    bool GetEventReplayAvailable(int replayIndex) const;
    // Empty when there is no config or no price list, otherwise a single currency with its amount.
    SerializableDictionary<CurrencyType, int> GetEventReplayCost(int replayIndex) const;

    // --- Images, map and text ---
    const FilePath& GetMapImagePath(int tierIndex) const;
    // Chapters can share a map by naming the same mapID.
    std::string GetMapID() const;
    std::vector<Vec2> GetPinLocations() const;
    // Null when the chapter has no ante display. The pointer leads into this chapter, so it must
    // not be kept past a change to anteDisplayConfig.
    const AnteDisplayConfiguration* GetAnteDisplayConfiguration() const;
    const SpriteReference& GetButtonImagePath() const { return buttonImage.Get(); }
    const SpriteReference& GetEnabledButtonOverlayImagePath() const { return enabledButtonOverlayImage.Get(); }
    const SpriteReference& GetDisabledButtonOverlayImagePath() const { return disabledButtonOverlayImage.Get(); }
    const SpriteReference& GetAdditionalButtonOverlayImagePath() const { return additionalButtonOverlayImage.Get(); }
    // The string getters from here on return copies, so a caller can hold the result while the
    // chapter changes.
    std::string GetIdentifier() const { return std::string(identifier.ToString()); }
    std::string GetNameLocToken() const { return std::string(name.ToString()); }
    std::string IntroPopupTitleLocToken() const { return std::string(introPopupTitle.ToString()); }
    std::string IntroPopupBodyLocToken() const { return std::string(introPopupBody.ToString()); }
    std::string GetSeasonId() const { return std::string(seasonId.ToString()); }
    std::string GetParentId() const { return std::string(parentId.ToString()); }
    std::string GetChapterListIdentifier() const { return std::string(chapterListIdentifier.ToString()); }
    std::string GetScoreTargetFrame() const { return std::string(scoreTargetFrame.ToString()); }
    std::string GetDefaultChapterBoostDropTable() const { return std::string(defaultChapterBoostDropTable.ToString()); }
    std::string GetDefaultChapterTeamUpList() const { return std::string(defaultChapterTeamUpList.ToString()); }
    void SetParentId(std::string_view id) { parentId = HString::Create(id); }
    void SetChapterListIdentifier(std::string_view id) { chapterListIdentifier = HString::Create(id); }
    void SetIndexInGameData(int index) { indexInGameData = index; }
    int GetIndexInGameData() const { return indexInGameData; }
    int GetArc() const { return arc; }
    const std::vector<HString>& GetChapterTags() const { return chapterTags; }
    ChapterTitleBackgroundType GetChapterTitleBackgroundType() const { return titleBackgroundType; }
    const std::vector<FilePath>& GetOverlays() const { return overlays; }
    const std::vector<HString>& GetDefaultForOtherChapters() const { return defaultForOtherChapters; }
    bool IsOldFTUEChapter() const { return isOldFTUEChapter; }
    bool IsSelectableChapter() const { return isSelectableChapter; }
    bool AreAlternateComicRewardsEnabled() const { return enableAlternateComicRewards; }
    bool AllowRepeatsOfMissionsWithoutPoints() const { return allowRepeatsOfMissionsWithoutPoints; }
    bool AllowCharactersInEnemyPlayGroups() const { return allowCharactersInEnemyPlayGroups; }
    bool GetDisplayEntranceClipBeforeIntro() const { return displayEntranceClipBeforeIntro; }
    int GetDifficultyIncreasePerWin() const { return difficultyIncreasePerWin; }
    float GetHighLevelRosterDifficultyDiscountFactor() const { return highLevelRosterDifficultyDiscountFactor; }
    bool GetAllowDownleveling() const { return allowDownleveling; }
    bool ShouldShowIfAnyInGroupVisible() const { return showIfAnyInGroupVisible; }
    // The content states the exception, so a chapter is grouped unless doNotGroup is set.
    bool ShouldBeGrouped() const { return !doNotGroup; }
    int GetFallbackVisibilitySecondsRelativeToParentStart() const {
        return fallbackVisibilitySecondsRelativeToParentStart;
    }
    int GetFallbackVisibilitySecondsRelativeToParentEnd() const { return fallbackVisibilitySecondsRelativeToParentEnd; }

    // Key for the lookups in the mission and events managers, and the default asset label in
    // GetContent.
    HString identifier;
    int arc = 0;                                   // Its list: 1 holds story events, 2 versus events.
    std::vector<HString> serverVisibilityPrereqs;  // A prologue chapter has none.
    // Formatted with the tier, from 1. The cache holds the same id as "_Tier_{0:D2}".
    HString tieredMissionSuffix = HString("_Tier_%2d");
    // Mission ids checked within a context, for the leaderboard button.
    std::vector<HString> buttonVisibilityPrereqs;
    HString name;
    HString anteConfigName;
    HString introPopupTitle;
    HString introPopupBody;
    FilePath buttonImage;
    FilePath mapImage;
    // One image per tier from tier index 0; when empty, mapImage serves all tiers.
    std::vector<FilePath> tieredMapImage;
    FilePath enabledButtonOverlayImage;
    FilePath disabledButtonOverlayImage;
    FilePath additionalButtonOverlayImage;
    HString defaultChapterBoostDropTable;
    HString defaultChapterTeamUpList;
    HString scoreTargetFrame;
    int difficultyIncreasePerWin = 0;
    float highLevelRosterDifficultyDiscountFactor = 0;
    bool allowDownleveling = false;
    HString mapID;                           // Empty for `identifier`.
    Serializable2DList<float> pinLocations;  // A row of x and y for each pin.
    // Unset when the chapter has no ante display; GetContent then lists no ante images.
    std::optional<AnteDisplayConfigurationRoot> anteDisplayConfig;
    bool isOldFTUEChapter = false;
    // Matters for visibility only after the campaign feature is unlocked.
    bool isSelectableChapter = true;
    // Hides the chapter from players who are in no alliance.
    bool isAllianceVsAlliance = false;
    bool enableAlternateComicRewards = false;
    bool allowRepeatsOfMissionsWithoutPoints = false;
    bool allowCharactersInEnemyPlayGroups = true;
    bool displayEntranceClipBeforeIntro = false;
    // The tag "EventSubType_NewPlayer" turns on the new player event rules.
    std::vector<HString> chapterTags;
    bool doNotGroup = false;
    bool showIfAnyInGroupVisible = true;
    std::vector<HString> defaultForOtherChapters;
    ChapterTitleBackgroundType titleBackgroundType = ChapterTitleBackgroundType::None;
    std::vector<FilePath> overlays;
    HString seasonId;
    HString parentId;
    int fallbackVisibilitySecondsRelativeToParentStart = 0;
    int fallbackVisibilitySecondsRelativeToParentEnd = 0;
    // Full mission ids, or stems that get tieredMissionSuffix when the manager doesn't know them
    // as they stand.
    std::vector<HString> visibilityPrereqMissions;
    // Not part of the reflection table, but CopyFrom does overwrite it with the other chapter's
    // index.
    int indexInGameData = 0;
    HString chapterListIdentifier;
    // Names a shared replay template that the mission manager looks up, so the config itself isn't
    // stored here.
    HString eventReplayConfigId;
    std::string anteConfigFilePath;
};

}  // namespace tsr
