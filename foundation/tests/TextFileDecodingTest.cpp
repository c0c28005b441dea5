#include "foundation/text/TextFileDecoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFileDecoding, Utf8Validity) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"\xC2\xB5g", true},          // U+00B5
      {"\xE2\x82\xAC", true},       // U+20AC
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xB5g", false},             // a lone continuation byte
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong '/'
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},          // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextFileDecoding, Utf16LittleEndian) {
  // "a€😀": 61 00, AC 20, the pair 3D D8 00 DE.
  const std::string bytes("a\0\xAC\x20\x3D\xD8\x00\xDE", 8);
  EXPECT_EQ(Utf16LeToUtf8(bytes), "a\xE2\x82\xAC\xF0\x9F\x98\x80");
  // An unpaired high surrogate gives U+FFFD.
  EXPECT_EQ(Utf16LeToUtf8(std::string("\x3D\xD8x\0", 4)), "\xEF\xBF\xBDx");
}

TEST(TextFileDecoding, ChoosesTheEncodingByTheBytes) {
  EXPECT_EQ(DecodeTextFileBytes(std::string("\xFF\xFE\xB5\0g\0", 6)), "\xC2\xB5g");
  EXPECT_EQ(DecodeTextFileBytes("\xC2\xB5g"), "\xC2\xB5g");
  EXPECT_EQ(DecodeTextFileBytes("\xB5g"), "\xC2\xB5g");    // Windows-1252
  EXPECT_EQ(DecodeTextFileBytes("\x80"), "\xE2\x82\xAC");  // the euro sign of the code page
}

// A two-byte character, or a byte that starts none, at every position of an
// ASCII text longer than two steps of eight.
TEST(TextFileDecoding, Utf8ValidityAnywhereInALongText) {
  const std::string plain = "0123456789abcdefghij";
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    EXPECT_TRUE(IsValidUtf8(plain.substr(0, at) + "\xC3\xA9" + plain.substr(at))) << at;
    EXPECT_FALSE(IsValidUtf8(plain.substr(0, at) + "\xA9" + plain.substr(at))) << at;
    EXPECT_FALSE(IsValidUtf8(plain.substr(0, at) + "\xC3")) << at;
  }
}
