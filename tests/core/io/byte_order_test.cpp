/*
 * Checks byte order in two helpers: one reads from a view that shrinks as it goes, the other reads
 * and writes at an offset in an array. Both must refuse a field that does not fit.
 */
#include "core/io/byte_order.h"

#include <gtest/gtest.h>

#include "engine/base/checked.h"

namespace tsr {
namespace {

TEST(ByteOrder, StreamsReadWhatWasWrittenAndRefuseAShortRead) {
    using namespace BinaryReaderExtension;
    Bytes bytes;
    WriteBE(bytes, 0xDEADB075u);
    WriteBE(bytes, 0x01FFFFFF);
    bytes.push_back(7);
    EXPECT_EQ(bytes, (Bytes{0xDE, 0xAD, 0xB0, 0x75, 1, 0xFF, 0xFF, 0xFF, 7}));

    ByteView stream = bytes;
    EXPECT_EQ(ReadUInt32BE(stream), 0xDEADB075u);
    // The bytes 1, FF, FF, FF are read in little-endian order as 0xFFFFFF01, which is -255.
    EXPECT_EQ(ReadUInt32(stream), -255);
    EXPECT_THROW(ReadUInt32(stream), EndOfStream);
    EXPECT_THROW(ReadUInt32BE(stream), EndOfStream);
    // A refused read takes nothing from the stream.
    EXPECT_EQ(stream.size(), 1u);
}

TEST(ByteOrder, AFieldMustLieWhollyInsideTheArray) {
    using namespace ByteExtension;
    Bytes bytes(5);
    WriteU32LE(bytes, 1, 0x11223344);
    // Four bytes from offset 2 would end one past the array's five.
    EXPECT_THROW(WriteU32BE(bytes, 2, 0), Misuse);
    EXPECT_THROW(ReadU16LE(bytes, -1), Misuse);
    EXPECT_EQ(ReadU32BE(bytes, 1), 0x44332211u);
    EXPECT_EQ(ReadU16LE(bytes, 3), 0x1122);
}

}  // namespace
}  // namespace tsr
