// The rotation dial: its hit test, the drag that turns a ring and its
// notifications, and the ticks drawn where a ring lies in front.
#include "ui/toolkit/custom/OoRotor.h"

#include "foundation/values/OoValue.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/tests/ControlTestHost.h"
#include "ui/toolkit/tests/WindowPixels.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int kRotorId = 10101;

class OoRotorTest : public ControlTest {
 protected:
  OoRotor* Make() {
    auto* rotor = new OoRotor(Host(), kRotorId);
    EXPECT_EQ(rotor->CreateWnd(nullptr), 1);
    SizeWindowTo(*rotor, OoSize{100, 100});
    m_seen.notified.clear();
    return rotor;
  }
  long Count(const char (&tag)[5]) const {
    return std::count(m_seen.notified.begin(), m_seen.notified.end(), OoPropertyKey(kRotorId, PropertyTag(tag)));
  }
};

}  // namespace

TEST(MulDiv, RoundsToTheNearestHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {100, 40, 200, 20}, {101, 40, 200, 20},  // 20.2
      {105, 40, 200, 21},                      // 21.0
      {5, 1, 2, 3},       {-5, 1, 2, -3},      // 2.5 and -2.5 away from zero
      {7, -1, 2, -4},     {2000000000, 3, 4, 1500000000},
      {7, 3, 0, -1},
  };
  for (const Case& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << " " << k.b << " " << k.c;
}

TEST_F(OoRotorTest, TheHitTestFollowsTheRingsAndTheDiagonal) {
  OoRotor* rotor = Make();
  // 100 x 100: hw = hh = 20, ring 1 (0, 30, 100, 70), ring 2 (30, 0, 70, 100), D = 5.
  // (10, 50): ring 1 (0.64 + 0.012), not ring 2. (50, 10): ring 2 only.
  // In both, r = 40 (x - 30) / 40 - (y - 30): (45, 55) -10, (55, 45) +10, (50, 50) 0.
  struct Case {
    int x, y, ring;
  };
  const Case cases[] = {{10, 50, 1}, {50, 10, 2}, {45, 55, 1}, {55, 45, 2}, {50, 50, 0}, {2, 2, 0}, {98, 98, 0}};
  for (const Case& k : cases) EXPECT_EQ(rotor->HitTest(k.x, k.y), k.ring) << k.x << "," << k.y;
}

TEST_F(OoRotorTest, HalfATurnOfRingOneEndsInsideTheOpenHalfTurn) {
  OoRotor* rotor = Make();
  // Grabbed at (95, 50), angle 0; the pointer ends exactly opposite at (5, 50).
  rotor->HandleMouse(kMouseLeftPress, OoPoint{95, 50}, false, false);
  rotor->HandleMouseMove(OoPoint{50, 35}, false, false);
  EXPECT_NEAR(rotor->GetHorizontalAngle(), std::numbers::pi / 2, 1e-12);
  rotor->HandleMouseMove(OoPoint{5, 50}, false, false);
  const double angle = rotor->GetHorizontalAngle();
  EXPECT_GT(angle, -std::numbers::pi);
  EXPECT_LT(angle, std::numbers::pi);
  EXPECT_NEAR(std::abs(angle), std::numbers::pi, 1e-9);
  rotor->HandleMouse(kMouseLeftRelease, OoPoint{5, 50}, false, false);
  EXPECT_EQ(Count("angt"), 2);
  EXPECT_EQ(Count("angp"), 0);
  EXPECT_EQ(Count("show"), 1);
  EXPECT_DOUBLE_EQ(rotor->GetVerticalAngle(), 0.0);
  // The property reads the angle the drag left.
  OoValue value;
  ASSERT_TRUE(rotor->GetValue(OoPropertyKey("angt"), value));
  EXPECT_DOUBLE_EQ(value.ToDouble(), angle);
}

TEST_F(OoRotorTest, RingTwoTurnsWithItsOwnTag) {
  OoRotor* rotor = Make();
  // Ring 2: centre (50, 50), x scale 50 / 20. Grab at the top (50, 5), pi / 2;
  // to the right rim (68, 50): u = 18 * 2.5, v = 0, angle 0, so the ring turned by -pi / 2.
  rotor->HandleMouse(kMouseLeftPress, OoPoint{50, 5}, false, false);
  rotor->HandleMouseMove(OoPoint{68, 50}, false, false);
  rotor->HandleMouse(kMouseLeftRelease, OoPoint{68, 50}, false, false);
  EXPECT_NEAR(rotor->GetVerticalAngle(), -std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(Count("angp"), 1);
  EXPECT_EQ(Count("show"), 1);
}

TEST_F(OoRotorTest, APressOutsideTheRingsTurnsNothing) {
  OoRotor* rotor = Make();
  rotor->HandleMouse(kMouseLeftPress, OoPoint{2, 2}, false, false);
  rotor->HandleMouseMove(OoPoint{40, 20}, false, false);
  rotor->HandleMouse(kMouseLeftRelease, OoPoint{40, 20}, false, false);
  EXPECT_TRUE(m_seen.notified.empty());
  EXPECT_DOUBLE_EQ(rotor->GetHorizontalAngle(), 0.0);
  EXPECT_DOUBLE_EQ(rotor->GetVerticalAngle(), 0.0);
  EXPECT_FALSE(rotor->OnSetCursor(OoPoint{2, 2}));
  EXPECT_TRUE(rotor->OnSetCursor(OoPoint{10, 50}));
}

TEST_F(OoRotorTest, TicksShowOnlyWhereTheirRingLiesInFront) {
  OoRotor* rotor = Make();
  const OoColor tick = SystemColor(kSysColorButtonHighlight);
  ASSERT_NE(tick, rotor->GetFaceColor());
  const WindowPixels pixels(*rotor, {100, 100}, "rotor.png");
  // Ring 1 (b = 48, a = 19.2): the right tick from x 93 to 98 on row 50.
  EXPECT_EQ(pixels.At(95, 50), tick);
  // Its top tick (50, 35) .. (50, 30) lies behind ring 2.
  for (int y = 31; y <= 35; ++y) EXPECT_NE(pixels.At(50, y), tick) << y;
  // Ring 2 (a = 48, b = 19.2): the right tick from x 64 to 69 is drawn, the
  // left one (35 .. 30) lies behind ring 1.
  EXPECT_EQ(pixels.At(66, 50), tick);
  for (int x = 31; x <= 35; ++x) EXPECT_NE(pixels.At(x, 50), tick) << x;
  // The background outside the rings.
  EXPECT_EQ(pixels.At(2, 2), OoColor(0, 0, 0));
}

TEST_F(OoRotorTest, TheTemplateTagMakesARotor) {
  wxWindow* placeholder = Native("XCUSTOM", kRotorId, 0, "rotr angt=0.5 rtim=3", OoRect{10, 10, 110, 110});
  auto* rotor = dynamic_cast<OoRotor*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), placeholder));
  ASSERT_NE(rotor, nullptr);
  EXPECT_DOUBLE_EQ(rotor->GetHorizontalAngle(), 0.5);
  OoValue value;
  ASSERT_TRUE(rotor->GetValue(OoPropertyKey("rtim"), value));
  EXPECT_EQ(value.ToInt(), 3);
}

TEST_F(OoRotorTest, ADialDestroyedDuringItsDragLeavesNoDragBehind) {
  OoRotor* first = Make();
  first->HandleMouse(kMouseLeftPress, OoPoint{95, 50}, false, false);
  first->HandleMouseMove(OoPoint{50, 35}, false, false);
  first->GetPeer()->Destroy();
  OoRotor* second = Make();
  second->HandleMouse(kMouseLeftPress, OoPoint{95, 50}, false, false);
  second->HandleMouseMove(OoPoint{50, 35}, false, false);
  second->HandleMouse(kMouseLeftRelease, OoPoint{50, 35}, false, false);
  EXPECT_NEAR(second->GetHorizontalAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(Count("show"), 1);
}
