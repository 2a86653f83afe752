#include "missions/chapter.h"

#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(ChapterTitleBackgroundType, None, Tall, Short);

TSR_TYPE(Chapter) {
    TSR_FIELD(identifier).Key("ID");
    TSR_FIELD(arc).Key("Arc");
    TSR_FIELD(serverVisibilityPrereqs).Key("ServerVisibilityPrereqs");
    TSR_FIELD(tieredMissionSuffix).Key("TieredMissionSuffix");
    TSR_FIELD(buttonVisibilityPrereqs).Key("ButtonVisibilityPrereqs");
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(anteConfigName).Key("AnteDisplayConfigName");
    TSR_FIELD(introPopupTitle).Key("IntroPopupTitle");
    TSR_FIELD(introPopupBody).Key("IntroPopupBody");
    TSR_FIELD(buttonImage).Key("ButtonImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(mapImage).Key("MapImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(tieredMapImage).Key("TieredMapImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(enabledButtonOverlayImage)
        .Key("EnabledButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(disabledButtonOverlayImage)
        .Key("DisabledButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(additionalButtonOverlayImage)
        .Key("AdditionalButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(defaultChapterBoostDropTable).Key("DefaultChapterBoostDropTable");
    TSR_FIELD(defaultChapterTeamUpList).Key("DefaultChapterTeamUpList");
    TSR_FIELD(scoreTargetFrame).Key("ScoreTargetFrame");
    TSR_FIELD(difficultyIncreasePerWin).Key("DifficultyIncreasePerWin");
    TSR_FIELD(highLevelRosterDifficultyDiscountFactor).Key("HighLevelRosterDifficultyDiscountFactor");
    TSR_FIELD(allowDownleveling).Key("AllowDownleveling");
    TSR_FIELD(mapID).Key("MapID");
    TSR_FIELD(pinLocations).Key("PinLocations");
    TSR_FIELD(anteDisplayConfig);
    TSR_FIELD(isOldFTUEChapter).Key("IsOldFTUEChapter");
    TSR_FIELD(isSelectableChapter).Key("IsSelectableChapter");
    TSR_FIELD(isAllianceVsAlliance).Key("IsAllianceVsAlliance");
    TSR_FIELD(enableAlternateComicRewards).Key("EnableAlternateComicRewards");
    TSR_FIELD(allowRepeatsOfMissionsWithoutPoints).Key("AllowRepeatsOfMissionsWithoutPoints");
    TSR_FIELD(allowCharactersInEnemyPlayGroups).Key("AllowCharactersInEnemyPlayGroups");
    TSR_FIELD(displayEntranceClipBeforeIntro).Key("DisplayEntranceClipBeforeIntro");
    TSR_FIELD(chapterTags).Key("ChapterTags");
    TSR_FIELD(doNotGroup).Key("DoNotGroup");
    TSR_FIELD(showIfAnyInGroupVisible).Key("ShowIfAnyInGroupVisible");
    TSR_FIELD(defaultForOtherChapters).Key("DefaultForOtherChapters");
    TSR_FIELD(titleBackgroundType).Key("TitleBackgroundType").With(EnumConverter());
    TSR_FIELD(overlays).Key("Overlays").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(seasonId).Key("SeasonId");
    TSR_FIELD(parentId).Key("ParentId");
    TSR_FIELD(fallbackVisibilitySecondsRelativeToParentStart).Key("FallbackVisibilitySecondsRelativeToParentStart");
    TSR_FIELD(fallbackVisibilitySecondsRelativeToParentEnd).Key("FallbackVisibilitySecondsRelativeToParentEnd");
    TSR_FIELD(visibilityPrereqMissions).Key("MissionVisibilityPrereqs");
    TSR_FIELD(chapterListIdentifier).Key("ChapterListIdentifier");
    TSR_FIELD(eventReplayConfigId).Key("EventReplayTemplateName");
    TSR_FIELD(anteConfigFilePath);
}

void Chapter::CopyFrom(const Chapter& other) {
    if (this == &other) {
        return;
    }
    std::string keptAntePath = std::move(anteConfigFilePath);
    Serializable2DList<float> keptPins = std::move(pinLocations);
    std::optional<AnteDisplayConfigurationRoot> keptAnte = std::move(anteDisplayConfig);
    *this = other;
    anteConfigFilePath = std::move(keptAntePath);
    pinLocations = std::move(keptPins);
    ICopyableExtensions::CopyFrom(pinLocations, other.pinLocations);
    anteDisplayConfig = std::move(keptAnte);
    ICopyableExtensions::CopyFrom(anteDisplayConfig, other.anteDisplayConfig);
}

}  // namespace tsr
