#pragma once

namespace tsr::start_watch {

// From the preloader scene until the loading stage has loaded: an exception that the engine catches meanwhile (in a
// hook, a routine or a callback) may leave a part of the start that never ends, so the start is refused with what
// the exception said, at the end of that frame, rather than left waiting. A soft reboot's loading stage begins it
// again; beginning while it watches changes nothing.
void Begin();
void End();

}  // namespace tsr::start_watch
