#pragma once
// OoBootstrap: the initial design of an optimal search trial or of a
// re-arrangement, built inside a work matrix.
//
// Every initial design holds the work matrix's fixed rows first, in their
// order and with their build point types. The random kinds then add rows
// until the design has as many rows as parameters (p, the model row length),
// each row accepted only where it raises the rank:
//   OoCandidateBootstrap   rows drawn from a candidate set,
//   OoAllCatBootstrap      random level combinations of all-categoric designs
//                          (or, not random, a systematic table of them),
//   OoCoordinateBootstrap  random points of the constrained factor space.
// The other kinds re-load the fixed rows and repair them:
//   OoBalancedBootstrap    moves categoric levels from over-used to under-used
//                          levels, never turning a non-singular design singular,
//   OoBlockBootstrap       assigns blocks and swaps block labels until the
//                          design is no longer singular,
//   OoEmptyBootstrap       leaves them as they are.
//
// A bootstrap is made once per search, cloned once per trial and used for one
// SelectInitialPoints call at a time; between calls it holds no work matrix,
// selector or fixed points. Random draws come from the calling thread's
// generator, so a trial repeats from its seed; the cancel flag makes every
// loop give up (false) at its next check.
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <vector>

class OoBootstrapPointSelector;
class OoCandidateWorkMatrix;
class OoDesign;
class OoRandomPointSampler;
class OoWorkMatrix;

class OoBootstrap {
 public:
  // Texts kept as the logs and callers know them.
  static constexpr char kNoStartText[] = "Couldn't select intial points for bootstrap";

  virtual ~OoBootstrap();
  OoBootstrap& operator=(const OoBootstrap&) = delete;

  // count = 0; the work matrix drops its rows (random: every group first
  // gives up the places its rows held); a fresh selector without candidates.
  virtual void Reset(bool random);
  // Adds candidate index as a row; only the candidate bootstrap has any.
  virtual void AddPoint(std::int64_t index);
  virtual std::unique_ptr<OoBootstrap> Clone() const = 0;
  // Fills the linked work matrix; true on success.
  virtual bool MakeInitialDesign(bool random) = 0;
  virtual bool IsRandom() const = 0;

  // Adds entry i of the fixed points (its point, block and group) as a row,
  // records it in the selector's basis and marks it used; count stays.
  void AddFixedPoint(OoCandidateWorkMatrix& points, int i);
  // Rows the bootstrap itself added since the last Reset.
  std::uint64_t GetCount() const { return m_count; }

  // The singularity test of the repairs and restarts: 0 or 1 rows are
  // non-singular; with fewer rows than parameters the inner products of the
  // model rows, else the model matrix, is factorised by QR and a diagonal
  // element of R at most 3e-12 in size makes the design singular.
  static bool IsNonSingular(const OoWorkMatrix& matrix);

 protected:
  OoBootstrap() = default;
  // Copies the settings of a kind; never the selector, the fixed points or
  // the work matrix link.
  OoBootstrap(const OoBootstrap&) {}

  // Appends the point (group -1: found from the point) and records its model
  // row in the selector's basis; false when the work matrix took no row.
  bool AddRowToBasis(const OoFloatArray& point, int block, int group);
  // Every fixed point back as a row with its block (and, when withGroups,
  // its group).
  void AddFixedPointsBack(bool withGroups);
  // The selector's choice among the fixed points; the rows then in the work
  // matrix, or -1 when cancelled.
  int StartFromFixedPoints();
  std::uint64_t Parameters() const;
  int GroupOfFixedPoint(int i) const;

  OoWorkMatrix* m_matrix = nullptr;
  std::unique_ptr<OoCandidateWorkMatrix> m_fixedPoints;
  std::unique_ptr<OoBootstrapPointSelector> m_selector;
  std::uint64_t m_count = 0;

 private:
  friend bool SelectInitialPoints(OoBootstrap& bootstrap, OoWorkMatrix& matrix, bool random);
  // Random kinds: the fixed rows move to the front in their own order, the
  // bootstrap's rows follow in theirs.
  void ReorderFixedRows();
};

// Builds the initial design of the work matrix with the bootstrap and
// returns what its MakeInitialDesign returned. The search trials pass random
// true; the re-arranging steps their own choice.
bool SelectInitialPoints(OoBootstrap& bootstrap, OoWorkMatrix& matrix, bool random);

class OoCandidateBootstrap : public OoBootstrap {
 public:
  // Candidate refills of a random and of a systematic start.
  static constexpr int kRandomRefills = 10;
  static constexpr int kSystematicRefills = 5;

  // Takes the candidates over.
  explicit OoCandidateBootstrap(std::unique_ptr<OoCandidateWorkMatrix> candidates);
  OoCandidateBootstrap(const OoCandidateBootstrap& other);
  ~OoCandidateBootstrap() override;

  // Also every candidate available again and a selector over them (whole
  // plots: OoRestrictRandomSelector).
  void Reset(bool random) override;
  void AddPoint(std::int64_t index) override;
  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return true; }
  const OoCandidateWorkMatrix& GetCandidates() const { return *m_candidates; }

 private:
  std::unique_ptr<OoCandidateWorkMatrix> m_candidates;
};

class OoAllCatBootstrap : public OoBootstrap {
 public:
  // Draws between cancel checks; rejections per parameter that end a draw.
  static constexpr std::uint64_t kDrawsPerCheck = 1000;
  static constexpr std::uint64_t kFailuresPerParameter = 10;

  explicit OoAllCatBootstrap(const OoDesign& design);
  OoAllCatBootstrap(std::vector<OoFactorInfo> factors, std::vector<OoConstraint> constraints);
  // Copies factors and constraints; the new-group flag starts cleared.
  OoAllCatBootstrap(const OoAllCatBootstrap& other);

  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return true; }

 private:
  // One random level combination that raises the rank, added as a row;
  // false when none was found.
  bool AddRandomPoint(const std::vector<int>& levelCounts, int discreteCount);

  std::vector<OoFactorInfo> m_factors;
  std::vector<OoConstraint> m_constraints;
  bool m_newGroup = false;
};

class OoCoordinateBootstrap : public OoBootstrap {
 public:
  static constexpr int kDrawsPerSlot = 1000;
  static constexpr int kSamplesPerDraw = 100;

  explicit OoCoordinateBootstrap(const OoRandomPointSampler& sampler);
  OoCoordinateBootstrap(const OoCoordinateBootstrap& other);
  ~OoCoordinateBootstrap() override;

  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return true; }

 private:
  // One non-empty sample (hard-to-change factors fixed to the group's values
  // when group is not -1); empty after kSamplesPerDraw empty samples.
  OoFloatArray Draw(int group) const;

  std::unique_ptr<OoRandomPointSampler> m_sampler;
};

class OoBalancedBootstrap : public OoBootstrap {
 public:
  // Rows before firstChangeableRow are never changed.
  explicit OoBalancedBootstrap(int firstChangeableRow) : m_firstChangeableRow(firstChangeableRow) {}
  OoBalancedBootstrap(const OoBalancedBootstrap& other) = default;

  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return false; }

 private:
  int m_firstChangeableRow;
};

class OoBlockBootstrap : public OoBootstrap {
 public:
  // coding: blocks - 1 rows by blocks columns; blockOfRow may be empty (blocks
  // then go in row order); fixedBlock marks rows whose block must not change.
  OoBlockBootstrap(arma::mat coding, std::vector<int> blockOfRow, std::vector<bool> fixedBlock);
  OoBlockBootstrap(const OoBlockBootstrap& other) = default;

  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return false; }

 private:
  bool RepairGroups();
  bool RepairRows();
  bool IsFixedRow(std::uint64_t row) const;

  arma::mat m_coding;
  std::vector<int> m_blockOfRow;
  std::vector<bool> m_fixedBlock;
};

class OoEmptyBootstrap : public OoBootstrap {
 public:
  OoEmptyBootstrap() = default;
  OoEmptyBootstrap(const OoEmptyBootstrap& other) = default;

  std::unique_ptr<OoBootstrap> Clone() const override;
  bool MakeInitialDesign(bool random) override;
  bool IsRandom() const override { return false; }
};
