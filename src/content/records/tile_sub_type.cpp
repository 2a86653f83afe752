/*
 * Registers the names of the tile subtypes and of their displays.
 */
#include "content/records/tile_sub_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

// The End and Begin names are markers that split the list into team-specific and other subtypes,
// so a new subtype belongs on the right side of them.
TSR_ENUM(TileSubType, None, Blade, Shield, Countdown, DamageOverTime, Invisible, Trap, BlackHole, Motivation, Gun, Eye,
         Repeater, TentacleThrash, Minion, TeamSpecificEnd, NonTeamSpecificBegin, Web, CountdownHorizontal,
         CountdownVertical, CountdownBidirectional, Charged, Target, Cosmic, Gauntlet, Tentacle, Abyss, Drama, Brain,
         NonTeamSpecificEnd);
// The order differs from the subtypes': counted from 0, TentacleThrash is 12 there and 19 here.
// Match the two by meaning, not by place.
TSR_ENUM(TileSubTypeDisplay, Default, Sword, Shield, Skull, Fist, Invisible, Trap, BlackHole, Motivation, Gun, Eye,
         Repeater, DupeWhite, DupeBlue, DupeBlack, DupeRed, DupeGreen, DupePurple, HotPotato, TentacleThrash, Minion,
         TeamSpecificEnd, NonTeamSpecificBegin, Web, CountdownHorizontal, CountdownVertical, CountdownBidirectional,
         Charged, Target, Cosmic, Gauntlet, Tentacle, Abyss, Drama, Brain, OmenOne, OmenTwo, OmenThree, OmenFour,
         SkullNeutral, NonTeamSpecificEnd, Hidden, Custom);

}  // namespace tsr
