/*
 * Declares a stateless set of static calls through which tutorials count their finished sequences,
 * hold back saving and mark the new player event, without handling the player record themselves.
 */
#pragma once

#include <string_view>

namespace tsr {

// The tutorials' door into the selected player's record.
struct FTUEPlayerDataManager {
    static int GetSequenceCompletionCount(std::string_view sequenceId);
    static void IncrementSequenceCompletionCount(std::string_view sequenceId);
    static void ResetSequenceCompletionCount(std::string_view sequenceId);
    static void SetSequenceCompletionCount(std::string_view sequenceId, int count);
    static void DisableSaving();
    static void EnableSaving();
    static void SetNewPlayerEventComplete();
};

}  // namespace tsr
