// The cube graph on the user's road: the quick-start 2^3 factorial fitted
// by A + B + C + AC (64.25 + 11.5A - 2.5B + 0.75C + 5AC) and exported by
// name as the script's graph export does, to XML and to a PNG.
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "factors/factor/OoFactorSettings.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

// Rows in standard order (A by bit 1, B by bit 2, C by bit 4) with the
// quick-start's observed values, whose fit by A + B + C + AC is
// 64.25 + 11.5A - 2.5B + 0.75C + 5AC (the mean 514 / 8 = 64.25; A's effect
// (303 - 211) / 8 = 11.5).
class CubeExportTest : public ::testing::Test {
 protected:
  CubeExportTest()
      : folder(fs::temp_directory_path() / ("vq10-cube-export-" + std::to_string(::getpid()))),
        points(OoGraphPrefs::kShowDesignPoints, OoValue(1)),
        custom(OoGraphPrefs::kCustomScreenSize, OoValue(0)) {
    fs::create_directories(folder);
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, {60, 72, 54, 68, 52, 83, 45, 80})
        .Blocks(1)
        .Build();
    OoResponse& r = *design.GetResponse(0);
    r.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel("Intercept A B C AC"));
    design.PrepareAllAnalyses();
    analysis = std::make_shared<OoAnalysisData>(&design, 0);
    analysis->Analyze(true);
    InstallCubeGraph();
  }
  ~CubeExportTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  testsupport::ScopedGraphPref points;
  testsupport::ScopedGraphPref custom;
  OoDesign design;
  std::shared_ptr<OoAnalysisData> analysis;
};

TEST_F(CubeExportTest, CornerValuesAndDesignPointsInTheXml) {
  // The analysis' graph opens on the model's default axes (A and C, from
  // AC); the cube here stands on A, B and C in that order.
  OoFactorSettings& settings = analysis->GetModelGraphData()->GetFactorSettings();
  settings.ClearAxes(0);
  for (int slot = 0; slot < 3; ++slot) settings.SetAxisFactor(slot, slot);
  testsupport::MemoryOutput output;
  {
    OoXmlStream stream(&output.memory);
    ASSERT_TRUE(ExportGraphByName("Cube", kGraphViewModel, analysis, stream));
  }
  const std::string xml = output.Text();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str())) << xml.substr(0, 2000);
  std::vector<double> corners;
  int designPoints = 0;
  std::vector<pugi::xml_node> order;
  // Document order: walk depth first, children in order.
  std::vector<pugi::xml_node> pending{document.document_element()};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    order.push_back(node);
    std::vector<pugi::xml_node> children;
    for (const pugi::xml_node& child : node.children()) children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
  for (const pugi::xml_node& node : order) {
    const std::string name = node.name();
    if (name == "designPoint") ++designPoints;
    if (name == "label" && std::string(node.attribute("type").value()) == "cubeCorner") {
      const std::string text = node.child_value();
      std::string value = text.empty() ? std::string(node.first_child().child_value()) : text;
      if (value.empty()) value = node.attribute("value").value();
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      if (!value.empty() && end && *end == '\0') corners.push_back(v);
    }
  }
  // Corner i: A by bit 4, B by 2, C by 1; corner 0 = 64.25 - 11.5 + 2.5 -
  // 0.75 + 5 = 59.5, corner 1 = 64.25 - 11.5 + 2.5 + 0.75 - 5 = 51, ...
  const std::vector<double> expected = {59.5, 51, 54.5, 46, 72.5, 84, 67.5, 79};
  ASSERT_EQ(corners.size(), 8u) << xml.substr(0, 4000);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], expected[i], 1e-9) << i;
  EXPECT_EQ(designPoints, 8) << xml.substr(0, 4000);
}

TEST_F(CubeExportTest, APictureOf1000By1000) {
  const fs::path png = folder / "cube.png";
  ASSERT_TRUE(ExportGraphImageByName(png.string(), "Cube", kGraphViewModel, analysis));
  const std::string bytes = testsupport::ReadFileBytes(png.string());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(BigEndian32(bytes, 16), 1000u);
  EXPECT_EQ(BigEndian32(bytes, 20), 1000u);
  if (const char* keep = std::getenv("VQ10_KEEP_CUBE_PNG"))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
