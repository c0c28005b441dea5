/*
 * Tests the binary form of responses in two ways: a design's responses are written to a record in
 * memory and read into a second design, and hand-made DRMX chunks are fed to the same reader. The
 * helpers nest, with leaf chunks going into a response chunk, response chunks into DRMX, and
 * ReadAll putting that into the outer chunk and calling ReadResponses. The target design is built
 * with its responses and runs before a read, and the chunks fill those responses in order. The
 * last test reads a response given as an equation and checks which units the reader settles on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/object/OoDesign.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/ResponseChunks.h"
#include "document/tests/ChunkBytes.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

using namespace chunkbytes;
using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

const double M = kMissingValue;

// The payload is a 16-bit length followed by the characters, so "Yield" is a count of 5 and then
// five characters. The cast wraps from 65536 characters on, so texts given here must be shorter.
std::string Text(const std::string& tag, const std::string& text) {
  return Chunk(tag, Bytes(static_cast<std::uint16_t>(text.size())) + text);
}

// A truth value is one character, 'T' or 'F', not a byte of 1 or 0.
std::string Bool(const std::string& tag, bool value) { return Chunk(tag, std::string(1, value ? 'T' : 'F')); }

// A response chunk by hand: run values, name, id and the leaves given.
std::string ResponseChunk(const std::string& tag, const std::vector<double>& runs, const std::string& name,
                          std::initializer_list<std::string> leaves) {
  // The leaves are finished chunks already, so joining the strings is enough to nest them inside
  // the response.
  std::string payload = Array<double>("data", runs) + Text("name", name);
  for (const std::string& leaf : leaves) payload += leaf;
  return Chunk(tag, payload);
}

// Reads as format 8 and drops the slack list. An error thrown by ReadResponses passes through to
// the caller, which DamagedChunksAreRefused relies on to get its code.
void ReadAll(const std::string& drmx, OoDesign& design) {
  std::vector<int> slacks;
  ReadRecord(Outer({drmx}), 8, 8, [&](OoChunkFile& f) { ReadResponses(f, design, true, slacks); });
}

}  // namespace

TEST(ResponseChunksTest, ResponsesRoundTrip) {
  for (const int version : {8, 6}) {
    // The header argument goes with the format, 12 for format 6 and 8 for format 8. Writing and
    // reading must be given the same pair.
    const int header = version == 6 ? 12 : 8;
    OoDesign design;
    DesignBuilder(design).Numeric(2).Responses(3).Runs(4).Build();
    OoResponse& logged = *design.GetResponse(0);
    logged.name = "Yield";
    logged.units = "%";
    // The missing value goes through the file among ordinary ones. The later comparison of the run
    // values needs it to equal itself, which a NaN would not.
    logged.RunValues() = OoFloatArray{1.0, 2.0, M, 4.0};
    OoTransform transform;
    MakeTransform(transform, kTransformNaturalLog, false, 0.5, 0.0);
    logged.SetTransform(transform);
    logged.SetModel(OoUserModel("A B AB"));
    logged.SetStdDev(2.5);
    logged.stdDevEntered = true;
    logged.delta = 3.0;
    OoResponse& ignoring = *design.GetResponse(1);
    ignoring.name = "Purity";
    ignoring.RunValues() = OoFloatArray{5.0, 6.0, 7.0, 8.0};
    ignoring.IgnoreRun(1);
    ignoring.IgnoreRun(3);
    ignoring.calcType = 2;
    ignoring.hierarchicalActual = true;
    OoResponse& cox = *design.GetResponse(2);
    cox.name = "Cost";
    const OoFloatArray reference{0.25, 0.75};
    cox.SetCoxReferencePoint(&reference);
    cox.GetCompModel()->GetModel().AddTerm(OoModelTerm("A"));
    cox.curvature = false;

    const std::string bytes = WriteRecord(header, version, [&](OoChunkFile& f) { WriteResponses(f, design); });
    OoDesign read;
    DesignBuilder(read).Numeric(2).Responses(3).Runs(4).Build();
    std::vector<int> slacks;
    ReadRecord(bytes, header, version, [&](OoChunkFile& f) { ReadResponses(f, read, true, slacks); });
    for (int i = 0; i < 3; ++i) {
      const OoResponse& a = *design.GetResponse(i);
      const OoResponse& b = *read.GetResponse(i);
      EXPECT_EQ(b.name, a.name) << version << ":" << i;
      EXPECT_EQ(b.units, a.units);
      EXPECT_EQ(b.index, a.index);
      EXPECT_EQ(b.RunValues(), a.RunValues());
      EXPECT_EQ(b.ignoredRuns, a.ignoredRuns);
      EXPECT_EQ(b.GetTransform().kind, a.GetTransform().kind);
      EXPECT_EQ(b.GetTransform().parameter1, a.GetTransform().parameter1);
      EXPECT_EQ(b.hasModel, a.hasModel);
      // Models are compared just where one was set, which is the first response. The flag itself
      // is compared for the other two as well, so a model that appears from nowhere still fails.
      if (a.hasModel) {
        EXPECT_EQ(b.GetModel(), a.GetModel());
      }
      EXPECT_EQ(b.stdDev, a.stdDev);
      EXPECT_EQ(b.stdDevEntered, a.stdDevEntered);
      EXPECT_EQ(b.delta, a.delta);
      EXPECT_EQ(b.type, kResponseNormal);
    }
    if (version == 8) {
      EXPECT_EQ(read.GetResponse(1)->calcType, 2);
      EXPECT_TRUE(read.GetResponse(1)->hierarchicalActual);
      EXPECT_EQ(read.GetResponse(2)->GetCoxReferencePoint(), reference);
      EXPECT_EQ(read.GetResponse(2)->GetCompModel()->GetModel(), OoUserModel("A"));
      EXPECT_FALSE(read.GetResponse(2)->curvature);
    } else {
      // Format 6 leaves these out; they read at their absent values.
      EXPECT_EQ(read.GetResponse(1)->calcType, 0);
      EXPECT_FALSE(read.GetResponse(1)->hierarchicalActual);
      EXPECT_TRUE(read.GetResponse(2)->GetCoxReferencePoint().empty());
      EXPECT_TRUE(read.GetResponse(2)->GetCompModel()->GetModel().IsEmpty());
      EXPECT_TRUE(read.GetResponse(2)->curvature);
      // Looking for the tags in the bytes shows that the writer left the fields out. The absent
      // values above would also come back if the fields were written and the reader skipped them.
      EXPECT_EQ(bytes.find("RCXM"), std::string::npos);
      EXPECT_EQ(bytes.find("rcps"), std::string::npos);
    }
  }
}

// The first holder of a name keeps it and the later ones take the next number, so three times "A"
// becomes A, A 2 and A 3. A message is shown for each renamed response, hence two for three
// responses.
TEST(ResponseChunksTest, RepeatedNamesGetNumbers) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(1).Responses(3).Runs(1).Build();
  ReadAll(Chunk("DRMX", {ResponseChunk("R000", {1}, "A", {}), ResponseChunk("R001", {1}, "A", {}),
                         ResponseChunk("R002", {1}, "A", {})}),
          design);
  EXPECT_EQ(design.GetResponse(0)->name, "A");
  EXPECT_EQ(design.GetResponse(1)->name, "A 2");
  EXPECT_EQ(design.GetResponse(2)->name, "A 3");
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgDuplicateName, kMsgDuplicateName}));
}

TEST(ResponseChunksTest, CurvatureFlagAndStandardDeviation) {
  OoDesign design;
  DesignBuilder(design).Numeric(1).Responses(4).Runs(1).Build();
  // rcps 5 counts as 1; -1 and 0 are false. poev missing: SD 0 whatever sgma holds.
  ReadAll(Chunk("DRMX", {ResponseChunk("R000", {1}, "a", {Short("rcps", 5), Double("poev", 1.5)}),
                         ResponseChunk("R001", {1}, "b", {Short("rcps", -1)}),
                         ResponseChunk("R002", {1}, "c", {Short("rcps", 0)}),
                         ResponseChunk("R003", {1}, "d", {Double("sgma", 2.0), Bool("sigo", true)})}),
          design);
  EXPECT_TRUE(design.GetResponse(0)->curvature);
  EXPECT_EQ(design.GetResponse(0)->stdDev, 1.5);
  EXPECT_TRUE(design.GetResponse(0)->stdDevEntered) << "sigo absent: entered";
  EXPECT_TRUE(design.GetResponse(0)->GetChangeFlag(4));
  EXPECT_FALSE(design.GetResponse(1)->curvature);
  EXPECT_FALSE(design.GetResponse(2)->curvature);
  EXPECT_EQ(design.GetResponse(3)->stdDev, 0.0);
}

// Response tags have four characters, so index 1000 gets R100, the tag index 100 already has. A
// reader that took the first chunk with a matching tag would give both responses the name Y100;
// the names at the end show that the two chunks are told apart.
TEST(ResponseChunksTest, ResponseThousandIsTaggedR100AfterR999) {
  OoDesign design;
  DesignBuilder(design).Numeric(1).Responses(1001).Runs(1).Build();
  for (int i = 0; i < 1001; ++i) design.GetResponse(i)->name = "Y" + std::to_string(i);
  const std::string bytes = WriteRecord(8, 8, [&](OoChunkFile& f) { WriteResponses(f, design); });
  // The search starts at R999, because the R100 of index 100 stands earlier and would satisfy a
  // search from the start.
  EXPECT_NE(bytes.find("R100", bytes.find("R999")), std::string::npos);
  OoDesign read;
  DesignBuilder(read).Numeric(1).Responses(1001).Runs(1).Build();
  std::vector<int> slacks;
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadResponses(f, read, true, slacks); });
  EXPECT_EQ(read.GetResponse(100)->name, "Y100");
  EXPECT_EQ(read.GetResponse(1000)->name, "Y1000");
}

// Two codes are told apart: -10 for a chunk that is not there and -11 for a value outside its
// range, such as run 40 in a design of 8 runs. The one design serves the three cases, so a failed
// read must leave it usable for the next.
TEST(ResponseChunksTest, DamagedChunksAreRefused) {
  OoDesign design;
  DesignBuilder(design).Numeric(1).Responses(2).Runs(8).Build();
  auto code = [&](const std::string& drmx) { return FileErrorOf([&] { ReadAll(drmx, design); }); };
  const std::string first = ResponseChunk("R000", {1}, "a", {});
  EXPECT_EQ(code(Chunk("DRMX", {first})), -10) << "R001 missing";
  EXPECT_EQ(code(Chunk("DRMX", {first, ResponseChunk("R001", {1}, "b", {Array<std::int16_t>("rigr", {40})})})), -11)
      << "rigr 40 in 8 runs";
  EXPECT_EQ(code(Chunk("DRMX", {first, ResponseChunk("R001", {1}, "b", {Chunk("xfrm", {Short("xfid", 99)})})})), -11)
      << "xfid 99";
}

// ---------------------------------------------------------------- equation responses

namespace {

// One numeric factor A over 0 .. 10 and the response's runs at A = 10 (and 0).
struct EquationCase {
  std::vector<double> runsOfA;
  std::vector<double> observed;
};

// The factor's runs must be set before the read, since the reader tries the equation at those runs
// to find its units. The pointer returned belongs to the response's simulation, so the design has
// to outlive it.
const OoSimulation* ReadEquation(OoDesign& design, const EquationCase& c) {
  DesignBuilder(design).Numeric(1, 0.0, 10.0).Responses(1).Runs(static_cast<int>(c.runsOfA.size())).Build();
  for (std::size_t r = 0; r < c.runsOfA.size(); ++r) design.GetFactor(0)->RunValues()[r] = c.runsOfA[r];
  ReadAll(Chunk("DRMX", {ResponseChunk("R000", c.observed, "Y", {Text("rmeq", "10 + 2A")})}), design);
  return design.GetResponse(0)->GetSimulation().get();
}

}  // namespace

TEST(ResponseChunksTest, EquationUnitsFromAKnownRun) {
  // Runs are stored coded: A = 10 is +1, so "10 + 2A" in coded units gives 12
  // there (30 in actual units).
  struct Row {
    EquationCase input;
    int numeric;
    int mixture;
  };
  // In the second row 0.006 off 12 is a relative error of 5e-4, too much for a match, so both
  // codings fall back to actual. In the third, the run at -1 would give 10 - 2 = 8 against an
  // observed 0; it is skipped and the run at +1 decides. In the last, the lone observed value is
  // missing, so there is nothing to compare and actual units stand.
  const Row rows[] = {
      {{{1.0}, {12.0}}, kCodingCoded, kCodingLPseudo},
      // 5e-4 off: no pair matches.
      {{{1.0}, {12.006}}, kCodingActual, kCodingActual},
      // A first value of 0 is passed over.
      {{{-1.0, 1.0}, {0.0, 12.0}}, kCodingCoded, kCodingLPseudo},
      {{{1.0}, {M}}, kCodingActual, kCodingActual},
  };
  for (const Row& row : rows) {
    OoDesign design;
    const OoSimulation* simulation = ReadEquation(design, row.input);
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->mMode, kSimulationEquationOnly);
    EXPECT_EQ(simulation->mProcessCoding, row.numeric) << row.input.observed.back();
    EXPECT_EQ(simulation->mMixtureCoding, row.mixture) << row.input.observed.back();
    EXPECT_EQ(design.GetResponse(0)->type, kResponseEquation);
  }
}
