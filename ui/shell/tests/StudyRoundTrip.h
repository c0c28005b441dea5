#pragma once
// The round trip of a study through the built program's saves: the study
// (built from a description or opened) saved as XML, opened and saved again,
// then saved as VQX8, opened and saved as XML. The XML written twice is the
// same byte for byte but for the file's own name, and what comes back from
// VQX8 holds the same design kind, runs (factor and response values, blocks,
// groups, point and build point types), factors (letters, names, change
// classes, kinds), constraints, estimation methods and the terms of each
// fitted model.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace program_test {

// The script of the round trip of the study: command is "BuildDesign" for a
// description, "OpenDesignFile" for a study with runs.
inline std::string StudyRoundTripScript(const std::string& command, const std::string& study) {
  std::string lines;
  for (const auto& [line, argument] : std::vector<std::pair<std::string, std::string>>{{command, study},
                                                                                       {"ExportDesign", "first.vqpx"},
                                                                                       {"OpenDesignFile", "first.vqpx"},
                                                                                       {"ExportDesign", "again.vqpx"},
                                                                                       {"ExportDesign", "study.vq8"},
                                                                                       {"OpenDesignFile", "study.vq8"},
                                                                                       {"ExportDesign", "back.vqpx"}})
    lines += "<scriptLine command=\"" + line + "\" stringArg=\"" + argument + "\"/>\n";
  return lines + "<scriptLine command=\"EndSession\"/>\n";
}

// The first line where two texts differ, as "line n: <a> | <b>"; empty when
// they are the same.
inline std::string FirstDifferentLine(const std::string& a, const std::string& b) {
  std::size_t line = 1;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const std::size_t endA = std::min(a.find('\n', i), a.size());
    const std::size_t endB = std::min(b.find('\n', j), b.size());
    const std::string lineA = i < a.size() ? a.substr(i, endA - i) : "(end)";
    const std::string lineB = j < b.size() ? b.substr(j, endB - j) : "(end)";
    if (lineA != lineB) return "line " + std::to_string(line) + ": " + lineA + " | " + lineB;
    i = endA + 1;
    j = endB + 1;
    ++line;
  }
  return "";
}

// What the files of StudyRoundTripScript (first.vqpx, again.vqpx and back.vqpx)
// must show.
inline void CheckStudyRoundTrip(const std::string& first, const std::string& again, const std::string& back) {
  // The XML written twice: the same but for the root's name attribute.
  std::string renamed = again;
  const std::string name = "name=\"again.vqpx\"";
  const std::size_t at = renamed.find(name);
  ASSERT_NE(at, std::string::npos);
  renamed.replace(at, name.size(), "name=\"first.vqpx\"");
  EXPECT_EQ(FirstDifferentLine(renamed, first), "");

  pugi::xml_document written;
  pugi::xml_document reopened;
  ASSERT_TRUE(written.load_string(first.c_str(), pugi::parse_default | pugi::parse_doctype));
  ASSERT_TRUE(reopened.load_string(back.c_str(), pugi::parse_default | pugi::parse_doctype));
  const std::pair<const char*, const char*> kept[] = {{"//run", "stdNo"},
                                                      {"//run", "groupId"},
                                                      {"//run", "pointId"},
                                                      {"//run", "buildPointId"},
                                                      {"//run", "buildPointName"},
                                                      {"//run", "blockNo"},
                                                      {"/VQXXMLDoc/factorInfo/factor", "id"},
                                                      {"/VQXXMLDoc/factorInfo/factor", "name"},
                                                      {"/VQXXMLDoc/factorInfo/factor", "changes"},
                                                      {"/VQXXMLDoc/factorInfo/factor", "type"},
                                                      {"//responseModel", "estimateMethod"},
                                                      {"//responseModel/compModel/equationTerm", "term"},
                                                      {"/VQXXMLDoc/designInfo", "studyType"},
                                                      {"/VQXXMLDoc/designInfo", "studySubType"},
                                                      {"/VQXXMLDoc/designInfo", "designType"},
                                                      {"//constraintInfo/constraint", "lowLimit"},
                                                      {"//constraintInfo/constraint", "highLimit"},
                                                      {"//constraintInfo/constraint/coTerm", "id"}};
  for (const auto& [path, attribute] : kept) {
    std::vector<std::string> before;
    std::vector<std::string> after;
    for (const pugi::xpath_node& node : written.select_nodes(path))
      before.emplace_back(node.node().attribute(attribute).value());
    for (const pugi::xpath_node& node : reopened.select_nodes(path))
      after.emplace_back(node.node().attribute(attribute).value());
    EXPECT_EQ(after, before) << path << " " << attribute;
  }
  for (const char* path : {"//run/resVal", "//constraintInfo/constraint/coTerm"}) {
    std::vector<std::string> before;
    std::vector<std::string> after;
    for (const pugi::xpath_node& node : written.select_nodes(path)) before.emplace_back(node.node().text().get());
    for (const pugi::xpath_node& node : reopened.select_nodes(path)) after.emplace_back(node.node().text().get());
    EXPECT_EQ(after, before) << path;
  }
  std::vector<std::string> before;
  std::vector<std::string> after;
  for (const pugi::xpath_node& node : written.select_nodes("//run/facActual"))
    before.emplace_back(node.node().text().get());
  for (const pugi::xpath_node& node : reopened.select_nodes("//run/facActual"))
    after.emplace_back(node.node().text().get());
  // A study of factors writes their values in every run (a simple sample has
  // none).
  if (!written.select_nodes("/VQXXMLDoc/factorInfo/factor").empty()) {
    EXPECT_FALSE(before.empty());
  }
  EXPECT_EQ(after, before);
}

}  // namespace program_test
