#pragma once

#include "app/widgets/lists/scrollable_element.h"
#include "screens/comics/comic_info/comic_info.h"

namespace tsr {

class ComicCoverWidget;
class SimpleAnimator;

// One costume of the character screen's costume list: its cover, locked while it is not owned, with the selection
// and equipped marks. A tap selects it on the character screen.
class CostumeEquipItemMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // With a `CostumeEquipItemInfo`.
    void Setup(const Arg& data) override;
    void _Reset(const CostumeEquipItemInfo& info);
    void ComicSelected();
    // The selection mark alone, as the character screen moves it.
    void ShowSelectedMark(bool show);

    const CostumeEquipItemInfo& ItemInfo() const { return itemInfo; }

private:
    TSR_REFLECTED(CostumeEquipItemMC);

    Ref<SceneObject> locked;
    Ref<SimpleAnimator> selected;  // "NoRarityStars", "RarityStarsMasked"
    Ref<SceneObject> equipped;
    Ref<ComicCoverWidget> comicCoverWidget;
    CostumeEquipItemInfo itemInfo;
    Vec2 _rectSize{};
};

}  // namespace tsr
