// Studies opened one after another by one run of the built program: each
// shows the effects of its own factors, whatever was open before it.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

std::string Line(const std::string& command, const std::string& stringArg = "", const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (!children.empty()) line += " integerArg=\"1\"";
  return line + (children.empty() ? "/>\n" : ">" + children + "</scriptLine>\n");
}

// The full two-level factorial of k factors in standard order, y = 10 +
// 1 A + 2 B + 3 C + ... (the f-th factor's coefficient f) + 1.5 AB: the
// effect of the f-th factor, the mean at its high level less that at its
// low, is 2 f, AB's is 3 and every other term's 0.
void SaveFullFactorial(const std::string& path, int k) {
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int r = 0; r < (1 << k); ++r) {
    std::vector<double> row;
    double v = 10.0;
    for (int f = 0; f < k; ++f) {
      row.push_back(r & (1 << f) ? 1.0 : -1.0);
      v += (f + 1) * row.back();
    }
    v += 1.5 * row[0] * row[1];
    rows.push_back(row);
    y.push_back(v);
  }
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignFullFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindFactorial, -1));
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

// The effects list's terms, in its order, with their effects.
std::vector<std::pair<std::string, double>> ListedEffects(const std::string& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  std::vector<std::pair<std::string, double>> listed;
  for (pugi::xml_node row : doc.child("effectsReport").children("effectsRow")) {
    const std::string name = row.attribute("termName").value();
    if (name == "Intercept" || name.find("Lenth") == 0) continue;
    listed.emplace_back(name, row.attribute("termEffect").as_double(-1e300));
  }
  return listed;
}

// Every product of distinct letters of the first k, by order and then
// alphabetically: A B C AB AC BC ABC for 3.
std::vector<std::string> AllInteractions(int k) {
  std::vector<std::string> names;
  for (int order = 1; order <= k; ++order)
    for (int mask = 1; mask < (1 << k); ++mask) {
      if (std::popcount(static_cast<unsigned>(mask)) != order) continue;
      std::string name;
      for (int f = 0; f < k; ++f)
        if (mask & (1 << f)) name += static_cast<char>('A' + f);
      names.push_back(name);
    }
  std::vector<std::string> sorted;
  for (int order = 1; order <= k; ++order) {
    std::vector<std::string> of;
    for (const std::string& n : names)
      if (static_cast<int>(n.size()) == order) of.push_back(n);
    std::sort(of.begin(), of.end());
    sorted.insert(sorted.end(), of.begin(), of.end());
  }
  return sorted;
}

// The listed terms are every interaction of the k factors, each with its
// known effect (0 for those not named).
void ExpectEffects(const std::string& path, int k, const std::map<std::string, double>& known) {
  SCOPED_TRACE(path);
  const std::vector<std::pair<std::string, double>> listed = ListedEffects(path);
  std::vector<std::string> names;
  for (const auto& [name, effect] : listed) names.push_back(name);
  EXPECT_EQ(names, AllInteractions(k));
  for (const auto& [name, effect] : listed) {
    const auto it = known.find(name);
    EXPECT_NEAR(effect, it == known.end() ? 0.0 : it->second, 1e-9) << name;
  }
}

void ExpectEffectsOfFullFactorial(const std::string& path, int k) {
  std::map<std::string, double> known{{"AB", 3.0}};
  for (int f = 0; f < k; ++f) known[std::string(1, static_cast<char>('A' + f))] = 2.0 * (f + 1);
  ExpectEffects(path, k, known);
}

}  // namespace

class StudyAfterStudyTest : public ProgramTest {};

// Three factors, then five, then three again, each opened over the one
// before and its effects listed: each list holds its own study's 7 or 31
// terms with their effects.
TEST_F(StudyAfterStudyTest, EachOpenedFactorialListsItsOwnEffects) {
  SaveFullFactorial(PathOf("three.vqpx").string(), 3);
  SaveFullFactorial(PathOf("five.vqpx").string(), 5);
  WriteScript("open.xml",
              Line("OpenDesignFile", "three.vqpx") + Line("ExportEffects", "three.xml") +
                  Line("OpenDesignFile", "five.vqpx") + Line("ExportEffects", "five.xml") +
                  Line("ExportDesign", "five.vqp") + Line("OpenDesignFile", "three.vqpx") +
                  Line("ExportEffects", "three-again.xml") + Line("OpenDesignFile", "five.vqp") +
                  Line("ExportEffects", "five-binary.xml") + Line("OpenDesignFile", "three.vqpx") +
                  Line("ExportEffects", "three-after-binary.xml") + Line("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  ExpectEffectsOfFullFactorial(PathOf("three.xml").string(), 3);
  ExpectEffectsOfFullFactorial(PathOf("five.xml").string(), 5);
  ExpectEffectsOfFullFactorial(PathOf("three-again.xml").string(), 3);
  ExpectEffectsOfFullFactorial(PathOf("five-binary.xml").string(), 5);
  ExpectEffectsOfFullFactorial(PathOf("three-after-binary.xml").string(), 3);
}

// The quick start's 2^3 built from its description and its response
// simulated, then built again over it from the open study and simulated by
// another equation: each effects list gives twice the equation's
// coefficients, the second none of the first's.
TEST_F(StudyAfterStudyTest, ADesignBuiltOverTheOpenStudyListsItsOwnEffects) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  WriteScript(
      "build.xml",
      Line("BuildDesign", "factorial.vqpx") +
          Line("SimulateResponse", "", "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>") +
          Line("ExportEffects", "first.xml") + Line("BuildDesign") +
          Line("SimulateResponse", "", "<equation>10 + 1A + 2B + 3C</equation>") + Line("ExportEffects", "second.xml") +
          Line("EndSession"),
      "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  ExpectEffects(PathOf("first.xml").string(), 3,
                {{"A", 23.0}, {"B", -5.0}, {"C", 1.5}, {"AB", 1.5}, {"AC", 10.0}, {"ABC", 0.5}});
  ExpectEffects(PathOf("second.xml").string(), 3, {{"A", 2.0}, {"B", 4.0}, {"C", 6.0}});
}
