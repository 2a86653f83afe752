/*
 * Describes how a server message is read: its enums by name, and its start and end as Unix times
 * in milliseconds.
 */
#include "content/records/server_message.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Empty and First are both 1, so the value alone cannot tell them apart. Counting goes on from
// there: TextOnly is 2, ImageFullText 6 and Count 7. A value-initialised layout is 0, which is no
// member.
TSR_ENUM(ServerMessageLayoutType, Empty, First, TextOnly, ChapterImage, TextOnlyNoSubtitle, ChapterImageNoSubtitle,
         ImageFullText, Count);

TSR_ENUM(ServerMessageLeaderboardType, PVP, PVE, General);

TSR_TYPE(ServerMessage) {
    TSR_FIELD(uniqueIdentifier).Key("unique_identifier");
    TSR_FIELD(title);
    TSR_FIELD(subtitle);
    TSR_FIELD(message);
    // A layout that names no member shows as Empty, so that one strange message spoils no other.
    TSR_FIELD(layout).With(EnumConverter("", "", ServerMessageLayoutType::Empty));
    TSR_FIELD(imagePath).Key("image_path");
    TSR_FIELD(imageText).Key("image_text");
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(playerDaysMin).Key("player_days_min");
    TSR_FIELD(playerDaysMax).Key("player_days_max");
    // Unlike the layout, this names no fallback member.
    TSR_FIELD(targetLeaderboardType).Key("leaderboard_type").With(EnumConverter());
}

}  // namespace tsr
