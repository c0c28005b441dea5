#pragma once
// What the analysis and export command tests share: the document of the
// process emptied before and after each test, a folder for the files the
// commands write, the message boxes and main-frame messages recorded, an
// argument document made from its elements, and two studies built into the
// document: the 2^3 factorial and a three-component mixture.
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace script_test {

// The response of the 2^3 factorial in standard order (A changing fastest).
inline const std::vector<double> kFactorialY = {60, 72, 54, 68, 52, 83, 45, 80};

class ScriptDocumentTest : public ::testing::Test {
 protected:
  ScriptDocumentTest() { GetDocument().Clear(); }
  ~ScriptDocumentTest() override { GetDocument().Clear(); }

  static OoDocument& Document() { return GetDocument(); }
  static OoDesign& Design() { return GetDocument().GetDesign(); }
  static OoResponse& Response(int position) { return *GetDocument().GetDesign().GetResponse(position); }

  // A VQXXMLCmdArgList root holding the elements.
  static std::string Args(const std::string& elements) {
    return "<VQXXMLCmdArgList>" + elements + "</VQXXMLCmdArgList>";
  }

  // The 2^3 factorial in A, B and C (-1 to 1) with every response holding the
  // values given (none: missing values) under factorial rules, each response
  // with the model when one is given; the analyses rebuilt, which fits those
  // responses.
  void BuildFactorial(const std::vector<std::vector<double>>& responses, const std::string& model = "") {
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
    testsupport::DesignBuilder builder(Design());
    builder.Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows(rows)
        .Responses(static_cast<int>(responses.size()))
        .Blocks(1);
    for (std::size_t r = 0; r < responses.size(); ++r)
      if (!responses[r].empty()) builder.ResponseValues(static_cast<int>(r), responses[r]);
    builder.Build();
    for (int f = 0; f < 3; ++f) Design().GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
    InstallTraits(kModelKindFactorial, -1, model);
  }

  // A simplex of three components (0 to 1, total 1): vertices, edge midpoints
  // and the centroid, with a response of the given values under Scheffe (slack
  // -1) or slack-variable (slack 0) rules.
  void BuildMixture(int slack, const std::vector<double>& y) {
    const double third = 1.0 / 3.0;
    testsupport::DesignBuilder(Design())
        .Study(kStudyMixture)
        .Type(kDesignSimplexCentroid)
        .Mixture(3)
        .MixtureTotal(1.0)
        .Responses(1)
        .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {third, third, third}})
        .ResponseValues(0, y)
        .Build();
    InstallTraits(slack == -1 ? kModelKindScheffe : kModelKindSlack, slack, "");
  }

  // The file of that name in the test's folder.
  std::string PathOf(const std::string& name) const { return (m_folder.Root() / name).string(); }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;

 private:
  void InstallTraits(int kind, int slack, const std::string& model) {
    OoDesign& design = Design();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kind, slack));
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      OoResponse& response = *design.GetResponse(r);
      response.name = r == 0 ? "Y" : "Y" + std::to_string(r + 1);
      response.SetAnalysisTraits(*design.GetAnalysisTraits());
      if (!model.empty()) response.SetModel(OoUserModel(model));
    }
    design.PrepareAllAnalyses();
    GetDocument().RebuildAnalyses(false, false);
  }

  testsupport::TempConfigFolder m_folder{"vq10-script-commands"};
};

}  // namespace script_test
