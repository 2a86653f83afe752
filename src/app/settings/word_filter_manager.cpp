#include "app/settings/word_filter_manager.h"

#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(WordFilterManager, Component) {}

}  // namespace tsr
