/*
 * Checks stored comic data through its JSON form: a progress record whose text names its own kind,
 * so that a base pointer reads back as the right type, and a list of shard comics that loses its
 * neighbouring repeats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "comics/comic_holders.h"
#include "comics/comic_progress_data.h"
#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"

namespace tsr {

namespace {

TEST(ComicProgress, IsStoredUnderItsKindAndShowsScaledLevels) {
    const auto item = std::make_shared<ComicProgressDataItem>();
    item->shouldBeClaimed = true;
    const std::string saved = ToJsonText(std::shared_ptr<ComicProgressData>(item), {.omitDefaults = true});
    EXPECT_EQ(Json::Parse(saved), Json::Parse(R"({"Type": "ComicProgressData_Item", "shouldBeClaimed": true})"));
    EXPECT_TRUE(
        CheckedCast<ComicProgressDataItem>(FromJsonText<std::shared_ptr<ComicProgressData>>(saved)).shouldBeClaimed);

    // Stored levels show on a coarser scale: 10 shows as 3 and 99 as 5.
    for (const auto& [stored, shown] : {std::pair{0, 0}, {1, 1}, {2, 2}, {10, 3}, {99, 5}}) {
        EXPECT_EQ(ComicProgressDataCharacter::TryConvertAbilityLevelToScaledAbility(stored), shown);
    }
    EXPECT_FALSE(ComicProgressDataCharacter().IsValid());
}

TEST(ComicDataHolder, ShrinksRunsOfEqualShardComics) {
    // Only neighbours are merged, so the last a survives behind the run of b.
    auto comics = FromJsonText<ComicDataHolder>(R"({"sortedShardComics": ["", "a", "a", "b", "b", "b", "a"]})");
    comics.CleanDuplicatesFromSortedShardComics();
    EXPECT_EQ(comics.sortedShardComics, HString::CreateList({"a", "b", "a"}));
}

}  // namespace

}  // namespace tsr
