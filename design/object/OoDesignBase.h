#pragma once
// OoDesignBase: the share of a design that the run-sheet table model carries
// too (its own copy of runs, factors and responses). OoDesign adds what only a
// whole design needs.
//
// Invariants every structural edit restores: the run records, every factor's,
// every response's and the block factor's value column hold GetRunCount()
// entries; the preanalysis list holds one record per response, in response
// order. The run count and the run records are private so that only the
// structural edits change them: OoDesign's (SetRunCount, InsertRuns,
// DeleteRuns, ...) and the run sheet's row edits (OoDesignTable). Everyone
// else reads them and edits the fields of single records.
//
// Factor index -1 addresses the block factor wherever a factor index is taken.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoZRArray.h"

#include <memory>
#include <span>
#include <vector>

class OoAnalysisTraits;
class OoExpectations;
class OoUserModel;

// Randomization kinds: 1 split-plot, any other value randomized.
inline constexpr int kRandomizedRuns = 0;
inline constexpr int kSplitPlotRuns = 1;

class OoDesignBase {
 public:
  // No runs, a new block factor, no factors or responses, a new empty
  // preanalysis list and a new design-level record, study type 4,
  // randomization kind 0, design type 19, a new design-level response.
  OoDesignBase();
  OoDesignBase(const OoDesignBase&) = delete;
  OoDesignBase& operator=(const OoDesignBase&) = delete;
  virtual ~OoDesignBase();

  // ------------------------------------------------------------ runs
  int GetRunCount() const { return m_runCount; }
  // The run records in standard order; the editable view lets callers change
  // records but not their number.
  const OoZRArray<OoDesignPointInfo>& GetRuns() const { return m_runs; }
  std::span<OoDesignPointInfo> GetRuns() { return m_runs; }
  // The record of a row. No range check.
  const OoDesignPointInfo& GetRun(int row) const {
    OO_ASSERT(row >= 0 && static_cast<std::size_t>(row) < m_runs.size(), "run row out of range");
    return m_runs[static_cast<std::size_t>(row)];
  }
  OoDesignPointInfo& GetRun(int row) {
    OO_ASSERT(row >= 0 && static_cast<std::size_t>(row) < m_runs.size(), "run row out of range");
    return m_runs[static_cast<std::size_t>(row)];
  }

  // ------------------------------------------------------------ members, in order
  int studyType = kStudyFactorial;
  // 1 split-plot; any other value randomized.
  int randomizationKind = kRandomizedRuns;
  int designType = kDesignFullFactorial;
  // 0 after a reset; Assign does not copy it.
  int designSubtype = 0;
  // A stored factor value was replaced by a different one (SetFactorValue).
  bool valuesChanged = false;
  // The next ConsumeChangeFlags prepares the design-level analysis again.
  bool pendingPreparation = false;
  // Groups switched off (read from the design file): every group reads 0.
  bool groupsSwitchedOff = false;
  // Never null. Its levels are the blocks; its values the 0-based block of each run.
  std::shared_ptr<OoFactor> blockFactor;
  // A factor's id (OoDataInfo::index) equals its position.
  std::vector<std::shared_ptr<OoFactor>> factors;
  // Found by id (OoDataInfo::index).
  std::vector<std::shared_ptr<OoResponse>> responses;
  // One record per response, in response order; shared (not copied) by Assign.
  std::shared_ptr<std::vector<OoPreanalysis>> preanalyses;
  // The design-level record (response id -1).
  std::shared_ptr<OoPreanalysis> designPreanalysis;
  // One value per factor in the factor's default coding; empty after a reset.
  OoFloatArray referencePoint;
  bool layoutFlag = false;
  // Never null: the response that GetResponseById gives for an unknown id.
  std::unique_ptr<OoResponse> designResponse;
  // Owned by the design; null when none is set.
  std::shared_ptr<OoAnalysisTraits> traits;
  // Empty when the design has one mixture or none.
  std::vector<OoMixtureGroup> mixtureGroups;
  // Never null in an OoDesign.
  std::shared_ptr<OoUserModel> userModel;
  // Owned by the design.
  std::shared_ptr<OoExpectations> expectations;

 private:
  friend class OoDesign;
  friend class OoDesignTable;

  int m_runCount = 0;
  // One record per run in standard order (record i has standard order i).
  OoZRArray<OoDesignPointInfo> m_runs;
};
