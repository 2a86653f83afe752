#pragma once

namespace tsr {

// What content can say of a chapter. It names them in the chapter's tags.
enum class ChapterTags {
    EventType_PVE = 0,
    EventType_PVEDaily = 1,
    EventType_PVEPuzzleTrials = 2,
    EventType_PVENoRotation = 4,
    EventType_PVP = 5,
    EventType_PVPSeason = 7,
    EventType_PVPSeasonArena = 8,
    EventSubType_Onboarding = 14,
    EventSubType_Boss = 15,
    EventSubType_CharacterIntro = 18,
    EventSubType_NewPlayer = 19,
};

}  // namespace tsr
