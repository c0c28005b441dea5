/*
 * Holds what an optimization needs to know about one factor, response, propagated error or
 * standard error: a model to evaluate at a point and a goal to score the result. The Set...Model
 * methods choose the kind and fit the goal to the data range, after which GetDesirability
 * evaluates the model and scores it. Two goals are kept in step through ConvertGoal: goal, used
 * for scoring, and displayGoal, which may be in another coding or scale. Factor models and
 * interval end models can be made late, so copying, moving and reading from several threads all
 * have to respect the pending markers.
 */
#include "optimization/OoOptiCriterion.h"

#include "analysis/regression/OoHouseDecomposition.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoFnLinearXY.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Sets the response scale mode for the life of the object.
class ScaleModeScope {
 public:
  // The mode is shared state outside this object, so the old value is kept and restored even when
  // evaluation throws. Nested scopes unwind in the right order.
  explicit ScaleModeScope(int mode) : previous(SetResponseScaleMode(mode)) {}
  ~ScaleModeScope() { SetResponseScaleMode(previous); }
  ScaleModeScope(const ScaleModeScope&) = delete;
  ScaleModeScope& operator=(const ScaleModeScope&) = delete;

 private:
  int previous;
};

std::shared_ptr<OoIntervalEndPointModel> NewEndModel(int end) {
  auto m = std::make_shared<OoIntervalEndPointModel>();
  m->SetEndSelector(end);
  m->SetSideFlag(1);
  return m;
}

// The end argument counts only when there is no source; a copy keeps the end and the sides it
// already had.
std::shared_ptr<OoIntervalEndPointModel> CopyEndModel(const std::shared_ptr<OoIntervalEndPointModel>& source, int end) {
  return source ? std::make_shared<OoIntervalEndPointModel>(*source) : NewEndModel(end);
}

// Code 4 is let through along with 0, so a pair reported with it is still transformed.
bool DomainError(int code) { return code != 0 && code != 4; }

bool BothSet(const OoFloatRange& r) { return !IsMissing(r.low) && !IsMissing(r.high); }

bool HasLimit(const OoFloatRange& r) { return !IsMissing(r.low) || !IsMissing(r.high); }

bool SameRange(const OoFloatRange& a, const OoFloatRange& b) {
  return IsNearlyEqual(a.low, b.low, 3e-12) && IsNearlyEqual(a.high, b.high, 3e-12);
}

// The data range of a goal moved from previous to range (a value of the
// data changed): a limit still at the end of the old range it was offered
// from moves with that end; limits the user typed stay where they are.
void FollowDataRange(OoOptiGoal& g, const OoFloatRange& previous, const OoFloatRange& range) {
  // With an old range of 0 to 10, limits of 0 to 8 and a new range of 2 to 12, the low limit
  // follows to 2 and the high limit stays at 8.
  OoFloatRange limits = g.GetLimits();
  if (!IsMissing(limits.low) && IsNearlyEqual(limits.low, previous.low, 3e-12)) limits.low = range.low;
  if (!IsMissing(limits.high) && IsNearlyEqual(limits.high, previous.high, 3e-12)) limits.high = range.high;
  g.SetLimitPair(limits);
}

// An open limit stays open, because a missing value must not go through the transformation as if
// it were a number.
double Image(const OoTransform& t, double x) { return IsMissing(x) ? kMissingValue : t.Transform(x); }

OoFloatRange ImagePair(const OoTransform& t, const OoFloatRange& r) {
  return OoFloatRange(Image(t, r.low), Image(t, r.high));
}

int SwapMaxMin(int kind) {
  if (kind == kGoalMaximize) return kGoalMinimize;
  if (kind == kGoalMinimize) return kGoalMaximize;
  return kind;
}

}  // namespace

// ====================================================================== life

OoOptiCriterion::OoOptiCriterion() { Reset(); }

OoOptiCriterion::OoOptiCriterion(const OoOptiCriterion& other) { Assign(other); }

OoOptiCriterion& OoOptiCriterion::operator=(const OoOptiCriterion& other) {
  Assign(other);
  return *this;
}

OoOptiCriterion::OoOptiCriterion(OoOptiCriterion&& other) noexcept { Take(other); }

OoOptiCriterion& OoOptiCriterion::operator=(OoOptiCriterion&& other) noexcept {
  Take(other);
  return *this;
}

OoOptiCriterion::~OoOptiCriterion() = default;

// Kind, index and both goals are left as they are; the Set...Model methods assign kind and index
// when the criterion is used again.
void OoOptiCriterion::Reset() {
  response.reset();
  factor.reset();
  SetModel(nullptr);
  included = true;
  notInModel = false;
  discreteNumeric = false;
  storedNotInModel = false;
  curvatureAdjusted = false;
  intervalsOffered = false;
  SetEndModelsPending();
}

// Dropping the old models and raising the flag postpones the cost of new ones until MakeEndModels
// runs.
void OoOptiCriterion::SetEndModelsPending() {
  lowModel.reset();
  highModel.reset();
  endModelsPending.store(true, std::memory_order_release);
}

void OoOptiCriterion::MakeEndModels() const {
  // A criterion read from two threads at once makes its end-point models once.
  static std::mutex making;
  const std::lock_guard<std::mutex> lock(making);
  // Tested again under the lock: a thread that waited here would otherwise replace models the
  // first thread may already be using.
  if (!endModelsPending.load(std::memory_order_acquire)) return;
  lowModel = NewEndModel(0);
  highModel = NewEndModel(1);
  // Cleared last, so a thread that reads the flag as false with acquire order also sees both
  // pointers.
  endModelsPending.store(false, std::memory_order_release);
}

void OoOptiCriterion::AssignFlags(const OoOptiCriterion& other) noexcept {
  index = other.index;
  kind = other.kind;
  factorType = other.factorType;
  notInModel = other.notInModel;
  included = other.included;
  discreteNumeric = other.discreteNumeric;
  storedNotInModel = other.storedNotInModel;
  curvatureAdjusted = other.curvatureAdjusted;
}

void OoOptiCriterion::Assign(const OoOptiCriterion& other) {
  if (&other == this) return;
  AssignFlags(other);
  // The response and factor records are shared with other, whereas the model below is cloned and
  // can be changed independently.
  response = other.response;
  factor = other.factor;
  goal = other.goal;
  displayGoal = other.displayGoal;
  // A model still waiting to be built is not cloned. The copy takes the design pointer and builds
  // its own on first use, so the design must outlive that use.
  const OoDesign* pending = other.modelDesign.load(std::memory_order_acquire);
  model.reset(!pending && other.model ? other.model->Clone() : nullptr);
  modelDesign.store(pending, std::memory_order_release);
  // Making the end models merely to copy them would be wasted work, so the copy becomes pending as
  // well.
  if (other.endModelsPending.load(std::memory_order_acquire)) {
    SetEndModelsPending();
    return;
  }
  endModelsPending.store(false, std::memory_order_release);
  lowModel = CopyEndModel(other.lowModel, 0);
  highModel = CopyEndModel(other.highModel, 1);
}

void OoOptiCriterion::Take(OoOptiCriterion& other) noexcept {
  if (&other == this) return;
  AssignFlags(other);
  response = std::move(other.response);
  factor = std::move(other.factor);
  goal = std::move(other.goal);
  displayGoal = std::move(other.displayGoal);
  model = std::move(other.model);
  // The exchange takes the pending design away from other, so only this criterion goes on to build
  // from it.
  modelDesign.store(other.modelDesign.exchange(nullptr, std::memory_order_acq_rel), std::memory_order_release);
  // Models still to be made stay so; a source without models (one moved
  // from) gives new ones.
  if (other.endModelsPending.exchange(false, std::memory_order_acq_rel)) {
    SetEndModelsPending();
    return;
  }
  endModelsPending.store(false, std::memory_order_release);
  lowModel = other.lowModel ? std::move(other.lowModel) : NewEndModel(0);
  highModel = other.highModel ? std::move(other.highModel) : NewEndModel(1);
}

OoTransform OoOptiCriterion::GetTransformKind() const {
  const OoFn* fn = GetModel();
  return fn ? fn->outputTransform : OoTransform();
}

OoFn* OoOptiCriterion::MakeFactorModel() const {
  // A criterion read from two threads at once makes its model once.
  static std::mutex making;
  const std::lock_guard<std::mutex> lock(making);
  // Checked under the lock, so a second thread finds null and returns the model already built. The
  // mutex is shared by all criteria and is not recursive, so BuildFactorModel must not lead back
  // here.
  if (const OoDesign* design = modelDesign.load(std::memory_order_acquire)) {
    auto fn = std::make_unique<OoCompModel>();
    if (factor) BuildFactorModel(*design, *factor, index, *fn);
    model = std::move(fn);
    // Cleared only after the model is in place; the release order lets a thread that sees null
    // rely on model.
    modelDesign.store(nullptr, std::memory_order_release);
  }
  return model.get();
}

// Only the address is kept until the model is built, so the design has to stay alive and should
// hold its final contents by then.
void OoOptiCriterion::RemakeFactorModel(const OoDesign& design) {
  model.reset();
  modelDesign.store(&design, std::memory_order_release);
}

// ====================================================================== names

std::string OoOptiCriterion::GetSourceName() const {
  if (kind == kCriterionFactor) return factor ? factor->name : std::string();
  return response ? response->name : std::string();
}

std::string OoOptiCriterion::GetFactorLabel() const {
  if (kind == kCriterionFactor && factor) return FactorLetterLabel(index, " " + factor->name);
  return GetSourceName();
}

std::string OoOptiCriterion::GetName(bool flag) const {
  const std::string base = GetSourceName();
  const OoTransform t = GetTransformKind();
  switch (kind) {
    case kCriterionFactor:
      return GetFactorLabel();
    case kCriterionResponse:
    case kCriterionInterval:
      // On the original scale the bare name is enough; passing flag as true asks for the
      // transformed name regardless of the current mode.
      if (!flag && GetResponseScaleMode() == 1) return base;
      return t.kind == kTransformNone ? base : t.FormatName(base, 0);
    case kCriterionPoe:
      return "POE(" + t.FormatName(base, 0) + ")";
    case kCriterionStdError:
      return "StdErr(" + t.FormatName(base, 0) + ")";
    default:
      return base;
  }
}

// ====================================================================== evaluation

double OoOptiCriterion::GetModelValue(const OoFloatArray& point) const {
  const OoFn* fn = GetModel();
  if (!fn) return kMissingValue;
  if (kind == kCriterionPoe) {
    // Mode 0 fixes the value on the transformed scale whatever the user currently displays.
    ScaleModeScope scope(0);
    return fn->Evaluate(point);
  }
  if (kind == kCriterionResponse) {
    // The value has to be on the scale of goal, since it is compared with that goal's limits; the
    // displayed scale plays no part.
    ScaleModeScope scope(goal.UsesOriginalScale());
    return fn->Evaluate(point);
  }
  return fn->Evaluate(point);
}

double OoOptiCriterion::GetDesirability(const OoFloatArray& point, bool withIntervals) {
  const double none = kMissingValue;
  switch (kind) {
    case kCriterionFactor: {
      // A factor's value is its own coordinate, so no model is evaluated. An index outside the
      // point gives a missing value.
      const double x = index >= 0 && static_cast<std::size_t>(index) < point.size()
                           ? point[static_cast<std::size_t>(index)]
                           : kMissingValue;
      return goal.ComputeDesirability(x, true, factorType == kFactorMixture, none, none, none);
    }
    case kCriterionResponse: {
      const int k = goal.GetKind();
      // Interval scoring needs a distance on one or both sides of the prediction; a target goal is
      // scored on the prediction alone.
      if (withIntervals && goal.UsesInterval() && k != kGoalTarget) {
        const double v = GetModelValue(point);
        double a = none;
        double b = none;
        // GetModelValue has already restored the mode, so it is set again here to put the interval
        // ends on the same scale as v.
        ScaleModeScope scope(goal.UsesOriginalScale());
        // Maximizing is at risk from below and minimizing from above, while an in-range goal needs
        // both sides. A prediction of 10 with a low end of 8 gives a = 2.
        if (k == kGoalMaximize || k == kGoalInRange) {
          const double low = GetLowModel() ? lowModel->Evaluate(point) : kMissingValue;
          a = IsMissing(v) || IsMissing(low) ? kMissingValue : std::fabs(v - low);
        }
        if (k == kGoalMinimize || k == kGoalInRange) {
          const double high = GetHighModel() ? highModel->Evaluate(point) : kMissingValue;
          b = IsMissing(v) || IsMissing(high) ? kMissingValue : std::fabs(v - high);
        }
        return goal.ComputeDesirability(v, false, false, a, b, none);
      }
      if (k == kGoalCpk) {
        // The Cpk value replaces the prediction in the score and stays missing when the response
        // has no Cpk model.
        double c = kMissingValue;
        if (response) {
          if (const auto& cpk = *response->GetCpkModelSlot()) c = cpk->Evaluate(point);
        }
        return goal.ComputeDesirability(none, false, false, none, none, c);
      }
      return goal.ComputeDesirability(GetModelValue(point), false, false, none, none, none);
    }
    default:
      // POE values come on the transformed scale (GetModelValue).
      return goal.ComputeDesirability(GetModelValue(point), false, false, none, none, none);
  }
}

// ====================================================================== goals

void OoOptiCriterion::ConvertGoal(OoOptiGoal& d, const OoOptiGoal& s) const {
  // The coding or scale already set in d decides what s is converted to, so callers must set it
  // before the call. For a factor the conversion is a straight line, and without a factor record
  // it leaves values alone.
  if (kind == kCriterionFactor) {
    const OoCodingMap m = factor ? factor->GetCodingMap(s.GetCoding(), d.GetCoding()) : OoCodingMap{1.0, 0.0};
    auto map = [&](double x) { return ApplyLinearMap(m, x); };
    d.SetNumeric(s.IsNumeric());
    d.SetTargetValue(map(s.GetGoalValue()));
    if (s.IsNumeric() == 0) d.SetText(s.GetText());
    d.SetHideOnReport(s.GetHideOnReport());
    d.SetLimits(map(s.GetLimits().low), map(s.GetLimits().high));
    d.SetDataRangeValues(map(s.DataRange().low), map(s.DataRange().high));
    d.SetKind(s.GetKind());
    // A falling map turns the limits round. Under 1 - x, limits of 0.2 and 0.6 become 0.8 and 0.4,
    // so they are stored as 0.4 to 0.8 and maximizing turns into minimizing.
    if (d.GetLimits().low > d.GetLimits().high) {
      d.SetLimits(map(s.GetLimits().high), map(s.GetLimits().low));
      d.SetKind(SwapMaxMin(s.GetKind()));
    }
    if (d.DataRange().low > d.DataRange().high) d.SetDataRangeValues(map(s.DataRange().high), map(s.DataRange().low));
    d.SetImportance(s.GetImportance());
    // A factor setting is chosen and not predicted, so interval options have no meaning for it.
    d.SetIntervalFlag(0);
    d.SetSecondIntervalFlag(0);
    d.SetIntervalType(0);
    d.SetWeightPair(s.GetWeights());
    d.SetRestrictDiscrete(s.GetRestrictDiscrete());
    return;
  }
  if (kind == kCriterionPoe || kind == kCriterionStdError) {
    d = s;
    d.SetIntervalFlag(0);
    d.SetSecondIntervalFlag(0);
    d.SetIntervalType(0);
    return;
  }

  // A response criterion.
  OoTransform t;
  // When both goals share a scale t keeps its default, and the steps below serve as a copy.
  if (d.UsesOriginalScale() != s.UsesOriginalScale()) {
    const OoTransform own = GetTransformKind();
    // Going to scale 0 applies the model's transformation; going to the original scale applies its
    // inverse.
    t = d.UsesOriginalScale() == 0 ? own : own.MakeInverse();
  }
  d.SetNumeric(1);
  // Checked before mapping, so a range outside the domain ends up missing and no number is
  // computed from it.
  const bool rangeError = DomainError(t.CheckDomainPair(s.DataRange()));
  if (rangeError) d.SetDataRangeValues(kMissingValue, kMissingValue);
  if (DomainError(t.CheckDomainPair(s.GetLimits()))) {
    d.SetLimits(kMissingValue, kMissingValue);
  } else if (!rangeError) {
    // An inverse turns limits of 2 and 4 into 0.5 and 0.25, stored as 0.25 to 0.5. The low side is
    // now the former high side, so the weights change places and maximizing becomes minimizing.
    if (t.ReversesOrder(s.GetLimits()) || t.ReversesOrder(s.DataRange())) {
      d.SetLimitPair(ImagePair(t, s.GetLimits()).Ordered());
      d.SetDataRange(ImagePair(t, s.DataRange()).Ordered());
      const OoFloatRange image = ImagePair(t, s.GetOverlayLimits());
      OoFloatRange normal = image.Normalized();
      const bool oneMissing = IsMissing(s.GetOverlayLimits().low) || IsMissing(s.GetOverlayLimits().high);
      // A single overlay limit has to change sides as well: an upper limit of 4 becomes a lower
      // limit of 0.25 under an inverse. The swap is made only when normalizing left a value in its
      // old place.
      if (oneMissing && (image.low == normal.low || image.high == normal.high)) normal.Swap();
      d.SetOverlayLimitPair(normal);
      d.SetWeights(s.GetWeights().second, s.GetWeights().first);
      d.SetKind(SwapMaxMin(s.GetKind()));
    } else {
      d.SetLimitPair(ImagePair(t, s.GetLimits()));
      d.SetDataRange(ImagePair(t, s.DataRange()));
      d.SetOverlayLimitPair(ImagePair(t, s.GetOverlayLimits()));
      d.SetKind(s.GetKind());
      d.SetWeightPair(s.GetWeights());
    }
  }
  const double v = s.GetGoalValue();
  double target = kMissingValue;
  // A Cpk goal carries no target on the response scale, and a target outside the domain becomes
  // missing.
  if (s.GetKind() != kGoalCpk && !DomainError(t.CheckDomain(v, v))) target = Image(t, v);
  d.SetTargetValue(target);
  d.SetHideOnReport(s.GetHideOnReport());
  d.SetImportance(s.GetImportance());
  d.SetIntervalFlag(s.UsesInterval() ? 1 : 0);
  d.SetSecondIntervalFlag(s.GetSecondIntervalFlag());
  // When no interval is in use, d keeps the alpha and proportion it already had.
  if (s.UsesInterval() || s.GetSecondIntervalFlag() != 0) {
    d.SetAlpha(s.GetAlpha());
    d.SetToleranceProportion(s.GetToleranceProportion());
  }
  d.SetIntervalType(s.GetIntervalType());
  const OoFloatRange& cpk = s.CpkLimits();
  d.SetCpkPair(cpk.low, cpk.high);
  d.SetCpkRange(s.GetCpkRange().low, s.GetCpkRange().high);
}

void OoOptiCriterion::SetGoal(const OoOptiGoal& source) {
  if (kind == kCriterionResponse) {
    // Both goals take the source unchanged, including its scale, so evaluation in GetModelValue
    // switches to the scale the user chose.
    displayGoal = source;
    goal = source;
    if (response) {
      // The Cpk model belongs to the response and keeps its own specification limits, so it has to
      // be told about the new ones together with their scale.
      if (const auto& cpk = *response->GetCpkModelSlot())
        cpk->SetSpecLimits(source.GetLimits(), source.UsesOriginalScale());
    }
    return;
  }
  // The order matters: goal is derived from displayGoal, so displayGoal must be filled first. Each
  // keeps its own coding for a factor.
  ConvertGoal(displayGoal, source);
  ConvertGoal(goal, displayGoal);
}

void OoOptiCriterion::FitGoalToRange(const OoFloatRange& range, const OoFactorInfo* rangeFactor) {
  OoOptiGoal& g = goal;
  const OoFloatRange data = g.DataRange();
  // A usable data range is kept; only one that is missing an end or has no width is replaced.
  if (!BothSet(data) || data.low == data.high) g.SetDataRange(range);

  const OoFloatRange limits = g.GetLimits();
  // For a response, an in-range or Cpk goal may be open on one side. An upper limit of 50 alone is
  // kept as it is, whereas a maximize goal with the same limits has both replaced by the range.
  const bool keep =
      rangeFactor == nullptr && (g.GetKind() == kGoalInRange || g.GetKind() == kGoalCpk) && HasLimit(limits);
  const bool equal = limits.low == limits.high;
  const bool replace = keep ? equal : (!BothSet(limits) || equal);
  if (replace) {
    // A mixture component takes its own bounds, expressed in the coding the goal uses, and not the
    // range passed in.
    if (rangeFactor && rangeFactor->IsMixture()) {
      if (g.GetCoding() == kCodingActual)
        g.SetLimits(rangeFactor->low, rangeFactor->high);
      else
        g.SetLimits(rangeFactor->GetCodedLow(), rangeFactor->GetCodedHigh());
    } else {
      g.SetLimitPair(range);
    }
  }
  if (IsMissing(g.GetGoalValue())) g.SetTargetValue(g.DataRange().Mid());
  // Done after the limits are settled. A target that Locate does not place within them moves to
  // their middle, so limits of 2 to 6 give 4.
  if (BothSet(g.GetLimits()) && g.GetLimits().Locate(g.GetGoalValue()) != 1) g.SetTargetValue(g.GetLimits().Mid());

  const OoFloatRange& now = g.GetLimits();
  // The kind is decided last, from the final limits. Without usable limits or with data of no
  // width there is nothing to score, and equal limits leave one acceptable value, which becomes
  // the target.
  if (!BothSet(now) && !keep) {
    g.SetKind(kGoalNone);
  } else if (g.DataRange().low == g.DataRange().high) {
    g.SetKind(kGoalNone);
  } else if (now.low == now.high) {
    g.SetKind(kGoalEqualTo);
    g.SetTargetValue(now.low);
  }
}

double OoOptiCriterion::ToDisplayUnits(double x) const {
  if (kind != kCriterionFactor || !factor) return x;
  const int display = GetDisplayCodingForKind(factor->kind);
  // Goal values are held in the goal's coding, so a conversion is needed only when the display
  // uses another one.
  if (display == goal.GetCoding()) return x;
  return ApplyLinearMap(factor->GetCodingMap(goal.GetCoding(), display), x);
}

std::string OoOptiCriterion::FormatDisplayValue(double x) const {
  OoFormat format = OoFormat::General();
  if (kind == kCriterionFactor && factor)
    format = factor->GetNumberFormat(GetDisplayCodingForKind(factor->kind) != kCodingActual);
  else if (kind == kCriterionResponse && response)
    format = response->GetNumberFormat(GetResponseScaleMode());
  std::string text;
  format.FormatValue(ToDisplayUnits(x), text);
  return text;
}

double OoOptiCriterion::FillDisplayRecord(OoOptiDisplayRecord& record) const {
  // Coding and scale go in first because ConvertGoal reads them from the record to know what to
  // produce.
  record.goal.SetCoding(GetDisplayCodingForKind(factorType));
  record.goal.SetScale(GetResponseScaleMode());
  record.goal.SetRestrictDiscrete(goal.GetRestrictDiscrete());
  ConvertGoal(record.goal, displayGoal);
  record.name = GetName(false);
  record.label = GetFactorLabel();
  record.format = OoFormat::General();
  record.transform = GetTransformKind();
  record.criterionKind = kind;
  // Criteria other than factors have no setting to edit, so they report a range of 0 to 0 and
  // return 0.
  if (kind != kCriterionFactor || !factor) {
    if (record.goal.UsesOriginalScale() != 0 && response) record.format = response->GetNumberFormat(1);
    if (response) record.units = response->units;
    record.validationMessage = kMsgNoString;
    record.factorRange = OoFloatRange(0.0, 0.0);
    return 0.0;
  }
  record.units = factor->units;
  const int coding = record.goal.GetCoding();
  if (coding == kCodingActual) record.format = factor->GetNumberFormat(false);
  const int from = factor->GetDefaultCoding();
  // Ordered afterwards, because a coding that runs the opposite way would give the high end first.
  record.factorRange = OoFloatRange(factor->ConvertUnits(factor->GetCodedLow(), from, coding),
                                    factor->ConvertUnits(factor->GetCodedHigh(), from, coding))
                           .Ordered();
  record.validationMessage = factor->kind == kFactorNumeric ? kMsgCodedValueOutOfRange : kMsgFactorOutOfRange;
  // Replaces the target that ConvertGoal derived from displayGoal with one taken from goal, and
  // the same value is returned to the caller.
  const double value = ApplyLinearMap(factor->GetCodingMap(goal.GetCoding(), coding), goal.GetGoalValue());
  record.goal.SetNumeric(factor->IsCategoric() ? 0 : 1);
  record.goal.SetTargetValue(value);
  return value;
}

int OoOptiCriterion::SetScale(int scale) {
  const int previous = displayGoal.UsesOriginalScale();
  if (previous == scale) return previous;
  // A copy is needed because the conversion reads the old goal while it overwrites displayGoal.
  const OoOptiGoal old = displayGoal;
  displayGoal.SetScale(scale);
  ConvertGoal(displayGoal, old);
  return previous;
}

void OoOptiCriterion::ResetResponseGoal(const OoFloatRange& range) {
  // The transformation is cleared first, so a later conversion does not apply the old one to the
  // new range.
  if (OoFn* fn = GetModel()) fn->outputTransform = OoTransform();
  goal.SetDefaults();
  displayGoal.SetDefaults();
  displayGoal.SetScale(GetResponseScaleMode());
  for (OoOptiGoal* g : {&goal, &displayGoal}) {
    g->SetDataRange(range);
    g->SetLimitPair(range);
  }
}

// Transformations other than logit and the two logarithms leave displayGoal untouched. In each
// case goal ends as a copy of it, so both are on the displayed scale afterwards.
void OoOptiCriterion::ApplyTransformChange(const OoTransform& transform, const OoFloatRange& range) {
  OoOptiGoal& g = displayGoal;
  bool take = false;
  if (transform.kind == kTransformLogit) {
    take = true;
  } else if (transform.kind == kTransformNaturalLog || transform.kind == kTransformBase10Log) {
    const OoFloatRange& d = g.DataRange();
    const OoFloatRange& l = g.GetLimits();
    take = !(d.low == l.low && d.high == l.high);
  }
  if (take) {
    g.SetDataRange(range);
    g.SetLimitPair(range);
    g.SetTargetValue(range.Mid());
  }
  goal = g;
}

void OoOptiCriterion::SetResponseDataRange(const OoFloatRange& range) {
  for (OoOptiGoal* g : {&goal, &displayGoal}) {
    // Saved before the new range is stored, since the old ends decide which limits move along.
    const OoFloatRange previous = g->DataRange();
    if (BothSet(previous) && BothSet(range) && !SameRange(range, previous)) FollowDataRange(*g, previous, range);
    g->SetDataRange(range);
  }
}

// ====================================================================== models

void BuildFactorModel(const OoDesign& design, const OoFactorInfo& factor, int factorIndex, OoCompModel& out) {
  // The result is a model that returns the factor's own value: a coefficient of 1 on a numeric
  // factor, or fitted contrasts that return the level index. This lets a factor be evaluated like
  // any other criterion.
  OoTerm monomial;
  monomial.SetExponent(factorIndex, 1);
  OoUserModel terms;
  const bool categoric = factor.IsCategoric();
  const int columns = factor.GetDegreesOfFreedom(false);
  // A numeric factor needs no intercept, since 1 * x is already its value; contrasts need one to
  // reach index 0 upwards.
  if (categoric) terms.AddTerm(OoModelTerm(OoTerm()));
  if (columns > 0) terms.AddTerm(OoModelTerm(monomial));

  const OoModelSpace space(const_cast<OoDesign*>(&design));
  OoFloatArray coefficients;
  if (!categoric) {
    coefficients.assign(static_cast<std::size_t>(columns > 0 ? columns : 0), 1.0);
  } else if (columns > 0) {
    // Intercept + sum of contrast_j(k) b_j = k for every level k: the model
    // gives the level index at each level.
    const int levels = factor.GetLevelCount();
    // Each level is one equation and each coefficient one unknown; Set takes the column before the
    // row. With two levels and a contrast of -1 and 1, the targets 0 and 1 give an intercept of
    // 0.5 and a slope of 0.5.
    OoMatrix x(static_cast<std::uint64_t>(columns + 1), static_cast<std::uint64_t>(levels));
    OoFloatArray y(static_cast<std::size_t>(levels));
    for (int k = 0; k < levels; ++k) {
      const auto row = static_cast<std::uint64_t>(k);
      x.Set(0, row, 1.0);
      for (int j = 0; j < columns; ++j) x.Set(static_cast<std::uint64_t>(j + 1), row, factor.GetContrast(j, k));
      y[static_cast<std::size_t>(k)] = static_cast<double>(k);
    }
    const std::vector<double> b = CreateHouseDecompositionFromMatrix(x, y)->GetCoefficients(true);
    // A column the contrasts cannot separate (aliased) contributes nothing.
    for (double v : b) coefficients.push_back(IsMissing(v) ? 0.0 : v);
  } else {
    // Without contrast columns only the intercept is left, and 0 is the index of the first level.
    coefficients.assign(1, 0.0);
  }
  out = OoCompModel(space);
  out.SetModel(terms);
  // The coefficients must follow the order in which the terms were added: intercept first, then
  // the contrast columns.
  out.SetCoefficients(coefficients);
}

// The source must not be null. The steps build on one another: codings first, then kind and
// target, then fitting to the range, and last the conversion into displayGoal.
void OoOptiCriterion::SetFactorModel(const std::shared_ptr<OoFactorInfo>& source, int factorIndex,
                                     const OoFloatRange& range, const OoDesign& design) {
  kind = kCriterionFactor;
  factor = source;
  factorType = source->kind;
  index = factorIndex;
  RemakeFactorModel(design);

  // Scoring uses pseudo units for a mixture component and coded units otherwise, while the user
  // sees actual units.
  goal.SetCoding(source->IsMixture() ? (source->lPseudo ? kCodingLPseudo : kCodingUPseudo) : kCodingCoded);
  displayGoal.SetCoding(kCodingActual);

  if (source->IsHeldConstant()) {
    for (OoOptiGoal* g : {&goal, &displayGoal}) {
      g->SetKind(kGoalEqualTo);
      // A factor held constant has a single setting, and range.low is taken as that value.
      g->SetTargetValue(range.low);
    }
  } else {
    // A target set earlier is kept. Otherwise it comes from the design's reference point, or from
    // the middle of the range when that point is too short.
    if (IsMissing(goal.GetGoalValue())) {
      OoFloatArray reference;
      design.GetReferencePoint(reference, true);
      goal.SetTargetValue(static_cast<std::size_t>(factorIndex) < reference.size()
                              ? reference[static_cast<std::size_t>(factorIndex)]
                              : range.Mid());
    }
    if (goal.GetKind() == kGoalNone) {
      goal.SetKind(kGoalInRange);
      displayGoal.SetKind(kGoalInRange);
    }
  }

  FitGoalToRange(range, source.get());
  OoFloatRange data = range;
  // Removes a rounding remainder at the low end: 1e-13 to 1 becomes 0 to 1. The comparison is
  // signed, so a negative low end also becomes 0.
  if (source->IsMixture() && data.low < (data.high - data.low) * 3e-12) data.low = 0.0;
  goal.SetDataRange(data);

  // The codings are made legal before the map is fetched, because the map depends on both of them.
  goal.SetCoding(source->LegalCoding(goal.GetCoding()));
  displayGoal.SetCoding(source->LegalCoding(displayGoal.GetCoding()));
  const OoCodingMap m = source->GetCodingMap(goal.GetCoding(), displayGoal.GetCoding());
  displayGoal.SetDataRange(
      OoFloatRange(ApplyLinearMap(m, goal.DataRange().low), ApplyLinearMap(m, goal.DataRange().high)).Ordered());
  ConvertGoal(displayGoal, goal);
}

void OoOptiCriterion::SetResponseModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& observed) {
  kind = kCriterionResponse;
  response = source;
  SetModel(source->GetResponseModel() ? std::make_unique<OoResponseModel>(*source->GetResponseModel())
                                      : std::make_unique<OoResponseModel>());
  // The end models are assigned right here. If the flag stayed raised, MakeEndModels would later
  // replace them with empty ones.
  endModelsPending.store(false, std::memory_order_release);
  lowModel = CopyEndModel(source->GetIntervalLowModel(), 0);
  highModel = CopyEndModel(source->GetIntervalHighModel(), 1);
  // A copied model brings its own side setting, so the one-sided form is set again.
  lowModel->SetSideFlag(1);
  highModel->SetSideFlag(1);
  // Interval goals are offered for a measured response whose analysis has no hard-to-change factor.
  const OoAnalysisTraits* traits = source->GetAnalysisTraits();
  intervalsOffered = !source->IsSimulated() && traits != nullptr && !traits->HasHardToChangeFactors();
  const OoTransform& t = source->GetTransform();
  model->outputTransform = t;
  // This writes to the model held by the response itself, so others who use that response see the
  // change.
  if (auto& cpk = *source->GetCpkModelSlot()) cpk->outputTransform = t;
  index = source->index;

  OoFloatRange range = observed;
  // In transformed mode the observed range is mapped onto the scale of the model. It stays as it
  // is when an end is missing or lies outside the domain.
  if (GetResponseScaleMode() == 0 && !DomainError(t.CheckDomainPair(range)) && BothSet(range))
    range = ImagePair(t, range).Normalized();

  const OoFloatRange previous = goal.DataRange();
  goal.SetDataRange(range);
  if (BothSet(range)) {
    // A goal already fitted to the data keeps what the user set when the
    // data move; only a goal new to them falls back to the defaults when its
    // limits miss the data.
    const bool loose = (goal.GetKind() != kGoalInRange && goal.GetKind() != kGoalCpk) || !HasLimit(goal.GetLimits());
    // An earlier complete data range marks a goal that was already fitted, so only limits resting
    // on the old ends are moved.
    if (BothSet(previous)) {
      if (!SameRange(range, previous)) FollowDataRange(goal, previous, range);
    } else if (loose && !range.Overlaps(goal.GetLimits())) {
      // For example, a maximize goal with limits of 0 to 1 that meets data of 50 to 90 starts
      // afresh. The scale and data range are set again because the defaults may replace them.
      goal.SetDefaults();
      goal.SetScale(GetResponseScaleMode());
      goal.SetDataRange(range);
    }
    FitGoalToRange(range, nullptr);
    ConvertGoal(displayGoal, goal);
  } else {
    // Without a complete range there is nothing to fit, so both goals are switched off and lose
    // their data range.
    goal.SetKind(kGoalNone);
    displayGoal.SetKind(kGoalNone);
    goal.SetDataRangeValues(kMissingValue, kMissingValue);
    displayGoal.SetDataRangeValues(kMissingValue, kMissingValue);
    displayGoal.SetLimits(kMissingValue, kMissingValue);
  }
}

// Serves propagated error and standard error, whose goals need no change of scale, so displayGoal
// is a plain copy. The second argument is ignored.
void OoOptiCriterion::ApplyModelRange(const OoFloatRange& range, bool) {
  const OoFloatRange previous = goal.DataRange();
  goal.SetDataRange(range);
  const bool loose = goal.GetKind() != kGoalInRange || !HasLimit(goal.GetLimits());
  if (BothSet(previous) && BothSet(range)) {
    if (!SameRange(range, previous)) FollowDataRange(goal, previous, range);
  } else if (loose && !range.Overlaps(goal.GetLimits())) {
    goal.SetDefaults();
    goal.SetDataRange(range);
  }
  FitGoalToRange(range, nullptr);
  displayGoal = goal;
}

void OoOptiCriterion::SetPoeModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& range) {
  kind = kCriterionPoe;
  response = source;
  auto poe =
      source->GetPoeModel() ? std::make_unique<OoPoeModel>(*source->GetPoeModel()) : std::make_unique<OoPoeModel>();
  // Settings are made on a private copy before it is handed over, so the response's own model
  // keeps its back-transform switch.
  poe->SetBackTransform(false);
  poe->SetTransform(source->GetTransform());
  poe->outputTransform = source->GetTransform();
  SetModel(std::move(poe));
  index = source->index;
  ApplyModelRange(range, false);
}

void OoOptiCriterion::SetStdErrorModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& range) {
  kind = kCriterionStdError;
  response = source;
  auto se = source->GetStdErrorModel() ? std::make_unique<OoCompModelStdError>(*source->GetStdErrorModel())
                                       : std::make_unique<OoCompModelStdError>();
  // Recorded on the copy because GetName and GetTransformKind read the transformation from the
  // model.
  se->outputTransform = source->GetTransform();
  SetModel(std::move(se));
  index = source->index;
  ApplyModelRange(range, false);
}

// An interval type outside 0 to 3 leaves the model's kind as it was, but alpha and proportion are
// still applied. The number of sides is not touched, so end models made here stay one-sided.
void ApplyGoalInterval(OoIntervalEndPointModel& model, const OoOptiGoal& goal) {
  model.SetIntervalKind(goal.GetIntervalType());
  model.SetAlpha(goal.GetAlpha());
  model.SetToleranceProportion(goal.GetToleranceProportion());
}
