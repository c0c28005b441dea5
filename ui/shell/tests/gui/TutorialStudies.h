#pragma once
// The tutorials of the help book as window tests start them: the tutorial
// folder copied beside the program's start, the tutorial's script run again
// (it makes the design file), then the analysis its page walks through, and
// the program started on the analysed study.
#include "ui/shell/tests/gui/MainViewTestSupport.h"

#include "testsupport/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tutorial_studies {

// A tutorial: its design file and script are <name>.vqpx and <name>.xml.
struct Tutorial {
  const char* name;
  int runs;
  const char* model;  // the model its page chooses
  int topic;          // its page's topic in the help book
};

inline constexpr Tutorial kTutorials[] = {{"screening", 16, "A+C+D+AC+AD", 2901},
                                          {"surface", 13, "A+B+AB+A^2+B^2", 2902},
                                          {"mixture", 10, "A+B+C+AB+AC+BC", 2903}};

inline std::filesystem::path SourceResources() {
  return std::filesystem::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources";
}
inline std::filesystem::path TutorialFolder() { return SourceResources() / "tutorials"; }

// Starts the program on the tutorial's study, analysed with its page's
// model; the design file the script made again is <name>.vqpx in
// started.folder.
inline void StartTutorial(QuickStartInProgram& started, CMainFrame*& frame, const Tutorial& tutorial) {
  namespace fs = std::filesystem;
  const std::string script = std::string(tutorial.name) + ".xml";
  const std::string design = std::string(tutorial.name) + ".vqpx";
  for (const auto& entry : fs::directory_iterator(TutorialFolder()))
    if (entry.path().filename() != design) fs::copy_file(entry.path(), started.folder / entry.path().filename());
  std::string steps = testsupport::ReadFileBytes((TutorialFolder() / script).string());
  const std::string analysed = std::string(tutorial.name) + "-analysed.vqpx";
  const std::string analysis = "<scriptLine command=\"SetResponseModel\" stringArg=\"" + std::string(tutorial.model) +
                               "\"/>\n<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
                               "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                               "<scriptLine command=\"ExportDesign\" stringArg=\"" +
                               analysed + "\"/>\n";
  steps.replace(steps.find("<scriptLine command=\"EndSession\"/>"), 0, analysis);
  fs::create_directory(started.folder / "walk");
  const fs::path walk = started.folder / "walk" / ("walk-" + script);
  testsupport::WriteFileBytes(walk, steps);
  ASSERT_NO_FATAL_FAILURE(started.Start(frame, walk.string(), analysed));
}

}  // namespace tutorial_studies
