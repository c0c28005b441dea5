#include "foundation/text/Windows1252.h"

#include "foundation/text/StringUtils.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Code points of the bytes 0x80 to 0x9F; the unassigned bytes keep their value.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for a code point, or '?' when the code page has none.
char ByteOf(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  return '?';
}

// The UTF-8 of each byte 0x80 to 0xFF: two or three bytes (the rest zero).
struct HighByteUtf8 {
  std::array<char, 3> bytes{};
  std::size_t length = 0;
};

constexpr std::array<HighByteUtf8, 128> MakeHighByteUtf8() {
  std::array<HighByteUtf8, 128> table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    const char32_t code = b < kHighControls.size() ? kHighControls[b] : static_cast<char32_t>(0x80 + b);
    HighByteUtf8& entry = table[b];
    if (code < 0x800) {
      entry.bytes = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0};
      entry.length = 2;
    } else {
      entry.bytes = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
      entry.length = 3;
    }
  }
  return table;
}

constexpr std::array<HighByteUtf8, 128> kHighByteUtf8 = MakeHighByteUtf8();

}  // namespace

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid || code < minimum || code > 0x10FFFF) {
      // One byte at a time, so that a broken sequence costs one character.
      out += '?';
      ++i;
      continue;
    }
    out += ByteOf(code);
    i += length;
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  // At most three bytes of UTF-8 for each byte: written in place, then cut.
  std::string out(bytes.size() * 3, '\0');
  char* to = out.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // A run of ASCII bytes is the same in both: it is copied whole.
    const std::size_t end = AsciiRunEnd(bytes, i);
    std::memcpy(to, bytes.data() + i, end - i);
    to += end - i;
    for (i = end; i < n && static_cast<unsigned char>(bytes[i]) >= 0x80; ++i) {
      const HighByteUtf8& code = kHighByteUtf8[static_cast<unsigned char>(bytes[i]) - 0x80];
      // Three bytes always fit: every byte before this one left room for three.
      std::memcpy(to, code.bytes.data(), code.bytes.size());
      to += code.length;
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  out.shrink_to_fit();
  return out;
}
