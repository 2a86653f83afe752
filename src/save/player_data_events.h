#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/event.h"

// What the player's record tells the modules above it, which subscribe as they start.
namespace tsr::player_data_events {

// Heard just before a record is written, so that those who keep part of it elsewhere put it in.
engine::Event<>& PreparingToWrite();

// The event that a chapter belongs to, the parts of a story event counted as one; empty for none, and while nobody
// answers. The events manager answers from its start.
engine::Delegate<std::string(const std::string& chapter)>& EventGuidOfChapter();

}  // namespace tsr::player_data_events
