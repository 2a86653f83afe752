/*
 * Holds the digests, the checksum and the cipher to known input and output pairs, so that a change
 * which still agrees with itself but not with other programs is caught. The cipher works in place
 * on the caller's bytes.
 */
#include <gtest/gtest.h>

#include "engine/base/checked.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"

namespace tsr::engine {
namespace {

TEST(Digest, GivesThePublishedValues) {
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha512(AsBytes("abc"))),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(ToHex(HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926u);
    // The second argument is the checksum so far: "12345", an empty piece and "6789" in turn must
    // equal the whole.
    EXPECT_EQ(Crc32(AsBytes("6789"), Crc32({}, Crc32(AsBytes("12345")))), 0xCBF43926u);
}

TEST(Cipher, MatchesThePublishedVectorAlsoOverAPartialBlock) {
    const Bytes key = *FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = *FromHex("000102030405060708090a0b0c0d0e0f");
    // 21 bytes, one block of 16 and 5 more; the result is 21 bytes too, so nothing is padded.
    const Bytes plain = *FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e");
    Bytes data = plain;
    AesEncrypt(data, key, iv);
    EXPECT_EQ(ToHex(data), "dc7e84bfda79164b7ecd8486985d386039ffed143b");
    AesDecrypt(data, key, iv);
    EXPECT_EQ(data, plain);

    // The 16-byte iv serves as a key of the wrong length.
    EXPECT_THROW(AesEncrypt(data, iv, iv), Misuse);
    EXPECT_THROW(AesEncrypt(data, key, {}), Misuse);
    EXPECT_NE(SecureRandomBytes(16), SecureRandomBytes(16));
}

}  // namespace
}  // namespace tsr::engine
