// Space point types of runs of standard designs and the point classifiers.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "testsupport/DesignBuilder.h"

#include <map>
#include <vector>

using testsupport::DesignBuilder;

namespace {

using TypeMap = std::map<int, int>;

// Starts from an empty map, so nothing from an earlier run can show up in the comparison.
TypeMap TypesOf(const OoDesign& d, int run) {
  TypeMap out;
  d.GetSpacePointTypes(out, run);
  return out;
}

// The position in expected is the run index, so the maps must follow the order of the rows given
// to the builder.
void CheckRuns(const OoDesign& d, const std::vector<TypeMap>& expected) {
  for (std::size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(TypesOf(d, static_cast<int>(r)), expected[r]) << "run " << r;
}

}  // namespace

TEST(SpacePointTypes, FactorialStudy) {
  OoDesign d;
  DesignBuilder(d)
      .Study(4)
      .Type(19)
      .Rows({{1, -1, 1}, {0, 0, 0}, {0, 1, -1}, {1, 0, 0}, {0.5, 0.2, -0.3}, {1, 0.5, 0}})
      .Build();
  // Without a reference point the centre run is only interior.
  EXPECT_EQ(TypesOf(d, 1), (TypeMap{{0, 6}}));
  EXPECT_FALSE(d.IsCentrePoint(OoFloatArray{0, 0, 0}));
  // Run 1 changes from 6 to 7 here without its coordinates changing: the centre test needs a
  // reference point to compare with. The last row, 1, 0.5, 0, gets -1 because it reaches a limit,
  // and so is not interior, while 0.5 fits none of the other patterns.
  d.SetReferencePoint(OoFloatArray{0, 0, 0});
  CheckRuns(d, {{{0, 11}}, {{0, 7}}, {{0, 1}}, {{0, 4}}, {{0, 6}}, {{0, -1}}});
  // A categoric factor takes no part.
  d.GetFactor(0)->MakeCategoric(3, true);
  (*d.GetFactor(0))[0] = 2;
  // Run 0 still counts as factorial, since its two remaining numeric coordinates are -1 and 1.
  EXPECT_EQ(TypesOf(d, 0), (TypeMap{{0, 11}}));
}

// The types in this study are filed under key 1, and the same coordinates can classify differently
// by design type: 1, 0, 0 is axial (10) in the first design, while 0, 1 in the two-factor design
// further down is 1.
TEST(SpacePointTypes, ResponseSurfaceDesigns) {
  OoDesign ccd;
  DesignBuilder(ccd).Study(3).Type(7).Rows({{1.682, 0, 0}, {1, -1, 1}, {0, 0, 0}, {1, 0, 0}, {0.2, 0.1, 0}}).Build();
  ccd.SetReferencePoint(OoFloatArray{0, 0, 0});
  // The face-centred axial run is axial too: no face-centre test here.
  CheckRuns(ccd, {{{1, 10}}, {{1, 11}}, {{1, 7}}, {{1, 10}}, {{1, 6}}});

  OoDesign bb;
  DesignBuilder(bb)
      .Study(3)
      .Type(8)
      .Rows({{1, -1, 0}, {0, 0, 0}, {0.5, 0.2, 0.3}, {1, 1, 1.00001}, {0.5, 0.2, 1}})
      .Build();
  bb.SetReferencePoint(OoFloatArray{0, 0, 0});
  // 1, 1, 1.00001 has no middle coordinate and is still 12. 0.5, 0.2, 1 touches a limit, so it is
  // not interior, and its other two values rule out 12, which leaves -1.
  CheckRuns(bb, {{{1, 12}}, {{1, 7}}, {{1, 6}}, {{1, 12}}, {{1, -1}}});

  OoDesign one;
  DesignBuilder(one).Study(3).Type(1).Rows({{-0.5}, {0.3335}, {-1}, {0}, {0.6665}, {0.8}, {-0.9999}}).Build();
  // 0.3335 and 0.6665 each miss a third or two thirds by about 0.00017 and still give 2. -0.9999
  // is too far from -1 to be 0 and too near it to be interior, so it is -1.
  CheckRuns(one, {{{1, 5}}, {{1, 2}}, {{1, 0}}, {{1, 7}}, {{1, 2}}, {{1, 6}}, {{1, -1}}});

  OoDesign hybrid;
  DesignBuilder(hybrid).Study(3).Type(17).Rows({{0, 0}, {1, -1}, {0, 1}, {0.3, 0.3}}).Build();
  hybrid.SetReferencePoint(OoFloatArray{0, 0});
  CheckRuns(hybrid, {{{1, 7}}, {{1, 11}}, {{1, 1}}, {{1, 6}}});

  // An optimal design keeps the map its builder stored.
  OoDesign optimal;
  DesignBuilder(optimal).Study(3).Type(20).Rows({{1, 1}}).Build();
  optimal.GetRuns()[0].SetPointTypes({{1, 8}});
  EXPECT_EQ(TypesOf(optimal, 0), (TypeMap{{1, 8}}));
  // Run 5 lies past the single row, so there is no stored map to return and the answer is -1 under
  // the study's key.
  EXPECT_EQ(TypesOf(optimal, 5), (TypeMap{{1, -1}}));
}

TEST(SpacePointTypes, SimplexDesigns) {
  OoDesign d;
  DesignBuilder(d)
      .Study(2)
      .Type(12)
      .Rows({{1, 0, 0}, {0.5, 0.5, 0}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.6, 0.3, 0.1}})
      .Build();
  // The builder only supplied rows; the factors must be turned into mixture components running
  // from 0 to 1 before the blends can be classified, and the results then come under key 2.
  for (int i = 0; i < 3; ++i) {
    d.GetFactor(i)->kind = kFactorMixture;
    d.GetFactor(i)->low = 0.0;
    d.GetFactor(i)->high = 1.0;
    d.GetFactor(i)->SetMixtureScales(1.0, 1.0, 1.0);
  }
  // The last blend, 0.6, 0.3, 0.1, is 6 here although ClassifyMixturePoint gives -1 for the same
  // numbers: interior is decided outside that function.
  CheckRuns(d, {{{2, 0}}, {{2, 1}}, {{2, 7}}, {{2, 6}}});
  // Another mixture design keeps its stored map.
  d.designType = 14;
  d.GetRuns()[3].SetPointTypes({{2, 9}});
  EXPECT_EQ(TypesOf(d, 3), (TypeMap{{2, 9}}));
  // Any other study keeps it too.
  d.studyType = 5;
  EXPECT_EQ(TypesOf(d, 3), (TypeMap{{2, 9}}));
  // Run 9 is past the four rows; for this study the unknown type is filed under key 0 rather than
  // 2.
  EXPECT_EQ(TypesOf(d, 9), (TypeMap{{0, -1}}));
}

// Equal blends are coded by how many components share the total: one gives 0, two 1, three 3, four
// 104 and five 105, but a blend of all components is 7 whatever their number. The 5/8 case is
// halfway between a vertex and the centroid of four: (1 + 1/4) / 2 = 5/8 and (0 + 1/4) / 2 = 1/8.
TEST(SpacePointTypes, ClassifyMixturePoint) {
  const struct {
    OoFloatArray point;
    int type;
  } cases[] = {
      {{1, 0, 0}, 0},
      {{0.5, 0.5, 0}, 1},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 7},
      {{0.25, 0.25, 0.25, 0.25}, 7},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3, 0}, 3},
      {{5.0 / 8, 1.0 / 8, 1.0 / 8, 1.0 / 8}, 5},
      {{0.25, 0.25, 0.25, 0.25, 0}, 104},
      {{0.2, 0.2, 0.2, 0.2, 0.2, 0}, 105},
      {{2.0 / 3, 1.0 / 3, 0, 0}, 2},
      {{0.6665, 0.3334, 0}, 2},  // within 0.001
      {{0.6, 0.3, 0.1}, -1},
      {{}, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyMixturePoint(c.point), c.type) << c.point.size();
  EXPECT_TRUE(IsEqualBlend(OoFloatArray{}, 0));
  EXPECT_FALSE(IsEqualBlend(OoFloatArray{}, 1));
  EXPECT_FALSE(IsEqualBlend(OoFloatArray{0.5, 0.5, 0.5}, 2));
  EXPECT_TRUE(IsEqualBlend(OoFloatArray{0.5005, 0.4995, 0}, 2));
}

TEST(SpacePointTypes, Classifiers) {
  OoDesign d;
  DesignBuilder(d).Study(4).Type(19).Rows({{0, 0, 0}}).Build();
  // An axial point may lie at any distance along its axis, here 2, but the other coordinates get
  // little slack: 1e-9 is already too much two lines below.
  EXPECT_TRUE(d.IsAxialPoint(OoFloatArray{0, -2, 0}));
  EXPECT_FALSE(d.IsAxialPoint(OoFloatArray{0, 0, 0}));
  EXPECT_FALSE(d.IsAxialPoint(OoFloatArray{1e-9, 1, 0}));
  EXPECT_TRUE(d.IsEdgeCentrePoint(OoFloatArray{1.0002, 0.0002, -1}));
  EXPECT_FALSE(d.IsEdgeCentrePoint(OoFloatArray{1.0004, 0, -1}));
  EXPECT_TRUE(d.IsFaceCentrePoint(OoFloatArray{0, -0.9997, 0}));
  // The interior limit lies between 0.9996 and 0.99971, so a value that close to 1 no longer
  // counts as inside.
  EXPECT_TRUE(d.IsInteriorPoint(OoFloatArray{0.9996, 0, -0.9996}));
  EXPECT_FALSE(d.IsInteriorPoint(OoFloatArray{0.99971, 0, 0}));
  EXPECT_TRUE(d.IsFactorialPoint(OoFloatArray{1, -1, 1 + 1e-13}));
  d.SetReferencePoint(OoFloatArray{0, 0, 0});
  EXPECT_TRUE(d.IsCentrePoint(OoFloatArray{0.0002, -0.0002, 0}));
  EXPECT_FALSE(d.IsCentrePoint(OoFloatArray{0.0003, 0, 0}));
  // With only categoric factors nothing is tested: not the centre.
  for (int i = 0; i < 3; ++i) d.GetFactor(i)->MakeCategoric(2, true);
  EXPECT_FALSE(d.IsCentrePoint(OoFloatArray{0, 0, 0}));
  // With no numeric coordinate left to fail, the factorial test holds, the opposite of the centre
  // test.
  EXPECT_TRUE(d.IsFactorialPoint(OoFloatArray{0, 0, 0}));
}
