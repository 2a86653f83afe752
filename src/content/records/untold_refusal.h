#pragma once

#include <cstdint>
#include <string>

namespace tsr {

// A spend that waited for the server and was then refused, its price given back, or a sale that the game undid, its
// proceeds taken back: kept with the player's record until the player has been told of it, once, on whatever screen
// stands.
struct UntoldRefusal {
    // The spend, as its request names what it was spent on ("create_alliance", "shield", "ava_resolve" ...).
    std::string spentOn;
    // What was bought, as the player named or saw it: an alliance's name, a shield's; empty when none.
    std::string subject;
    // The hero that a war's resolve was to place.
    int64_t instanceId = 0;
    // The cover that it tells of, by its comic's id.
    std::string comicId;
    // What came back, or for a sale undone what was taken back.
    int64_t orix = 0;
    int64_t heroPoints = 0;
};

}  // namespace tsr
