// The main frame's placement rules, without a window.
#include "ui/shell/frame/FramePlacement.h"

#include <gtest/gtest.h>

TEST(FramePlacementTest, FirstStartOpensMaximizedWithAnEmptyRectangle) {
  // The defaults: "0 0 0 0" and show command 3.
  const OoPlacementRect rect = ParsePlacementRect("0 0 0 0");
  EXPECT_TRUE(rect.IsEmpty());
  EXPECT_EQ(StartShowCommand(3, false), kShowMaximized);
}

TEST(FramePlacementTest, ShowCommandAtStart) {
  struct Case {
    int stored;
    bool runMinimized;
    int expected;
  };
  const Case cases[] = {
      {3, true, kShowMinimized},                           // the minimize switch wins
      {1, true, kShowMinimized}, {2, false, kShowNormal},  // never starts minimized from the stored value
      {1, false, kShowNormal},   {3, false, kShowMaximized},
  };
  for (const Case& c : cases) EXPECT_EQ(StartShowCommand(c.stored, c.runMinimized), c.expected) << c.stored;
}

TEST(FramePlacementTest, RectangleOutsideTheScreenStoresTheScreen) {
  const OoPlacementRect screen = VirtualScreen({{0, 0, 1920, 1080}});
  const OoPlacementRect stored = RectToStore({2000, 100, 2600, 500}, screen);
  EXPECT_EQ(FormatPlacementRect(stored), "0 0 1920 1080");
  // A rectangle that overlaps the screen by one pixel stays.
  EXPECT_EQ(FormatPlacementRect(RectToStore({1919, 0, 2500, 400}, screen)), "1919 0 2500 400");
  // Touching the edge only is outside.
  EXPECT_EQ(FormatPlacementRect(RectToStore({1920, 0, 2500, 400}, screen)), "0 0 1920 1080");
}

TEST(FramePlacementTest, TwoScreensSideBySideMakeOneWideScreen) {
  const OoPlacementRect screen = VirtualScreen({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  EXPECT_EQ(FormatPlacementRect(screen), "0 0 3840 1080");
  EXPECT_EQ(FormatPlacementRect(RectToStore({2000, 100, 2600, 500}, screen)), "2000 100 2600 500");
  EXPECT_EQ(FormatPlacementRect(RectToStore({4000, 100, 4600, 500}, screen)), "0 0 3840 1080");
}

TEST(FramePlacementTest, StoredTextsParseOrGiveZeros) {
  EXPECT_EQ(ParsePlacementRect("10 20 810 620"), (OoPlacementRect{10, 20, 810, 620}));
  EXPECT_EQ(ParsePlacementRect("-5 -7 100 90"), (OoPlacementRect{-5, -7, 100, 90}));
  EXPECT_EQ(ParsePlacementRect("10 20 x 620"), (OoPlacementRect{}));
  EXPECT_EQ(ParsePlacementRect("10 20"), (OoPlacementRect{}));
  EXPECT_EQ(FormatPlacementPoint(-1, 32), "-1 32");
}

TEST(FramePlacementTest, AFirstStartsNormalRectangleIsFourFifthsOfTheWorkAreaCentred) {
  // 1280 x 1000 work area: 1024 x 800, 128 and 100 from its edges.
  EXPECT_EQ(DefaultNormalRect({0, 0, 1280, 1000}), (OoPlacementRect{128, 100, 1152, 900}));
  // A work area below a top panel, on a second screen.
  EXPECT_EQ(DefaultNormalRect({1920, 30, 3840, 1080}), (OoPlacementRect{2112, 135, 3648, 975}));
}
