/*
 * Turns a request for a line graph into one of four graph kinds after checking that the chosen
 * axes suit it. A registered builder returns null when the request lacks data or reference lines,
 * while a creator throws GraphError when the axes do not fit. Two of the creators also adjust the
 * factor settings held by the model data, after their checks and before the constructor runs, so
 * the new graph starts from the adjusted axes. The kinds differ here in title, help id and, for
 * interaction, in how a pick is reported.
 */
#include "graphs/line/ResponseLineGraphKinds.h"

#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoResponse.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"

#include <algorithm>

namespace {

constexpr const char* kPairwiseName = "Pairwise Comparisons";
// The data item of the x value of a pick.
constexpr int kItemXValue = 35585;

// The help id by response kind: pairwise, propagation of error, standard
// error with and without a response, any other kind.
struct HelpIds {
  // The ids are given as plain lists in braces, matched by position, so reordering these fields
  // would silently mix up the help pages.
  int pairwise;
  int poe;
  int stdError;
  int stdErrorNoResponse;
  int other;
};

int HelpIdOf(const OoResponseLineGraph& graph, const HelpIds& ids) {
  // Pairwise display takes precedence over the response kind, so the model data is not consulted
  // for it.
  if (graph.IsPairwise()) return ids.pairwise;
  const std::shared_ptr<OoModelGraphData> data = graph.GetGraphData();
  const int kind = data ? data->GetResponseKind() : kShowPrediction;
  if (kind == kShowPoe) return ids.poe;
  if (kind == kShowStdError) return data->GetResponseInfo() ? ids.stdError : ids.stdErrorNoResponse;
  return ids.other;
}

// The reference lines belong to the caller and outlive the graph.
OoRefLineInfo& LinesOf(const OoModelGraphRequest& request) { return const_cast<OoRefLineInfo&>(*request.lines); }

}  // namespace

// ---------------------------------------------------------------- requests

OoResponseLineGraph* CreateOneFactorGraph(OoGraphHolder* holder, const OoFn* model,
                                          const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines) {
  OoFactorSettings& settings = data->GetFactorSettings();
  // The factor must be read before ClearAxes, which would lose it. Clearing and then setting it
  // again leaves this factor as the sole axis, even if a second one was set before. Both checks
  // come first, so a refused request changes nothing.
  const int factor = settings.GetAxisFactor(0);
  if (factor == -1) throw vqx::GraphError("No factor selected.");
  if (settings.IsMixtureFactor(factor)) throw vqx::GraphError("Mixture factor selected.");
  settings.ClearAxes(0);
  settings.SetAxisFactor(factor, 0);
  return new OoOneFactorGraph(holder, model, data, lines);
}

OoResponseLineGraph* CreateInteractionGraph(OoGraphHolder* holder, const OoFn* model,
                                            const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines) {
  const OoFactorSettings& settings = data->GetFactorSettings();
  // The count must be exactly two. Two axes can still be an unsuitable pair, so the kinds that mix
  // a component with another type of factor are refused separately.
  if (settings.CountAxisFactors() != 2) throw vqx::GraphError("Must have two axes to make Interaction graph.");
  const int kind = settings.GetAxesKind();
  if (kind == 11) throw vqx::GraphError("Can't make Interaction graph with these axes (Mixture and Categorical).");
  if (kind == 12) throw vqx::GraphError("Can't make Interaction graph with these axes (Mixture and Numeric).");
  return new OoInteractionGraph(holder, model, data, lines);
}

OoResponseLineGraph* CreateSimpleSampleGraph(OoGraphHolder* holder, const OoFn* model,
                                             const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines) {
  // No axis is checked or changed, because this kind does not plot against a factor.
  return new OoSimpleSampleGraph(holder, model, data, lines);
}

OoResponseLineGraph* CreateTwoComponentMixGraph(OoGraphHolder* holder, const OoFn* model,
                                                const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines) {
  OoFactorSettings& settings = data->GetFactorSettings();
  const int a = settings.GetAxisFactor(0);
  const int b = settings.GetAxisFactor(1);
  if (a < 0 || b < 0) throw vqx::GraphError("Must have two mixture components.");
  // SameMixtureGroup says yes when no groups are defined, so it cannot show by itself that the
  // factors are components; the two IsMixtureFactor tests are needed as well.
  if (!SameMixtureGroup(settings.mixtureGroups, a, b) || !settings.IsMixtureFactor(a) || !settings.IsMixtureFactor(b))
    throw vqx::GraphError("Both components must be from the same mixture.");
  // The ranges are changed only once the pair is accepted, and before the graph is constructed
  // from them.
  settings.FitMixturePairRanges(a, b);
  data->ResetAxisRange(a);
  data->ResetAxisRange(b);
  return new OoTwoFactorMixGraph(holder, model, data, lines);
}

// Without groups, all components are taken to share one mixture. Otherwise the first group that
// holds a decides, and groups whose total is a factor are passed over. With groups {0, 1, 2} and
// {3, 4}, the pair 1 and 2 is accepted and 1 and 3 is not. A component found in no group gives
// false.
bool SameMixtureGroup(const std::vector<OoMixtureGroup>& groups, int a, int b) {
  if (groups.empty()) return true;
  for (const OoMixtureGroup& group : groups) {
    if (group.totalIsFactor) continue;
    const auto& c = group.components;
    if (std::find(c.begin(), c.end(), a) == c.end()) continue;
    return std::find(c.begin(), c.end(), b) != c.end();
  }
  return false;
}

void InstallResponseLineGraphs() {
  // Wraps a creator in the signature of the builder table. The creator is captured by value
  // because the parameter is gone once this returns. The null test must come before LinesOf, which
  // dereferences the pointer.
  const auto entry = [](auto create) {
    return [create](const OoModelGraphRequest& r) -> OoGraph* {
      if (!r.data || !r.lines) return nullptr;
      return create(r.holder, r.model, r.data, LinesOf(r));
    };
  };
  SetModelGraphBuilder(kGraphOneFactor, entry(CreateOneFactorGraph));
  SetModelGraphBuilder(kGraphInteraction, entry(CreateInteractionGraph));
  SetModelGraphBuilder(kGraphTwoFactorMix, entry(CreateTwoComponentMixGraph));
  SetModelGraphBuilder(kGraphSimpleSample, entry(CreateSimpleSampleGraph));
}

// ---------------------------------------------------------------- the kinds

OoOneFactorGraph::OoOneFactorGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                                   OoRefLineInfo& lines)
    : OoResponseLineGraph(holder, model, std::move(data), lines) {
  // The title is added here and not in the base constructor, where a virtual GetName would not yet
  // reach this class. It is fixed according to whether the graph is pairwise at this moment.
  AddTitle(GetName(), OoPoint{0, 0});
}

std::string OoOneFactorGraph::GetName() const { return IsPairwise() ? kPairwiseName : "One Factor"; }

int OoOneFactorGraph::GetHelpId() const { return HelpIdOf(*this, {10871, 10834, 10820, 10849, 10803}); }

OoInteractionGraph::OoInteractionGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                                       OoRefLineInfo& lines)
    : OoResponseLineGraph(holder, model, std::move(data), lines) {
  AddTitle(GetName(), OoPoint{0, 0});
}

std::string OoInteractionGraph::GetName() const { return IsPairwise() ? kPairwiseName : "Interaction"; }

int OoInteractionGraph::GetHelpId() const { return HelpIdOf(*this, {10867, 10838, 10824, 10853, 10807}); }

std::vector<std::pair<double, int>> OoInteractionGraph::PickAt(const OoPoint& point) const {
  std::vector<std::pair<double, int>> values = XYGraph::PickAt(point);
  // Two picked values, x and then y, are cut down to the x value, which then gets its own data
  // item number. An empty pick stays empty.
  if (values.size() > 1) values.erase(values.begin() + 1);
  if (!values.empty()) values.front().second = kItemXValue;
  return values;
}

OoTwoFactorMixGraph::OoTwoFactorMixGraph(OoGraphHolder* holder, const OoFn* model,
                                         std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines)
    : OoResponseLineGraph(holder, model, std::move(data), lines) {
  AddTitle(GetName(), OoPoint{0, 0});
}

std::string OoTwoFactorMixGraph::GetName() const { return IsPairwise() ? kPairwiseName : "Two Component Mix"; }

int OoTwoFactorMixGraph::GetHelpId() const { return HelpIdOf(*this, {10872, 10840, 10826, 10855, 10809}); }

OoSimpleSampleGraph::OoSimpleSampleGraph(OoGraphHolder* holder, const OoFn* model,
                                         std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines)
    : OoResponseLineGraph(holder, model, std::move(data), lines) {
  // As in the other kinds, GetName is called from this class's own constructor, so the title
  // carries the name of this kind.
  AddTitle(GetName(), OoPoint{0, 0});
}
