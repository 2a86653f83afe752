#pragma once

#include <vector>

#include "core/ids/hstring.h"
#include "missions/chapter_tags.h"

namespace tsr {

struct MainMenuChapterData;
struct MainMenuListChapterData;

// Questions about the entries of the main menu's chapter lists.
namespace ChapterUtil {

// A known chapter with a leaderboard, whose event is not over.
bool IsValid(const MainMenuListChapterData* entry);
// It is valid, its event has begun, and the player has not dismissed its highlight.
bool HasCTA(const MainMenuListChapterData* entry);
// The tag's name is part of one of these, in any case: "EventType_PVPSeason" also has `EventType_PVP`.
bool HasTag(const std::vector<HString>& tags, ChapterTags tag);

}  // namespace ChapterUtil

// The same questions of a main-menu chapter record; an absent record has no tag.
namespace ChapterExtensions {

bool HasTag(const MainMenuChapterData* record, ChapterTags tag);
bool HasTag(const MainMenuListChapterData* record, ChapterTags tag);

}  // namespace ChapterExtensions
}  // namespace tsr
