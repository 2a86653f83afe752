/*
 * Decides whether a chapter list entry is usable, whether to highlight it, and whether its tags
 * match a given one. The highlight check builds on the validity check, and both record overloads
 * hand their tags to one shared matcher.
 */
#include "missions/chapter_util.h"

#include <algorithm>

#include "engine/reflect/enum.h"
#include "engine/text/unicode.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// HasTag compares these spellings with the content's tags, so renaming an enumerator changes what
// matches.
TSR_ENUM(ChapterTags, EventType_PVE, EventType_PVEDaily, EventType_PVEPuzzleTrials, EventType_PVENoRotation,
         EventType_PVP, EventType_PVPSeason, EventType_PVPSeasonArena, EventSubType_Onboarding, EventSubType_Boss,
         EventSubType_CharacterIntro, EventSubType_NewPlayer);

namespace ChapterUtil {

bool IsValid(const MainMenuListChapterData* entry) {
    return entry && !entry->expired && !entry->leaderboardGuid.empty() &&
           Deref(MissionManager::GetInstance()).IsValidChapter(entry->chapterId);
}

bool HasCTA(const MainMenuListChapterData* entry) {
    // An event that has not opened has nothing to call the player to yet.
    const bool begun =
        entry && (entry->startTime == DateTime() || entry->startTime <= GameClient::GetCurrentServerTime());
    // IsValid runs first, so the selected player's record is reached only for a valid, begun event
    // with a leaderboard guid to look up.
    return IsValid(entry) && begun &&
           Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData)
               .ShouldMainMenuHighlightEvent(entry->leaderboardGuid);
}

bool HasTag(const std::vector<HString>& tags, ChapterTags tag) {
    const std::string name = EnumName(tag);
    // The match runs one way: asking for EventType_PVE accepts "EventType_PVEDaily", but asking
    // for EventType_PVEDaily rejects "EventType_PVE". An empty list gives false.
    return std::ranges::any_of(tags, [&](HString id) { return ContainsIgnoreCase(id.ToString(), name); });
}

}  // namespace ChapterUtil
bool ChapterExtensions::HasTag(const MainMenuChapterData* record, ChapterTags tag) {
    return record && ChapterUtil::HasTag(record->tags, tag);
}

bool ChapterExtensions::HasTag(const MainMenuListChapterData* record, ChapterTags tag) {
    return record && ChapterUtil::HasTag(record->tags, tag);
}

}  // namespace tsr
