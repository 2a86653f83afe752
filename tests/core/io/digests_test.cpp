/*
 * Checks digests, text loading and the scrambler against fixed results. The digests run over
 * strings and over files in a temporary folder, and the scrambler is applied twice to show that it
 * undoes itself. The expected values come from outside the code, so a change in an algorithm or in
 * text encoding shows up here.
 */
#include <gtest/gtest.h>

#include "core/io/crypt_keeper.h"
#include "core/io/file_util.h"
#include "core/io/hash_utility.h"
#include "engine/files/files.h"
#include "engine/json/json_error.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

using namespace HashUtility;

TEST(HashUtility, MatchesThePublishedVectors) {
    EXPECT_EQ(HashSha256::ComputeHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HashMD5::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashCrc32::ComputeHash("123456789"), 0xCBF43926);
    // The vector's text ends in a question mark.
    EXPECT_EQ(HashHMACSha256::ComputeHash("what do ya want for nothing€", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(HashUtility, HashesFilesLongerThanAChunkAndReportsMissingOnes) {
    const TempFolder folder;
    const Path path = folder.Path() / "file";
    // For a missing file SHA-256 gives an empty text inside a filled optional, while CRC-32 gives
    // an empty optional. Callers have to test them differently.
    EXPECT_EQ(*HashSha256::ComputeFileHash(path), "");
    EXPECT_FALSE(HashCrc32::ComputeFileHash(path));
    EXPECT_FALSE(HashCrc32::ComputeFileHash(folder.Path()));

    const std::string content(10000, 'a');
    ASSERT_TRUE(Files::WriteText(path, content));
    // The old content must be replaced by the file's text, not extended.
    std::string text = "stale";
    EXPECT_EQ(*HashCrc32::ComputeFileHash(path, text), 0x467ED497u);
    EXPECT_EQ(text, content);
    EXPECT_EQ(*HashSha256::ComputeFileHash(path), "27dd1f61b867b6a0f6e9d8a41c43231de52107e53ae424de8f847b821db4b711");
}

TEST(FileUtil, LoadsTextThroughEitherSeparator) {
    const TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder.Path() / "a/b.txt", "\uFEFFhello"));
    // The path mixes both separators and doubles one of them. The byte order mark at the start of
    // the file is not part of the loaded text.
    EXPECT_EQ(*FileUtil::LoadText(folder.Path().string() + "\\/a\\b.txt"), "hello");
    EXPECT_FALSE(FileUtil::LoadText(folder.Path().string() + "/c.txt"));
}

TEST(CryptKeeper, ScramblingTwiceRestoresAnyText) {
    for (const std::string& text : {std::string(), std::string("é€😀\n"), std::string(200, 'x')}) {
        const std::string scrambled = CryptKeeper::GoToWork(text);
        // Only the empty text may come out unchanged.
        EXPECT_EQ(scrambled == text, text.empty());
        EXPECT_EQ(CryptKeeper::GoToWork(scrambled), text);
    }
    // Files of earlier sessions need the key to stay as it is.
    EXPECT_EQ(CryptKeeper::GoToWork(Bytes(3)), (Bytes{52, 14, 107}));
    // The overloads for text and for bytes must agree, so either can undo the other.
    EXPECT_EQ(CryptKeeper::GoToWork("abc"), AsText(CryptKeeper::GoToWork(AsBytes("abc"))));
}

TEST(CryptKeeper, AnObjectComesBackOnlyAsTheTypeThatTheCallerNames) {
    const std::vector<int> object = {1, 2, 3};
    const Bytes scrambled = CryptKeeper::GoToWork(object);
    // One function name works in both directions: given an object it returns scrambled bytes, and
    // given a type and a byte view it restores the object.
    EXPECT_EQ(CryptKeeper::GoToWork<std::vector<int>>(ByteView(scrambled)), object);
    // These bytes are not scrambled. They hold a list, so reading them as a number fails.
    EXPECT_THROW(HelperExtensions::Deserialize<int>(CryptKeeper::ObjectToByteArray(object)), JsonError);
}

}  // namespace
}  // namespace tsr
