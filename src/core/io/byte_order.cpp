/*
 * Reads and writes integers in a fixed byte order, whatever the machine's own. The stream
 * functions take or append four bytes and leave the conversion to the offset functions. Those go
 * through Field, whose bounds check runs before a byte is read or changed.
 */
#include "core/io/byte_order.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/checked.h"

namespace tsr {
namespace {

template <class Byte>
std::span<Byte> Field(std::span<Byte> bytes, int offset, int size) {
    // Subtracting avoids the overflow that offset plus size could cause. With 10 bytes, offset 8
    // leaves 2, so a field of 4 is refused.
    if (offset < 0 || Count(bytes) - offset < size) {
        ThrowMisuse(fmt::format("{} bytes at offset {} do not lie inside {} bytes", size, offset, bytes.size()));
    }
    return bytes.subspan(offset, size);
}

}  // namespace

namespace BinaryReaderExtension {

ByteView ReadBytesRequired(ByteView& stream, size_t count) {
    if (stream.size() < count) {
        throw EndOfStream(fmt::format("{0} bytes required from stream, but only {1} returned.", count, stream.size()));
    }
    // The result still points into the caller's buffer, which must outlive it; only the view moves
    // on.
    const ByteView taken = stream.first(count);
    stream = stream.subspan(count);
    return taken;
}

uint32_t ReadUInt32BE(ByteView& stream) {
    return ByteExtension::ReadU32BE(ReadBytesRequired(stream, kSizeOfUInt), 0);
}

int32_t ReadUInt32(ByteView& stream) {
    return static_cast<int32_t>(ByteExtension::ReadU32LE(ReadBytesRequired(stream, kSizeOfInt), 0));
}

void WriteBE(Bytes& stream, uint32_t value) {
    stream.resize(stream.size() + kSizeOfUInt);
    ByteExtension::WriteU32BE(std::span(stream).last(kSizeOfUInt), 0, value);
}

void WriteBE(Bytes& stream, int32_t value) {
    WriteBE(stream, static_cast<uint32_t>(value));
}

Bytes& Reverse(Bytes& bytes) {
    std::ranges::reverse(bytes);
    return bytes;
}

}  // namespace BinaryReaderExtension

namespace ByteExtension {

uint16_t ReadU16LE(ByteView bytes, int offset) {
    const ByteView field = Field(bytes, offset, 2);
    return static_cast<uint16_t>(field[0] | field[1] << 8);
}

uint32_t ReadU32LE(ByteView bytes, int offset) {
    const ByteView field = Field(bytes, offset, 4);
    // The bytes 78 56 34 12 give the halves 0x5678 and 0x1234, and together 0x12345678.
    return ReadU16LE(field, 0) | uint32_t{ReadU16LE(field, 2)} << 16;
}

uint32_t ReadU32BE(ByteView bytes, int offset) {
    uint32_t value = 0;
    for (const uint8_t byte : Field(bytes, offset, 4)) {
        value = value << 8 | byte;
    }
    return value;
}

void WriteU32LE(std::span<uint8_t> bytes, int offset, uint32_t value) {
    for (uint8_t& byte : Field(bytes, offset, 4)) {
        byte = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

void WriteU32BE(std::span<uint8_t> bytes, int offset, uint32_t value) {
    WriteU32LE(bytes, offset, value);
    // Turns the little-endian bytes around in place: 0x12345678 is first 78 56 34 12, then 12 34
    // 56 78.
    std::ranges::reverse(Field(bytes, offset, 4));
}

}  // namespace ByteExtension
}  // namespace tsr
