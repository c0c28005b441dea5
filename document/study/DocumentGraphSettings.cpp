// The document's graph data: releasing it after edits, and the graph state of
// a design file handed to every graph data of the study and collected back.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "document/study/OoDocument.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "optimization/OoOptimization.h"

namespace {

// Effects graph keys: the whole-plot and subplot effects of a response whose
// runs span several groups, the effects of any other response.
constexpr int kEffectsKeyWholePlot = 1;
constexpr int kEffectsKeySubplot = 0;
constexpr int kEffectsKeyUnrestricted = 5;

// The effects graph keys of the analysis, in the order they are applied and
// collected.
std::vector<int> EffectsKeys(const OoAnalysisData& analysis) {
  if (analysis.IsMixedModel()) return {kEffectsKeyWholePlot, kEffectsKeySubplot};
  return {kEffectsKeyUnrestricted};
}

void Append(std::string& text, const OoGraphData* data) {
  if (data != nullptr) text += data->WriteXmlState();
}

// The graph area the data writes, unless it is the one given.
void AppendUnless(std::string& text, const OoGraphData* data, const std::string& byDefault) {
  if (data == nullptr) return;
  std::string state = data->WriteXmlState();
  if (state != byDefault) text += state;
}

// What newly made diagnostics and model graphs of the analysis write.
std::string DefaultDiagState(OoDesign* design, const OoAnalysisData& analysis) {
  OoDiagGraphData made;
  made.SetSource(design, analysis.GetResponseId());
  return made.WriteXmlState();
}

std::string DefaultModelState(OoDesign* design, OoAnalysisData& analysis) {
  OoModelGraphData made(design);
  made.RefreshFromAnalysis(analysis);
  made.ChooseModelDefaultGraph(analysis.GetUserModel(), analysis.GetAnalysisTraits());
  return made.WriteXmlState();
}

}  // namespace

void OoDocument::ReleaseGraphData() {
  if (m_evaluation != nullptr) m_evaluation->graphData.reset();
  m_design->ReleaseGraphColumnsData();
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
    if (analysis != nullptr) analysis->ReleaseGraphData();
  if (const std::shared_ptr<OoOptimization>& optimization = m_design->GetOptimization()) optimization->ReleaseModels();
}

void OoDocument::RefreshGraphData() {
  if (m_graphSettingsText.empty()) return;
  const std::string& text = m_graphSettingsText;
  // Only the graphs whose areas the file holds are made to take their state:
  // one made here for nothing would be written by the next save as a graph
  // area the file never had. The diagnostics and model graphs of a fitted
  // response are written whether or not the file had them.
  if (m_evaluation != nullptr) {
    const bool made = m_evaluation->graphData != nullptr;
    if (!m_evaluation->GetModelGraphData(*m_design)->ReadXmlState(text) && !made) m_evaluation->graphData.reset();
  }
  const bool columnsMade = m_design->PeekGraphColumnsData() != nullptr;
  if (!m_design->GetGraphColumnsData()->ReadXmlState(text) && !columnsMade) m_design->ReleaseGraphColumnsData();
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses) {
    if (analysis == nullptr) continue;
    for (int key : EffectsKeys(*analysis)) {
      OoEffectsGraphData probe(key);
      probe.SetAnalysisResponse(m_design->GetResponseIndex(analysis->GetResponseId()));
      if (analysis->FindEffectsGraphData(key) != nullptr || probe.ReadXmlState(text))
        analysis->GetEffectsGraphData(key, nullptr)->ReadXmlState(text);
    }
    const bool diagHeld = analysis->GetDiagGraphData()->ReadXmlState(text);
    const bool modelHeld = analysis->GetModelGraphData()->ReadXmlState(text);
    // Areas the file held are written again whatever they hold.
    if (diagHeld || modelHeld) m_modelsAsOpened.erase(analysis->GetResponseId());
  }
  if (const std::shared_ptr<OoOptimization>& optimization = m_design->GetOptimization()) {
    const bool made =
        optimization->PeekModelGraphData(false) != nullptr || optimization->PeekModelGraphData(true) != nullptr;
    const bool overlay = optimization->GetModelGraphData(false)->ReadXmlState(text);
    const bool numerical = optimization->GetModelGraphData(true)->ReadXmlState(text);
    if (!overlay && !numerical && !made) optimization->ReleaseModels();
  }
  m_graphSettingsText.clear();
}

std::string OoDocument::CollectGraphData() const {
  std::string text;
  if (m_evaluation != nullptr) Append(text, m_evaluation->graphData.get());
  Append(text, m_design->PeekGraphColumnsData().get());
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses) {
    if (analysis == nullptr) continue;
    for (int key : EffectsKeys(*analysis)) Append(text, analysis->FindEffectsGraphData(key).get());
    if (analysis->IsModelReady()) {
      // A graph of a fit made in this sitting is written as it stands; one of
      // the fit the file held only when it changed.
      const auto opened = m_modelsAsOpened.find(analysis->GetResponseId());
      const bool asOpened = opened != m_modelsAsOpened.end() && opened->second == analysis->GetUserModel();
      AppendUnless(text, analysis->GetDiagGraphData().get(),
                   asOpened ? DefaultDiagState(m_design.get(), *analysis) : std::string());
      AppendUnless(text, analysis->GetModelGraphData().get(),
                   asOpened ? DefaultModelState(m_design.get(), *analysis) : std::string());
    }
  }
  if (const std::shared_ptr<OoOptimization>& optimization = m_design->GetOptimization()) {
    Append(text, optimization->PeekModelGraphData(false).get());
    Append(text, optimization->PeekModelGraphData(true).get());
  }
  return text;
}

void OoDocument::KeepModelsAsOpened() {
  m_modelsAsOpened.clear();
  for (int i = 0; i < m_design->GetResponseCount(); ++i)
    if (const OoResponse* response = m_design->GetResponse(i))
      m_modelsAsOpened.emplace(m_design->GetResponseId(i), response->GetModel());
}
