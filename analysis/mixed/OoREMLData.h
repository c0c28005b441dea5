#pragma once
// OoREMLData: the regression data of a mixed model. Adds the random terms
// (the residual term last), the random-effects design Z and what REML or ML
// estimation leaves behind: V inverse, the log-likelihood, the information
// matrix of the variance components and the fixed-effect covariance.

#include "analysis/mixed/OoRandomTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "numerics/block_mat.h"

#include <armadillo>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class OoREMLData : public OoXRegressData {
 public:
  OoREMLData() { InitVarianceFields(); }
  explicit OoREMLData(const OoFloatArray* y) : OoXRegressData(y) { InitVarianceFields(); }
  // Shares other's V inverse; copies Z, the inverse information matrix, the
  // likelihood fields and every random term. The other estimation results
  // start as InitVarianceFields leaves them.
  OoREMLData(const OoREMLData& other);
  OoREMLData& operator=(const OoREMLData&) = delete;
  ~OoREMLData() override = default;

  void InitVarianceFields();

  // VIFs from the correlation form of (X'V^-1 X)^-1.
  void ComputeVIFs() override;
  std::shared_ptr<block_mat> GetVInverse() override { return vInverse; }
  double GetLogLikelihood() override { return logLikelihood; }

  // Information criteria with k = selected X columns + random terms (the
  // residual term included); missing when the log-likelihood is.
  double GetAIC() const;
  double GetAICc() const;
  double GetBIC() const;

  std::shared_ptr<arma::Mat<std::int16_t>> GetRandomStructure() const { return randomStructure; }
  // The varianceComponent of every random term, residual last.
  arma::vec GetVarianceComponents() const;
  // (F, denominator df) of the stratum's joint test; both missing when absent.
  std::pair<double, double> GetGroupTest(int key) const;
  // informationInverse := W; the standard error of random term i is
  // sqrt(W(i, i)), missing for a negative diagonal.
  void SetComponentCovariance(const arma::mat& W);
  // Random terms, V inverse and Z all present.
  bool HasMixedModel() const { return !randomTerms.empty() && vInverse && randomStructure; }

  std::vector<std::shared_ptr<OoRandomTerm>> randomTerms;
  std::map<int, std::pair<double, double>> groupTests;
  std::shared_ptr<arma::Mat<std::int16_t>> randomStructure;
  double logLikelihood = kMissingValue;
  arma::mat informationInverse;
  arma::mat informationMatrix;
  std::shared_ptr<block_mat> vInverse;
  arma::vec randomEffects;
  arma::vec randomContribution;
  arma::vec thetaEstimates;
  arma::mat fixedCovariance;
  bool useML = false;
  double elapsedMs = kMissingValue;
  double convergeValue = kMissingValue;
  bool converged = false;
  std::uint32_t iterations = 0;

 private:
  int CountParameters() const;
};
