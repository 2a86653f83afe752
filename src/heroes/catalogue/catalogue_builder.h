#pragma once

namespace tsr {

class CharacterManagerData;

// Reads the definitions that the catalogue's folder holds, completes what their files leave out, and derives the
// catalogue's tables, lists and XP tables from them. A definition with a fault is logged and left out.
void BuildCatalogue(CharacterManagerData& catalogue);

}  // namespace tsr
