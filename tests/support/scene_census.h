#pragma once

namespace tsr {

// Every scene object alive now, in every loaded scene, shown or not: a window that is opened and closed again must
// leave this where it was.
int SceneCensus();

}  // namespace tsr
