// The graph state of a design file as a user keeps it: a fitted design whose
// file holds the model graphs' changed title and contour levels is opened
// and saved again by a script, and the saved file holds them again.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

std::string ScriptLine(const std::string& command, const std::string& argument = "") {
  return "<scriptLine command=\"" + command + "\"" + (argument.empty() ? "" : " stringArg=\"" + argument + "\"") +
         "/>\n";
}

void WriteReferenceDesign(const std::string& path) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
      .Blocks(1)
      .Build();
  design.GetResponse(0)->SetName("Yield");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

// The graph area of the first response's model graphs.
pugi::xml_node ModelArea(const pugi::xml_document& doc) {
  return doc.select_node("//guiState/graphSettings/graphArea[@name='Model' and @index='0']").node();
}

}  // namespace

TEST_F(ProgramTest, SavedGraphStateSurvivesOpenAndSave) {
  WriteReferenceDesign(PathOf("reference.vqpx").string());
  WriteScript("fit.xml",
              ScriptLine("OpenDesignFile", "reference.vqpx") + ScriptLine("SetResponseModel", "A B AB A^2 B^2") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n" +
                  ScriptLine("ExportDesign", "fitted") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  testsupport::ProgramRun run = Vq10({"-ut", "fit.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  // The fitted design's own graph area, with nothing changed: no label.
  pugi::xml_document fitted;
  ASSERT_TRUE(fitted.load_file(PathOf("fitted.vqpx").c_str()));
  pugi::xml_node area = ModelArea(fitted);
  ASSERT_TRUE(area) << ReadFile("fitted.vqpx");
  EXPECT_FALSE(area.child("label"));

  // What a user's session left: the title of the contour graph (title, 4)
  // and two manual levels, the CI one read first.
  pugi::xml_node label = area.prepend_child("label");
  label.append_attribute("type") = "title";
  label.append_attribute("index") = "4";
  label.append_child(pugi::node_pcdata).set_value("My title");
  pugi::xml_node contours = area.insert_child_after("contours", label);
  contours.append_attribute("type") = "response";
  contours.append_attribute("index") = "0";
  contours.append_attribute("transformed") = "false";
  contours.append_attribute("mode") = "manual";
  pugi::xml_node ci = contours.append_child("contourLevel");
  ci.append_attribute("intervalType") = "CI";
  ci.append_child(pugi::node_pcdata).set_value("60.5");
  contours.append_child("contourLevel").append_child(pugi::node_pcdata).set_value("55");
  ASSERT_TRUE(fitted.save_file(PathOf("graphs.vqpx").c_str()));

  WriteScript(
      "save.xml",
      ScriptLine("OpenDesignFile", "graphs.vqpx") + ScriptLine("ExportDesign", "again") + ScriptLine("EndSession"),
      "stopOnError=\"true\"");
  run = Vq10({"-ut", "save.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  pugi::xml_document again;
  ASSERT_TRUE(again.load_file(PathOf("again.vqpx").c_str()));
  area = ModelArea(again);
  ASSERT_TRUE(area) << ReadFile("again.vqpx");
  const pugi::xml_node first = area.first_child();
  EXPECT_STREQ(first.name(), "label");
  EXPECT_STREQ(first.attribute("type").value(), "title");
  EXPECT_STREQ(first.attribute("index").value(), "4");
  EXPECT_STREQ(first.child_value(), "My title");
  const pugi::xml_node saved = area.child("contours");
  ASSERT_TRUE(saved) << ReadFile("again.vqpx");
  EXPECT_STREQ(saved.attribute("mode").value(), "manual");
  std::vector<std::string> levels, types;
  for (const pugi::xml_node level : saved.children("contourLevel")) {
    levels.push_back(level.child_value());
    types.push_back(level.attribute("intervalType").value());
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"55", "60.5"}));
  EXPECT_EQ(types, (std::vector<std::string>{"", "CI"}));
}

namespace {

// The graph area of the name and index, added to the graph settings when the
// file has none.
pugi::xml_node AreaOf(pugi::xml_document& doc, const char* name, const char* index) {
  pugi::xml_node settings = doc.select_node("//guiState/graphSettings").node();
  for (pugi::xml_node area : settings.children("graphArea"))
    if (std::string(area.attribute("name").value()) == name &&
        (index == nullptr || std::string(area.attribute("index").value()) == index))
      return area;
  pugi::xml_node area = settings.append_child("graphArea");
  area.append_attribute("name") = name;
  if (index != nullptr) area.append_attribute("index") = index;
  return area;
}

void AppendAxis(pugi::xml_node area, const char* type, const char* index, const char* low, const char* high) {
  pugi::xml_node axis = area.append_child("axis");
  axis.append_attribute("type") = type;
  if (index != nullptr) axis.append_attribute("index") = index;
  axis.append_child("low").append_child(pugi::node_pcdata).set_value(low);
  axis.append_child("high").append_child(pugi::node_pcdata).set_value(high);
}

}  // namespace

TEST_F(ProgramTest, GraphColumnsAndDiagnosticsAxesSurviveOpenAndSave) {
  WriteReferenceDesign(PathOf("reference.vqpx").string());
  WriteScript("fit.xml",
              ScriptLine("OpenDesignFile", "reference.vqpx") + ScriptLine("SetResponseModel", "A B AB A^2 B^2") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n" +
                  ScriptLine("ExportDesign", "fitted") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  testsupport::ProgramRun run = Vq10({"-ut", "fit.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  // A user's session changed the graph-columns axis of the response and the
  // leverage graph's y axis.
  pugi::xml_document fitted;
  ASSERT_TRUE(fitted.load_file(PathOf("fitted.vqpx").c_str()));
  ASSERT_TRUE(fitted.select_node("//guiState/graphSettings")) << ReadFile("fitted.vqpx");
  AppendAxis(AreaOf(fitted, "", nullptr), "response", "0", "40", "60");
  AppendAxis(AreaOf(fitted, "Diagnostics", "0"), "leverage", nullptr, "0", "0.9");
  ASSERT_TRUE(fitted.save_file(PathOf("axes.vqpx").c_str()));

  WriteScript(
      "save.xml",
      ScriptLine("OpenDesignFile", "axes.vqpx") + ScriptLine("ExportDesign", "again") + ScriptLine("EndSession"),
      "stopOnError=\"true\"");
  run = Vq10({"-ut", "save.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  pugi::xml_document again;
  ASSERT_TRUE(again.load_file(PathOf("again.vqpx").c_str()));
  const pugi::xml_node columns =
      again.select_node("//guiState/graphSettings/graphArea[@name='']/axis[@type='response' and @index='0']").node();
  ASSERT_TRUE(columns) << ReadFile("again.vqpx");
  EXPECT_STREQ(columns.child_value("low"), "40");
  EXPECT_STREQ(columns.child_value("high"), "60");
  const pugi::xml_node leverage =
      again.select_node("//guiState/graphSettings/graphArea[@name='Diagnostics' and @index='0']/axis[@type='leverage']")
          .node();
  ASSERT_TRUE(leverage) << ReadFile("again.vqpx");
  EXPECT_STREQ(leverage.child_value("low"), "0");
  EXPECT_STREQ(leverage.child_value("high"), "0.9");
}

namespace {

// The file's text with the document's own name taken out.
std::string WithoutDocumentName(std::string text, const std::string& name) {
  const std::string attribute = "name=\"" + name + "\"";
  const std::size_t at = text.find(attribute);
  if (at != std::string::npos) text.erase(at, attribute.size());
  return text;
}

}  // namespace

// A fitted design whose file holds no graph state: opened and saved, then
// opened and saved again, it writes the same bytes but for its name and gains
// no graph area. The diagnostics and the model's
// default graph were made for the fit the file had, and nothing of them was
// changed.
TEST_F(ProgramTest, AFittedFileWithoutGraphStateGainsNoGraphAreaOnSave) {
  WriteReferenceDesign(PathOf("reference.vqpx").string());
  WriteScript("fit.xml",
              ScriptLine("OpenDesignFile", "reference.vqpx") + ScriptLine("SetResponseModel", "A B AB A^2 B^2") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n" +
                  ScriptLine("ExportDesign", "fitted") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  testsupport::ProgramRun run = Vq10({"-ut", "fit.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  pugi::xml_document fitted;
  ASSERT_TRUE(fitted.load_file(PathOf("fitted.vqpx").c_str()));
  pugi::xml_node settings = fitted.select_node("//guiState/graphSettings").node();
  ASSERT_TRUE(settings) << ReadFile("fitted.vqpx");
  settings.parent().remove_child(settings);
  ASSERT_TRUE(fitted.save_file(PathOf("plain.vqpx").c_str()));

  WriteScript("save.xml",
              ScriptLine("OpenDesignFile", "plain.vqpx") + ScriptLine("ExportDesign", "once") +
                  ScriptLine("OpenDesignFile", "once.vqpx") + ScriptLine("ExportDesign", "twice") +
                  ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  run = Vq10({"-ut", "save.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  const std::string once = ReadFile("once.vqpx");
  EXPECT_EQ(once.find("graphArea"), std::string::npos) << once;
  EXPECT_EQ(WithoutDocumentName(ReadFile("twice.vqpx"), "twice.vqpx"), WithoutDocumentName(once, "once.vqpx"));
}
