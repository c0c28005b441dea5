/*
 * Pins the text and number helpers at their edges: byte limits, UTF-8 sequences, missing values,
 * tolerances and the locale in force. Many tests run a table of cases through one function,
 * printing the input on failure. The reading tests compare TryReadDouble with boost's lexical
 * conversion while global locales and punctuation scopes are put in place and taken away. Since
 * the global locale is shared by the whole process, each test that changes it must put it back.
 */
#include "foundation/text/StringUtils.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/OoFloatArray.h"

#include "foundation/tests/CommaLocale.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

TEST(StringUtils, FormatStringCutsAt2047Bytes) {
  const std::string long3000(3000, 'x');
  const std::string out = FormatString("%s", long3000.c_str());
  EXPECT_EQ(out.size(), 2047u);
  EXPECT_EQ(out, long3000.substr(0, 2047));
  EXPECT_EQ(FormatString("%d|%.2f|%s", 7, 2.5, "ab"), "7|2.50|ab");
  std::string target = "old";
  AssignFormat(target, "%g", 0.5);
  EXPECT_EQ(target, "0.5");
}

TEST(StringUtils, FormatStringNeverSplitsACharacter) {
  // 2046 ASCII bytes and a two-byte character: the character does not fit whole.
  const std::string twoByte = std::string(2046, 'a') + "\xC3\xA9";
  // The text has 2048 bytes, one over the limit; a plain cut at 2047 would keep the first byte of
  // the pair alone, so the result falls back to 2046.
  EXPECT_EQ(FormatString("%s", twoByte.c_str()), std::string(2046, 'a'));
  // 2045 ASCII bytes and a three-byte character ending at byte 2048.
  const std::string threeByte = std::string(2045, 'a') + "\xE2\x82\xAC";
  EXPECT_EQ(FormatString("%s", threeByte.c_str()), std::string(2045, 'a'));
  // A character ending exactly at the limit stays.
  const std::string fits = std::string(2045, 'a') + "\xC3\xA9";
  // 2045 + 2 is exactly 2047, so nothing is cut.
  EXPECT_EQ(FormatString("%s", fits.c_str()), fits);
}

TEST(StringUtils, Utf8SafeCut) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::size_t expected;
  };
  const std::string e = "\xC3\xA9";             // é, 2 bytes
  const std::string euro = "\xE2\x82\xAC";      // €, 3 bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // 4 bytes
  // The expected value is the largest cut, no greater than the limit, that splits no character. In
  // "ab" + clef + "c" the clef fills bytes 2 to 5, so a limit of 5 falls back to 2 while 6 keeps
  // it whole. In the last case the character ends at byte 2, so a cut at 3 falls between stray
  // bytes and stands.
  const Case cases[] = {
      {"abc", 10, 3},
      {"abc", 2, 2},
      {"abc", 0, 0},
      {"a" + e, 2, 1},
      {"a" + e, 3, 3},
      {euro, 1, 0},
      {euro, 2, 0},
      {euro + "x", 3, 3},
      {"ab" + clef + "c", 5, 2},
      {"ab" + clef + "c", 6, 6},
      {"\x80\x80\x80\x80\x80", 2, 2},  // stray continuation bytes: cut anywhere
      {e + "\x80\x80" + "z", 3, 3},    // lead announcing two bytes, extras after it
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8SafeCut(c.text, c.maxBytes), c.expected) << c.text << ' ' << c.maxBytes;
  std::string s = "x" + euro;
  // The text has 1 + 3 bytes; a limit of 3 falls inside the euro sign, so only the x remains.
  Utf8Truncate(s, 3);
  EXPECT_EQ(s, "x");
}

// A byte of 0x80 or above at every position of a text longer than two steps
// of eight, the run looked for from every start: it ends there, or at the
// size past it.
TEST(StringUtils, AsciiRunEndStopsAtTheFirstHighByteFromAnyStart) {
  const std::string plain(19, 'x');
  EXPECT_EQ(AsciiRunEnd(plain, 0), 19u);
  // A start past the end gives the size, not the start.
  EXPECT_EQ(AsciiRunEnd(plain, 25), 19u);
  EXPECT_EQ(AsciiRunEnd("", 0), 0u);
  for (std::size_t high = 0; high < plain.size(); ++high) {
    std::string text = plain;
    text[high] = '\xC3';
    for (std::size_t from = 0; from <= text.size(); ++from)
      EXPECT_EQ(AsciiRunEnd(text, from), from <= high ? high : text.size()) << "high " << high << ", from " << from;
  }
  // 0x7F and NUL are ASCII, 0x80 and 0xFF are not.
  EXPECT_EQ(AsciiRunEnd(std::string("ab\0defgh\x7F\x80", 10), 0), 9u);
  // The search begins at 3, off any multiple of eight, and must still find the high byte at 15.
  EXPECT_EQ(AsciiRunEnd("abcdefghijklmno\xFF", 3), 15u);
}

TEST(StringUtils, IntToText) {
  // The missing marker is written as an empty text, not as its number.
  EXPECT_EQ(IntToText(kMissingInt), "");
  EXPECT_EQ(IntToText(-5), "-5");
  EXPECT_EQ(IntToText(1234567), "1234567");
  // Installs a global locale with grouping until the end of the test; IntToText follows the global
  // locale, so the same call now writes commas.
  ScopedGlobalNumpunct grouping(new GroupingNumpunct);
  EXPECT_EQ(IntToText(1234567), "1,234,567");
  EXPECT_EQ(IntToText(-1234), "-1,234");
}

TEST(StringUtils, StringToDouble) {
  EXPECT_EQ(StringToDouble("2"), 2.0);
  EXPECT_EQ(StringToDouble("-1.5e2"), -150.0);
  // The whole text must be a number: a blank on either side, an empty text or trailing letters all
  // give the missing value instead of a partial reading.
  EXPECT_EQ(StringToDouble(" 2"), kMissingValue);
  EXPECT_EQ(StringToDouble("2 "), kMissingValue);
  EXPECT_EQ(StringToDouble(""), kMissingValue);
  EXPECT_EQ(StringToDouble("2x"), kMissingValue);
}

TEST(StringUtils, CaseHelpers) {
  EXPECT_TRUE(EqualsNoCase("Block", "BLOCK"));
  EXPECT_FALSE(EqualsNoCase("Block", "Blocks"));
  EXPECT_TRUE(EqualsNoCase("", ""));
  EXPECT_EQ(ToLower("AbC1"), "abc1");
  EXPECT_EQ(ToUpper("AbC1"), "ABC1");
  EXPECT_EQ(ToLowerChar('Q'), 'q');
  EXPECT_EQ(ToUpperChar('q'), 'Q');
}

TEST(StringUtils, TrimFilterReplace) {
  EXPECT_EQ(TrimLeft(" \t a b \n"), "a b \n");
  EXPECT_EQ(TrimRight(" \t a b \n"), " \t a b");
  EXPECT_EQ(Trim(" \t a b \r\n\v\f"), "a b");
  EXPECT_EQ(Trim("   "), "");
  // Only blanks are removed; the tab stays, although Trim takes tabs from the ends.
  EXPECT_EQ(RemoveSpaces(" a b\tc "), "ab\tc");
  EXPECT_EQ(KeepDigits("a1-2.3x"), "123");
  // The flag decides whether digits are kept beside letters; the underscore and the hyphen go
  // either way.
  EXPECT_EQ(KeepAlphanumeric("A1_b-2", false), "Ab");
  EXPECT_EQ(KeepAlphanumeric("A1_b-2", true), "A1b2");
  std::string t = "aaa";
  ReplaceAll(t, "a", "aa");  // inserted text is never searched again
  EXPECT_EQ(t, "aaaaaa");
  t = "x--y--z";
  ReplaceAll(t, "--", "+");
  EXPECT_EQ(t, "x+y+z");
  // An empty search text matches nothing and leaves the target alone.
  ReplaceAll(t, "", "q");
  EXPECT_EQ(t, "x+y+z");
}

TEST(StringUtils, SplitAtFirst) {
  std::string t = "A,B";
  // The head is returned and the separator stays at the front of the rest, so a loop over the
  // pieces has to remove it before splitting again.
  EXPECT_EQ(SplitAtFirst(t, ","), "A");
  EXPECT_EQ(t, ",B");
  t = "AB";
  // Without a separator the whole text is returned and the source is left empty, which can serve
  // as the end condition of a loop.
  EXPECT_EQ(SplitAtFirst(t, ","), "AB");
  EXPECT_EQ(t, "");
  t = "key = value";
  EXPECT_EQ(SplitAtFirstOf(t, "=:"), "key ");
  EXPECT_EQ(t, "= value");
  t = "abc";
  // An empty set of separators never matches, so this behaves like a separator that was not found.
  EXPECT_EQ(SplitAtFirstOf(t, ""), "abc");
  EXPECT_EQ(t, "");
}

TEST(StringUtils, IsNearlyEqual) {
  struct Case {
    double a, b, tol;
    bool useFloor;
    double floor;
    bool expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Equal values pass before any arithmetic, which the infinities need because their difference is
  // NaN. Against 0 a relative difference is always 1, so 1e-300 fails without the floor. With it
  // 1e-300 passes and 1e-290 does not, so the floor lies between them. The missing marker equals
  // only itself, even with a tolerance of 0.5.
  const Case cases[] = {
      {0, 0, 3e-12, false, 0, true},
      {1, 1.0000001, 1e-6, false, 0, true},
      {1, -1, 0.1, false, 0, false},
      {1, 1.001, 1e-6, false, 0, false},
      {kMissingValue, kMissingValue, 3e-12, false, 0, true},  // exactly equal
      {kMissingValue, 1.7976929e308, 0.5, false, 0, false},   // a marker never nearly equals
      {1e-300, 0, 3e-12, false, 0, false},
      {1e-300, 0, 3e-12, true, kNearlyEqualFloor, true},
      {1e-290, 0, 3e-12, true, kNearlyEqualFloor, false},
      {inf, inf, 3e-12, false, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsNearlyEqual(c.a, c.b, c.tol, c.useFloor, c.floor), c.expected) << c.a << " " << c.b;
  // The standard floor has its fixed bits.
  std::uint64_t bits = 0;
  // Copying the bytes reads the bit pattern without breaking the aliasing rules; comparing bits
  // catches a change in the last digit that a printed value could hide.
  std::memcpy(&bits, &kNearlyEqualFloor, sizeof bits);
  EXPECT_EQ(bits, 0x0273670DD6088360ULL);
}

TEST(StringUtils, AllNearlyEqual) {
  // |a - b| / (|a| + |b|) against 3e-12: 5e-12 / 2 = 2.5e-12 is inside,
  // 7e-12 / 2 = 3.5e-12 is not.
  EXPECT_TRUE(AllNearlyEqual(std::vector<double>{1, 1 + 5e-12}));
  EXPECT_FALSE(AllNearlyEqual(std::vector<double>{1, 1 + 7e-12}));
  // With fewer than two values there is no pair to fail, so the answer is true.
  EXPECT_TRUE(AllNearlyEqual(std::vector<double>{}));
  EXPECT_TRUE(AllNearlyEqual(std::vector<double>{4}));
  // Neighbours only: the drift of a chain is not checked end to end.
  EXPECT_TRUE(AllNearlyEqual(std::vector<double>{1, 1 + 5e-12, 1 + 10e-12}));
  // The first pair is equal, but 2 and 3 differ by 1 / 5 = 0.2, so one bad pair is enough.
  EXPECT_FALSE(AllNearlyEqual(std::vector<double>{2, 2, 3}));
  EXPECT_FALSE(AllNearlyEqual(std::vector<double>{1, kMissingValue}));
  EXPECT_TRUE(AllNearlyEqual(std::vector<double>{0, 1e-300}));  // under the standard floor
  EXPECT_TRUE(AllNearlyEqual(OoFloatArray{3, 3, 3}));
}

TEST(StringUtils, TextEqualsNumber) {
  struct Case {
    const char* x;
    const char* y;
    double tol;
    bool useFloor;
    bool expected;
  };
  // Texts that match after trimming are equal whatever they hold, and this comparison minds case.
  // Otherwise both must read as numbers: 1 and 1.0000000001 differ by 1e-10, within 1e-9, while
  // 1.001 is too far off. "1,5" is no number here, and as text it differs from "1.5".
  const Case cases[] = {
      {"1.0", " 1 ", 1e-9, false, true},        {"", "0", 1e-9, false, true},         // an empty text reads as 0
      {"abc", "ABC", 1e-9, false, false},       {"abc", " abc ", 1e-9, false, true},  // equal after trimming
      {"1", "1.0000000001", 1e-9, false, true}, {"1", "1.001", 1e-9, false, false},
      {"1e-300", "0", 1e-9, true, true},        {"1e-300", "0", 1e-9, false, true},  // s <= relTol
      {"0.5", "0", 1e-9, false, false},         {"1,5", "1.5", 1e-9, false, false},  // C number format only
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextEqualsNumber(c.x, c.y, c.tol, c.useFloor), c.expected) << c.x << " | " << c.y;
}

TEST(StringUtils, WithinZeroToleranceAndRounding) {
  // The tolerance is wide enough to take in the missing marker and -1e308; of the values tried,
  // just infinity and NaN fall outside.
  EXPECT_TRUE(IsWithinZeroTolerance(kMissingValue));
  EXPECT_TRUE(IsWithinZeroTolerance(-1e308));
  EXPECT_FALSE(IsWithinZeroTolerance(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(IsWithinZeroTolerance(std::numeric_limits<double>::quiet_NaN()));
  struct Case {
    double x;
    int toInt, halfAway;
  };
  // The two roundings part on negative values. RoundToInt gives what adding 0.5 and dropping the
  // fraction gives: -2.7 becomes -2.2 and then -2, and -2.2 becomes -1.7 and then -1.
  // RoundHalfAway goes to the nearest integer with halves away from zero, so -2.7 gives -3 and
  // -2.2 gives -2.
  const Case cases[] = {{2.5, 3, 3},   {-2.5, -2, -3}, {-2.7, -2, -3}, {-0.5, 0, 0},
                        {-0.7, 0, -1}, {0.49, 0, 0},   {-2.2, -1, -2}, {7.0, 7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInt(c.x), c.toInt) << c.x;
    EXPECT_EQ(RoundHalfAway(c.x), c.halfAway) << c.x;
  }
}

TEST(StringUtils, SortByPredicateIsStable) {
  struct Run {
    int block;
    char name;
  };
  const std::vector<Run> runs = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  const auto byBlock = [](const Run& x, const Run& y) { return x.block < y.block; };
  // The sort leaves the records where they are and orders their indices; start supplies the order
  // that ties keep.
  OoIndex start = OoIndex::Identity(4);
  OoIndex out;
  SortByPredicate(runs, out, &start, byBlock, true);
  EXPECT_EQ(out, (OoIndex{1, 3, 0, 2}));
  SortByPredicate(runs, out, &start, byBlock, false);
  // Descending order reverses the blocks but not the ties: runs 0 and 2 of block 2 still come in
  // start order, which reversing the ascending result would not give.
  EXPECT_EQ(out, (OoIndex{0, 2, 1, 3}));
  // Entries beyond the number of records stay in place.
  OoIndex longer{3, 2, 1, 0, 9};
  SortByPredicate(runs, out, &longer, byBlock, true);
  // Among the first four entries, 3 and 1 belong to block 1 and 2 and 0 to block 2, each pair in
  // start order. The 9 names no record and must never reach the predicate.
  EXPECT_EQ(out, (OoIndex{3, 1, 2, 0, 9}));
  // No records: out is a copy of start.
  SortByPredicate(std::vector<Run>{}, out, &start, byBlock, true);
  EXPECT_EQ(out, start);
}

// Every text read by TryReadDouble as lexical_cast reads it under the global
// locale of the moment.
void ExpectReadsAsLexicalCast(const std::string& where) {
  // The forms where number readers tend to disagree: doubled signs, a bare point, an unfinished
  // exponent, hex, infinities and NaNs, values out of range, blanks, and a decimal comma whose
  // reading depends on the locale.
  const char* texts[] = {"0",      "-0",     "+5",
                         "+-5",    "++5",    "1.",
                         ".5",     "-.5e-3", "1e5",
                         "1E+05",  "1e",     "1.5e",
                         "0x10",   "inf",    "-Infinity",
                         "+INF",   "nan",    "-nan",
                         "NaN",    "nan(1)", "1e400",
                         "1e-400", "1 ",     " 1",
                         "",       "+",      "-",
                         "1,5",    "1..2",   "e5",
                         "12abc",  "3.25",   "-1.7976931348623157e308"};
  for (const char* text : texts) {
    double fast = -1.0;
    double slow = -1.0;
    const bool fastRead = TryReadDouble(text, fast);
    const bool slowRead = boost::conversion::try_lexical_convert(std::string(text), slow);
    EXPECT_EQ(fastRead, slowRead) << where << " \"" << text << '"';
    // Values are compared only when both readers accept the text, so what a failed reading leaves
    // in the output is not pinned.
    if (fastRead && slowRead) {
      // NaN is unequal even to itself, so it needs a check of its own.
      if (std::isnan(slow))
        EXPECT_TRUE(std::isnan(fast)) << where << ' ' << text;
      else
        EXPECT_EQ(fast, slow) << where << ' ' << text;
    }
  }
}

TEST(StringUtils, TryReadDoubleAgreesWithLexicalCast) { ExpectReadsAsLexicalCast("classic"); }

TEST(StringUtils, TryReadDoubleAgreesWithLexicalCastInsideAPunctuationScopeUnderEveryLocale) {
  std::vector<std::pair<std::string, std::locale>> locales = {
      {"classic", std::locale::classic()},
      {"comma", std::locale(std::locale::classic(), new CommaNumpunct)},
      {"grouping", std::locale(std::locale::classic(), new GroupingNumpunct)}};
  try {
    // Constructing a named locale throws if the system does not have it, so this entry is
    // optional.
    locales.emplace_back("de_DE.UTF-8", std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    // Not installed here: the built locales above still cover a decimal comma.
  }
  for (const auto& [name, locale] : locales) {
    // Kept so that it can be put back at the end of the pass; otherwise the next test would run
    // under the last locale in the list.
    const std::locale previous = std::locale::global(locale);
    ExpectReadsAsLexicalCast(name);
    {
      const OoNumberPunctuationScope scope;
      ExpectReadsAsLexicalCast(name + " in a scope");
    }
    // Repeated after the scope has ended, since whatever the scope set up for reading must not
    // linger.
    ExpectReadsAsLexicalCast(name + " after a scope");
    std::locale::global(previous);
  }
}

TEST(StringUtils, NestedPunctuationScopesEachKeepTheirOwnReading) {
  const OoNumberPunctuationScope outer;
  double value = 0.0;
  {
    ScopedGlobalNumpunct comma(new CommaNumpunct);
    // Opened while the comma locale is in force, so it reads "1,5" as 1.5. Being declared after
    // that locale, it also ends before the locale is taken away.
    const OoNumberPunctuationScope inner;
    ASSERT_TRUE(TryReadDouble("1,5", value));
    EXPECT_EQ(value, 1.5);
  }
  ASSERT_TRUE(TryReadDouble("2.25", value));
  EXPECT_EQ(value, 2.25);
  // With the inner scope gone the outer one again reads the point and refuses the comma.
  EXPECT_FALSE(TryReadDouble("1,5", value));
}

TEST(StringUtils, APunctuationScopeFollowsTheProgramsLocaleInstallation) {
  const OoNumberPunctuationScope scope;
  {
    // The locale changes while a punctuation scope is already open, and reading has to follow at
    // once; when the block ends it has to follow back.
    const OoGlobalLocaleScope comma(std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.')));
    ExpectReadsAsLexicalCast("comma installed in a scope");
    double value = 0.0;
    ASSERT_TRUE(TryReadDouble("1,5", value));
    EXPECT_EQ(value, 1.5);
  }
  ExpectReadsAsLexicalCast("classic put back in a scope");
}

TEST(StringUtils, FiltersLeaveUtf8SequencesWhole) {
  const std::string cafe = "Caf\xC3\xA9 \xC3\xA0";  // é and à; à ends in 0xA0, a no-break space in Latin-1
  // The no-break space at the end is two bytes in UTF-8 and is not trimmed; looking at single
  // bytes as Latin-1 would take off its 0xA0 and leave a broken sequence.
  EXPECT_EQ(Trim(cafe + "\xC2\xA0"), cafe + "\xC2\xA0");
  EXPECT_EQ(TrimRight(cafe), cafe);
  // Only ASCII letters count here, so both accented letters and the blank are dropped whole.
  EXPECT_EQ(KeepAlphanumeric(cafe, false), "Caf");
  EXPECT_EQ(ToUpper(cafe), "CAF\xC3\xA9 \xC3\xA0");
  EXPECT_EQ(ToLower("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");
  // Case is folded for ASCII letters only, so é and É remain different.
  EXPECT_FALSE(EqualsNoCase("\xC3\xA9", "\xC3\x89"));
}

// The ampersand that begins a replacement must not be escaped again, so each input character is
// replaced just once.
TEST(StringUtils, EscapeMarkupTextReplacesTheFiveMarkupCharactersAndKeepsBlanks) {
  // The five predefined entities of XML (HTML reads the same ones).
  EXPECT_EQ(EscapeMarkupText(" a<b & \"c\" 'd'> "), " a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt; ");
  EXPECT_EQ(EscapeMarkupText("plain"), "plain");
  EXPECT_EQ(EscapeMarkupText(""), "");
}

TEST(StringUtils, FormatXmlNumberWritesMissingOrPrintfGeneral) {
  // A precision of 0 gives up to 15 significant digits, so a third is written with fifteen threes,
  // and a precision of 4 gives 0.3333. The exponent has a capital E, and the missing marker is
  // recognised with either sign.
  const struct {
    double value;
    int precision;
    const char* text;
  } cases[] = {
      {kMissingValue, 0, "Missing"},
      {-kMissingValue, 0, "Missing"},
      {0.1, 0, "0.1"},
      {1.0 / 3.0, 0, "0.333333333333333"},
      {1.0 / 3.0, 4, "0.3333"},
      {2.5, 0, "2.5"},
      {1e20, 0, "1E+20"},
      {-0.25, -3, "-0.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatXmlNumber(c.value, c.precision), c.text) << c.value;
}

// A "|"-joined list: empty pieces are kept, the empty text has none.
TEST(StringUtils, SplitItemListKeepsEmptyPieces) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitItemList(""), List{});
  EXPECT_EQ(SplitItemList("A"), List{"A"});
  EXPECT_EQ(SplitItemList("A|B||C"), (List{"A", "B", "", "C"}));
  EXPECT_EQ(SplitItemList("A|"), (List{"A", ""}));
  // Each separator adds a piece, so one alone gives two empty ones; only the empty text gives no
  // pieces at all.
  EXPECT_EQ(SplitItemList("|"), (List{"", ""}));
}
