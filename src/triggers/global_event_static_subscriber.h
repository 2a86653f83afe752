#pragma once

// Hands every script event to the conditions, the quests and the tutorials.
namespace tsr::GlobalEventStaticSubscriber {

// Once, as the UI manager starts.
void Init();

}  // namespace tsr::GlobalEventStaticSubscriber
