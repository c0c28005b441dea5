#pragma once
// A short way for tests to make a design: factors of each kind, responses and
// runs, set through the design's own structure calls.
//
//   OoDesign d;
//   DesignBuilder(d).Numeric(2).Categoric(1, 3).Responses(1).Runs(8).Build();
//   DesignBuilder(d).Rows({{-1, 1}, {1, -1}}).Build();   // two numeric factors
#include "design/object/OoDesign.h"

#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

class DesignBuilder {
 public:
  explicit DesignBuilder(OoDesign& design) : m_design(design) {}

  // Study and design type (left as they are unless set).
  DesignBuilder& Study(int studyType);
  DesignBuilder& Type(int designType);
  // Appends count factors: numeric over low..high; nominal categoric with
  // levels levels; mixture components over low..high of the first mixture.
  DesignBuilder& Numeric(int count = 1, double low = -1.0, double high = 1.0);
  DesignBuilder& Categoric(int count = 1, int levels = 2);
  DesignBuilder& Mixture(int count = 1, double low = 0.0, double high = 1.0);
  // One component per range, in order.
  DesignBuilder& Components(const std::vector<std::pair<double, double>>& ranges);
  // One factor per kind, in order: kFactorNumeric -1..1, kFactorCategoric
  // with the next count of levels (2 once they run out), a mixture kind 0..1.
  DesignBuilder& Kinds(const std::vector<int>& kinds, const std::vector<int>& levels = {});
  // The design's mixture total and the total of every mixture kind's
  // components (SetComponentTotal) when there are components; 1 unless given.
  DesignBuilder& MixtureTotal(double total);
  DesignBuilder& Responses(int count);
  // count runs of missing values.
  DesignBuilder& Runs(int count);
  // One run per row, run r holding rows[r] as the values of the first
  // factors; numeric factors (-1..1) are appended while a row is wider than
  // the factors asked for.
  DesignBuilder& Rows(const std::vector<std::vector<double>>& rows);
  // Run r of response index holds values[r] (the response must be asked for).
  DesignBuilder& ResponseValues(int index, const std::vector<double>& values);
  // The block factor gets count levels (without this call it has none).
  DesignBuilder& Blocks(int count);

  // Makes the design: SetSize with the factor and response counts,
  // SetRunCount (run order and standard order r, design id r + 1, block 0),
  // the factor definitions, the mixture total, the blocks, then the row
  // and response values. Answers the design.
  OoDesign& Build();

 private:
  struct FactorSpec {
    int kind;
    double low;
    double high;
    int levels;
  };

  OoDesign& m_design;
  std::optional<int> m_study;
  std::optional<int> m_type;
  std::vector<FactorSpec> m_factors;
  std::optional<double> m_mixtureTotal;
  int m_responses = 0;
  int m_runs = 0;
  std::vector<std::vector<double>> m_rows;
  std::vector<std::pair<int, std::vector<double>>> m_responseValues;
  std::optional<int> m_blocks;
};

}  // namespace testsupport
