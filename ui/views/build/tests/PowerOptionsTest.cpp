// The power option sheets worked through their controls: the approximation
// methods that cannot all be off, the field checks with their messages, the
// signal/noise shown as the inputs change, the type box of "Design Only".
#include "analysis/power/OoResponsePowerSpec.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/evaluation/OoEvalPowerOptionsDialog.h"
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"
#include "ui/views/build/tests/PowerPageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace powertest;

namespace {

// A proportion response's inputs.
OoResponsePowerSpec ProportionSpec(double pBar, double difference) {
  OoResponsePowerSpec spec;
  spec.SetResponseType(kResponseProportion);
  // The 50 samples and 2 % run variation, with all three methods on, are the inputs behind the
  // worked ratio of 1.40263 further down; changing them here changes the expected numbers there.
  spec.CopyProportionPart(vqx::ProportionSNR(pBar, difference, 50, 2.0, true, true, true, kMissingValue));
  return spec;
}

// Sets no response type, so the spec keeps its default; the "R1" case of the last test reads that
// back as continuous.
OoResponsePowerSpec ContinuousSpec(double delta, double sigma) {
  OoResponsePowerSpec spec;
  spec.SetContinuousSNR(vqx::ContinuousSNR(delta, sigma));
  return spec;
}

// The process id in the folder name keeps test programs running at the same time from writing over
// each other's pictures. Creating a folder that already exists is no error, so this can be called
// for each picture.
std::string KeptPath(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vq10-power-options-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

void Keep(wxDialog* box, const std::string& name) {
  const std::string png = KeptPath(name);
  // A failed assertion leaves only this helper, not the action that called it: the test is marked
  // failed, but the action still goes on to press the button that closes the sheet.
  ASSERT_TRUE(SaveWindowPng(*box, png));
  testsupport::KeepPicture(png);
  std::filesystem::remove(png);
}

// Only for a control that holds a number: stod throws on empty text and on the "(no control)" that
// TextOf gives for an unknown id.
double Number(wxWindow* root, int id) { return std::stod(TextOf(root, id)); }

class PowerOptionsTest : public ::testing::Test {
 protected:
  // New for each test, as gtest makes a fixture object per test. A test that opens several sheets
  // in a loop has to clear it between them.
  testsupport::MessageBoxRecorder boxes;
};

}  // namespace

// Starts with normal and logit on. Normal goes off because logit remains; logit, now the last,
// comes back on; once arcsine is on, logit can go off. The states after the three clicks of
// interest are therefore off, on, off.
TEST_F(PowerOptionsTest, TheLastMethodSwitchedOffComesBackOn) {
  bool normal = true;
  bool arcsine = false;
  bool logit = true;
  std::vector<bool> afterClicks;
  std::string title;
  // The hook has to exist before the sheet opens: the modal call further down returns only after
  // this action, run from inside its event loop, has pressed a button.
  WhenShown hook([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    Click(box, kPowerNormalCheck);  // off: logit stays
    afterClicks.push_back(IsChecked(box, kPowerNormalCheck));
    Click(box, kPowerLogitCheck);  // the last one: back on
    afterClicks.push_back(IsChecked(box, kPowerLogitCheck));
    Click(box, kPowerArcsineCheck);  // on
    Click(box, kPowerLogitCheck);    // off: arcsine stays
    afterClicks.push_back(IsChecked(box, kPowerLogitCheck));
    Keep(box, "build-power-options");
    PressWx(box, wxID_OK);
  });
  ASSERT_TRUE(RunBuildPowerOptions(nullptr, normal, arcsine, logit));
  EXPECT_EQ(title, "Build Power Options");
  EXPECT_EQ(afterClicks, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(normal);
  EXPECT_TRUE(arcsine);
  EXPECT_FALSE(logit);
  // The last method comes back on silently, without a message box.
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(PowerOptionsTest, CancelKeepsTheFlags) {
  bool normal = true;
  bool arcsine = true;
  bool logit = true;
  WhenShown hook([&](wxDialog* box) {
    Click(box, kPowerNormalCheck);
    PressWx(box, wxID_CANCEL);
  });
  EXPECT_FALSE(RunBuildPowerOptions(nullptr, normal, arcsine, logit));
  // Only normal was clicked, so it is the one flag that shows whether Cancel dropped the edit.
  EXPECT_TRUE(normal);
}

TEST_F(PowerOptionsTest, ARandomizedDesignOffersOnlyContinuous) {
  std::vector<std::string> types;
  std::string note;
  bool noteShown = false;
  WhenShown hook([&](wxDialog* box) {
    types = ChoicesOf(box, kEvalPowerTypeCombo);
    note = TextOf(box, kEvalPowerNote);
    // Visibility is read apart from the text, because TextOf returns the label of a hidden control
    // as well.
    noteShown = IsShownControl(box, kEvalPowerNote);
    Keep(box, "evaluation-power-options-randomized");
    PressWx(box, wxID_CANCEL);
  });
  // The final false is what removes Proportion from the list; the calls that pass true can choose
  // it. Cancel gives an empty optional.
  EXPECT_FALSE(RunEvalPowerOptions(nullptr, ContinuousSpec(2, 1), kDesignOnlyResponse, false).has_value());
  EXPECT_EQ(types, std::vector<std::string>{"Continuous"});
  EXPECT_EQ(note, "Note: Proportion response type is unavailable for randomized designs.");
  EXPECT_TRUE(noteShown);
}

// Each case types one field of a fresh sheet; a refused value stays as it was.
TEST_F(PowerOptionsTest, FieldChecks) {
  struct Case {
    const char* what;
    OoResponsePowerSpec spec;
    int control;
    const char* typed;
    const char* message;  // empty: accepted
  };
  const char* noZero = "Invalid data: Missing, negative, or zero values not allowed.";
  const Case cases[] = {
      // h = 0.1: 0.95 + 0.1 >= 1; the range is (0, 2 min(0.95, 0.05)).
      {"p-bar 0.95, delta 0.2", ProportionSpec(0.95, 0.02), kEvalPowerDeltaEdit, "0.2",
       "For the current value of Proportion(0.95), Delta(0.2) must be strictly in the range (0,0.1)."},
      {"proportion delta 1.2", ProportionSpec(0.5, 0.1), kEvalPowerDeltaEdit, "1.2",
       "Signal [1.2] is outside valid exclusive interval (0, 1)."},
      {"p-bar 1", ProportionSpec(0.5, 0.1), kEvalPowerPBarEdit, "1",
       "Proportion [1] is outside valid exclusive interval (0, 1)."},
      // h = 0.05: 0.97 + 0.05 >= 1; the range is (h, 1 - h).
      {"p-bar 0.97, delta 0.1", ProportionSpec(0.5, 0.1), kEvalPowerPBarEdit, "0.97",
       "For the current value of Delta(0.1), Proportion(0.97) must be strictly in the range (0.05,0.95)."},
      {"sigma 0", ContinuousSpec(2, 1), kEvalPowerSigmaEdit, "0", noZero},
      {"sigma -1", ContinuousSpec(2, 1), kEvalPowerSigmaEdit, "-1", noZero},
      {"delta 0", ContinuousSpec(2, 1), kEvalPowerDeltaEdit, "0", noZero},
      {"samples 0", ProportionSpec(0.5, 0.1), kEvalPowerSamplesEdit, "0", "Integer must be 1 or greater."},
      {"run variation -1", ProportionSpec(0.5, 0.1), kEvalPowerVariationEdit, "-1",
       "Missing or negative data not allowed."},
      {"run variation 0", ProportionSpec(0.5, 0.1), kEvalPowerVariationEdit, "0", ""},
      {"sigma 0.5", ContinuousSpec(2, 1), kEvalPowerSigmaEdit, "0.5", ""},
  };
  for (const Case& c : cases) {
    // The recorder outlives the loop's turns, so without this a message from one case would be
    // counted in the next.
    boxes.Clear();
    std::string before;
    std::string after;
    // Declared inside the loop so that it unregisters at the end of each turn; the next sheet then
    // meets one hook, with its own case.
    WhenShown hook([&](wxDialog* box) {
      before = TextOf(box, c.control);
      TypeInto(box, c.control, c.typed);
      after = TextOf(box, c.control);
      PressWx(box, wxID_CANCEL);
    });
    RunEvalPowerOptions(nullptr, c.spec, "R1", true);
    if (*c.message == 0) {
      EXPECT_TRUE(boxes.Texts().empty()) << c.what;
      // Compared as numbers, since the sheet may write an accepted value in another form than it
      // was typed.
      EXPECT_EQ(std::stod(after), std::stod(c.typed)) << c.what;
    } else {
      // Comparing the whole list also demands exactly one message: a second box for the same field
      // fails the case.
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_EQ(after, before) << c.what;
    }
  }
}

TEST_F(PowerOptionsTest, TheSignalToNoiseFollowsTheInputs) {
  // Continuous: delta / sigma = 2 / 1, then 3 / 1.
  std::vector<double> continuous;
  std::optional<OoResponsePowerSpec> edited;
  {
    // The enclosing block ends this hook before the next one is made. With both alive, each would
    // queue its action for the second sheet.
    WhenShown hook([&](wxDialog* box) {
      // The sheet opens on 2 / 4, a ratio of 0.5, so reading 2 here proves that the new sigma was
      // taken up.
      TypeInto(box, kEvalPowerSigmaEdit, "1");
      continuous.push_back(Number(box, kEvalPowerSignalEdit));
      TypeInto(box, kEvalPowerDeltaEdit, "3");
      continuous.push_back(Number(box, kEvalPowerSignalEdit));
      PressWx(box, wxID_OK);
    });
    edited = RunEvalPowerOptions(nullptr, ContinuousSpec(2, 4), "R1", true);
  }
  // Stops the test before the indexing below if the action did not record both readings.
  ASSERT_EQ(continuous.size(), 2u);
  EXPECT_NEAR(continuous[0], 2.0, 1e-9);
  EXPECT_NEAR(continuous[1], 3.0, 1e-9);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->GetContinuousSNR().GetDelta(), 3.0);
  EXPECT_EQ(edited->GetContinuousSNR().GetSigma(), 1.0);

  // p 0.5, d 0.1, n 50, r 2 %: normal 1.40028, arcsine 1.40262, logit
  // 1.40498, their mean 1.40263 (python over the three formulas:
  // d/sqrt(v^2+q/n); (asin(sqrt(p+d/2))-asin(sqrt(p-d/2)))/sqrt((v^2/q+1/n)/4);
  // |logit(p+d/2)-logit(p-d/2)|/sqrt((v^2/q+1/n)/q), v = r/100 p, q = p(1-p)).
  std::vector<double> proportion;
  WhenShown hook([&](wxDialog* box) {
    // Read before any click, with all three methods on: (1.40028 + 1.40262 + 1.40498) / 3 =
    // 1.40263.
    proportion.push_back(Number(box, kEvalPowerSignalEdit));
    Click(box, kPowerArcsineCheck);
    Click(box, kPowerLogitCheck);
    // Only normal is left: v = 0.01 and q = 0.25, so 0.1 / sqrt(0.0001 + 0.005) = 1.40028.
    proportion.push_back(Number(box, kEvalPowerSignalEdit));
    Keep(box, "evaluation-power-options-proportion");
    PressWx(box, wxID_OK);
  });
  edited = RunEvalPowerOptions(nullptr, ProportionSpec(0.5, 0.1), "R1", true);
  ASSERT_EQ(proportion.size(), 2u);
  EXPECT_NEAR(proportion[0], 1.4026, 5e-5);
  EXPECT_NEAR(proportion[1], 1.4003, 5e-5);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->GetResponseType(), kResponseProportion);
  EXPECT_TRUE(edited->GetProportionSNR().GetUseNormal());
  EXPECT_FALSE(edited->GetProportionSNR().GetUseArcsine());
  // The returned spec must carry the ratio of the methods left on, not just the flags; the tighter
  // tolerance goes with the unrounded figure.
  EXPECT_NEAR(edited->GetProportionSNR().GetRatio(), 1.40028, 5e-6);
}

TEST_F(PowerOptionsTest, OnlyDesignOnlyChangesTheType) {
  struct Case {
    const char* name;
    bool enabled;
  };
  for (const Case c : {Case{kDesignOnlyResponse, true}, Case{"R1", false}}) {
    // Starts as the opposite of what is expected, so the check fails if the action never runs.
    bool enabled = !c.enabled;
    bool methodsEnabled = true;
    bool sigmaEnabled = false;
    bool pBarEnabled = true;
    std::optional<OoResponsePowerSpec> edited;
    WhenShown hook([&](wxDialog* box) {
      enabled = IsEnabledControl(box, kEvalPowerTypeCombo);
      // Read while the type is still continuous, when the methods are off; the "Design Only" case
      // reads it again after the switch to proportion.
      methodsEnabled = IsEnabledControl(box, kPowerNormalCheck);
      // Choose sets the selection and sends the event without looking at the enabled state, so it
      // must not be used on the locked box of a named response.
      if (c.enabled) {
        // Proportion: sigma off, p-bar and the methods on.
        Choose(box, kEvalPowerTypeCombo, 1);
        sigmaEnabled = IsEnabledControl(box, kEvalPowerSigmaEdit);
        pBarEnabled = IsEnabledControl(box, kEvalPowerPBarEdit);
        methodsEnabled = IsEnabledControl(box, kPowerNormalCheck);
      }
      PressWx(box, wxID_OK);
    });
    // Both cases start from the same continuous spec, so a proportion type in the result can only
    // come from the choice made in the sheet.
    edited = RunEvalPowerOptions(nullptr, ContinuousSpec(2, 1), c.name, true);
    EXPECT_EQ(enabled, c.enabled) << c.name;
    ASSERT_TRUE(edited.has_value());
    if (c.enabled) {
      EXPECT_FALSE(sigmaEnabled);
      EXPECT_TRUE(pBarEnabled);
      EXPECT_TRUE(methodsEnabled);
      EXPECT_EQ(edited->GetResponseType(), kResponseProportion);
    } else {
      EXPECT_FALSE(methodsEnabled);
      EXPECT_EQ(edited->GetResponseType(), kResponseContinuous);
    }
  }
}
