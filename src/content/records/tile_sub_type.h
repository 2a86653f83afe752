/*
 * Sorts special tiles and their icons into those that belong to a team and those that do not, by
 * position in the enum. Marker members split each list, so a new member's place decides its group.
 * The two enums agree in number up to Repeater (11) and then part: TentacleThrash is 12 as a kind
 * but 19 as an icon, so a cast does not turn one into the other.
 */
#pragma once

namespace tsr {

// What a special tile is. The kinds before the markers belong to a team, those between them to none.
enum class TileSubType {
    None,
    Blade,
    Shield,
    Countdown,
    DamageOverTime,
    Invisible,
    Trap,
    BlackHole,
    Motivation,
    Gun,
    Eye,
    Repeater,
    TentacleThrash,
    Minion,
    TeamSpecificEnd,
    NonTeamSpecificBegin,
    Web,
    CountdownHorizontal,
    CountdownVertical,
    CountdownBidirectional,
    Charged,
    Target,
    Cosmic,
    Gauntlet,
    Tentacle,
    Abyss,
    Drama,
    Brain,
    NonTeamSpecificEnd
};

// Which icon a special tile shows.
enum class TileSubTypeDisplay {
    Default,
    Sword,
    Shield,
    Skull,
    Fist,
    Invisible,
    Trap,
    BlackHole,
    Motivation,
    Gun,
    Eye,
    Repeater,
    DupeWhite,
    DupeBlue,
    DupeBlack,
    DupeRed,
    DupeGreen,
    DupePurple,
    HotPotato,
    TentacleThrash,
    Minion,
    TeamSpecificEnd,
    NonTeamSpecificBegin,
    Web,
    CountdownHorizontal,
    CountdownVertical,
    CountdownBidirectional,
    Charged,
    Target,
    Cosmic,
    Gauntlet,
    Tentacle,
    Abyss,
    Drama,
    Brain,
    OmenOne,
    OmenTwo,
    OmenThree,
    OmenFour,
    SkullNeutral,
    NonTeamSpecificEnd,
    Hidden,
    Custom
};

namespace TileSubTypeDisplayExtension {

// Counted by hand from the enum above, so a new icon must be added here too: Sword to Minion are 1
// to 20, which makes 20.
inline constexpr int kTeamSpecificCount = 20;
// Web to SkullNeutral are 23 to 39, which makes 17.
inline constexpr int kNonTeamSpecificCount = 17;
// The 20 and the 17, with Hidden and Custom added; Default and the three markers are not counted.
inline constexpr int kTotalCount = 39;

constexpr bool IsNonTeamSpecific(TileSubTypeDisplay display) {
    // There is no upper bound, so Hidden and Custom, which stand after the end marker, also give
    // true, while Default gives false.
    return display > TileSubTypeDisplay::NonTeamSpecificBegin;
}

}  // namespace TileSubTypeDisplayExtension

}  // namespace tsr
