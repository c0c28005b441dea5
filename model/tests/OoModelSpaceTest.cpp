// Model space: factor questions, units, column counts, matrix layout, column
// names and trimming.
#include "model/space/OoModelSpace.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/terms/OoFactorKinds.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

OoFactorInfo Numeric(const std::string& name = "") {
  OoFactorInfo f;
  f.name = name;
  return f;
}

OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

// The factor arrives by value, so the caller's definition stays as it was and just the returned
// copy is held.
OoFactorInfo Held(OoFactorInfo f) {
  f.heldConstant = true;
  return f;
}

OoFactorInfo Component() {
  OoFactorInfo f;
  f.kind = kFactorMixture;
  return f;
}

std::vector<int> Ints(const OoIndex& index) { return std::vector<int>(index.begin(), index.end()); }

}  // namespace

TEST(OoModelSpaceTest, FactorQueriesOfAnUnboundSpace) {
  OoFactorInfo hard = Numeric();
  hard.changeClass = kChangeClassHard;
  OoFactorInfo discrete = Numeric();
  // A discrete factor is stored as categoric with a subtype. The query with false reports that
  // stored kind, the query with true reports numeric, and this is why it counts among the numeric
  // factors below.
  discrete.kind = kFactorCategoric;
  discrete.subtype = kSubtypeDiscrete;
  const OoModelSpace space({Categoric(3), hard, Held(Numeric()), Component(), discrete});
  EXPECT_TRUE(space.HasFactors());
  EXPECT_FALSE(OoModelSpace().HasFactors());
  // Passing false leaves out the held factor at index 2, so 5 becomes 4.
  EXPECT_EQ(space.GetFactorCount(true), 5);
  EXPECT_EQ(space.GetFactorCount(false), 4);
  EXPECT_EQ(space.GetFactorKind(4, false), kFactorCategoric);
  EXPECT_EQ(space.GetFactorKind(4, true), kFactorNumeric);
  EXPECT_TRUE(space.IsFactorHeld(2));
  // The hard, the held and the discrete factor make 3. The mask below marks the same three
  // positions, 1, 2 and 4.
  EXPECT_EQ(space.CountFactorsOfKind(kFactorNumeric, true), 3);
  EXPECT_EQ(space.CountMixtureComponents(true), 1);
  const OoSortableArray<bool> mask = space.GetFactorKindMask(kFactorNumeric);
  EXPECT_EQ(std::vector<bool>(mask.begin(), mask.end()), (std::vector<bool>{false, true, true, false, true}));
  const OoSortableArray<int> hardToChange = space.GetHardToChangeFactors();
  EXPECT_EQ(std::vector<int>(hardToChange.begin(), hardToChange.end()), std::vector<int>{1});
  // EXPECT_THROW checks the type of the exception but not its text. The inner catch compares the
  // text and then rethrows, because a swallowed exception would make the outer check fail.
  EXPECT_THROW(
      {
        try {
          space.GetBlockFactor();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Null design.");
          throw;
        }
      },
      std::runtime_error);

  // The space copies its source: it does not see later edits of it. Its
  // copies share the definitions, which outlive the space they came from.
  std::vector<OoFactorInfo> source{Numeric("first")};
  auto copy = std::make_unique<OoModelSpace>(source);
  source[0].name = "changed";
  EXPECT_EQ(copy->GetFactor(0).name, "first");
  OoModelSpace assigned;
  assigned = *copy;
  const OoModelSpace constructed(*copy);
  // Equal addresses show that the definitions are shared, which equal names could not. Releasing
  // the source space next shows that they live on while a copy still uses them.
  EXPECT_EQ(&assigned.GetFactor(0), &copy->GetFactor(0));
  copy.reset();
  EXPECT_EQ(assigned.GetFactor(0).name, "first");
  EXPECT_EQ(constructed.GetFactor(0).name, "first");
  EXPECT_EQ(constructed.GetFactorCount(false), 1);
  EXPECT_FALSE(OoModelSpace(std::vector<OoFactorInfo>{}).HasFactors());
  EXPECT_EQ(OoModelSpace().GetFactorCount(true), 0);

  const OoFactorKinds kinds(space);
  // The discrete factor gets the same kind as a plain numeric one, 1. Being held does not alter
  // the kind either: it is kept apart and read through IsHeld.
  EXPECT_EQ(kinds.GetKinds(), (std::vector<int>{0, 1, 1, 2, 1}));
  EXPECT_TRUE(kinds.IsHeld(2));
  EXPECT_FALSE(kinds.IsHeld(0));
}

TEST(OoModelSpaceTest, TermColumnCounts) {
  // The letters A to F follow this order. A categoric factor with L levels gives L - 1 columns and
  // a numeric one gives 1, and a term multiplies them: BC is 3 x 2 = 6 and BCD is 6 x 1. A term
  // whose factors are all held gives 0 (E, EF), but a held factor beside a free one does not
  // reduce the count, so CF keeps the 2 columns of C.
  const OoModelSpace space({Categoric(2), Categoric(4), Categoric(3), Numeric(), Held(Numeric()), Held(Categoric(3))});
  struct Case {
    const char* term;
    int columns;
  } cases[] = {
      {"Intercept", 1}, {"A", 1},  {"B", 3},  {"C", 2},   {"BC", 6}, {"BCD", 6},
      {"E", 0},         {"EF", 0}, {"CF", 2}, {"D^2", 1}, {"AB", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(space.GetTermColumnCount(OoModelTerm(c.term)), c.columns) << c.term;
  EXPECT_EQ(space.GetTermColumnCount(OoModelTerm::OfKind(kTermBlock)), 0);
  EXPECT_EQ(space.CountModelColumns(OoUserModel("Intercept A B BC"), kAllChangeClasses), 1 + 1 + 3 + 6);
}

TEST(OoModelSpaceTest, ColumnsProjectedOntoAChangeClass) {
  OoFactorInfo hard = Numeric();
  hard.changeClass = kChangeClassHard;
  const OoModelSpace space({hard, Numeric()});
  EXPECT_EQ(space.CountModelColumns(OoUserModel("A B AB"), kChangeClassHard), 2);
  EXPECT_EQ(space.CountModelColumns(OoUserModel("A B AB"), kChangeClassEasy), 2);
  // No factor has class 5, and the count stays at the full three terms instead of falling to 0.
  EXPECT_EQ(space.CountModelColumns(OoUserModel("A B AB"), 5), 3);
}

TEST(OoModelSpaceTest, MatrixShapeAndColumnLayout) {
  const OoModelSpace space({Numeric(), Numeric()});
  const OoUserModel model("Intercept A B AB");
  OoModelMatrixShape shape;
  // Column 0 holds the intercept, columns 1 and 2 the blocks, and columns 3 to 5 the terms A, B
  // and AB. The model column count leaves out the intercept, hence 3 for a model of four terms.
  space.GetModelMatrixShape(shape, model, kModelColumnsBlocks | kModelColumnsTerms, 2, 0, -1);
  EXPECT_EQ(shape.interceptColumn, 0);
  EXPECT_EQ(shape.firstBlockColumn, 1);
  EXPECT_EQ(shape.blockColumnCount, 2);
  EXPECT_EQ(shape.firstModelColumn, 3);
  EXPECT_EQ(shape.modelColumnCount, 3);
  EXPECT_EQ(shape.firstGroupColumn, -1);
  EXPECT_EQ(shape.GetColumnCount(), 6);
  // The extra last entry is one past the final column, so the difference of two neighbours gives
  // the width of a term. The intercept is the exception here: 3 - 0 also spans the two block
  // columns.
  EXPECT_EQ(Ints(space.GetTermColumnStarts(model, 3, 2, 0)), (std::vector<int>{0, 3, 4, 5, 6}));
  // Block columns belong to no term and are marked -1, so a reader of this index has to test for
  // it before looking up a term.
  EXPECT_EQ(Ints(space.GetColumnTermIndex(model, 3, 2, 0)), (std::vector<int>{0, -1, -1, 1, 2, 3}));
  EXPECT_EQ(space.GetTermFirstColumn(model, OoModelTerm("B"), 3, 2, 0), 4);
  EXPECT_EQ(space.GetTermFirstColumn(model, OoModelTerm("A^2"), 3, 2, 0), -1);

  // Groups before and after the terms.
  space.GetModelMatrixShape(shape, model, kModelColumnsTerms | kModelColumnsGroupsBefore, 0, 4, -1);
  // Four group columns take 1 to 4 and push the terms to 5. Placed after the terms, as in the next
  // call, they take 4 to 7. The shape object is reused between the calls, so each call has to set
  // the group fields anew.
  EXPECT_EQ(shape.firstGroupColumn, 1);
  EXPECT_EQ(shape.firstModelColumn, 5);
  space.GetModelMatrixShape(shape, model, kModelColumnsTerms | kModelColumnsGroupsAfter, 0, 4, -1);
  EXPECT_EQ(shape.firstGroupColumn, 4);
  EXPECT_EQ(shape.GetColumnCount(), 8);

  // An empty model: the shape counts -1 model columns; starts and term index are empty.
  const OoUserModel empty;
  space.GetModelMatrixShape(shape, empty, kModelColumnsTerms, 0, 0, -1);
  EXPECT_EQ(shape.interceptColumn, 0);
  EXPECT_EQ(shape.firstModelColumn, 1);
  // The value agrees with counting the columns and taking one off for the intercept: 4 - 1 = 3 for
  // the model above, 0 - 1 = -1 here. Code that uses the count as a size has to allow for this.
  EXPECT_EQ(shape.modelColumnCount, -1);
  EXPECT_TRUE(space.GetTermColumnStarts(empty, 3, 2, 0).empty());
  EXPECT_TRUE(space.GetColumnTermIndex(empty, 3, 2, 0).empty());
  EXPECT_EQ(space.GetTermFirstColumn(empty, OoModelTerm("A"), 3, 2, 0), -1);

  // The block count from the design needs a design.
  EXPECT_THROW(space.GetModelMatrixShape(shape, model, 3, -1, 0, -1), std::runtime_error);
}

TEST(OoModelSpaceTest, ColumnNames) {
  OoFactorInfo a = Numeric("Temp");
  OoFactorInfo b = Numeric("Time");
  const OoModelSpace numeric({a, b});
  const OoUserModel model("Intercept A B AB");
  EXPECT_EQ(numeric.GetColumnNames(model, false, false), (std::vector<std::string>{"Intercept", "A", "B", "AB"}));
  // With both switches on, a main effect shows its letter and its name, while an interaction joins
  // the names alone.
  EXPECT_EQ(numeric.GetColumnNames(model, true, true),
            (std::vector<std::string>{"Intercept", "A - Temp", "B - Time", "Temp * Time"}));

  // A categoric factor gives one text per contrast column, suffixed by the
  // column-count table the caller put in place.
  const OoModelSpace categoric({Categoric(3), Numeric()});
  OoZRArray<int> counts;
  counts.push_back(2);
  counts.push_back(0);
  // The scope has to be a named local. A temporary would end with this statement, before the call
  // that depends on the table.
  TermColumnCountScope scope(counts);
  EXPECT_THROW(categoric.GetColumnNames(OoUserModel("Intercept A B"), false, false), std::runtime_error);
}

TEST(OoModelSpaceTest, CategoricCombinationNames) {
  const OoModelSpace space({Categoric(2), Numeric(), Categoric(3)});
  // The numeric factor B takes no part, which leaves 2 x 3 = 6 combinations. The first factor runs
  // fastest: level a of A with level c of C stands at (a - 1) + 2(c - 1), so A[2]C[3] is at 1 + 4
  // = 5.
  const std::vector<std::string> names = space.GetCategoricCombinationNames(OoUserModel("A B C"));
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], "A[1]C[1]");
  EXPECT_EQ(names[1], "A[2]C[1]");
  EXPECT_EQ(names[2], "A[1]C[2]");
  EXPECT_EQ(names[5], "A[2]C[3]");
  EXPECT_TRUE(TermColumnCounts().empty());  // restored
  // Without a categoric factor there is still one combination, named "1", and not an empty list.
  EXPECT_EQ(space.GetCategoricCombinationNames(OoUserModel("B")), std::vector<std::string>{"1"});
}

TEST(OoModelSpaceTest, TrimmingToLimits) {
  const OoModelSpace space({Numeric(), Numeric(), Numeric()});
  const OoUserModel full("A B C AB AC BC A^2 B^2 C^2 ABC A^2B A^2C");
  ASSERT_EQ(full.GetTermCount(), 12);
  OoUserModel model = full;
  // Trimming edits the model in place and returns whether it removed terms, so the model is reset
  // from the full one before most calls. A limit of 0 is not applied. When this first limit forces
  // a cut, the result is one below it, 9 for 10, yet 12 terms pass a limit of 12 untouched.
  EXPECT_TRUE(space.TrimModelToFit(model, 10, 0, 0, 0));
  EXPECT_EQ(model.GetTermCount(), 9);
  model = full;
  EXPECT_FALSE(space.TrimModelToFit(model, 12, 0, 0, 0));
  EXPECT_EQ(model.GetTermCount(), 12);
  model = full;
  // The second limit is met exactly, 5 for 5, unlike the first one.
  EXPECT_TRUE(space.TrimModelToFit(model, 0, 5, 0, 0));
  EXPECT_EQ(model.GetTermCount(), 5);
  // Bytes: 12 columns of 100 rows are 9600 bytes; 8000 allow 10 columns. The
  // product is formed in 64 bits: 12 x 30,000,000 rows x 8 passes 2^31.
  model = full;
  EXPECT_TRUE(space.TrimModelToFit(model, 0, 0, 8000, 100));
  EXPECT_EQ(model.GetTermCount(), 9);
  model = full;
  EXPECT_FALSE(space.TrimModelToFit(model, 0, 0, 12LL * 30000000 * 8, 30000000));
  // No reset is needed here, because the call above returned false and left all 12 terms. Room for
  // 11 columns leaves 10 terms, one below the limit as before.
  EXPECT_TRUE(space.TrimModelToFit(model, 0, 0, 11LL * 30000000 * 8, 30000000));
  EXPECT_EQ(model.GetTermCount(), 10);
}

TEST(OoModelSpaceTest, ConvertPointAndModelUnits) {
  OoFactorInfo a = Numeric();
  a.low = 10;
  a.high = 20;
  OoFactorInfo b = Numeric();
  const OoModelSpace space({a, b});
  OoFloatArray out;
  // Coded 0.5 on the range 10 to 20 is 15 + 0.5 x 5 = 17.5. The second factor keeps its default
  // limits, and its value passes through unchanged.
  space.ConvertPoint(out, OoFloatArray{0.5, -0.5}, OoUnitsSpec(kCodingActual, kCodingLPseudo, kCodingCoded, true),
                     nullptr);
  EXPECT_DOUBLE_EQ(out[0], 17.5);
  EXPECT_DOUBLE_EQ(out[1], -0.5);
  EXPECT_TRUE(space.ConvertPoint(out, OoFloatArray(), OoUnitsSpec(), nullptr).empty());

  // With corrections summing to S every value becomes (d_i + v_i) / (S + 1).
  a.inverseCorrection = 0.1;
  b.inverseCorrection = 0.3;
  // A new space is needed because the first one holds its own copies of the factors and would not
  // see the corrections.
  const OoModelSpace corrected({a, b});
  corrected.ConvertPoint(out, OoFloatArray{0.5, -0.5}, OoUnitsSpec(kCodingCoded, kCodingLPseudo, kCodingCoded, true),
                         nullptr);
  // S is 0.1 + 0.3 = 0.4, so the values are (0.5 + 0.1) / 1.4 and (-0.5 + 0.3) / 1.4. With the
  // last switch off, as in the call below, the corrections are ignored.
  EXPECT_DOUBLE_EQ(out[0], 0.6 / 1.4);
  EXPECT_DOUBLE_EQ(out[1], -0.2 / 1.4);
  corrected.ConvertPoint(out, OoFloatArray{0.5, -0.5}, OoUnitsSpec(kCodingCoded, kCodingLPseudo, kCodingCoded, false),
                         nullptr);
  EXPECT_DOUBLE_EQ(out[0], 0.5);

  // Model units: a held factor keeps its slot, a categoric factor expands.
  const OoModelSpace mixed({Categoric(3), Held(Numeric()), Numeric()});
  // Four slots are needed: two contrast columns, one for the held factor and one for the numeric
  // factor. The filler 9 shows that the held slot is skipped and not written with 0.3.
  OoFloatArray units(4, 9.0);
  mixed.ToModelUnits(OoFloatArray{2, 0.3, 0.7}, units);
  // Level 2, the last of three when counted from 0, gives -1 in both contrast columns. The -2 used
  // below is not a level and gives 0 in both.
  EXPECT_EQ(std::vector<double>(units.begin(), units.end()), (std::vector<double>{-1, -1, 9, 0.7}));
  mixed.ToModelUnits(OoFloatArray{-2.0, 0.3, 0.7}, units);
  EXPECT_EQ(std::vector<double>(units.begin(), units.end()), (std::vector<double>{0, 0, 9, 0.7}));
}

TEST(OoModelSpaceTest, UnitsForAModel) {
  OoUnitsSpec units;
  DefaultUnitsForModel(units, OoUserModel("A B"), 2, nullptr);
  EXPECT_EQ(units, OoUnitsSpec(kCodingActual, kCodingActual, kCodingCoded, false));
  DefaultUnitsForModel(units, OoUserModel("A B"), 1, nullptr);
  EXPECT_EQ(units, OoUnitsSpec(kCodingActual, kCodingReal, kCodingCoded, false));
  DefaultUnitsForModel(units, OoUserModel("A B"), 0, nullptr);
  EXPECT_EQ(units, OoUnitsSpec(kCodingCoded, kCodingCoded, kCodingCoded, false));
  OoUserModel inverse;
  OoTerm m;
  m.SetExponent(0, -1);
  // The term is 1/A. It has no value at A = 0, the middle of a coded range, and a negative
  // exponent is what turns the offset on.
  inverse.AddTerm(OoModelTerm(m));
  DefaultUnitsForModel(units, inverse, 0, nullptr);
  EXPECT_TRUE(units.offset);
}

TEST(OoModelSpaceTest, OneFactorPerKind) {
  const OoModelSpace space({Component(), Component(), Numeric(), Numeric()});
  // The order of the factors matters: the last factor of the term has to be a component. AC ends
  // in a process factor and is refused, while AB in the second space has the process factor first
  // and passes.
  EXPECT_TRUE(OoModelTerm("AC").HasOneFactorPerKind(space) == false);  // last factor not a component
  EXPECT_TRUE(OoModelTerm("A").HasOneFactorPerKind(space));
  EXPECT_FALSE(OoModelTerm("AB").HasOneFactorPerKind(space));  // two components
  EXPECT_FALSE(OoModelTerm("A^2").HasOneFactorPerKind(space));
  const OoModelSpace processFirst({Numeric(), Component(), Component()});
  EXPECT_TRUE(OoModelTerm("AB").HasOneFactorPerKind(processFirst));
  EXPECT_FALSE(OoModelTerm("ABC").HasOneFactorPerKind(processFirst));
}

TEST(OoModelSpaceTest, SumOfSquaresTypeFollowsTheFirstCategoricFactor) {
  // Default preferences: categoric type 2, numeric type 3.
  const OoModelSpace space({Categoric(2), Numeric(), Categoric(3)});
  // A has two levels and therefore one column, so it is passed over. C with its two columns
  // decides, and the categoric type 2 applies. Without C the numeric type 3 is used.
  EXPECT_TRUE(space.UseCategoricSSType2(OoUserModel("A B C")));
  EXPECT_FALSE(space.UseCategoricSSType2(OoUserModel("A B")));  // a two-level factor has one column
  EXPECT_FALSE(space.UseCategoricSSType2(OoUserModel("B")));
}
