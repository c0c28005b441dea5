// The factor, block-name and response tables loaded from a design and stored
// into one.
#include <gtest/gtest.h>

#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"

#include <map>
#include <set>
#include <string>

using testsupport::DesignBuilder;

// A factor whose name is just its own letter counts as unnamed. Factor 1 has the letter B and the
// name "B", so the entry is flagged as default, while "Temperature" is not.
TEST(DefinitionTablesTransfer, LoadedNameEqualToTheLetterIsDefault) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Responses(0).Build();
  // The table's constructor must pass this on through its designType pointer; the local variable
  // below starts at 0, so reading 7 there proves the write.
  d.designType = 7;
  d.GetFactor(0)->name = "Temperature";
  d.GetFactor(1)->name = "B";
  d.GetFactor(2)->name = "Time";
  d.GetFactor(1)->changeClass = kChangeClassHard;
  d.GetFactor(0)->units = "deg C";
  d.GetFactor(0)->SetNumericRange(150.0, 200.0);

  std::int32_t designType = 0;
  OoFactorTable table(true, &d, &designType, {{kFactorNumeric, 3}}, false);
  EXPECT_EQ(designType, 7);
  ASSERT_EQ(table.GetEntryCount(), 3);
  EXPECT_FALSE(table.GetEntry(0).defaultName);
  EXPECT_TRUE(table.GetEntry(1).defaultName);
  // The row shows "b" although the factor is named "B": this factor is hard to change, and a
  // default name is then shown in lower case. The store test below expects "d" for a hard entry
  // and "E" for an ordinary one.
  EXPECT_EQ(table.GetRowText(1), "b");
  EXPECT_EQ(table.GetRowText(0), "Temperature");
  EXPECT_EQ(table.GetEntry(0).units, "deg C");
  EXPECT_EQ(table.GetEntry(0).low, 150.0);
  EXPECT_EQ(table.GetEntry(0).high, 200.0);
  EXPECT_EQ(table.GetEntry(0).subtype, kFactorSubtypeContinuous);
  EXPECT_EQ(table.GetLevelTexts(0), (OoStringArray{"150", "200"}));
  EXPECT_EQ(table.GetEntry(1).changeClass, kChangeClassHard);
}

TEST(DefinitionTablesTransfer, DiscreteAndCategoricFactorsLoadTheirLevels) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(0).Build();
  OoFactor& discrete = *d.GetFactor(0);
  // Only the inner levels are passed, in actual units. The ends 10 and 20 are added to them, which
  // gives the four levels asserted below.
  discrete.MakeDiscrete(10.0, 20.0, OoFloatArray{12.5, 15.0});
  discrete.NormalizeDiscreteKind();
  ASSERT_EQ(discrete.GetLevelValues().size(), 4u);
  // With 10 and 20 coded as -1 and 1, the centre is 15 and the half range 5, so 12.5 is stored as
  // (12.5 - 15) / 5 = -0.5.
  EXPECT_EQ(discrete.GetLevelValues()[1], -0.5);  // stored coded
  OoFactor& categoric = *d.GetFactor(1);
  categoric.subtype = kSubtypeOrdinal;
  categoric.MakeCategoricNamed(3, OoStringArray{"low", "mid", "high"});

  std::int32_t designType = 0;
  // The group list names the categoric factor first, but the entries are expected in the design's
  // factor order: entry 0 is numeric and entry 1 categoric.
  OoFactorTable table(true, &d, &designType, {{kFactorCategoric, 1}, {kFactorNumeric, 1}}, false);
  const OoFactorTableEntry& e0 = table.GetEntry(0);
  EXPECT_EQ(e0.kind, kFactorNumeric);
  EXPECT_EQ(e0.subtype, kFactorSubtypeDiscrete);
  // The coded levels must be turned back into actual units on loading; -0.5 has to read "12.5"
  // again.
  EXPECT_EQ(table.GetLevelTexts(0), (OoStringArray{"10", "12.5", "15", "20"}));
  const OoFactorTableEntry& e1 = table.GetEntry(1);
  EXPECT_EQ(e1.kind, kFactorCategoric);
  // The subtype has to be read together with the kind. On a categoric entry this value stands for
  // ordinal, on a numeric one for continuous.
  EXPECT_EQ(e1.subtype, kFactorSubtypeContinuous);  // ordinal
  EXPECT_EQ(table.GetLevelTexts(1), (OoStringArray{"low", "mid", "high"}));
}

TEST(DefinitionTablesTransfer, ComponentsLoadTheirGroup) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Responses(0).Build();
  for (int i = 0; i < 3; ++i) {
    d.GetFactor(i)->SetRange(0.0, 80.0, kFactorMixture);
    d.GetFactor(i)->units = "g";
    d.GetFactor(i)->lPseudo = false;
  }
  // The total is set on the design alone, and the table reports it for the group, not for each
  // entry.
  d.mixtureTotal = 100.0;
  std::int32_t designType = 0;
  OoFactorTable table(true, &d, &designType, {{kFactorMixture, 3}}, false);
  EXPECT_EQ(table.GetGroupTotals()[0], 100.0);
  EXPECT_EQ(table.GetGroupUnits()[0], "g");
  EXPECT_FALSE(table.IsLPseudo(0));
  EXPECT_EQ(table.GetEntry(2).high, 80.0);
  EXPECT_EQ(table.GetEntry(2).kind, kFactorMixture);
}

TEST(DefinitionTablesTransfer, StoresActiveFactorsInEntryOrder) {
  std::int32_t designType = 0;
  // This constructor takes no design, so the entries start with default names and ranges, numbered
  // through the groups in the order listed.
  OoFactorTable table(&designType, {{kFactorCategoric, 2}, {kFactorNumeric, 3}}, false);
  ASSERT_EQ(table.GetActiveEntries({0, 1}).size(), 5u);
  // Categoric entries 0 and 1, numeric entries 2..4.
  table.SetName(0, "Catalyst", false);
  // The level count is raised before the texts are written, since text index 2 needs a third level
  // to exist.
  table.SetLevelCount(0, 3);
  table.SetLevelText(0, 0, "Pt", false);
  table.SetLevelText(0, 1, "Pd", false);
  table.SetLevelText(0, 2, "Ni", false);
  table.GetEntry(1).subtype = kFactorSubtypeContinuous;  // ordinal
  table.SetName(2, "Time", false);
  table.GetEntry(2).SetLow(10.0, false);
  table.GetEntry(2).SetHigh(30.0, false);
  table.GetEntry(3).changeClass = kChangeClassHard;

  OoDesign d;
  // The design starts with five numeric factors, so storing must also change the kind of the first
  // two to categoric.
  DesignBuilder(d).Numeric(5).Responses(0).Build();
  table.StoreIntoDesign(d, {kFactorCategoric, kFactorNumeric});
  const OoFactor& a = *d.GetFactor(0);
  EXPECT_EQ(a.name, "Catalyst");
  EXPECT_TRUE(a.IsCategoric());
  EXPECT_EQ(a.GetLevelCount(), 3);
  // GetLevelName takes a level id and not a position, so the position goes through GetLevelId
  // first.
  EXPECT_EQ(a.GetLevelName(a.GetLevelId(2)), "Ni");
  EXPECT_EQ(a.subtype, kSubtypeUnset);
  const OoFactor& b = *d.GetFactor(1);
  EXPECT_TRUE(b.IsCategoric());
  EXPECT_EQ(b.subtype, kSubtypeOrdinal);
  // Entry 1 was given no level texts. Its levels get a default name made of the position counted
  // from 1 and the factor's letter.
  EXPECT_EQ(b.GetLevelName(b.GetLevelId(0)), "Level 1 of B");
  const OoFactor& c = *d.GetFactor(2);
  EXPECT_EQ(c.name, "Time");
  EXPECT_EQ(c.kind, kFactorNumeric);
  EXPECT_EQ(c.low, 10.0);
  EXPECT_EQ(c.high, 30.0);
  // Entry 3 was never named, but it is hard to change, so its default letter is stored in lower
  // case.
  EXPECT_EQ(d.GetFactor(3)->name, "d");
  EXPECT_EQ(d.GetFactor(3)->changeClass, kChangeClassHard);
  EXPECT_EQ(d.GetFactor(4)->name, "E");

  // A smaller design takes the first entries only.
  OoDesign small;
  DesignBuilder(small).Numeric(1).Responses(0).Build();
  table.StoreIntoDesign(small, {kFactorCategoric, kFactorNumeric});
  // Storing adds no factors: with five entries and one factor the count stays 1, and the same
  // numeric factor takes entry 0.
  EXPECT_EQ(small.GetFactorCount(true), 1);
  EXPECT_EQ(small.GetFactor(0)->name, "Catalyst");
}

TEST(DefinitionTablesTransfer, StoresDiscreteFactorsWithTheirSettings) {
  std::int32_t designType = 0;
  OoFactorTable table(&designType, {{kFactorNumeric, 1}}, false);
  OoFactorTableEntry& e = table.GetEntry(0);
  e.subtype = kFactorSubtypeDiscrete;
  e.SetLow(0.0, false);
  e.SetHigh(1.0, false);
  table.SetLevelCount(0, 3);
  // Index 1 is the single inner level of three. The outer two come from SetLow and SetHigh, so
  // they need no text.
  table.SetLevelText(0, 1, "0.3", false);
  OoDesign d;
  DesignBuilder(d).Numeric(1).Responses(0).Build();
  table.StoreIntoDesign(d, {kFactorNumeric});
  const OoFactor& f = *d.GetFactor(0);
  EXPECT_TRUE(f.IsDiscrete());
  EXPECT_EQ(f.kind, kFactorNumeric);
  ASSERT_EQ(f.GetLevelValues().size(), 3u);
  // The level is stored coded, (0.3 - 0.5) / 0.5 = -0.4, and converting it back may leave a
  // rounding error, hence the tolerance.
  EXPECT_NEAR(f.DefaultToActual(f.GetLevelValues()[1]), 0.3, 1e-12);
  // Stored again as a continuous factor it is no longer discrete.
  table.GetEntry(0).subtype = kFactorSubtypeContinuous;
  // The second store goes into the same design, so it must clear the discrete state that the first
  // one left behind.
  table.StoreIntoDesign(d, {kFactorNumeric});
  EXPECT_FALSE(d.GetFactor(0)->IsDiscrete());
  EXPECT_EQ(d.GetFactor(0)->kind, kFactorNumeric);
}

TEST(DefinitionTablesTransfer, StoresMixtureTotalsOncePerGroup) {
  std::int32_t designType = 0;
  OoFactorTable table(&designType, {{kFactorMixture, 3}}, false);
  // Total and units are set once for group 0, and storing copies them to the design and to the
  // three components.
  table.SetGroupTotal(0, 100.0);
  table.SetGroupUnits(0, "g");
  for (int i = 0; i < 3; ++i) {
    table.GetEntry(i).SetLow(0.0, false);
    table.GetEntry(i).SetHigh(100.0, false);
  }
  OoDesign d;
  DesignBuilder(d).Numeric(3).Responses(0).Build();
  table.StoreIntoDesign(d, {kFactorMixture});
  EXPECT_EQ(d.GetMixtureTotal(), 100.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.GetFactor(i)->kind, kFactorMixture);
    EXPECT_EQ(d.GetFactor(i)->mixtureTotal, 100.0);
    EXPECT_EQ(d.GetFactor(i)->units, "g");
  }
  // The range is the total less the sum of the lows: 100 - (0 + 0 + 0) = 100.
  EXPECT_EQ(d.GetFactor(0)->lPseudoRange, 100.0);
}

TEST(DefinitionTablesTransfer, BlockNamesMakeACategoricBlockFactor) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(0).Build();
  // The name is emptied so that storing has to supply "Block". The last step shows that a name
  // already present is not overwritten.
  d.GetBlockFactor()->name.clear();
  std::int32_t count = 3;
  OoBlockNamesTable table(false, nullptr, count);
  // Cells are addressed by column, then row, so this names the second block only. The other two
  // keep their numbered defaults.
  table.SetCell(0, 1, OoValue(std::string("Day 2")));
  OoBlockNamesTable::StoreIntoDesign(table, d);
  const OoFactor& block = *d.GetBlockFactor();
  EXPECT_EQ(block.name, "Block");
  EXPECT_TRUE(block.IsCategoric());
  ASSERT_EQ(block.GetLevelCount(), 3);
  EXPECT_EQ(block.GetLevelName(block.GetLevelId(0)), "Block 1");
  EXPECT_EQ(block.GetLevelName(block.GetLevelId(1)), "Day 2");
  EXPECT_EQ(block.GetLevelName(block.GetLevelId(2)), "Block 3");
  // A named block factor keeps its name.
  d.GetBlockFactor()->name = "Day";
  table.StoreIntoDesign(d);
  EXPECT_EQ(d.GetBlockFactor()->name, "Day");
}

TEST(DefinitionTablesTransfer, StoresTheEnteredResponseInputs) {
  OoResponseTable table(false, nullptr, 3);
  // The power columns are switched on before any cell is filled, because the delta and sigma
  // columns looked up below belong to that layout.
  table.SetPowerColumns(true, false);
  table.SetCell(0, 0, OoValue(std::string("Yield")));
  table.SetCell(1, 0, OoValue(std::string("%")));
  table.SetCell(table.ColumnOfAttribute(OoResponseTable::kDelta), 0, OoValue(1.0));
  table.SetCell(table.ColumnOfAttribute(OoResponseTable::kSigma), 0, OoValue(0.5));
  // Choosing the type alone fills in the proportion inputs checked below (0.5, 0.1, 2.0 and 50)
  // and the units. Delta stays missing for this response.
  table.SetResponseType(1, OoValue(std::string("Proportion")));
  // Row 2 keeps every input unset.

  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(3).Build();
  // The design has no analysis traits before the store; storing the table creates them for the
  // design and for its responses.
  ASSERT_EQ(d.GetAnalysisTraits(), nullptr);
  table.StoreIntoDesign(d);
  ASSERT_NE(d.GetAnalysisTraits(), nullptr);

  const OoResponse& r0 = *d.GetResponse(0);
  EXPECT_EQ(r0.name, "Yield");
  EXPECT_EQ(r0.units, "%");
  EXPECT_EQ(r0.delta, 1.0);
  EXPECT_EQ(r0.sigma, 0.5);
  EXPECT_EQ(r0.GetPowerResponseType(), 0);
  EXPECT_NE(r0.GetAnalysisTraits(), nullptr);

  const OoResponse& r1 = *d.GetResponse(1);
  EXPECT_EQ(r1.name, "R2");
  EXPECT_EQ(r1.units, "proportion");
  EXPECT_EQ(r1.GetPowerResponseType(), 1);
  EXPECT_EQ(r1.GetPropGrandMean(), 0.5);
  EXPECT_EQ(r1.GetPropDelta(), 0.1);
  EXPECT_EQ(r1.GetPropRunVarPercent(), 2.0);
  EXPECT_EQ(r1.GetPropSamplesPerRun(), 50);
  EXPECT_TRUE(IsMissing(r1.delta));

  const OoResponse& r2 = *d.GetResponse(2);
  // Inputs left unset must arrive as missing values and not as 0, which would look like an entered
  // number.
  EXPECT_TRUE(IsMissing(r2.delta));
  EXPECT_TRUE(IsMissing(r2.sigma));
  EXPECT_TRUE(IsMissing(r2.GetPropGrandMean()));
}

TEST(DefinitionTablesTransfer, LongestHeaderLineOfAnAttribute) {
  OoResponseTable table(false, nullptr, 1);
  // Names layout: one header line, no power columns.
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kName), "Name");
  // An attribute without a column in the current layout gives an empty text, not an error.
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kDelta), "");
  table.SetHasProportionResponses(true);
  table.SetPowerColumns(true, false);
  // Equal lengths: the first line.
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kDelta), "Diff. to detect");
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kRunVariation), "Run Variation");
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kSamplesPerRun), "Samples");
  EXPECT_EQ(table.GetLongestHeaderLine(OoResponseTable::kSignalToNoise), "(Signal/Noise Ratio)");
}
