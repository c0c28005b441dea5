/*
 * Checks how models, constraints and contrasts are stored as chunks: exact bytes for small cases,
 * round trips, the older RMOD layout, damaged input and size limits. A chunk is a four-character
 * tag, a little-endian length that includes the header, a type if headers are 12 bytes long, and
 * then data or nested chunks. Round trips use the same header length and format version for
 * WriteRecord and ReadRecord, while old and damaged records are put together by hand with Chunk
 * and Outer. Model and constraint reads need a design, because exponents and coefficients are
 * checked against its number of factors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/object/OoDesign.h"
#include "document/binary/ModelChunks.h"
#include "document/binary/OoChunkFile.h"
#include "document/tests/ChunkBytes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "testsupport/DesignBuilder.h"

using namespace chunkbytes;

namespace {

// Fills the caller's design with numeric factors. Model texts call them A, B, C, while exponent
// lists refer to them by position, starting at 0.
OoDesign& NumericDesign(OoDesign& design, int factors) {
  return testsupport::DesignBuilder(design).Numeric(factors).Build();
}

// Exponents go by factor position and later factors may be left out: {1} is A, {0, 1} is B and {1,
// 1} is AB.
OoModelTerm TermOf(std::initializer_list<short> exponents) { return OoModelTerm(OoTerm::FromExponents(exponents)); }

// x1*x2*(x1 - x2), made as a product.
OoModelTerm CubicDifference() {
  OoModelTerm term = TermOf({1, 1});
  OoModelTerm difference;
  difference.AddMonomial(OoTerm::FromExponents({1}));
  difference.AddMonomial(OoTerm::FromExponents({0, 1}, -1.0));
  // Multiply expands the product within term itself, so the result holds two monomials with
  // coefficients 1 and -1 and no trace of the bracket.
  term.Multiply(difference);
  return term;
}

// Writes and reads under one tag, with one header length, in format 8. Reading starts from an
// empty model, so everything returned comes from the bytes.
OoUserModel RoundTrip(const OoUserModel& model, int headerLength, const OoDesign& design) {
  const std::string bytes = WriteRecord(headerLength, 8, [&](OoChunkFile& f) { WriteModel(f, "RMO6", model); });
  OoUserModel read;
  ReadRecord(bytes, headerLength, 8, [&](OoChunkFile& f) { ReadModel(f, "RMO6", read, design); });
  return read;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, a byte such as F0 would be negative and its shifted value would index
    // outside digits. As unsigned, F0 gives 15 and 0, that is "F0".
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- bytes by hand

TEST(ModelChunksTest, EmptyModelBytes) {
  // A model chunk holding only its size leaf: 8 + (8 + 2) = 18 bytes; with
  // leaf types 12 + (12 + 2) = 26, the children type 0 and the short type 2.
  const OoUserModel empty;
  // Lengths are stored low byte first and include their header: 12 00 00 00 is the chunk's 18 and
  // 0A 00 00 00 the leaf's 10. The last two bytes are the term count, 0.
  EXPECT_EQ(Hex(WriteBare(8, 8, [&](OoChunkFile& f) { WriteModel(f, "mdes", empty); })),
            "6D 64 65 73 12 00 00 00 73 69 7A 65 0A 00 00 00 00 00");
  EXPECT_EQ(Hex(WriteBare(12, 6, [&](OoChunkFile& f) { WriteModel(f, "mdes", empty); })),
            "6D 64 65 73 1A 00 00 00 00 00 00 00 73 69 7A 65 0E 00 00 00 02 00 00 00 00 00");
}

TEST(ModelChunksTest, TermOfTwoMonomialsBytes) {
  // x1*x2*(x1 - x2) = x1^2*x2 - x1*x2^2: a term chunk of the size leaf (10
  // bytes) and two monomial chunks of 38 bytes each: header 8, "coef"
  // 8 + 8, "degr" 8 + 2 + 2 * 2. x1^2*x2 comes first (at the first factor
  // where both differ the larger exponent leads).
  const std::string bytes = WriteBare(8, 8, [](OoChunkFile& f) { WriteModelTerm(f, "F000", CubicDifference()); });
  // The offsets below rely on this total of 94 bytes (hex 5E, the length in the chunk's header):
  // the monomials start at 8 + 10 = 18 and 18 + 38 = 56. A shorter result would make substr throw.
  ASSERT_EQ(bytes.size(), 8u + 10u + 38u + 38u);
  EXPECT_EQ(Hex(bytes.substr(0, 18)), "46 30 30 30 5E 00 00 00 73 69 7A 65 0A 00 00 00 02 00");
  EXPECT_EQ(Hex(bytes.substr(18, 38)),
            "54 30 30 30 26 00 00 00 63 6F 65 66 10 00 00 00 00 00 00 00 00 00 F0 3F "
            "64 65 67 72 0E 00 00 00 02 00 02 00 01 00");
  // The monomial -x1*x2^2: coefficient -1 is 00 .. F0 BF, exponents 1 and 2.
  EXPECT_EQ(Hex(bytes.substr(56, 38)),
            "54 30 30 31 26 00 00 00 63 6F 65 66 10 00 00 00 00 00 00 00 00 00 F0 BF "
            "64 65 67 72 0E 00 00 00 02 00 01 00 02 00");
}

// ---------------------------------------------------------------- round trips

class ModelChunksHeaderTest : public testing::TestWithParam<int> {};

TEST_P(ModelChunksHeaderTest, EmptyModelAddsNothing) {
  OoDesign design;
  NumericDesign(design, 2);
  const std::string bytes = WriteRecord(GetParam(), 8, [](OoChunkFile& f) { WriteModel(f, "mdes", OoUserModel()); });
  // The target already has terms, so a reader that cleared it or added a term for an empty chunk
  // would be caught.
  OoUserModel target("A B");
  ReadRecord(bytes, GetParam(), 8, [&](OoChunkFile& f) { ReadModel(f, "mdes", target, design); });
  EXPECT_EQ(target, OoUserModel("A B"));
}

TEST_P(ModelChunksHeaderTest, ProductTermReadsBackAsPolynomialTerm) {
  OoDesign design;
  NumericDesign(design, 2);
  OoUserModel model;
  model.AddTerm(CubicDifference());
  const OoUserModel read = RoundTrip(model, GetParam(), design);
  ASSERT_EQ(read.GetTermCount(), 1);
  const OoModelTerm& term = read.GetTerm(0);
  EXPECT_EQ(term, CubicDifference());
  // The term's bytes hold only coefficients and exponents, as the byte test above shows, so the
  // reader has to work out the kind from the monomials.
  EXPECT_EQ(term.GetKind(), kTermPolynomial);
  EXPECT_EQ(term.GetMonomialCoefficient(0, false), 1.0);
  EXPECT_EQ(term.GetMonomialCoefficient(1, false), -1.0);
}

TEST_P(ModelChunksHeaderTest, TermsReadSortedAndOnce) {
  OoDesign design;
  NumericDesign(design, 3);
  OoUserModel model;
  // The terms are put straight into the list as C, A, B, A, out of order and with A twice. The
  // round trip must give A, B, C.
  model.terms = {TermOf({0, 0, 1}), TermOf({1}), TermOf({0, 1}), TermOf({1})};
  const OoUserModel read = RoundTrip(model, GetParam(), design);
  EXPECT_EQ(read, OoUserModel("A B C"));
}

TEST_P(ModelChunksHeaderTest, InterceptReadsAsKindZero) {
  OoDesign design;
  NumericDesign(design, 1);
  OoUserModel model;
  model.AddTerm(OoModelTerm::OfKind(kTermIntercept));
  model.AddTerm(TermOf({1}));
  const OoUserModel read = RoundTrip(model, GetParam(), design);
  ASSERT_EQ(read.GetTermCount(), 2);
  EXPECT_EQ(read.GetTerm(0).GetKind(), kTermIntercept);
}

// Runs the tests above with plain 8-byte headers and with 12-byte headers that carry a type; the
// results must not depend on which is used.
INSTANTIATE_TEST_SUITE_P(HeaderLengths, ModelChunksHeaderTest, testing::Values(8, 12));

TEST(ModelChunksTest, TermThousandIsTaggedF100AfterF999) {
  OoDesign design;
  NumericDesign(design, 1);
  // A^1 .. A^1001: already in the model order (by degree).
  OoUserModel model;
  for (short k = 1; k <= 1001; ++k) model.terms.push_back(TermOf({k}));
  const std::string bytes = WriteRecord(8, 8, [&](OoChunkFile& f) { WriteModel(f, "mdes", model); });
  const std::size_t f999 = bytes.find("F999");
  ASSERT_NE(f999, std::string::npos);
  // Tags count from 0 and keep four characters, so term 101 has F100 and term 1001 would have
  // F1000, cut to F100. The search from F999 must therefore find the second F100 of the whole
  // record.
  EXPECT_EQ(bytes.find("F100", f999), bytes.find("F100", bytes.find("F100") + 4)) << "F1000 follows F999 as F100";
  OoUserModel read;
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadModel(f, "mdes", read, design); });
  ASSERT_EQ(read.GetTermCount(), 1001);
  EXPECT_EQ(read, model);
  // A reader that took the first chunk tagged F100 would return A^101 here. The degree of 1001
  // shows that the repeated tag leads to the later chunk.
  EXPECT_EQ(read.GetTerm(1000).GetDegree(), 1001);
}

// The most terms the 16-bit "size" holds, 32,767: the powers 1 to 4,095 of
// each of nine factors (a power of one factor has as many divisors as the
// reader admits at most), taken in that order until there are enough, come
// back term by term in the model order; one more is refused before anything
// is written.
TEST(ModelChunksTest, ModelOfTheMostTermsTheSizeHoldsRoundTrips) {
  OoDesign design;
  NumericDesign(design, 9);
  constexpr int kMostTerms = 32767;
  // A^p is divisible by p + 1 powers, A^0 to A^p, so the highest power admitted is one less than
  // the limit on divisors.
  constexpr int kHighestPower = static_cast<int>(OoTerm::kMaxSubMonomials) - 1;
  OoUserModel model;
  // Eight factors give 8 * 4,095 = 32,760 terms, so the ninth contributes just its powers 1 to 7
  // before the count is reached.
  for (int factor = 0; factor < 9 && model.GetTermCount() < kMostTerms; ++factor) {
    for (int power = 1; power <= kHighestPower && model.GetTermCount() < kMostTerms; ++power) {
      OoTerm monomial;
      monomial.SetExponent(factor, static_cast<short>(power));
      model.terms.emplace_back(monomial);
    }
  }
  // The loops produce one factor after another, but the model order goes by degree first. Without
  // sorting, the comparison after reading would fail on order alone.
  model.SortTerms();
  ASSERT_EQ(model.GetTermCount(), kMostTerms);
  const std::string bytes = WriteRecord(8, 8, [&](OoChunkFile& f) { WriteModel(f, "mdes", model); });
  OoUserModel read;
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadModel(f, "mdes", read, design); });
  ASSERT_EQ(read.GetTermCount(), kMostTerms);
  EXPECT_EQ(read, model);
  // AB isn't among the pure powers, so this is a new term and not a duplicate, and the count
  // becomes 32,768.
  model.terms.push_back(TermOf({1, 1}));
  try {
    WriteRecord(8, 8, [&](OoChunkFile& f) {
      WriteModel(f, "mdes", model);
      // Reached only if WriteModel accepts the model. The expected exception leaves the lambda and
      // WriteRecord and is caught outside.
      FAIL() << "written";
    });
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Model is too large.");
  }
}

// ---------------------------------------------------------------- the older layout

namespace {

// Builds a monomial of the older layout, whose exponents are single bytes and not 16-bit numbers.
// The optional sumFactor holds the raw bytes of a "schf" chunk, which multiplies the monomial by a
// sum or difference of two factors.
std::string OldTerm(const std::string& tag, double coefficient, const std::vector<unsigned char>& exponents,
                    const std::string& sumFactor = {}) {
  std::string payload = Double("coef", coefficient) + Array<unsigned char>("degr", exponents);
  // Without a sum factor the chunk is left out altogether, not written with no data.
  if (!sumFactor.empty()) payload += Chunk("schf", sumFactor);
  return Chunk(tag, payload);
}

struct OldRead {
  OoUserModel model;
  OoTransform transform;
  std::string equation;
  // Starts at a value no test expects, so a reader that leaves the slack unset can't be mistaken
  // for one that reports -1, no slack.
  int slack = 99;
};

// Reads a complete RMOD chunk as format 5 with 8-byte headers; Outer adds the enclosing chunk, so
// callers pass only the RMOD itself. With coefficientsGiven the stored coefficients also appear in
// the equation text.
OldRead ReadOld(const std::string& rmod, bool coefficientsGiven, const OoDesign& design) {
  OldRead out;
  ReadRecord(Outer({rmod}), 8, 5, [&](OoChunkFile& f) {
    ReadOldModel(f, "RMOD", out.model, out.transform, out.equation, out.slack, false, coefficientsGiven, design);
  });
  return out;
}

}  // namespace

TEST(ModelChunksTest, OldModelOfTypeTwoWithoutSlackDropsZeroTermsOfOtherDegree) {
  OoDesign design;
  NumericDesign(design, 2);
  // A^2 (coefficient 0, degree 2) goes; B (coefficient 0, degree 1) stays.
  const std::string rmod =
      Chunk("RMOD", {Short("type", 2), Short("size", 2), OldTerm("T000", 0.0, {2}), OldTerm("T001", 0.0, {0, 1})});
  const OldRead read = ReadOld(rmod, true, design);
  EXPECT_EQ(read.model, OoUserModel("B"));
  EXPECT_EQ(read.slack, -1);
  // The dropped A^2 is missing from the equation as well. An entry is a signed coefficient, the
  // term's text and a space, and a coefficient of 0 is still printed.
  EXPECT_EQ(read.equation, "+0B ");
}

TEST(ModelChunksTest, OldModelOfTheInterceptAloneIsEmpty) {
  OoDesign design;
  NumericDesign(design, 2);
  const OldRead read =
      ReadOld(Chunk("RMOD", {Short("type", 1), Short("size", 1), OldTerm("T000", 5.0, {})}), false, design);
  // The constant has a coefficient of 5 but no exponents, and on its own it doesn't count as a
  // model term.
  EXPECT_TRUE(read.model.IsEmpty());
}

TEST(ModelChunksTest, OldModelEquationAndSumFactor) {
  OoDesign design;
  NumericDesign(design, 2);
  // 10 + 2.5 A - 1 AB(A - B): "schf" flag 1, factors 0 and 1, sign 1.
  const std::string rmod =
      Chunk("RMOD", {Short("type", 1), Chunk("xfrm", {Short("xfid", 2), Double("arg1", 0.5)}), Short("size", 3),
                     Short("slkm", 1), OldTerm("T000", 10.0, {}), OldTerm("T001", 2.5, {1}),
                     OldTerm("T002", -1.0, {1, 1}, std::string("\x01\x00\x01\x01", 4))});
  const OldRead read = ReadOld(rmod, true, design);
  ASSERT_EQ(read.model.GetTermCount(), 3);
  // The monomial's exponents supply AB and the "schf" bytes supply (A - B), so the third term must
  // equal the product built by CubicDifference.
  EXPECT_EQ(read.model.GetTerm(2), CubicDifference());
  EXPECT_EQ(read.slack, -1) << "only a type 2 model has a slack component";
  EXPECT_EQ(read.transform.kind, kTransformNaturalLog);
  EXPECT_EQ(read.transform.parameter1, 0.5);
  // The intercept has no term text, so a space follows "+10" directly. The last term prints its
  // coefficient once, before the text of the whole product.
  EXPECT_EQ(read.equation, "+10 +2.5A -1" + read.model.GetTermText(2) + " ");
}

TEST(ModelChunksTest, OldModelWithoutGivenCoefficientsIsSorted) {
  OoDesign design;
  NumericDesign(design, 2);
  const std::string rmod = Chunk("RMOD", {Short("type", 2), Short("size", 2), Short("slkm", 1),
                                          OldTerm("T000", 3.0, {0, 1}), OldTerm("T001", 4.0, {1})});
  const OldRead read = ReadOld(rmod, false, design);
  // The chunk lists B before A. Here the order of the file isn't kept, and no equation text is
  // made from the coefficients 3 and 4.
  EXPECT_EQ(read.model, OoUserModel("A B"));
  // The slack is a factor position counted from 0, so 1 means B. It's taken over because the type
  // is 2.
  EXPECT_EQ(read.slack, 1);
  EXPECT_EQ(read.equation, "");
}

// ---------------------------------------------------------------- constraints

TEST(ModelChunksTest, ConstraintsRoundTripAndDropEmptyOnes) {
  OoDesign design;
  NumericDesign(design, 3);
  OoConstraintList list;
  OoConstraint sum{1.0, 1.0, 0.0};
  // A + B <= 1.5 is kept as A + B - 1.5, with the direction in the sign: the constant becomes -1.5
  // and the sign -1, as checked below.
  sum.SetAtMost(1.5);
  sum.majorComponent = 2;
  sum.mIsMajorComponent = true;
  list.push_back(sum);
  // A constraint without coefficients goes into the list but must not come back, so one of the two
  // remains.
  list.push_back(OoConstraint());
  for (const int version : {8, 6}) {
    const int header = version == 6 ? 12 : 8;
    const std::string bytes = WriteRecord(header, version, [&](OoChunkFile& f) { WriteConstraints(f, list); });
    OoConstraintList read;
    ReadRecord(bytes, header, version, [&](OoChunkFile& f) { ReadConstraints(f, read, design); });
    ASSERT_EQ(read.size(), 1u) << version;
    // This must hold for format 6 too, where majorComponent comes back as -1 and not 2. Equality
    // therefore has to disregard that member, and the two major component members need checks of
    // their own.
    EXPECT_EQ(read[0], sum);
    EXPECT_EQ(read[0].constant, -1.5);
    EXPECT_EQ(read[0].sign, -1.0);
    // Format 6 has no "fixf" and "csmc".
    EXPECT_EQ(read[0].majorComponent, version == 6 ? -1 : 2);
    EXPECT_EQ(read[0].mIsMajorComponent, version != 6);
  }
}

// ---------------------------------------------------------------- contrasts

TEST(ModelChunksTest, ContrastsRoundTrip) {
  // Three levels, two contrasts (one matrix column per level).
  OoMatrix contrasts(3, 2);
  // A row of this table is a level and a column is a contrast. The matrix takes the level as its
  // first index, so level 0 has 1 in contrast 0 and 0.5 in contrast 1.
  const double values[3][2] = {{1, 0.5}, {0, -1}, {-1, 0.5}};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 2; ++c) contrasts.Set(l, c, values[l][c]);
  const std::string bytes = WriteRecord(8, 8, [&](OoChunkFile& f) { WriteContrasts(f, contrasts); });
  OoMatrix read;
  // The caller supplies the number of levels, 3, against which the length of a stored row is
  // checked; the next test shows what happens if they differ.
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { read = ReadContrasts(f, 3); });
  ASSERT_EQ(read.GetColumnCount(), 3u);
  ASSERT_EQ(read.GetRowCount(), 2u);
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(read.Get(l, c), values[l][c]) << l << "," << c;
}

TEST(ModelChunksTest, ContrastRowOfWrongLengthOrNoChunkGivesStandardContrasts) {
  // Two levels whose one row holds one value: the standard -1, 1.
  OoMatrix two;
  ReadRecord(Outer({Chunk("fcon", {Array<double>("C000", {5.0})})}), 8, 8,
             [&](OoChunkFile& f) { two = ReadContrasts(f, 2); });
  // A row of the wrong length isn't an error: the stored 5 is ignored and the standard values are
  // used. With two levels the first gets -1, the reverse of the pattern for three levels below.
  EXPECT_EQ(two.Get(0, 0), -1.0);
  EXPECT_EQ(two.Get(1, 0), 1.0);
  // No "fcon": level i < 2 has 1 in contrast i, the last level -1.
  OoMatrix three;
  ReadRecord(Outer({Short("size", 0)}), 8, 8, [&](OoChunkFile& f) { three = ReadContrasts(f, 3); });
  ASSERT_EQ(three.GetColumnCount(), 3u);
  ASSERT_EQ(three.GetRowCount(), 2u);
  EXPECT_EQ(three.Get(0, 0), 1.0);
  EXPECT_EQ(three.Get(1, 0), 0.0);
  EXPECT_EQ(three.Get(2, 0), -1.0);
  EXPECT_EQ(three.Get(2, 1), -1.0);
}

// ---------------------------------------------------------------- damaged chunks

TEST(ModelChunksTest, DamagedChunksAreRefused) {
  // Damage to the structure, such as a missing or shortened chunk or an impossible count, must
  // give -10. A readable value that doesn't fit, such as an index beyond the factors or an unknown
  // transform kind, must give -11.
  OoDesign design;
  NumericDesign(design, 3);
  // Reads the bytes into a new model and returns the error code, so one damaged case can't affect
  // the next.
  auto model = [&](const std::string& bytes) {
    return FileErrorOf([&] {
      OoUserModel m;
      ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadModel(f, "mdes", m, design); });
    });
  };
  // Takes the RMOD chunk alone, since ReadOld encloses it; the other two helpers expect bytes
  // already wrapped in Outer.
  auto old = [&](const std::string& bytes) { return FileErrorOf([&] { ReadOld(bytes, true, design); }); };
  auto constraints = [&](const std::string& bytes) {
    return FileErrorOf([&] {
      OoConstraintList list;
      ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadConstraints(f, list, design); });
    });
  };
  // The monomial A, valid by itself. It's used where a size of 2 promises a T001 that doesn't
  // follow.
  const std::string monomial = Chunk("T000", {Double("coef", 1.0), Array<std::int16_t>("degr", {1})});
  struct Case {
    const char* what;
    int code;
    int actual;
  };
  // The reads run while this table is being filled, so the loop below only compares stored codes
  // and one wrong code doesn't hide the rest.
  const Case cases[] = {
      {"size -1", -10, model(Outer({Chunk("mdes", {Short("size", -1)})}))},
      // 8 + 10 + 22 = 40 bytes: room for four headers, not 32767 terms.
      {"size 32767 in 40 bytes", -10,
       model(Outer({Chunk("mdes", {Short("size", 32767), Chunk("pad ", std::string(14, '\0'))})}))},
      {"F000 missing", -10, model(Outer({Chunk("mdes", {Short("size", 1), Short("xxxx", 0)})}))},
      {"T001 missing", -10,
       model(Outer({Chunk("mdes", {Short("size", 1), Chunk("F000", {Short("size", 2), monomial})})}))},
      {"exponent of factor 5 of 3", -11,
       model(Outer({Chunk(
           "mdes",
           {Short("size", 1),
            Chunk("F000", {Short("size", 1), Chunk("T000", {Array<std::int16_t>("degr", {0, 0, 0, 0, 0, 1})})})})}))},
      {"old exponent of factor 4 of 3", -11,
       old(Chunk("RMOD", {Short("type", 1), Short("size", 1), OldTerm("T000", 1.0, {0, 0, 0, 1})}))},
      {"schf index 9", -11,
       old(Chunk("RMOD",
                 {Short("type", 1), Short("size", 1), OldTerm("T000", 1.0, {1}, std::string("\x01\x00\x09\x00", 4))}))},
      {"schf cut short", -10,
       old(Chunk("RMOD", {Short("type", 1), Short("size", 1), OldTerm("T000", 1.0, {1}, std::string("\x01\x00", 2))}))},
      {"old T001 missing", -10, old(Chunk("RMOD", {Short("type", 1), Short("size", 2), OldTerm("T000", 1.0, {1})}))},
      {"slkm beyond the factors", -11, old(Chunk("RMOD", {Short("type", 2), Short("size", 0), Short("slkm", 3)}))},
      {"xfrm kind 99", -11,
       old(Chunk("RMOD", {Short("type", 1), Chunk("xfrm", {Short("xfid", 99)}), Short("size", 0)}))},
      {"constraint X000 missing", -10, constraints(Outer({Chunk("DCON", {Short("size", 1), Short("xxxx", 0)})}))},
      {"coefficient of factor 4 of 3", -11,
       constraints(Outer({Chunk("DCON", {Short("size", 1), Chunk("X000", {Array<double>("data", {1, 1, 0, 2})})})}))},
      {"constraint code 3 of 3 factors", -11,
       constraints(
           Outer({Chunk("DCON", {Short("size", 1), Chunk("X000", {Array<double>("data", {1}), Short("fixf", 3)})})}))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.code) << c.what;
  // Trailing zeros beyond the factors are no error.
  EXPECT_EQ(
      model(Outer({Chunk(
          "mdes", {Short("size", 1),
                   Chunk("F000", {Short("size", 1), Chunk("T000", {Array<std::int16_t>("degr", {1, 0, 0, 0})})})})})),
      0);
}

TEST(ModelChunksTest, WriterLimits) {
  OoUserModel big;
  // The terms are left in their default state, because only their number matters: 32,768 is one
  // more than the 16-bit size holds.
  big.terms.resize(32768);
  EXPECT_THROW(WriteRecord(8, 8, [&](OoChunkFile& f) { WriteModel(f, "mdes", big); }), std::length_error);
  OoConstraintList list(32768);
  try {
    WriteRecord(8, 8, [&](OoChunkFile& f) { WriteConstraints(f, list); });
    FAIL();
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Constraint list is too large.");
  }
  // The contrast limit comes before anything is written.
  OoMatrix contrasts(1, 32768);
  std::string bytes;
  try {
    WriteRecord(8, 8, [&](OoChunkFile& f) {
      // The exception is caught inside the lambda because the depth can be examined only while the
      // record is being written. Depth 1 shows that no contrast chunk had been opened when the
      // limit was found.
      try {
        WriteContrasts(f, contrasts);
      } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "One of the factors has too many levels.");
        EXPECT_EQ(f.GetDepth(), 1);
      }
    });
  } catch (...) {
    // The expected length_error has already been handled inside, so WriteRecord must finish
    // normally; whatever arrives here is a failure.
    FAIL();
  }
}
