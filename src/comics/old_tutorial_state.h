#pragma once

// Whether the older tutorial is done, for the comic pack offers, which show only once it is, and for the battle and the
// missions above them, whose ability hints, chapters and rewards wait for it. The comics own this, so that none of them
// includes the tutorials above; the older tutorial answers it, counting itself done while its manager is not in the
// scenes, and sets itself up as the answer as the program starts. A question with nobody to answer it is a fault, and
// throws.
namespace tsr::old_tutorial_state {

bool IsFinished();
void SetAnswer(bool (*finished)());

}  // namespace tsr::old_tutorial_state
