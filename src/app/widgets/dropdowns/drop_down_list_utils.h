#pragma once

#include "engine/scene/fwd.h"

namespace tsr::engine {
struct InputEvent;
}

namespace tsr {

class DropDownListMultiple;
class TSRButton;

// What the two kinds of drop-down list share. The sounds play in the name of the top window.
namespace DropDownListUtils {

void PlayExpandCollapseSound(bool isExpanded);
// Fits `onStateChangedListener`. Closing by a press elsewhere is silent.
void PlayStateChangeSound(DropDownListMultiple* dropDownList, bool isExpanded, bool isOutOfBoundsClick);
void PlayItemSelectedSound();

// The pointer went down in this frame, on neither rectangle.
bool WasPressedOutside(const Transform& control, const Transform& listArea);

// Escape, as an open list's option takes it to close the list: the window's back must not go as well.
bool IsCloseKey(const InputEvent& event);
// Hands the keys to an option of a list that has just opened, scrolled into sight.
void GiveKeysTo(TSRButton& option, Transform& listArea);
// As a list closes, takes the keys back from an option of it that held them, for `own` when it can take them.
void TakeKeysBack(const Transform& listArea, TSRButton* own);

}  // namespace DropDownListUtils
}  // namespace tsr
