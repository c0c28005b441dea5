/*
 * Builds a single table of libcrypto function pointers on first use; the constructor resolves
 * every entry, so callers of Get never see a partly filled one.
 */
#include "foundation/io/OoCryptoLibrary.h"

namespace {

constexpr const char* kCryptoSoName = "libcrypto.so.3";

}  // namespace

OoCryptoLibrary::OoCryptoLibrary() : m_library(kCryptoSoName) {
  m_library.Resolve("PKCS5_PBKDF2_HMAC", pbkdf2Hmac);
  m_library.Resolve("EVP_sha256", sha256);
  m_library.Resolve("RAND_bytes", randomBytes);
  m_library.Resolve("EVP_md5", md5);
  m_library.Resolve("EVP_MD_CTX_new", digestContextNew);
  m_library.Resolve("EVP_MD_CTX_free", digestContextFree);
  m_library.Resolve("EVP_MD_CTX_reset", digestContextReset);
  m_library.Resolve("EVP_DigestInit_ex", digestInit);
  m_library.Resolve("EVP_DigestUpdate", digestUpdate);
  m_library.Resolve("EVP_DigestFinal_ex", digestFinal);
}

const OoCryptoLibrary& OoCryptoLibrary::Get() {
  // If the constructor throws, the static stays uninitialised and the next call tries the load
  // again.
  static const OoCryptoLibrary library;
  return library;
}
