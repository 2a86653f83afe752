#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/base/ordered_map.h"

namespace tsr {

class ComicPackOffer;
class DropTable;

// The odds of one comic-pack offer of the store, for each of its packs (three at most), with the covers of one hero
// on one row. The logic half of the drop table; its view is `DropTable`. "DropTable" opens it on
// `GameStateData::UIDropTableOfferId`.
class UIDropTable : public GenericWindow<DropTable, UIDropTable> {
public:
    static constexpr int kMaxPacks = 3;

    // One row, before it reaches the view.
    struct DropEntry {
        std::string name;
        std::string subtitle;
        bool featured = false;
        int rarity = 0;
        std::array<float, kMaxPacks> weight{};
        std::array<float, kMaxPacks> dropRate{};
        bool specialEdition = false;
    };

    // What the view's header shows.
    struct OfferInfo {
        std::string title;
        int packCount = 0;
        std::array<int, kMaxPacks> drawCounts{};
        std::array<std::string, kMaxPacks> oddsTitles;
    };

    // Whether `left` is shown before `right`.
    static bool Comparator(const DropEntry& left, const DropEntry& right);

    // The rows of `offer` in the order shown, or none when the offer lacks a pack, a set or any odds. Fills
    // `dropEntryTable` afresh and `info`.
    std::optional<std::vector<DropEntry>> CollectDrops(const ComicPackOffer& offer, OfferInfo& info);

    void OnLoad() override;
    void OnReleasedToPool() override;
    void GoBack();

    const OrderedMap<std::string, DropEntry>& DropEntryTable() const { return dropEntryTable; }

private:
    TSR_REFLECTED(UIDropTable);

    OrderedMap<std::string, DropEntry> dropEntryTable;
};

}  // namespace tsr
