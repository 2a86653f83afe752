/*
 * Describes how a map dialog is read from content data and answers questions about it: its lines,
 * its pictures and whether the player has completed the missions it depends on. Text is looked up
 * from its token on request, so a line stores no localized string.
 */
#include "missions/map_dialog.h"

#include "content/localization/localization_manager.h"
#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr {

TSR_TYPE(MapDialog::DialogLine) {
    TSR_FIELD(lineOfDialogToken).Key("DialogToken");
    TSR_FIELD(speakingCharacter).Key("Character");
    TSR_FIELD(characterPortraitOverride)
        .Key("CharacterPortraitOverride")
        .With(AssetLocatorConverter(TextureType::Dialog));
    TSR_FIELD(isNarrative).Key("IsNarrative");
    TSR_FIELD(useSmallNarrativeBox).Key("UseSmallNarrativeBox");
    TSR_FIELD(shouldHideTextBubble).Key("HideTextBubble");
    TSR_FIELD(onInSoundEventOverride).Key("OnInSoundEvent");
    TSR_FIELD(onOutSoundEventOverride).Key("OnOutSoundEvent");
    TSR_FIELD(leftSide).Key("IsLeftSide");
}

TSR_TYPE(MapDialog) {
    TSR_FIELD(dialogLines).Key("DialogLines");
    TSR_FIELD(backgroundImagePath).Key("BackgroundImagePath").With(AssetLocatorConverter(TextureType::Dialog));
    TSR_FIELD(visibilityPrereqMissions).Key("CompletedMissionVisibilityPrereqs");
}

std::string MapDialog::DialogLine::GetLineOfDialog() const {
    return LocalizationManager::GetString(lineOfDialogToken);
}

void MapDialog::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // A label is required: value() throws std::bad_optional_access when there is none.
    const HString label = overrideLabel.value();
    AddPicture(outList, label, backgroundImagePath);
    for (const DialogLine& line : dialogLines) {
        AddPicture(outList, label, line.characterPortraitOverride);
    }
}

const MapDialog::DialogLine* MapDialog::GetDialogLine(int index) const {
    // Tested as a signed int before the cast, because a negative index would turn into a huge
    // size_t.
    if (index < 0 || index >= NumLines()) {
        return nullptr;
    }
    return &dialogLines[static_cast<size_t>(index)];
}

void MapDialog::CopyFrom(const MapDialog& other) {
    dialogLines.clear();
    for (const DialogLine& line : other.dialogLines) {
        // Copies into freshly added lines, so the two dialogs share no line objects.
        dialogLines.emplace_back().CopyFrom(line);
    }
    backgroundImagePath = other.backgroundImagePath;
    visibilityPrereqMissions = other.visibilityPrereqMissions;
}

bool MapDialog::HasCompletedPrereqMissions() const {
    // A dialog without prerequisites is open to everyone, even with no mission manager.
    if (visibilityPrereqMissions.empty()) {
        return true;
    }
    const MissionManager* missions = MissionManager::GetInstance();
    for (const HString id : visibilityPrereqMissions) {
        const Mission* mission = missions ? missions->GetMission(id.ToString()) : nullptr;
        // An unknown mission counts as not completed, and so does every listed one while there is
        // no manager. One such mission is enough to hide the dialog.
        if (!mission || !mission->IsCompleted(false)) {
            return false;
        }
    }
    return true;
}

}  // namespace tsr
