// The VarTran model file: its text rules, the variables, categoric factors and
// outputs of numeric, categoric and mixture designs, the response equations
// with their constraints, and the export to a device.
#include "simulation/VarTranWriter.h"

#include "analysis/equations/OoAnovaTableData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/binary/FileIO.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "simulation/VarTranFiles.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

const std::string kCrLf = "\r\n";
const std::string kZeroLine = "  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0";
const std::string kOptionLines =
    "3 0 0\r\n"
    "\"0.01\" \"100000\" \"1.0 10^-40\" \"1.0 10^40\" \"0.0000001\" \"10000\" "
    "\"10^-40\" \"10^40\"\r\n"
    "5 0 10 10 752 300 0\r\n"
    "0\r\n";
// Fields 10 to 21 of a variable whose standard deviation is the number text.
std::string Tail(const std::string& sd) {
  return " \"\" \"\" 0 \"" + sd + "\" \"0\" \"1\" \"1.5 SD\" \"1.5 SD\" 0 0 0 0";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(kCrLf, start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text does not end in CR LF";
  return lines;
}

// A window layer's document with a path.
class PathHost : public OoDocumentHost {
 public:
  explicit PathHost(std::string path) : m_path(std::move(path)) {}
  void SetModifiedFlag(bool) override {}
  std::string GetPathName() const override { return m_path; }

 private:
  std::string m_path;
};

// The program's document for one test: emptied before and after, the
// exporter installed, a configuration folder of its own.
class VarTranExport : public ::testing::Test {
 protected:
  VarTranExport() : m_previous(SetVarTranExporter(ExportVarTranFile)) {
    // A store in this test's configuration folder.
    GetVarTranPrefs().SetStore(nullptr);
    GetVarTranPrefs().ResetToDefaults();
    GetDocument().Clear();
  }
  ~VarTranExport() override {
    GetDocument().AttachHost(nullptr);
    GetDocument().Clear();
    GetVarTranPrefs().ResetToDefaults();
    GetVarTranPrefs().SetStore(nullptr);
    SetVarTranExporter(m_previous);
  }

  OoDesign& Design() { return GetDocument().GetDesign(); }

  // Fits the model to response 0 and makes it the document's analysis.
  std::shared_ptr<OoAnalysisData> Fit(const std::string& model) {
    OoDesign& design = Design();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    OoResponse& r = *design.GetResponse(0);
    r.SetAnalysisTraits(*design.GetAnalysisTraits());
    r.SetModel(OoUserModel(model));
    design.PrepareAllAnalyses();
    auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
    analysis->Analyze(true);
    GetDocument().SetAnalysis(0, analysis);
    return analysis;
  }

  // The 2^2 study of temperature and time with Yield fitted by A + B.
  void MakeYieldStudy() {
    DesignBuilder(Design())
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Numeric(1, 10.0, 20.0)
        .Numeric(1, 1.0, 3.0)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1)
        .ResponseValues(0, {10, 14, 12, 20})
        .Build();
    OoDesign& design = Design();
    design.GetFactor(0)->name = "Temp";
    design.GetFactor(0)->units = "C";
    design.GetFactor(1)->name = "Time";
    design.GetFactor(1)->units = "min";
    design.GetResponse(0)->name = "Yield";
    design.GetResponse(0)->units = "%";
    ASSERT_NE(Fit("Intercept A B")->GetAnovaResults(), nullptr);
    // The fit stores its residual standard deviation: residuals +1, -1, -1,
    // +1 about 14 + 3a + 2b, SS 4 on 1 df, s = 2.
    ASSERT_NEAR(design.GetResponse(0)->stdDev, 2.0, 1e-12);
  }

  testsupport::TempConfigFolder m_config{"vq10-vartran"};
  MessageBoxRecorder m_shown;
  VarTranExporter m_previous;
};

// A device over memory that counts its writes, or fails them.
class MemoryFile : public FileIO {
 public:
  explicit MemoryFile(bool failWrites = false) : m_fail(failWrites) { m_name = OoFileName("/out/model.vta"); }
  bool Open(const OoFileName& name, bool, bool) override {
    m_name = name;
    return true;
  }
  std::int32_t Read(void*, std::int32_t) override { throw XFileError(XFileError::kReadError); }
  std::int32_t Write(const void* buffer, std::int32_t count) override {
    if (m_fail) throw XFileError(XFileError::kWriteError);
    bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
    ++writes;
    return count;
  }
  std::int32_t GetSize() override { return static_cast<std::int32_t>(bytes.size()); }
  std::int32_t Seek(std::int32_t position) override { return position; }
  std::int32_t Tell() override { return static_cast<std::int32_t>(bytes.size()); }
  void Close() override { ++closes; }

  std::string bytes;
  int writes = 0;
  int closes = 0;

 private:
  bool m_fail;
};

}  // namespace

// ---------------------------------------------------------------- text rules

TEST(VarTranText, NumberTextsInTheCFormWhateverTheLocale) {
  // Expected: C printf with the same format, upper-cased by the rule and
  // every E read as *10^: printf("%+.6G", 1.5e-05) is "+1.5E-05".
  struct Case {
    double value;
    int precision;
    bool sign;
    const char* text;
  } const cases[] = {
      {1.5e-05, 6, true, "+1.5*10^-05"},        // "%+.6G" -> +1.5E-05
      {1.5e-05, 6, false, "1.5*10^-05"},        // "%.6G"  -> 1.5E-05
      {-0.25, 6, true, "-0.25"},                // "%+.6G" -> -0.25
      {0.6, 6, true, "+0.6"},                   // "%+.6G" -> +0.6
      {1234567.0, 6, true, "+1.23457*10^+06"},  // "%+.6G" -> +1.23457E+06
      {15.0, 0, false, "2*10^+01"},             // "%.0G"  -> 2E+01 (precision 0 counts as 1)
      {100.0, 15, false, "100"},                // "%.15G" -> 100
      {0.1, 15, false, "0.1"},                  // "%.15G" -> 0.1
      {1.0 / 3.0, 15, false, "0.333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(VarTranNumberText(c.value, c.precision, c.sign), c.text) << c.value;
  EXPECT_EQ(VarTranNumber(-5, 6), " -5");
  EXPECT_EQ(VarTranNumber(2.5e-7, 3), " 2.5e-07");
  EXPECT_EQ(VarTranInteger(12), " 12");

  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh makes it)";
  }
  OoGlobalLocaleScope scope(german);
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  char printed[32];
  std::snprintf(printed, sizeof printed, "%+.6G", 1.5e-05);
  const std::string underGerman = printed;
  const std::string text = VarTranNumberText(1.5e-05, 6, true);
  const std::string plain = VarTranNumber(0.5, 6);
  std::setlocale(LC_NUMERIC, previous.c_str());
  // printf follows the decimal comma; the file does not.
  EXPECT_EQ(underGerman, "+1,5E-05");
  EXPECT_EQ(text, "+1.5*10^-05");
  EXPECT_EQ(plain, " 0.5");
}

TEST(VarTranText, QuotesSymbolsAndIdentifiers) {
  EXPECT_EQ(VarTranQuoted("plain"), " \"plain\"");
  EXPECT_EQ(VarTranQuoted("say \"hi\""), " \"say \"\"hi\"\"\"");
  EXPECT_EQ(VarTranQuoted(""), " \"\"");

  // Factor 25 is A', 50 is A", 26 is B'.
  EXPECT_EQ(VarTranFactorSymbol(0), "A");
  EXPECT_EQ(VarTranFactorSymbol(8), "J");
  EXPECT_EQ(VarTranFactorSymbol(25), "AA");
  EXPECT_EQ(VarTranFactorSymbol(26), "BB");
  EXPECT_EQ(VarTranFactorSymbol(50), "AAA");
  EXPECT_EQ(VarTranFactorSymbol(-1), "_Missing_");

  struct Case {
    const char* text;
    std::size_t maxLength;
    const char* identifier;
  } const cases[] = {
      {"1st", 10, "_1st"},
      {"Type A", 10, "Type_A"},
      {"Catalyst", 4, "Cata"},
      {"Catalyst", 10, "Catalyst"},
      {"1st", 4, "_1st"},
      {"a-b.c", 10, "a_b_c"},
      // One "_" for the two bytes of the u with diaeresis.
      {"M\xC3\xBCller", 10, "M_ller"},
  };
  for (const Case& c : cases) EXPECT_EQ(VarTranIdentifier(c.text, c.maxLength), c.identifier) << c.text;
  EXPECT_EQ(VarTranIdentifier("A'"), "A_");
}

TEST(VarTranText, TermConversion) {
  OoDesign numeric;
  DesignBuilder(numeric).Numeric(3).Build();
  const VarTranWriter plain(numeric, 6, 10);
  // Mixture components A, B, C and the numeric factor D.
  OoDesign mixture;
  DesignBuilder(mixture).Mixture(3).Numeric(1).MixtureTotal(1.0).Build();
  const VarTranWriter components(mixture, 6, 10);
  struct Case {
    const VarTranWriter* writer;
    const char* term;
    const char* converted;
  } const cases[] = {
      {&plain, "Intercept", ""},
      {&plain, "A", "A"},
      {&plain, "AB", "A*B"},
      {&plain, "ABC", "A*B*C"},
      {&plain, "A^2", "A^2"},
      {&plain, "A^2B", "A^2B"},
      {&plain, "A'B", "AA*B"},
      {&plain, "BA\"", "B*AAA"},
      {&plain, "14+3*A+2*B+A*B", "14+3*A+2*B+A*B"},
      {&components, "AB", "FA*FB"},
      {&components, "AD", "FA*D"},
      {&components, "D", "D"},
      {&components, "C", "FC"},
      {&components, "Intercept", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.writer->ConvertTerm(c.term), c.converted) << c.term;
}

// ---------------------------------------------------------------- whole files

// A = Temp 10..20, B = Time 1..3: a = (A - 15) / 5, b = B - 2, so the coded
// fit 14 + 3a + 2b (means of the runs 10, 14, 12, 20 with A fastest) is
// 14 + 0.6A - 9 + 2B - 4 = 1 + 0.6A + 2B in actual units.
TEST_F(VarTranExport, TwoNumericFactorsAndAFittedResponse) {
  MakeYieldStudy();
  PathHost host("/studies/study.vqpx");
  GetDocument().AttachHost(&host);
  const std::string expected =
      "\"VarTran\" 3.1\r\n"
      " \"study.vqpx\"\r\n"
      " 3\r\n"
      " \"A\" \"Temp\" \"C\" -5 \"15\" \"10\" \"20\" 1 1" +
      Tail("0") + "\r\n" + " \"B\" \"Time\" \"min\" -5 \"2\" \"1\" \"3\" 1 1" + Tail("0") + "\r\n" +
      " \"s_R1\" \"Yield residual std dev\" \"%\" -5 \"0\" \"0\" \"0\" 0 1" + Tail("2") + "\r\n" +
      " 0\r\n"
      " 1\r\n"
      " \"R1\" \"Yield\" \"%\" -5 \"( +1 +0.6*A +2*B) + s_R1\" 6 1 \"\" \"\" \"\"\r\n" +
      kZeroLine + kCrLf + kZeroLine + kCrLf + kZeroLine + kCrLf + kZeroLine + kCrLf + " 0\r\n" + kOptionLines;
  EXPECT_EQ(WriteVarTranModel(Design()), expected);

  // Through the document's save: the same bytes, nothing shown.
  const std::filesystem::path path = std::filesystem::path(m_config.Root().string()) / "study.vta";
  ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(path.string())));
  EXPECT_EQ(testsupport::ReadFileBytes(path), expected);
  EXPECT_TRUE(m_shown.Ids().empty());
}

TEST_F(VarTranExport, TitleWithAQuoteAndATransformedResponse) {
  MakeYieldStudy();
  PathHost host("/studies/my \"best\" run.vqpx");
  GetDocument().AttachHost(&host);
  OoTransform ln;
  ln.kind = kTransformNaturalLog;
  Design().GetResponse(0)->SetTransform(ln);
  const std::vector<std::string> lines = Lines(WriteVarTranModel(Design()));
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[1], " \"my \"\"best\"\" run.vqpx\"");
  EXPECT_EQ(lines[8].substr(0, 24), " \"R1\" \"Ln(Yield)\" \"%\" -5") << lines[8];
}

TEST_F(VarTranExport, SettingsAreLoadedForEveryExport) {
  MakeYieldStudy();
  // Precision 1, stored and then forgotten in memory: the export reads it
  // again. printf("%.1g") gives 15 -> 2e+01, 10 -> 1e+01, 20 -> 2e+01.
  ASSERT_TRUE(GetVarTranPrefs().SetByName("VtPrecision", OoValue(1)));
  GetVarTranPrefs().ResetToDefaults();
  MemoryFile device;
  ASSERT_TRUE(ExportVarTranFile(Design(), device));
  EXPECT_EQ(device.writes, 1);
  EXPECT_EQ(device.closes, 1);
  const std::vector<std::string> lines = Lines(device.bytes);
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[1], " \"Untitled\"");
  EXPECT_EQ(lines[3], " \"A\" \"Temp\" \"C\" -5 \"2*10^+01\" \"1*10^+01\" \"2*10^+01\" 1 1" + Tail("0"));
  EXPECT_EQ(lines[8], " \"R1\" \"Yield\" \"%\" -5 \"( +1 +0.6*A +2*B) + s_R1\" 6 1 \"\" \"\" \"\"");
  EXPECT_TRUE(m_shown.Ids().empty());
}

TEST_F(VarTranExport, AFailingDeviceShowsFailedToSave) {
  MakeYieldStudy();
  MemoryFile device(true);
  EXPECT_FALSE(ExportVarTranFile(Design(), device));
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgFailedToSave});
  ASSERT_EQ(m_shown.Texts().size(), 1u);
  EXPECT_NE(m_shown.Texts()[0].find("Failed to save /out/model.vta"), std::string::npos) << m_shown.Texts()[0];
  EXPECT_EQ(device.closes, 1);
}

// Three components of total 100, reference point 0.2, 0.3, 0.5 in L-pseudo
// units (lows 0, so actual = 100 x pseudo), one response with no fit.
TEST_F(VarTranExport, ThreeComponentMixture) {
  DesignBuilder(Design()).Mixture(3, 0.0, 100.0).MixtureTotal(100.0).Responses(1).Runs(3).Build();
  OoDesign& design = Design();
  const char* names[] = {"Water", "Salt", "Sugar"};
  for (int i = 0; i < 3; ++i) {
    design.GetFactor(i)->name = names[i];
    design.GetFactor(i)->units = "g";
  }
  design.GetFactor(1)->stdDev = 0.5;
  design.SetReferencePoint(OoFloatArray{0.2, 0.3, 0.5});
  design.GetResponse(0)->name = "Taste";
  const std::string variation = " -5 \"0\" \"0\" \"0\" 0 1";
  const std::string target = " 1 1";
  const std::vector<std::string> expected = {
      "\"VarTran\" 3.1",
      " \"Untitled\"",
      // 2 x 3 components + 1 response + 0 numeric - 1 mixture.
      " 6",
      " \"t_A\" \"Target of Water\" \"g\" -5 \"20\" \"0\" \"100\"" + target + Tail("0"),
      " \"t_B\" \"Target of Salt\" \"g\" -5 \"30\" \"0\" \"100\"" + target + Tail("0.5"),
      " \"s_A\" \"Variation of Water\" \"g\"" + variation + Tail("0"),
      " \"s_B\" \"Variation of Salt\" \"g\"" + variation + Tail("0.5"),
      " \"s_C\" \"Variation of Sugar\" \"g\"" + variation + Tail("0"),
      " \"s_R1\" \"Taste residual std dev\" \"\"" + variation + Tail("0"),
      " 0",
      // 1 response + 2 x 3 + 3.
      " 10",
  };
  const std::vector<std::string> lines = Lines(WriteVarTranModel(design));
  ASSERT_EQ(lines.size(), expected.size() + 10 * 5 + 1 + 4);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  // Every output line, each followed by its four zero lines.
  const std::vector<std::string> outputs = {
      " \"R1\" \"Taste\" \"\" -5 \"s_R1\" 6 1 \"\" \"\" \"\"",
      " \"t_C\" \"Target of Sugar\" \"\" -5 \"100-t_A-t_B\" 6 0 \"\" \"\" \"\"",
      " \"actual_total1\" \"actual total for mixture 1\" \"\" -5 \"t_A+t_B+t_C\" 6 0 \"\" \"\" \"\"",
      " \"A\" \"Water\" \"g\" -5 \"t_A + s_A\" 6 0 \"\" \"\" \"\"",
      " \"B\" \"Salt\" \"g\" -5 \"t_B + s_B\" 6 0 \"\" \"\" \"\"",
      " \"C\" \"Sugar\" \"g\" -5 \"t_C + s_C\" 6 0 \"\" \"\" \"\"",
      " \"FA\" \"Water\" \"g\" -5 \"A / (A + B + C)\" 6 0 \"\" \"\" \"\"",
      " \"FB\" \"Salt\" \"g\" -5 \"B / (A + B + C)\" 6 0 \"\" \"\" \"\"",
      " \"FC\" \"Sugar\" \"g\" -5 \"C / (A + B + C)\" 6 0 \"\" \"\" \"\"",
      " \"real_total1\" \"real total for mixture 1\" \"\" -5 \"FA + FB + FC\" 6 0 \"\" \"\" \"\"",
  };
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const std::size_t at = expected.size() + 5 * k;
    EXPECT_EQ(lines[at], outputs[k]) << k;
    for (std::size_t z = 1; z <= 4; ++z) EXPECT_EQ(lines[at + z], kZeroLine) << k;
  }
  EXPECT_EQ(lines[expected.size() + 50], " 0");
}

TEST_F(VarTranExport, CategoricFactorsAndTheirLevelIdentifiers) {
  DesignBuilder(Design()).Numeric(1).Categoric(1, 3).Responses(1).Runs(3).Build();
  OoFactor& catalyst = *Design().GetFactor(1);
  catalyst.name = "Catalyst";
  const char* levels[] = {"Catalyst", "1st", "Type A"};
  for (int i = 0; i < 3; ++i) catalyst.levels.SetLabel(i, levels[i]);
  const std::string factorLine = " \"B\" \"Catalyst\" \"\" 0 3";
  {
    const std::vector<std::string> lines = Lines(VarTranWriter(Design(), 6, 10).Write("x", nullptr));
    ASSERT_GT(lines.size(), 7u);
    // Variables: A and s_R1; then the categoric count and its line.
    EXPECT_EQ(lines[2], " 2");
    EXPECT_EQ(lines[5], " 1");
    EXPECT_EQ(lines[6], factorLine + " \"Catalyst\" \"Catalyst\" \"_1st\" \"1st\" \"Type_A\" \"Type A\" 1");
  }
  // The maximum symbol length from the settings.
  ASSERT_TRUE(GetVarTranPrefs().SetByName("VtMaxSymbolLength", OoValue(4)));
  const std::vector<std::string> lines = Lines(WriteVarTranModel(Design()));
  ASSERT_GT(lines.size(), 7u);
  EXPECT_EQ(lines[6], factorLine + " \"Cata\" \"Catalyst\" \"_1st\" \"1st\" \"Type\" \"Type A\" 1");
}

// A numeric (0..10, a = (A - 5) / 5) and B categoric with two levels; runs
// (a, level) = (-1, 0) 10, (1, 0) 20, (-1, 1) 14, (1, 1) 24 fitted by A + B:
// per level the mean 15 or 19 plus 5a = A - 5, so 10 + A and 14 + A.
TEST_F(VarTranExport, OneEquationPerCategoricLevel) {
  DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Numeric(1, 0.0, 10.0)
      .Categoric(1, 2)
      .Rows({{-1, 0}, {1, 0}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 14, 24})
      .Build();
  Design().GetFactor(1)->levels.SetLabel(0, "Type A");
  Design().GetFactor(1)->levels.SetLabel(1, "1st");
  const std::shared_ptr<AnovaResults> fit = Fit("Intercept A B")->GetAnovaResults();
  ASSERT_NE(fit, nullptr);
  const VarTranWriter writer(Design(), 6, 10);
  EXPECT_EQ(writer.ResponseEquation(0, fit.get()), "B{Type_A}( +10 +1*A) + B{_1st}( +14 +1*A) + s_R1");
}

TEST_F(VarTranExport, ConstraintsWithEnoughTerms) {
  DesignBuilder(Design()).Numeric(3, 0.0, 10.0).Responses(1).Runs(2).Build();
  OoConstraint single{1.0};
  single.SetAtLeast(2.0);
  OoConstraint pair{1.0, 1.0, 1e-7};
  pair.SetAtMost(15.0);
  OoConstraint both{2.0, 0.0, -0.5};
  both.SetAtLeast(1.0);
  OoConstraint bothHigh{2.0, 0.0, -0.5};
  bothHigh.SetAtMost(12.5);
  Design().SetConstraints({single, pair, both, bothHigh});
  const VarTranWriter writer(Design(), 6, 10);
  // The one-factor bound is left out; 1e-7 is within 1e-6 of 0; the pair has
  // no lower limit.
  const std::string constraints =
      " + ConstraintLessThanOrEqual[1*A+1*B,15]"
      " + ConstraintGreaterThanOrEqual[2*A+-0.5*C,1]"
      " + ConstraintLessThanOrEqual[2*A+-0.5*C,12.5]";
  EXPECT_EQ(writer.ConstraintPart(), constraints);
  // A response without a fit: its residual and the constraints.
  EXPECT_EQ(writer.ResponseEquation(0, nullptr), "s_R1" + constraints);

  // With mixture components a one-factor constraint is kept.
  OoDesign mixture;
  DesignBuilder(mixture).Mixture(3, 0.0, 100.0).MixtureTotal(100.0).Responses(1).Runs(2).Build();
  OoConstraint lowA{1.0};
  lowA.SetAtLeast(10.0);
  mixture.SetConstraints({lowA});
  EXPECT_EQ(VarTranWriter(mixture, 6, 10).ConstraintPart(), " + ConstraintGreaterThanOrEqual[1*A,10]");
}

TEST_F(VarTranExport, AnEquationResponseWritesItsExpandedEquation) {
  DesignBuilder(Design()).Numeric(2).Responses(1).Runs(4).Build();
  OoResponse& r = *Design().GetResponse(0);
  r.type = kResponseEquation;
  r.GetSimulation()->mMode = kSimulationEquationOnly;
  r.GetSimulation()->mExpandedEquation = "14+3*A+2*B+AB";
  ASSERT_TRUE(r.IsSimulated());
  EXPECT_EQ(VarTranWriter(Design(), 6, 10).ResponseEquation(0, nullptr), "(14+3*A+2*B+A*B) + s_R1");
}

// An equation table made by hand: zero and missing coefficients are left
// out, a small one is written in the file's exponent form.
TEST_F(VarTranExport, CoefficientsOfTheEquationTable) {
  DesignBuilder(Design()).Numeric(2).Responses(1).Runs(4).Build();
  AnovaResults results;
  results.analysisCoding = 0;
  OoFloatArray coefficients{2.0, 1.5e-05, 0.0, kMissingValue, -0.25};
  results.actualEquation = OoAnovaTableData(coefficients, OoUserModel("Intercept A B AB A^2"), OoModelSpace(&Design()));
  const VarTranWriter writer(Design(), 6, 10);
  EXPECT_EQ(writer.ResponseEquation(0, &results), "( +2 +1.5*10^-05*A -0.25*A^2) + s_R1");
}
