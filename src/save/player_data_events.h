#pragma once

#include "engine/base/event.h"

// What the player's record tells the modules above it, which subscribe as they start.
namespace tsr::player_data_events {

// Heard just before a record is written, so that those who keep part of it elsewhere put it in.
engine::Event<>& PreparingToWrite();

}  // namespace tsr::player_data_events
