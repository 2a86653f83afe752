/*
 * Takes raw blocks of mixed sizes from the pool, fills them and gives them back, then does the
 * same through shared records. Give has to be told the size that Take was asked for, so the test
 * finds it again from the block's index.
 */
#include "engine/base/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tsr {
namespace {

// Blocks of every size stay apart while they live, and a shared record from the pool is whole until its last owner
// lets go, the sizes past the pooled ones included.
TEST(BlockPool, KeepsLiveBlocksApartAndHandsAFreedOneToTheNextOfItsSize) {
    const std::vector<std::size_t> sizes = {1, 8, 16, 17, 40, 100, 512, 513, 4096};
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round) {
        for (const std::size_t size : sizes) {
            void* block = BlockPool::Take(size);
            // The remainders by 251 differ for all nine sizes (512 gives 10, 513 gives 11, 4096
            // gives 80), so a block written over by one of another size shows up.
            std::memset(block, static_cast<int>(size % 251), size);
            blocks.push_back(block);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t size = sizes[i % sizes.size()];
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t b = 0; b < size; ++b) {
            ASSERT_EQ(bytes[b], size % 251) << "block " << i << " of " << size << " bytes was overwritten";
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        BlockPool::Give(blocks[i], sizes[i % sizes.size()]);
    }
#if !__has_feature(address_sanitizer)
    void* reused = BlockPool::Take(40);
    // Of 27 blocks this is number 27 - 9 + 4 = 22, the 40-byte one of the last round. The pool
    // hands back the latest block first.
    EXPECT_EQ(reused, blocks[blocks.size() - sizes.size() + 4]) << "the last 40-byte block given back";
    BlockPool::Give(reused, 40);
#endif
    BlockPool::Empty();
}

TEST(BlockPool, MakesSharedRecordsThatLastAsLongAsTheirOwners) {
    struct Record {
        std::string name;
        int turns;
    };
    std::shared_ptr<Record> kept;
    for (int n = 0; n < 100; ++n) {
        const auto record = MakePooled<Record>(Record{std::string(n, 'x'), n});
        if (n == 42) {
            kept = record;
        }
    }
    // The loop's own handle is gone, and the records made after number 42 must not have been put
    // in its block.
    ASSERT_EQ(kept.use_count(), 1);
    EXPECT_EQ(kept->name, std::string(42, 'x'));
    EXPECT_EQ(kept->turns, 42);
}

}  // namespace
}  // namespace tsr
