// The stored form of simulation passwords.
#include "xml/simulation/SimulationPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns two hex digits at a time into one byte, so "0a1f" gives the bytes 10 and 31. The bound i +
// 1 < size holds for an empty text and drops an odd last digit.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace

// The first vector asks for 64 bytes, two SHA-256 outputs, and so covers joining blocks; the
// second covers many iterations.
TEST(SimulationPassword, DerivedKeysMatchPublishedVectors) {
  // RFC 7914 section 11: PBKDF2-HMAC-SHA256("passwd", "salt", 1, 64).
  EXPECT_EQ(Pbkdf2Sha256Hex("passwd", "salt", 1, 64),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  // The common PBKDF2-HMAC-SHA256 vector ("password", "salt", 4096, 32).
  EXPECT_EQ(Pbkdf2Sha256Hex("password", "salt", 4096, 32),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(SimulationPassword, HashCarriesItsSaltAndWorkFactor) {
  const std::string stored = HashSimulationPassword("s3cret!");
  // The cuts below rely on the three '$' of a complete hash, so the test stops here without one.
  ASSERT_TRUE(IsSimulationPasswordHash(stored)) << stored;
  EXPECT_EQ(stored.find("s3cret!"), std::string::npos);
  // scheme$iterations$salt$key: the key is the derivation with that salt.
  const std::size_t a = stored.find('$');
  const std::size_t b = stored.find('$', a + 1);
  const std::size_t c = stored.find('$', b + 1);
  const auto iterations = static_cast<std::uint32_t>(std::stoul(stored.substr(a + 1, b - a - 1)));
  // The stored salt is hex text, but the derivation takes its raw bytes, hence FromHex. The 32
  // bytes asked for are the 64 hex digits at the end.
  EXPECT_EQ(stored.substr(c + 1), Pbkdf2Sha256Hex("s3cret!", FromHex(stored.substr(b + 1, c - b - 1)), iterations, 32));
  // A fresh salt each time.
  EXPECT_NE(HashSimulationPassword("s3cret!"), stored);
}

// Empty means no password and must stay empty. A hash must pass unchanged, or each save would hash
// it again and the password would no longer match.
TEST(SimulationPassword, StoredFormKeepsEmptyAndHashedValues) {
  EXPECT_EQ(StoredSimulationPassword(""), "");
  const std::string hash = HashSimulationPassword("x");
  EXPECT_EQ(StoredSimulationPassword(hash), hash);
  const std::string fromClear = StoredSimulationPassword("older clear value");
  EXPECT_TRUE(IsSimulationPasswordHash(fromClear));
}

TEST(SimulationPassword, OnlyTheWholeFormCountsAsAHash) {
  // Salt and key have the lengths the form demands, 32 and 64 lower case hex digits. Each rejected
  // variant with all four parts changes just one of them.
  const std::string salt(32, 'a');
  const std::string key(64, '0');
  const struct {
    std::string text;
    bool hash;
  } cases[] = {
      {"pbkdf2-sha256$600000$" + salt + "$" + key, true},
      {"pbkdf2-sha256$1$" + salt + "$" + key, true},
      {"pbkdf2-sha1$600000$" + salt + "$" + key, false},
      {"pbkdf2-sha256$0$" + salt + "$" + key, false},
      {"pbkdf2-sha256$x$" + salt + "$" + key, false},
      {"pbkdf2-sha256$600000$" + std::string(32, 'A') + "$" + key, false},
      {"pbkdf2-sha256$600000$" + salt + "$" + key + "0", false},
      {"pbkdf2-sha256$600000$" + salt, false},
      {"s3cret!", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSimulationPasswordHash(c.text), c.hash) << c.text;
}
