/*
 * Runs the crypto functions reached through OoCryptoLibrary against published results. The
 * functions are called through members of the one object that Get returns, and a result of 1 means
 * success. Binary output goes through Hex so that it can be compared with lower-case text.
 */
#include "foundation/io/OoCryptoLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes two digits per byte, high half first, so 0x0f gives "0f" and a 32-byte key gives 64
// characters.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  return text;
}

// PBKDF2-HMAC-SHA256 of "password" with salt "salt" (RFC 6070's inputs) for
// 1 and 2 iterations: the keys as Python's hashlib.pbkdf2_hmac gives them.
TEST(OoCryptoLibrary, Pbkdf2Sha256GivesTheKnownKeys) {
  const OoCryptoLibrary& crypto = OoCryptoLibrary::Get();
  struct Case {
    int iterations;
    const char* key;
  };
  for (const Case& c : {Case{1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
                        Case{2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"}}) {
    unsigned char key[32];
    // The lengths 8 and 4 leave out the terminating zeros. The assertion stops the test on
    // failure, before the uninitialised key is read.
    ASSERT_EQ(crypto.pbkdf2Hmac("password", 8, reinterpret_cast<const unsigned char*>("salt"), 4, c.iterations,
                                crypto.sha256(), sizeof key, key),
              1);
    EXPECT_EQ(Hex(key, sizeof key), c.key) << c.iterations;
  }
}

// MD5 of "abc", the RFC 1321 test suite's value, and the random bytes filled.
TEST(OoCryptoLibrary, Md5AndRandomBytesWork) {
  const OoCryptoLibrary& crypto = OoCryptoLibrary::Get();
  EVP_MD_CTX* context = crypto.digestContextNew();
  ASSERT_NE(context, nullptr);
  // A digest needs this order: init selects the algorithm, update feeds data, final writes the
  // result and its length, and then the context is freed.
  ASSERT_EQ(crypto.digestInit(context, crypto.md5(), nullptr), 1);
  ASSERT_EQ(crypto.digestUpdate(context, "abc", 3), 1);
  unsigned char digest[16];
  unsigned int written = 0;
  ASSERT_EQ(crypto.digestFinal(context, digest, &written), 1);
  crypto.digestContextFree(context);
  EXPECT_EQ(written, 16u);
  EXPECT_EQ(Hex(digest, sizeof digest), "900150983cd24fb0d6963f7d28e17f72");

  unsigned char bytes[32] = {};
  ASSERT_EQ(crypto.randomBytes(bytes, sizeof bytes), 1);
  EXPECT_EQ(&OoCryptoLibrary::Get(), &crypto);  // opened once
}

}  // namespace
