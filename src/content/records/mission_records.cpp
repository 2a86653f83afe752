/*
 * Describes the mission records for reflection: the keys of their fields and the names of their
 * enums. Fields that a source leaves out are meant to rest on the defaults in the header.
 */
#include "content/records/mission_records.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(UnplayablePinDisplayOverride, Default, GreenCheckmark, RedCheckmark, Locked);

TSR_ENUM(MessageLayout, TextOnly, WithImage);

TSR_TYPE(StartMessagePopupData) {
    TSR_FIELD(title).Key("Title");
    TSR_FIELD(subtitle).Key("Subtitle");
    TSR_FIELD(message).Key("Message");
    TSR_FIELD(imageText).Key("ImageText");
    TSR_FIELD(imagePath).Key("ImagePath");
    TSR_FIELD(layout).Key("Layout").With(EnumConverter());
}

TSR_TYPE(MissionAbilityLevelEntry) {
    TSR_FIELD(abilityLevels).Key("AbilityLevels");
}

TSR_TYPE(StaticBoard) {
    TSR_FIELD(setGameStateIfNotSet).Key("SetGameStateIfNotSet");
    TSR_FIELD(overwriteGameState).Key("OverwriteGameState");
}

TSR_TYPE(HordeWaveInfo) {
    // The key lacks the field's "ID" ending, so the two names must not be aligned without changing
    // the data.
    TSR_FIELD(containerMissionID).Key("ContainerMission");
    TSR_FIELD(reward).Key("Reward");
    TSR_FIELD(healAtStartPercentage).Key("HealAtStartPercentage");
    TSR_FIELD(showCompletedMessage).Key("ShowCompletedMessage");
}

TSR_TYPE(TileModifier) {
    // Neither field of this type is given a key, unlike those of the other records here.
    TSR_FIELD(tileType).With(EnumConverter());
    TSR_FIELD(modifier);
}

TSR_TYPE(PuzzleModeIdentifierAndAbilityLevel) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(abilityCoverLevel).Key("AbilityCoverLevel");
}

}  // namespace tsr
