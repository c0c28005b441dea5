// The graphic element base: bounds, hit test, colour preference, and what it
// asks of the graph that owns it.
#include "drawing/elements/OoGraphic.h"

#include "drawing/dc/OoDC.h"
#include "drawing/tests/FakeGraphicOwner.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using drawingtest::FakeOwner;

// A graphic that writes one text cell.
class TextGraphic : public OoGraphic {
 public:
  // The last test expects this exact text back from GetInfoText, which the class itself does not
  // override.
  void Export(OoExportStream& stream) const override { stream.WriteTextCell("T", -1, -1); }
};

// FAIL returns from the function, so this has to be a void helper. An exception of another type is
// not caught here and fails the calling test itself.
void ExpectUnknownGraphError(const OoGraphic& graphic) {
  try {
    (void)graphic.GetPlotArea();
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown graph error.");
  }
}

TEST(Graphic, DefaultsAndNormalisedBounds) {
  const OoGraphic plain;
  EXPECT_EQ(plain.GetBounds(), (OoRect{0, 0, 1, 1}));
  EXPECT_EQ(plain.GetColor(), OoColor(0, 0, 0));
  EXPECT_EQ(plain.GetFillColor(), OoColor(0, 0, 0));
  EXPECT_EQ(plain.GetPrefColorId(), 49);
  EXPECT_FALSE(plain.UsesPrefColor());
  EXPECT_FALSE(plain.IsPickable());
  EXPECT_FALSE(plain.KeepsSelection());
  EXPECT_FALSE(plain.IsSelectable());
  EXPECT_FALSE(plain.IsBackground());
  EXPECT_EQ(plain.GetTypeName(), "Generic Graphic");
  EXPECT_EQ(plain.GetInfoText(), "");
  EXPECT_EQ(plain.GetStateFlag(), 0);
  OoGraphic flagged;
  flagged.SetStateFlag(3);
  EXPECT_EQ(flagged.GetStateFlag(), 3);

  // Both pairs of ends come reversed.
  EXPECT_EQ(OoGraphic(OoRect{10, 20, 0, 5}).GetBounds(), (OoRect{0, 5, 10, 20}));
  // SetBounds orders the ends as the constructor does: here only 5 and 1 trade places, while 0 and
  // 3 already ascend.
  OoGraphic moved;
  moved.SetBounds({5, 0, 1, 3});
  EXPECT_EQ(moved.GetBounds(), (OoRect{1, 0, 5, 3}));
}

TEST(Graphic, ContainsIsHalfOpen) {
  // Left and top edges belong to the graphic, right and bottom do not: with ends 0 and 10, the
  // coordinate 9 is in and 10 is out.
  const OoGraphic g(OoRect{0, 0, 10, 10});
  struct Case {
    OoPoint point;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}};
  for (const Case& c : cases) EXPECT_EQ(g.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(Graphic, PrefColorTakesThePreferenceUnlessTheIdIsNone) {
  // The preferences are shared by the whole program, so the test starts from the defaults and puts
  // them back at its end.
  GetColorPrefs().ResetToDefaults();
  const OoColor kPreference(12, 34, 56);
  GetColorPrefs().SetColor(OoColorPrefs::kConfidenceBands, kPreference);

  OoGraphic g;
  g.SetColor(OoColor(1, 2, 3));
  // Id 49, the default one, names no preference: the flag goes on, yet the colour set before
  // stays.
  g.SetPrefColor(true, 49);
  EXPECT_TRUE(g.UsesPrefColor());
  EXPECT_EQ(g.GetPrefColorId(), 49);
  EXPECT_EQ(g.GetColor(), OoColor(1, 2, 3));

  g.SetPrefColor(true, OoColorPrefs::kConfidenceBands);
  EXPECT_EQ(g.GetColor(), kPreference);

  // Not following the preference stores the id but keeps the colour.
  g.SetColor(OoColor(1, 2, 3));
  g.SetPrefColor(false, OoColorPrefs::kConfidenceBands);
  EXPECT_FALSE(g.UsesPrefColor());
  EXPECT_EQ(g.GetColor(), OoColor(1, 2, 3));
  GetColorPrefs().ResetToDefaults();
}

TEST(Graphic, WithoutAGraph) {
  OoGraphic g(OoRect{0, 0, 10, 10});
  ExpectUnknownGraphError(g);
  EXPECT_EQ(g.GetHolder(), nullptr);
  EXPECT_EQ(g.CreateGraphDC(), nullptr);
  EXPECT_EQ(g.GetGraphBackground(), OoColor(0, 0, 0));
  EXPECT_EQ(g.GetXYGraph(), nullptr);
  EXPECT_FALSE(g.Invalidate());
  // Nothing is expected of these two but that they return when there is no graph to pass the
  // request to.
  g.BringToFront();
  g.SendToBack();
}

TEST(Graphic, AsksItsGraph) {
  FakeOwner owner;
  OoGraphic g(OoRect{100, 200, 300, 400});
  g.SetGraph(&owner);
  EXPECT_EQ(g.GetGraph(), &owner);
  EXPECT_EQ(g.GetPlotArea(), (OoRect{2000, 1000, 9040, 8040}));
  EXPECT_EQ(g.GetGraphBackground(), OoColor(255, 255, 255));

  EXPECT_TRUE(g.Invalidate());
  ASSERT_EQ(owner.invalidated.size(), 1u);
  EXPECT_EQ(owner.invalidated[0], (OoRect{100, 200, 300, 400}));

  g.BringToFront();
  g.SendToBack();
  EXPECT_EQ(owner.moves, (std::vector<std::string>{"front", "back"}));

  std::unique_ptr<OoDC> dc = g.CreateGraphDC();
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(owner.dragContexts, 1);
  // DeleteClientDC takes the pointer by reference and leaves it null, so a second call on the same
  // variable has to accept null.
  OoGraphic::DeleteClientDC(dc);
  EXPECT_EQ(dc, nullptr);
  OoGraphic::DeleteClientDC(dc);

  // A graph that is no XY graph has no plot area for its graphics.
  owner.xy = false;
  // The owner is still set, so the error covers the wrong kind of graph as well as none.
  ExpectUnknownGraphError(g);
}

TEST(Graphic, InfoTextIsWhatExportWrites) {
  const TextGraphic g;
  EXPECT_EQ(g.GetInfoText(), "T");
}

}  // namespace
