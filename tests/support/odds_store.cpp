/*
 * Builds a store file for tests by splicing made-up sets, packs and offers into the shipped JSON
 * as plain text, with no parsing. Each piece goes in right behind the opening bracket of its
 * section and ends in a comma, so the shipped entries follow on.
 */
#include "support/odds_store.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "engine/files/folders.h"

namespace tsr {

std::string OddsStore(std::string_view extraOdds, std::string_view oddsOneSets, std::string_view extraOffers) {
    std::ifstream file(engine::Folders::ShippedData() / "comics" / "store.json");
    std::string store((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The marker must stand in the file with exactly this spacing, and its first occurrence is the
    // one used.
    const auto insert = [&](std::string_view after, const std::string& text) {
        store.insert(store.find(after) + after.size(), text);
    };
    // The brace tells this table from a pack's "ComicSets" list. `extraOdds` follows Pim's entry
    // directly, so it must begin with a comma unless empty. The weights add up to 150, or to 100
    // without NoSuchComic.
    insert(R"("ComicSets": {)", fmt::format(R"(
        "Odds": [{{"ComicID": "Brannoch", "Weight": 30, "Featured": true}}, {{"ComicID": "Brannoch_2", "Weight": 10}},
                 {{"ComicID": "Ilyra", "Weight": 40}}, {{"ComicID": "NoSuchComic", "Weight": 50}},
                 {{"ComicID": "Pim", "Weight": 20}}{}],
        "Second": [{{"ComicID": "Pim", "Weight": 3}}, {{"ComicID": "Ilyra", "Weight": 1}}],
        "Weightless": [{{"ComicID": "Pim", "Weight": 0}}],)",
                                            extraOdds));
    // Doubled braces come out single, so `oddsOneSets` is the whole inside of the OddsOne object.
    insert(R"("ComicPacks": {)", fmt::format(R"(
        "OddsOne": {{{}}},
        "OddsTwo": {{"ComicSets": ["Second"]}},
        "OddsZero": {{"ComicSets": ["Weightless"]}},)",
                                             oddsOneSets));
    // `extraOffers` needs a comma at its end unless it is empty.
    insert(R"("ComicPackOffers": [)", fmt::format(R"({{"ID": "Odds", "OfferTitle": "Store_DawnBundle_Title",
               "OrderedPacks": ["OddsOne", "OddsTwo", "OddsZero", "OddsOne"]}}, {})",
                                                  extraOffers));
    return store;
}

}  // namespace tsr
