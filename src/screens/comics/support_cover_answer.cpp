#include <string_view>

#include "engine/base/ref.h"
#include "engine/reflect/registered_type.h"
#include "engine/scene/scene_object.h"
#include "screens/battle/hud/support_cover.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {
namespace {

// The comics' cover, as a hero's info panel shows its support.
class ComicSupportCover final : public SupportCover {
public:
    void ShowAsSupport(ComicCoverWidget& cover) override {
        cover.SetNameVisible(false);
        cover.SetCoverType(CoverType::Image);
        cover.SetComicType(ComicType::Character);
        cover.SetShowSelected(false);
        cover.SetSupport(true);
        cover.SetShowEarned(false);
        // A support has a rank, which its stars show, and no level.
        cover.SetHideLevel(true);
    }
    void SetMissionBonusDisplay(ComicCoverWidget& cover, bool show) override { cover.SetMissionBonusDisplay(show); }
    void SetRank(ComicCoverWidget& cover, int rank) override { cover.SetRarityValue(rank); }
    void SetShown(ComicCoverWidget& cover, bool shown, std::string_view symbol) override {
        cover.Object().SetActive(shown);
        if (shown) {
            cover.SetCoverImageSymbolID(symbol);
        }
    }
};

const bool kAnswersTheSupportCover = [] {
    static ComicSupportCover answer;
    SupportCover::SetAnswer(&answer);
    return true;
}();

}  // namespace

// The info panel holds its support's cover, which it only declares.
TSR_REGISTER_TYPE(Ref<ComicCoverWidget>);

}  // namespace tsr
