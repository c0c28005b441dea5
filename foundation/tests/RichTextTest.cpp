/*
 * Pins the byte layout of rich text codes, how the readers step over them, and how the handle for
 * reference-counted objects keeps its count. A code is three bytes: the start byte, one character
 * naming the code, and a switch byte. Most texts are built with MakeRichCode and read back through
 * the plain-text, next-code, next-run and for-each functions, so writer and readers must agree on
 * that layout. The handle tests count destructor calls through an outside integer.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/values/OoRef.h"
#include "foundation/text/RichText.h"

TEST(RichText, MakeRichCodeBytes) {
  EXPECT_EQ(MakeRichCode(5, true), std::string("\x01++"));
  // The literal is split because a hex escape takes in every hex digit after it: B, and the 0
  // below, would otherwise become part of the escape.
  EXPECT_EQ(MakeRichCode(1, false), std::string("\x01"
                                                "B-"));
  EXPECT_EQ(MakeRichCode(0, true), std::string("\x01"
                                               "0+"));
  EXPECT_EQ(MakeRichCode(6, false), std::string("\x01--"));
}

TEST(RichText, CodeFlags) {
  // Code 0 has no flag and codes 1 to 6 double from 1 to 32, but code 7 gives 128, not 64, so a
  // plain shift by code - 1 would fail at the last entry.
  const int expected[] = {0, 1, 2, 4, 8, 16, 32, 128};
  for (int code = 0; code < 8; ++code) EXPECT_EQ(RichCodeFlag(code), expected[code]) << code;
  EXPECT_EQ(RichCodeFlag(3), 4);
  EXPECT_EQ(RichCodeFlag(7), 128);
}

TEST(RichText, ToPlainWritesSuperAndSubscriptMarks) {
  struct Case {
    int code;
    const char* plain;
  };
  for (const Case& c : {Case{5, "A^2"}, Case{6, "A_2"}, Case{1, "A2"}, Case{4, "A2"}}) {
    // Only switching on code 5 or 6 leaves a mark; the switch-off code and the other codes tried
    // vanish from the plain text.
    const std::string text = "A" + MakeRichCode(c.code, true) + "2" + MakeRichCode(c.code, false);
    EXPECT_EQ(RichTextToPlain(text), c.plain) << c.code;
  }
}

TEST(RichText, NextCodeAndNextRun) {
  const std::string text = "ab" + MakeRichCode(2, true) + "cd";
  int code = -1;
  bool on = false;
  // A position that holds no code gives -1 and also resets the code to 0, which is why it starts
  // at -1 here.
  EXPECT_EQ(RichTextNextCode(text, 0, code, on), -1);
  EXPECT_EQ(code, 0);
  // The code fills bytes 2 to 4, so the position after it is 5.
  EXPECT_EQ(RichTextNextCode(text, 2, code, on), 5);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(on);

  std::string run;
  EXPECT_EQ(RichTextNextRun(text, 0, run), 2);
  EXPECT_EQ(run, "ab");
  EXPECT_EQ(RichTextNextRun(text, 5, run), 7);
  EXPECT_EQ(run, "cd");
  // Position 7 is the end of the text, where no run is left.
  EXPECT_EQ(RichTextNextRun(text, 7, run), -1);
  // Any byte other than '+' switches off.
  EXPECT_EQ(RichTextNextCode(std::string("\x01Ux"), 0, code, on), 3);
  EXPECT_EQ(code, 4);
  EXPECT_FALSE(on);
}

TEST(RichText, ForEachRunSplitsRunsAndCodes) {
  const std::string text = MakeRichCode(1, true) + "Bold" + MakeRichCode(1, false) + " plain";
  std::vector<std::tuple<std::string, int, bool>> calls;
  ForEachRichTextRun(text, [&calls](const std::string& run, int code, bool on) { calls.emplace_back(run, code, on); });
  const std::vector<std::tuple<std::string, int, bool>> expected{
      {"", 1, true}, {"Bold", 0, false}, {"", 1, false}, {" plain", 0, false}};
  // Each call carries either a code with an empty run or a run with code 0 and false, so a
  // callback can tell them apart by the code.
  EXPECT_EQ(calls, expected);
}

TEST(RichText, InvalidCodeBytesStayText) {
  // A code cut short at the end of the text is text.
  EXPECT_EQ(RichTextToPlain(std::string("A\x01+")), std::string("A\x01+"));
  EXPECT_EQ(RichTextToPlain(std::string("A\x01")), std::string("A\x01"));
  // A character outside the code table does not start a code.
  EXPECT_EQ(RichTextToPlain(std::string("x\x01Z+y")), std::string("x\x01Z+y"));
  // The first start byte is followed by another one, which names no code, so it stays as text;
  // reading resumes at the very next byte and finds a whole code there, leaving the start byte and
  // the z.
  EXPECT_EQ(RichTextToPlain(std::string("\x01\x01"
                                        "B+z")),
            std::string("\x01z"));
  int code = 0;
  bool on = true;
  EXPECT_EQ(RichTextNextCode(std::string("A\x01+"), 1, code, on), -1);
}

namespace {

// Reports its own destruction through the pointer, so the integer must outlive every holder; the
// tests declare it first.
struct Counted : OoReferencee {
  explicit Counted(int* deletions) : deletions_(deletions) {}
  ~Counted() override { ++*deletions_; }
  int* deletions_;
};

}  // namespace

TEST(OoRef, LastHolderDeletes) {
  int deletions = 0;
  {
    OoRef<Counted> first(new Counted(&deletions));
    EXPECT_EQ(first->GetRefCount(), 1);
    {
      OoRef<Counted> copy(first);
      EXPECT_EQ(first->GetRefCount(), 2);
    }
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(first->GetRefCount(), 1);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(OoRef, AssignmentReleasesTheOldObject) {
  int deletions = 0;
  OoRef<Counted> a(new Counted(&deletions));
  OoRef<Counted> b(new Counted(&deletions));
  Counted* kept = b.Get();
  // The first object loses its only holder here and is deleted; the second gains one and stands at
  // 2.
  a = b;
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(a.Get(), kept);
  EXPECT_EQ(kept->GetRefCount(), 2);
  // Self-assignment must leave the count as it was.
  a = a;
  EXPECT_EQ(kept->GetRefCount(), 2);
  a.Release();
  EXPECT_FALSE(a);
  EXPECT_EQ(kept->GetRefCount(), 1);
  OoRef<Counted> empty;
  // Assigning an empty handle drops the last hold, so from here on the raw pointer dangles and
  // only the counter may be read.
  b = empty;
  EXPECT_EQ(deletions, 2);
  EXPECT_FALSE(b);
}
