#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/describe.h"
#include "missions/screens/chapter_list_widget.h"
#include "missions/screens/main_menu_bundle_offer_button.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// Bare type tables, so that templates can hold these widgets until they are built.
TSR_TYPE(ChapterListWidget, OssaBehaviour) {}
TSR_TYPE(MainMenuChapterListButton, OssaBehaviour) {}
TSR_TYPE(MainMenuBundleOfferButton, OssaBehaviour) {}

void ChapterListWidget::Clear() {
    TSR_UNBUILT();
}

void ChapterListWidget::AddChapter(const std::shared_ptr<MainMenuListChapterData>&) {
    TSR_UNBUILT();
}

void ChapterListWidget::DoneAddingChapters() {
    TSR_UNBUILT();
}

void ChapterListWidget::ForceShowOnlyChapterAtIndex(int) {
    TSR_UNBUILT();
}

void ChapterListWidget::SetName(std::string_view) {
    TSR_UNBUILT();
}

bool ChapterListWidget::Compare(const Item&, const Item&) {
    TSR_UNBUILT();
    return false;
}

void MainMenuBundleOfferButton::Show(const CombinedStoreBundleOfferData&) {
    TSR_UNBUILT();
}

void MainMenuBundleOfferButton::Hide() {
    TSR_UNBUILT();
}

}  // namespace tsr
