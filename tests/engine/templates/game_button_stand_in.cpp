#include <string>

#include "engine/reflect/describe.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

// The shared templates name a sound for the game's button, and these tests link the engine alone.
struct TSRButton : Button {
    std::string buttonType;
};

TSR_TYPE(TSRButton, Button) {
    TSR_FIELD(buttonType);
}

}  // namespace tsr
