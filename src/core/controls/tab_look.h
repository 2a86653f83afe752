#pragma once

namespace tsr {

class TSRButton;

// A tab of the shared tab template: the one shown wears its selected look and takes no touch, which the template
// does not dim, so that it never looks disabled; the others are pressable and plain.
void ShowTabSelected(TSRButton* tab, bool selected);

// Only the look of a tab of the shared tab template, for a tab whose touch is decided elsewhere.
void ShowTabLook(TSRButton* tab, bool selected);

}  // namespace tsr
