// How the main menu gathers the chapters and events that its faces offer.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "content/game_settings/game_settings_manager.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "screens/menus/main_menu/main_menu.h"

namespace tsr {
namespace {

using ExpiredInfo = EventsManager::ExpiredLeaderboardInfo;

// Events that have ended but are still offered until their leaderboard disappears, with the player ranked in them.
std::vector<const ExpiredInfo*> RecentExpiredEvents(DateTime now) {
    // The pointers refer to entries of the events manager's own list, so they are to be used up
    // within the refresh that asked for them, before that list changes.
    std::vector<const ExpiredInfo*> recent;
    const EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return recent;
    }
    for (const ExpiredInfo& info : events->GetExpiredLeaderboardInfo()) {
        const Leaderboard* board = info.leaderboard.get();
        // A disappear time of MinValue is treated as not set and leaves the board out. The
        // comparison is strict: a board that disappears exactly at now is already gone.
        if (board && !board->guid.empty() && board->disappearTime != DateTime::MinValue() &&
            board->disappearTime > now && info.leaderboardPlayer.HasStandingAndScore()) {
            recent.push_back(&info);
        }
    }
    return recent;
}

// One position of a chapter list while it is built.
struct Slot {
    const Chapter* chapter = nullptr;  // Null for a position whose identifier names no chapter.
    bool shown = false;
    // Set when the chapter is shown because of an ended event rather than its own visibility;
    // borrowed from the events manager.
    const ExpiredInfo* expired = nullptr;
    // Set when the chapter stands in for the chapters it names, as none of them is shown.
    bool dummy = false;
};

bool IsShown(const std::vector<Slot>& slots, std::string_view chapterId) {
    return std::ranges::any_of(slots, [&](const Slot& slot) {
        return slot.shown && slot.chapter && slot.chapter->GetIdentifier() == chapterId;
    });
}

// The chapters of one list that the menu shows. Empty when none is shown by its own right.
std::vector<Slot> BuildList(const MissionManager& missions, const std::vector<HString>& ids,
                            const std::vector<const ExpiredInfo*>& recentExpired) {
    // One slot per identifier, in the same order. Unknown and hidden chapters keep their slots, so
    // whoever reads the result must check shown first; a shown slot always has a chapter.
    std::vector<Slot> slots(ids.size());
    bool anyShown = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        Slot& slot = slots[i];
        slot.chapter = missions.GetChapter(ids[i].ToString());
        if (!slot.chapter) {
            engine::Log::Warning("Chapter list names no chapter: {}", ids[i].ToString());
            continue;
        }
        // A chapter that names others to stand in for does not count by its own visibility. It
        // gets in through a recent ended event here, or through the last pass below.
        if (slot.chapter->IsVisible() && slot.chapter->GetDefaultForOtherChapters().empty()) {
            slot.shown = true;
        } else {
            const std::string id = slot.chapter->GetIdentifier();
            // The first matching event wins. The leaderboard needs no null check, since
            // RecentExpiredEvents drops entries without one.
            const auto match = std::ranges::find_if(
                recentExpired, [&](const ExpiredInfo* info) { return info->leaderboard->chapter == id; });
            if (match != recentExpired.end()) {
                slot.shown = true;
                slot.expired = *match;
            }
        }
        anyShown = anyShown || slot.shown;
    }
    if (!anyShown) {
        return {};
    }
    for (Slot& slot : slots) {
        if (slot.chapter && slot.chapter->ShouldShowIfAnyInGroupVisible()) {
            slot.shown = true;
        }
    }
    for (Slot& slot : slots) {
        if (!slot.chapter || slot.chapter->GetDefaultForOtherChapters().empty()) {
            continue;
        }
        const std::vector<HString>& named = slot.chapter->GetDefaultForOtherChapters();
        const bool noneShown =
            std::ranges::none_of(named, [&](const HString& id) { return IsShown(slots, id.ToString()); });
        if (noneShown) {
            slot.shown = true;
            slot.dummy = true;
        }
    }
    return slots;
}

}  // namespace

void UIMainMenu::RefreshChapterData() {
    if (!GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022()) {
        DeprecatedRefreshChapterData();
        return;
    }
    const MissionManager* missions = MissionManager::GetInstance();
    const auto* table = missions ? missions->GetChapterListTable() : nullptr;
    // Read once, so that the expired events and every row are judged against the same moment.
    const DateTime now = GameClient::GetCurrentServerTime();
    const std::vector<const ExpiredInfo*> recentExpired = RecentExpiredEvents(now);
    MainMenu& view = View();
    // Clearing and the closing call happen even without a table, which leaves the view with no
    // lists instead of old ones.
    view.ClearChapterLists();
    if (table) {
        for (const auto& [listId, ids] : *table) {
            if (ids.empty()) {
                continue;
            }
            const std::vector<Slot> slots = BuildList(*missions, ids, recentExpired);
            if (slots.empty()) {
                continue;
            }
            view.BeginChapterList();
            for (const Slot& slot : slots) {
                if (!slot.shown) {
                    continue;
                }
                // A chapter is its own parent unless the one it names is shown in this same list;
                // a hidden parent, or one from another list, is not used.
                const Chapter* parent = slot.chapter;
                const std::string parentId = slot.chapter->GetParentId();
                if (!parentId.empty()) {
                    const auto match = std::ranges::find_if(slots, [&](const Slot& other) {
                        return other.shown && other.chapter->GetIdentifier() == parentId;
                    });
                    if (match != slots.end()) {
                        parent = match->chapter;
                    }
                }
                view.AddChapterToList(
                    std::make_shared<MainMenuListChapterData>(*slot.chapter, *parent, now, slot.expired, slot.dummy));
            }
            view.EndChapterList();
        }
    }
    view.DoneAddingChapterLists();
}

void UIMainMenu::DeprecatedRefreshChapterData() {
    const MissionManager* missions = MissionManager::GetInstance();
    const DateTime now = GameClient::GetCurrentServerTime();
    MainMenu& view = View();
    view.ClearChapters();
    if (missions) {
        for (int arc = 0; arc < missions->GetNumArcs(); ++arc) {
            std::vector<Chapter*> chapters = missions->GetVisibleChaptersForArc(arc);
            // The stable sort keeps chapters that the sorter ranks equal in the order the mission
            // manager gave them.
            StableSort(chapters, [](const Chapter* a, const Chapter* b) {
                return MissionManager::ChapterListByTypeSorter(*a, *b);
            });
            for (const Chapter* chapter : chapters) {
                if (chapter && chapter->GetDefaultForOtherChapters().empty()) {
                    view.AddActiveChapter(MainMenuChapterData(*chapter), MainMenuActiveChapterData(*chapter, now));
                }
            }
        }
        for (const ExpiredInfo* info : RecentExpiredEvents(now)) {
            if (const Chapter* chapter = missions->GetChapter(info->leaderboard->chapter)) {
                view.AddExpiredChapter(MainMenuChapterData(*chapter), MainMenuExpiredChapterData(*info));
            }
        }
    }
    view.DoneAddingChapters();
}

}  // namespace tsr
