#pragma once
// OoScriptArgs: the arguments of one script command, parsed from its argument
// document (root VQXXMLCmdArgList; argument elements directly under the root
// or grouped in scriptData elements) into named fields with start values, and
// into one text line per argument element for the script log.
//
// Elements are recognised by their exact vocabulary name (letter case
// included); an unknown one is reported with message 319 and skipped. Parsing
// never fails: what cannot be read leaves a field at its start value, and a
// text that is not an argument document leaves every field as it starts.
//
// Two elements change program-wide state while they are parsed, and parsing
// twice (the dispatcher logs, then the handler reads) does so twice, which is
// harmless: useTransformedScale sets the response scale mode, varianceRatio
// stores the ratio in the current design's build dictionary.
//
// A plain value: copying copies everything; accessors return copies.
#include "design/tables/OoDesignTable.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "optimization/OoOptiGoal.h"

#include <string>
#include <vector>

class OoXmlMarkup;

// One optimization criterion of a script: its 0-based index and the goal with
// the criterion kind (0 factor, 1 response, 2 propagation of error, -1 not
// given); the other members of the record keep their defaults.
struct OoScriptCriterion {
  int index = 0;
  OoOptiDisplayRecord record;
};

// A run-sheet row filter read from a filter element: the factor or response
// index (0-based), column kind, relation and value.
using OoScriptRowFilter = OoRowFilter;

class OoScriptArgs {
 public:
  // Interval bound sides of intervalBound: "None", "Low", "High", "Two-sided".
  static constexpr int kBoundNone = 0;
  static constexpr int kBoundLow = 1;
  static constexpr int kBoundHigh = 2;
  static constexpr int kBoundTwoSided = 3;
  // The index an index list holds for "all".
  static constexpr int kAllIndices = 2147483647;
  // Responses a design can hold; a response element naming a later one is
  // ignored.
  static constexpr int kMaxResponseId = 32767;

  explicit OoScriptArgs(std::string argumentText);

  std::string GetArgumentText() const { return m_argumentText; }
  // "name = value\n" per element read; "\n" between the root's children.
  std::string GetTextLines() const { return m_textLines; }
  // 1-based as written; 0 when not given.
  int GetResponseIndex() const { return m_responseIndex; }
  std::string GetFileName() const { return m_fileName; }
  std::string GetStringData() const { return m_stringData; }
  std::string GetInputFileName() const { return m_inputFileName; }
  std::string GetOutputFileName() const { return m_outputFileName; }
  std::vector<OoFloatArray> GetCodedPoints() const { return m_codedPoints; }
  std::vector<OoStringArray> GetActualPoints() const { return m_actualPoints; }
  std::string GetBaseModel() const { return m_baseModel; }
  std::string GetSelectionMethod() const { return m_selectionMethod; }
  std::string GetSelectionCriteria() const { return m_selectionCriteria; }
  // Missing until a modelSelection element gives them.
  double GetAlphaIn() const { return m_alphaIn; }
  double GetAlphaOut() const { return m_alphaOut; }
  std::string GetModelType() const { return m_modelType; }
  std::string GetCalcType() const { return m_calcType; }
  double GetPowerAlpha() const { return m_powerAlpha; }
  // Per response position (0-based); new positions hold the missing value.
  OoFloatArray GetDelta() const { return m_delta; }
  OoFloatArray GetSigma() const { return m_sigma; }
  std::vector<bool> GetProportionFlags() const { return m_proportionFlags; }
  OoFloatArray GetProportionGrandMean() const { return m_proportionGrandMean; }
  OoFloatArray GetProportionRunVariationPercent() const { return m_proportionRunVariationPercent; }
  OoSortableArray<int> GetProportionSamplesPerRun() const { return m_proportionSamplesPerRun; }
  OoFloatArray GetProportionDelta() const { return m_proportionDelta; }
  std::string GetAnalysisType() const { return m_analysisType; }
  std::vector<OoScriptCriterion> GetCriteria() const { return m_criteria; }
  bool GetAdjustForCurvature() const { return m_adjustForCurvature; }
  bool GetAlertOnSuccess() const { return m_alertOnSuccess; }
  double GetAlpha() const { return m_alpha; }
  int GetConfirmationRuns() const { return m_confirmationRuns; }
  int GetIntervalBound() const { return m_intervalBound; }
  // 0-based; kAllIndices for "all".
  std::vector<int> GetRunIndices() const { return m_runIndices; }
  std::vector<int> GetStdIndices() const { return m_stdIndices; }
  std::vector<int> GetSolutionIndices() const { return m_solutionIndices; }
  std::vector<OoScriptRowFilter> GetRowFilters() const { return m_rowFilters; }
  std::string GetRowStatus() const { return m_rowStatus; }
  // The whole VQXSimulation element, its tags included.
  std::string GetSimulationDocument() const { return m_simulationDocument; }
  double GetVarianceRatio() const { return m_varianceRatio; }
  std::string GetModel() const { return m_model; }
  std::string GetGraph() const { return m_graph; }
  std::string GetGraphArea() const { return m_graphArea; }
  int GetEstimationMethod() const { return m_estimationMethod; }

  // Reads the document's current child element (its parent's name is given
  // for message 319). False, with message 319 shown, for a name the
  // vocabulary does not hold.
  bool ReadArgElement(OoXmlMarkup& doc, const std::string& parentName);

 private:
  // The value text of the log line; empty when the element's own text serves.
  std::string ApplyRule(int id, OoXmlMarkup& doc, const std::string& text);
  std::string ReadPoint(OoXmlMarkup& doc, bool coded);
  std::string ReadModelSelection(const OoXmlMarkup& doc);
  void ReadResponse(const OoXmlMarkup& doc);
  void ReadCriterion(const OoXmlMarkup& doc);
  void ReadRowFilter(OoXmlMarkup& doc);
  void StoreVarianceRatio(const std::string& text);

  std::string m_argumentText;
  std::string m_textLines;
  int m_responseIndex = 0;
  std::string m_fileName;
  std::string m_stringData;
  std::string m_inputFileName;
  std::string m_outputFileName;
  std::vector<OoFloatArray> m_codedPoints;
  std::vector<OoStringArray> m_actualPoints;
  std::string m_baseModel;
  std::string m_selectionMethod;
  std::string m_selectionCriteria;
  double m_alphaIn = kMissingValue;
  double m_alphaOut = kMissingValue;
  std::string m_modelType;
  std::string m_calcType;
  double m_powerAlpha = 0.05;
  OoFloatArray m_delta;
  OoFloatArray m_sigma;
  std::vector<bool> m_proportionFlags;
  OoFloatArray m_proportionGrandMean;
  OoFloatArray m_proportionRunVariationPercent;
  OoSortableArray<int> m_proportionSamplesPerRun;
  OoFloatArray m_proportionDelta;
  std::string m_analysisType;
  std::vector<OoScriptCriterion> m_criteria;
  bool m_adjustForCurvature = true;
  bool m_alertOnSuccess = false;
  double m_alpha = kMissingValue;
  int m_confirmationRuns = -1;
  int m_intervalBound = kBoundTwoSided;
  std::vector<int> m_runIndices;
  std::vector<int> m_stdIndices;
  std::vector<int> m_solutionIndices;
  std::vector<OoScriptRowFilter> m_rowFilters;
  std::string m_rowStatus;
  std::string m_simulationDocument;
  double m_varianceRatio = 1.0;
  std::string m_model;
  std::string m_graph;
  std::string m_graphArea;
  int m_estimationMethod = 3;
};
