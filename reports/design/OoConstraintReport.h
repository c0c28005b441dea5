#pragma once
// OoConstraintReport: the design's linear constraints ("Design Constraints")
// as a three-column table of low limit, the constraint as a combination of
// factor letters, and high limit, in the units chosen for display: actual
// units, coded units for process factors, pseudo or real units for mixture
// components. A mixture without mixture groups adds the row of the mixture
// total. The three two-sided lists are made at construction (as entered, in
// coded units, and scaled by the mixture totals); a write only formats them.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoStringArray.h"
#include "reports/streams/OoReport.h"

#include <memory>

class OoDesign;

class OoConstraintReport : public OoReport {
 public:
  explicit OoConstraintReport(const OoDesign& design);
  ~OoConstraintReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 8; }

  const DoubleConstraintList& GetActualConstraints() const { return m_actual; }
  const DoubleConstraintList& GetCodedConstraints() const { return m_coded; }
  const DoubleConstraintList& GetScaledMixtureConstraints() const { return m_scaled; }

 private:
  // The constraint text: the terms of the non-zero coefficients with d
  // decimals, and the factor's label after a single term.
  std::string ConstraintText(const DoubleConstraint& constraint, int digits) const;

  DoubleConstraintList m_actual;
  DoubleConstraintList m_coded;
  DoubleConstraintList m_scaled;
  const OoDesign* m_design;
  // ":" and the name of every factor.
  OoStringArray m_labels;
};

// A new report of the design's constraints, owned by the caller.
std::unique_ptr<OoConstraintReport> CreateConstraintReport(const OoDesign& design);
