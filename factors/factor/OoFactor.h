#pragma once
// OoFactor: a factor definition together with its run values, one double per
// run of the design (the array part). A run value is stored in the factor's
// default coding on its transformed scale: coded units for a numeric factor,
// the component's pseudo units for a mixture component, the level id for a
// categoric factor (a two-level categoric factor may also hold the coded
// settings -1 and +1 of a two-level design). The missing value marks an empty
// cell.
//
// The design owns its factors by shared pointer.
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"

class OoPreanalysis;
class OoValue;

#include <memory>
#include <set>
#include <vector>

class OoFactor : public OoFactorInfo, public OoFloatArray {
 public:
  // A default definition with no runs.
  OoFactor() = default;
  // The definition with no runs.
  explicit OoFactor(const OoFactorInfo& definition) : OoFactorInfo(definition) {}
  // Definition (with a contrast matrix of its own) and run values.
  OoFactor(const OoFactor& other) : IRealArray(), OoFactorInfo(other), OoFloatArray(other) {}
  OoFactor& operator=(const OoFactor& other) {
    OoFactorInfo::operator=(other);
    OoFloatArray::operator=(other);
    return *this;
  }
  ~OoFactor() override = default;

  // The definition part alone.
  OoFactorInfo& Definition() { return *this; }
  const OoFactorInfo& Definition() const { return *this; }
  // The run values alone.
  OoFloatArray& RunValues() { return *this; }
  const OoFloatArray& RunValues() const { return *this; }

  // ================================================================ levels and changes of kind
  // (FactorLevels.cpp)

  // The run values sorted ascending up to the first missing one, near
  // duplicates (3e-12) skipped, in actual units (a categoric factor's ids as
  // they are) become the settings of a discrete factor of the same range;
  // kind 1.
  void MakeDiscreteFromRuns();
  // A categoric factor whose levels are the distinct run values (their
  // texts in actual units, in ascending order of stored value), with the
  // subtype given. A single value gives a second level named after the
  // factor (name + "2"); runs that are all missing give name + "1" and
  // name + "2". Missing runs stay missing; their "Missing" entry stays last
  // in the list without being a level.
  void ConvertToCategoric(int newSubtype);
  // For a categoric (kind 0) factor and a selection using at least one run:
  // the levels no selected run uses leave the levels (their entries stay in
  // the list with ids from the new level count up); the used levels keep
  // their list order with ids 0 .. u - 1 and the runs follow. True when the
  // levels changed. A selection on one level asks message 196 (with ask and
  // without fixTwoLevel): Yes leaves one level and sets ignored (false);
  // otherwise nothing changes (false). Throws std::out_of_range for a used
  // run beyond the runs.
  bool DropUnusedLevels(const OoPreanalysis& rows, bool fixTwoLevel, bool ask);
  // The level ids (run values truncated) of the selected runs, missing runs
  // left out.
  std::set<int> CollectUsedLevels(const OoPreanalysis& rows) const;
  // The work of DropUnusedLevels for a set of used ids (none: false); before a drop, a run at a level the list
  // does not name (RunLevelFault, factors/factor/LevelsInStep.h) throws std::runtime_error with the reason, unchanged.
  bool DropLevelsNotIn(const std::set<int>& used, bool fixTwoLevel, bool ask);

  // ================================================================ run values
  // (FactorRunValues.cpp)

  // Run i as the run sheet shows it, in the display scale and coding: a
  // number for numeric factors and components (components never negative),
  // a level name, "Missing" or a coded level text for categoric factors,
  // empty for a missing categoric run. std::out_of_range for a bad i.
  void GetDisplayValue(int i, OoValue& out) const;
  // Stores a value typed in the display scale and coding as run i. False
  // with a queued message when it is refused (56 not a number, 61 outside a
  // component's range, 81 beyond the coded maximum); nothing changes then.
  // A real change sets change flags 1 and 2. std::out_of_range for a bad i.
  bool SetRunValue(int i, const OoValue& value);
  // Run values nearly equal (3e-12) to from[j] become to[j], the first such
  // j; the others keep their values.
  void RemapRunValues(const OoFloatArray& from, const OoFloatArray& to) override;
};

// SetMixtureTotal over the design's factors: the components of the given kind
// get the total and the two pseudo ranges of their lows and highs.
void SetMixtureTotal(std::vector<std::shared_ptr<OoFactor>> factors, double total, int kind);
