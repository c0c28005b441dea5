/*
 * Checks the array value types against small hand-worked results: erasing, tested access, sorting,
 * splitting, joining and aligned storage. Sorting comes in two forms, one that moves the elements
 * and one that leaves them in place and writes their positions into an OoIndex. The string array
 * brings its own comparison, so both forms follow its case and length rules. Each test builds its
 * own arrays and shares nothing with the others.
 */
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(ArrayTemplates, EraseClipsAtTheEnd) {
  struct Case {
    std::size_t index, count;
    std::vector<int> expected;
  };
  // On the elements 0 to 5, {4, 10} reaches past the end, so just 4 and 5 go. {6, 1} starts at the
  // end and {0, 0} has no length, so both change nothing, and {0, 6} empties the array.
  const Case cases[] = {
      {1, 2, {0, 3, 4, 5}}, {4, 10, {0, 1, 2, 3}}, {6, 1, {0, 1, 2, 3, 4, 5}}, {0, 0, {0, 1, 2, 3, 4, 5}}, {0, 6, {}},
  };
  for (const auto& c : cases) {
    OoZRArray<int> a{0, 1, 2, 3, 4, 5};
    a.Erase(c.index, c.count);
    EXPECT_EQ(static_cast<const std::vector<int>&>(a), c.expected) << c.index << ',' << c.count;
  }
  OoZRArray<double> d{1.5, 2.5, 3.5};
  d.Erase(1, 5);
  EXPECT_EQ(d.size(), 1u);
  OoZRArray<short> s{1, 2, 3};
  s.Erase(0, 1);
  EXPECT_EQ(s, (OoZRArray<short>{2, 3}));
}

TEST(ArrayTemplates, BoundsTestedAccess) {
  OoZRArray<int> a{1, 2};
  EXPECT_EQ(a.At(1), 2);
  // Index 2 equals the size and is the first invalid one. The exception is caught by hand because
  // its text is part of what is tested, not just its type.
  try {
    (void)a.At(2);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
  }
}

TEST(ArrayTemplates, OwnedThroughBasePointer) {
  // The OoIndex is deleted through a pointer to its base, which is defined behaviour only if the
  // base has a virtual destructor; std::vector itself has none.
  std::unique_ptr<OoZRArray<int>> p = std::make_unique<OoIndex>(OoIndex{1, 2, 3});
  EXPECT_EQ(p->size(), 3u);
  OoZRArray<bool> bits(3, false);
  bits.SetAll(true);
  EXPECT_EQ(bits, (OoZRArray<bool>{true, true, true}));
}

TEST(ArrayTemplates, StableSorts) {
  OoSortableArray<int> a{3, 1, 2, 1};
  a.Sort(true);
  EXPECT_EQ(a, (OoSortableArray<int>{1, 1, 2, 3}));
  a.Sort(false);
  EXPECT_EQ(a, (OoSortableArray<int>{3, 2, 1, 1}));

  OoSortableArray<bool> b{true, false, true, false};
  b.Sort(true);
  EXPECT_EQ(b, (OoSortableArray<bool>{false, false, true, true}));
  b.Sort(false);
  EXPECT_EQ(b, (OoSortableArray<bool>{true, true, false, false}));

  OoFloatArray f{2.0, kMissingValue, -1.0, 5.0};
  f.Sort(true);
  // A missing value sorts as the largest number: last when ascending, first when descending.
  EXPECT_EQ(f, (OoFloatArray{-1.0, 2.0, 5.0, kMissingValue}));
  f.Sort(false);
  EXPECT_EQ(f, (OoFloatArray{kMissingValue, 5.0, 2.0, -1.0}));
}

TEST(ArrayTemplates, IndexSorts) {
  const OoSortableArray<int> a{30, 10, 20, 10};
  // The two old entries show that SortIndex replaces what the index held and gives it one entry
  // for each element.
  OoIndex out{7, 7};
  a.SortIndex(out, true);
  EXPECT_EQ(out, (OoIndex{1, 3, 2, 0}));  // equal elements keep their order
  a.SortIndex(out, false);
  // Descending is not the ascending result reversed: the two 10s, at positions 1 and 3, stay in
  // that order in both directions.
  EXPECT_EQ(out, (OoIndex{0, 2, 1, 3}));

  OoIndex untouched{5, 6};
  OoSortableArray<int>().SortIndex(untouched, true);
  // Sorting an empty array leaves the index as it was, so the size of the index does not tell how
  // many elements were sorted.
  EXPECT_EQ(untouched, (OoIndex{5, 6}));

  // Only the first n entries of the start index are sorted.
  const OoIndex start{3, 2, 1, 0, 9, 8};
  // The start index visits the values 10, 20, 10, 30. Position 3 comes before position 1 there, so
  // the tie between the 10s keeps 3 first. The entries 9 and 8 lie past the four elements and stay
  // where they are.
  a.SortIndexBy(out, &start, true);
  EXPECT_EQ(out, (OoIndex{3, 1, 2, 0, 9, 8}));
}

TEST(ArrayTemplates, IndexInverseAndJoins) {
  // Entry v at place i becomes entry i at place v: the 2 at place 0 puts a 0 at place 2.
  EXPECT_EQ((OoIndex{2, 0, 1}).Inverse(), (OoIndex{1, 2, 0}));
  EXPECT_EQ(OoIndex::Identity(3), (OoIndex{0, 1, 2}));
  EXPECT_EQ(JoinInts(OoSortableArray<int>{1, -2, 30}), "1|-2|30");
  EXPECT_EQ(JoinInts(OoSortableArray<int>{}), "");
  EXPECT_EQ(JoinIntRange(3, 5), "3|4|5");
  EXPECT_EQ(JoinIntRange(3, 3), "3");
  EXPECT_EQ(JoinIntRange(3, 2), "");
}

TEST(StringArray, OrderingIgnoresCase) {
  OoStringArray a{"abc", "ABD", "ab", "AB c", "B", "b"};
  EXPECT_TRUE(a.Less(0, 1));   // abc < ABD
  EXPECT_TRUE(a.Less(2, 3));   // ab < AB c
  EXPECT_FALSE(a.Less(4, 5));  // B and b are equal
  EXPECT_FALSE(a.Less(5, 4));
  a.Sort(true);
  // "AB c" comes before "abc" because a blank is lower than "c". "B" and "b" are equal, so they
  // keep their order here and in the descending sort too.
  EXPECT_EQ(a, (OoStringArray{"ab", "AB c", "abc", "ABD", "B", "b"}));
  a.Sort(false);
  EXPECT_EQ(a, (OoStringArray{"B", "b", "ABD", "abc", "AB c", "ab"}));

  // The plain text array compares byte by byte.
  OoSortableArray<std::string> plain{"b", "B", "a"};
  plain.Sort(true);
  EXPECT_EQ(plain, (OoSortableArray<std::string>{"B", "a", "b"}));
}

TEST(StringArray, LengthFirstOrderingAndIndexSort) {
  OoStringArray a{"10", "9", "B2", "a1"};
  a.lengthFirst = true;
  OoIndex out;
  a.SortIndex(out, true);  // index sorting goes through the overridden comparisons
  // The one-character "9" leads, then the two-character texts follow in text order: "10", "a1",
  // "B2".
  EXPECT_EQ(out, (OoIndex{1, 0, 3, 2}));
  const OoStringArray copy(a);
  // The flag is part of the array's ordering, so a copy that lost it would sort differently.
  EXPECT_TRUE(copy.lengthFirst);
  a.lengthFirst = false;
  a.SortIndex(out, true);
  EXPECT_EQ(out, (OoIndex{0, 1, 3, 2}));
}

TEST(StringArray, Split) {
  struct Case {
    std::string text, separators;
    std::vector<std::string> expected;
  };
  // Blank separators run together and leave no empty parts, while each comma ends a part even if
  // that part is empty. An empty text gives one empty part, not zero parts.
  const Case cases[] = {
      {"a  b ", " ", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"", ",", {""}},
      {"", " ", {""}},
      {"   x", " ", {"x"}},
      {"a,", ",", {"a", ""}},
      {"a;b,c\td\ne", ";|,|\t|\n", {"a", "b", "c", "d", "e"}},
      {"1 2,NaN\t4", " |,|\t", {"1", "2", "NaN", "4"}},
      {"a, b", " |,", {"a", "b"}},  // the comma ends "a"; the space after it is skipped
      {"p x q X r", " x | X ", {"p", "q", "r"}},
      {"a,b", "", {"a", "b"}},  // an empty separator means ","
      {"a,b;c", "|;", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    // The third argument divides the separator list itself, so " x | X " means two separators of
    // three characters each. In "|;" the first entry is empty and stands for a comma.
    const OoStringArray parts(c.text, c.separators, '|');
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(parts), c.expected) << '"' << c.text << '"';
  }
}

TEST(StringArray, JoinFindConvert) {
  const OoStringArray a{"a|b", "c"};
  // A separator found inside an element becomes a blank, so the joined text still splits into the
  // same number of parts.
  EXPECT_EQ(a.Join("|"), "a b|c");
  EXPECT_EQ(a.Join("|", true), "a b|c|");
  EXPECT_EQ(a.JoinBar(), "a b|c");
  EXPECT_EQ(a.Join(""), "a|bc");
  EXPECT_EQ(OoStringArray().Join(","), "");

  const OoStringArray names{"Factor", "Block", "factor"};
  EXPECT_EQ(names.IndexOf("factor", false), 0);
  EXPECT_EQ(names.IndexOf("factor", true), 2);
  EXPECT_EQ(names.IndexOf("run", false), -1);

  const OoFloatArray values = OoStringArray{"1.5", "", "x", "-2"}.ToFloatArray();
  // Empty text and text that is no number both become the missing value, so positions still match
  // the source.
  EXPECT_EQ(values, (OoFloatArray{1.5, kMissingValue, kMissingValue, -2.0}));
}

TEST(FloatArray, AlignedAllocator) {
  OoAlignedAllocator<double> allocator;
  double* p = allocator.allocate(3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  allocator.deallocate(p, 3);
  try {
    (void)allocator.allocate(OoAlignedAllocator<double>::kMaxElements + 1);
    FAIL() << "no exception";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "vector<T> too long");
  }
#if !defined(__SANITIZE_ADDRESS__)
  // 2^60 doubles would need 2^63 bytes. That count passes the length limit, so the failure has to
  // come from the allocation, with a different exception type.
  EXPECT_THROW((void)allocator.allocate(std::size_t{1} << 60), std::bad_alloc);
#endif
}

TEST(FloatArray, RealArrayInterface) {
  OoFloatArray a{1.0, 2.0};
  IRealArray& r = a;
  EXPECT_EQ(r.Size(), 2u);
  EXPECT_EQ(r.ValueAt(1), 2.0);
  *r.ElementPtr(0) = 5.0;
  EXPECT_EQ(a[0], 5.0);
  EXPECT_EQ(r.DataOrNull(), a.data());
  OoFloatArray empty;
  // An empty std::vector may return a non-null data(), so the interface has to give null itself.
  EXPECT_EQ(static_cast<IRealArray&>(empty).DataOrNull(), nullptr);
  OoFloatArray other;
  other.AssignValues(a);
  EXPECT_EQ(other, a);
}
