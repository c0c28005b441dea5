/*
 * Builds the text under which a simulation password is kept and recognises that text when it is
 * met again. StoredSimulationPassword picks between keeping and hashing; HashSimulationPassword
 * draws a salt, passes its raw bytes to Pbkdf2Sha256Hex and joins the pieces with '$'.
 * IsSimulationPasswordHash checks the same layout from the other side, so writer and check must
 * change together.
 */
#include "xml/simulation/SimulationPassword.h"

#include "foundation/io/OoCryptoLibrary.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
// The work factor of new hashes (the stored text carries its own).
constexpr std::uint32_t kIterations = 600000;
// Both sizes are also what IsSimulationPasswordHash demands: with another value here, texts stored
// earlier would no longer count as hashes and would be hashed a second time.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

std::string ToHex(const unsigned char* bytes, std::size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    // High half first: the byte 0xA3 becomes "a3".
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

bool IsLowerHex(const std::string& text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The pieces of text between '$' signs.
std::vector<std::string> SplitAtDollar(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t next = text.find('$', start);
    // Empty pieces are kept, so "a$$b" gives "a", "" and "b", and a text without '$' gives itself:
    // the result has at least one piece.
    pieces.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
    if (next == std::string::npos) return pieces;
    start = next + 1;
  }
}

}  // namespace

std::string Pbkdf2Sha256Hex(const std::string& password, const std::string& salt, std::uint32_t iterations,
                            std::size_t keyBytes) {
  const OoCryptoLibrary& crypto = OoCryptoLibrary::Get();
  std::vector<unsigned char> key(keyBytes);
  // libcrypto answers 1 for success; any other answer leaves the key unusable, hence the throw.
  if (crypto.pbkdf2Hmac(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), crypto.sha256(), static_cast<int>(keyBytes), key.data()) != 1)
    throw std::runtime_error("The password could not be hashed.");
  return ToHex(key.data(), key.size());
}

bool IsSimulationPasswordHash(const std::string& text) {
  const std::vector<std::string> pieces = SplitAtDollar(text);
  if (pieces.size() != 4 || pieces[0] != kScheme) return false;
  std::uint32_t iterations = 0;
  const std::string& count = pieces[1];
  const auto result = std::from_chars(count.data(), count.data() + count.size(), iterations);
  // from_chars stops at the first character that is no digit, so "600x" fails on the end pointer
  // and a count beyond 32 bits on the error code. The count need not equal kIterations, which lets
  // that constant change while older hashes stay recognised.
  if (count.empty() || result.ec != std::errc() || result.ptr != count.data() + count.size() || iterations == 0)
    return false;
  return IsLowerHex(pieces[2], 2 * kSaltBytes) && IsLowerHex(pieces[3], 2 * kKeyBytes);
}

std::string HashSimulationPassword(const std::string& clear) {
  unsigned char salt[kSaltBytes];
  if (OoCryptoLibrary::Get().randomBytes(salt, static_cast<int>(kSaltBytes)) != 1)
    throw std::runtime_error("No random salt for the password hash.");
  // The length is given because a random salt may contain zero bytes, which would otherwise end
  // the string early.
  const std::string saltText(reinterpret_cast<const char*>(salt), kSaltBytes);
  return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + ToHex(salt, kSaltBytes) + "$" +
         Pbkdf2Sha256Hex(clear, saltText, kIterations, kKeyBytes);
}

std::string StoredSimulationPassword(const std::string& password) {
  if (password.empty() || IsSimulationPasswordHash(password)) return password;
  return HashSimulationPassword(password);
}
