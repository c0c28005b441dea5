// The response edit without a window: starting values, the checks while the
// dialog is open, and Apply's name, standard deviation, format and analysis
// choices.
#include "ui/views/design/dialogs/OoModifyResponse.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// Two numeric factors, three responses R1..R3 over four runs; R1 has data
// (1, 2, 3, 4) and an ANOVA standard deviation of 2.5; R3 has none.
class OoModifyResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    design = std::make_shared<OoDesign>();
    DesignBuilder(*design)
        .Study(kStudyFactorial)
        .Numeric(2)
        .Responses(3)
        .Runs(4)
        .ResponseValues(0, {1, 2, 3, 4})
        .Build();
    for (int i = 0; i < 3; ++i) design->GetResponse(i)->name = "R" + std::to_string(i + 1);
    // storedStdDev is the ANOVA value the edit falls back on. It is kept apart from stdDev, the
    // value in use, so an entered value does not overwrite it.
    design->GetResponse(0)->storedStdDev = 2.5;
    design->GetResponse(2)->storedStdDev = 0.75;
  }
  // Returns a reference into the design, so a check made after Apply reads what the edit wrote.
  OoResponse& Response(int i) { return *design->GetResponse(i); }

  std::shared_ptr<OoDesign> design;
  MessageBoxRecorder boxes;
};

TEST_F(OoModifyResponseTest, ABlankNameBecomesRAndTheOneBasedIndex) {
  OoModifyResponse edit(design, &Response(2), 2);
  EXPECT_EQ(edit.title, "Response");
  EXPECT_EQ(edit.dialogId, kResponseDialog);
  // Spaces alone count as blank. Index 2 gives R3, since the number in the name is the index plus
  // one.
  edit.name = "  ";
  edit.Apply();
  EXPECT_EQ(Response(2).name, "R3");
  EXPECT_TRUE(Response(2).changeFlag1);
}

TEST_F(OoModifyResponseTest, ANameAnotherResponseHasIsRefused) {
  OoModifyResponse edit(design, &Response(1), 1);
  LinkedSetup linked(edit);
  edit.name = "R1";
  EXPECT_FALSE(edit.Validate(linked.links, kResponseNameEdit));
  // The response edit queues its duplicate-name message, whereas the factor edit shows a box for
  // the same mistake, so this one is read from the queue.
  const std::optional<OoMessage> message = TakeNextQueuedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, "This design already has a Response R1. The names must all be different.");
  // R2 is this response's own name, and the comparison leaves the edited response out.
  edit.name = "R2";
  EXPECT_TRUE(edit.Validate(linked.links, kResponseNameEdit));
}

TEST_F(OoModifyResponseTest, AResponseWithoutDataTakesTheAnovaStdDev) {
  OoModifyResponse edit(design, &Response(2), 2);
  // The value starts as missing although 0.75 is stored, and without data the user cannot type
  // one.
  EXPECT_TRUE(IsMissing(edit.stdDev));
  EXPECT_FALSE(edit.IsStdDevEditable());
  OoModifyResponse withData(design, &Response(0), 0);
  EXPECT_TRUE(withData.IsStdDevEditable());
  EXPECT_EQ(withData.stdDevSource, kResponseAnovaStdDev);

  // With the edit's value still missing, Apply takes the stored 0.75 and does not mark it as
  // entered.
  edit.Apply();
  EXPECT_EQ(Response(2).stdDev, 0.75);
  EXPECT_FALSE(Response(2).IsStdDevEntered());
  // The evaluator's error mean square is the square: 0.75^2 = 0.5625.
  EXPECT_DOUBLE_EQ(Response(2).GetEvaluator()->errorVariance, 0.5625);
}

TEST_F(OoModifyResponseTest, AnEnteredStdDevSetsTheEnteredFlagAndChangeFlagFour) {
  OoModifyResponse edit(design, &Response(0), 0);
  LinkedSetup linked(edit);
  edit.stdDev = 3.0;
  // Validating the standard deviation field is what moves the source from ANOVA to entered. It has
  // to come before Apply, which goes by that source.
  EXPECT_TRUE(edit.Validate(linked.links, kResponseStdDevEdit));
  EXPECT_EQ(edit.stdDevSource, kResponseEnteredStdDev);
  edit.Apply();
  EXPECT_EQ(Response(0).stdDev, 3.0);
  EXPECT_TRUE(Response(0).IsStdDevEntered());
  EXPECT_TRUE(Response(0).changeFlag4);
  EXPECT_DOUBLE_EQ(Response(0).GetEvaluator()->errorVariance, 9.0);
  EXPECT_TRUE(boxes.Ids().empty());

  // Back to the ANOVA value through its radio: the flag clears again.
  OoModifyResponse back(design, &Response(0), 0);
  LinkedSetup backLinks(back);
  back.stdDevSource = kResponseAnovaStdDev;
  // Choosing the ANOVA radio copies the stored 2.5 over the 3.0 in the edit during Validate,
  // before Apply touches the response.
  EXPECT_TRUE(back.Validate(backLinks.links, kResponseAnovaStdDev));
  EXPECT_EQ(back.stdDev, 2.5);
  back.Apply();
  EXPECT_EQ(Response(0).stdDev, 2.5);
  EXPECT_FALSE(Response(0).IsStdDevEntered());
  EXPECT_FALSE(Response(0).changeFlag4);
}

TEST_F(OoModifyResponseTest, AnEnteredStdDevOfATransformedResponseIsExplained) {
  Response(0).transform.kind = kTransformNaturalLog;
  OoModifyResponse edit(design, &Response(0), 0);
  edit.stdDev = 0.4;
  // Set by hand because this test does not go through Validate, which would otherwise switch the
  // source. The explanation is therefore raised by Apply itself.
  edit.stdDevSource = kResponseEnteredStdDev;
  edit.Apply();
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgEnteredStdDevWithTransform}));
}

TEST_F(OoModifyResponseTest, ADesignModelOnlyFlagThatIsNotAllowedIsClearedAtOnce) {
  // A factorial study whose response is analysed as a polynomial: the
  // response's traits and the design's disagree.
  design->SetAnalysisTraits(design->MakeAnalysisTraits(3, -1));
  // Traits made with 1 open the edit as polynomial, while the design's, made with 3, are
  // factorial. The design's model can be used only when the two kinds agree.
  Response(0).SetAnalysisTraits(*design->MakeAnalysisTraits(1, -1));
  ASSERT_NE(Response(0).traits, nullptr);
  // Must be set before the edit is constructed, since opening the edit is what clears it.
  Response(0).traits->SetUseStoredDesignModel(true);
  OoModifyResponse edit(design, &Response(0), 0);
  EXPECT_FALSE(edit.IsDesignModelOnlyAllowed());
  EXPECT_EQ(edit.designModelOnly, 0);
  // Neither Validate nor Apply has run yet: the flag is cleared on the response itself, not just
  // in the edit's own field.
  EXPECT_FALSE(Response(0).traits->GetUseStoredDesignModel());
  EXPECT_EQ(edit.analysisKind, kResponsePolynomial);

  // Switching to factorial explains the change and allows the choice again.
  LinkedSetup linked(edit);
  edit.analysisKind = kResponseFactorial;
  // The box only informs, so Validate still returns true. The edit's kind now matches the
  // design's, which allows the choice again.
  EXPECT_TRUE(edit.Validate(linked.links, kResponseFactorial));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgPolynomialToFactorial}));
  EXPECT_TRUE(edit.IsDesignModelOnlyAllowed());
  // The response keeps its polynomial traits until here; Apply gives it factorial ones and sets
  // changeFlag2.
  edit.Apply();
  ASSERT_NE(Response(0).GetAnalysisTraits(), nullptr);
  EXPECT_TRUE(Response(0).GetAnalysisTraits()->IsFactorial());
  EXPECT_TRUE(Response(0).changeFlag2);
}

TEST_F(OoModifyResponseTest, TheDesignModelChoiceAsksFirst) {
  design->SetAnalysisTraits(design->MakeAnalysisTraits(3, -1));
  // The same kind as the design's traits, as the choice requires.
  Response(0).SetAnalysisTraits(*design->MakeAnalysisTraits(3, -1));
  // No comes first: it leaves the flag off, so the second pass again starts from an unset choice
  // and the question is asked once more.
  for (const int answer : {0, 1}) {
    boxes.Clear();
    boxes.answer = answer;
    OoModifyResponse edit(design, &Response(0), 0);
    ASSERT_TRUE(edit.IsDesignModelOnlyAllowed());
    LinkedSetup linked(edit);
    edit.designModelOnly = 1;
    EXPECT_TRUE(edit.Validate(linked.links, kResponseDesignModelOnly));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAnalyzeOnlyDesignModel}));
    // A No puts the field back to 0 and a Yes leaves it at 1, so it ends equal to the answer.
    // Validate returns true either way.
    EXPECT_EQ(edit.designModelOnly, answer);
    edit.Apply();
    EXPECT_EQ(Response(0).GetAnalysisTraits()->GetUseStoredDesignModel(), answer == 1);
  }
}

TEST_F(OoModifyResponseTest, TheFormatReachesTheResponse) {
  OoModifyResponse edit(design, &Response(1), 1);
  EXPECT_EQ(edit.formatText, "General");
  // The edit holds the format as text; Apply turns it into the response's format object, and
  // ToText must give the same text back.
  edit.formatText = "0.000";
  edit.Apply();
  EXPECT_EQ(Response(1).format.ToText(), "0.000");
}

}  // namespace
