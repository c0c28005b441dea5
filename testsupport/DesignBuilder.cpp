/*
 * Fills a caller's design from a chain of calls, so a test can state its factors, runs and
 * responses in one expression. The chained calls only record settings and return the builder; the
 * design stays untouched until Build. Factors take their indexes from the order in which they were
 * added, across all kinds. Build sizes the design first, then shapes the factors, then writes the
 * values.
 */
#include "testsupport/DesignBuilder.h"

#include "factors/factor/OoFactorInfo.h"

#include <algorithm>
#include <cstddef>

namespace testsupport {

DesignBuilder& DesignBuilder::Study(int studyType) {
  m_study = studyType;
  return *this;
}

DesignBuilder& DesignBuilder::Type(int designType) {
  m_type = designType;
  return *this;
}

DesignBuilder& DesignBuilder::Numeric(int count, double low, double high) {
  for (int i = 0; i < count; ++i) m_factors.push_back({kFactorNumeric, low, high, 2});
  return *this;
}

DesignBuilder& DesignBuilder::Categoric(int count, int levels) {
  // The zero range is a filler: Build reads only the level count of a categoric factor, and only
  // the range of the others.
  for (int i = 0; i < count; ++i) m_factors.push_back({kFactorCategoric, 0.0, 0.0, levels});
  return *this;
}

DesignBuilder& DesignBuilder::Mixture(int count, double low, double high) {
  for (int i = 0; i < count; ++i) m_factors.push_back({kFactorMixture, low, high, 2});
  return *this;
}

DesignBuilder& DesignBuilder::Components(const std::vector<std::pair<double, double>>& ranges) {
  for (const auto& [low, high] : ranges) Mixture(1, low, high);
  return *this;
}

DesignBuilder& DesignBuilder::Kinds(const std::vector<int>& kinds, const std::vector<int>& levels) {
  // Advances only on categoric entries, so levels holds one number per categoric factor, not per
  // kind. With levels {3}, a numeric followed by two categorics gets 3 and then 2 levels.
  std::size_t next = 0;
  for (int kind : kinds) {
    if (kind == kFactorCategoric)
      Categoric(1, next < levels.size() ? levels[next++] : 2);
    else
      m_factors.push_back({kind, kind == kFactorNumeric ? -1.0 : 0.0, 1.0, 2});
  }
  return *this;
}

DesignBuilder& DesignBuilder::MixtureTotal(double total) {
  m_mixtureTotal = total;
  return *this;
}

DesignBuilder& DesignBuilder::Responses(int count) {
  m_responses = count;
  return *this;
}

DesignBuilder& DesignBuilder::Runs(int count) {
  m_runs = count;
  return *this;
}

DesignBuilder& DesignBuilder::Rows(const std::vector<std::vector<double>>& rows) {
  m_rows = rows;
  // Replaces a count given earlier through Runs; a later Runs call replaces this one.
  m_runs = static_cast<int>(rows.size());
  std::size_t width = 0;
  // The widest row decides: two declared factors and a row of three values add one default numeric
  // factor. Factors declared after this call come behind the added ones.
  for (const auto& row : rows) width = std::max(width, row.size());
  while (m_factors.size() < width) Numeric();
  return *this;
}

DesignBuilder& DesignBuilder::ResponseValues(int index, const std::vector<double>& values) {
  m_responseValues.emplace_back(index, values);
  return *this;
}

DesignBuilder& DesignBuilder::Blocks(int count) {
  m_blocks = count;
  return *this;
}

OoDesign& DesignBuilder::Build() {
  OoDesign& d = m_design;
  // A study or design type that was not given leaves the design's own value in place.
  if (m_study) d.studyType = *m_study;
  if (m_type) d.designType = *m_type;
  d.SetSize(static_cast<int>(m_factors.size()), m_responses);
  d.SetRunCount(m_runs);

  std::vector<int> firstOfKind;  // the first component of each mixture kind
  for (std::size_t i = 0; i < m_factors.size(); ++i) {
    const FactorSpec& spec = m_factors[i];
    OoFactor& f = *d.GetFactor(static_cast<int>(i));
    if (spec.kind == kFactorCategoric) {
      f.MakeCategoric(spec.levels, true);
    } else {
      f.SetRange(spec.low, spec.high, spec.kind);
    }
    // Three components of one kind leave just the first one's index here, so the total is set once
    // per kind.
    const bool first = std::none_of(firstOfKind.begin(), firstOfKind.end(),
                                    [&](int c) { return m_factors[static_cast<std::size_t>(c)].kind == spec.kind; });
    if (IsMixtureType(spec.kind) && first) firstOfKind.push_back(static_cast<int>(i));
  }
  // Components need a total for their pseudo scales: without one every
  // value would show as the component's low and no typed value read back.
  if (!firstOfKind.empty()) {
    const double total = m_mixtureTotal.value_or(1.0);
    d.mixtureTotal = total;
    for (int component : firstOfKind) d.SetComponentTotal(component, total);
  }
  if (m_blocks) d.SetBlockCount(*m_blocks);

  for (std::size_t r = 0; r < m_rows.size(); ++r)
    for (std::size_t i = 0; i < m_rows[r].size(); ++i) (*d.GetFactor(static_cast<int>(i)))[r] = m_rows[r][i];
  // Entries apply in call order, so a second list for the same response overwrites the first. Each
  // index must be below the response count, and no list may be longer than the run count.
  for (const auto& [index, values] : m_responseValues)
    for (std::size_t r = 0; r < values.size(); ++r) (*d.GetResponse(index))[r] = values[r];
  return d;
}

}  // namespace testsupport
