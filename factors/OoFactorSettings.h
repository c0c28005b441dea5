#pragma once
// OoFactorSettings: where every factor of a design stands on one model graph.
// Up to four axis slots ("X1" to "X4") hold the factors the graph plots; every
// other factor is held at its level. The record also keeps the part of each
// factor's range the axes show, the factors that may never go on an axis, the
// coding maps to real units, and the constraints and mixture groups that bind
// the factor space.
//
// Plain data: no drawing, so the functions of the factors may read it.
//
// Units: every level and range is in the factor's default units (coded -1..1
// for numeric factors, pseudo units for mixture components, level indices for
// categoric factors). Operations with a units argument take kDefaultUnits (-2)
// or kRealUnits (3), the latter through the per-factor coding maps.
//
// Factor kinds (EFactorType): 0 categoric, 1 numeric, 2 component of the first
// mixture group, 3 component of the second.
#include "factors/OoConstraint.h"
#include "factors/OoFilter.h"
#include "factors/OoFn.h"
#include "foundation/OoFloatArray.h"
#include "foundation/OoFloatRange.h"
#include "foundation/OoMixtureGroup.h"
#include "foundation/OoRef.h"
#include "foundation/OoStringArray.h"
#include "foundation/OoZRArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kDefaultUnits = -2;
inline constexpr int kRealUnits = 3;
inline constexpr int kAxisSlotCount = 4;

class OoFactorSettings {
 public:
  // Runs Initialize(n).
  explicit OoFactorSettings(std::size_t n = 0);

  // Sizes every per-factor array to n and sets the defaults: levels 0, display
  // range -1..1, whole range 0..1, average levels 0, reference and owner levels
  // 1/n (1 when n is 0), continuous, step 0.1, numeric, off the axes, nothing
  // excluded, the factor letters as names, recency 0..n-1, coding maps
  // {1, 0}, empty filters; slots 0, 1, 2, 3 (no onAxis mark); all L-pseudo; no
  // custom triangle view (0, 0, 1, 1); no mixture groups; no selected run; no
  // constraints.
  void Initialize(std::size_t n);

  // Equal levels, display and whole ranges (exactly), onAxis, continuous and slots.
  bool operator==(const OoFactorSettings& other) const;

  std::size_t GetFactorCount() const { return levels.size(); }

  // ---------------------------------------------------------------- levels
  double GetFactorLevel(std::size_t i) const { return levels[i]; }
  // Sets the level and ends the run selection.
  void SetFactorLevel(std::size_t i, double x);
  // Copies as many levels as the array holds (at most the factor count) and
  // ends the run selection.
  void SetLevels(const IRealArray& values);
  // RemoveFromAxes(i), then the level becomes x and the run selection ends.
  void HoldFactorAt(int i, double x);
  void SetSelectedRun(int run);
  // Forgets the run number; ends the selection only when alsoFlag.
  void ClearSelectedRun(bool alsoFlag);
  int GetSelectedRun() const { return selectedRun; }

  // ---------------------------------------------------------------- per factor
  void SetFactorRange(std::size_t i, const OoFloatRange& range);
  void SetDisplayLow(std::size_t i, double x) { displayLow[i] = x; }
  void SetDisplayHigh(std::size_t i, double x) { displayHigh[i] = x; }
  // A mixture kind beyond the known groups raises the group count.
  void SetFactorKind(std::size_t i, std::uint32_t kind);
  void SetFactorFilter(std::size_t i, const OoRef<OoFilter>& filter) { filters[i] = filter; }
  void SetCodingMap(std::size_t i, const std::pair<double, double>& map) { codingMaps[i] = map; }
  // scale * x + offset through the factor's coding map (ApplyLinearMap).
  double ToRealUnits(std::size_t i, double x) const;
  // Set or clear the exclusion bits; both take the factor off its onAxis mark.
  void SetHeldConstant(std::size_t i, bool on);
  void SetFixed(std::size_t i, bool on);
  // Held constant or fixed; an index outside the sets is not excluded.
  bool IsExcluded(int i) const;
  bool IsMixtureFactor(int i) const;
  bool HasMixtureComponents() const;
  // More than one mixture group, with group records.
  bool HasSeveralMixtureGroups() const;
  bool IsMixtureProcess() const;
  int CountFactorsOfKind(std::uint32_t kind, bool includeExcluded) const;
  // Gives factor i age 0 and ages every factor that was younger.
  void MarkFactorRecent(std::size_t i);
  void BuildActiveFactorList();

  // ---------------------------------------------------------------- constraints and groups
  void SetConstraints(const std::vector<OoConstraint>& list) { constraints = list; }
  void SetRealConstraints(const std::vector<OoConstraint>& list) { realConstraints = list; }
  const std::vector<OoConstraint>& GetConstraints() const { return constraints; }
  const std::vector<OoConstraint>& GetRealConstraints() const { return realConstraints; }
  bool HasConstraints() const { return !constraints.empty(); }
  // Copies the groups; each component of a group with a clear flag, at
  // position g, gets kind g + 2.
  void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups);
  // Position of the first group listing factor i, -1 when none.
  int GetMixtureGroupOf(int i) const;
  void SetTriangleView(double xLow, double yLow, double xHigh, double yHigh);

  // ---------------------------------------------------------------- names
  const std::string& GetFactorName(std::size_t i) const { return names[i]; }
  // The factor's letter and name, "A:Temperature".
  std::string GetFactorLabel(std::size_t i) const;
  // "Categoric", "Numeric", "Mixture" (one group) or "Mixture 1", "Mixture 2", "Unknown".
  std::string GetFactorKindName(std::size_t i) const;
  // "X1" to "X4".
  static std::string GetAxisSlotName(int slot);
  // 0 to 3 for "X1" to "X4" in either case, else -1.
  static int AxisIndexFromName(const std::string& text);
  // The slot name of the first slot holding i, or "Constant".
  std::string GetAxisName(int i) const;

  // ---------------------------------------------------------------- axis slots
  // The factor on slot s; -1 for an empty slot, an excluded factor or a bad slot.
  int GetAxisFactor(int slot) const;
  // GetAxisFactor of slots 0 to 3, as the graph settings store keys a graph.
  std::array<std::int32_t, 4> GetAxisFactors() const;
  // The first of the slots the axes kind uses that holds i; -1 when none or excluded.
  int GetAxisSlotOf(int i) const;
  int CountAxisFactors() const;
  // Kind of the first slot's valid factor; else of factor 0; 1 without factors.
  std::uint32_t GetFirstAxisKind() const;
  // Puts i on slot s (i = -1 empties it); an excluded i or s < 0 takes i off
  // the axes instead. The factor replaced loses its mark unless it sits on
  // another slot; its display range stays.
  void SetAxisFactor(int i, int slot);
  // Clears i's mark; takes its first slot out (later slots move down, the
  // last becomes empty) and resets its display range to its whole range.
  void RemoveFromAxes(int i);
  // Takes i out of the slots and inserts it at slot s (marked); nothing when
  // s is not below the slot count or i < 0.
  void MoveAxisFactor(int i, int slot);
  // Empties the slots from first on (their factors lose their marks and get
  // their whole ranges back); first 0 clears every mark and range. Four slots
  // remain.
  void ClearAxes(int first);
  // Empties the slots whose factor passes predicate(kind, index), then closes the gaps.
  void RemoveAxisFactorsWhere(const std::function<bool(std::uint32_t, int)>& predicate);

  // 0 to 13 by the counts of categoric, numeric and mixture factors on the axes; 14 otherwise.
  int GetAxesKind() const;
  // 0 triangle (kind 7); 1 plotted on slots 0 and 1; 2 second axis on slot 2.
  int GetAxesClass() const;
  // The class of an axes kind.
  static int AxesClassOfKind(int kind);

  // ---------------------------------------------------------------- geometry
  // Sum of the held levels of the factors of that kind that are not on an
  // axis; in real units when units is 3.
  double SumOfConstants(std::uint32_t kind, int units) const;
  // A component's display range cut to its whole range; else the display range.
  OoFloatRange GetFactorRange(std::size_t i) const;
  // The part of the graph plane a graph shows.
  OoPlotRect GetPlotRange(int units) const;
  // The full factor point of the plane position (x, y): the held levels with
  // the axis factors set from x and y (mixture pairs closed to their total;
  // the triangle converted into three components). False, with out untouched,
  // when x or y is missing; false as well for a position outside the
  // triangle's slanted sides.
  bool PointFromPlot(OoFloatArray& out, double x, double y, int units) const;
  // The same on a point that already holds the held levels: only the axis
  // factors are written (the triangle's held factors are not converted to
  // real units here). Rewriting one work point cell after cell gives the
  // points of PointFromPlot in default units.
  bool PlaceAxisValues(OoFloatArray& point, double x, double y, int units) const;
  // No coordinate missing or non-finite; every active factor on an axis within
  // its display range and every other at its level, within tolerance.
  bool IsPointInSlice(const IRealArray& point, double tolerance) const;

  // ---------------------------------------------------------------- fields
  std::vector<std::int32_t> recency;
  OoFloatArray levels;
  OoFloatArray displayLow;
  OoFloatArray displayHigh;
  OoFloatArray limitLow;
  OoFloatArray limitHigh;
  OoSortableArray<short> onAxis;
  OoSortableArray<short> continuous;
  OoFloatArray averageLevel;
  std::vector<std::int32_t> axisSlots;
  bool runSelected = false;
  OoFloatArray levelStep;
  std::vector<OoRef<OoFilter>> filters;
  std::int32_t selectedRun = 0;
  std::vector<std::pair<double, double>> codingMaps;
  OoStringArray names;
  std::vector<std::uint32_t> kinds;
  std::vector<OoConstraint> constraints;
  std::vector<OoConstraint> realConstraints;
  OoFloatArray referenceLevels;
  OoFloatArray ownerLevels;
  std::int32_t mixtureGroupCount = 0;
  OoSortableArray<bool> heldConstant;
  OoSortableArray<bool> fixed;
  bool allLPseudo = true;
  std::vector<OoMixtureGroup> mixtureGroups;
  std::vector<std::int32_t> activeFactors;
  bool customTriangleView = false;
  std::array<double, 4> triangleView = {0.0, 0.0, 1.0, 1.0};

 private:
  bool IsFactorIndex(int i) const { return i >= 0 && static_cast<std::size_t>(i) < levels.size(); }
  void ResetDisplayRange(std::size_t i);
  void SetSlot(int slot, int factor);
};
