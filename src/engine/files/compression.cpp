/*
 * Packs bytes into a zlib stream in one call and unpacks them chunk by chunk, so that the size
 * limit applies while the content grows. Compression reports failure by throwing, decompression by
 * an empty optional.
 */
#include "engine/files/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <climits>
#include <memory>
#include <stdexcept>

namespace tsr::engine {

Bytes Deflate(ByteView data, int level) {
    // `compressBound` gives the worst case; `compress2` then sets `size` to the real length.
    uLongf size = compressBound(data.size());
    Bytes stream(size);
    if (compress2(stream.data(), &size, data.data(), data.size(), level) != Z_OK) {
        throw std::runtime_error("The data could not be compressed");
    }
    stream.resize(size);
    return stream;
}

std::optional<Bytes> Inflate(ByteView stream, size_t maxSize) {
    z_stream state{};
    if (stream.size() > UINT_MAX || inflateInit(&state) != Z_OK) {
        return std::nullopt;
    }
    // Created only after `inflateInit` succeeded, it frees zlib's state on every return below.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&state, inflateEnd);
    state.next_in = stream.data();
    state.avail_in = static_cast<uInt>(stream.size());

    Bytes content;
    std::array<uint8_t, 32 * 1024> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        state.next_out = chunk.data();
        state.avail_out = chunk.size();
        status = inflate(&state, Z_NO_FLUSH);
        // Checked before the chunk is appended, so `content` never exceeds `maxSize`.
        if (state.total_out > maxSize) {
            return std::nullopt;
        }
        content.insert(content.end(), chunk.data(), state.next_out);
    }
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return content;
}

}  // namespace tsr::engine
