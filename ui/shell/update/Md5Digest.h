#pragma once
// The MD5 digest of a downloaded installer, compared with the digest the
// update service announces. The digest itself is libcrypto's; the context
// wraps its digest state so that a file can be fed in pieces.
#include <cstdint>
#include <string>

struct evp_md_ctx_st;

struct Md5Context {
  Md5Context();
  ~Md5Context();
  Md5Context(const Md5Context&) = delete;
  Md5Context& operator=(const Md5Context&) = delete;

  evp_md_ctx_st* state = nullptr;
};

// Starts a digest; throws std::runtime_error when libcrypto has no MD5.
void Md5Init(Md5Context& context);
// Feeds bytes.
void Md5Update(Md5Context& context, const void* data, std::size_t length);
// Writes the 16 digest bytes and clears the context for a new Md5Init.
void Md5Final(unsigned char output[16], Md5Context& context);

// The digest of a file's whole content as 32 lower-case hexadecimal digits,
// read in pieces of 64 KiB; "" when the file cannot be opened (the line
// "Reading file of size: n" on standard output only for a file that opened).
std::string ComputeFileMd5(const std::string& path);
// The digest of a text, the same way.
std::string ComputeTextMd5(const std::string& text);
