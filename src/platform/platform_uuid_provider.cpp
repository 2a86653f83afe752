/*
 * Keeps the identity in a file of fixed size and tells a good file from a damaged one by a digest
 * enciphered along with the content. GetUUID reads the file through GetUUIDFromFile and falls back
 * on a new GUID, which SaveUUID writes. Reader, writer and key check all cut the buffer with the
 * same Layout and work on it in place, so a change to the sizes or the prefix makes existing files
 * unreadable. The copy in the preferences stands apart: GetUUID neither reads nor writes it.
 */
#include "platform/platform_uuid_provider.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/preferences.h"
#include "engine/files/settings.h"
#include "engine/text/guid.h"
#include "engine/text/strings.h"

namespace tsr::PlatformUUIDProvider {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kUUIDPrefKey = "UUID";
constexpr std::string_view kApplicationIdentifier = "com.brackenstudios.tessoran";

// The file is the signature, the nonce, and then enciphered: a digest of the content, and the content, which is the
// prefix, the identity and zeros.
constexpr std::string_view kEncryptedUUIDHeaderString = "KALDO_UDIF";
// Four bytes: the sv literal keeps the three zeros, where a conversion from a plain C string would
// stop at the first.
constexpr std::string_view kUuidPrefix = "$\0\0\0"sv;
// 256 bytes less 10 of signature, 16 of nonce and 64 of digest leave 166 for the content; less the
// prefix of 4, that is 162 for the identity.
constexpr size_t kEncryptedUUIDTotalFileSizeInBytes = 256;
constexpr size_t kHeaderSizeInBytes = kEncryptedUUIDHeaderString.size();
constexpr size_t kEncryptionNonceLength = 16;
constexpr size_t kSHA512DigestLength = 64;
constexpr size_t kCipherTextOffset = kHeaderSizeInBytes + kEncryptionNonceLength;

// Views of a file of full length.
struct Layout {
    // The members are initialized in the order of their declaration, and digest and content are
    // cut from secret, so secret must stay declared before them. The buffer must have its full
    // length first, and must not be resized while the views are in use.
    explicit Layout(std::span<uint8_t> file)
        : nonce(file.subspan(kHeaderSizeInBytes, kEncryptionNonceLength)),
          secret(file.subspan(kCipherTextOffset)),
          digest(secret.first(kSHA512DigestLength)),
          content(secret.subspan(kSHA512DigestLength)) {}

    std::span<uint8_t> nonce, secret, digest, content;
};

Bytes AesKey() {
    return Settings::Key("identityKey");
}

}  // namespace

std::string GetUUID() {
    // A sound file that holds an empty identity counts as missing too. If the new identity cannot
    // be written, SaveUUID throws and no identity is returned, so the caller never gets one that
    // the next start would not find.
    std::string identity = GetUUIDFromFile().value_or("");
    if (identity.empty()) {
        identity = Guid::New().ToString();
        SaveUUID(identity);
    }
    return identity;
}

void SaveUUID(std::string_view identity) {
    Bytes file = ToBytes(kEncryptedUUIDHeaderString);
    file.resize(kEncryptedUUIDTotalFileSizeInBytes);
    const Layout layout(file);
    if (kUuidPrefix.size() + identity.size() > layout.content.size()) {
        throw std::length_error("The device identity is too long for its file.");
    }
    std::ranges::copy(identity, std::ranges::copy(kUuidPrefix, layout.content.begin()).out);
    // The digest is taken of the plain content, padding included, and the nonce is filled in
    // before the cipher needs it. Enciphering comes last, as it overwrites digest and content in
    // place.
    std::ranges::copy(Sha512(layout.content), layout.digest.begin());
    FillSecureRandom(layout.nonce);
    AesEncrypt(layout.secret, AesKey(), layout.nonce);
    if (const Result<> written = Files::Write(GetUUIDFilePath(), file); !written) {
        throw std::runtime_error(written.Error());
    }
}

std::optional<std::string> GetUUIDFromFile() {
    Result<Bytes> file = Files::Read(GetUUIDFilePath());
    if (!file || file->size() < kCipherTextOffset) {
        // Every installation starts with no file.
        if (Files::Exists(GetUUIDFilePath())) {
            DamagedFiles::Note("identity");
        }
        Log::Write(Files::Exists(GetUUIDFilePath()) ? LogLevel::Warning : LogLevel::Info,
                   "UUID Load Error:" + (file ? "The file ends within its header." : file.Error()));
        return std::nullopt;
    }
    // Gives the views their full length whatever the file's size. A file that was cut is filled up
    // here and left to the digest to judge; surplus bytes are dropped.
    file->resize(kEncryptedUUIDTotalFileSizeInBytes);
    const Layout layout(*file);
    AesDecrypt(layout.secret, AesKey(), layout.nonce);
    if (!std::ranges::equal(Sha512(layout.content), layout.digest)) {
        DamagedFiles::Note("identity");
        Log::Warning("Invalid checksum of uuid!");
        return std::nullopt;
    }
    std::string_view text = AsText(layout.content);
    if (Contains(text, kUuidPrefix)) {
        text.remove_prefix(kUuidPrefix.size());
    }
    // Takes off the padding: an identity of 36 bytes is followed by 166 - 4 - 36 = 126 zeros.
    return std::string(TrimEnd(text, "\0"sv));
}

// Takes the file by value, since the trial deciphering overwrites the buffer.
bool IsSealedWithAnotherKey(Bytes file, ByteView key) {
    // A short file was cut, and its missing end would decipher as noise.
    if (file.size() < kEncryptedUUIDTotalFileSizeInBytes || !AsText(file).starts_with(kEncryptedUUIDHeaderString)) {
        return false;
    }
    file.resize(kEncryptedUUIDTotalFileSizeInBytes);
    const Layout layout(file);
    AesDecrypt(layout.secret, key, layout.nonce);
    if (std::ranges::equal(Sha512(layout.content), layout.digest)) {
        return false;
    }
    // Damage garbles two blocks of the cipher at most; a GUID leaves some 120 zeros after it.
    constexpr std::ptrdiff_t kZerosThatDamageLeaves = 16;
    // Both signs are needed, as damage to the first block alone can spoil the prefix. Noise from a
    // wrong key holds a zero in about one byte of 256, so fewer than one is expected in 166 bytes,
    // far below the 16.
    return !AsText(layout.content).starts_with(kUuidPrefix) &&
           std::ranges::count(layout.content, uint8_t{0}) < kZerosThatDamageLeaves;
}

Path GetUUIDFilePath() {
    return Folders::PlayerData() / fmt::format("{}.save.bak", kApplicationIdentifier);
}

std::optional<std::string> GetUUIDFromPlayerPrefs() {
    return Preferences::HasKey(kUUIDPrefKey) ? std::optional(Preferences::GetString(kUUIDPrefKey)) : std::nullopt;
}

void SaveUUIDToPlayerPrefs(std::string_view identity) {
    Preferences::SetString(kUUIDPrefKey, identity);
    Preferences::Save();
}

}  // namespace tsr::PlatformUUIDProvider
