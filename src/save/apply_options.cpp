#include "assets/audio/audio_manager.h"
#include "content/records/options.h"

namespace tsr {

// The save applies the options as it loads and saves them, and hands their volumes to the audio manager; the record of
// the options itself reads nothing of the audio.
void Options::Apply() const {
    ApplyFPS();
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->ApplySoundSettings(*this);
    }
}

}  // namespace tsr
