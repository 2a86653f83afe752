#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "core/ids/file_path.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

class EventIconsData;

// Finds an event's icon by the type of its leaderboard. It has no state, so the look-ups need no instance.
class EventDisplayManager : public SingletonBehaviour<EventDisplayManager> {
public:
    static constexpr std::string_view kDefaultLeaderboardType = "OpenTraining";

    static const EventIconsData& leaderboardIconDatas();

    // Leaves the image as it is when the type has no icon.
    static void DynamicReplaceResourceIcon(std::string_view sLeaderboardType, Image* mcIcon);
    // These answer for the default type when this one has no icon.
    static HString GetEventIconName(std::string_view sLeaderboardType);
    static const std::string& GetEventIconURL(std::string_view sLeaderboardType);
    static const SpriteReference& GetEventIcon(std::string_view sLeaderboardType);
};

}  // namespace tsr
