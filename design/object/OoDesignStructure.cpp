// The edits that change the shape of a design: how many factors, responses,
// runs and blocks it has. Each keeps every value column at the run count and
// one preanalysis record per response; new runs are appended, so a run's
// standard order stays equal to its row.
#include "design/object/OoDesign.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

std::string NumberedName(const char* pattern, const std::string& text, int number) {
  // Large enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the
  // terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", number);
  // The pattern is compared, not used as a format, so a third pattern would come out as "Block n".
  // The text matters only for "%s %d".
  std::string out = pattern;
  // pattern is "%s %d" or "Block %d"
  if (out == "%s %d") return text + " " + buffer;
  return "Block " + std::string(buffer);
}

// "Block 1" .. "Block n".
OoStringArray BlockLabels(int n) {
  // Labels count from 1 while the block column counts from 0: a run with value 0 is in "Block 1".
  OoStringArray names;
  for (int i = 1; i <= n; ++i) names.push_back(NumberedName("Block %d", "", i));
  return names;
}

void ResetColumn(OoFloatArray& column, int n) {
  // Every earlier value is lost, even when the length does not change; a negative n gives an empty
  // column.
  column.assign(static_cast<std::size_t>(std::max(n, 0)), kMissingValue);
}

// Inserts count copies of value at position (clipped to the end).
void InsertValues(OoFloatArray& column, int position, int count, double value) {
  // Keeps a negative count from turning into a huge size in the cast below.
  if (count <= 0) return;
  const auto at = std::min(static_cast<std::size_t>(std::max(position, 0)), column.size());
  column.insert(column.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), value);
}

// A zero coefficient for factor i in every constraint; a constraint whose
// coefficients end before i is padded with zeros through i.
void InsertConstraintFactor(std::vector<OoConstraint>& list, int i) {
  // With i = 1, {2, 3} becomes {2, 0, 3}; with i = 4 it becomes {2, 3, 0, 0, 0}. i must not be
  // negative.
  const auto at = static_cast<std::size_t>(i);
  for (OoConstraint& c : list) {
    if (c.size() <= at)
      c.resize(at + 1, 0.0);
    else
      c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), 0.0);
  }
}

void MarkChanged(OoDataInfo& info) {
  info.SetChangeFlag(1, true);
  info.SetChangeFlag(2, true);
}

}  // namespace

// ====================================================================== sizing

void OoDesign::SetSize(int factorCount, int responseCount) {
  // Lays the design out anew at the current run count: constraints, run records, column values and
  // preanalysis records start over. Factor and response objects that already exist are kept and
  // only emptied, so pointers held to them stay valid.
  constraints->clear();
  codedConstraints->clear();

  m_runs.assign(static_cast<std::size_t>(std::max(m_runCount, 0)), OoDesignPointInfo());

  blockFactor->resize(static_cast<std::size_t>(std::max(m_runCount, 0)));
  blockFactor->MakeCategoric(0, true);

  factors.resize(static_cast<std::size_t>(std::max(factorCount, 0)));
  for (std::size_t i = 0; i < factors.size(); ++i) {
    // Growing the list leaves null pointers in the new places; they have to be filled before the
    // column is reset.
    if (!factors[i]) factors[i] = std::make_shared<OoFactor>();
    ResetColumn(*factors[i], m_runCount);
    factors[i]->index = static_cast<int>(i);
  }

  responses.resize(static_cast<std::size_t>(std::max(responseCount, 0)));
  for (std::size_t j = 0; j < responses.size(); ++j) {
    if (!responses[j]) responses[j] = std::make_shared<OoResponse>();
    ResetColumn(*responses[j], m_runCount);
    responses[j]->index = static_cast<int>(j);
  }

  // A new list rather than a resized one, because Assign lets designs share the list; another
  // design holding the old one keeps its records.
  preanalyses = std::make_shared<std::vector<OoPreanalysis>>(responses.size());
  designPreanalysis = std::make_shared<OoPreanalysis>();

  for (int r = 0; r < m_runCount; ++r) {
    OoDesignPointInfo& run = m_runs[static_cast<std::size_t>(r)];
    run.standardOrder = r;
    run.runOrder = r;
    // Design ids start at 1 and are all different here, so no two runs count as replicates.
    run.designId = r + 1;
    (*blockFactor)[static_cast<std::size_t>(r)] = 0.0;
  }
}

// Discards all run data, even when n equals the present count. To add or drop runs and keep the
// other values, use InsertRuns or DeleteRuns.
void OoDesign::SetRunCount(int n) {
  m_runCount = std::max(n, 0);
  m_runs.assign(static_cast<std::size_t>(m_runCount), OoDesignPointInfo());
  blockFactor->resize(static_cast<std::size_t>(m_runCount));
  for (auto& f : factors) ResetColumn(*f, m_runCount);
  for (auto& r : responses) ResetColumn(*r, m_runCount);
  for (int r = 0; r < m_runCount; ++r) {
    OoDesignPointInfo& run = m_runs[static_cast<std::size_t>(r)];
    run.standardOrder = r;
    run.runOrder = r;
    run.designId = r + 1;
    (*blockFactor)[static_cast<std::size_t>(r)] = 0.0;
  }
}

// ====================================================================== factors

void OoDesign::InsertFactors(int position, int count) {
  if (count <= 0) return;
  const auto p = std::min(static_cast<std::size_t>(std::max(position, 0)), factors.size());
  // The new places are null until the loop below fills them, so nothing that walks the factors may
  // be called before that.
  factors.insert(factors.begin() + static_cast<std::ptrdiff_t>(p), static_cast<std::size_t>(count), nullptr);

  // Edited as a copy and handed over once the factors exist. {5, 7} with one factor inserted at 1
  // becomes {5, 0, 7}; an empty point with two inserted at 3 becomes five zeros.
  OoFloatArray point = referencePoint;
  if (p > point.size())
    point.resize(p + static_cast<std::size_t>(count), 0.0);
  else
    InsertValues(point, static_cast<int>(p), count, 0.0);

  for (std::size_t i = p; i < p + static_cast<std::size_t>(count); ++i) {
    auto factor = std::make_shared<OoFactor>();
    factor->SetNumericRange(-1.0, 1.0);
    ResetColumn(*factor, m_runCount);
    factors[i] = std::move(factor);
  }
  SetReferencePoint(point);

  // Goes upwards because each insertion moves the later factors by one, which leaves the next new
  // factor at i + 1.
  for (std::size_t i = p; i < p + static_cast<std::size_t>(count); ++i) {
    userModel->InsertFactor(static_cast<int>(i));
    InsertConstraintFactor(*constraints, static_cast<int>(i));
  }
  // Restores the rule that a factor's id is its position, which the insertion broke for every
  // factor behind it.
  for (std::size_t i = 0; i < factors.size(); ++i) factors[i]->index = static_cast<int>(i);

  graphColumnsData.reset();
  if (optimization) optimization->InsertFactors(static_cast<int>(p), count);
  // The coded constraints are derived from the plain ones, so this has to follow the zero
  // coefficients added above.
  RecodeConstraints();
  RefreshSpacePointTypes();
  CheckSimulatedResponses();
  graphColumnsData.reset();
}

bool OoDesign::DeleteFactors(int position, int count) {
  const int n = static_cast<int>(factors.size());
  // Clipped at both ends rather than moved: position -1 with count 2 removes factor 0 alone. A
  // range with nothing in it still returns true.
  const int first = std::max(position, 0);
  const int last = std::min(position + count, n);  // one past the last removed
  if (first >= last) return true;

  // Runs from the back so that removing one factor does not shift the indices of those still to
  // go.
  for (int i = last - 1; i >= first; --i) {
    userModel->RemoveTermsWithFactor(i);
    userModel->RemoveFactor(i);
    ::RemoveFactor(*constraints, i, false);
    for (auto& r : responses) r->ResetModels();
  }

  factors.erase(factors.begin() + first, factors.begin() + last);
  if (optimization) optimization->DeleteFactors(first, last - first);
  // The reference point loses the same entries, so that every later factor
  // keeps its own value.
  if (static_cast<std::size_t>(first) < referencePoint.size())
    referencePoint.Erase(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));

  for (auto& run : m_runs)
    if (run.rowStatus == kRowIgnored) run.rowStatus = kRowNormal;

  PrepareAllAnalyses();
  for (std::size_t i = 0; i < factors.size(); ++i) factors[i]->index = static_cast<int>(i);

  RecodeConstraints();
  RefreshSpacePointTypes();
  CheckSimulatedResponses();
  graphColumnsData.reset();
  return true;
}

// The factors stay in the design with their columns and indices; only the model terms using them
// go, first from the traits' design model and then from the user model. The range is not clipped
// here, so it must name existing factors.
bool OoDesign::IgnoreFactors(int position, int count) {
  if (traits != nullptr) {
    if (OoUserModel* designModel = traits->GetDesignModel()) {
      // Works on a copy and gives it back through SetDesignModel, so the traits receive the
      // finished model in one step.
      OoUserModel kept = *designModel;
      for (int i = position + count - 1; i >= position; --i) kept.RemoveTermsWithFactor(i);
      traits->SetDesignModel(kept);
    }
  }
  return RemoveFactorTerms(position, count);
}

bool OoDesign::RemoveFactorTerms(int position, int count) {
  for (int i = position + count - 1; i >= position; --i) {
    userModel->RemoveTermsWithFactor(i);
    // Only responses whose model uses the factor lose their models, whereas DeleteFactors resets
    // those of every response.
    for (auto& r : responses)
      if (r->GetModel().UsesFactor(i)) r->ResetModels();
  }
  RecodeConstraints();
  for (auto& run : m_runs)
    if (run.rowStatus == kRowIgnored) run.rowStatus = kRowNormal;
  PrepareAllAnalyses();
  return true;
}

// ====================================================================== responses

void OoDesign::InsertResponses(int position, int count, bool addCriteria) {
  if (count <= 0) return;
  // Ids are separate from positions: responses already present keep theirs wherever the new ones
  // go in. The list is sorted because both the search for a gap and lower_bound below rely on it.
  std::vector<int> used;
  for (const auto& r : responses) used.push_back(r->index);
  std::sort(used.begin(), used.end());

  const auto p = std::min(static_cast<std::size_t>(std::max(position, 0)), responses.size());
  responses.insert(responses.begin() + static_cast<std::ptrdiff_t>(p), static_cast<std::size_t>(count), nullptr);
  // Clipped on its own, since a preanalysis list shorter than the responses would otherwise be
  // given a position past its end.
  const auto q = std::min(p, preanalyses->size());
  preanalyses->insert(preanalyses->begin() + static_cast<std::ptrdiff_t>(q), static_cast<std::size_t>(count),
                      OoPreanalysis());

  const std::size_t end = p + static_cast<std::size_t>(count);
  for (std::size_t k = p; k < end; ++k) {
    auto response = std::make_shared<OoResponse>();
    ResetColumn(*response, m_runCount);

    // The smallest id not in use.
    int id = static_cast<int>(used.size());
    // In a sorted list without gaps entry j equals j, so the first larger entry marks a free id:
    // {0, 1, 3} gives 2. With {0, 1, 2} no gap is found and the size, 3, is used.
    for (std::size_t j = 0; j < used.size(); ++j) {
      if (static_cast<int>(j) < used[j]) {
        id = static_cast<int>(j);
        break;
      }
    }
    // Recorded at once and in order, so that the next new response does not get the same id.
    used.insert(std::lower_bound(used.begin(), used.end(), id), id);
    response->index = id;
    responses[k] = response;

    // Traits of the design's family, with its mixture groups.
    if (std::unique_ptr<OoAnalysisTraits> family = MakeAnalysisTraits(GetAnalysisFamily(), -1)) {
      family->SetComponentGroups(mixtureGroups);
      family->SetHasFreeGroups(std::any_of(mixtureGroups.begin(), mixtureGroups.end(),
                                           [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
      response->SetAnalysisTraits(*family);
    }

    // A unique name; the first new response does not look at the later new ones.
    auto taken = [&](const std::string& name) {
      for (std::size_t j = 0; j < responses.size(); ++j) {
        if (j == k || !responses[j]) continue;
        if (k == p && j > k && j < end) continue;
        if (responses[j]->name == name) return true;
      }
      return false;
    };
    if (taken(response->name)) {
      const std::string base = response->name;
      std::string candidate;
      // Each try adds its number to the base name, giving "X 2" and then "X 3", not "X 2 3". It
      // ends because only finitely many names are taken.
      for (int number = 2;; ++number) {
        candidate = NumberedName("%s %d", base, number);
        if (!taken(candidate)) break;
      }
      response->name = candidate;
    }
  }
  if (addCriteria && optimization) optimization->AddResponseCriteria(static_cast<int>(p), count, true);
  graphColumnsData.reset();
}

// The remaining responses keep their ids, so a removed id leaves a gap that InsertResponses fills
// again: after deleting 1 from 0, 1, 2, the next new response gets 1.
bool OoDesign::DeleteResponses(int position, int count, bool updateOptimization) {
  const int n = static_cast<int>(responses.size());
  const int first = std::max(position, 0);
  const int last = std::min(position + count, n);
  // Before the responses go: the criteria are found by the ids they hold.
  if (updateOptimization && optimization && first < last) optimization->DeleteResponses(first, last - first);
  if (first < last) responses.erase(responses.begin() + first, responses.begin() + last);
  const int m = static_cast<int>(preanalyses->size());
  // The preanalysis list is clipped by its own length, so a shorter one loses only the records it
  // has.
  const int pLast = std::min(position + count, m);
  if (first < pLast) preanalyses->erase(preanalyses->begin() + first, preanalyses->begin() + pLast);
  graphColumnsData.reset();
  return true;
}

// ====================================================================== runs

bool OoDesign::InsertRuns(int position, int count, bool markChanged) {
  if (count <= 0) return true;
  const auto p = std::min(static_cast<std::size_t>(std::max(position, 0)), m_runs.size());
  // The new runs are executed after all existing ones, wherever their rows go: with 8 runs before,
  // they get run orders 8, 9 and so on.
  const int oldCount = m_runCount;
  m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(p), static_cast<std::size_t>(count), OoDesignPointInfo());

  InsertValues(*blockFactor, static_cast<int>(p), count, 0.0);
  if (markChanged) MarkChanged(*blockFactor);
  for (auto& f : factors) {
    InsertValues(*f, static_cast<int>(p), count, kMissingValue);
    if (markChanged) MarkChanged(*f);
  }
  for (auto& r : responses) {
    r->InsertRuns(static_cast<int>(p), count);
    // Overwrites the inserted entries, so the new runs read as missing whatever the response's own
    // insertion put there.
    for (std::size_t k = p; k < p + static_cast<std::size_t>(count) && k < r->size(); ++k) (*r)[k] = kMissingValue;
    if (markChanged) MarkChanged(*r);
  }

  int group = 0;
  int secondGroup = 0;
  const bool hardToChange = !groupsSwitchedOff && std::any_of(factors.begin(), factors.end(), [](const auto& f) {
    return f->changeClass != kChangeClassEasy;
  });
  // When some factor is not easy to change, the new runs together form one group of their own
  // instead of joining an existing one: groups 0, 0, 1, 1 give group 2.
  if (hardToChange) {
    int largest = 0;
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
      // The new records are already in the array with the default group 0 and must not take part
      // in the search.
      if (r >= p && r < p + static_cast<std::size_t>(count)) continue;
      const int g = m_runs[r].group;
      if (g != kMissingInt) largest = std::max(largest, g);
    }
    group = largest + 1;
    secondGroup = 1;
  }

  for (int k = 0; k < count; ++k) {
    OoDesignPointInfo& run = m_runs[p + static_cast<std::size_t>(k)];
    run.group = group;
    run.secondGroup = secondGroup;
    run.runOrder = oldCount + k;
    // Rows behind the insertion are not renumbered here, so the match of standard order and row
    // rests on inserting at the end.
    run.standardOrder = static_cast<int>(p) + k;
    run.designId = 0;
  }
  m_runCount += count;
  return true;
}

bool OoDesign::DeleteRuns(int position, int count) {
  // A negative position removes nothing and is not clipped to 0 as in InsertRuns; the result is
  // true all the same.
  if (position < 0 || count <= 0 || static_cast<std::size_t>(position) >= m_runs.size()) return true;
  const std::size_t p = static_cast<std::size_t>(position);
  // Limited to the rows that exist: with 10 runs, position 8 and count 5 remove 2. All columns
  // below use this number, so they stay equally long.
  const std::size_t removed = std::min(static_cast<std::size_t>(count), m_runs.size() - p);
  m_runs.Erase(p, removed);
  blockFactor->Erase(p, removed);
  for (auto& f : factors) f->Erase(p, removed);
  for (auto& r : responses) r->RemoveRuns(position, static_cast<int>(removed));
  m_runCount -= static_cast<int>(removed);
  // Only the standard order is closed up. Run orders keep their gaps: removing the run with order
  // 1 from 0, 1, 2, 3 leaves 0, 2, 3.
  for (std::size_t r = p; r < m_runs.size(); ++r) m_runs[r].standardOrder = static_cast<int>(r);
  return true;
}

// ====================================================================== blocks

void OoDesign::SetBlockCount(int n) {
  // Has to be a copy, because MakeCategoricNamed replaces the levels while the old labels are
  // still needed below.
  const OoChoiceList old = blockFactor->levels;
  if (blockFactor->name.empty()) blockFactor->name = "Block";
  const OoStringArray names = BlockLabels(n);
  blockFactor->MakeCategoricNamed(n, names);
  const int oldCount = old.Count();
  // Typed names of blocks that remain stay; a label past the new count would
  // name no block and is dropped.
  for (int i = 0; i < oldCount && i < n; ++i) {
    const std::string label = old.LabelAt(i);
    // A label equal to a default name is not carried over, as it could end up twice. From "Mon",
    // "Block 2" and a new count of 3 come "Mon", "Block 2", "Block 3".
    if (label.empty() || std::find(names.begin(), names.end(), label) != names.end()) continue;
    const int oldId = old.IdAt(i);
    // The level's old id is kept when it lies between 0 and the old count; any other gives way to
    // the position.
    blockFactor->SetLevel(i, label, (oldId >= 0 && oldId <= oldCount) ? oldId : i);
  }
  blockFactor->FixTwoLevelContrast();
}

// The labels are read after the level is gone and used to rebuild the list, so the remaining
// blocks keep their typed names.
void OoDesign::RemoveBlock(int block) {
  blockFactor->RemoveLevel(block);
  const OoChoiceList kept = blockFactor->levels;
  OoStringArray names;
  for (int i = 0; i < kept.Count(); ++i) names.push_back(kept.LabelAt(i));
  blockFactor->MakeCategoricNamed(blockFactor->GetLevelCount(), names);
}

// Not a plain query: when every block has a label it adds one. With 3 labels and 3 blocks the
// count becomes 4 and the result is 3.
int OoDesign::FindFreeBlock() {
  const OoChoiceList& labels = blockFactor->levels;
  const int k = GetBlockCount();
  if (labels.Count() == k) {
    // labels refers to the levels that this call rewrites, so it is not read again afterwards.
    SetBlockCount(k + 1);
    return k;
  }
  const int known = std::min(k, labels.Count());
  // An id that differs from its position marks the block as free; the bound keeps the search
  // within both the blocks and the labels.
  for (int i = 0; i < known; ++i)
    if (labels.IdAt(i) != i) return i;
  // Blocks past the labels have no name yet: the first of them is free.
  return known;
}

// A run outside the column is ignored without notice. The block number is stored unchecked and
// does not raise the block count.
void OoDesign::SetRunBlock(int run, int block) {
  if (run >= 0 && static_cast<std::size_t>(run) < blockFactor->size())
    (*blockFactor)[static_cast<std::size_t>(run)] = block;
}

// ====================================================================== constraints and derived data

void OoDesign::UpdateBoundConstraints() {
  // Sees to it that each factor has a lower and an upper bound constraint matching its range: for
  // the second factor with range 10 to 50, one on {0, 1} of at least 10 and one of at most 50.
  // Only the plain constraints change, so the coded ones are out of step until RecodeConstraints
  // runs.
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    bool hasAtLeast = false;
    bool hasAtMost = false;
    for (OoConstraint& c : *constraints) {
      // Only a coefficient of exactly 1 with zeros elsewhere counts as a bound. A constraint such
      // as 2x or x + y is left as it is and does not keep a bound from being added.
      if (c.GetCoefficient(static_cast<std::ptrdiff_t>(i)) != 1.0) continue;
      bool single = true;
      for (std::size_t j = 0; j < c.size() && single; ++j)
        if (j != i && c[j] != 0.0) single = false;
      if (!single) continue;
      if (c.sign == 1.0) {
        c.SetAtLeast(f.low);
        hasAtLeast = true;
      } else if (c.sign == -1.0) {
        c.SetAtMost(f.high);
        hasAtMost = true;
      }
    }
    // Added after the loop over the constraints, since growing the vector inside it would
    // invalidate the iterators.
    if (!hasAtLeast) {
      OoConstraint c;
      c.SetCoefficient(i, 1.0);
      c.SetAtLeast(f.low);
      constraints->push_back(std::move(c));
    }
    if (!hasAtMost) {
      OoConstraint c;
      c.SetCoefficient(i, 1.0);
      c.SetAtMost(f.high);
      constraints->push_back(std::move(c));
    }
  }
}

bool OoDesign::RecodeConstraints() {
  // Cleared before the early return, so a design without constraints does not keep old coded ones.
  // False means there was nothing to code, not a failure.
  codedConstraints->clear();
  if (constraints->empty()) return false;
  CodeConstraints(*constraints, *codedConstraints);
  return true;
}

void OoDesign::ResetDerivedData() {
  RecodeConstraints();
  RefreshSpacePointTypes();
  CheckSimulatedResponses();
  graphColumnsData.reset();
}

void OoDesign::RefreshSpacePointTypes() {
  std::map<int, int> types;
  for (std::size_t r = 0; r < m_runs.size(); ++r) {
    // The map is reused for every run, which works because SetPointTypes stores a copy; an empty
    // map would become {0: -1} there.
    GetSpacePointTypes(types, static_cast<int>(r));
    m_runs[r].SetPointTypes(types);
  }
}

// A simulated response whose simulation no longer matches the design is turned into a normal one,
// and the user is told its position counted from 1.
void OoDesign::CheckSimulatedResponses() {
  for (std::size_t i = 0; i < responses.size(); ++i) {
    // Looked up by id, which need not equal the position i. An unknown id yields the design-level
    // response, so the pointer is used without a null test.
    OoResponse* response = GetResponseById(responses[i]->index);
    if (!response->IsSimulated() || SimulationMatchesDesign(*response)) continue;
    response->ResetSimulation();
    response->SetResponseType(kResponseNormal);
    QueueMessage(kMsgEquationModelDeleted, static_cast<int>(i) + 1);
    ShowQueuedError();
  }
}

bool OoDesign::ResetAllModels() {
  for (auto& r : responses) r->ResetModels();
  PrepareAllAnalyses();
  RecodeConstraints();
  return true;
}

void OoDesign::ClearBuildSettings(bool keepMixtureGroups) {
  blockFactor->heldConstant = false;
  for (auto& f : factors) f->heldConstant = false;
  // Treats the leading factors as the mixture components, with their count limited to the factors
  // that exist.
  const std::size_t c = std::min(static_cast<std::size_t>(GetComponentCount(true)), factors.size());
  for (std::size_t i = 0; i < c; ++i) factors[i]->SetMixtureScales(0.0, 0.0, 0.0);
  if (!keepMixtureGroups) mixtureGroups.clear();
}

void OoDesign::FixEstimationMethods() {
  for (std::size_t i = 0; i < responses.size(); ++i) {
    OoResponse& r = *responses[i];
    if (r.GetEstimationMethod() == 0) {
      // The record is found by the response's position, not its id. A response with a negative id,
      // or one past the end of the list, takes the design-level record.
      const OoPreanalysis& record = (r.index < 0 || i >= preanalyses->size()) ? *designPreanalysis : (*preanalyses)[i];
      r.SetEstimationMethod(record.GetComputeMode(), false);
    }
    // A design of categoric factors only is analysed as a factorial.
    const OoAnalysisTraits* own = r.GetAnalysisTraits();
    // Traits already of kind 3 are left alone, so repeated calls do not rebuild them.
    if (!HasNumericOrMixtureFactors() && (!own || own->GetModelKind() != 3)) r.RebuildAnalysisTraits(3);
  }
}

void OoDesign::SetUserModel(const OoUserModel& model) {
  // Assigns into the existing object, so other holders of the pointer see the new model. The test
  // skips the copy when the design's own model is passed in.
  if (&model != userModel.get()) *userModel = model;
}
