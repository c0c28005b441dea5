#pragma once
// The four response line graphs and their requests: the one-factor graph
// (graph method 2), the interaction graph (11), the two-component mixture
// graph (12) and the simple-sample graph (16). Each request checks the axes
// of the factor settings and throws vqx::GraphError with the text the view
// shows, or returns a new graph that the caller owns. InstallResponseLineGraphs
// enters the four requests into the model graph builders.
#include "foundation/values/OoMixtureGroup.h"
#include "graphs/line/OoResponseLineGraph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoFn;
class OoGraphHolder;
class OoModelGraphData;
class OoRefLineInfo;

// "No factor selected." with slot 0 empty, "Mixture factor selected." for a
// component; the other slots are emptied (their default ranges back) and
// the factor is put back on slot 0.
OoResponseLineGraph* CreateOneFactorGraph(OoGraphHolder* holder, const OoFn* model,
                                          const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines);
// "Must have two axes to make Interaction graph." unless two factors are on
// axes; "Can't make Interaction graph with these axes (Mixture and
// Categorical)." and "(Mixture and Numeric)." for axes kinds 11 and 12.
OoResponseLineGraph* CreateInteractionGraph(OoGraphHolder* holder, const OoFn* model,
                                            const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines);
OoResponseLineGraph* CreateSimpleSampleGraph(OoGraphHolder* holder, const OoFn* model,
                                             const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines);
// "Must have two mixture components." with slot 0 or 1 empty, "Both
// components must be from the same mixture." otherwise unless both are
// components of one mixture; the two ranges are then made complementary
// and both axis records reset to them.
OoResponseLineGraph* CreateTwoComponentMixGraph(OoGraphHolder* holder, const OoFn* model,
                                                const std::shared_ptr<OoModelGraphData>& data, OoRefLineInfo& lines);

// True without groups; otherwise the first group (not flagged excluded)
// that holds a decides whether it also holds b; false when none holds a.
bool SameMixtureGroup(const std::vector<OoMixtureGroup>& groups, int a, int b);

// Methods 2, 11, 12 and 16 of CreateModelGraph.
void InstallResponseLineGraphs();

class OoOneFactorGraph : public OoResponseLineGraph {
 public:
  OoOneFactorGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                   OoRefLineInfo& lines);
  // "One Factor"; "Pairwise Comparisons" in pairwise mode.
  std::string GetName() const override;
  // 10871 pairwise; 10834 POE; standard error 10820 with a response, 10849
  // without; else 10803.
  int GetHelpId() const override;
};

class OoInteractionGraph : public OoResponseLineGraph {
 public:
  OoInteractionGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                     OoRefLineInfo& lines);
  // "Interaction"; "Pairwise Comparisons" in pairwise mode.
  std::string GetName() const override;
  // 10867 pairwise; 10838 POE; standard error 10824 / 10853; else 10807.
  int GetHelpId() const override;
  // The x value relabelled "X Value" (35585); the line factor's value left out.
  std::vector<std::pair<double, int>> PickAt(const OoPoint& point) const override;
};

class OoTwoFactorMixGraph : public OoResponseLineGraph {
 public:
  OoTwoFactorMixGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                      OoRefLineInfo& lines);
  // "Two Component Mix"; "Pairwise Comparisons" in pairwise mode.
  std::string GetName() const override;
  // 10872 pairwise; 10840 POE; standard error 10826 / 10855; else 10809.
  int GetHelpId() const override;
};

class OoSimpleSampleGraph : public OoResponseLineGraph {
 public:
  OoSimpleSampleGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                      OoRefLineInfo& lines);
  std::string GetName() const override { return "Simple Sample"; }
  int GetHelpId() const override { return 10817; }
};
