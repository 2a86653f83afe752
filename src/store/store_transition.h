#pragma once

namespace tsr::KelmUtilities {

// Opens the store on the offer of the current mission, if asked and there is one, or else on the current chapter's.
void TransitionToStore(bool useMission);
inline void TransitionToStoreForCurrentChapter() {
    TransitionToStore(false);
}
inline void TransitionToStoreForCurrentMissionOrChapter() {
    TransitionToStore(true);
}

}  // namespace tsr::KelmUtilities
