#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/collections/serializable_2d_list.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "missions/ante_display.h"

namespace tsr {

struct AssetDefinition;
// The plate behind a chapter's title.
enum class ChapterTitleBackgroundType { None, Tall, Short };

// A map of missions: a part of the story, or an event. The mission manager owns it.
class Chapter {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    HString identifier;
    int arc = 0;                                                 // Its list: 1 holds story events, 2 versus events.
    std::vector<HString> serverVisibilityPrereqs;                // A prologue chapter has none.
    HString tieredMissionSuffix = HString::Create("_Tier_%2d");  // Formatted with the tier, from 1.
    std::vector<HString> buttonVisibilityPrereqs;
    HString name;
    HString anteConfigName;
    HString introPopupTitle;
    HString introPopupBody;
    FilePath buttonImage;
    FilePath mapImage;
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
    std::optional<AnteDisplayConfigurationRoot> anteDisplayConfig;
    bool isOldFTUEChapter = false;
    bool isSelectableChapter = true;
    bool isAllianceVsAlliance = false;
    bool enableAlternateComicRewards = false;
    bool allowRepeatsOfMissionsWithoutPoints = false;
    bool allowCharactersInEnemyPlayGroups = true;
    bool displayEntranceClipBeforeIntro = false;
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
    std::vector<HString> visibilityPrereqMissions;
    int indexInGameData = 0;
    HString chapterListIdentifier;
    HString eventReplayConfigId;
    std::string anteConfigFilePath;
};

}  // namespace tsr
