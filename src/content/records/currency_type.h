#pragma once

#include "engine/base/build.h"

namespace tsr {

namespace engine {
class EnumConverter;
}

// What the player pays with. Orix is the currency of upgrades.
enum class CurrencyType {
    None,
    Orix,
    HeroPoints,
    CommandPoints,
    VIP,
    SupportPoints,
    EventReplayTickets,
    Free,
    SeasonPassXP,
};

// Stores a currency by name; hero points, Orix and command points go by "Hard", "Soft" and "Command".
EnumConverter CurrencyNameConverter();

}  // namespace tsr
