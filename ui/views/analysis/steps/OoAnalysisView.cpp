/*
 * Shows a page of instructions in a message window. The constructor reads the design's analysis
 * traits once to pick between two lists of steps; CreateWindow has Text join the chosen list to
 * the introduction and hands the result over with Caption.
 */
#include "ui/views/analysis/steps/OoAnalysisView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/RichText.h"
#include "model/space/OoAnalysisTraits.h"

#include <iterator>

namespace {

constexpr const char* kIntroduction[] = {
    "After you have entered your response data in the Design Layout view,",
    "choose a response by clicking on the corresponding node under Analysis.",
    "Now follow the steps displayed as buttons across the top of the view:",
};

constexpr const char* kFactorialSteps[] = {
    "  1. Transformation. Select response node and choose transformation.",
    "  2. Effects. Choose significant effects from graph or list.",
    "  3. Analysis of Variance (ANOVA). Analyze the chosen model and view results.",
    "  4. Diagnostics. Evaluate model fit and transformation choice with graphs.",
    "  5. Model Graphs. Use these to interpret and evaluate your model.",
};

constexpr const char* kPolynomialSteps[] = {
    "  1. Transformation. Select response node and choose transformation.",
    "  2. Fit Summary. Use this to evaluate models.",
    "  3. Model. Choose model order and desired terms from list.",
    "  4. Analysis of Variance (ANOVA). Analyze the chosen model and view results.",
    "  5. Diagnostics. Evaluate model fit and transformation choice with graphs.",
    "  6. Model Graphs. Use these to interpret and evaluate your model.",
};

}  // namespace

// A document without a design, or a design without traits, leaves m_factorial false, so the page
// falls back to the polynomial steps.
OoAnalysisView::OoAnalysisView(OoDocument& document) : m_document(document) {
  const OoWaitCursor wait;
  if (const std::shared_ptr<OoDesign>& design = m_document.GetDesignShared())
    if (const OoAnalysisTraits* traits = design->GetAnalysisTraits()) m_factorial = traits->IsFactorial();
}

// The bold code is switched off again after the words, so the markup does not run on into whatever
// follows.
std::string OoAnalysisView::Caption() {
  return MakeRichCode(kRichBold, true) + "Analysis Process" + MakeRichCode(kRichBold, false);
}

std::string OoAnalysisView::Text(bool factorial) {
  // Two line feeds, the introduction, then each step after an empty line.
  std::string text = "\n\n";
  // The line feed goes before each line but the first, so the introduction ends without one and
  // the two added before a step leave exactly one empty line.
  for (std::size_t i = 0; i < std::size(kIntroduction); ++i)
    text += (i > 0 ? "\n" : "") + std::string(kIntroduction[i]);
  if (factorial)
    for (const char* step : kFactorialSteps) text += std::string("\n\n") + step;
  else
    for (const char* step : kPolynomialSteps) text += std::string("\n\n") + step;
  return text;
}

OoPrintableWindow* OoAnalysisView::CreateWindow() {
  const OoWaitCursor wait;
  OoMessageWindow* window = CreateMessageWindow(Text(m_factorial), Caption(), 1);
  // A null window is passed on to the caller, since there is nothing to give the help id to.
  if (window == nullptr) return nullptr;
  window->SetHelpId(kAnalysisViewHelpId);
  return window;
}

OoView* NewAnalysisView(OoDocument& document) { return new OoAnalysisView(document); }
