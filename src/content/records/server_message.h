#pragma once

#include <string>

#include "engine/scene/clock.h"
#include "engine/time/date_time.h"

namespace tsr {

// How a message is laid out.
enum class ServerMessageLayoutType {
    Empty = 1,
    First = 1,
    TextOnly,
    ChapterImage,
    TextOnlyNoSubtitle,
    ChapterImageNoSubtitle,
    ImageFullText,
    Count
};

// The kind of event that a message is about.
enum class ServerMessageLeaderboardType { PVP, PVE, General };

// News from the server, shown for a time, by the device's clock. Copies carry every field.
struct ServerMessage {
    bool IsStarted() const { return startTime <= Clock::UtcNow(); }
    bool IsEnded() const { return endTime <= Clock::UtcNow(); }

    std::string uniqueIdentifier;
    std::string title;
    std::string subtitle;
    std::string message;
    ServerMessageLayoutType layout = {};  // Outside Empty..ImageFullText the events manager makes it Empty.
    std::string imagePath;
    std::string imageText;
    DateTime startTime;
    DateTime endTime;
    int playerDaysMin = 0;
    int playerDaysMax = 0;
    ServerMessageLeaderboardType targetLeaderboardType = ServerMessageLeaderboardType::PVP;
};

}  // namespace tsr
