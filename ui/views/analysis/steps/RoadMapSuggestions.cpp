/*
 * Turns the factor counts and the non-linear choice of a design-type descriptor into a study type
 * and a short list of candidate designs. SuggestRoadMapDesigns splits first on the mixture count
 * and then on which other factors are present, and so settles on one constant table. TakeRows
 * copies that table's rows for the wanted factor count; the mixture-process rows are copied whole.
 * A row and its run text are appended together, so the same index in both lists belongs to one
 * design. The tables are function-local statics, built on first use and shared by later calls.
 */
#include "ui/views/analysis/steps/RoadMapSuggestions.h"

#include "design/object/OoDesignTypeDescriptor.h"

#include <algorithm>

namespace {

// Equal to the default of the row's parameters array, so a slot left out by R or M reads the same
// as one never set.
constexpr int kNone = -99;
// An index into the descriptor's pageOneChoices, not a value to compare with.
constexpr int kNonLinear = 2;

using Row = OoRoadMapSuggestion;

// Fills only the first of the three parameter slots; M below uses the second slot instead, so the
// two helpers can't be swapped.
Row R(int factors, int runs, int first, int id, const char* name) {
  return Row{factors, runs, {first, kNone, kNone}, id, name};
}

// Two-level factorials by factor count (design id 2 unless noted).
const std::vector<Row>& FactorialTable() {
  // The order of the rows is the order in which the page gets them: nothing sorts them later.
  static const std::vector<Row> rows = {
      R(1, 2, 2, 19, "General Factorial"),
      R(2, 4, 3, 2, "2^2 (Full)"),
      R(3, 4, 3, 2, "2^3-1 (Res III)"),
      R(3, 8, 3, 2, "2^3 (Full)"),
      R(4, 8, 4, 2, "2^4-1 (Res IV)"),
      R(4, 16, 5, 2, "2^4 (Full)"),
      R(4, 12, 5, 4, "Irregular Fraction (Res V)"),
      R(5, 8, 3, 2, "2^5-2 (Res III)"),
      R(5, 16, 5, 2, "2^5-1 (Res V)"),
      R(5, 32, 6, 2, "2^5 (Full)"),
      R(6, 8, 3, 2, "2^6-3 (Res III)"),
      R(6, 16, 4, 2, "2^6-2 (Res IV)"),
      R(6, 32, 5, 2, "2^6-1 (Res V)"),
      R(6, 64, 7, 2, "2^6 (Full)"),
      R(7, 8, 3, 2, "2^7-4 (Res III)"),
      R(7, 16, 4, 2, "2^7-3 (Res IV)"),
      R(7, 32, 4, 2, "2^7-2 (Res IV)"),
      R(7, 64, 5, 2, "2^7-1 (Res V)"),
      R(7, 128, 8, 2, "2^7 (Full)"),
      R(7, 48, 5, 4, "Irregular Fraction (Res V)"),
  };
  return rows;
}

// Response surfaces for numeric factors with a non-linear model expected.
const std::vector<Row>& ResponseSurfaceTable() {
  static const std::vector<Row> rows = {
      R(1, 8, 2, 1, "One Factor RSM (Quadratic Model)"),
      R(1, 10, 3, 1, "One Factor RSM (Cubic Model)"),
      R(2, 13, 2, 7, "CCD"),
      R(2, 13, 2, 9, "3-Level Factorial"),
      R(2, 12, 2, 10, "Optimal (Quadratic)"),
      R(2, 16, 3, 10, "Optimal (Cubic)"),
      R(3, 20, 0, 7, "CCD"),
      R(3, 17, 2, 8, "Box-Behnken"),
      R(3, 16, 2, 10, "Optimal (Quadratic)"),
      R(3, 26, 3, 10, "Optimal (Cubic)"),
      R(4, 30, 2, 7, "CCD"),
      R(4, 29, 2, 8, "Box-Behnken"),
      R(4, 21, 2, 10, "Optimal (Quadratic)"),
      R(4, 41, 3, 10, "Optimal (Cubic)"),
      R(5, 48, 0, 7, "CCD"),
      R(5, 32, 1, 7, "1/2 CCD"),
      R(5, 46, 2, 8, "Box-Behnken"),
      R(5, 31, 2, 10, "Optimal (Quadratic)"),
      R(5, 66, 3, 10, "Optimal (Cubic)"),
      R(6, 86, 0, 7, "CCD"),
      R(6, 52, 1, 7, "1/2 CCD"),
      R(6, 54, 2, 8, "Box-Behnken"),
      R(6, 38, 2, 10, "Optimal (Quadratic)"),
      R(6, 94, 3, 10, "Optimal (Cubic)"),
      R(7, 152, 0, 7, "CCD"),
      R(7, 88, 1, 7, "1/2 CCD"),
      R(7, 62, 2, 8, "Box-Behnken"),
      R(7, 46, 2, 10, "Optimal (Quadratic)"),
      R(7, 130, 3, 10, "Optimal (Cubic)"),
  };
  return rows;
}

// Categoric factors of more than two levels.
const std::vector<Row>& MultilevelTable() {
  // Has a row for one factor only, so two such factors give the factorial study type with an empty
  // list.
  static const std::vector<Row> rows = {R(1, 2, 2, 19, "General Factorial")};
  return rows;
}

Row M(int runs, int order, int id, const char* name) { return Row{2, runs, {kNone, order, kNone}, id, name}; }

const std::vector<Row>& LinearMixtureTable() {
  static const std::vector<Row> rows = {M(8, 1, 10, "Optimal (Linear)"), M(8, 1, 11, "Simplex Lattice (Linear)")};
  return rows;
}

const std::vector<Row>& NonLinearMixtureTable() {
  static const std::vector<Row> rows = {
      M(9, 2, 10, "Optimal (Quadratic)"),
      M(10, 3, 10, "Optimal (Cubic)"),
      M(4, 2, 11, "Simplex Lattice (Quadratic)"),
      M(4, 3, 11, "Simplex Lattice (Cubic)"),
  };
  return rows;
}

const std::vector<Row>& MixtureProcessTable() {
  // Factor count and runs are 0 because these rows are neither matched by count nor shown with
  // their own runs.
  static const std::vector<Row> rows = {
      Row{0, 0, {2, 1, 1}, 10, "Optimal (Linear x Quadratic)"},
      Row{0, 0, {-2, 2, 2}, 10, "Optimal (Quadratic x 2FI)"},
      Row{0, 0, {2, 2, 2}, 10, "Optimal (Quadratic x Quadratic)"},
  };
  return rows;
}

// Appends to what is already in the result, and the cap counts those rows too.
void TakeRows(const std::vector<Row>& table, int factors, OoRoadMapSuggestions& out) {
  for (const Row& row : table) {
    if (row.factors != factors) continue;
    if (static_cast<int>(out.rows.size()) == kMostRoadMapSuggestions) break;
    out.rows.push_back(row);
    out.runTexts.push_back(std::to_string(row.runs) + " runs");
  }
}

}  // namespace

OoRoadMapSuggestions SuggestRoadMapDesigns(const OoDesignTypeDescriptor& d) {
  OoRoadMapSuggestions out;
  const int mixture = d.componentCounts[0];
  const bool nonLinear = d.pageOneChoices[kNonLinear] != 0;
  if (mixture <= 0) {
    // With no factors of any sort the result keeps its defaults: no study type and no rows.
    if (d.numericCount <= 0 && d.categoricCount <= 0) return out;
    // One categoric factor is enough to leave the response surfaces out, even when a non-linear
    // model is expected. One two-level categoric with two numeric factors looks up 3 and gets the
    // 4-run and 8-run rows.
    if (d.categoricCount > 0) {
      out.studyType = kStudyFactorial;
      TakeRows(d.moreThanTwoLevels != 0 ? MultilevelTable() : FactorialTable(), d.categoricCount + d.numericCount, out);
    } else if (nonLinear) {
      out.studyType = kStudyResponseSurface;
      TakeRows(ResponseSurfaceTable(), d.numericCount, out);
    } else {
      out.studyType = kStudyFactorial;
      TakeRows(FactorialTable(), d.numericCount, out);
    }
    return out;
  }
  // Neither the number of components nor the expected model matters here; the same three rows are
  // returned.
  if (d.numericCount > 0 || d.categoricCount > 0) {
    out.studyType = kStudyCombined;
    for (const Row& row : MixtureProcessTable()) {
      out.rows.push_back(row);
      out.runTexts.push_back("10 runs");
    }
    return out;
  }
  out.studyType = kStudyMixture;
  TakeRows(nonLinear ? NonLinearMixtureTable() : LinearMixtureTable(), mixture, out);
  return out;
}
