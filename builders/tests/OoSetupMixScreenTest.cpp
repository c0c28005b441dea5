// The mixture screening builders: the simplex design's points (vertices,
// axial check blends, plane centroids, centre points) worked out by hand, a
// fixed component, blocks with their centre points, the entry checks, the
// vertices of a constrained region and their D-optimal choice, the simplex
// check that switches between the two builders, and the refusals.
#include "builders/setup/OoSetupMixScreen.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using Point = std::vector<double>;
using Ranges = std::vector<std::pair<double, double>>;

// A mixture of components with these ranges (total 1), set up as a script
// sets it up; the context's builder is the one of the design type.
struct ScreenBuild {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  ScreenBuild(int designType, const Ranges& ranges) {
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Type(designType)
        .Components(ranges)
        .MixtureTotal(1.0)
        .Responses(1)
        .Build();
    for (std::size_t f = 0; f < ranges.size(); ++f)
      if (ranges[f].first == ranges[f].second) design.GetFactor(static_cast<int>(f))->ignored = true;
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  ScreenBuild(int designType, int components, double high = 1.0)
      : ScreenBuild(designType, Ranges(static_cast<std::size_t>(components), {0.0, high})) {}

  OoSetupMixScreen& Builder() const { return dynamic_cast<OoSetupMixScreen&>(context->FindBuilder()); }
  OoSetupSimplexScreen& Simplex() const { return dynamic_cast<OoSetupSimplexScreen&>(context->FindBuilder()); }
  OoSetupNonSimplexScreen& NonSimplex() const { return dynamic_cast<OoSetupNonSimplexScreen&>(context->FindBuilder()); }
  // The catalogue entry of the context.
  OoSetupMixScreen& Umbrella() const {
    for (const auto& b : context->GetBuilders())
      if (b->GetCatalogDesignType() == kDesignMixtureScreeningFamily && !b->IsFoundByDesignType())
        return dynamic_cast<OoSetupMixScreen&>(*b);
    throw std::runtime_error("no catalogue entry");
  }
  Point Run(int row) const {
    Point values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
    return values;
  }
  int Block(int row) const { return static_cast<int>(design.GetBlockFactor()->RunValues()[row]); }
  Point Reference() const {
    OoFloatArray point;
    design.GetReferencePoint(point, true);
    return Point(point.begin(), point.end());
  }
  std::vector<Point> Runs() const {
    std::vector<Point> runs;
    for (int row = 0; row < design.GetRunCount(); ++row) runs.push_back(Run(row));
    return runs;
  }
  void Type(int controlId, int value) {
    page.SetValue(OoPropertyKey(controlId), OoValue(value));
    Builder().ValidateEntries(page, controlId);
  }
  void ChooseBlocks(int blocks) {
    page.SetValue(OoPropertyKey(OoSetupMixScreen::kControlBlocks, "stng"), OoValue(blocks));
    Builder().ValidateEntries(page, OoSetupMixScreen::kControlBlocks);
  }
};

bool Near(const Point& a, const Point& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-9) return false;
  return true;
}

// How many runs equal the point.
int CountOf(const std::vector<Point>& runs, const Point& point) {
  return static_cast<int>(std::count_if(runs.begin(), runs.end(), [&](const Point& r) { return Near(r, point); }));
}

// v on component k, w on the others of n.
Point OneAndRest(int n, int k, double v, double w) {
  Point p(static_cast<std::size_t>(n), w);
  p[static_cast<std::size_t>(k)] = v;
  return p;
}

// The rank of the rows by Gaussian elimination with partial pivoting.
int Rank(std::vector<Point> rows) {
  if (rows.empty()) return 0;
  const std::size_t columns = rows[0].size();
  int rank = 0;
  for (std::size_t c = 0; c < columns && rank < static_cast<int>(rows.size()); ++c) {
    std::size_t pivot = static_cast<std::size_t>(rank);
    for (std::size_t r = pivot; r < rows.size(); ++r)
      if (std::fabs(rows[r][c]) > std::fabs(rows[pivot][c])) pivot = r;
    if (std::fabs(rows[pivot][c]) < 1e-9) continue;
    std::swap(rows[pivot], rows[static_cast<std::size_t>(rank)]);
    const Point& top = rows[static_cast<std::size_t>(rank)];
    for (std::size_t r = static_cast<std::size_t>(rank) + 1; r < rows.size(); ++r) {
      const double factor = rows[r][c] / top[c];
      for (std::size_t k = c; k < columns; ++k) rows[r][k] -= factor * top[k];
    }
    ++rank;
  }
  return rank;
}

// Two components at 1/2, the others 0: a vertex of six components each 0 to 1/2.
bool IsPairPoint(const Point& p) {
  int halves = 0;
  for (const double v : p) {
    if (std::fabs(v - 0.5) < 1e-9)
      ++halves;
    else if (std::fabs(v) > 1e-9)
      return false;
  }
  return halves == 2;
}

const Point kSixthEach(6, 1.0 / 6.0);

}  // namespace

TEST(OoSetupMixScreen, TheCatalogueRowsMakeTheThreeBuilders) {
  ScreenBuild b(kDesignSimplexScreening, 6);
  EXPECT_NE(dynamic_cast<OoSetupSimplexScreen*>(&b.context->FindBuilder()), nullptr);
  EXPECT_NE(dynamic_cast<OoSetupNonSimplexScreen*>(BuilderRegistry::Find(*b.context, 2, 18, 0)), nullptr);
  // The catalogue entry is never picked by a design type.
  const OoSetupMixScreen& entry = b.Umbrella();
  EXPECT_EQ(entry.GetDisplayName(), "Screening");
  EXPECT_TRUE(entry.IsSimplex());
  EXPECT_EQ(entry.GetMinFactorCount(), 6);
  EXPECT_EQ(entry.GetMaxFactorCount(), 50);
  EXPECT_EQ(entry.GetMaxCategoricFactorCount(), 10);
  const OoSetupMixScreen& s = b.Builder();
  EXPECT_EQ(s.GetDesignType(), kDesignSimplexScreening);
  EXPECT_EQ(s.GetCatalogDesignType(), kDesignMixtureScreeningFamily);
  EXPECT_EQ(s.GetDesignDescription(), "Mixture screening design used to estimate a linear model.");
  // The components' page, then the builder's own entry page (a plain page
  // on its dialog, no factor table), the catalogue entry's as its builders'.
  EXPECT_EQ(s.GetPageIds(0), (std::pair<int, int>{kBuildPageMixtureComponents, 5304}));
  EXPECT_EQ(entry.GetPageIds(1), (std::pair<int, int>{kBuildPageDialog, 5216}));
  EXPECT_EQ(s.GetPageIds(1), (std::pair<int, int>{kBuildPageDialog, 5216}));
  EXPECT_EQ(BuilderRegistry::Find(*b.context, kStudyMixture, kDesignNonSimplexScreening, 0)->GetPageIds(1),
            (std::pair<int, int>{kBuildPageDialog, 5217}));
  EXPECT_TRUE(s.RandomizesRuns());
  EXPECT_FALSE(s.KeepsBuiltDesign());
  EXPECT_FALSE(s.CrossesCategoricFactors());
}

TEST(OoSetupMixScreen, SixComponentSimplexScreeningDesign) {
  ScreenBuild b(kDesignSimplexScreening, 6);
  OoSetupSimplexScreen& s = b.Simplex();
  s.UpdateDerived();
  EXPECT_EQ(s.GetCenterPointCount(), 5);  // block centre points 0 + 5
  EXPECT_EQ(s.GetVerticesAvailable(), 6);
  EXPECT_EQ(s.GetAxialCheckBlendCount(), 6);
  EXPECT_EQ(s.GetCentroidCount(), 6);
  EXPECT_EQ(s.GetTotalPoints(), 23);  // 6 + 6 + 6 + 5
  s.Build();
  const std::vector<Point> runs = b.Runs();
  ASSERT_EQ(runs.size(), 23u);
  // q = 6: axial check blends (q + 1)/(2q) = 7/12 and 1/(2q) = 1/12; the face
  // centroids 0 and 1/(q - 1) = 1/5; the overall centroid 1/6.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(CountOf(runs, OneAndRest(6, k, 1.0, 0.0)), 1) << k;
    EXPECT_EQ(CountOf(runs, OneAndRest(6, k, 7.0 / 12.0, 1.0 / 12.0)), 1) << k;
    EXPECT_EQ(CountOf(runs, OneAndRest(6, k, 0.0, 0.2)), 1) << k;
  }
  EXPECT_EQ(CountOf(runs, kSixthEach), 5);
  for (int row = 0; row < 23; ++row) EXPECT_EQ(b.Block(row), 0);
  EXPECT_EQ(b.design.designType, kDesignSimplexScreening);
}

TEST(OoSetupMixScreen, TheOptionsLeaveOutTheirPoints) {
  ScreenBuild b(kDesignSimplexScreening, 6);
  OoSetupSimplexScreen& s = b.Simplex();
  s.UpdateDerived();
  b.Type(OoSetupMixScreen::kControlAxialCB, 0);
  EXPECT_EQ(s.GetAxialCheckBlendCount(), 0);
  EXPECT_EQ(s.GetTotalPoints(), 17);
  b.Type(OoSetupMixScreen::kControlCentroids, 0);
  EXPECT_EQ(s.GetTotalPoints(), 11);
  s.Build();
  EXPECT_EQ(b.design.GetRunCount(), 11);  // 6 vertices and 5 centre points
}

TEST(OoSetupMixScreen, AFixedComponentTakesNoPart) {
  Ranges ranges(6, {0.0, 1.0});
  ranges.push_back({0.0, 0.0});
  ScreenBuild b(kDesignSimplexScreening, ranges);
  OoSetupSimplexScreen& s = b.Simplex();
  s.UpdateDerived();
  EXPECT_EQ(s.GetActiveCount(), 6);
  s.Build();
  const std::vector<Point> runs = b.Runs();
  ASSERT_EQ(runs.size(), 23u);
  for (const Point& run : runs) EXPECT_EQ(run[6], 0.0);
  // Over the six others: q' = 6 gives 7/12 and 1/12, 0 and 1/5, 1/6.
  for (int k = 0; k < 6; ++k) {
    Point blend = OneAndRest(6, k, 7.0 / 12.0, 1.0 / 12.0);
    blend.push_back(0.0);
    EXPECT_EQ(CountOf(runs, blend), 1) << k;
  }
  Point centre = kSixthEach;
  centre.push_back(0.0);
  EXPECT_EQ(CountOf(runs, centre), 5);
  const Point reference = b.Reference();
  ASSERT_EQ(reference.size(), 7u);
  for (const double v : reference) EXPECT_NEAR(v, 1.0 / 7.0, 1e-12);
}

TEST(OoSetupMixScreen, BlocksKeepOneCentrePointEach) {
  MessageBoxRecorder boxes;
  ScreenBuild b(kDesignSimplexScreening, 6);
  OoSetupSimplexScreen& s = b.Simplex();
  s.OnPageChange(0, *b.context);
  s.OnPageChange(1, *b.context);
  b.ChooseBlocks(3);
  EXPECT_EQ(s.GetBlockCenterPoints(), 3);
  EXPECT_EQ(s.GetCenterPointCount(), 8);  // 5 + 3
  EXPECT_EQ(s.GetTotalPoints(), 26);
  // Blocks 1 to total - centre points = 18.
  EXPECT_EQ(s.GetBlockChoicesText().substr(s.GetBlockChoicesText().rfind('|') + 1), "18");
  s.Build();
  ASSERT_EQ(b.design.GetRunCount(), 26);
  // The last three rows are centre points, one in each block.
  std::set<int> lastBlocks;
  for (int row = 23; row < 26; ++row) {
    EXPECT_TRUE(Near(b.Run(row), kSixthEach)) << row;
    lastBlocks.insert(b.Block(row));
  }
  EXPECT_EQ(lastBlocks, (std::set<int>{0, 1, 2}));
  // Swaps keep the sizes of r mod 3: 9, 9 and 8.
  std::map<int, int> sizes;
  for (int row = 0; row < 26; ++row) ++sizes[b.Block(row)];
  EXPECT_EQ(sizes, (std::map<int, int>{{0, 9}, {1, 9}, {2, 8}}));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoSetupMixScreen, CentrePointsStayWithinTheirLimits) {
  MessageBoxRecorder boxes;
  ScreenBuild b(kDesignSimplexScreening, 6);
  OoSetupMixScreen& s = b.Builder();
  s.UpdateDerived();
  struct Case {
    int blocks, typed, kept;
  };
  for (const Case& c : {Case{1, 2000, 1000}, Case{4, 2, 4}, Case{1, -1, 0}}) {
    b.ChooseBlocks(c.blocks);
    boxes.Clear();
    b.Type(OoSetupMixScreen::kControlCenterPoints, c.typed);
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCenterPointsOutOfRange}) << c.typed;
    EXPECT_EQ(boxes.Texts()[0], "Center points value is not within limits [0-1000].");
    EXPECT_EQ(s.GetCenterPointCount(), c.kept) << c.typed;
  }
}

TEST(OoSetupMixScreen, TheVerticesOfSixComponentsEachUpToAHalf) {
  ScreenBuild b(kDesignNonSimplexScreening, 6, 0.5);
  OoSetupNonSimplexScreen& s = b.NonSimplex();
  s.UpdateDerived();
  // Two components at 1/2 and the rest 0: C(6, 2) = 15 vertices.
  EXPECT_EQ(s.GetVerticesAvailable(), 15);
  ASSERT_NE(s.GetVertexSet(), nullptr);
  for (const OoFloatArray& v : s.GetVertexSet()->GetPoints()) EXPECT_TRUE(IsPairPoint(Point(v.begin(), v.end())));
  EXPECT_EQ(s.GetVerticesDesired(), 12);  // min(2q, 15)
  EXPECT_EQ(s.GetTotalPoints(), 17);
  s.Build();
  const std::vector<Point> runs = b.Runs();
  ASSERT_EQ(runs.size(), 17u);
  std::vector<Point> chosen;
  for (const Point& run : runs)
    if (IsPairPoint(run)) chosen.push_back(run);
  ASSERT_EQ(chosen.size(), 12u);
  EXPECT_EQ(std::set<Point>(chosen.begin(), chosen.end()).size(), 12u);
  // The linear mixture model matrix is the points themselves: full rank 6.
  EXPECT_EQ(Rank(chosen), 6);
  EXPECT_EQ(CountOf(runs, kSixthEach), 5);
  EXPECT_TRUE(Near(b.Reference(), kSixthEach));
  EXPECT_EQ(b.design.designType, kDesignNonSimplexScreening);
}

TEST(OoSetupMixScreen, MoreVerticesDesiredThanTheRegionHas) {
  ScreenBuild b(kDesignNonSimplexScreening, 6, 0.5);
  OoSetupNonSimplexScreen& s = b.NonSimplex();
  s.UpdateDerived();
  s.SetVerticesDesired(20);
  s.SetCenterPointCount(2);
  s.Build();
  const std::vector<Point> runs = b.Runs();
  ASSERT_EQ(runs.size(), 22u);
  std::vector<Point> chosen;
  for (const Point& run : runs)
    if (IsPairPoint(run)) chosen.push_back(run);
  // Every one of the 15 vertices and 5 more rows among them.
  EXPECT_EQ(chosen.size(), 20u);
  EXPECT_EQ(std::set<Point>(chosen.begin(), chosen.end()).size(), 15u);
  EXPECT_EQ(CountOf(runs, kSixthEach), 2);
}

TEST(OoSetupMixScreen, TooFewVerticesDesiredAreRaisedToTheComponents) {
  MessageBoxRecorder boxes;
  ScreenBuild b(kDesignNonSimplexScreening, 6, 0.5);
  OoSetupNonSimplexScreen& s = b.NonSimplex();
  s.OnPageChange(0, *b.context);
  s.OnPageChange(1, *b.context);
  EXPECT_EQ(s.GetVerticesDesired(), 12);
  b.Type(OoSetupMixScreen::kControlVertices, 3);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgTooFewVertices});
  EXPECT_EQ(boxes.Texts()[0], "Not enough vertices. You must have at least one vertex for each component (6).");
  EXPECT_EQ(s.GetVerticesDesired(), 6);
  EXPECT_EQ(s.GetTotalPoints(), 11);  // 6 + 5 centre points
  // A negative entry takes the default without a message.
  boxes.Clear();
  b.Type(OoSetupMixScreen::kControlVertices, -4);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(s.GetVerticesDesired(), 12);
}

TEST(OoSetupMixScreen, TheSimplexCheckPicksTheBuilder) {
  ScreenBuild constrained(kDesignNonSimplexScreening, 6, 0.5);
  EXPECT_EQ(constrained.Umbrella().GetSwitchDesignType(0), kDesignNonSimplexScreening);
  EXPECT_EQ(constrained.Builder().GetSwitchDesignType(0), 0);
  EXPECT_EQ(constrained.Builder().GetSwitchDesignType(1), 0);
  ScreenBuild plain(kDesignNonSimplexScreening, 6);
  EXPECT_EQ(plain.Builder().GetSwitchDesignType(0), kDesignSimplexScreening);
  // The catalogue's entry builds nothing itself: it hands over to the simplex
  // builder on a plain region too.
  EXPECT_EQ(plain.Umbrella().GetSwitchDesignType(0), kDesignSimplexScreening);
}

TEST(OoSetupMixScreen, SettingsTravelWithTheDesign) {
  ScreenBuild b(kDesignSimplexScreening, 6);
  OoSetupSimplexScreen& s = b.Simplex();
  s.UpdateDerived();
  s.SetIncludeAxialCheckBlends(false);
  s.SetCenterPointCount(7);
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyMixture, kDesignSimplexScreening, 0);
  s.SaveSettings(dictionary);
  OoValue value;
  ASSERT_TRUE(dictionary.GetValue(DictKey::kMixScrIsSimplex, value, -1));
  EXPECT_EQ(value.ToInt(), 1);

  ScreenBuild other(kDesignSimplexScreening, 6);
  OoSetupSimplexScreen& t = other.Simplex();
  t.LoadSettings(dictionary);
  EXPECT_EQ(t.GetCenterPointCount(), 7);
  EXPECT_FALSE(t.IncludesAxialCheckBlends());
  // The nonsimplex builder reads its own key only when the stored simplex
  // flag agrees with its own.
  OoSetupNonSimplexScreen nonsimplex(other.context.get());
  OoDesignDictionary stored;
  stored.SetDesignKind(kStudyMixture, kDesignNonSimplexScreening, 0);
  stored.SetValue(DictKey::kMixFacCount, OoValue(6), 0);
  stored.SetValue(DictKey::kCenterPointCount, OoValue(3), -1);
  stored.SetValue(DictKey::kBlockCount, OoValue(1), -1);
  stored.SetValue(DictKey::kMixScrVerticesDesired, OoValue(9), -1);
  stored.SetValue(DictKey::kMixScrIsSimplex, OoValue(1), -1);
  nonsimplex.LoadSettings(stored);
  EXPECT_EQ(nonsimplex.GetCenterPointCount(), 3);
  EXPECT_EQ(nonsimplex.GetVerticesDesired(), -1);
  stored.SetValue(DictKey::kMixScrIsSimplex, OoValue(0), -1);
  nonsimplex.LoadSettings(stored);
  EXPECT_EQ(nonsimplex.GetVerticesDesired(), 9);
}

TEST(OoSetupMixScreen, FiveComponentsAreRefused) {
  MessageBoxRecorder boxes;
  for (const int type : {kDesignSimplexScreening, kDesignNonSimplexScreening}) {
    boxes.Clear();
    ScreenBuild b(type, 5);
    b.Builder().UpdateDerived();
    b.Builder().Build();
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgFactorCountOutOfRange}) << type;
    EXPECT_EQ(boxes.Texts()[0], "Number of factors must be in the range of 6 to 50.");
    EXPECT_EQ(b.design.GetRunCount(), 0);
  }
}

TEST(OoSetupMixScreen, AnEmptyRegionLeavesNoRuns) {
  MessageBoxRecorder boxes;
  // Lower limits adding up to 1.2: no blend of total 1 fits.
  ScreenBuild b(kDesignNonSimplexScreening, Ranges(6, {0.2, 0.5}));
  // The build driver counts the build as failed.
  EXPECT_FALSE(BuildDesign(*b.context));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCandidatePointsFailed});
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't create candidate based points for NonSimplex Screening design.", 0), 0u);
  EXPECT_EQ(b.design.GetRunCount(), 0);
}

// The same empty region met on the pages: entering the base page and
// changing an entry throw nothing, no vertex is available, the generator's
// text is shown once and the entries stay as they were.
TEST(OoSetupMixScreen, AnEmptyRegionOnThePagesShowsItsTextOnce) {
  MessageBoxRecorder boxes;
  ScreenBuild b(kDesignNonSimplexScreening, Ranges(6, {0.2, 0.5}));
  EXPECT_NO_THROW(EnterPage(*b.context, 0));
  EXPECT_NO_THROW(EnterPage(*b.context, 1));
  EXPECT_NO_THROW(b.Builder().UpdateDerived());
  EXPECT_NO_THROW(b.Type(OoSetupMixScreen::kControlCenterPoints, 3));
  EXPECT_EQ(b.Builder().GetVerticesAvailable(), 0);
  EXPECT_EQ(b.NonSimplex().GetVertexSet(), nullptr);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't create vertices for design!", 0), 0u) << boxes.Texts()[0];
  EXPECT_EQ(b.Builder().GetCenterPointCount(), 3);
}

namespace {

// A progress display whose cancel button is pressed as soon as it moves.
class CancellingDisplay : public OoProgressCLI {
 public:
  bool SetFraction(double fraction) override {
    PressButton();
    return OoProgressCLI::SetFraction(fraction);
  }
};

}  // namespace

TEST(OoSetupMixScreen, ACancelledSimplexCheckTakesTheVertexDesign) {
  MessageBoxRecorder boxes;
  ScreenBuild b(kDesignSimplexScreening, 6);
  // A + B <= 0.8 makes the check enumerate the vertices.
  OoConstraint constraint;
  constraint.SetCoefficient(0, 1.0);
  constraint.SetCoefficient(1, 1.0);
  constraint.SetAtMost(0.8);
  OoConstraintList constraints;
  constraints.push_back(constraint);
  b.context->SetActiveConstraints(constraints);
  const bool visual = IsVisualTestMode();
  SetVisualTestMode(true);
  ProgressReporterFactory previous = SetProgressReporterFactory(
      []() -> std::unique_ptr<OoProgressInterface> { return std::make_unique<CancellingDisplay>(); });
  const std::int32_t answer = b.Builder().GetSwitchDesignType(0);
  SetProgressReporterFactory(previous);
  SetVisualTestMode(visual);
  EXPECT_EQ(answer, kDesignNonSimplexScreening);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgSimplexCheckCancelled});
}

TEST(OoSetupMixScreen, TheBuildDriverBuildsBothDesigns) {
  struct Case {
    int type;
    double high;
    int runs;
  };
  // Simplex: 6 + 6 + 6 + 5; vertices: 12 of the 15 pair points + 5.
  for (const Case& c : {Case{kDesignSimplexScreening, 1.0, 23}, Case{kDesignNonSimplexScreening, 0.5, 17}}) {
    ScreenBuild b(c.type, 6, c.high);
    b.Builder().UpdateDerived();
    ASSERT_TRUE(BuildDesign(*b.context)) << c.type;
    EXPECT_EQ(b.design.GetRunCount(), c.runs) << c.type;
    EXPECT_EQ(CountOf(b.Runs(), kSixthEach), 5) << c.type;
    EXPECT_EQ(b.design.designType, c.type);
  }
}

TEST(OoSetupMixScreen, TheSimplexPointsOfFourComponents) {
  // The point constructions at q = 4 (a build refuses fewer than six): check
  // blends (q + 1)/(2q) = 5/8 and 1/(2q) = 1/8, face centroids 0 and
  // 1/(q - 1) = 1/3, centre points 1/4, in this order.
  ScreenBuild b(kDesignSimplexScreening, 4);
  OoSetupSimplexScreen& s = b.Simplex();
  s.UpdateDerived();
  EXPECT_EQ(s.GetTotalPoints(), 17);  // 4 + 4 + 4 + 5
  std::vector<Point> points;
  for (const OoFloatArray& p : s.MakePoints()) points.emplace_back(p.begin(), p.end());
  ASSERT_EQ(points.size(), 17u);
  const double t = 1.0 / 3.0;
  const std::vector<Point> expected{{1, 0, 0, 0},
                                    {0, 1, 0, 0},
                                    {0, 0, 1, 0},
                                    {0, 0, 0, 1},
                                    {0.625, 0.125, 0.125, 0.125},
                                    {0.125, 0.625, 0.125, 0.125},
                                    {0.125, 0.125, 0.625, 0.125},
                                    {0.125, 0.125, 0.125, 0.625},
                                    {0, t, t, t},
                                    {t, 0, t, t},
                                    {t, t, 0, t},
                                    {t, t, t, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(points[i], expected[i])) << i;
  for (std::size_t i = expected.size(); i < points.size(); ++i) EXPECT_TRUE(Near(points[i], Point(4, 0.25))) << i;
}
