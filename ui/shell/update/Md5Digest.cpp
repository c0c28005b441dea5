/*
 * Computes MD5 digests as lower-case hex by passing bytes to libcrypto, which is reached through
 * OoCryptoLibrary. A context must go through Md5Init, then Md5Update as often as needed, then
 * Md5Final; the file and text helpers run that sequence on a context of their own. A library that
 * cannot be opened shows up as a null state, which Md5Init turns into an exception.
 */
#include "ui/shell/update/Md5Digest.h"

#include "foundation/io/OoCryptoLibrary.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

// The high half of a byte comes first: 0x3f gives "3f". The bytes must be unsigned, since a
// negative value would index outside kDigits.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  return text;
}

std::string FinalHex(Md5Context& context) {
  unsigned char digest[16];
  Md5Final(digest, context);
  return Hex(digest, sizeof digest);
}

// The library's functions, or null when it cannot be opened.
const OoCryptoLibrary* CryptoOrNull() {
  try {
    return &OoCryptoLibrary::Get();
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

}  // namespace

Md5Context::Md5Context() {
  if (const OoCryptoLibrary* crypto = CryptoOrNull()) state = crypto->digestContextNew();
}

Md5Context::~Md5Context() {
  // A null state also keeps Get() from being called, which could otherwise throw inside a
  // destructor.
  if (state != nullptr) OoCryptoLibrary::Get().digestContextFree(state);
}

void Md5Init(Md5Context& context) {
  if (context.state == nullptr) throw std::runtime_error("The MD5 digest is not available.");
  const OoCryptoLibrary& crypto = OoCryptoLibrary::Get();
  if (crypto.digestInit(context.state, crypto.md5(), nullptr) != 1)
    throw std::runtime_error("The MD5 digest is not available.");
}

void Md5Update(Md5Context& context, const void* data, std::size_t length) {
  if (length > 0 && OoCryptoLibrary::Get().digestUpdate(context.state, data, length) != 1)
    throw std::runtime_error("The MD5 digest failed.");
}

void Md5Final(unsigned char output[16], Md5Context& context) {
  unsigned int written = 0;
  if (OoCryptoLibrary::Get().digestFinal(context.state, output, &written) != 1 || written != 16)
    throw std::runtime_error("The MD5 digest failed.");
  OoCryptoLibrary::Get().digestContextReset(context.state);
}

std::string ComputeFileMd5(const std::string& path) {
  // Opened at the end so that tellg gives the size; seekg then goes back to the start for reading.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff size = file.tellg();
  std::cout << "Reading file of size: " << size << std::endl;
  file.seekg(0);
  Md5Context context;
  Md5Init(context);
  std::vector<char> piece(64 * 1024);
  // The last, short read sets the fail state but gcount still counts its bytes: 150000 bytes
  // arrive as 65536, 65536 and 18928.
  while (file) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const std::streamsize got = file.gcount();
    if (got > 0) Md5Update(context, piece.data(), static_cast<std::size_t>(got));
  }
  // A read error gives "" rather than the digest of a part.
  if (file.bad()) return {};
  return FinalHex(context);
}

std::string ComputeTextMd5(const std::string& text) {
  Md5Context context;
  Md5Init(context);
  Md5Update(context, text.data(), text.size());
  return FinalHex(context);
}
