/*
 * Checks the table of canned designs at three levels: the raw rows, the object that Load fills
 * from a row, and the statistical properties of the resulting run matrices. The helpers turn a
 * loaded design into a matrix of runs by factors, read a row's block sizes, and build model
 * matrices whose rank or cross products show which effects can be estimated. Most property tests
 * walk the rows of a family, load them by name and compare a derived figure with a formula in the
 * number of factors. Several also count the rows they visited, so that a loop over an empty list
 * cannot pass unnoticed.
 */
#include "design/catalogues/CannedDesignTable.h"
#include "design/catalogues/OoCannedDesign.h"
#include "foundation/tests/CommaLocale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<double>>;

// GetValue takes the factor first and the run second, while the result is indexed by run and then
// factor. Tests that use the matrix write runs[r][f], so swapping either order would transpose the
// design.
Matrix Runs(const OoCannedDesign& d) {
  Matrix out(static_cast<std::size_t>(d.runs), std::vector<double>(static_cast<std::size_t>(d.factors)));
  for (int r = 0; r < d.runs; ++r)
    for (int f = 0; f < d.factors; ++f) out[r][f] = d.GetValue(f, r);
  return out;
}

// These are the sizes held by the loaded object, which Load may have enlarged by axial runs; the
// row's own text is read by BlockIndexes and FactorialBlockCount instead.
std::vector<double> BlockSizes(const OoCannedDesign& d) { return {d.blockSizes.begin(), d.blockSizes.end()}; }

// Rows with a matrix in the table, by family.
std::vector<const OoCannedDesignEntry*> RowsOf(int family) {
  // The pointers refer to elements of kCannedDesigns itself, not to copies, so they stay valid
  // after the function returns. A row with an empty matrix string is left out because the callers
  // load the design and look at its cells.
  std::vector<const OoCannedDesignEntry*> out;
  for (const OoCannedDesignEntry& e : kCannedDesigns)
    if (e.family == family && e.matrix[0] != '\0') out.push_back(&e);
  return out;
}

// Rank of the full quadratic model (intercept, main effects, squares,
// two-factor interactions) over the runs plus `centres` centre runs, with one
// indicator column for each block after the first.
arma::uword QuadraticRank(const Matrix& runs, int k, int centres, const std::vector<int>& blockOf, int blocks) {
  // For k = 4 and 3 blocks this is 1 + 8 + 6 + 2 = 17 columns. A design estimates the whole model
  // when the returned rank equals this number, which callers work out again for themselves.
  const int terms = 1 + 2 * k + k * (k - 1) / 2 + (blocks - 1);
  std::vector<std::vector<double>> rows;
  std::vector<int> rowBlock;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    rows.push_back(runs[r]);
    // An empty blockOf puts the runs in block 0, which is how callers ask for an unblocked model;
    // they then pass blocks = 1. Otherwise it needs one index for each run.
    rowBlock.push_back(blockOf.empty() ? 0 : blockOf[r]);
  }
  // The centre runs are added to every block, so blocks x centres rows follow the design's own
  // runs. They have zeros in all factors and differ only in their block indicator.
  for (int b = 0; b < blocks; ++b)
    for (int c = 0; c < centres; ++c) {
      rows.emplace_back(static_cast<std::size_t>(k), 0.0);
      rowBlock.push_back(b);
    }
  arma::mat X(rows.size(), static_cast<arma::uword>(terms), arma::fill::zeros);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& x = rows[i];
    arma::uword c = 0;
    X(i, c++) = 1.0;
    for (int a = 0; a < k; ++a) X(i, c++) = x[a];
    for (int a = 0; a < k; ++a) X(i, c++) = x[a] * x[a];
    for (int a = 0; a < k; ++a)
      for (int b = a + 1; b < k; ++b) X(i, c++) = x[a] * x[b];
    // Block 0 gets no indicator. Indicators for all blocks would add up to the intercept column,
    // and the rank could then never reach the number of terms.
    for (int b = 1; b < blocks; ++b) X(i, c++) = rowBlock[i] == b ? 1.0 : 0.0;
  }
  return arma::rank(X);
}

// Expands the sizes into one block index per run, in run order: "27,27,27" gives 27 zeros, 27 ones
// and 27 twos. A block of size 0 adds no run but still uses up an index. The result has as many
// elements as the row has runs, because the sizes sum to the run count.
std::vector<int> BlockIndexes(const OoCannedDesignEntry& e) {
  const OoFloatArray sizes = ParseCatalogueNumbers(e.blockSizes);
  std::vector<int> out;
  int b = 0;
  for (double s : sizes) {
    for (int i = 0; i < static_cast<int>(s); ++i) out.push_back(b);
    ++b;
  }
  return out;
}

// Counts blocks that hold runs of the matrix, so "8,8,8,8,8,8,8,8,0" gives 8. Callers use the
// count as the upper limit for the indexes from BlockIndexes, which fits as long as an empty block
// comes last.
int FactorialBlockCount(const OoCannedDesignEntry& e) {
  int count = 0;
  for (double s : ParseCatalogueNumbers(e.blockSizes))
    if (s > 0) ++count;
  return count;
}

TEST(OoCannedDesignTest, LoadFindsExactNamesOnly) {
  OoCannedDesign d;
  // "INVALID" is the name of the table's closing row, yet it must not load. The next two names
  // differ from a real one in case and in length, so neither a case-blind nor a prefix match would
  // do.
  EXPECT_FALSE(d.Load("INVALID"));
  EXPECT_FALSE(d.Load("ccd02f01"));
  EXPECT_FALSE(d.Load("CCD02F0"));
  ASSERT_TRUE(d.Load("CCD02F01"));
  EXPECT_EQ(d.factors, 2);
  EXPECT_EQ(d.runs, 4);
  EXPECT_EQ(d.family, 1);
  EXPECT_EQ(d.subtype, 1);
  EXPECT_EQ(d.lastBlockCount, 5);
  // A failed load after a good one empties the object again.
  EXPECT_FALSE(d.Load("CCD99F01"));
  EXPECT_EQ(d.family, -1);
  EXPECT_EQ(d.factors, 0);
  EXPECT_EQ(d.GetValue(0, 0), 0.0);
}

TEST(OoCannedDesignTest, FailedLoadOnAFreshObject) {
  OoCannedDesign d;
  EXPECT_FALSE(d.Load("NO_SUCH_DESIGN"));
  EXPECT_EQ(d.family, -1);
  EXPECT_EQ(d.subtype, -1);
  EXPECT_EQ(d.factors, 0);
  EXPECT_EQ(d.runs, 0);
  EXPECT_EQ(d.GetValue(0, 0), 0.0);
  // An empty object answers 0.0 for a position outside its size. A loaded design throws
  // std::out_of_range instead, as the symbol test shows.
  EXPECT_EQ(d.GetValue(3, 7), 0.0);
  EXPECT_EQ(d.values, nullptr);
}

TEST(OoCannedDesignTest, BlockSizesWithAxialRunsInTheLastBlockOfACore) {
  // The expected sizes are those after Load, which adds 2 x factors axial runs to the last block
  // of a composite core. The table row itself counts the core runs alone, so these sizes can sum
  // to more than the row's run count.
  const struct {
    const char* name;
    std::vector<double> sizes;
  } cases[] = {
      {"CCD03F01", {14}},              // 8 + 2 x 3 axial
      {"CCD03F02", {8, 6}},            // axial block of 0 + 6
      {"CCD05F04", {8, 8, 8, 8, 10}},  // 0 + 2 x 5
      {"BB0402", {8, 8, 8}},           // no axial runs outside the cores
      {"HY416B", {16}},
  };
  for (const auto& c : cases) {
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(c.name)) << c.name;
    EXPECT_EQ(BlockSizes(d), c.sizes) << c.name;
  }
}

TEST(OoCannedDesignTest, NumbersAreReadWithAPointUnderADecimalCommaLocale) {
  // From here on a default std::locale reports ',' as its decimal point. A parser that followed
  // the global locale would stop at the point in "0.309" and read 0.
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  OoCannedDesign d;
  ASSERT_TRUE(d.Load("PENTAGON"));
  EXPECT_EQ(d.GetValue(0, 1), 0.309);
  EXPECT_EQ(d.GetValue(1, 1), 0.951);
  EXPECT_EQ(d.GetValue(1, 4), -0.951);
  // Load must leave the global locale as it found it. This is checked after a successful load,
  // after a failed one and after another success, so an early return cannot leave a changed locale
  // behind.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  EXPECT_FALSE(d.Load("PENTAGON7"));
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  ASSERT_TRUE(d.Load("HEXAGON"));
  EXPECT_EQ(d.GetValue(1, 1), 0.866);
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
}

TEST(OoCannedDesignTest, CatalogueNumbersParse) {
  // Commas, blanks and tabs separate numbers, and a run of them counts as one separator, so ",,"
  // makes no empty entry. "NaN" becomes a missing value, a leading plus is accepted, and the
  // unreadable "x" still takes up a place, with the value 0. That gives seven entries.
  const OoFloatArray a = ParseCatalogueNumbers("1.5, -2\t3,,NaN +4 x 7e-1");
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0], 1.5);
  EXPECT_EQ(a[1], -2.0);
  EXPECT_EQ(a[2], 3.0);
  EXPECT_TRUE(IsMissing(a[3]));
  EXPECT_EQ(a[4], 4.0);
  EXPECT_EQ(a[5], 0.0);
  EXPECT_EQ(a[6], 0.7);
}

TEST(OoCannedDesignTest, SymbolsAndNumbers) {
  OoCannedDesign d;
  // In a symbolic row one character is one cell: "h" is -0.5 and "H" is 0.5. The row has six runs
  // of one factor, so run 6 is the first position out of range.
  ASSERT_TRUE(d.Load("ONE0102"));  // "--hH++"
  EXPECT_EQ(d.GetValue(0, 0), -1.0);
  EXPECT_EQ(d.GetValue(0, 2), -0.5);
  EXPECT_EQ(d.GetValue(0, 3), 0.5);
  EXPECT_EQ(d.GetValue(0, 5), 1.0);
  EXPECT_THROW(d.GetValue(0, 6), std::out_of_range);
  // This row holds numbers rather than symbols, and the same range check applies to it.
  ASSERT_TRUE(d.Load("ONE0103"));
  EXPECT_EQ(d.GetValue(0, 2), -0.666);
  EXPECT_EQ(d.GetValue(0, 7), 1.0);
  EXPECT_THROW(d.GetValue(0, 8), std::out_of_range);
  ASSERT_TRUE(d.Load("CCD03F03"));  // "---+-+-++++---++---+-+++"
  // Cells are stored run by run, so factor f of run r is character r x factors + f. Run 1 of this
  // three-factor design is characters 3 to 5, "+-+", which gives 1, -1, 1.
  EXPECT_EQ(d.GetValue(0, 1), 1.0);
  EXPECT_EQ(d.GetValue(1, 1), -1.0);
  EXPECT_EQ(d.GetValue(2, 1), 1.0);
  ASSERT_TRUE(d.Load("THREE0201"));  // "--0-+--000+0-+0+++"
  EXPECT_EQ(d.GetValue(0, 1), 0.0);
  EXPECT_EQ(d.GetValue(1, 1), -1.0);
  EXPECT_EQ(d.GetValue(0, 8), 1.0);
}

TEST(OoCannedDesignTest, ModelOrders) {
  // An order of 0 is a valid answer for a loaded design, such as "PB_F11", and also what an empty
  // object gives. It therefore does not tell whether a design is loaded.
  const std::map<std::string, int> expected = {{"ONE0101", 1}, {"ONE0102", 2}, {"ONE0103", 3},
                                               {"BB0301", 2},  {"MRV_F6", 2},  {"MRIV_F5", 0},
                                               {"PB_F11", 0},  {"DS_F4C0", 2}, {"CCD05R01", 2}};
  for (const auto& [name, order] : expected) {
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(name)) << name;
    EXPECT_EQ(d.GetModelOrder(), order) << name;
  }
  OoCannedDesign none;
  EXPECT_EQ(none.GetModelOrder(), 0);
}

TEST(OoCannedDesignTest, TableHoldsEveryFamilyOnceAndEndsWithInvalid) {
  // The count includes this closing row. Loops over the real rows therefore run while i + 1 <
  // kCannedDesignCount.
  EXPECT_STREQ(kCannedDesigns[kCannedDesignCount - 1].name, "INVALID");
  std::set<std::string> names;
  std::map<int, int> perFamily;
  for (int i = 0; i + 1 < kCannedDesignCount; ++i) {
    names.insert(kCannedDesigns[i].name);
    ++perFamily[kCannedDesigns[i].family];
  }
  // The family counts below also add up to 405. A duplicated name would be counted there but not
  // in the set, so the two checks together prove the names unique.
  EXPECT_EQ(names.size(), 405u);
  const std::map<int, int> expected = {{1, 85}, {2, 3}, {3, 5},    {4, 1},  {5, 1},   {6, 27},
                                       {7, 4},  {8, 8}, {10, 137}, {11, 9}, {13, 125}};
  // Comparing whole maps also catches a row in a family that is not listed here.
  EXPECT_EQ(perFamily, expected);
}

TEST(OoCannedDesignTest, RowCounts) {
  // name, factors, runs, block sizes, centre points per block, last-block count, subtype.
  const struct {
    const char* name;
    int factors, runs;
    const char* blocks;
    int centres, last, subtype;
  } cases[] = {
      {"ONE0103", 1, 8, "8", 2, 0, 3},
      {"PENTAGON", 2, 5, "5", 3, 0, 0},
      {"HEXAGON", 2, 6, "6", 4, 0, 0},
      {"BB0903", 9, 120, "12,12,12,12,12,12,12,12,12,12", 1, 0, 0},
      {"BB2001", 20, 336, "336", 12, 0, 0},
      {"THREE0403", 4, 81, "27,27,27", 2, 0, 0},
      {"CCD06F05", 6, 64, "8,8,8,8,8,8,8,8,0", 2, 4, 1},
      {"CCD08R05", 8, 64, "64", 0, 10, 2},
      {"CCD17R01", 17, 256, "256", 0, 10, 2},
      {"CCD10S02", 10, 46, "46,0", 4, 2, 3},
      {"HY746", 7, 45, "45", 1, 0, 0},
      {"ADDEL_F11", 11, 96, "96", 0, 0, 0},
      {"MRV_F6", 6, 22, "22", 0, 0, 5},
      {"MRV_F10", 10, 56, "56", 0, 0, 5},
      {"MRV_F50", 50, 1276, "1276", 0, 0, 5},
      {"MRIV_F8", 8, 16, "16", 0, 0, 4},
      {"MRIV_F8+2", 8, 18, "18", 0, 0, 4},
      {"PB_F47", 47, 48, "48", 0, 0, 0},
      {"DS_F4C0", 4, 13, "13", 0, 0, 8},
      {"DS_F5C0", 5, 13, "13", 0, 0, 9},
      {"DS_F4C1", 5, 14, "14", 0, 1, 10},
      {"DS_F20C0", 20, 41, "41", 0, 0, 8},
      {"DS_F21C0", 21, 49, "49", 0, 0, 9},
      {"DS_F17C4", 21, 50, "50", 0, 4, 10},
      {"DS_F30C0", 30, 61, "61", 0, 0, 8},
  };
  for (const auto& c : cases) {
    // This reads the table row directly, without Load, so the numbers are those of the core.
    // "CCD10S02" has 46 runs in blocks "46,0", where the empty last block is left for the axial
    // runs.
    const OoCannedDesignEntry* e = FindCannedDesignEntry(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->factors, c.factors) << c.name;
    EXPECT_EQ(e->runs, c.runs) << c.name;
    EXPECT_STREQ(e->blockSizes, c.blocks) << c.name;
    EXPECT_EQ(e->centrePointsPerBlock, c.centres) << c.name;
    EXPECT_EQ(e->lastBlockCount, c.last) << c.name;
    EXPECT_EQ(e->subtype, c.subtype) << c.name;
  }
  EXPECT_EQ(FindCannedDesignEntry("DS_F27C4"), nullptr);  // m + c above 30
  // The closing row can be seen in the table but cannot be found by name.
  EXPECT_EQ(FindCannedDesignEntry("INVALID"), nullptr);
}

TEST(OoCannedDesignTest, EveryRowIsConsistent) {
  for (int i = 0; i + 1 < kCannedDesignCount; ++i) {
    const OoCannedDesignEntry& e = kCannedDesigns[i];
    double sum = 0;
    for (double s : ParseCatalogueNumbers(e.blockSizes)) sum += s;
    EXPECT_EQ(sum, e.runs) << e.name;
    // Rows without a matrix are held to the block-size rule above and skip the cell count.
    if (e.matrix[0] == '\0') continue;
    // A symbolic matrix has one character per cell and no separators, so its length is the cell
    // count: 24 characters for the 8 runs of 3 factors in "CCD03F03". A numeric matrix has to be
    // parsed to be counted.
    const std::size_t cells = e.symbolic ? std::string(e.matrix).size() : ParseCatalogueNumbers(e.matrix).size();
    EXPECT_EQ(cells, static_cast<std::size_t>(e.runs) * e.factors) << e.name;
  }
}

TEST(OoCannedDesignTest, FactorialCoresAreOrthogonalAndBlockedOnHighInteractionsOnly) {
  int checked = 0;
  for (const OoCannedDesignEntry* e : RowsOf(kCannedCentralComposite)) {
    if (e->subtype != kCannedCoreFull && e->subtype != kCannedCoreFraction) continue;
    ++checked;
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(e->name));
    const Matrix runs = Runs(d);
    const int k = d.factors;
    // The set drops repeated runs, so equal sizes mean that no run occurs twice. With two levels
    // per factor, 2^k distinct runs are then the complete factorial.
    std::set<std::vector<double>> distinct(runs.begin(), runs.end());
    EXPECT_EQ(distinct.size(), runs.size()) << e->name;
    if (e->subtype == kCannedCoreFull) {
      EXPECT_EQ(runs.size(), std::size_t{1} << k) << e->name;
    }
    // Resolution V or more: the main-effect and two-factor-interaction
    // columns are balanced and mutually orthogonal.
    std::vector<std::vector<double>> columns;
    // The pair i == j stands for the main effect of factor i, and i < j for an interaction, so k =
    // 3 gives 3 + 3 = 6 columns. With cells of +-1 the sums are whole numbers, which is why they
    // can be compared with 0 exactly.
    for (int i = 0; i < k; ++i)
      for (int j = i; j < k; ++j) {
        std::vector<double> column;
        for (const auto& run : runs) column.push_back(i == j ? run[i] : run[i] * run[j]);
        columns.push_back(column);
      }
    for (std::size_t a = 0; a < columns.size(); ++a) {
      double sum = 0;
      for (double x : columns[a]) sum += x;
      EXPECT_EQ(sum, 0.0) << e->name;
      for (std::size_t b = a + 1; b < columns.size(); ++b) {
        double dot = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) dot += columns[a][r] * columns[b][r];
        EXPECT_EQ(dot, 0.0) << e->name << " columns " << a << ", " << b;
      }
    }
    // Each factorial block is orthogonal to every main effect and two-factor
    // interaction: their sums within the block are 0.
    const std::vector<int> blockOf = BlockIndexes(*e);
    const int blocks = FactorialBlockCount(*e);
    for (int b = 0; b < blocks; ++b)
      for (int i = 0; i < k; ++i)
        for (int j = i; j < k; ++j) {
          double sum = 0;
          for (std::size_t r = 0; r < runs.size(); ++r)
            if (blockOf[r] == b) sum += i == j ? runs[r][i] : runs[r][i] * runs[r][j];
          EXPECT_EQ(sum, 0.0) << e->name << " block " << b << " factors " << i << "," << j;
        }
  }
  EXPECT_EQ(checked, 69);  // 21 full factorial and 48 regular-fraction cores
}

TEST(OoCannedDesignTest, SmallCompositeCoresEstimateTheQuadraticModelWithAxialAndCentreRuns) {
  int checked = 0;
  for (const OoCannedDesignEntry* e : RowsOf(kCannedCentralComposite)) {
    if (e->subtype != kCannedCoreSmall) continue;
    ++checked;
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(e->name));
    // The core is copied into a matrix that can grow, because the axial runs are appended to it
    // further down.
    Matrix runs = Runs(d);
    const int k = d.factors;
    for (const auto& run : runs)
      for (double x : run) EXPECT_TRUE(x == 1.0 || x == -1.0) << e->name;
    // The intercept and the two-factor interactions of the core alone.
    arma::mat X(runs.size(), static_cast<arma::uword>(1 + k * (k - 1) / 2));
    for (std::size_t r = 0; r < runs.size(); ++r) {
      arma::uword c = 0;
      X(r, c++) = 1.0;
      for (int a = 0; a < k; ++a)
        for (int b = a + 1; b < k; ++b) X(r, c++) = runs[r][a] * runs[r][b];
    }
    // The core has to carry the interactions by itself: axial and centre runs have at most one
    // factor away from 0, so their two-factor products are all 0 and add nothing to these columns.
    EXPECT_EQ(arma::rank(X), X.n_cols) << e->name;
    // With axial runs at +-1.5 and the row's centre runs.
    for (int f = 0; f < k; ++f)
      for (double s : {1.5, -1.5}) {
        // One factor is moved and the others stay at 0, so 2k runs are added. They are needed for
        // the squares: in a core of +-1 a squared column is 1 throughout and cannot be told from
        // the intercept.
        std::vector<double> axial(static_cast<std::size_t>(k), 0.0);
        axial[f] = s;
        runs.push_back(axial);
      }
    // The empty list and the block count of 1 leave block effects out of the model. The centre
    // runs of the blocks and the extra ones of the last block are therefore simply added together.
    EXPECT_EQ(QuadraticRank(runs, k, d.centrePointsPerBlock + d.lastBlockCount, {}, 1),
              static_cast<arma::uword>(1 + 2 * k + k * (k - 1) / 2))
        << e->name;
  }
  // Together with the 69 rows of the previous test this makes 85, the number expected for family 1
  // in the table test.
  EXPECT_EQ(checked, 16);
}

TEST(OoCannedDesignTest, HybridsHaveEqualSecondMomentsAndEstimateTheQuadraticModel) {
  for (const char* name : {"HY311A", "HY416B", "HY628A"}) {
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(name)) << name;
    const Matrix runs = Runs(d);
    const int k = d.factors;
    EXPECT_EQ(QuadraticRank(runs, k, d.centrePointsPerBlock, {}, 1),
              static_cast<arma::uword>(1 + 2 * k + k * (k - 1) / 2))
        << name;
    // The last factor is balanced against the intercept and the squares of
    // the others, and every factor has the same sum of squares (to the four
    // decimals of the values).
    double sum = 0, squares = 0, first = 0, mixed = 0;
    // The last factor is compared with factor 0, which serves as the reference for both the sum of
    // squares and the mixed moment.
    for (const auto& run : runs) {
      sum += run[k - 1];
      squares += run[k - 1] * run[k - 1];
      first += run[0] * run[0];
      mixed += run[0] * run[0] * run[k - 1];
    }
    EXPECT_NEAR(sum, 0.0, 2e-3) << name;
    EXPECT_NEAR(mixed, 0.0, 2e-3) << name;
    EXPECT_NEAR(squares, first, 2e-3) << name;
  }
}

TEST(OoCannedDesignTest, ThreeLevelRowsHoldTheFullFactorial) {
  const std::vector<const OoCannedDesignEntry*> rows = RowsOf(kCannedThreeLevel);
  EXPECT_EQ(rows.size(), 5u);
  for (const OoCannedDesignEntry* e : rows) {
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(e->name));
    const Matrix runs = Runs(d);
    // Counts 3^k in integers, for example 81 for four factors. As many distinct runs are needed,
    // so a repeated run would leave the set too small.
    int expected = 1;
    for (int f = 0; f < d.factors; ++f) expected *= 3;
    EXPECT_EQ(std::set<std::vector<double>>(runs.begin(), runs.end()).size(), static_cast<std::size_t>(expected))
        << e->name;
    const std::vector<int> blockOf = BlockIndexes(*e);
    const int blocks = FactorialBlockCount(*e);
    // With three blocks and four factors the expected rank is 1 + 8 + 6 + 2 = 17. Reaching it
    // shows that the block differences do not hide a term of the quadratic model.
    EXPECT_EQ(QuadraticRank(runs, d.factors, d.centrePointsPerBlock, blockOf, blocks),
              static_cast<arma::uword>(1 + 2 * d.factors + d.factors * (d.factors - 1) / 2 + blocks - 1))
        << e->name;
  }
}

TEST(OoCannedDesignTest, BoxBehnkenRows) {
  // Factors at +-1 in each run.
  const std::map<int, int> nonZero = {{3, 2},  {4, 2},  {5, 2},  {6, 3},  {7, 3},  {8, 4},  {9, 3},  {10, 4}, {11, 5},
                                      {12, 4}, {13, 5}, {14, 5}, {15, 5}, {16, 5}, {17, 5}, {18, 5}, {19, 5}, {21, 5}};
  for (const OoCannedDesignEntry* e : RowsOf(kCannedBoxBehnken)) {
    OoCannedDesign d;
    ASSERT_TRUE(d.Load(e->name));
    const Matrix runs = Runs(d);
    const int k = d.factors;
    for (const auto& run : runs) {
      int count = 0;
      for (double x : run) count += x != 0.0;
      // Twenty factors need a branch of their own because their runs do not share one count. The
      // map has no entry for 20, and at() would throw.
      if (k == 20)
        EXPECT_TRUE(count == 4 || count == 5) << e->name;
      else
        EXPECT_EQ(count, nonZero.at(k)) << e->name;
    }
    for (int f = 0; f < k; ++f) {
      // A sum of 0 means that a factor is at its high level as often as at its low one.
      double sum = 0;
      for (const auto& run : runs) sum += run[f];
      EXPECT_EQ(sum, 0.0) << e->name << " factor " << f;
    }
    const int blocks = FactorialBlockCount(*e);
    EXPECT_EQ(QuadraticRank(runs, k, d.centrePointsPerBlock, BlockIndexes(*e), blocks),
              static_cast<arma::uword>(1 + 2 * k + k * (k - 1) / 2 + blocks - 1))
        << e->name;
  }
}

TEST(OoCannedDesignTest, SmallBoxBehnkenRowsUseThePublishedFactorSets) {
  // The factor sets a run's non-zero factors form.
  const auto sets = [](const char* name) {
    OoCannedDesign d;
    // EXPECT is used because the ASSERT macros return without a value, which a function with a
    // result does not allow.
    EXPECT_TRUE(d.Load(name));
    std::set<std::string> out;
    for (const auto& run : Runs(d)) {
      // The sign is ignored, so a run of +1, 0, -1 gives "AC", and the runs that differ only in
      // signs fall together into one entry of the set.
      std::string s;
      for (int f = 0; f < d.factors; ++f)
        if (run[f] != 0.0) s += static_cast<char>('A' + f);
      out.insert(s);
    }
    return out;
  };
  EXPECT_EQ(sets("BB0301"), (std::set<std::string>{"AB", "AC", "BC"}));
  // Six sets are the number of pairs among four factors, and the ten below are the pairs among
  // five.
  EXPECT_EQ(sets("BB0402").size(), 6u);
  EXPECT_EQ(sets("BB0502").size(), 10u);
  EXPECT_EQ(sets("BB0601"), (std::set<std::string>{"ABD", "BCE", "CDF", "ADE", "BEF", "ACF"}));
  EXPECT_EQ(sets("BB0702"), (std::set<std::string>{"ABD", "BCE", "CDF", "DEG", "AEF", "BFG", "ACG"}));
}

// The model matrix of the intercept, the main effects and (with
// interactions) every two-factor interaction.
arma::mat ScreeningModel(const Matrix& runs, int k, bool interactions) {
  // For k = 50 with interactions this is 1 + 50 + 1225 = 1276. Column 0 is the intercept and
  // columns 1 to k are the main effects; the screening test relies on that order when it slices
  // the matrix.
  const int terms = 1 + k + (interactions ? k * (k - 1) / 2 : 0);
  arma::mat X(runs.size(), static_cast<arma::uword>(terms));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    arma::uword c = 0;
    X(i, c++) = 1.0;
    for (int a = 0; a < k; ++a) X(i, c++) = runs[i][a];
    if (interactions)
      for (int a = 0; a < k; ++a)
        for (int b = a + 1; b < k; ++b) X(i, c++) = runs[i][a] * runs[i][b];
  }
  return X;
}

// The run is taken by value, so the caller's copy is unchanged. A 0 may turn into -0.0, which
// compares equal to 0.0, so mirrored runs with zeros still match.
std::vector<double> Negated(std::vector<double> run) {
  for (double& x : run) x = -x;
  return run;
}

// One table-driven check of the screening rows: the symbols each family may
// use and the property its construction guarantees.
TEST(OoCannedDesignTest, ScreeningRowsHaveTheirFamilysProperties) {
  // A key appears when its first row is counted. A family without rows would be absent from the
  // map and fail the comparison at the end.
  std::map<std::string, int> checked;
  for (int family : {kCannedIrregularResV, kCannedMinimumRun, kCannedPlackettBurman, kCannedDefinitiveScreening})
    for (const OoCannedDesignEntry* e : RowsOf(family)) {
      OoCannedDesign d;
      ASSERT_TRUE(d.Load(e->name));
      const std::string allowed = family == kCannedDefinitiveScreening ? "+-0" : "+-";
      EXPECT_EQ(d.matrix.find_first_not_of(allowed), std::string::npos) << e->name;
      const Matrix runs = Runs(d);
      const int k = d.factors;
      const auto n = static_cast<arma::uword>(d.runs);
      const arma::mat X = ScreeningModel(runs, k, false);
      // X is square here, with k + 1 runs for k factors, such as 48 runs for 47. Its cells are
      // +-1, so the products are exact and the tolerance can be 0.
      if (family == kCannedPlackettBurman) {
        // X'X = (k + 1) I over the intercept and main effects: balanced,
        // mutually orthogonal columns.
        EXPECT_TRUE(arma::approx_equal(X.t() * X, (k + 1.0) * arma::eye(k + 1, k + 1), "absdiff", 0.0)) << e->name;
        ++checked["PB"];
      } else if (family == kCannedMinimumRun && d.subtype == kCannedMinimumRunResIV) {
        // Multisets compare the runs without regard to order but do count repeats. A run and its
        // mirror image give the same two-factor products while the main effects change sign, so
        // main effects are orthogonal to those interactions.
        std::multiset<std::vector<double>> all(runs.begin(), runs.end()), mirrored;
        for (const auto& run : runs) mirrored.insert(Negated(run));
        EXPECT_EQ(all, mirrored) << e->name;
        EXPECT_EQ(arma::rank(X), static_cast<arma::uword>(k + 1)) << e->name;
        ++checked["MRIV"];
      } else if (family == kCannedDefinitiveScreening) {
        const int c = d.lastBlockCount;
        const int m = k - c;
        // The mirrored pairs come first, followed by one centre run when c is 0 and by two closing
        // runs otherwise. "DS_F4C0" gives (13 - 1) / 2 = 6 pairs, and "DS_F4C1" gives (14 - 2) / 2
        // = 6.
        const arma::uword pairs = (n - (c == 0 ? 1 : 2)) / 2;
        std::vector<int> zeroPairs(static_cast<std::size_t>(k), 0);
        for (arma::uword p = 0; p < pairs; ++p) {
          EXPECT_EQ(runs[2 * p + 1], Negated(runs[2 * p])) << e->name << " pair " << p;
          for (int f = 0; f < k; ++f) zeroPairs[f] += runs[2 * p][f] == 0.0;
        }
        // The first m factors are 0 in exactly one pair and the last c factors in none. Counting
        // the first run of a pair is enough, as its mirror image has the same zeros.
        for (int f = 0; f < k; ++f) EXPECT_EQ(zeroPairs[f], f < m ? 1 : 0) << e->name << " factor " << f;
        // In the closing runs the first m factors are 0, while the last c are all high in the
        // first run and all low in the second. With c = 0 a single run of zeros is left.
        for (arma::uword r = 2 * pairs; r < n; ++r)
          for (int f = 0; f < k; ++f)
            EXPECT_EQ(runs[r][f], f < m ? 0.0 : (r == 2 * pairs ? 1.0 : -1.0)) << e->name << " run " << r;
        if (c == 0) {
          // Main effects orthogonal to one another, to the squares and to
          // every two-factor interaction.
          const arma::mat main = X.cols(1, k);
          arma::mat others(n, static_cast<arma::uword>(k + k * (k - 1) / 2));
          arma::uword col = 0;
          // Starting b at a includes the squares, so four factors give 4 + 6 = 10 columns.
          for (int a = 0; a < k; ++a)
            for (int b = a; b < k; ++b) others.col(col++) = main.col(a) % main.col(b);
          // The off-diagonal elements must be 0, and the diagonal is free. In "DS_F4C0" a factor
          // is 0 in three of the 13 runs, so its diagonal element is 10.
          const arma::mat mainGram = main.t() * main;
          EXPECT_TRUE(arma::approx_equal(mainGram, arma::diagmat(mainGram), "absdiff", 0.0)) << e->name;
          EXPECT_EQ(arma::abs(main.t() * others).max(), 0.0) << e->name;
        }
        ++checked["DS"];
      } else {
        // Full column rank of the two-factor-interaction model: X'X has a
        // Cholesky factor with no vanishing pivot (an SVD of the 1276 x 1276
        // model of "MRV_F50" would be slow). Balanced main-effect columns.
        const arma::mat model = ScreeningModel(runs, k, true);
        EXPECT_EQ(model.n_cols, static_cast<arma::uword>(1 + k + k * (k - 1) / 2));
        arma::mat R;
        ASSERT_TRUE(arma::chol(R, model.t() * model)) << e->name;
        // Rounding can let the factorisation succeed with a tiny pivot where the matrix is really
        // singular, so the smallest pivot is also compared with the largest.
        EXPECT_GT(arma::min(R.diag()) / arma::max(R.diag()), 1e-8) << e->name;
        EXPECT_EQ(arma::abs(arma::sum(X.cols(1, k), 0)).max(), 0.0) << e->name;
        ++checked["two-factor"];
      }
    }
  // 9 Plackett-Burman, 92 minimum-run resolution IV, 125 definitive screening
  // rows; 8 irregular and 45 minimum-run resolution V rows.
  EXPECT_EQ(checked, (std::map<std::string, int>{{"DS", 125}, {"MRIV", 92}, {"PB", 9}, {"two-factor", 53}}));
}

TEST(OoCannedDesignTest, ScreeningRowsAsPrinted) {
  OoCannedDesign d;
  ASSERT_TRUE(d.Load("PB_F11"));
  EXPECT_EQ(d.matrix.substr(0, 11), "++-+++---+-");
  // The second run is the first one moved right by one place, with its last symbol brought to the
  // front. The twelfth run starts at 11 x 11 = 121.
  EXPECT_EQ(d.matrix.substr(11, 11), "-++-+++---+");
  EXPECT_EQ(d.matrix.substr(121), std::string(11, '-'));
  ASSERT_TRUE(d.Load("DS_F4C0"));
  // Thirteen runs of four symbols make 52 characters: "0+++" is followed by its mirror image
  // "0---", and the centre run "0000" comes last.
  EXPECT_EQ(d.matrix, "0+++0---+0-+-0+-+-0--+0+++-0--+0+++----++-++-+--0000");
  ASSERT_TRUE(d.Load("MRIV_F5"));
  EXPECT_EQ(d.matrix, "++-++---++-+++--++-++-+++--+--+++--+---++--+--+---");
  // The largest Plackett-Burman row: 48 runs, the last one all "-".
  ASSERT_TRUE(d.Load("PB_F47"));
  EXPECT_EQ(d.runs, 48);
  // The last of 48 runs starts at 47 x 47, and taking the rest of the string also shows that
  // nothing follows it.
  EXPECT_EQ(d.matrix.substr(47 * 47), std::string(47, '-'));
}

}  // namespace
