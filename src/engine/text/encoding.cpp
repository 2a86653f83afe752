/*
 * Turns bytes into Base64, hex and percent-encoded text and back. The strict decoders,
 * `FromBase64` and `FromHex`, give none for the whole input at the first fault, while
 * `PercentDecode` keeps what it cannot read. Both hex readers share `HexByte`.
 */
#include "engine/text/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>

#include "engine/base/checked.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

std::optional<uint8_t> HexByte(std::string_view text) {
    uint8_t byte = 0;
    // Parsing must stop after exactly two characters, so "4g" is refused.
    const bool valid =
        text.size() >= 2 && std::from_chars(text.data(), text.data() + 2, byte, 16).ptr == text.data() + 2;
    return valid ? std::optional(byte) : std::nullopt;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Contains("-._~", {&c, 1});
}

}  // namespace

std::string ToBase64(ByteView bytes) {
    // Each started group of three bytes takes four characters: 4 bytes give 8. The zero that
    // OpenSSL writes after them falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), Count(bytes));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](char c) { return kWhiteSpace.find(c) != std::string_view::npos; });
    const std::string_view digits = TrimEnd(packed, "=");
    const size_t padding = packed.size() - digits.size();
    Bytes bytes(packed.size() / 4 * 3);
    // OpenSSL decodes "=" as zero bits and counts the bytes it stands for, so padding is checked
    // here and cut off below: "TQ==" decodes to 3 bytes, of which 1 stays.
    if (packed.size() % 4 != 0 || padding > 2 || Contains(digits, "=") ||
        EVP_DecodeBlock(bytes.data(), AsBytes(packed).data(), Count(packed)) != Count(bytes)) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::optional<Bytes> FromHex(std::string_view text) {
    Bytes bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        const std::optional<uint8_t> byte = HexByte(text);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string PercentEncode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        // Without the cast, a byte from 0x80 up could be formatted as a negative number.
        result += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return result;
}

std::string PercentDecode(std::string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const std::optional<uint8_t> byte = text[at] == '%' ? HexByte(text.substr(at + 1)) : std::nullopt;
        result += byte ? static_cast<char>(*byte) : text[at];
        at += byte ? 2 : 0;
    }
    return result;
}

}  // namespace tsr::engine
