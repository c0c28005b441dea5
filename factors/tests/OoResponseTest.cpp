// Response definitions as the design holds them: defaults, ignored runs kept
// in step with run edits, run values.
#include <gtest/gtest.h>

#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"

#include <vector>

namespace {

// Copies the runs out in stored order, so comparing with a literal vector checks the order as well
// as the contents.
std::vector<int> Ignored(const OoResponseInfo& r) {
  OoSortableArray<int> runs;
  r.GetIgnoredRuns(runs);
  return {runs.begin(), runs.end()};
}

}  // namespace

TEST(OoResponse, NewDefinition) {
  const OoResponse r;
  EXPECT_EQ(r.name, "Untitled");
  EXPECT_EQ(r.type, kResponseNormal);
  EXPECT_EQ(r.GetTransform().kind, kTransformNone);
  EXPECT_FALSE(r.hasModel);
  EXPECT_FALSE(r.HasIgnoredRuns());
  EXPECT_TRUE(IsMissing(r.delta));
  EXPECT_TRUE(IsMissing(r.sigma));
  EXPECT_TRUE(IsMissing(r.propGrandMean));
  EXPECT_EQ(r.propSamplesPerRun, 2147483647);
  EXPECT_EQ(r.GetEstimationMethod(), 0);
  EXPECT_FALSE(r.IsSimulated());
  EXPECT_TRUE(r.empty());
}

TEST(OoResponse, IgnoredRunsFollowRunEdits) {
  struct Case {
    int position;
    int delta;
    std::vector<int> expected;
  };
  // A positive delta inserts runs at position and a negative one removes them. With {4, 2}, run 1
  // stays while 4 and 7 become 6 and 9. With {4, -2}, runs 4 and 5 go, so the mark on 4 is dropped
  // and 7 becomes 5.
  const Case cases[] = {{4, 2, {1, 6, 9}}, {4, -2, {1, 5}}, {8, -2, {1, 4, 7}}, {0, 1, {2, 5, 8}}, {7, -1, {1, 4}}};
  for (const Case& c : cases) {
    OoResponseInfo r;
    for (int run : {1, 4, 7}) r.IgnoreRun(run);
    r.ShiftIgnoredRuns(c.position, c.delta);
    EXPECT_EQ(Ignored(r), c.expected) << c.position << " " << c.delta;
  }
}

TEST(OoResponse, InsertAndRemoveRuns) {
  OoResponse r;
  r.assign({1.0, 2.0, 3.0});
  r.IgnoreRun(2);
  // Indexes start at zero: two zero values go in before index 1, so the ignored run 2, holding
  // 3.0, becomes run 4.
  r.InsertRuns(1, 2);
  EXPECT_EQ(r.RunValues(), (OoFloatArray{1.0, 0.0, 0.0, 2.0, 3.0}));
  EXPECT_TRUE(r.IsRunIgnored(4));
  // The end is exclusive: runs 3 and 4 go, and the mark on run 4 goes with them.
  r.RemoveRuns(3, 5);
  EXPECT_EQ(r.RunValues(), (OoFloatArray{1.0, 0.0, 0.0}));
  EXPECT_FALSE(r.HasIgnoredRuns());
  OoValue v;
  r.GetRunValue(0, v);
  EXPECT_EQ(v.ToDouble(), 1.0);
  r.GetRunValue(3, v);
  EXPECT_TRUE(IsMissing(v.ToDouble()));
}

TEST(OoResponse, SetRunValue) {
  // The queue is shared by the process, so leftovers would upset the count below.
  ClearMessageQueue();
  OoResponse r;
  r.assign(2, 5.0);
  EXPECT_FALSE(r.SetRunValue(0, OoValue("abc")));
  ASSERT_EQ(QueuedMessageCount(), 1u);
  EXPECT_EQ(TakeNextQueuedMessage()->id, 56);
  EXPECT_EQ(r[0], 5.0);

  // Storing an equal value succeeds without raising the change flag.
  EXPECT_TRUE(r.SetRunValue(0, OoValue(5.0)));
  EXPECT_FALSE(r.changeFlag1);
  EXPECT_TRUE(r.SetRunValue(1, OoValue(6.0)));
  EXPECT_TRUE(r.changeFlag1 && r.changeFlag2);
  EXPECT_EQ(r[1], 6.0);

  // For an equation response the call still reports success but leaves the stored value alone.
  r.type = kResponseEquation;
  EXPECT_TRUE(r.SetRunValue(1, OoValue(9.0)));
  EXPECT_EQ(r[1], 6.0);
  EXPECT_EQ(r.CountMissingValues(), 0);
}

TEST(OoResponse, CopyKeepsDefinitionAndValues) {
  OoResponse r;
  r.name = "Yield";
  r.assign({1.0, kMissingValue});
  r.IgnoreRun(1);
  r.SetEstimationMethod(3);
  const OoResponse copy(r);
  EXPECT_EQ(copy.name, "Yield");
  EXPECT_EQ(copy.CountMissingValues(), 1);
  EXPECT_TRUE(copy.IsRunIgnored(1));
  EXPECT_EQ(copy.GetEstimationMethod(), 3);
}
