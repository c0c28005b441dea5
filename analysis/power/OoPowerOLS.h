#pragma once
// OoPowerOLS: power of the terms of a planned model fitted by ordinary least
// squares. Each term's information (the noncentrality per unit squared effect)
// comes from the inverse cross product of the model matrix, or, when a
// categoric factor is in the design, from the partial sums of squares of
// OoPowerPartialSS; it is scaled by the term's structure, and the power of
// effect size s is the upper tail of the noncentral F with noncentrality
// s^2 e / 4 beyond the critical F of the residual degrees of freedom.
#include "analysis/power/OoPowerBase.h"
#include "numerics/OoMatrix.h"

class OoPowerOLS : public OoPowerBase {
 public:
  // Takes a copy of the data's term list.
  OoPowerOLS(std::shared_ptr<OoXRegressData> data, std::vector<double> effectSizes, double alpha,
             std::int32_t residualDf, const std::vector<OoFactorInfo>& factors);

  // Throws, in this order, for residual degrees of freedom 0, a missing alpha
  // and no effect size; then writes the powers of every ordinary model term
  // whose information is known.
  void Calculate() override;
  // Fills the information of every term (missing where it is not computed);
  // rewritten at every call.
  virtual void ComputeTermInformation();

  const std::vector<double>& GetTermInformation() const { return m_termInformation; }
  // (X'X)^-1 over the estimable model columns, upper triangle; filled only
  // without categoric factors.
  const OoMatrix& GetInverseCrossProduct() const { return m_inverseCrossProduct; }

 private:
  void RunJob(bool onWorker);
  // The linear blending terms, tested as contrasts of one component against
  // the mean of the others.
  void ComputeLinearMixtureContrasts();
  // A categoric factor is present: the information of every term from the
  // partial sums of squares.
  void ComputePartialSSInformation();

  OoRegressionTermList m_terms;
  OoMatrix m_inverseCrossProduct;
  std::vector<double> m_termInformation;
};

// Makes an OoPowerOLS in out, destroying what out held.
void CreatePowerOLS(std::unique_ptr<OoPowerBase>& out, std::shared_ptr<OoXRegressData> data,
                    std::vector<double> effectSizes, double alpha, std::int32_t residualDf,
                    const std::vector<OoFactorInfo>& factors);
