/*
 * Checks that inflating gives back the exact bytes within a caller's size limit, and gives nothing
 * for a stream that is too long, cut short or altered.
 */
#include "engine/files/compression.h"

#include <gtest/gtest.h>

namespace tsr::engine {
namespace {

TEST(Compression, InflatesWithinItsBoundAndRefusesDamage) {
    Bytes data(200'000);
    for (size_t i = 0; i < data.size(); ++i) {
        // Runs of 100 equal bytes, which compress well.
        data[i] = static_cast<uint8_t>(i / 100);
    }
    Bytes stream = Deflate(data);
    EXPECT_LT(stream.size(), data.size() / 10);
    EXPECT_EQ(Inflate(stream, data.size()), data);
    EXPECT_EQ(Inflate(stream, SIZE_MAX), data);
    EXPECT_EQ(Inflate(Deflate({}), 0), Bytes());

    EXPECT_FALSE(Inflate(stream, data.size() - 1));
    EXPECT_FALSE(Inflate(ByteView(stream).first(stream.size() - 1), data.size()));
    EXPECT_FALSE(Inflate({}, 10));
    // One flipped bit in the last byte must be noticed.
    stream.back() ^= 1;
    EXPECT_FALSE(Inflate(stream, data.size()));
}

}  // namespace
}  // namespace tsr::engine
