// How analyses, graphs, reports and the run sheet see the runs of a design:
// row and display statuses, run labels, the validity of a run's settings as a
// point, the runs standing at a point, run points, design ids earned by a
// point, and queries over the whole run set.
#include "design/object/OoDesign.h"
#include "design/object/OoSamePointIndex.h"

#include "factors/filters/OoFn.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Used by FindRunWithPoint alone; IsRunAtPoint matches with kNearlyEqualTolerance, so changing one
// tolerance does not change the other.
constexpr double kSamePointTolerance = kReplicateTolerance;

// A row past the factor's stored values reads as missing. A negative run does too, because the
// cast turns it into a huge index.
double StoredValue(const OoFactor& f, int run) {
  const std::size_t r = static_cast<std::size_t>(run);
  return r < f.size() ? f[r] : kMissingValue;
}

// With groups switched off every run counts as group 0, whatever group it stores.
int GroupOf(const OoDesign& d, const OoDesignPointInfo& run) { return d.groupsSwitchedOff ? 0 : run.group; }

// The stored values of the mixture components add up to one per mixture group
// (or 1 without groups).
bool PassesMixtureTotal(const OoDesign& d, int run, bool allowMissing) {
  if (IsMissing(d.GetMixtureTotal()) || !d.HasMixtureComponents()) return true;
  double sum = 0.0;
  bool anyMissing = false;
  for (const auto& f : d.factors) {
    if (!f->IsMixture()) continue;
    const double v = StoredValue(*f, run);
    if (IsMissing(v)) {
      anyMissing = true;
      continue;
    }
    sum += v;
  }
  // Each group's components are stored as fractions of that group, so two groups must add up to
  // 2.0 in all.
  const double expected = d.HasMixtureGroups() ? static_cast<double>(d.GetMixtureGroups().size()) : 1.0;
  // With a gap the sum is only partial, so it may fall short of the total but not pass it: 0.5 +
  // 0.3 is accepted against 1, 0.7 + 0.6 is not.
  if (anyMissing) return allowMissing && expected >= sum;
  return IsNearlyEqual(sum, expected, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor);
}

// Every factor's stored value lies in its range: a level index of a
// categoric factor, a coded value within CodedMaximum of a numeric one.
bool PassesFactorRanges(const OoDesign& d, int run, bool allowMissing) {
  const double codedMaximum = GetCodedMaximum();
  for (const auto& f : d.factors) {
    const double v = StoredValue(*f, run);
    if (IsMissing(v)) {
      if (!allowMissing) return false;
      continue;
    }
    // Components get only the missing-value test here; their sizes are judged through the sum in
    // PassesMixtureTotal.
    if (f->IsMixture()) continue;
    // A discrete numeric factor (subtype -99) is stored in coded units like a
    // numeric one, whatever its kind says.
    if (f->IsCategoric()) {
      // An index equal to the level count names no level.
      if (!(v >= 0.0 && v < static_cast<double>(f->GetLevelCount()))) return false;
    } else if (!(std::fabs(v) <= codedMaximum)) {
      // The negated comparison also brings a NaN here, which a plain "greater than" test would let
      // through.
      return false;
    }
  }
  return true;
}

}  // namespace

// ====================================================================== status

void OoDesign::SetRunHighlighted(int run, bool on) {
  // The old status is overwritten, so highlighting an ignored or verification run drops that
  // status, and switching the highlight off gives normal, not the earlier status.
  m_runs[static_cast<std::size_t>(run)].rowStatus = on ? kRowHighlighted : kRowNormal;
}

// The row status ignores a run for the whole design, a response only for itself. A negative id
// means no response, so the row status alone decides.
bool OoDesign::IsRunIgnored(int run, int id) const {
  if (GetRowStatus(run) == kRowIgnored) return true;
  if (id < 0) return false;
  return GetResponseById(id)->IsRunIgnored(run);
}

bool OoDesign::IsResponseMissing(int run, int id) const {
  if (id < 0) return false;
  OoValue value;
  GetResponseById(id)->GetRunValue(run, value);
  return IsMissing(value.ToDouble());
}

// A response that ignores the run hides the highlight for that response; IsVerificationRun follows
// the same rule.
bool OoDesign::IsRunHighlighted(int run, int id) const {
  if (GetRowStatus(run) != kRowHighlighted) return false;
  return id < 0 || !GetResponseById(id)->IsRunIgnored(run);
}

bool OoDesign::IsVerificationRun(int run, int id) const {
  if (GetRowStatus(run) != kRowVerification) return false;
  return id < 0 || !GetResponseById(id)->IsRunIgnored(run);
}

// Looks at the row status only, so a run that a single response ignores still counts as usable.
bool OoDesign::IsRunUsable(int run) const {
  const int s = GetRowStatus(run);
  return s != kRowIgnored && s != kRowVerification;
}

// The order of the tests sets the priority: 0 missing response, 2 ignored, 3 highlighted, 4
// verification, 1 otherwise. An ignored run without a response value therefore gives 0, not 2.
int OoDesign::GetRunDisplayStatus(int run, int id) const {
  if (IsResponseMissing(run, id)) return 0;
  if (IsRunIgnored(run, id)) return 2;
  switch (GetRowStatus(run)) {
    case kRowHighlighted:
      return 3;
    case kRowVerification:
      return 4;
    default:
      return 1;
  }
}

std::string OoDesign::GetRunLabel(int run, int id) const {
  // A run past the array has no label of its own either.
  if (run < 0 || static_cast<std::size_t>(run) >= m_runs.size()) return "Run #";
  // Run orders count from 0 and labels from 1: run order 4 shows as 5, or as (5), {5}, 5* or [5]
  // for display status 0, 2, 3 or 4.
  const std::string number = std::to_string(m_runs[static_cast<std::size_t>(run)].runOrder + 1);
  switch (GetRunDisplayStatus(run, id)) {
    case 0:
      return "(" + number + ")";
    case 2:
      return "{" + number + "}";
    case 3:
      return number + "*";
    case 4:
      return "[" + number + "]";
    default:
      return number;
  }
}

// ====================================================================== run tests

bool OoDesign::IsRunPointValid(int run, bool allowMissing) const {
  return PassesMixtureTotal(*this, run, allowMissing) && PassesFactorRanges(*this, run, allowMissing);
}

// The point is compared factor by factor in coded, stored values. Factors beyond the end of a
// short point are compared with a missing value, and surplus entries of a long one are not looked
// at.
bool OoDesign::IsRunAtPoint(int run, const OoFloatArray& point) const {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const double p = i < point.size() ? point[i] : kMissingValue;
    if (!IsNearlyEqual(StoredValue(*factors[i], run), p, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return false;
  }
  return true;
}

// Results are appended and the output lists are not cleared first. With a negative id nothing goes
// into values, so it lines up with the two order lists only when a response is given.
void OoDesign::CollectRunsByStatus(const OoFloatArray& point, int id, const std::map<int, bool>& statuses,
                                   std::vector<double>& values, OoIndex& runOrders, OoIndex& standardOrders) const {
  auto requested = [&statuses](int status) {
    const auto it = statuses.find(status);
    return it != statuses.end() && it->second;
  };
  std::vector<int> taken;
  // Statuses 0, 2 and 4 call for a scan of all rows, filtered by display status. Any other request
  // takes the rows from the preanalysis record, where neither display status nor point validity is
  // tested again.
  if (requested(0) || requested(2) || requested(4)) {
    for (int r = 0; r < static_cast<int>(m_runs.size()); ++r) {
      if (!IsRunAtPoint(r, point)) continue;
      if (!IsRunPointValid(r, false)) continue;
      if (!requested(GetRunDisplayStatus(r, id))) continue;
      taken.push_back(r);
    }
  } else {
    const OoPreanalysis* record = GetPreanalysis(id);
    // A response without a record of its own uses the record of the whole design.
    if (record == nullptr) record = designPreanalysis.get();
    for (int r : record->usedRuns) {
      if (r < 0 || r >= static_cast<int>(m_runs.size())) continue;
      if (IsRunAtPoint(r, point)) taken.push_back(r);
    }
  }
  const OoResponse* response = id >= 0 ? GetResponseById(id) : nullptr;
  for (int r : taken) {
    if (response != nullptr) {
      OoValue value;
      response->GetRunValue(r, value);
      values.push_back(value.ToDouble());
    }
    const int runOrder = GetRunOrder(r);
    runOrders.push_back(runOrder);
    // The lookup takes the run order, not the row index r.
    standardOrders.push_back(GetStdOrderOfRun(runOrder));
  }
}

// ====================================================================== run points

void OoDesign::GetRunPoint(OoFloatArray& out, int run) const {
  out.resize(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) out[i] = StoredValue(*factors[i], run);
}

// A run outside the design gives a full-length point of missing values, so callers can index it by
// factor either way.
OoFloatArray OoDesign::GetRunPointArray(int run) const {
  OoFloatArray point(factors.size(), kMissingValue);
  if (run >= 0 && run < m_runCount) GetRunPoint(point, run);
  return point;
}

// Slot k belongs to runList[k]. An index outside the runs leaves its slot as resize left it: empty
// if new, otherwise with its earlier contents.
void OoDesign::GetRunPoints(OoFloatArrayArray& out, const OoIndex& runList) const {
  out.resize(runList.size());
  for (std::size_t k = 0; k < runList.size(); ++k) {
    const int run = runList[k];
    if (run >= 0 && run < m_runCount) GetRunPoint(out[k], run);
  }
}

// Without a response the values are all missing and copy receives nothing. Otherwise copy is
// appended to, not replaced.
void OoDesign::GetResponseValuesForRuns(OoFloatArray& out, int id, const OoIndex& runList, OoIndex* copy) const {
  out.assign(runList.size(), kMissingValue);
  if (id < 0) return;
  const OoResponse* response = GetResponseById(id);
  for (std::size_t k = 0; k < runList.size(); ++k) {
    OoValue value;
    response->GetRunValue(runList[k], value);
    out[k] = value.ToDouble();
    if (copy != nullptr) copy->push_back(runList[k]);
  }
}

// The result is a design id, not a row: 0 for a centre point, the id of the first matching run, or
// else one more than the largest id searched. With ids 1, 2, 2, 5 and no match it is 6; with no
// runs it is 1.
int OoDesign::FindRunWithPoint(const OoFloatArray& point, int runLimit) const {
  int limit = runLimit == -1 ? m_runCount : runLimit;
  // m_runCount or the caller's limit may exceed the array, which the loop indexes directly.
  limit = std::min(limit, static_cast<int>(m_runs.size()));
  if (IsCentrePoint(point)) return 0;
  int largest = 0;
  for (int r = 0; r < limit; ++r) {
    bool same = true;
    for (std::size_t i = 0; i < factors.size() && same; ++i) {
      const double p = i < point.size() ? point[i] : kMissingValue;
      same = IsNearlyEqual(StoredValue(*factors[i], r), p, kSamePointTolerance, true, kNearlyEqualFloor);
    }
    if (same) return m_runs[static_cast<std::size_t>(r)].designId;
    largest = std::max(largest, m_runs[static_cast<std::size_t>(r)].designId);
  }
  return largest + 1;
}

// ====================================================================== run-set queries

int OoDesign::GetSmallestGroupSize() const {
  // Needed before sizes.begin() is read below, since an empty map has no first entry.
  if (m_runs.empty()) return 0;
  std::map<int, int> sizes;
  for (const OoDesignPointInfo& r : m_runs) ++sizes[GroupOf(*this, r)];
  int smallest = sizes.begin()->second;
  for (const auto& [group, size] : sizes) smallest = std::min(smallest, size);
  return smallest;
}

std::map<int, bool> OoDesign::GetGroupsWithoutData() const {
  std::map<int, bool> empty;
  for (std::size_t r = 0; r < m_runs.size(); ++r) {
    const int group = GroupOf(*this, m_runs[r]);
    // A group starts as without data and turns false at its first response value. try_emplace
    // keeps an existing entry, so later runs cannot set it back to true.
    auto [it, inserted] = empty.try_emplace(group, true);
    (void)inserted;
    if (!it->second) continue;
    for (const auto& response : responses) {
      // A response may hold fewer values than there are runs; rows past its end count as without
      // data.
      if (r < response->size() && !IsMissing((*response)[r])) {
        it->second = false;
        break;
      }
    }
  }
  return empty;
}

// Sorting puts equal ids side by side, so counting the changes is enough. Runs without an id
// together count as one: 3, -32768, 1, 3 gives 3. An empty design counts as 1.
int OoDesign::CountDistinctDesignIds() const {
  if (m_runs.empty()) return 1;
  std::vector<int> ids;
  ids.reserve(m_runs.size());
  for (const OoDesignPointInfo& r : m_runs) ids.push_back(r.designId);
  // -32768 (no id) sorts first; every other id in ascending order.
  std::stable_sort(ids.begin(), ids.end(), [](int a, int b) {
    if (a == kMissingShort || b == kMissingShort) return a == kMissingShort && b != kMissingShort;
    return a < b;
  });
  int count = 1;
  for (std::size_t k = 1; k < ids.size(); ++k)
    if (ids[k] != ids[k - 1]) ++count;
  return count;
}

// Only row indexes are sorted; the runs stay where they are. Ties keep row order, less must be a
// strict ordering, and without runs out is left untouched.
void OoDesign::SortRuns(OoIndex& out, bool (*less)(const OoDesignPointInfo&, const OoDesignPointInfo&)) const {
  if (m_runs.empty()) return;
  out = OoIndex::Identity(m_runs.size());
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    return less(m_runs[static_cast<std::size_t>(a)], m_runs[static_cast<std::size_t>(b)]);
  });
}

// True when the run orders are exactly 0 to n - 1 in any order. After sorting, a gap or duplicate
// shows as a mismatch: 0, 1, 1, 3 fails at position 2.
bool OoDesign::AreRunOrdersComplete() const {
  if (m_runs.empty()) return false;
  if (m_runs.size() == 1) return m_runs[0].runOrder == 0;
  std::vector<int> orders;
  orders.reserve(m_runs.size());
  for (const OoDesignPointInfo& r : m_runs) orders.push_back(r.runOrder);
  std::sort(orders.begin(), orders.end());
  // The max keeps a negative count from becoming a huge unsigned number. A run count below the
  // array size makes n smaller, and the test fails.
  const std::size_t n = std::min(orders.size(), static_cast<std::size_t>(std::max(m_runCount, 0)));
  if (n != orders.size()) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (orders[k] != static_cast<int>(k)) return false;
  return true;
}

bool OoDesign::AreGroupsInRunOrder() const {
  if (groupsSwitchedOff) return true;
  if (std::none_of(factors.begin(), factors.end(), [](const auto& f) { return f->changeClass != kChangeClassEasy; }))
    return true;
  if (m_runs.empty()) return false;
  if (m_runs.size() == 1) return m_runs[0].group == 0;
  // Standard order of the run with each run order, read once.
  std::map<int, int> rowOfOrder;
  for (const OoDesignPointInfo& r : m_runs) rowOfOrder.try_emplace(r.runOrder, r.standardOrder);
  // Starting at -1 forces the first group to be 0 unless it is itself -1. After that a group may
  // repeat or rise by one: 0, 0, 1, 2 passes, while 0, 2 and 0, 1, 0 fail.
  int previous = -1;
  for (int j = 0; j < m_runCount; ++j) {
    const auto it = rowOfOrder.find(j);
    // A run order held by no run: the sequence cannot be read.
    if (it == rowOfOrder.end()) return false;
    // The standard order serves as the index into m_runs, so the check relies on rows being stored
    // in standard order.
    const int row = it->second;
    if (row < 0 || static_cast<std::size_t>(row) >= m_runs.size()) return false;
    const int group = m_runs[static_cast<std::size_t>(row)].group;
    if (group != previous && group != previous + 1) return false;
    previous = group;
  }
  return true;
}

bool OoDesign::IsModelUsableForDesign(const OoUserModel& model) const {
  const int n = static_cast<int>(factors.size());
  for (int i = 0; i < n; ++i) {
    const OoFactor& f = *factors[static_cast<std::size_t>(i)];
    if (f.IsHeldConstant() && model.UsesFactor(i)) return false;
  }
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const OoModelTerm& term = model.GetTerm(t);
    // A term without monomials names no factor and is skipped. One reaching past the last factor
    // cannot be evaluated on this design.
    if (term.GetMonomialCount() > 0 && term.GetLastFactor() >= n) return false;
  }
  return true;
}

OoFloatRange OoDesign::GetCompModelRangeOverRuns(const OoFn& model) const {
  if (!model.IsValid()) return OoFloatRange();
  OoFloatArray values(m_runs.size(), kMissingValue);
  std::vector<OoFloatArray> points;
  std::vector<std::size_t> rows;
  OoFloatArray point;
  for (std::size_t r = 0; r < m_runs.size(); ++r) {
    // Only the ignored row status excludes a run, so verification runs still widen the range.
    if (m_runs[r].rowStatus == kRowIgnored) continue;
    GetRunPoint(point, static_cast<int>(r));
    if (std::any_of(point.begin(), point.end(), [](double v) { return IsMissing(v); })) continue;
    points.push_back(point);
    rows.push_back(r);
  }
  std::vector<double> evaluated(points.size());
  model.EvaluatePoints(points, evaluated);
  // points holds only the runs kept, so rows leads each result back to its run: with run 1
  // skipped, evaluated[1] goes to values[2]. Skipped runs stay missing.
  for (std::size_t i = 0; i < rows.size(); ++i) values[rows[i]] = evaluated[i];
  return OoFloatRange(values);
}

int OoDesign::GetGroupCount(int id, bool allRuns) const {
  std::set<int> groups;
  if (allRuns) {
    for (const OoDesignPointInfo& r : m_runs) groups.insert(GroupOf(*this, r));
  } else {
    const OoPreanalysis* record = GetPreanalysis(id);
    if (record != nullptr) {
      for (int row : record->usedRuns)
        if (row >= 0 && static_cast<std::size_t>(row) < m_runs.size())
          groups.insert(GroupOf(*this, m_runs[static_cast<std::size_t>(row)]));
    }
  }
  // At least one group is reported, even without runs or without a preanalysis record for the id.
  return std::max(1, static_cast<int>(groups.size()));
}

int OoDesign::GetMaxGroup() const {
  if (groupsSwitchedOff) return 0;
  // kMissingInt stands for "no group seen yet", so the first real group is taken as it is, even a
  // negative one.
  int largest = kMissingInt;
  for (const OoDesignPointInfo& r : m_runs) {
    if (r.group == kMissingInt) continue;
    largest = largest == kMissingInt ? r.group : std::max(largest, r.group);
  }
  return largest == kMissingInt ? 0 : largest;
}

double OoDesign::GetGraphToleranceLevel() const {
  if (!graphSettings) return OoMathPrefs::GetToleranceLevel();
  return GetToleranceOrDefault(graphSettings->GetFdsSettings());
}
