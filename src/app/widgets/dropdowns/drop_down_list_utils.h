#pragma once

#include "engine/scene/fwd.h"

namespace tsr {

class DropDownListMultiple;

// What the two kinds of drop-down list share. The sounds play in the name of the top window.
namespace DropDownListUtils {

void PlayExpandCollapseSound(bool isExpanded);
// Fits `onStateChangedListener`. Closing by a press elsewhere is silent.
void PlayStateChangeSound(DropDownListMultiple* dropDownList, bool isExpanded, bool isOutOfBoundsClick);
void PlayItemSelectedSound();

// The pointer went down in this frame, on neither rectangle.
bool WasPressedOutside(const Transform& control, const Transform& listArea);

}  // namespace DropDownListUtils
}  // namespace tsr
