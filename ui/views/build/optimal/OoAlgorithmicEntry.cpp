/*
 * Puts the setup for optimal and user-defined designs on top of a build page and picks the page's
 * help topic. Once the page is attached, the build's candidate set decides the template, the setup
 * object is made over that set, and a modeless dialog is made over the setup. That chain fixes the
 * lifetimes: the dialog uses the setup, so it must go before the setup does. Layout then gives the
 * dialog the upper part of the content area and leaves the rest to the page.
 */
#include "ui/views/build/optimal/OoAlgorithmicEntry.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"

#include <exception>
#include <stdexcept>

namespace {

// The current builder's answer wins; the context's splitPlotKind counts only while there is no
// builder.
bool IsSplitPlotBuild(const OoBuildContext& context) {
  const DesignBuilderInterface* builder = context.GetCurrentBuilder();
  return builder != nullptr ? builder->IsSplitPlot() : context.splitPlotKind != 0;
}

}  // namespace

OoAlgorithmicEntry::OoAlgorithmicEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style)
    : OoBaseEntry(parent, context, style, 0) {
  Spec().text = "OoAlgorithmicEntry";
}

OoAlgorithmicEntry::~OoAlgorithmicEntry() {
  // The page's own object goes before its child windows: the setup's dialog,
  // with the candidate sheet's pages in it, goes first, while the pages live.
  if (m_setupDialog != nullptr && m_setupDialog->GetWindow() != nullptr)
    if (OoWnd* dialog = OoWnd::FromPeer(m_setupDialog->GetWindow())) dialog->Destroy();
  // The setup object itself is released after this body, when the members are destroyed, so the
  // dialog never outlives it.
  m_setupDialog = nullptr;
}

void OoAlgorithmicEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  try {
    // A false answer is turned into an exception so that both kinds of failure reach the user by
    // the same message; the page then stays without a setup.
    if (!MakeSetup()) throw std::runtime_error("The optimal design setup could not be shown.");
  } catch (const std::exception& e) {
    QueueMessage(kMsgCannotGoToNextPage, std::string(e.what()));
    ShowQueuedError();
  }
  // Runs after a failure too; without a dialog only the base layout takes effect.
  Layout();
}

bool OoAlgorithmicEntry::MakeSetup() {
  OoBuildContext& context = GetContext();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  // The builder's derived values are brought up to date before the candidate set is fetched and
  // the setup reads its counts.
  if (builder != nullptr) builder->UpdateDerived();
  AlgCandidateData* data = context.CtxGetCandidateData();
  if (data == nullptr) throw std::runtime_error("The build has no candidate points.");
  if (data->IsOptimalSearch())
    m_setupTemplate = builder != nullptr && builder->IsSplitPlot() ? kSplitPlotSetupTemplate : kOptimalSetupTemplate;
  else
    m_setupTemplate = kUserDefinedSetupTemplate;
  m_setup = std::make_unique<OoOptimalAlgSetup>(*data, m_setupTemplate);
  m_setupDialog = new OoInfoDialog(*m_setup, *this, m_setupTemplate, &GetStyle());
  if (!m_setupDialog->CreateModeless()) {
    // A dialog that was not created has no window to own it, so it is deleted here; after success
    // its window owns it and it must not be deleted directly.
    delete m_setupDialog;
    m_setupDialog = nullptr;
    return false;
  }
  m_setupDialog->GetLinks().OnControlChanged(OoPropertyKey(0, 0));
  return true;
}

void OoAlgorithmicEntry::Layout() {
  OoBaseEntry::Layout();
  if (m_setupDialog == nullptr || m_setupDialog->GetWindow() == nullptr) return;
  OoWnd* dialog = OoWnd::FromPeer(m_setupDialog->GetWindow());
  if (dialog == nullptr) return;
  OoRect& content = ContentRect();
  const int height = WindowRectInParent(*dialog).Height();
  dialog->SetBounds(OoRect{content.left, content.top, content.right, content.top + height}, true);
  // content is a reference, so this shrinks the page's own area: with top 40 and a dialog 300
  // high, the dialog takes 40 to 340 and the rest starts at 340.
  content.top += height;
}

int OoAlgorithmicEntry::GetHelpTopic() {
  const int topic = AlgorithmicEntryHelpTopic(GetContext());
  return topic != 0 ? topic : OoBaseEntry::GetHelpTopic();
}

// An answer of 0 makes GetHelpTopic fall back to the base page's topic, as for a factorial study
// whose design is not optimal. The split-plot kind matters only for optimal designs, and there not
// for mixtures.
int AlgorithmicEntryHelpTopic(const OoBuildContext& context) {
  const bool split = IsSplitPlotBuild(context);
  if (context.designType == kDesignOptimal) {
    switch (context.studyType) {
      case kStudyMixture:
        return 21002;
      case kStudyResponseSurface:
        return split ? 33202 : 31002;
      case kStudyFactorial:
        return split ? 43107 : 40601;
      case kStudyCombined:
        return split ? 52104 : 51002;
      default:
        return 0;
    }
  }
  switch (context.studyType) {
    case kStudyMixture:
      return 21402;
    case kStudyResponseSurface:
      return 31402;
    case kStudyCombined:
      return 51102;
    default:
      return 0;
  }
}
