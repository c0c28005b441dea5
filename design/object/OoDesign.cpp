/*
 * Creates, empties, copies and swaps whole designs, and answers lookups and small edits on
 * factors, responses, runs, constraints and the reference point. Assign copies values into the
 * objects already held and marks what changed, while TakeContents exchanges the objects themselves
 * and then points the optimization and the models back at this design. Lookups read the factor and
 * response lists and the run array directly; a factor's values sit in its own column, indexed by
 * the same row as the run array. Edits keep dependent state in step: a new factor value raises the
 * values-changed flag, a new transformation moves the goal limits, and new constraints are coded
 * again.
 */
#include "design/object/OoDesign.h"
#include "factors/vocabulary/DesignTypes.h"

#include "design/object/OoDesignDictionary.h"

#include "factors/filters/OoFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "numerics/OoGraphSettingsStore.h"
#include "design/tables/OoConfirmationDataTable.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The product name and major version ("Tessaryn 10"), kept with the document's
// identity texts.
const std::string& GetProductNameWithVersion();

namespace {

// Sets only the first two flags; a third one, if set, stays as it was.
void MarkChanged(OoDataInfo& info) {
  info.SetChangeFlag(1, true);
  info.SetChangeFlag(2, true);
}

// Per factor of other: whether the factor at its place (lists of one length
// only) has both change flags, another run count or another displayed value.
std::vector<bool> FactorsWithOtherValues(const std::vector<std::shared_ptr<OoFactor>>& own,
                                         const std::vector<std::shared_ptr<OoFactor>>& other) {
  // The answer has one entry per factor of other, so Assign can index it after resizing its own
  // list to that length.
  std::vector<bool> changed(other.size(), false);
  // Lists of different length can't be paired by position, so nothing is marked. Going from 3
  // factors to 4 gives four false entries, and the flags then are whatever the copied definitions
  // bring.
  if (own.empty() || own.size() != other.size()) return changed;
  for (std::size_t i = 0; i < own.size(); ++i) {
    const OoFactor& mine = *own[i];
    const OoFactor& theirs = *other[i];
    // A factor that already has both flags counts as changed without looking at its values,
    // because the coming copy of the definition would otherwise overwrite flags nobody has acted
    // on yet. The length test also keeps the loop below inside both columns.
    if ((mine.changeFlag1 && mine.changeFlag2) || mine.size() != theirs.size()) {
      changed[i] = true;
      continue;
    }
    for (std::size_t r = 0; r < mine.size(); ++r) {
      OoValue a, b;
      mine.GetDisplayValue(static_cast<int>(r), a);
      theirs.GetDisplayValue(static_cast<int>(r), b);
      // One differing run settles the factor, so the remaining runs are not read.
      if (!(a == b)) {
        changed[i] = true;
        break;
      }
    }
  }
  return changed;
}

// The same for responses, comparing stored values.
std::vector<bool> ResponsesWithOtherValues(const std::vector<std::shared_ptr<OoResponse>>& own,
                                           const std::vector<std::shared_ptr<OoResponse>>& other) {
  std::vector<bool> changed(other.size(), false);
  if (own.empty() || own.size() != other.size()) return changed;
  for (std::size_t i = 0; i < own.size(); ++i) {
    const OoResponse& mine = *own[i];
    const OoResponse& theirs = *other[i];
    // Works as for factors: flags still waiting to be handled survive the copy, and columns of
    // different length count as different without being compared.
    if ((mine.changeFlag1 && mine.changeFlag2) || mine.size() != theirs.size()) {
      changed[i] = true;
      continue;
    }
    for (std::size_t r = 0; r < mine.size(); ++r) {
      OoValue a, b;
      mine.GetRunValue(static_cast<int>(r), a);
      theirs.GetRunValue(static_cast<int>(r), b);
      if (!(a == b)) {
        changed[i] = true;
        break;
      }
    }
  }
  return changed;
}

// to becomes a copy of from's records. A list to holds alone keeps its storage
// for the copy.
void CopyRecords(std::shared_ptr<std::vector<OoPreanalysis>>& to,
                 const std::shared_ptr<std::vector<OoPreanalysis>>& from) {
  // A null source still gives an empty list, so the target is never null afterwards. The storage
  // is reused only when nobody else holds the list; otherwise a new list is made, and other
  // holders, including from when both were the same list, are not written to.
  if (!from) {
    to = std::make_shared<std::vector<OoPreanalysis>>();
  } else if (to && to != from && to.use_count() == 1) {
    *to = *from;
  } else {
    to = std::make_shared<std::vector<OoPreanalysis>>(*from);
  }
}

}  // namespace

// ====================================================================== construction

OoDesign::OoDesign()
    : constraints(std::make_unique<OoConstraintList>()), codedConstraints(std::make_unique<OoConstraintList>()) {
  // This object and the dictionary stay for the design's lifetime: Clear empties the user model
  // and TakeContents copies into both, so pointers to them remain good.
  userModel = std::make_shared<OoUserModel>();
  // The build parameters: one dictionary per design, kept for its lifetime.
  dictionary = std::make_shared<OoDesignDictionary>();
  // The optimization gets a pointer back to this design, which is why TakeContents makes a new one
  // instead of swapping it. These helpers are made before Clear runs, since Clear empties the user
  // model and the confirmation table.
  optimization = std::make_shared<OoOptimization>(this);
  confirmationTable = std::make_shared<OoConfirmationDataTable>();
  Clear();
}

// The delegated constructor ends in Clear, which sets the study type to none, so the requested
// type is stored only afterwards. SetSize then works with a run count of 0 and makes factors
// without runs.
OoDesign::OoDesign(int studyTypeValue, int factorCount) : OoDesign() {
  studyType = studyTypeValue;
  SetSize(factorCount, 0);
}

// Releases this class's own helpers in a fixed order while the base class still holds the factors,
// the responses and the block factor. The optimization, which points back at this design, is thus
// let go before the data it refers to.
OoDesign::~OoDesign() {
  traits.reset();
  dictionary.reset();
  codedConstraints.reset();
  constraints.reset();
  notes.clear();
  confirmationTable.reset();
  optimization.reset();
  graphColumnsData.reset();
  graphSettings.reset();
}

void OoDesign::Clear() {
  m_runCount = 0;
  studyType = kStudyNone;
  randomizationKind = kRandomizedRuns;
  designType = kDesignNone;
  designSubtype = 0;
  m_runs.clear();
  // A new store is made instead of emptying the old one, so anyone still holding the old settings
  // keeps them unchanged.
  graphSettings = std::make_shared<OoGraphSettingsStore>();
  // Only the run values go; the block factor object and its definition stay, as pointers to it may
  // be held elsewhere.
  blockFactor->clear();
  factors.clear();
  responses.clear();
  userModel->Clear();
  if (optimization) optimization->ClearCriteria();
  RefreshConfirmationTable();
  mixtureGroups.clear();
  notes = "This data file created by " + GetProductNameWithVersion();
  wizardAnswerPath.clear();
  mixtureTotal = 0.0;
  // Both lists are replaced by empty ones, never by null, because other members dereference them
  // without a test.
  constraints = std::make_unique<OoConstraintList>();
  codedConstraints = std::make_unique<OoConstraintList>();
  slackComponent = kNoSlackComponent;
  valuesChanged = false;
  pendingPreparation = false;
  groupsSwitchedOff = false;
  layoutFlag = false;
  referencePoint.clear();
}

// Only the members named here are copied. The constraints, mixture groups, reference point, user
// model, optimization and notes remain this design's own.
void OoDesign::Assign(const OoDesign& other) {
  if (&other == this) return;
  studyType = other.studyType;
  designType = other.designType;
  randomizationKind = other.randomizationKind;
  m_runCount = other.GetRunCount();
  m_runs = other.GetRuns();
  // Definition and values are copied into the existing block factor, so pointers to it stay good
  // and show the new blocks.
  blockFactor->Assign(other.blockFactor->Definition());
  blockFactor->RunValues() = other.blockFactor->RunValues();
  valuesChanged = other.valuesChanged;
  layoutFlag = other.layoutFlag;
  groupsSwitchedOff = other.groupsSwitchedOff;
  pendingPreparation = other.pendingPreparation;

  // Factors and responses whose values differ get both change flags. The copy
  // of the definitions carries other's flags, so the marks are put back after
  // it (one that had both flags keeps them).
  const std::vector<bool> factorChanged = FactorsWithOtherValues(factors, other.factors);
  // The comparison has to come before this line, because the old values are overwritten below.
  // Shrinking drops the surplus factors; growing adds null entries, which the loop fills with
  // copies.
  factors.resize(other.factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i]) {
      factors[i]->Assign(other.factors[i]->Definition());
      factors[i]->RunValues() = other.factors[i]->RunValues();
    } else {
      // A place that had no factor gets a full copy of its own, so the two designs never share a
      // factor object.
      factors[i] = std::make_shared<OoFactor>(*other.factors[i]);
    }
    if (factorChanged[i]) MarkChanged(*factors[i]);
  }

  const std::vector<bool> responseChanged = ResponsesWithOtherValues(responses, other.responses);
  responses.resize(other.responses.size());
  for (std::size_t i = 0; i < responses.size(); ++i) {
    if (responses[i]) {
      // The qualified call assigns the definition part alone; the run values follow separately on
      // the next line.
      responses[i]->OoResponseInfo::Assign(other.responses[i]->Definition());
      responses[i]->RunValues() = other.responses[i]->RunValues();
    } else {
      responses[i] = std::make_shared<OoResponse>(*other.responses[i]);
    }
    if (responseChanged[i]) MarkChanged(*responses[i]);
  }

  CopyRecords(preanalyses, other.preanalyses);
}

// Members are exchanged, not copied, so large run columns move at no cost. Unlike with Assign, a
// pointer to one of this design's old factors or responses still refers to that old object, which
// now belongs to read and goes when read does, unless the holder shares ownership.
void OoDesign::TakeContents(OoDesign& read) {
  if (&read == this) return;
  std::swap(studyType, read.studyType);
  std::swap(randomizationKind, read.randomizationKind);
  std::swap(designType, read.designType);
  std::swap(designSubtype, read.designSubtype);
  std::swap(valuesChanged, read.valuesChanged);
  std::swap(pendingPreparation, read.pendingPreparation);
  std::swap(groupsSwitchedOff, read.groupsSwitchedOff);
  std::swap(blockFactor, read.blockFactor);
  std::swap(factors, read.factors);
  std::swap(responses, read.responses);
  std::swap(preanalyses, read.preanalyses);
  std::swap(designPreanalysis, read.designPreanalysis);
  std::swap(referencePoint, read.referencePoint);
  std::swap(layoutFlag, read.layoutFlag);
  std::swap(designResponse, read.designResponse);
  std::swap(traits, read.traits);
  std::swap(mixtureGroups, read.mixtureGroups);
  std::swap(expectations, read.expectations);
  std::swap(m_runCount, read.m_runCount);
  std::swap(m_runs, read.m_runs);
  std::swap(graphSettings, read.graphSettings);
  std::swap(confirmationTable, read.confirmationTable);
  std::swap(notes, read.notes);
  std::swap(wizardAnswerPath, read.wizardAnswerPath);
  std::swap(slackComponent, read.slackComponent);
  std::swap(mixtureTotal, read.mixtureTotal);
  std::swap(constraints, read.constraints);
  std::swap(codedConstraints, read.codedConstraints);
  std::swap(processFileCoding, read.processFileCoding);
  std::swap(mixtureFileCoding, read.mixtureFileCoding);
  *userModel = *read.userModel;
  *dictionary = *read.dictionary;
  // Made again on first request, for this design.
  graphColumnsData.reset();
  read.graphColumnsData.reset();
  // Built from the contents of read's optimization but tied to this design. It is a new object, so
  // a shared pointer fetched earlier through GetOptimization still refers to the previous one.
  optimization = std::make_shared<OoOptimization>(std::move(*read.optimization), this);

  const OoModelSpace space(this);
  // After the swap the responses here are those that came from read, so their models may still
  // name read as their design. Responses without a computed model, or whose model space names some
  // other design, are left alone.
  auto rebind = [&](OoResponse& response) {
    if (response.GetCompModel() != nullptr && response.GetCompModel()->GetModelSpace().GetDesign() == &read)
      response.BindModelSpace(&space);
  };
  for (const std::shared_ptr<OoResponse>& response : responses) rebind(*response);
  // The design-level response is not in the response list, so it needs its own call.
  rebind(*designResponse);
}

// ====================================================================== factors

int OoDesign::GetFactorCount(bool all) const {
  if (all) return static_cast<int>(factors.size());
  return static_cast<int>(
      std::count_if(factors.begin(), factors.end(), [](const auto& f) { return !f->IsHeldConstant(); }));
}

OoFactor* OoDesign::GetFactor(int index) const {
  OO_ASSERT(index >= -1 && index < static_cast<int>(factors.size()), "factor index out of range");
  return index == -1 ? blockFactor.get() : factors[static_cast<std::size_t>(index)].get();
}

// The caller shares ownership, so the factor stays alive even if it is later removed from the
// list.
std::shared_ptr<OoFactor> OoDesign::GetFactorShared(int index) const {
  OO_ASSERT(index >= -1 && index < static_cast<int>(factors.size()), "factor index out of range");
  return index == -1 ? blockFactor : factors[static_cast<std::size_t>(index)];
}

// Entries are added behind whatever out already holds; a caller wanting only this design's factors
// passes an empty list. The hold flags are cleared in the copies, never in the design.
void OoDesign::GetFactorInfos(std::vector<OoFactorInfo>& out, bool clearHolds) const {
  for (const auto& f : factors) {
    out.push_back(f->Definition());
    if (clearHolds) {
      out.back().heldConstant = false;
      out.back().ignored = false;
    }
  }
}

// The definition carries the change flags along, so the target ends up with the source's flags
// rather than being marked as changed.
void OoDesign::SetFactorInfo(int index, const OoFactor& source) {
  OoFactor& target = *GetFactor(index);
  if (&target == &source) return;
  target.Assign(source.Definition());
  target.RunValues() = source.RunValues();
}

int OoDesign::CountFactorsOfType(int type, bool discreteAsNumeric, bool all) const {
  int count = 0;
  for (const auto& f : factors)
    if (f->GetType(discreteAsNumeric) == type && (all || !f->IsHeldConstant())) ++count;
  return count;
}

int OoDesign::GetComponentCount(bool all) const {
  int count = 0;
  for (const auto& f : factors)
    if (f->IsMixture() && (all || !f->IsHeldConstant())) ++count;
  return count;
}

// Goes by the stored kind and counts held factors too, unlike CountFactorsOfType, which can treat
// discrete factors as numeric and leave held ones out.
bool OoDesign::HasFactorOfType(int type) const {
  return std::any_of(factors.begin(), factors.end(), [type](const auto& f) { return f->kind == type; });
}

bool OoDesign::HasCategoricFactors() const { return HasFactorOfType(kFactorCategoric); }

bool OoDesign::HasMixtureComponents() const {
  return HasFactorOfType(kFactorMixture) || HasFactorOfType(kFactorMixture2);
}

bool OoDesign::HasProcessFactors() const {
  return HasFactorOfType(kFactorNumeric) || HasFactorOfType(kFactorCategoric);
}

bool OoDesign::HasNumericOrMixtureFactors() const { return HasFactorOfType(kFactorNumeric) || HasMixtureComponents(); }

bool OoDesign::IsCombinedMixProcess() const {
  return HasFactorOfType(kFactorMixture) && HasFactorOfType(kFactorMixture2) && HasProcessFactors();
}

bool OoDesign::HasFactorsOfFamily(int code) const {
  switch (code) {
    case 1:
      return HasFactorOfType(kFactorNumeric) && !HasMixtureComponents();
    case 2:
      return HasMixtureComponents();
    case 3:
      return !HasMixtureComponents();
    case 4:
    case 5:
      return HasMixtureComponents() && mixtureGroups.empty();
    default:
      return false;
  }
}

// The two flags are read separately here: a factor that is held constant and also ignored does not
// count. The block factor is judged by IsHeldConstant instead.
bool OoDesign::HasFactorsHeldConstant() const {
  if (blockFactor->IsHeldConstant()) return true;
  return std::any_of(factors.begin(), factors.end(), [](const auto& f) { return f->heldConstant && !f->ignored; });
}

bool OoDesign::AcceptsModel(const OoUserModel& model) const {
  const int n = static_cast<int>(factors.size());
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const OoModelTerm& term = model.GetTerm(t);
    const int last = term.GetLastFactor();  // 0 for the intercept
    // With 3 factors, a term whose last factor is index 3 is refused. The intercept also reports 0
    // as its last factor, so the UsesFactor test is what lets it pass in a design without factors.
    if (last >= n && term.UsesFactor(last)) return false;
    for (int i = 0; i <= last && i < n; ++i) {
      if (term.UsesFactor(i) && factors[static_cast<std::size_t>(i)]->IsHeldConstant()) return false;
    }
  }
  return true;
}

int OoDesign::GetLargestComponent() const {
  int best = -1;
  double bestHigh = 0.0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    if (!f.IsMixture()) continue;
    const double high = f.GetCodedHigh();
    // A later component must exceed the best so far by at least 1e-8. Highs of 0.5, 0.500000001
    // and 0.7 select index 0, keep it, then move to index 2. As the search starts from 0, a
    // component with a high of 0 is never chosen.
    if (high >= bestHigh + 1e-8) {
      bestHigh = high;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void OoDesign::AddFactorLevel(int index, double level) { GetFactor(index)->AddDiscreteLevel(level); }

void OoDesign::RemoveFactorLevel(int index, double level) { GetFactor(index)->RemoveDiscreteLevel(level); }

double* OoDesign::SetFactorValue(int run, int factor, double value, bool runIsRow, bool storedUnits) {
  const int row = CheckRowIndex(run, runIsRow);
  CheckFactorIndex(factor);
  OoFactor& f = *factors[static_cast<std::size_t>(factor)];
  double x = value;
  // The factor's own filter turns a displayed value into the stored coding, so the comparison
  // below is between two stored values.
  if (!storedUnits) x = f.MakeFilter()->FromDisplay(x);
  double& stored = f.at(static_cast<std::size_t>(row));
  // The comparison is exact, without a tolerance, and a NaN on either side counts as a change,
  // even NaN written over NaN. The flag is only raised here; writing the old value back does not
  // lower it.
  if (x != stored || std::isnan(x) || std::isnan(stored)) valuesChanged = true;
  stored = x;
  // Points into the factor's value column, so it must not be kept across a change to the number of
  // runs.
  return &stored;
}

// ====================================================================== responses

int OoDesign::GetResponseIndex(int id) const {
  // An id is not a position: with ids 0, 2 and 3 in the list, id 2 is found at position 1. If an
  // id occurred twice, the first response would win.
  for (std::size_t i = 0; i < responses.size(); ++i)
    if (responses[i]->index == id) return static_cast<int>(i);
  return -1;
}

// Falls back to the design-level response, so a caller that must tell an unknown id from a known
// one uses FindResponseById, which gives null.
OoResponse* OoDesign::GetResponseById(int id) const {
  if (id >= 0) {
    const int i = GetResponseIndex(id);
    if (i >= 0) return responses[static_cast<std::size_t>(i)].get();
  }
  return designResponse.get();
}

OoResponse* OoDesign::FindResponseById(int id) const {
  const int i = GetResponseIndex(id);
  return i >= 0 ? responses[static_cast<std::size_t>(i)].get() : nullptr;
}

std::shared_ptr<OoResponse> OoDesign::GetResponseShared(int id) const {
  const int i = GetResponseIndex(id);
  return i >= 0 ? responses[static_cast<std::size_t>(i)] : nullptr;
}

std::shared_ptr<OoResponseInfo> OoDesign::GetResponseInfoShared(int id) const { return GetResponseShared(id); }

void OoDesign::SetResponseInfo(int index, const OoResponse& source) {
  OoResponse& target = *GetResponse(index);
  if (&target == &source) return;
  target.OoResponseInfo::Assign(source.Definition());
  target.RunValues() = source.RunValues();
}

void OoDesign::SetResponseTransform(int id, const OoTransform& transform) {
  OoResponse* response = FindResponseById(id);
  if (!response) return;
  response->SetTransform(transform);
  // The goal limits of the response's criterion follow the transformation;
  // they are worked out on the original scale.
  if (optimization && !optimization->HasNoCriteria()) {
    // The call returns the scale in force before, and that scale is put back after the limits have
    // been recalculated. The response already has its new transformation by this point.
    const int previous = optimization->SetResponseCriterionScale(id, 1);
    optimization->OnResponseTransformChanged(id, transform);
    optimization->SetResponseCriterionScale(id, previous);
  }
}

bool OoDesign::HasTransformedResponses() const {
  return std::any_of(responses.begin(), responses.end(),
                     [](const auto& r) { return r->GetTransform().kind != kTransformNone; });
}

// ====================================================================== runs

int OoDesign::GetRunOrder(int row) const {
  // The row is tested against both the run count and the length of the run array, so a mismatch
  // between the two can't lead to a read past the end.
  if (row < 0 || row >= m_runCount || static_cast<std::size_t>(row) >= m_runs.size()) return -1;
  return m_runs[static_cast<std::size_t>(row)].runOrder;
}

void OoDesign::SetRunOrder(int row, int runOrder) {
  if (row < 0 || row >= m_runCount || static_cast<std::size_t>(row) >= m_runs.size()) return;
  m_runs[static_cast<std::size_t>(row)].runOrder = runOrder;
}

int OoDesign::GetStdOrderOfRun(int runOrder) const {
  for (const OoDesignPointInfo& r : m_runs)
    if (r.runOrder == runOrder) return r.standardOrder;
  return -1;
}

void OoDesign::SetDesignId(int row, int id) {
  if (row < 0 || row >= m_runCount || static_cast<std::size_t>(row) >= m_runs.size()) return;
  m_runs[static_cast<std::size_t>(row)].designId = id;
}

// The row is trusted here, unlike in SetRunOrder and SetDesignId, which ignore a bad one. Text
// that is the stored comment itself is left alone.
void OoDesign::SetRunComment(int row, const std::string& text) {
  std::string& comment = m_runs[static_cast<std::size_t>(row)].comment;
  if (&comment != &text) comment = text;
}

bool OoDesign::GetRunFactorValues(int run, OoFloatArray& out) const {
  if (run < 0 || run >= m_runCount) return false;
  out.resize(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    // A factor whose column is too short for the run yields the missing value, so out still has
    // one entry per factor. When the run itself is out of range, out is not touched at all.
    out[i] = static_cast<std::size_t>(run) < f.size() ? f[static_cast<std::size_t>(run)] : kMissingValue;
  }
  return true;
}

void OoDesign::GetUsedRunOrders(OoIndex& out, const OoPreanalysis& preanalysis) const {
  out.clear();
  // A row in the record that lies outside the run array throws std::out_of_range, so the record
  // must have been prepared for the present runs.
  for (int row : preanalysis.usedRuns) out.push_back(m_runs.at(static_cast<std::size_t>(row)).runOrder);
}

bool OoDesign::HasIgnoredRuns() const {
  return std::any_of(m_runs.begin(), m_runs.end(), [](const auto& r) { return r.rowStatus == kRowIgnored; });
}

bool OoDesign::HasVerificationRuns() const {
  return std::any_of(m_runs.begin(), m_runs.end(), [](const auto& r) { return r.rowStatus == kRowVerification; });
}

int OoDesign::CheckRowIndex(int run, bool runIsRow) const {
  // The bounds apply to run orders as well as rows. With run orders 3, 0, 4, 1, 2, asking for 4 as
  // a run order gives row 2, asking for it as a row gives 4, and 5 throws either way.
  if (run < 0 || run >= m_runCount)
    throw std::out_of_range(
        (boost::format("Row index %1% is invalid, must be between 0 and %2%.") % run % (m_runCount - 1)).str());
  if (runIsRow) return run;
  for (std::size_t r = 0; r < m_runs.size(); ++r)
    if (m_runs[r].runOrder == run) return static_cast<int>(r);
  return -1;
}

void OoDesign::CheckFactorIndex(int factor) const {
  const int n = static_cast<int>(factors.size());
  if (factor < 0 || factor >= n)
    throw std::out_of_range(
        (boost::format("Factor index %1% is invalid, must be between 0 and %2%.") % factor % (n - 1)).str());
}

// ====================================================================== study and members

int OoDesign::AnalysisFamilyOfStudy(int study) {
  if (IsFactorialStudyType(study)) return kModelKindFactorial;
  if (study == kStudyResponseSurface) return kModelKindPolynomial;
  return kModelKindScheffe;
}

int OoDesign::GetAnalysisFamily() const {
  // Existing traits decide alone; the factors and the study type are consulted only while there
  // are none.
  if (traits) return traits->GetModelKind();
  if (factors.empty()) return AnalysisFamilyOfStudy(studyType);
  const bool components = HasMixtureComponents();
  // This test comes before the numeric one because a factorial study with numeric factors stays
  // factorial. A response surface study with only categoric factors reaches the last line and is
  // factorial too.
  if (studyType == kStudyFactorial && !components) return kModelKindFactorial;
  if (HasFactorOfType(kFactorNumeric) && !components) return kModelKindPolynomial;
  if (components) return kModelKindScheffe;
  return kModelKindFactorial;
}

bool OoDesign::IsFactorialFamily() const {
  if (traits) return traits->IsFactorial();
  return IsFactorialStudyType(studyType);
}

bool OoDesign::HasExtraConstraints() const {
  // Three components and one mixture group allow 2 * 3 + 2 * 1 = 8 constraints, so a ninth counts
  // as extra. Only the number is compared, not what the constraints say.
  const std::size_t expected = 2 * static_cast<std::size_t>(GetComponentCount(true)) + 2 * mixtureGroups.size();
  return constraints->size() > expected;
}

void OoDesign::SetConstraints(const std::vector<OoConstraint>& list) {
  *constraints = OoConstraintList(list);
  // The coded list is derived from the entered one and is what GetCheckConstraints hands out, so
  // it has to be rebuilt whenever the entered list is replaced.
  RecodeConstraints();
}

void OoDesign::CodeConstraints(const std::vector<OoConstraint>& in, OoConstraintList& out) const {
  std::vector<std::pair<double, double>> pairs;
  pairs.reserve(factors.size());
  // One coding map per factor, in list order with held factors included, from the factor's default
  // coding and the actual units.
  for (const auto& f : factors) pairs.push_back(f->GetCodingMap(f->GetDefaultCoding(), kCodingActual));
  // The conversion works on a copy, so the entered constraints keep their actual units and out is
  // replaced only once the whole list is converted.
  OoConstraintList coded(in);
  for (OoConstraint& c : coded) c.ChangeCoding(pairs);
  out = std::move(coded);
}

// ====================================================================== reference point

void OoDesign::GetReferencePoint(OoFloatArray& out, bool all) const {
  out = referencePoint;
  if (all) return;
  // Runs from the back so that an erase doesn't shift entries still to be visited. With factors 1
  // and 3 of four held, entry 3 goes first, then entry 1, leaving entries 0 and 2. The smaller of
  // the two sizes covers a point that is empty or shorter than the factor list.
  for (std::size_t i = std::min(factors.size(), out.size()); i-- > 0;)
    if (factors[i]->IsHeldConstant()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
}

void OoDesign::SetReferencePoint(const OoFloatArray& values) {
  // A full-length point is stored as given, including its entries for held factors; an empty one
  // clears the reference point.
  if (values.size() == factors.size() || values.empty()) {
    if (&values != &referencePoint) referencePoint = values;
    return;
  }
  // With four factors and the second held, (5, 7, 9) becomes (5, 0, 7, 9), and (5, 7) becomes (5,
  // 0, 7, 0). Values left over at the end are dropped. The new point is built apart, since values
  // may be the stored reference point itself.
  OoFloatArray point(factors.size(), 0.0);
  std::size_t next = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i]->IsHeldConstant()) continue;
    if (next < values.size()) point[i] = values[next++];
  }
  referencePoint = std::move(point);
}

// ====================================================================== free functions

bool LessByDesignId(const OoDesignPointInfo& a, const OoDesignPointInfo& b) {
  return a.designId == kMissingShort || a.designId < b.designId;
}

bool LessByRunOrder(const OoDesignPointInfo& a, const OoDesignPointInfo& b) { return a.runOrder < b.runOrder; }

// The result refers to the caller's own string, so it lives only as long as that string and
// changes with the next call that uses it.
const std::string& FormatByFilter(const OoRef<OoFilter>& filter, std::string& out, double value) {
  out = filter->FormatValue(value);
  return out;
}
