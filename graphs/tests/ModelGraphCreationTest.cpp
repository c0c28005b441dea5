// Model graph creation by method: the builder table, the trace's blend
// check, following the selected run, and the overlay graph.
#include "graphs/model/ModelGraphCreation.h"

#include "design/object/OoDesign.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Puts a method's table entry back after a test.
class ScopedBuilder {
 public:
  // SetModelGraphBuilder returns the entry it replaces, which the destructor puts back. The table
  // outlives a single test, so an entry left behind would reach the tests that run later.
  ScopedBuilder(int method, ModelGraphBuilder builder)
      : m_method(method), m_previous(SetModelGraphBuilder(method, std::move(builder))) {}
  ~ScopedBuilder() { SetModelGraphBuilder(m_method, m_previous); }

 private:
  int m_method;
  ModelGraphBuilder m_previous;
};

// The counter is captured as a pointer, so it must live as long as the entry. The graph is made
// with new and handed out through the result; whoever called CreateModelGraph deletes it.
ModelGraphBuilder PlainBuilder(int* calls = nullptr) {
  return [calls](const OoModelGraphRequest& request) -> OoGraph* {
    if (calls) ++*calls;
    return new graphtest::PlainGraph(request.holder, request.data);
  };
}

// Turns the outcome into text, so that a refusal and a success can be compared in the same way.
// The graph is deleted while the holder it was made for is still alive. An exception other than
// vqx::GraphError is not caught and fails the test.
std::string CreationError(int method, const std::shared_ptr<OoModelGraphData>& data) {
  graphtest::TestHolder holder;
  OoRefLineInfo lines;
  try {
    const OoModelGraphResult result = CreateModelGraph(method, &holder, nullptr, data, lines);
    delete result.graph;
  } catch (const vqx::GraphError& error) {
    return error.what();
  }
  return "no error";
}

// Two numeric factors, three runs and one response. The data is made from the address of the
// design, so it is created only after the design is built, and the design is declared first so
// that it is destroyed last.
struct NumericFixture {
  NumericFixture() {
    testsupport::DesignBuilder(design).Numeric(2).Rows({{0.0, 0.0}, {-0.25, 0.5}, {1.0, 0.0}}).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

// The all-factors, FDS and predicted-versus-actual graphs are never made
// here, even with a builder in their entry; an empty entry and a method
// outside the table are refused the same way.
TEST(ModelGraphCreation, MethodsWithoutABuilderAreUnknown) {
  NumericFixture f;
  ScopedBuilder all(3, PlainBuilder());
  ScopedBuilder fds(14, PlainBuilder());
  ScopedBuilder predicted(15, PlainBuilder());
  ScopedBuilder interaction(11, {});
  for (const int method : {3, 14, 15, 99, -1, 11}) EXPECT_EQ(CreationError(method, f.data), "Unknown graph method.");
}

// A builder that runs but returns null ends in the same error as an empty entry, so the caller
// gets an exception and not a result with a null graph.
TEST(ModelGraphCreation, ABuilderWithoutAGraphIsUnknown) {
  NumericFixture f;
  ScopedBuilder none(2, [](const OoModelGraphRequest&) -> OoGraph* { return nullptr; });
  EXPECT_EQ(CreationError(2, f.data), "Unknown graph method.");
}

TEST(ModelGraphCreation, TheEntryOfTheMethodMakesTheGraph) {
  NumericFixture f;
  // Both are declared before the ScopedBuilder, so they outlive the entry whose lambda writes to
  // them.
  int request = -1;
  OoFn* model = nullptr;
  ScopedBuilder one(2, [&](const OoModelGraphRequest& r) -> OoGraph* {
    request = r.method;
    model = r.model;
    return new graphtest::PlainGraph(r.holder, r.data);
  });
  graphtest::TestHolder holder;
  OoRefLineInfo lines;
  const OoModelGraphResult result = CreateModelGraph(2, &holder, f.data->GetPredictionModel().get(), f.data, lines);
  ASSERT_NE(result.graph, nullptr);
  EXPECT_EQ(request, 2);
  EXPECT_EQ(model, f.data->GetPredictionModel().get());
  EXPECT_FALSE(result.axesChanged);
  delete result.graph;
}

// Three components summing to 1: the blend (0.5, 0.5, 0.5) sums to 1.5,
// outside the 3e-4 allowance, so the trace stops before its builder runs.
TEST(ModelGraphCreation, AnInfeasibleTraceBlendStopsBeforeAnyCurve) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  int built = 0;
  // This entry works in two steps: the first returns the prepared data with the reference blend,
  // the second makes the graph from it. The blend is checked between the two, which is why built
  // stays 0 when it is refused.
  SetPreparedGraphBuilder(
      0,
      [](const OoModelGraphRequest&) {
        auto prepared = std::make_shared<OoPreparedGraphData>();
        prepared->referenceBlend = OoFloatArray{0.5, 0.5, 0.5};
        return prepared;
      },
      [&](const OoModelGraphRequest& r, const std::shared_ptr<OoPreparedGraphData>&) -> OoGraph* {
        ++built;
        return new graphtest::PlainGraph(r.holder, r.data);
      });
  EXPECT_EQ(CreationError(0, data), "Mix components do not add to 100%. Please adjust reference point.");
  EXPECT_EQ(built, 0);
  // The centroid (1/3 each) sums to 1: the builder runs.
  SetPreparedGraphBuilder(
      0,
      [](const OoModelGraphRequest&) {
        auto prepared = std::make_shared<OoPreparedGraphData>();
        prepared->referenceBlend = OoFloatArray{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
        return prepared;
      },
      [&](const OoModelGraphRequest& r, const std::shared_ptr<OoPreparedGraphData>&) -> OoGraph* {
        ++built;
        return new graphtest::PlainGraph(r.holder, r.data);
      });
  EXPECT_EQ(CreationError(0, data), "no error");
  EXPECT_EQ(built, 1);
  // The graph step captures the local built by reference, so both steps have to leave the table
  // before the test returns.
  SetPreparedGraphBuilder(0, {}, {});
}

// Axis of A narrowed to -0.5..0.5. No selected run: nothing widens. Run 3
// (A = 1) selected: A's axis widens to -0.5..1 and the result says so; the
// other runs (A = 0, -0.25) lie inside; B's axis stays -1..1.
TEST(ModelGraphCreation, FollowingTheSelectedRunWidensTheAxes) {
  NumericFixture f;
  ScopedBuilder one(2, PlainBuilder());
  OoAxisSettings axis;
  f.data->GetAxisSettings(axis, 0);
  f.data->SetAxisRange(-0.5, 0.5, 0);
  graphtest::TestHolder holder;
  OoRefLineInfo lines;

  // Runs count from 1 here: 0 means that none is selected, and 3 further down is the third row,
  // {1.0, 0.0}.
  f.data->GetFactorSettings().SetSelectedRun(0);
  OoModelGraphResult result = CreateModelGraph(2, &holder, nullptr, f.data, lines);
  // The result holds a raw pointer and is assigned again below, so the first graph has to be
  // deleted before that.
  delete result.graph;
  EXPECT_FALSE(result.axesChanged);
  f.data->GetAxisSettings(axis, 0);
  EXPECT_DOUBLE_EQ(axis.range.low, -0.5);
  EXPECT_DOUBLE_EQ(axis.range.high, 0.5);
  // With no run selected the setting is 0, but the run shown is reported as -1.
  EXPECT_EQ(f.data->GetSelectedRunShown(), -1);

  f.data->GetFactorSettings().SetSelectedRun(3);
  result = CreateModelGraph(2, &holder, nullptr, f.data, lines);
  delete result.graph;
  EXPECT_TRUE(result.axesChanged);
  EXPECT_EQ(f.data->GetSelectedRunShown(), 3);
  f.data->GetAxisSettings(axis, 0);
  EXPECT_DOUBLE_EQ(axis.range.low, -0.5);
  EXPECT_DOUBLE_EQ(axis.range.high, 1.0);
  f.data->GetAxisSettings(axis, 1);
  EXPECT_DOUBLE_EQ(axis.range.low, -1.0);
  EXPECT_DOUBLE_EQ(axis.range.high, 1.0);
}

TEST(ModelGraphCreation, TheOverlayGraphNeedsAContourMethodInTheGraphicalOptimization) {
  NumericFixture f;
  int built = 0;
  // The earlier builder is kept and put back by hand at the end, because the lambda refers to the
  // local built.
  const OverlayGraphBuilder previous =
      SetOverlayGraphBuilder([&](OoGraphHolder* holder, const std::shared_ptr<OoOptimization>&,
                                 const std::shared_ptr<OoModelGraphData>& data) -> OoGraph* {
        ++built;
        return new graphtest::PlainGraph(holder, data);
      });
  graphtest::TestHolder holder;
  struct Case {
    int method;
    int view;
    bool made;
  };
  // The first two cases have a fitting method but view 6 or 7; the next two have view 8 but method
  // 2 or 10. Only view 8 together with method 4, 9 or 13 gives a graph.
  for (const Case c : {Case{4, 6, false}, Case{4, 7, false}, Case{2, 8, false}, Case{10, 8, false}, Case{4, 8, true},
                       Case{9, 8, true}, Case{13, 8, true}}) {
    f.data->SetGraphMethod(c.method);
    f.data->SetViewKind(c.view);
    std::string error = "no error";
    try {
      // If the call throws, nothing is deleted and error takes the message; otherwise error keeps
      // its starting text, so one comparison serves both outcomes.
      delete CreateOverlayGraph(&holder, f.data, nullptr).graph;
    } catch (const vqx::GraphError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.made ? "no error" : "Unknown graph method.") << c.method << " " << c.view;
  }
  // Three of the seven cases are made, so a refused case never reached the builder.
  EXPECT_EQ(built, 3);
  SetOverlayGraphBuilder(previous);
}

}  // namespace
