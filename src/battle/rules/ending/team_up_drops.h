#pragma once

namespace tsr {

// The next draw of whether a won battle brings a team-up comes out as this roll, from 0 (it brings one, where the
// feature is open and a hero can lend an ability) to 1 (it brings none), as a script fixes it; the rules' stream is
// drawn as ever.
void FixNextTeamUpDropRoll(float roll);

}  // namespace tsr
