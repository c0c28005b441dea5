// The document's precondition of the numerical optimization views.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/MainFramePosting.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

// Each refusal names its reason, shows its message and shows the first node.
TEST(CanOptimize, RefusesWithoutFactorsDataOrAFittedResponse) {
  struct Case {
    std::string what;
    std::function<void(OoDesign&)> build;
    int message;
    // Left empty, the wording goes unchecked and only the message id is compared. An empty reason,
    // by contrast, is still compared and must come back empty.
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"no factor", [](OoDesign& d) { DesignBuilder(d).Responses(1).Build(); }, kMsgNoFactors,
       "Cannot create Numerical Optimization when there are no factors.", ""},
      {"every factor held",
       [](OoDesign& d) {
         // Runs and a response exist here, so the refusal comes from the two held factors, 0 and
         // 1, which are all the design has.
         DesignBuilder(d).Numeric(2).Responses(1).Runs(4).Build();
         d.GetFactor(0)->heldConstant = true;
         d.GetFactor(1)->heldConstant = true;
       },
       kMsgAllFactorsConstant, "", ""},
      {"one complete run",
       [](OoDesign& d) {
         // The second run has a response, 4.0, but lacks its second factor setting, so only one of
         // the two rows counts as complete.
         DesignBuilder(d).Rows({{-1.0, -1.0}, {1.0, kMissingValue}}).Responses(1).ResponseValues(0, {3.0, 4.0}).Build();
       },
       kMsgNoDataToAnalyze, "", "Need at least two design points (without missing values)."},
      {"no fitted response",
       [](OoDesign& d) {
         // Four complete runs with responses get past the data check; what remains is that no
         // model was fitted.
         DesignBuilder(d)
             .Rows({{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}})
             .Responses(1)
             .ResponseValues(0, {1.0, 2.0, 3.0, 5.0})
             .Build();
       },
       kMsgAnalyzeBeforeOptimization, "You must analyze a response before using numerical optimization.",
       "You must analyze a response before using numerical optimization."},
  };
  for (const Case& c : cases) {
    // New recorders for each case keep one case's messages out of the next one's exact
    // comparisons.
    testsupport::MainFrameRecorder frame;
    testsupport::MessageBoxRecorder boxes;
    OoDocument document;
    c.build(document.GetDesign());
    document.PrepareAnalyses();
    // The starting text shows that CanOptimize overwrites the reason, even where it leaves it
    // empty.
    std::string reason = "stale";
    EXPECT_FALSE(document.CanOptimize(reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    // Exactly one message box is expected. A mismatch ends the whole test, which also protects the
    // Texts()[0] lookup below.
    ASSERT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.what;
    if (!c.text.empty()) {
      EXPECT_EQ(boxes.Texts()[0], c.text) << c.what;
    }
    EXPECT_EQ(frame.WParams(kMsgDocumentAction), std::vector<std::uint64_t>{kActionShowFirstView}) << c.what;
  }
}
