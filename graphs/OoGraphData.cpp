#include "graphs/OoGraphData.h"

OoGraphData::~OoGraphData() = default;

OoGraphTextElement& OoGraphData::Element(int element, int index, int level) {
  return texts[GetTextKey(element, index, level)];
}

std::string OoGraphData::GetText(int element, int index, int level) { return Element(element, index, level).text; }

std::string OoGraphData::GetDefaultText(int element, int index, int level) {
  return Element(element, index, level).defaultText;
}

void OoGraphData::SetDefaultText(int element, const std::string& text, int index, int level) {
  OoGraphTextElement& e = Element(element, index, level);
  e.defaultText = text;
  if (!e.changed) e.text = text;
}

void OoGraphData::SetText(int element, const std::string& text, int index, int level) {
  OoGraphTextElement& e = Element(element, index, level);
  e.text = text;
  if (!e.changed && text != e.defaultText) e.changed = true;
}

std::map<int, std::string> GraphMethodNames() {
  return {{0, "Trace"},         {1, "Perturbation"},    {2, "OneFactor"},   {3, "AllFactors"},
          {4, "Contour"},       {5, "RealContour"},     {6, "CombinedMix"}, {7, "3D"},
          {8, "3DMixMix"},      {9, "3DMixMixProc"},    {10, "Cube"},       {11, "Interaction"},
          {12, "TwoFactorMix"}, {13, "ContourMixProc"}, {14, "FDS"},        {15, "PredVsActual"},
          {16, "SimpleSample"}};
}

std::map<int, std::string> DiagnosticGraphNames() {
  return {{0, "NormalProb"},       {1, "ResVsPred"},           {2, "ResVsRun"},
          {3, "ActualVsPred"},     {4, "ActualVsPredUntrans"}, {5, "BoxCox"},
          {6, "ResVsFactor"},      {7, "CooksDistance"},       {8, "Leverage"},
          {9, "RunsVsDFFITS"},     {10, "RunsVsDFBETAS"},      {11, "CooksDistanceRandom"},
          {12, "CovarianceRatio"}, {13, "CovarianceTrace"},    {14, "CaseStatistics"}};
}

std::map<int, std::string> GraphSeriesNames() {
  return {{0, "factor"},
          {1, "response"},
          {2, "transformedResponse"},
          {3, "stdError"},
          {4, "poe"},
          {5, "title"},
          {6, "subTitle"},
          {7, "resVsFactorTitle"},
          {8, "traceTitle"},
          {9, "deviation"},
          {10, "normal"},
          {11, "effect"},
          {12, "rank"},
          {13, "residuals"},
          {14, "predicted"},
          {15, "actual"},
          {16, "logResidualSS"},
          {17, "lambda"},
          {18, "leverage"},
          {19, "dffits"},
          {20, "dfbetas"},
          {21, "cooksDistance"},
          {22, "designColumn"},
          {23, "fds"},
          {24, "factorLevel"},
          {25, "limit"},
          {26, "programName"},
          {27, "cooksDistanceRandom"},
          {30, "Undefined"},
          {31, "Unknown"}};
}

std::map<int, std::string> GraphTextElementNames() {
  return {{0, "title"},         {1, "subTitle"}, {2, "factorLevel"}, {3, "xAxis"},      {4, "x2Axis"},
          {5, "yAxis"},         {6, "y2Axis"},   {7, "zAxis"},       {8, "cubeCorner"}, {9, "contour"},
          {10, "contourPoint"}, {11, "mixLow"},  {12, "mixHigh"},    {13, "warning"},   {15, "programName"}};
}

void OoGraphData::LoadSettingsXml(const std::string& /*text*/) {}

std::string OoGraphData::SaveSettingsXml() const { return std::string(); }
