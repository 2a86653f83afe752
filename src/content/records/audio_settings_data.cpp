/*
 * Describes the nested table of audio events to reflection as one field.
 */
#include "content/records/audio_settings_data.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AudioSettingsData) {
    TSR_FIELD(soundEvents);
}

}  // namespace tsr
