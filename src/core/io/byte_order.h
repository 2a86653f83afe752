#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/base/bytes.h"

namespace tsr {

// Thrown when a stream ends before the bytes that a read needs.
class EndOfStream : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stream is read by taking bytes off the front of a view, and written by appending. A failed read takes nothing.
namespace BinaryReaderExtension {

inline constexpr int kSizeOfInt = 4;
inline constexpr int kSizeOfUInt = 4;

ByteView ReadBytesRequired(ByteView& stream, size_t count);
uint32_t ReadUInt32BE(ByteView& stream);
// Little-endian, and signed in spite of its name.
int32_t ReadUInt32(ByteView& stream);

void WriteBE(Bytes& stream, uint32_t value);
void WriteBE(Bytes& stream, int32_t value);

// In place.
Bytes& Reverse(Bytes& bytes);

}  // namespace BinaryReaderExtension

// Integers at an offset. Unless all their bytes lie inside the array, these throw and change nothing.
namespace ByteExtension {

uint16_t ReadU16LE(ByteView bytes, int offset);
uint32_t ReadU32LE(ByteView bytes, int offset);
uint32_t ReadU32BE(ByteView bytes, int offset);
void WriteU32LE(std::span<uint8_t> bytes, int offset, uint32_t value);
void WriteU32BE(std::span<uint8_t> bytes, int offset, uint32_t value);

}  // namespace ByteExtension
}  // namespace tsr
