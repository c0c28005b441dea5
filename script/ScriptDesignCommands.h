#pragma once
// The script commands that open design files, build a design from the
// description the document holds (or a description file), simulate the
// values of a response, and write the power report of a planned build.
//
// Each command is a ScriptCommandHandler (script/OoScriptCommands.h): it
// ignores its integer argument, parses its own arguments and works on the one
// open document (GetDocument). Window thread only.
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/OoXRegressData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class OoBuildContext;
class OoDesign;
class OoUserModel;
struct OoDesignTypeDescriptor;

// BuildDesign (fileName or inputFileName: a description to open first;
// outputFileName: the name of the built design, never opened): builds the
// design the document describes; false when the description cannot be
// opened or the build fails.
bool BuildDesign(int integerArgument, std::string argumentText);
// StartBuild (fileName or inputFileName, outputFileName): opens the
// description, prepares the design for a build and asks the main frame for
// the design-build window, where the build happens; false only when the file
// cannot be opened.
bool StartBuild(int integerArgument, std::string argumentText);
// OpenDesignFile (fileName): opens the design file, the analyses rebuilt
// once. False, with message 156 and the script killed, when it cannot be
// opened; false with the script killed, and only the failed step's message,
// when the file was read but a step of the rebuild failed.
bool OpenDesignFile(int integerArgument, std::string argumentText);
// The same for a file name; afterRead, when given, runs after the model
// caches are emptied and before the rebuild.
bool OpenScriptDesignFile(const std::string& fileName, const std::function<void()>& afterRead);
// ImportDesign and LoadXmlDoc (fileName): opens the design file; nothing
// else is done and no message of its own is shown.
bool ImportDesign(int integerArgument, std::string argumentText);
// SimulateResponse (responseIndex; fileName of a simulation file, or a
// VQXSimulation element, or the settings as elements of their own): fills the
// response from the simulation. False, with message 231, for a response the
// design lacks; with message 156 for a simulation file that cannot be read.
bool SimulateResponse(int integerArgument, std::string argumentText);
// ExportBuildPower (inputFileName, outputFileName, model, varianceRatio): writes the
// response power report of the planned build of a factorial study, in XML whatever
// the extension; false without a file for any other study, and false, with
// no report file left behind, when the power data cannot be made.
bool ExportBuildPower(int integerArgument, std::string argumentText);

// The design made ready for a build: new analysis traits of its family
// without a slack component, the model caches cleared, and the descriptor
// prepared and recounted from the design.
void PrepareDesignForBuild(OoDesign& design, OoDesignTypeDescriptor& descriptor);
// Opens the description (when fileName is given), names the design to be
// built after outputFileName (when given) and builds it; a build that throws
// fails with message 97 "Build failed: " and the exception's text.
bool BuildDesignFromFiles(const std::string& fileName, const std::string& outputFileName);
// Builds the design the descriptor describes: the builder set up alone when
// it keeps its built design and the traits are factorial, else the build
// driver; with updateDocument the analyses rebuilt and the Design node
// selected. A built design whose model is aliased at its runs shows message
// 40; the build stays. False, the build kept, when a step of the analyses'
// rebuild failed (its message shown).
bool RunScriptBuild(OoDesign& design, OoDesignTypeDescriptor& descriptor, bool updateDocument);

// The power model of the build is the intercept and A on behalf of every
// main effect: no model was chosen or given, and the design is a two-level
// factorial or Plackett-Burman design of resolution 3 or less, whose main
// effects are all estimated alike.
bool IsPowerModelAForAll(OoBuildContext& context);
// The model of the power report of a build: the power model the user chose
// on the response page; else the context's own when a script gave it; else
// the main effects of the design's model, except that a two-level factorial
// or Plackett-Burman design of resolution 3 or less gets the intercept and A.
OoUserModel ChooseScriptPowerModel(OoBuildContext& context);

// What the power report of a build is made from.
struct ScriptPowerInputs {
  std::pair<std::shared_ptr<OoXRegressData>, std::shared_ptr<OoREMLData>> data;
  double varianceRatio = 1.0;
  double alpha = 0.05;
  // The data are of the intercept and A on behalf of every main effect.
  bool aStandsForAllMainEffects = false;
};
// The builder set up when it is not yet, the power data of the report's
// model (the intercept and A when the chosen model leaves no residual), the
// design's variance ratio (dictionary key 53, else 1) and the power
// significance level (math preference 17); none when the builder cannot be
// set up.
std::optional<ScriptPowerInputs> BuildScriptPowerInputs(OoBuildContext& context);

class OoResponsePowerReport;

// The response power report of a planned build, as the script's
// ExportBuildPower and the design-build window's power page show it.
struct OoResponsePowerSetup {
  // Null when the context has no design or response table, or its builder
  // cannot be set up.
  static std::unique_ptr<OoResponsePowerReport> BuildReport(OoBuildContext& context);
};
// The power data of the model at the design's runs: the least-squares data
// (when the design has no hard-to-change factors, or leastSquares asks for
// it) and the restricted data of a design with hard-to-change factors. With
// residualCheck a least-squares fit without residual degrees of freedom
// throws std::invalid_argument "Zero residual DF". Runs under the progress
// caption "Setting up power calculations".
std::pair<std::shared_ptr<OoXRegressData>, std::shared_ptr<OoREMLData>> ComputeScriptPowerData(OoDesign& design,
                                                                                               const OoUserModel& model,
                                                                                               bool leastSquares,
                                                                                               bool residualCheck);
