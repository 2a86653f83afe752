/*
 * Turns a comic-pack offer into a sorted table of drop odds and hands it to the view. On load, the
 * offer id kept in the game state picks the offer. CollectDrops then sums the weights of the sets
 * into rows, divides them by each pack's total and sorts them, and the view receives its header,
 * the rows and a closing call in that order. When the offer or its odds cannot be had, the window
 * goes back without adding rows.
 */
#include "screens/store/ui_drop_table.h"

#include <algorithm>
#include <limits>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "screens/store/drop_table.h"

namespace tsr {

TSR_TYPE(UIDropTable, Window) {}

namespace {

// A total counts only above the smallest positive float, so that none of exactly 0 divides.
bool AboveZero(float total) {
    return total > std::numeric_limits<float>::denorm_min();
}

// Every cover of one hero shares the hero's row.
std::string RowKey(const ComicSetEntry& entry, const ComicBaseData& comic) {
    if (comic.IsCharacterComic()) {
        if (const CharacterBaseData* hero = CharacterManager::GetCharacter(comic.GetIdentifier())) {
            return hero->GetCharacterRecruitmentGroup();
        }
    }
    // A cover without a known hero is keyed by its own id, so entries of the same comic still
    // merge.
    return entry.comicID.ToString();
}

}  // namespace

// Featured rows come first, then lower rarity values, then lower odds in the first pack, with name
// and subtitle to settle equal odds. Only dropRate[0] counts, so the rates must be filled in
// before sorting. A row that is missing from the first pack sorts with a rate of 0.
bool UIDropTable::Comparator(const DropEntry& left, const DropEntry& right) {
    if (left.featured != right.featured) {
        return left.featured;
    }
    if (left.rarity != right.rarity) {
        return left.rarity < right.rarity;
    }
    if (left.dropRate[0] == right.dropRate[0]) {
        const int byName = Collate(left.name, right.name);
        return byName != 0 ? byName < 0 : Collate(left.subtitle, right.subtitle) < 0;
    }
    return left.dropRate[0] < right.dropRate[0];
}

std::optional<std::vector<UIDropTable::DropEntry>> UIDropTable::CollectDrops(const ComicPackOffer& offer,
                                                                             OfferInfo& info) {
    // A window taken back from the pool would otherwise mix an earlier offer's odds into these.
    dropEntryTable.Clear();
    info = OfferInfo{};
    info.packCount = offer.GetNumPacks();
    std::array<float, kMaxPacks> totals{};
    // The header keeps the offer's full number while the arrays hold kMaxPacks: an offer of 5
    // packs reports 5 but has odds worked out for 3.
    const int packs = std::min(info.packCount, kMaxPacks);
    for (int i = 0; i < packs; ++i) {
        const HString packId =
            i < static_cast<int>(offer.packIDs.size()) ? offer.packIDs[static_cast<size_t>(i)] : HString();
        const ComicPack* pack = ComicPackManager::GetComicPack(packId.ToString());
        // One unusable pack rejects the whole offer. By then info and dropEntryTable may be partly
        // filled, so they count only when rows are returned.
        if (!pack || !pack->IsValid()) {
            return std::nullopt;
        }
        // Repeated sets count as draws too: a pack that lists A, A, B gives 3, although its odds
        // come from A alone.
        info.drawCounts[static_cast<size_t>(i)] = static_cast<int>(pack->comicSets.size());
        info.oddsTitles[static_cast<size_t>(i)] = pack->oddsTitleOverride.ToString();
        std::vector<HString> sets;
        for (const HString& set : pack->comicSets) {
            if (std::ranges::find(sets, set) == sets.end()) {
                sets.push_back(set);
            }
        }
        const std::vector<ComicSetEntry>* entries =
            sets.empty() ? nullptr : ComicPackManager::GetComicSet(sets.front().ToString());
        if (!entries) {
            return std::nullopt;
        }
        // Only the pack's first set is counted.
        for (const ComicSetEntry& entry : *entries) {
            const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true);
            if (!comic) {
                continue;
            }
            const std::string key = RowKey(entry, *comic);
            // Entries without comic data were skipped above and stay out of the total, so the
            // rates of the remaining rows still add up to about 1.
            totals[static_cast<size_t>(i)] += entry.weight;
            // A later cover with the same key adds only its weight; the row keeps the name, rarity
            // and flags of the first one met, across packs as well. Weights of 2 and 3 for one
            // hero and 5 for another cover total 10 and give each row a rate of 0.5.
            if (DropEntry* row = dropEntryTable.Find(key)) {
                row->weight[static_cast<size_t>(i)] += entry.weight;
                continue;
            }
            DropEntry row;
            row.name = comic->GetLocalizedName(false);
            row.subtitle = comic->GetLocalizedSubtitle(false);
            row.rarity = comic->GetRarityValue();
            row.weight[static_cast<size_t>(i)] = entry.weight;
            row.featured = entry.featured;
            row.specialEdition = comic->IsSpecialEdition();
            dropEntryTable.Add(key, std::move(row));
        }
    }
    // Only the first pack must have odds. A later pack with a total of 0 leaves its rates at 0.
    if (!AboveZero(totals[0]) || dropEntryTable.empty()) {
        return std::nullopt;
    }
    info.title = LocalizationManager::Localize(offer.titleKey.ToString());
    std::vector<DropEntry> rows;
    for (auto& [key, row] : dropEntryTable) {
        for (size_t i = 0; i < kMaxPacks; ++i) {
            if (AboveZero(totals[i])) {
                row.dropRate[i] = row.weight[i] / totals[i];
            }
        }
        rows.push_back(row);
    }
    StableSort(rows, &UIDropTable::Comparator);
    return rows;
}

void UIDropTable::OnLoad() {
    Window::OnLoad();
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const ComicPackOffer* offer =
        state.UIDropTableOfferId.empty() ? nullptr : ComicPackManager::GetComicPackOffer(state.UIDropTableOfferId);
    if (!offer) {
        GoBack();
        return;
    }
    DropTable& view = View();
    view.DisplayAggregateComicPackOdds(GameSettingsManager::settings().DisplayAggregateComicPackOdds());
    OfferInfo info;
    const std::optional<std::vector<DropEntry>> rows = CollectDrops(*offer, info);
    if (!rows) {
        GoBack();
        return;
    }
    const auto localized = [](const std::string& token) {
        return token.empty() ? std::string() : LocalizationManager::Localize(token);
    };
    view.SetOfferInfo(info.title, info.packCount, info.drawCounts[0], info.drawCounts[1], info.drawCounts[2],
                      localized(info.oddsTitles[0]), localized(info.oddsTitles[1]), localized(info.oddsTitles[2]));
    for (const DropEntry& row : *rows) {
        view.AddDrop(row.name, row.subtitle, row.dropRate[0], row.dropRate[1], row.dropRate[2], row.rarity,
                     row.featured, row.specialEdition);
    }
    view.CompleteAddingDrops();
}

void UIDropTable::OnReleasedToPool() {
    Window::OnReleasedToPool();
    if (GameStateData* state = GameStateData::GetInstance()) {
        // With the id cleared, an opening that names no offer goes back in OnLoad and does not
        // show the previous offer again.
        state->UIDropTableOfferId.clear();
    }
}

void UIDropTable::GoBack() {
    UIManager::TriggerTransition("Back");
}

}  // namespace tsr
