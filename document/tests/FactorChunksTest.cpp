#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/object/OoDesign.h"
#include "document/binary/FactorChunks.h"
#include "document/binary/OoChunkFile.h"
#include "document/tests/ChunkBytes.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "numerics/OoMatrix.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

using namespace chunkbytes;
using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

// The leaf of the tag among the bytes (8-byte headers): header and payload.
std::string LeafBytes(const std::string& bytes, const std::string& tag) {
  const std::size_t at = bytes.find(tag);
  if (at == std::string::npos) return {};
  const auto size = static_cast<unsigned char>(bytes[at + 4]) | static_cast<unsigned char>(bytes[at + 5]) << 8;
  return bytes.substr(at, static_cast<std::size_t>(size));
}

OoFactor DiscreteFactor() {
  OoFactor f;
  f.name = "Dose";
  f.index = 1;
  f.SetNumericRange(0.5, 2.0);
  f.MakeDiscrete(0.5, 2.0, OoFloatArray{0.5, 1.0, 2.0});
  f.NormalizeDiscreteKind();
  f.RunValues() = OoFloatArray{-1.0, 1.0};
  return f;
}

OoFactor ReadOne(const std::string& bytes, const char* tag, const OoDesign& design, int version = 8) {
  OoFactor read;
  read.index = 0;
  ReadRecord(bytes, 8, version, [&](OoChunkFile& f) { ReadFactorChunk(f, tag, read, design); });
  return read;
}

// A factor chunk by hand: the leaves given after "data" and "name".
std::string FactorChunk(const char* tag, const std::vector<double>& runs, const std::string& name,
                        std::initializer_list<std::string> leaves) {
  std::string payload = Array<double>("data", runs);
  std::string text = Bytes(static_cast<std::uint16_t>(name.size())) + name;
  payload += Chunk("name", text);
  for (const std::string& leaf : leaves) payload += leaf;
  return Chunk(tag, payload);
}

std::string StringArray(const std::string& tag, const std::vector<std::string>& texts) {
  std::string payload = Bytes(static_cast<std::uint16_t>(texts.size()));
  for (const std::string& text : texts) payload += Bytes(static_cast<std::uint16_t>(text.size())) + text;
  return Chunk(tag, payload);
}

}  // namespace

// ---------------------------------------------------------------- bytes by hand

TEST(FactorChunksTest, NameAndLevelBytes) {
  OoFactor blank;
  blank.index = 2;
  blank.name = "   ";
  // A blank name is written as the factor's letter: length 1, "C".
  EXPECT_EQ(LeafBytes(WriteBare(8, 8, [&](OoChunkFile& f) { WriteFactorInfoLeaves(f, blank); }), "name"),
            std::string("name\x0B\0\0\0\x01\0C", 11));
  // Windows-1252 on disk: the degree sign is one byte, B0.
  OoFactor degrees;
  degrees.index = 0;
  degrees.name =
      "\xC2\xB0"
      "C";
  const std::string bytes = WriteRecord(8, 8, [&](OoChunkFile& f) { WriteFactorInfoLeaves(f, degrees); });
  EXPECT_EQ(LeafBytes(bytes, "name"), std::string("name\x0C\0\0\0\x02\0\xB0"
                                                  "C",
                                                  12));
  OoDesign design;
  DesignBuilder(design).Numeric(1).Build();
  OoFactor read;
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadFactorInfoLeaves(f, read, design); });
  EXPECT_EQ(read.name, degrees.name);
  // A discrete factor's level names are its settings: count 3, then "0.5",
  // "1" and "2" with their lengths.
  OoFactor dose = DiscreteFactor();
  EXPECT_EQ(LeafBytes(WriteBare(8, 8, [&](OoChunkFile& f) { WriteFactorChunk(f, "F001", dose); }), "cnam"),
            std::string("cnam\x15\0\0\0\x03\0\x03\0"
                        "0.5\x01\0"
                        "1\x01\0"
                        "2",
                        21));
}

// ---------------------------------------------------------------- reading repairs

TEST(FactorChunksTest, NumericLowAboveHighIsSwitched) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(1).Runs(2).Build();
  const OoFactor read = ReadOne(
      Outer({FactorChunk("F000", {1.0, -1.0}, "Temp", {Short("type", 1), Double("falo", 10.0), Double("fahi", 5.0)})}),
      "F000", design);
  EXPECT_EQ(read.low, 5.0);
  EXPECT_EQ(read.high, 10.0);
  EXPECT_EQ(read.RunValues(), (OoFloatArray{-1.0, 1.0}));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgLowNotBelowHigh});
}

TEST(FactorChunksTest, LevelCodesStartAtZero) {
  OoDesign design;
  DesignBuilder(design).Categoric(1, 3).Runs(1).Build();
  struct Case {
    std::vector<std::int16_t> codes;
    std::vector<int> ids;
    // Each level's setting is its id, and so is every setting below the
    // highest id.
    OoFloatArray settings;
  };
  // -1 is 0; then the smallest code, at most the count of codes, is taken
  // off; a name without a code takes its position.
  const Case cases[] = {{{1, 2, 3}, {0, 1, 2}, {0, 1, 2}},
                        {{-1, 4, 5}, {0, 4, 5}, {0, 1, 2, 3, 4, 5}},
                        {{5, 6, 7}, {2, 3, 4}, {0, 1, 2, 3, 4}},
                        {{7}, {6, 1, 2}, {0, 1, 2, 3, 4, 5, 6}}};
  for (const Case& c : cases) {
    const OoFactor read =
        ReadOne(Outer({FactorChunk("F000", {0.0}, "Kind",
                                   {Short("type", 0), Short("levc", 3), StringArray("cnam", {"a", "b", "c"}),
                                    Array<std::int16_t>("ccod", c.codes)})}),
                "F000", design);
    ASSERT_EQ(read.levels.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read.levels.IdAt(i), c.ids[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(read.levelValues, c.settings);
  }
}

TEST(FactorChunksTest, NamesBlockAndPseudoFlag) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Mixture(2).Runs(2).Build();
  EXPECT_EQ(ReadOne(Outer({FactorChunk("F000", {0.2, 0.8}, "  Temp", {Short("type", 1), Double("fahi", 1.0)})}), "F000",
                    design)
                .name,
            "Temp");
  // Format 6 has no "isls": a component is L-pseudo.
  OoFactor component;
  component.lPseudo = false;
  ReadRecord(Outer({FactorChunk("F000", {0.2, 0.8}, "X", {Short("type", 2), Double("fahi", 1.0)})}), 8, 6,
             [&](OoChunkFile& f) { ReadFactorChunk(f, "F000", component, design); });
  EXPECT_TRUE(component.lPseudo);
  EXPECT_EQ(component.kind, kFactorMixture);
  // The block factor's chunk names it "Block".
  const OoFactor block =
      ReadOne(Outer({FactorChunk("bloc", {0.0, 1.0}, "Day", {Short("type", 0), Short("levc", 2)})}), "bloc", design);
  EXPECT_EQ(block.name, "Block");
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(FactorChunksTest, RepeatedNameBecomesTheLetter) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(4).Runs(1).Build();
  std::string dfmx;
  const char* names[] = {"A", "B", "C", "A"};
  for (int i = 0; i < 4; ++i)
    dfmx += FactorChunk(("F00" + std::to_string(i)).c_str(), {0.0}, names[i],
                        {Short("type", 1), Double("falo", -1.0), Double("fahi", 1.0)});
  ReadRecord(Outer({Chunk("DFMX", dfmx)}), 8, 8, [&](OoChunkFile& f) { ReadFactorsChunk(f, design); });
  EXPECT_EQ(design.GetFactor(0)->name, "A");
  EXPECT_EQ(design.GetFactor(3)->name, "D");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgDuplicateName});
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("Factor/Component A [changed to D]"), std::string::npos);
}

// ---------------------------------------------------------------- round trips

TEST(FactorChunksTest, FactorsRoundTrip) {
  MessageBoxRecorder boxes;
  for (const int version : {8, 6}) {
    const int header = version == 6 ? 12 : 8;
    OoDesign design;
    DesignBuilder(design)
        .Numeric(1, 10.0, 50.0)
        .Numeric(1)
        .Categoric(1, 3)
        .Mixture(2, 0.1, 0.9)
        .Runs(2)
        .Blocks(2)
        .Build();
    *design.GetFactor(1) = DiscreteFactor();
    design.GetFactor(1)->index = 1;
    design.GetFactor(1)->RunValues() = OoFloatArray{-1.0, 1.0};
    design.GetFactor(0)->units =
        "\xC2\xB0"
        "C";
    const char* names[] = {"Temp", "Dose", "Kind", "X1", "X2"};
    for (int i = 0; i < 5; ++i) design.GetFactor(i)->name = names[i];
    design.GetFactor(2)->RunValues() = OoFloatArray{0.0, 2.0};
    const std::string bytes = WriteRecord(header, version, [&](OoChunkFile& f) {
      WriteFactorsChunk(f, design);
      WriteFactorChunk(f, "bloc", *design.GetBlockFactor());
    });
    OoDesign read;
    DesignBuilder(read).Numeric(5).Runs(2).Build();
    ReadRecord(bytes, header, version, [&](OoChunkFile& f) {
      ReadFactorsChunk(f, read);
      ReadFactorChunk(f, "bloc", *read.GetBlockFactor(), read);
    });
    for (int i = 0; i < 5; ++i) {
      const OoFactor& a = *design.GetFactor(i);
      const OoFactor& b = *read.GetFactor(i);
      EXPECT_EQ(b.name, a.name) << version << ":" << i;
      EXPECT_EQ(b.units, a.units) << i;
      EXPECT_EQ(b.kind, a.kind) << i;
      EXPECT_EQ(b.low, a.low) << i;
      EXPECT_EQ(b.high, a.high) << i;
      EXPECT_EQ(b.GetLevelCount(), a.GetLevelCount()) << i;
      EXPECT_EQ(b.RunValues(), a.RunValues()) << i;
      EXPECT_EQ(b.lPseudo, a.lPseudo) << i;
      if (a.IsCategoric() || a.IsDiscrete()) {
        EXPECT_EQ(b.levels.Labels(), a.levels.Labels()) << i;
        EXPECT_EQ(b.levels.Ids(), a.levels.Ids()) << i;
      }
      if (a.IsCategoric()) {
        const OoMatrix& ca = *a.GetContrastMatrix();
        const OoMatrix& cb = *b.GetContrastMatrix();
        ASSERT_EQ(cb.GetColumnCount(), ca.GetColumnCount());
        ASSERT_EQ(cb.GetRowCount(), ca.GetRowCount());
        for (std::uint64_t l = 0; l < ca.GetColumnCount(); ++l)
          for (std::uint64_t c = 0; c < ca.GetRowCount(); ++c) EXPECT_EQ(cb.Get(l, c), ca.Get(l, c));
      }
    }
    // Format 6 has no "cnum": the discrete factor reads with subtype 0.
    EXPECT_EQ(read.GetFactor(1)->subtype, version == 6 ? 0 : kSubtypeDiscrete);
    if (version == 8) {
      const OoFactor& dose = *read.GetFactor(1);
      ASSERT_EQ(dose.levelValues.size(), 3u);
      const double settings[] = {0.5, 1.0, 2.0};
      for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(dose.DefaultToActual(dose.GetLevelValue(i)), settings[i]);
    }
    EXPECT_EQ(read.GetBlockFactor()->name, "Block");
    EXPECT_EQ(read.GetBlockFactor()->GetLevelCount(), 2);
  }
}

// ---------------------------------------------------------------- damaged chunks

TEST(FactorChunksTest, DamagedChunksAreRefused) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(2).Runs(2).Build();
  auto factors = [&](const std::string& dfmx) {
    return FileErrorOf([&] { ReadRecord(Outer({dfmx}), 8, 8, [&](OoChunkFile& f) { ReadFactorsChunk(f, design); }); });
  };
  const std::string first = FactorChunk("F000", {0, 0}, "A", {Short("type", 1)});
  EXPECT_EQ(factors(Chunk("DFMX", {first})), -10) << "F001 missing";
  EXPECT_EQ(factors(Chunk("DFMX", {first, FactorChunk("F001", {0, 0}, "B", {Short("type", 7)})})), -11) << "type 7";
  boxes.Clear();
  EXPECT_EQ(factors(Chunk("DFMX", {first, FactorChunk("F001", {0, 0}, "B", {Short("type", 0), Short("levc", 32767)})})),
            -11)
      << "levc 32767";
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgTooManyLevels});
}

// A categoric factor's run values are level ids, 16-bit numbers in the file:
// a value beyond them, or not a number, refuses the file (-11); the ends of
// the range, the old "-1" form of level 0 and missing values read.
TEST(FactorChunksTest, CategoricRunValuesBeyondTheLevelIdsAreRefused) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(1).Runs(2).Build();
  const struct {
    double value;
    int error;  // 0: read
  } cases[] = {{4.27197e96, -11}, {-1e10, -11}, {32768.0, -11}, {-32769.0, -11}, {std::nan(""), -11},
               {HUGE_VAL, -11},   {32767.0, 0}, {-32768.0, 0},  {-1.0, 0},       {kMissingValue, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string bytes =
        Outer({FactorChunk("F000", {0.0, c.value}, "Lot", {Short("type", kFactorCategoric), Short("levc", 2)})});
    OoFactor read;
    read.index = 0;
    EXPECT_EQ(FileErrorOf(
                  [&] { ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadFactorChunk(f, "F000", read, design); }); }),
              c.error);
  }
  // Numeric factors hold any number.
  const OoFactor numeric =
      ReadOne(Outer({FactorChunk("F000", {0.0, 4.27197e96}, "Speed",
                                 {Short("type", kFactorNumeric), Double("falo", 0.0), Double("fahi", 1.0)})}),
              "F000", design);
  EXPECT_EQ(numeric.RunValues()[1], 4.27197e96);
}

TEST(FactorChunksTest, SingleLevelAndConstantFactorsAreIgnored) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(1).Runs(2).Build();
  // One level: message 210 and held constant; a run value of -1 is level 0.
  const OoFactor single =
      ReadOne(Outer({FactorChunk("F000", {-1.0, 0.0}, "Lot", {Short("type", 0), Short("levc", 1)})}), "F000", design);
  EXPECT_TRUE(single.ignored);
  EXPECT_EQ(single.RunValues(), (OoFloatArray{0.0, 0.0}));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgSingleLevelFactor});
  // Every run at one setting: held constant without a message.
  boxes.Clear();
  const OoFactor constant = ReadOne(
      Outer({FactorChunk("F000", {0.5, 0.5}, "Speed", {Short("type", 1), Double("falo", 1.0), Double("fahi", 9.0)})}),
      "F000", design);
  EXPECT_TRUE(constant.ignored);
  EXPECT_TRUE(boxes.Ids().empty());
}

// ---------------------------------------------------------------- levels in step

namespace {

// A categoric factor "Kind" of the level count, with the list's names and ids
// and the runs.
OoFactor CategoricFactor(int count, const std::vector<std::string>& names, const std::vector<int>& ids,
                         const OoFloatArray& runs) {
  OoFactor f;
  f.name = "Kind";
  f.index = 0;
  f.MakeCategoric(count, true);
  f.levels = OoChoiceList();
  for (std::size_t i = 0; i < names.size(); ++i) f.AddLevel(names[i], ids[i]);
  f.RunValues() = runs;
  return f;
}

// The reason CheckLevelsInStep gives; empty when it takes the factor.
std::string RefusalOf(const OoFactor& factor) {
  try {
    CheckLevelsInStep(factor);
  } catch (const XFileError& e) {
    EXPECT_EQ(e.GetCode(), XFileError::kRangeError);
    return e.what();
  }
  return {};
}

}  // namespace

// A run holds a level id: a whole number below the level count that the
// list names. The list may hold dropped levels beyond the count (ids at or
// above it, which no run may hold), and ids the file's codes left with gaps
// (codes -1, 4, 5 read as 0, 4, 5: only level 0 is named below the count 3).
TEST(FactorChunksTest, CategoricRunsMustNameALevelBelowTheCount) {
  const std::vector<std::string> abc = {"a", "b", "c"};
  const std::string runAt = "A run of factor Kind holds level ";
  const struct {
    int count;
    std::vector<int> ids;
    OoFloatArray runs;
    std::string refusal;  // empty: taken
  } cases[] = {
      {3, {0, 1, 2}, {0.0, 2.0, kMissingValue}, ""},
      {3, {0, 1, 2}, {kMissingValue, kMissingValue}, ""},
      {3, {0, 1, 2}, {0.0, 3.0}, runAt + "3, which the factor does not name."},
      {3, {0, 1, 2}, {1.5}, runAt + "1.5, which the factor does not name."},
      {3, {0, 1, 2}, {-1.0}, runAt + "-1, which the factor does not name."},
      {3, {0, 1, 2}, {4.27197e96}, runAt + "4.27197E+96, which the factor does not name."},
      {3, {0, 4, 5}, {0.0, 0.0}, ""},
      {3, {0, 4, 5}, {0.0, 1.0}, runAt + "1, which the factor does not name."},
      // Level c dropped from use: the count is 2, the list keeps it as id 2.
      {2, {0, 1, 2}, {1.0, 0.0}, ""},
      {2, {0, 1, 2}, {2.0}, runAt + "2, which the factor does not name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " levels, run " << c.runs.back());
    EXPECT_EQ(RefusalOf(CategoricFactor(c.count, abc, c.ids, c.runs)), c.refusal);
  }
  // Fewer names than levels: the writers and the analyses would index past
  // the list.
  EXPECT_EQ(RefusalOf(CategoricFactor(3, {"a", "b"}, {0, 1}, {0.0, 1.0})), "Factor Kind has 3 levels but names 2.");
  // The block factor of a design without blocks names no level and holds
  // every run in block 0; any other factor naming no level holds none.
  const OoFactor single = CategoricFactor(0, {}, {}, {0.0, 0.0});
  EXPECT_EQ(RefusalOf(single), runAt + "0, which the factor does not name.");
  EXPECT_NO_THROW(CheckLevelsInStep(single, true));
  EXPECT_NO_THROW(CheckLevelsInStep(CategoricFactor(1, {}, {}, {0.0, kMissingValue}), true));
  EXPECT_THROW(CheckLevelsInStep(CategoricFactor(1, {}, {}, {0.0, 1.0}), true), XFileError);
  // Numeric factors hold any number.
  OoFactor numeric;
  numeric.name = "Speed";
  numeric.SetNumericRange(0.0, 1.0);
  numeric.RunValues() = OoFloatArray{4.27197e96, -3.0};
  EXPECT_EQ(RefusalOf(numeric), "");
}

// "DFMX" refuses a categoric factor whose run names no level: the reason
// reaches the caller as the file error's text.
TEST(FactorChunksTest, FactorsChunkRefusesRunsAtUnnamedLevels) {
  MessageBoxRecorder boxes;
  OoDesign design;
  DesignBuilder(design).Numeric(1).Runs(3).Build();
  auto dfmx = [](const std::vector<double>& runs) {
    return Outer({Chunk("DFMX", FactorChunk("F000", runs, "Lot",
                                            {Short("type", kFactorCategoric), Short("levc", 2),
                                             StringArray("cnam", {"x", "y"}), Array<std::int16_t>("ccod", {0, 1})}))});
  };
  ReadRecord(dfmx({0.0, 1.0, 1.0}), 8, 8, [&](OoChunkFile& f) { ReadFactorsChunk(f, design); });
  EXPECT_EQ(design.GetFactor(0)->GetLevelCount(), 2);
  std::string reason;
  try {
    ReadRecord(dfmx({0.0, 1.0, 5.0}), 8, 8, [&](OoChunkFile& f) { ReadFactorsChunk(f, design); });
  } catch (const XFileError& e) {
    EXPECT_EQ(e.GetCode(), XFileError::kRangeError);
    reason = e.what();
  }
  EXPECT_EQ(reason, "A run of factor Lot holds level 5, which the factor does not name.");
}
