#pragma once
// Regression data of small two-level factorials for the selection tests, and
// a recorder of selection log lines.
#include "analysis/regression/OoXRegressData.h"
#include "analysis/selection/StepwiseTermSelector.h"
#include "model/terms/OoModelTerm.h"

#include <memory>
#include <string>
#include <vector>

namespace selectiontest {

// A 2^2 factorial (standard order) repeated `replicates` times: columns
// intercept, A, B, AB; the intercept forced, A, B and AB out of the model.
inline std::shared_ptr<OoXRegressData> Factorial22(const OoFloatArray& y, int replicates) {
  const arma::vec a1{-1, 1, -1, 1};
  const arma::vec b1{-1, -1, 1, 1};
  const arma::vec a = arma::repmat(a1, replicates, 1);
  const arma::vec b = arma::repmat(b1, replicates, 1);
  auto data = std::make_shared<OoXRegressData>(&y);
  data->X = OoColumnIndexedMatrix(arma::mat(arma::join_rows(arma::ones(a.n_elem), a, b, a % b)));
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  data->terms.back()->forced = true;
  int column = 1;
  for (const char* text : {"A", "B", "AB"})
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(text), column++, 1));
  return data;
}

// y of the replicated 2^2: the sums of squares are A 24.5, B 4.5, AB 4.5 on
// a corrected total of 35.5 (sum of y^2 = 120, n = 8).
inline const OoFloatArray kReplicatedY{1, 3, 2, 6, 2, 4, 1, 7};

struct LogLine {
  std::string text;
  bool verbose;
  bool suppressed;
};

class LogRecorder {
 public:
  SelectionLogCallback Callback() {
    return [this](const std::string& text, bool verbose, bool suppressed) {
      lines.push_back({text, verbose, suppressed});
    };
  }
  bool Has(const std::string& text, bool verbose, bool suppressed) const {
    for (const LogLine& line : lines)
      if (line.text == text && line.verbose == verbose && line.suppressed == suppressed) return true;
    return false;
  }
  std::vector<LogLine> lines;
};

// Full names of the terms in the model (included or forced), in term order.
inline std::vector<std::string> IncludedNames(const OoXRegressData& data) {
  std::vector<std::string> names;
  for (const auto& term : data.terms)
    if (term->included || term->forced) names.push_back(term->GetFullName());
  return names;
}

}  // namespace selectiontest
