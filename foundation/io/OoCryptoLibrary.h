#pragma once
// The few functions of libcrypto the program uses (the password hash of the
// simulation files, its random salt, the MD5 digest of a downloaded
// installer), taken from the library opened by so-name on the first call
// that needs one: a run that never hashes pays nothing for the library, its
// tables or its processor detection at start.
#include "foundation/io/OoSharedLibrary.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

class OoCryptoLibrary {
 public:
  // The library, opened on the first call; throws std::runtime_error
  // ("cannot load libcrypto.so.3: ...") when it cannot be opened or lacks a
  // function, and again on every later call.
  static const OoCryptoLibrary& Get();

  decltype(&PKCS5_PBKDF2_HMAC) pbkdf2Hmac = nullptr;
  decltype(&EVP_sha256) sha256 = nullptr;
  decltype(&RAND_bytes) randomBytes = nullptr;
  decltype(&EVP_md5) md5 = nullptr;
  decltype(&EVP_MD_CTX_new) digestContextNew = nullptr;
  decltype(&EVP_MD_CTX_free) digestContextFree = nullptr;
  decltype(&EVP_MD_CTX_reset) digestContextReset = nullptr;
  decltype(&EVP_DigestInit_ex) digestInit = nullptr;
  decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
  decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;

 private:
  OoCryptoLibrary();

  OoSharedLibrary m_library;
};
