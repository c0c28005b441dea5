#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/Windows1252.h"

namespace {

// Expected bytes from Python: "Temp °C € “q” Œ".encode("cp1252").
TEST(Windows1252Test, Utf8TextToCodePageBytesAndBack) {
  const std::string utf8 =
      "Temp \xC2\xB0"
      "C \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\x92";
  const std::string bytes =
      "Temp \xB0"
      "C \x80 \x93q\x94 \x8C";
  EXPECT_EQ(Utf8ToWindows1252(utf8), bytes);
  EXPECT_EQ(Windows1252ToUtf8(bytes), utf8);
}

TEST(Windows1252Test, UnmappableAndBrokenInputBecomesQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"\xE2\x88\x9E", "?"},        // U+221E infinity: not in the code page
      {"\xF0\x9F\x98\x80x", "?x"},  // U+1F600: four bytes, one character
      {"a\xC3", "a?"},              // sequence cut at the end
      {"\xC0\xAF", "??"},           // over-long form of '/'
      {"\xFF", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Windows1252Test, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
  // An unassigned byte stands for the control code point of its value.
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");
}

// One code-page byte at every position of an ASCII text longer than two
// steps of eight: the text around it is copied, the byte becomes its two
// bytes of UTF-8 (0xB0, the degree sign, is U+00B0: C2 B0).
TEST(Windows1252Test, AByteAnywhereInALongTextIsConverted) {
  const std::string plain = "0123456789abcdefghij";
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    const std::string bytes = plain.substr(0, at) + "\xB0" + plain.substr(at);
    EXPECT_EQ(Windows1252ToUtf8(bytes), plain.substr(0, at) + "\xC2\xB0" + plain.substr(at)) << at;
  }
}

}  // namespace
