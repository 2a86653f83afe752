/*
 * Fills one cell of a costume list from a `CostumeEquipItemInfo` and passes a tap on to the
 * character screen. `Setup` unpacks the list's argument for `_Reset`, which keeps a copy of the
 * info and sets the marks and the cover from it.
 */
#include "screens/comics/character/costume_equip_item_mc.h"

#include "comics/widget_configs.h"
#include "core/clips/simple_animator.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(CostumeEquipItemMC, ScrollableElement) {
    TSR_FIELDS(locked, selected, equipped, comicCoverWidget, _rectSize);
    TSR_METHOD(ComicSelected);
}

void CostumeEquipItemMC::Setup(const Arg& data) {
    if (data.Is<CostumeEquipItemInfo>()) {
        _Reset(data.Get<CostumeEquipItemInfo>());
    }
}

void CostumeEquipItemMC::_Reset(const CostumeEquipItemInfo& info) {
    itemInfo = info;
    // A config without a `nativeConfig` counts as not owned, so the lock shows.
    const bool owned = info.config.nativeConfig && info.config.nativeConfig->owned;
    SceneObjects::Show(locked.Get(), !owned);
    SceneObjects::Show(selected.Get(), info.selected);
    SceneObjects::Show(equipped.Get(), info.equipped);
    if (comicCoverWidget) {
        comicCoverWidget->Configure(info.config);
    }
    if (selected) {
        selected->GotoAndStopByLabel(info.config.defaultCostume ? "NoRarityStars" : "RarityStarsMasked");
    }
}

void CostumeEquipItemMC::ComicSelected() {
    if (CharacterInfo* screen = UICharacterInfo::FrontEnd()) {
        screen->OnCostumeSelected(*this);
    }
}

// Changes the stored info along with the mark, so that `ItemInfo` agrees with what the cell shows.
void CostumeEquipItemMC::ShowSelectedMark(bool show) {
    itemInfo.selected = show;
    SceneObjects::Show(selected.Get(), show);
}

}  // namespace tsr
