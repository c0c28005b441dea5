/*
 * Checks a store that keeps graph reference lines in lists under a key, next to one record of FDS
 * settings. A key joins two integers with an array of axes, and equal keys lead to the same list
 * object. The store is written to XML and read back through small helpers, so reader and writer
 * are tested against literal text and against each other. Further tests cover renumbering keys
 * when factors or responses change, building axes from a method number and factor slots, and
 * loading lines from a document dictionary. The last two tests check the settings record by
 * itself: its limits on input and the t values it derives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "factors/factor/OoFactorSettings.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// Keys from this helper differ only in the factor on X1: Y1 is fixed at response 0, untransformed,
// and the other axes stay at their defaults. An axis holds the item kind, the item index and the
// transformed flag.
OoGraphSettingsKey::Axes FactorX1(int factor) {
  OoGraphSettingsKey::Axes axes = OoGraphSettingsKey::MakeDefaultAxes();
  axes[kDimensionX1] = OoGraphKeyAxis{0, factor, false};
  axes[kDimensionY1] = OoGraphKeyAxis{1, 0, false};
  return axes;
}

OoReflineRecord Horizontal(double y) {
  OoReflineRecord line;
  // Both end points get the same height, which the tests later read back to tell the lines apart.
  line.pointY1 = line.pointY2 = y;
  return line;
}

// The document text the store writes under a "design" element.
std::string Written(const OoGraphSettingsStore& store) {
  OoXmlMarkup xml;
  xml.AddElem("design");
  // The store writes into the element that is currently entered, so this must come before
  // WriteXml.
  xml.IntoElem();
  store.WriteXml(xml);
  return xml.GetDoc();
}

void ReadInto(OoGraphSettingsStore& store, const std::string& text) {
  OoXmlMarkup xml(text);
  // A failed ASSERT leaves only this helper, not the calling test, and it compiles only because
  // the helper returns void.
  ASSERT_TRUE(xml.FindElem("design"));
  xml.IntoElem();
  store.ReadXml(xml);
}

}  // namespace

TEST(GraphSettingsStore, EqualKeysShareOneList) {
  OoGraphSettingsStore store;
  OoRefLineInfo* a = store.FindOrCreateRefLines(6, 2, FactorX1(0));
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(0)), a);
  // The six-integer form spells out the same key: X1 is kind 0, index 0 and Y1 is kind 1, index 0.
  EXPECT_EQ(store.FindRefLines(6, 2, 0, 0, 1, 0), a);
  // The transformed flag is part of the key, so lines drawn on a transformed response stay apart
  // from those on the original scale.
  OoGraphSettingsKey::Axes transformed = FactorX1(0);
  transformed[kDimensionY1].transformed = true;
  EXPECT_NE(store.FindOrCreateRefLines(6, 2, transformed), a);
  EXPECT_EQ(store.GetRefLines().size(), 2u);
  store.Clear();
  EXPECT_TRUE(store.GetRefLines().empty());
}

TEST(GraphSettingsStore, DefaultsWriteNothing) {
  OoGraphSettingsStore store;
  // The design element comes from the helper; an untouched store adds nothing inside it.
  EXPECT_EQ(Written(store), "<design />\n");
  store.FindOrCreateRefLines(6, 2, FactorX1(0));  // a list without lines
  EXPECT_EQ(Written(store).find("refLineData"), std::string::npos);
}

TEST(GraphSettingsStore, ChangedSigmaWritesTheFdsArea) {
  OoGraphSettingsStore store;
  OoGraphSettingsRecord record;
  // One value off its default is enough to have the record written, and then with all four values,
  // not just the changed one.
  record.SetSigma(2.0);
  store.SetFdsSettings(record);
  OoXmlMarkup xml(Written(store));
  ASSERT_TRUE(xml.FindElem("design"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("graphSettings"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("graphArea"));
  EXPECT_EQ(xml.GetAttrib("name"), "Evaluation");
  EXPECT_EQ(xml.GetAttrib("index"), "");
  // There is no second area. The failed search must leave the position on the area already found,
  // because IntoElem enters that one next.
  EXPECT_FALSE(xml.FindElem("graphArea"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("graph"));
  EXPECT_EQ(xml.GetAttrib("method"), "FDSGraph");
  xml.IntoElem();
  // Alpha and population were not set here, so their expected texts are taken from the current
  // math preferences instead of fixed numbers. The order of the rows is the order in the XML.
  const std::pair<const char*, std::string> expected[] = {
      {"sigma", "2"},
      {"alpha", OoValue(OoMathPrefs::GetPowerSignificanceThreshold()).ToString()},
      {"varianceScale", "1"},
      {"population", OoValue(OoMathPrefs::GetToleranceLevel()).ToString()}};
  for (const auto& [name, text] : expected) {
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(xml.GetTagName(), name);
    EXPECT_EQ(xml.GetData(), text) << name;
  }
  // No delta was set, so no fifth element follows.
  EXPECT_FALSE(xml.FindElem());
}

TEST(GraphSettingsStore, ReadsFdsSettingsThroughTheSetters) {
  OoGraphSettingsStore store;
  // Values go through the setters and their limits: sigma 0 becomes 1, and alpha 1.5 becomes
  // missing. Area and method names match without regard to case. The error type "diff" is stored
  // as delta 2, while an unknown error type and an unknown element are skipped.
  ReadInto(store,
           "<design><graphSettings>"
           "<graphArea name=\"Evaluations\"><graph method=\"FDSGraph\"><sigma>5</sigma></graph></graphArea>"
           "<graphArea name=\"evaluation\"><graph method=\"fdsgraph\">"
           "<sigma>0</sigma><alpha>1.5</alpha><varianceScale>2.5</varianceScale>"
           "<population>0.9</population><delta errorType=\"diff\">0.4</delta>"
           "<delta errorType=\"Other\">9</delta><comment>x</comment>"
           "</graph></graphArea></graphSettings></design>");
  const OoGraphSettingsRecord& fds = store.GetFdsSettings();
  EXPECT_EQ(fds.GetSigma(), 1.0);
  EXPECT_TRUE(IsMissing(fds.GetAlpha()));
  EXPECT_EQ(fds.GetVarianceScale(), 2.5);
  EXPECT_EQ(fds.GetPopulation(), 0.9);
  EXPECT_EQ(fds.GetDelta(2), 0.4);
  EXPECT_EQ(fds.GetDeltas().size(), 1u);

  OoGraphSettingsStore other;  // FDS settings outside Evaluation/FDSGraph are not read
  ReadInto(other,
           "<design><graphSettings><graphArea name=\"Model\"><graph method=\"FDSGraph\">"
           "<sigma>3</sigma></graph></graphArea></graphSettings></design>");
  EXPECT_EQ(other.GetFdsSettings().GetSigma(), 1.0);
}

TEST(GraphSettingsStore, ReferenceLinesRoundTrip) {
  OoGraphSettingsStore store;
  OoGraphSettingsKey::Axes model = FactorX1(2);
  model[kDimensionY1] = OoGraphKeyAxis{1, 1, true};
  store.FindOrCreateRefLines(6, 2, model)->AddLine(Horizontal(3.5));
  store.FindOrCreateRefLines(6, 2, FactorX1(0))->AddLine(Horizontal(1.0));
  // FindRefLines also creates the list when it is absent; the second call finds the same list and
  // appends to it.
  store.FindRefLines(0, 17, 21, -1, 0, 1)->AddLine(Horizontal(-2.0));
  store.FindRefLines(0, 17, 21, -1, 0, 1)->AddLine(Horizontal(-3.0));
  store.FindOrCreateRefLines(6, 3, FactorX1(0));                             // no lines: not written
  store.FindOrCreateRefLines(99, 2, FactorX1(0))->AddLine(Horizontal(1.0));  // no context name

  const std::string text = Written(store);
  OoXmlMarkup xml(text);
  xml.FindElem("design");
  xml.IntoElem();
  xml.FindElem("graphSettings");
  // Lines for two responses under the same context must end up in two areas, told apart by their
  // index attribute.
  int modelAreas = 0;
  xml.ResetChildPos();
  while (xml.FindChildElem("graphArea")) {
    if (xml.GetChildAttrib("name") == "Model") {
      ++modelAreas;
      const std::string index = xml.GetChildAttrib("index");
      EXPECT_TRUE(index == "0" || index == "1") << index;
    }
  }
  EXPECT_EQ(modelAreas, 2);  // one per response

  OoGraphSettingsStore back;
  ReadInto(back, text);
  // Five lists were created, but the one without lines and the one without a context name are not
  // written, which leaves three.
  ASSERT_EQ(back.GetRefLines().size(), 3u);
  const auto& lists = back.GetRefLines();
  auto it = lists.find(OoGraphSettingsKey(6, 2, model));
  ASSERT_NE(it, lists.end());
  ASSERT_EQ(it->second->GetLineCount(), 1);
  EXPECT_EQ(it->second->GetLine(0).pointY1, 3.5);
  // This is the key of the six-integer call above, built by hand: X1 is kind 21 with no index, Y1
  // is kind 0, index 1.
  OoGraphSettingsKey::Axes columns = OoGraphSettingsKey::MakeDefaultAxes();
  columns[kDimensionX1] = OoGraphKeyAxis{21, -1, false};
  columns[kDimensionY1] = OoGraphKeyAxis{0, 1, false};
  it = lists.find(OoGraphSettingsKey(0, 17, columns));
  ASSERT_NE(it, lists.end());
  EXPECT_EQ(it->second->GetLineCount(), 2);
  // The order of the lines within a list survives the round trip.
  EXPECT_EQ(it->second->GetLine(1).pointY1, -3.0);
}

TEST(GraphSettingsStore, RenumberKeys) {
  OoGraphSettingsStore store;
  store.FindOrCreateRefLines(6, 2, FactorX1(0))->AddLine(Horizontal(0.0));
  store.FindOrCreateRefLines(6, 2, FactorX1(1))->AddLine(Horizontal(1.0));
  store.FindOrCreateRefLines(6, 2, FactorX1(3))->AddLine(Horizontal(3.0));
  OoRefLineInfo* first = store.FindOrCreateRefLines(6, 2, FactorX1(0));

  // The arguments are item kind, change and position; change 2 deletes, 0 inserts before and 1
  // inserts after. Deleting factor 1 drops its key with the list, and factor 3 moves down to 2.
  store.RenumberKeys(0, 2, 1);  // factor 1 deleted
  EXPECT_EQ(store.GetRefLines().size(), 2u);
  // The pointer is unchanged: renumbering moves lists to new keys and does not copy them, so
  // pointers to surviving lists stay valid.
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(0)), first);
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(2))->GetLine(0).pointY1, 3.0);
  // The lookups above would have created missing keys; an unchanged count proves that they found
  // existing ones.
  EXPECT_EQ(store.GetRefLines().size(), 2u);

  // Keys at or after the position move up by one: 0 becomes 1 and 2 becomes 3.
  store.RenumberKeys(0, 0, 0);  // a factor inserted at 0
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(1)), first);
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(3))->GetLine(0).pointY1, 3.0);

  store.RenumberKeys(0, 1, 1);  // inserted after factor 1: 1 stays, 3 becomes 4
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(1)), first);
  EXPECT_EQ(store.FindOrCreateRefLines(6, 2, FactorX1(4))->GetLine(0).pointY1, 3.0);

  store.RenumberKeys(1, 2, 0);  // response 0 deleted: every key shows it
  EXPECT_TRUE(store.GetRefLines().empty());
  store.FindOrCreateRefLines(6, 2, FactorX1(0));
  store.RenumberKeys(5, 2, 0);  // other item kinds change nothing
  EXPECT_EQ(store.GetRefLines().size(), 1u);
}

TEST(GraphSettingsStore, MethodAxes) {
  OoFactorSettings factors(4);
  // The factor comes first and the slot second; -1 empties a slot.
  factors.SetAxisFactor(2, 0);
  factors.SetAxisFactor(0, 1);
  factors.SetAxisFactor(-1, 2);
  factors.SetAxisFactor(-1, 3);
  const int f0 = factors.GetAxisFactor(0);
  const int f1 = factors.GetAxisFactor(1);
  ASSERT_EQ(f0, 2);
  ASSERT_EQ(f1, 0);
  ASSERT_EQ(factors.GetAxisFactor(2), -1);
  // The slots as set above: factor 2, factor 0, two empty slots.
  EXPECT_EQ(factors.GetAxisFactors(), (OoGraphSettingsStore::AxisFactors{2, 0, -1, -1}));

  // The first argument is the method and the fourth the response, which becomes the index of Y1.
  // Slots 0 and 1 supply X1 and X2; slot 2 is empty, so X3 stays at its default.
  auto axes = OoGraphSettingsStore::MakeMethodAxes(4, false, 0, 3, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{1, 3, true}));
  EXPECT_EQ(axes[kDimensionX1], (OoGraphKeyAxis{0, 2, false}));
  EXPECT_EQ(axes[kDimensionX2], (OoGraphKeyAxis{0, 0, false}));
  EXPECT_EQ(axes[kDimensionX3], kDefaultGraphKeyAxis);

  axes = OoGraphSettingsStore::MakeMethodAxes(1, true, 1, 0, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{2, 0, false}));
  EXPECT_EQ(axes[kDimensionX1], (OoGraphKeyAxis{4, -1, false}));

  // Method 2 takes one factor only: X2 keeps its default although slot 1 holds factor 0.
  axes = OoGraphSettingsStore::MakeMethodAxes(2, false, 2, 1, factors.GetAxisFactors(), true);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{29, 1, true}));
  EXPECT_EQ(axes[kDimensionX1], (OoGraphKeyAxis{0, 2, false}));
  EXPECT_EQ(axes[kDimensionX2], kDefaultGraphKeyAxis);

  // Not every method uses the response: 1 is passed in, yet Y1 has index -1. X1 likewise holds a
  // fixed item, not a factor.
  axes = OoGraphSettingsStore::MakeMethodAxes(14, false, 0, 1, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{2, -1, true}));
  EXPECT_EQ(axes[kDimensionX1], (OoGraphKeyAxis{18, -1, false}));

  // Method 8 reaches as far as X4, where the empty slot shows up as factor index -1.
  axes = OoGraphSettingsStore::MakeMethodAxes(8, false, 3, 0, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{3, 0, true}));
  EXPECT_EQ(axes[kDimensionX4], (OoGraphKeyAxis{0, -1, false}));

  // With slot 2 filled, a method that has a third axis puts that factor on X3.
  factors.SetAxisFactor(3, 2);
  axes = OoGraphSettingsStore::MakeMethodAxes(5, false, 0, 0, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionX3], (OoGraphKeyAxis{0, 3, false}));
  axes = OoGraphSettingsStore::MakeMethodAxes(16, false, 4, 2, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes[kDimensionY1], (OoGraphKeyAxis{1, 2, true}));
  EXPECT_EQ(axes[kDimensionX1], (OoGraphKeyAxis{21, -1, false}));
  EXPECT_EQ(axes[kDimensionX2], kDefaultGraphKeyAxis);

  // Method 15 sets no axes at all, so the slots and the response have no effect on its key.
  axes = OoGraphSettingsStore::MakeMethodAxes(15, false, 0, 0, factors.GetAxisFactors(), false);
  EXPECT_EQ(axes, OoGraphSettingsKey::MakeDefaultAxes());

  OoGraphSettingsStore store;
  // The overload must build the same key as the two explicit steps. Whichever side runs first
  // creates the list and the other finds it.
  EXPECT_EQ(store.FindRefLines(6, 4, false, 0, 3, factors.GetAxisFactors(), false),
            store.FindOrCreateRefLines(
                6, 4, OoGraphSettingsStore::MakeMethodAxes(4, false, 0, 3, factors.GetAxisFactors(), false)));
}

TEST(GraphSettingsStore, LoadFromDocument) {
  OoDesign design;
  design.SetSize(2, 1);
  design.GetFactor(0)->name = "Temp";
  design.GetFactor(1)->name = "Time";
  design.GetResponse(0)->name = "Yield";
  // The dictionary names the response by this index, "Response 1", while the key uses its
  // position, 0.
  design.GetResponse(0)->index = 1;
  const std::string lines =
      "<RefLineInfo NumOfRefLines=\"1\"><Refline LineType=\"Vertical\" AxisX=\"2.5\"/></RefLineInfo>";
  // Only the first entry yields a list. The second declares zero lines, which outweighs the
  // Refline inside it; the contour entry names only an X axis; the last has no readable key.
  const std::map<std::string, OoValue> dictionary = {
      {"<GraphType OneFactorGraph><Response 1><XAxisId A>", OoValue(lines)},
      {"<GraphType OneFactorGraph><Response 1><XAxisId B>",
       OoValue("<RefLineInfo NumOfRefLines=\"0\"><Refline AxisY=\"1\"/></RefLineInfo>")},
      {"<GraphType ContourGraph><Response 1><XAxisId A>", OoValue(lines)},
      {"SomethingElse", OoValue(lines)}};
  OoGraphSettingsStore store;
  store.LoadFromDocument(dictionary, design);
  ASSERT_EQ(store.GetRefLines().size(), 1u);
  // "XAxisId A" stands for the first factor, so the lines are expected under factor 0.
  OoGraphSettingsKey::Axes axes = FactorX1(0);
  auto it = store.GetRefLines().find(OoGraphSettingsKey(6, 2, axes));
  ASSERT_NE(it, store.GetRefLines().end());
  ASSERT_EQ(it->second->GetLineCount(), 1);
  EXPECT_EQ(it->second->GetLine(0).pointX1, 2.5);
}

TEST(GraphSettingsRecord, SettersAndGuards) {
  OoGraphSettingsRecord r;
  EXPECT_FALSE(r.HasCustomValues());
  EXPECT_EQ(r.GetErrorDf(), 1);
  EXPECT_TRUE(IsMissing(r.GetTwoSidedT()));
  // The lower limit for sigma is exclusive: 1e-6 gives the default 1, while 2e-6 is kept.
  r.SetSigma(1e-6);
  EXPECT_EQ(r.GetSigma(), 1.0);
  r.SetSigma(2e-6);
  EXPECT_EQ(r.GetSigma(), 2e-6);
  r.SetVarianceScale(kMissingValue);
  EXPECT_EQ(r.GetVarianceScale(), 1.0);
  // Population and alpha have no default to fall back on: a value out of range makes them missing.
  r.SetPopulation(0.00009);
  EXPECT_TRUE(IsMissing(r.GetPopulation()));
  r.SetPopulation(0.9999);
  EXPECT_EQ(r.GetPopulation(), 0.9999);
  r.SetAlpha(1.5);
  EXPECT_TRUE(IsMissing(r.GetAlpha()));
  EXPECT_TRUE(IsMissing(r.GetDelta(1)));
  r.SetDelta(1, 0.5);
  EXPECT_EQ(r.GetDelta(1), 0.5);

  OoGraphSettingsRecord delta;
  // Storing a missing delta does not count as a custom value, but a delta of 0 does, because 0 is
  // a real setting.
  delta.SetDelta(0, kMissingValue);
  EXPECT_FALSE(delta.HasCustomValues());
  delta.SetDelta(3, 0.0);
  EXPECT_TRUE(delta.HasCustomValues());
  OoGraphSettingsRecord alpha;
  alpha.SetAlpha(0.1);
  EXPECT_TRUE(alpha.HasCustomValues());
  OoGraphSettingsRecord nearlyOne;
  // The comparison with the default has a tolerance, so a difference of 1e-13 is not treated as a
  // user's change.
  nearlyOne.SetSigma(1.0 + 1e-13);
  EXPECT_FALSE(nearlyOne.HasCustomValues());
}

TEST(GraphSettingsRecord, CriticalTAndScaledWidth) {
  OoGraphSettingsRecord r;
  r.SetErrorDf(10);
  r.SetPopulation(0.99);
  r.SetAlpha(0.05);
  EXPECT_NEAR(r.GetTwoSidedT(), 2.2281388519649385, 1e-9);
  EXPECT_NEAR(r.GetOneSidedT(), 1.8124611228107335, 1e-9);
  // The scaled width is the tolerance factor for 99 % of the population divided by the critical t:
  // 4.1035 / 2.2281 = 1.842.
  EXPECT_NEAR(r.GetScaledWidth(), 4.103481528773641 / 2.2281388519649385, 1e-7);
  // One-sided mode changes the divisor only, from 2.2281 to 1.8125, which raises the width to
  // 2.264.
  r.SetOneSided(true);
  EXPECT_EQ(r.GetCriticalT(), r.GetOneSidedT());
  EXPECT_NEAR(r.GetScaledWidth(), 4.103481528773641 / 1.8124611228107335, 1e-7);
  // The error type affects the one-sided flag: kTolerance keeps it, kDiff clears it. The order of
  // these setters therefore matters, and the critical t returns to the two-sided value.
  r.SetErrorType(OoGraphSettingsRecord::kTolerance);
  EXPECT_TRUE(r.IsOneSided());
  r.SetErrorType(OoGraphSettingsRecord::kDiff);
  EXPECT_FALSE(r.IsOneSided());
  EXPECT_EQ(r.GetCriticalT(), r.GetTwoSidedT());
}
