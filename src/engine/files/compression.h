#pragma once

#include <cstddef>
#include <optional>

#include "engine/base/bytes.h"

namespace tsr::engine {

// A zlib stream (RFC 1950). Level 1 is the fastest, 9 the smallest.
Bytes Deflate(ByteView data, int level = 1);

// The content of a zlib stream; nothing when the stream is damaged, cut short or holds more than `maxSize` bytes.
// Memory grows with what really comes out, so `maxSize` may be a figure that the stream's sender chose.
std::optional<Bytes> Inflate(ByteView stream, size_t maxSize);

}  // namespace tsr::engine
