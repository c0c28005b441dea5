#include "analysis/power/OoPowerPartialSS.h"

#include "foundation/values/MissingValues.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"

#include <memory>
#include <string>

namespace {

constexpr double kNegligibleSS = 3e-12;
constexpr const char* kProgressText = "Calculating Non-Centrality Parameters";

// The progress of the measurement: inside a running job through the job's
// progress state, otherwise in the shared display.
class PartialSSProgress {
 public:
  explicit PartialSSProgress(std::size_t termCount) : m_range(static_cast<double>(termCount) + 1.0) {
    if (IsJobRunning()) {
      SetProgressMessage(kProgressText);
    } else {
      m_display = std::make_unique<OoTaskProgressUI>(0.0, m_range, true);
      m_display->SetText(kProgressText);
    }
  }

  // Whether Cancel was pressed: in the job's display or in the own one.
  bool IsCancelled() const { return m_display ? m_display->IsCancelled() : IsCancelRequested(); }

  void Step() {
    m_value += 1.0;
    if (m_display) {
      m_display->SetValue(m_value);
    } else {
      SetProgressFraction(m_value / m_range);
    }
  }

 private:
  double m_range;
  double m_value = 0.0;
  std::unique_ptr<OoTaskProgressUI> m_display;
};

bool IsMeasured(const OoRegressionTerm& term) {
  return term.IsModelTerm(false) && !term.linearMixture && term.GetColumnCount(false) > 0;
}

// The smallest sum of squares above 3e-12; missing when there is none.
double SmallestSS(const std::vector<OoSumSquares>& pairs) {
  double smallest = kMissingValue;
  for (const OoSumSquares& pair : pairs)
    if (pair.ss > kNegligibleSS && (IsMissing(smallest) || pair.ss < smallest)) smallest = pair.ss;
  return smallest;
}

}  // namespace

OoSumSquares OoPowerPartialSS::Compute(const OoSumSquares& /*total*/, bool /*hierarchical*/,
                                       OoSumSquares& /*residual*/) {
  return Compute();
}

OoSumSquares OoPowerPartialSS::Compute() {
  if (m_terms.size() < 2) return OoSumSquares();
  PartialSSProgress progress(m_terms.size());
  for (std::size_t i = 0; i < m_terms.size(); ++i) {
    // A cancel stops between terms, with the columns as they were.
    if (progress.IsCancelled()) throw CancelException("The non-centrality calculation was cancelled.");
    progress.Step();
    const std::shared_ptr<OoRegressionTerm>& term = m_terms[i];
    if (!IsMeasured(*term)) continue;
    m_decomposition->SaveColumnMap();
    if (!m_decomposition->DropTermColumns(term, true)) return OoSumSquares();
    if (term->powerMatrix) m_decomposition->AddExtraColumns(*term->powerMatrix);
    DropContainingTerms(i);
    term->ss.ss = SmallestSS(m_decomposition->ComputeTermSS());
    m_decomposition->RestoreColumns();
  }
  return FirstTermSS();
}
