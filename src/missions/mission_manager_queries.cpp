#include "missions/chapter.h"
#include "missions/mission_manager.h"

namespace tsr {

std::vector<std::string> MissionManager::GetChapterIDs() const {
    std::vector<std::string> ids;
    if (!data) {
        return ids;
    }
    for (const auto& [id, chapter] : data->chapters) {
        if (chapter && !chapter->identifier.IsEmpty()) {
            ids.emplace_back(chapter->identifier.ToString());
        }
    }
    return ids;
}

}  // namespace tsr
