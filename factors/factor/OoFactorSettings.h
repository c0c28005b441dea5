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
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class OoXmlMarkup;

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
  // The larger and the smaller end of factor i's display range (the ends
  // may be stored in either order).
  double GetRangeHigh(std::size_t i) const { return displayLow[i] > displayHigh[i] ? displayLow[i] : displayHigh[i]; }
  double GetRangeLow(std::size_t i) const { return displayLow[i] > displayHigh[i] ? displayHigh[i] : displayLow[i]; }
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
  // The number of each group that takes part in the mixture rules (flag
  // clear), in group order: the group's slack component, the factor whose
  // level the legend shows as the group's total less the other components.
  std::vector<std::int32_t> GetMixtureGroupIds() const;
  void SetTriangleView(double xLow, double yLow, double xHigh, double yHigh);

  // ---------------------------------------------------------------- names
  // A copy of factor i's name; empty for an index outside the names.
  std::string GetFactorName(std::size_t i) const { return i < names.size() ? names[i] : std::string(); }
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
  // Empties the slots from first on; their factors lose their marks and get
  // their whole ranges back, except a factor that also sits on a slot below
  // first. first 0 clears every mark and range. Four slots remain.
  void ClearAxes(int first);
  // A test on a factor by its kind and index.
  using FactorPredicate = std::function<bool(std::uint32_t kind, int index)>;
  // Empties the slots whose factor passes predicate(kind, index), then closes the gaps.
  void RemoveAxisFactorsWhere(const FactorPredicate& predicate);

  // ---------------------------------------------------------------- axes of a graph method
  // Methods are EGraphMethod codes (graphs/base/OoGraphData.h). Process factors
  // are the numeric and categoric factors that are not excluded.
  //
  // Fills slots first .. first + count - 1 with factors that are not excluded
  // and pass the predicate: those already on the slots (in slot order), then
  // the preferred factors, then every factor in index order, skipping
  // factors already on an axis. Answers how many were placed.
  int FillAxes(int first, int count, const std::vector<int>& preferred, const FactorPredicate& predicate);
  // FillAxes without preferred factors, for the factors of that kind.
  int FillAxesWithKind(int first, int count, std::uint32_t kind);
  // The slots factor i may take under the method; empty for a method
  // without factor axes.
  std::vector<int> GetAllowedAxes(int i, int method) const;
  // Takes off the axes the factors the method cannot show.
  void DropIncompatibleAxisFactors(int method);
  // Drops what the method cannot show, fills the slots it uses (preferred
  // factors first for the one-factor, interaction and cube graphs) and
  // empties the rest. True when held levels changed.
  bool ArrangeAxesForMethod(int method, const std::vector<int>& preferred = {});
  // The user puts factor c on slot s: answers the method the graph switches
  // to and arranges the axes for it, keeping c on s where it can. Nothing
  // changes when c is already on s.
  int PlaceFactorOnAxis(int c, int slot, int method, const std::vector<int>& preferred = {});
  // The caller names the axis factors: answers the method that shows them
  // (method tells a 3D or line-graph request apart) and puts them on the
  // slots in list order. An empty list answers the trace graph for a design
  // whose first factor is a component, else the perturbation graph.
  int ChooseGraphMethodForFactors(const std::vector<int>& factors, int method);

  // 0 to 13 by the counts of categoric, numeric and mixture factors on the axes; 14 otherwise.
  int GetAxesKind() const;
  // 0 triangle (kind 7); 1 plotted on slots 0 and 1; 2 second axis on slot 2.
  int GetAxesClass() const;
  // The class of an axes kind.
  static int AxesClassOfKind(int kind);

  // ---------------------------------------------------------------- mixture totals and constraints
  // Pulls the components' levels and display ends inside their whole
  // ranges, puts excluded factors back at their reference levels, moves the
  // held components of each mixture group (oldest touched first) so that the
  // group can still reach its total with a margin of 0.05 on the axes, and
  // then projects the levels into the constraints. True when levels or
  // display ranges changed.
  bool BalanceMixtureLevels();
  // Moves the held levels toward the reference point until every constraint
  // holds; the factors on the axes keep their levels. True when levels changed.
  bool ProjectLevelsIntoConstraints();
  // The point's non-categoric coordinates, in factor order, satisfy every constraint.
  bool SatisfiesConstraints(const IRealArray& point) const;
  // Fits the display ranges of components i and j on the two axes so that
  // their ends add up to the room the held components leave; with a
  // selected run the ranges also keep the held levels inside. Throws
  // vqx::VertexSpaceError or std::runtime_error ("No valid range found due
  // to constant levels.") and leaves the ranges as they were when no range
  // fits.
  void FitMixturePairRanges(int i, int j);
  // After the user sets range x of component i on a two-component graph:
  // fits x to i's whole range, the partner j's range y to x, and the held
  // components of i's kind to the total. The caller stores x for i.
  void FitPartnerRange(OoFloatRange& x, OoFloatRange& y, int i, int j);
  // a and b have the same width and their opposite ends add up to 1 - sum.
  static bool RangesMatchMixtureSum(const OoFloatRange& a, const OoFloatRange& b, double sum);
  // The feasible corners of rect on the graph plane under the constraints
  // (the real ones in real units), unordered; nothing without constraints.
  void GetConstraintVertices(std::vector<OoPlanePoint>& out, const OoPlotRect& rect, int units) const;
  // Fits the display ranges of the axis components to the feasible part of
  // a zoom rectangle on the triangle; false when it holds fewer than two
  // corners. The caller then sets customTriangleView.
  bool FitTriangleZoom(const OoPlotRect& rect);
  // Something feasible lies inside the plot range. With allowRearrange, a
  // triangle that shows too little tries other triples of its mixture's
  // components, widest ranges first.
  bool HasFeasibleRegion(bool realUnits, bool allowRearrange);
  // The rectangle spans the whole graph: the coded width 2 for most graphs,
  // the 1 - S of the triangle for three components.
  bool IsFullView(const OoPlotRect& rect) const;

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
  // Appends to out, in input order, every point that lies in the shown slice
  // (IsPointInSlice within 1e-4).
  void SelectPointsInSlice(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& out) const;
  // Every active factor off the axes at its held level within tolerance (a
  // missing value there does not match); the axis factors are not looked at.
  bool MatchesHeldLevels(const IRealArray& point, double tolerance) const;
  // Appends to out, in input order, every point whose held factors match
  // (MatchesHeldLevels within 1e-4).
  void SelectMatchingPoints(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& out) const;

  // ---------------------------------------------------------------- saved form
  // Replaces every "space" element at the writer's current level by one
  // holding the held levels ("codedPoint") and the four slots ("axis").
  void SaveXml(OoXmlMarkup& xml) const;
  // Reads the "space" element of the current level when there is one: the
  // levels when it holds one readable value per factor (an unreadable value
  // keeps its level), and each slot an "axis" element names with a factor of
  // the record; other slots keep their factors. Every factor on a slot ends
  // marked. Never fails.
  void LoadXml(OoXmlMarkup& xml);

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
  // The factors tool's "Default" set the mixture components while two or
  // four components were on the axes; kept in memory only.
  bool mixtureDefaulted = false;

 private:
  bool IsFactorIndex(int i) const { return i >= 0 && static_cast<std::size_t>(i) < levels.size(); }
  void ResetDisplayRange(std::size_t i);
  void SetSlot(int slot, int factor);
  bool IsOnSlotBelow(int factor, std::size_t end) const;
  int CountProcessFactors() const;
  // The kind of factor i; a kind no rule knows for an index outside the factors.
  std::uint32_t KindOf(int i) const;
};
