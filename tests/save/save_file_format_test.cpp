/*
 * Encodes a short text with and without a key, then cuts, alters and re-signs the bytes and checks
 * which result decoding gives. The expectations fix the layout: sub-type at byte 8, format version
 * at 12, data version at 16, nonce at 20, SHA-512 digest at 36, size of the text at 100, size of
 * the body at 104 and the body from 108. Altered plain files go through Signed, so that a wrong
 * digest does not hide the check under test.
 */
#include "save/file/save_file_format.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/io/byte_order.h"
#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "save/file/save_game_configuration.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using enum SaveLoadResult;
using SaveFileFormat::Decode;
using SaveFileFormat::Encode;

constexpr std::string_view kText = R"({"PlayerName":"Zoë","SaveCounter":12})";

// Signs a plain file again after it was tampered with, as anybody can.
Bytes Signed(Bytes file) {
    // The digest is taken with its own 64 bytes set to zero, so they are cleared before hashing.
    // The file must reach byte 100, where that field ends. It is passed by value, so the caller's
    // copy keeps its old digest.
    std::fill_n(file.begin() + 36, 64, 0);
    std::ranges::copy(Sha512(file), file.begin() + 36);
    return file;
}

class SaveFile : public testing::Test {
protected:
    SaveFile() { plain.encryptionKey.clear(); }

    // Passes the input to a Python script through two files in the data folder and returns what
    // the script wrote. The script gets the key of keyed as hex, two digits a byte, so its output
    // belongs with that configuration and not with plain.
    Bytes RunPeer(std::string_view action, ByteView input) {
        const Path from = engine.DataFolder() / "from";
        const Path to = engine.DataFolder() / "to";
        const Path script = Folders::ShippedData().parent_path() / "tests/save/save_file_peer.py";
        EXPECT_TRUE(Files::Write(from, input));
        const std::string command = fmt::format("python3 '{}' {} {:02x} '{}' '{}'", script.string(), action,
                                                fmt::join(keyed.encryptionKey, ""), from.string(), to.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return *Files::Read(to);
    }

    // The value goes in before signing because the digest covers it. It replaces four bytes,
    // lowest first: -2 at offset 100 becomes fe ff ff ff.
    Bytes PlainFileWith(int offset, int value) {
        Bytes file = Encode(kText, plain).file;
        ByteExtension::WriteU32LE(file, offset, value);
        return Signed(file);
    }

    TestEngine engine;
    SaveGameConfiguration keyed;
    SaveGameConfiguration plain;
};

TEST_F(SaveFile, AgreesWithAnIndependentReaderAndWriter) {
    EXPECT_EQ(AsText(RunPeer("decode", Encode(kText, keyed).file)), kText);
    EXPECT_EQ(AsText(Decode(RunPeer("encode", AsBytes(kText)), keyed).json), kText);
}

TEST_F(SaveFile, NeedsItsOwnKeyAndNeverRepeatsANonce) {
    const Bytes open = Encode(kText, plain).file;
    // Without a key the nonce field stays sixteen zero bytes.
    EXPECT_EQ(Bytes(open.begin() + 20, open.begin() + 36), Bytes(16));
    EXPECT_EQ(AsText(Decode(open, plain).json), kText);
    EXPECT_EQ(Decode(open, keyed).outcome.result, errorChecksumCheck);
    EXPECT_NE(Encode(kText, keyed).file, Encode(kText, keyed).file);

    ExpectError error("The save file cannot be made");
    // A key one byte short makes Encode fail; it is not padded to length.
    keyed.encryptionKey.pop_back();
    EXPECT_EQ(Encode(kText, keyed).outcome.result, errorEncryption);
}

TEST_F(SaveFile, IsPaddedToItsMaximumButNeverCut) {
    keyed.maxFileSizeInBytes = 1000;
    const Bytes file = Encode(kText, keyed).file;
    EXPECT_EQ(file.size(), 1000u);
    EXPECT_EQ(AsText(Decode(file, keyed).json), kText);

    // The two sizes end at byte 108, so a limit of 120 leaves twelve bytes for the body, too few
    // for this text.
    keyed.maxFileSizeInBytes = 120;
    EXPECT_EQ(Encode(kText, keyed).outcome.result, errorTooSmall);
}

TEST_F(SaveFile, IsRefusedWhenCutOrChangedAnywhere) {
    const Bytes file = Encode(kText, keyed).file;
    for (size_t at = 0; at < file.size(); ++at) {
        SCOPED_TRACE(at);
        // A prefix of up to 19 bytes ends before the nonce and has a result of its own; from 20
        // bytes on the checksum refuses it.
        EXPECT_EQ(Decode(Bytes(file.begin(), file.begin() + at), keyed).outcome.result,
                  at < 20 ? errorMD5Check : errorChecksumCheck);
        Bytes changed = file;
        changed[at] ^= 0x40;
        // Bytes 12 to 19 hold the two versions, which are judged before the digest: a change there
        // is reported as a version error although the digest no longer fits either.
        EXPECT_EQ(Decode(changed, keyed).outcome.result, at >= 12 && at < 20 ? errorVersionCheck : errorChecksumCheck);
    }
}

TEST_F(SaveFile, TellsAnotherKeyFromDamageOutsideTheBlocksBeforeItsStream) {
    SaveGameConfiguration another = keyed;
    another.encryptionKey[5] ^= 1;
    const Bytes file = Encode(kText, keyed).file;
    EXPECT_FALSE(SaveFileFormat::IsSealedWithAnotherKey(file, keyed.encryptionKey));
    EXPECT_TRUE(SaveFileFormat::IsSealedWithAnotherKey(file, another.encryptionKey));
    EXPECT_FALSE(SaveFileFormat::IsSealedWithAnotherKey(Encode(kText, plain).file, plain.encryptionKey));
    EXPECT_TRUE(
        SaveFileFormat::IsSealedWithAnotherKey(Encode(std::string(100000, 'x'), keyed).file, another.encryptionKey));
    // The block that holds the sizes and the stream's first bytes, and the one before, which garbles it.
    constexpr size_t kGarbledFrom = 84, kGarbledTo = 116;
    for (size_t at = 0; at < file.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_FALSE(
            SaveFileFormat::IsSealedWithAnotherKey(Bytes(file.begin(), file.begin() + at), keyed.encryptionKey));
        Bytes changed = file;
        changed[at] ^= 0x40;
        // Between 84 and 115 the answer is left open, since a change there spoils the same bytes
        // that a wrong key would.
        if (at < kGarbledFrom || at >= kGarbledTo) {
            EXPECT_FALSE(SaveFileFormat::IsSealedWithAnotherKey(changed, keyed.encryptionKey));
        }
    }
}

TEST_F(SaveFile, IsRefusedWhenWellSignedButHostile) {
    // Each row replaces four bytes of a correctly signed file. The text is 38 bytes long, so a
    // promise of 5 is too small, while kMaxJsonSize passes the range check and fails once the body
    // is inflated.
    const struct {
        const char* why;
        int offset, value;
        SaveLoadResult result;
    } cases[] = {
        {"version of all ones", 12, -1, errorMD5Check},
        {"no format version", 12, 0, errorVersionCheck},
        {"future format", 12, 4, errorVersionCheck},
        {"future data", 16, 1, errorVersionCheck},
        {"other sub-type", 8, 1, errorChecksumCheck},
        {"the unreadable format", 12, 2, errorUnknown},
        {"no text", 100, 0, errorSaveData},
        {"negative text", 100, -2, errorSaveData},
        {"huge text", 100, INT_MAX, errorSaveData},
        {"less text than promised", 100, SaveFileFormat::kMaxJsonSize, errorCompression},
        {"more text than promised", 100, 5, errorCompression},
        {"negative body", 104, INT_MIN, errorSaveData},
        {"body beyond the file", 104, INT_MAX, errorUnknown},
        {"body cut short", 104, 9, errorCompression},
        {"not zlib", 108, 0, errorCompression},
    };
    ExpectError errors("The save file cannot be read");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Decode(PlainFileWith(c.offset, c.value), plain).outcome.result, c.result);
    }
    // Of the fifteen rows two log this error, as many as expect errorUnknown.
    EXPECT_EQ(errors.Count(), 2);

    // The sizes fill bytes 100 to 107, so these lengths end inside them, or just before the first.
    for (size_t size = 100; size < 108; ++size) {
        Bytes file = Encode(kText, plain).file;
        file.resize(size);
        EXPECT_EQ(Decode(Signed(file), plain).outcome.result, errorSaveData) << size;
    }
}

TEST_F(SaveFile, OfTheFirstFormatHoldsBareText) {
    // Format 1 has no size fields: its text runs from byte 100 to the end of the file, and an
    // empty one is refused.
    Bytes file = PlainFileWith(12, 1);
    file.resize(100);
    EXPECT_EQ(Decode(Signed(file), plain).outcome.result, errorSaveData);
    file.insert(file.end(), kText.begin(), kText.end());
    EXPECT_EQ(AsText(Decode(Signed(file), plain).json), kText);
}

}  // namespace
}  // namespace tsr
