#include "triggers/screen_specific_movie_clip.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ScreenSpecificMovieClip) {
    TSR_FIELD(stateMachine).Key("StateMachine");
    TSR_FIELD(movie).Key("Movie");
    TSR_FIELD(path).Key("Path");
}

}  // namespace tsr
