/*
 * Runs the setup of a new design as a window with a catalogue on the left and one entry page at a
 * time on the right. Catalogue and page events reach Notify, and HandleNotification turns them
 * into steps. CatalogChanged puts the chosen builder into the shared build context,
 * DesignKindChanged fits counts, texts and analysis traits to it, and ShowPage makes the page for
 * m_pageIndex. Continue and Back move that index and call ShowPage again; when the builder's
 * sequence gives no further page, ShowPage runs FinishBuild. A finished build and an abandoned one
 * both end with the same command posted to the main frame.
 */
#include "ui/views/build/window/OoDesignBuildWindow.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/PageValidation.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StatusText.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/views/build/window/BuildDisplayFlags.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/window/OoCatalogWindow.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

// WS_CLIPCHILDREN.
constexpr std::uint32_t kStyleClipChildren = 0x02000000u;
// The main frame's command that ends the build and shows the design.
constexpr std::uint32_t kRebuildFrameCommand = 10105;

// Minimizes the frame the build sits in.
constexpr int kMinimizeCommand = 10106;

void PostRebuildFrame() { PostToMainFrame(kRebuildFrameCommand); }

// The ids OnCommand hands on to the page. Except for the minimize command, an id that is not
// listed here is dropped there.
bool IsPageCommand(int id) {
  return id == 57632 || id == 57634 || id == 57635 || id == 57637 || id == 57642 || id == 57643 || id == 7000 ||
         id == 7001;
}

// The family's entry a tab chosen on a header starts with.
int DefaultDesignType(int studyType) {
  // 0 means the study type has no fallback, as for mixtures; CatalogChanged then leaves the
  // catalogue as it is.
  switch (studyType) {
    case kStudyFactorial:
      return kDesignTwoLevelFactorial;
    case kStudyResponseSurface:
      return kDesignCentralComposite;
    case kStudyCombined:
      return kDesignOptimal;
    default:
      return 0;
  }
}

// Without shell services the handler counts as on, so notifications still run.
bool KeyHandlerIsOff() {
  OoShellServices* services = GetShellServices();
  return services != nullptr && !services->IsKeyHandlerEnabled();
}

}  // namespace

// Only fills in state; the controls are made later in OnAttached, which reads m_initial. The
// design may be null, and the steps that use it test for that.
OoDesignBuildWindow::OoDesignBuildWindow(wxWindow* parent, OoDesign* design, const OoDesignTypeDescriptor& settings,
                                         bool hasWizardAnswers)
    : OoPrintableWindow(parent, "OoDesignBuildWindow"), m_design(design), m_style(MakeEntryStyle()) {
  // Draw fills the whole client area, so the children have to be clipped out or the background
  // would be painted over the catalogue and the page.
  Spec().style |= kStyleClipChildren;
  // The Design Wizard's choice comes as the design's build settings (fraction, centre points, replicates): the
  // chosen family's builder takes them.
  m_context = std::make_unique<OoBuildContext>(design, settings, hasWizardAnswers);
  // The heights follow the fonts: one title line plus 8 and four base lines plus 8. A base
  // character height of 13 gives a description 60 high.
  m_titleHeight = m_style.titleCharHeight + 8;
  m_descriptionHeight = 4 * m_style.baseCharHeight + 8;
  m_catalogWidth = MeasureText(m_style.baseFont, "   Min-Run Characterize").width + 40;
  // Every response starts the build untransformed.
  if (design != nullptr) {
    OoTransform none;
    MakeTransform(none, 0, false, 0.0, 0.0);
    for (int i = 0; i < design->GetResponseCount(); ++i) design->SetResponseTransform(design->GetResponseId(i), none);
  }
  // Without a choice the defaults of InitialSelection stay: OnAttached still selects a study and a
  // design, but leaves the counts, model orders and runs of the context alone.
  if (settings.hasChoice != 0) {
    m_initial.studyType = settings.studyType;
    m_initial.splitPlotKind = settings.splitPlotKind;
    m_initial.designType = settings.designType;
    m_initial.choice = settings.designSubtype;
    m_initial.numericCount = settings.numericCount;
    m_initial.categoricCount = settings.categoricCount;
    switch (settings.studyType) {
      case kStudyMixture:
        m_initial.factorCount = settings.componentCounts[0];
        break;
      case kStudyResponseSurface:
        m_initial.factorCount = settings.numericCount + settings.categoricCount;
        break;
      case kStudyFactorial:
        m_initial.factorCount = settings.numericCount + settings.categoricCount;
        // These designs take no numeric factors here. With 3 numeric and 2 categoric factors the
        // count goes from 5 to 2 after the message, whose answer is not used. ClearDesignModel
        // works on m_context, so the context has to be made before this point.
        if ((settings.designType == kDesignOptimal || settings.designType == kDesignFullFactorial) &&
            settings.numericCount > 0) {
          QueueMessage(kMsgNumericFactorsDropped);
          AskQueuedMessage(0);
          m_initial.factorCount -= settings.numericCount;
          ClearDesignModel();
        }
        break;
      case kStudyCombined:
        m_initial.componentCounts = settings.componentCounts;
        // For 3 and 0 components, 2 numeric factors and 1 categoric factor this is 6. OnAttached
        // only tests that the total is not -1 and then sets each kind's own count.
        m_initial.factorCount =
            settings.componentCounts[0] + settings.componentCounts[1] + settings.numericCount + settings.categoricCount;
        break;
      default:
        m_initial.factorCount = settings.factorCount;
        break;
    }
    m_initial.responseCount = settings.responseCount;
    // The order is process, first mixture, second mixture; OnAttached reads the array by the same
    // positions.
    m_initial.modelOrders = {settings.processModelOrder, settings.mixtureModelOrders[0],
                             settings.mixtureModelOrders[1]};
    m_initial.runCount = settings.runCount;
  }
  // With this family set, DesignKindChanged makes new analysis traits only when the study moves to
  // another one. With wizard answers the comparison starts from 0.
  if (!hasWizardAnswers) m_analysisFamily = OoDesign::AnalysisFamilyOfStudy(settings.studyType);
}

// Defined here because the header only declares OoBuildContext, and the unique_ptr needs the
// complete type to delete it.
OoDesignBuildWindow::~OoDesignBuildWindow() = default;

void OoDesignBuildWindow::OnDestroy() {
  DestroyPage();
  OoPrintableWindow::OnDestroy();
}

// Drops the model terms held in the context when they no longer fit: on a change of study type, or
// between a design with only categoric factors and another one.
void OoDesignBuildWindow::ClearDesignModel() {
  OoUserModel& model = m_context->CtxGetModel();
  if (!model.IsEmpty()) model.Clear();
}

// Texts and a catalogue that already exist are not made twice, but the initial selection is
// written to the context on each call.
void OoDesignBuildWindow::OnAttached() {
  OoControlFactory& factory = OoControlFactory::Instance();
  for (const int id : {kTitleId, kDescriptionId}) {
    if (FindChild(id) != nullptr) continue;
    OoWnd* text = factory.CreateStaticText(GetPeer(), id, std::string());
    if (text == nullptr) continue;
    OoWindowSpec spec = text->GetSpec();
    spec.id = id;
    // A control whose window could not be created has no window to own it, so it is deleted here.
    if (text->CreateWnd(&spec) == 0) delete text;
  }
  if (m_catalog == nullptr) {
    m_catalog = new OoCatalogWindow(GetPeer(), kCatalogId, m_style.baseFont, m_context->GetBuilders());
    m_catalog->SetListener(this);
    OoWindowSpec spec;
    spec.id = kCatalogId;
    // The client area may still be empty at this time, so the height is kept at 1 or more; Layout
    // sets the real bounds below.
    spec.rect = OoRect{0, 0, m_catalogWidth, std::max(1, GetClientSize().height)};
    if (m_catalog->CreateWnd(&spec) == 0) {
      delete m_catalog;
      // The null pointer matters: the later steps test m_catalog and go on without a catalogue.
      m_catalog = nullptr;
    }
  }
  OoBuildContext& context = *m_context;
  if (m_catalog != nullptr) {
    // The context gets only the study type here. Its design type and split-plot kind are read back
    // from the catalogue in CatalogChanged, once the message posted at the end arrives.
    if (m_initial.studyType != 0) {
      context.studyType = m_initial.studyType;
      m_catalog->SelectStudyType(m_initial.studyType);
    }
    if (m_initial.designType != 0) m_catalog->SelectEntry(m_initial.designType, m_initial.splitPlotKind);
  }
  context.subtype = m_initial.choice;
  if (m_initial.factorCount != -1) {
    // A combined design needs one count for each kind, as a total could not tell components from
    // process factors.
    if (m_initial.studyType == kStudyCombined) {
      context.SetCountByKind(kFactorMixture, m_initial.componentCounts[0]);
      context.SetCountByKind(kFactorMixture2, m_initial.componentCounts[1]);
      context.SetCountByKind(kFactorNumeric, m_initial.numericCount);
      context.SetCountByKind(kFactorCategoric, m_initial.categoricCount);
    } else if (m_initial.studyType == kStudyResponseSurface || m_initial.designType == kDesignDefinitiveScreening) {
      context.SetCountByKind(kFactorCategoric, m_initial.categoricCount);
      context.SetCountByKind(kFactorNumeric, m_initial.numericCount);
    } else {
      // The other studies use the total, from which the constructor has already taken any dropped
      // numeric factors.
      context.SetFactorCount(m_initial.factorCount);
    }
  }
  if (m_initial.responseCount != -1) context.responseCount = m_initial.responseCount;
  // The marker is -99 and not -1 because model orders can themselves be negative, such as the -2
  // and -3 the wizard uses.
  if (m_initial.modelOrders[0] != -99) context.processModelOrder = m_initial.modelOrders[0];
  if (m_initial.modelOrders[1] != -99) context.mixtureModelOrders[0] = m_initial.modelOrders[1];
  if (m_initial.modelOrders[2] != -99) context.mixtureModelOrders[1] = m_initial.modelOrders[2];
  if (m_initial.runCount != -1) context.runCount = m_initial.runCount;
  if (OoWnd* title = FindChild(kTitleId)) SetWindowFont(*title, m_style.titleFont);
  if (OoWnd* description = FindChild(kDescriptionId)) SetWindowFont(*description, m_style.descriptionFont);
  Layout();
  // The first page comes when the window is on its way.
  PostWindowMessage(GetPeer(), MsgControlChanged, kCatalogId, 0);
}

// ---------------------------------------------------------------- layout and drawing

void OoDesignBuildWindow::Layout() {
  // Stacks title, description and page to the right of the catalogue. It depends on m_pageIndex
  // and m_page, so it has to run again after either changes.
  const OoSize size = GetClientSize();
  const OoRect client{0, 0, size.width, size.height};
  const int x0 = client.left + m_catalogWidth + 10;
  if (m_catalog != nullptr)
    m_catalog->SetBounds(OoRect{client.left, client.top, client.left + m_catalogWidth, client.bottom}, true);
  // The description takes room only on the first page, and only when the title is shown too.
  const bool titleShown = ShowDesignDescription();
  const bool descriptionShown = titleShown && m_pageIndex == 0;
  const int titleTop = client.top + 7;
  if (OoWnd* title = FindChild(kTitleId)) {
    title->SetBounds(OoRect{x0, titleTop, client.right, titleTop + m_titleHeight}, true);
    ShowWnd(*title, titleShown ? 1 : 0);
  }
  if (OoWnd* description = FindChild(kDescriptionId)) {
    description->SetBounds(
        OoRect{x0, titleTop + m_titleHeight, client.right, titleTop + m_titleHeight + m_descriptionHeight}, true);
    ShowWnd(*description, descriptionShown ? 1 : 0);
  }
  // With a title height of 24 and a description height of 60 the page starts at 91 on the first
  // page, at 31 on later ones, and at 7 when the texts are hidden.
  const int top = titleTop + (titleShown ? m_titleHeight : 0) + (descriptionShown ? m_descriptionHeight : 0);
  // The bottom is kept below the top, so that a very low window does not give the page an empty or
  // inverted rectangle.
  if (m_page != nullptr) m_page->SetBounds(OoRect{x0, top, client.right, std::max(top + 1, client.bottom - 7)}, true);
}

bool OoDesignBuildWindow::OnSize(const OoRect& /*clientRect*/) {
  Layout();
  // The whole area is redrawn because the lower corner drawn by Draw moves with the height.
  InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
  return true;
}

void OoDesignBuildWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  DCImp& imp = dc.BackEnd();
  const OoSize size = GetClientSize();
  const OoRect r{0, 0, size.width, size.height};
  imp.FillRect(r, UiElementColor(1));
  // The two corner triangles start at the last column of the catalogue pane. With a width of 200
  // the upper one has its corners at (199, 0), (199, 7) and (206, 0); the lower one mirrors it at
  // the bottom edge.
  const int wc = m_catalogWidth;
  imp.SetPenColor(UiElementColor(2));
  imp.SetBrushColor(UiElementColor(2));
  const OoPoint upper[3] = {{wc - 1, r.top}, {wc - 1, r.top + 7}, {wc + 6, r.top}};
  const OoPoint lower[3] = {{wc - 1, r.bottom - 1}, {wc - 1, r.bottom - 8}, {wc + 6, r.bottom - 1}};
  imp.Polygon(upper);
  imp.Polygon(lower);
  // The slanted edges are drawn one step past the triangles' tips, so that the tips themselves lie
  // on the lines.
  imp.SetPenColor(UiElementColor(3));
  imp.MoveTo(wc - 1, r.top + 7);
  imp.LineTo(wc + 7, r.top - 1);
  imp.MoveTo(wc - 1, r.bottom - 8);
  imp.LineTo(wc + 7, r.bottom);
}

int OoDesignBuildWindow::GetHelpId() { return m_page != nullptr ? m_page->GetHelpId() : 0; }

// ---------------------------------------------------------------- commands

void OoDesignBuildWindow::OnCommand(int id, long /*wParam*/, long /*lParam*/) {
  // Handled before the page is asked, so minimizing works without a page too.
  if (id == kMinimizeCommand) {
    MinimizeTopLevelOf(GetPeer());
    return;
  }
  if (IsPageCommand(id)) OnViewCommand(id);
}

void OoDesignBuildWindow::OnViewCommand(int commandId) {
  // The page object can exist without its native window, so both are tested before a command goes
  // to it.
  if (m_page != nullptr && m_page->GetPeer() != nullptr) m_page->HandleCommand(commandId);
}

void OoDesignBuildWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  if (state.id == kMinimizeCommand) {
    state.enabled = true;
    WriteCommandUpdate(state, update);
    return;
  }
  // The page works on the copy in state. If it declines the command, that copy is dropped and the
  // base class gets the event as it came.
  if (m_page != nullptr && m_page->GetPeer() != nullptr && m_page->UpdateCommand(state)) {
    WriteCommandUpdate(state, update);
    return;
  }
  OoPrintableWindow::OnUpdateViewCommand(update);
}

OoPrintout* OoDesignBuildWindow::CreatePrintout(OoPrintInfo* info) {
  return m_page != nullptr && m_page->CanPrint() ? m_page->CreatePrintout(info) : nullptr;
}

bool OoDesignBuildWindow::CanPrint() { return m_page != nullptr && m_page->CanPrint(); }

// This follows the page's preview answer and not CanPrint, so the two can differ for the same
// page.
bool OoDesignBuildWindow::PrintsPages() { return m_page != nullptr && m_page->CanPrintPreview(); }

// ---------------------------------------------------------------- notifications

void OoDesignBuildWindow::Notify(const OoPropertyKey& key) {
  // Only keys without a tag are steps of the build; a key with a tag is ignored.
  if (key.tag != 0 || KeyHandlerIsOff()) return;
  // Nothing thrown leaves an event handler: the window stays on its page.
  try {
    HandleNotification(key.id);
  } catch (const std::exception& error) {
    QueueMessage(kMsgCannotGoToNextPage, std::string(error.what()));
    ShowQueuedError();
  }
}

void OoDesignBuildWindow::HandleNotification(int code) {
  // The catalogue id comes from a selection and also from the message OnAttached posts to itself,
  // so the first page is made on the same path as later choices.
  switch (code) {
    case kCatalogId:
    case OoCatalogWindow::kListId:
      CatalogChanged(false);
      return;
    case kCatalogUp:
    case kCatalogDown:
      if (m_catalog != nullptr && m_catalog->IsPaneEnabled()) m_catalog->MoveSelection(code == kCatalogUp ? -1 : 1);
      CatalogChanged(false);
      return;
    case OoCatalogWindow::kTabChosen:
      // Only a chosen tab passes true, which lets CatalogChanged fall back to the family's default
      // entry when nothing is selected.
      CatalogChanged(true);
      return;
    case OoBaseEntry::kContinueId:
      Continue();
      return;
    case OoBaseEntry::kBackId:
      Back(false);
      return;
    case OoBaseEntry::kEscapeId:
      // Escape asks before the build is abandoned on the first page; the Back button does not.
      Back(true);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- the steps

void OoDesignBuildWindow::CatalogChanged(bool reset) {
  // Copies the catalogue's selection into the context, finds the builder for it and passes the old
  // study and design type on. Whatever is compared later has to be read before the context is
  // overwritten.
  if (m_catalog == nullptr) return;
  OoBuildContext& context = *m_context;
  DesignBuilderInterface* current = context.GetCurrentBuilder();
  // The context still holds the previous builder here, so a move to another study shows as a
  // difference from the catalogue.
  if (current != nullptr && current->GetStudyType() != m_catalog->GetStudyType()) ClearDesignModel();
  const bool wasAllCategoric = current != nullptr && current->AllFactorsCategoric();
  const int oldStudy = context.studyType;
  const int oldType = context.designType;
  context.studyType = m_catalog->GetStudyType();
  context.designType = m_catalog->GetSelectedDesignType();
  // The type is read again after the fallback is selected, so the context holds what the catalogue
  // really shows.
  if (reset && context.designType == 0) {
    const int fallback = DefaultDesignType(context.studyType);
    if (fallback != 0) {
      m_catalog->SelectEntry(fallback, 0);
      context.designType = m_catalog->GetSelectedDesignType();
    }
  }
  // Read after the fallback, so that the kind belongs to the entry finally selected.
  context.splitPlotKind = m_catalog->GetSelectedSplitPlotKind();
  // An entry that stands for a family of builders (mixture screening, the
  // miscellaneous response-surface designs) is not found by its type: it is
  // the builder itself.
  DesignBuilderInterface* selected = m_catalog->SelectedEntry();
  DesignBuilderInterface* builder =
      selected != nullptr && !selected->IsFoundByDesignType()
          ? selected
          : BuilderRegistry::Find(context, context.studyType, context.designType, context.splitPlotKind);
  context.SetCurrentBuilder(builder);
  // For a builder without split plots the letter case and the change classes are reset, so that
  // settings from an earlier split-plot choice do not carry over.
  if (builder != nullptr && builder->GetSplitPlotKind() == 0) {
    ResetFactorLetterCase();
    if (OoFactorTable* table = context.GetFactorTable()) table->ResetChangeClasses();
  }
  const bool allCategoric = builder != nullptr && builder->AllFactorsCategoric();
  // Mixture and combined studies get 2 and response surface gets 1. The remaining studies get 0
  // when the builder takes only categoric factors, else 1.
  if (context.studyType == kStudyMixture || context.studyType == kStudyCombined)
    context.SetCurrentFactorKind(2);
  else if (context.studyType == kStudyResponseSurface)
    context.SetCurrentFactorKind(1);
  else
    context.SetCurrentFactorKind(allCategoric ? 0 : 1);
  // Terms are dropped in both directions, when entering a design with only categoric factors and
  // when leaving one.
  if (allCategoric != wasAllCategoric) ClearDesignModel();
  DesignKindChanged(oldStudy, oldType);
}

// Expects the context to hold the new design already; the arguments carry the old one. Counts,
// texts and traits are brought up to date before ShowPage, because the new page is made from the
// context.
void OoDesignBuildWindow::DesignKindChanged(int oldStudyType, int oldDesignType) {
  OoBuildContext& context = *m_context;
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  // A maximum below 1 means that the builder sets no limits. Otherwise the count is clamped: with
  // limits of 2 and 21, a count of 1 becomes 2 and 30 becomes 21.
  if (builder != nullptr && builder->GetMaxFactorCount() >= 1) {
    const int count =
        std::min(std::max(context.GetFactorCount(), builder->GetMinFactorCount()), builder->GetMaxFactorCount());
    if (count != context.GetFactorCount()) context.SetFactorCount(count);
  }
  if (builder != nullptr) {
    const std::string name = builder->GetDisplayName();
    SetValue(OoPropertyKey(kTitleId, "titl"),
             OoValue(context.designType == kDesignSimpleSample ? name : name + " Design"));
    SetValue(OoPropertyKey(kDescriptionId, "titl"), OoValue(builder->GetDesignDescription()));
  }
  if (context.studyType != kStudyCombined) context.SetCurrentCombinedPage(0);
  if (m_design != nullptr) {
    const int family = OoDesign::AnalysisFamilyOfStudy(context.studyType);
    // The traits also carry the definitive-screening flag, which the family does not show. They
    // are therefore made anew on entering or leaving such a design, even within one family.
    if (family != m_analysisFamily || oldDesignType == kDesignDefinitiveScreening ||
        context.designType == kDesignDefinitiveScreening) {
      std::shared_ptr<OoAnalysisTraits> traits = m_design->MakeAnalysisTraits(family, m_design->slackComponent);
      if (traits != nullptr) {
        traits->SetDefinitiveScreening(context.designType == kDesignDefinitiveScreening);
        // The caches and the user model are emptied before the traits are replaced, so that no
        // model made under the old traits stays beside the new ones.
        ClearModelCaches(true, true);
        m_design->SetUserModel(OoUserModel());
        m_design->SetAnalysisTraits(std::move(traits));
      }
    }
    m_analysisFamily = family;
  }
  ShowPage();
  // This reaches the newly made page, not the one the change came from. There is no page if
  // ShowPage failed or finished the build.
  if (m_page != nullptr) m_page->OnDesignKindChanged(oldStudyType, oldDesignType);
  if (m_catalog != nullptr) m_catalog->RefreshPointer();
}

void OoDesignBuildWindow::DestroyPage() {
  if (m_page == nullptr) return;
  // The member is cleared before the window is destroyed, so a call that comes in meanwhile finds
  // no page instead of one half gone.
  OoBaseEntry* page = m_page;
  m_page = nullptr;
  page->Destroy();
}

bool OoDesignBuildWindow::ShowPage() {
  OoBuildContext& context = *m_context;
  // Declared outside the try block so that the handlers can read them. A kind still at -1 means
  // the step failed before the builder named its page.
  int kind = -1;
  const bool builtBefore = context.CtxIsDesignBuilt();
  try {
    // The old page goes before EnterPage works on the context that the page's grids read.
    DestroyPage();
    EnterPage(context, m_pageIndex);
    const DesignBuilderInterface::PageIds ids = context.FindBuilder().GetPageIds(m_pageIndex);
    kind = ids.first;
    SetStatusText(kIdleStatusTextId);
    m_page = MakeEntryPage(kind, ids.second, GetPeer(), context, m_style);
    // No page for this kind means the sequence has ended and the design is built. The result is
    // read from the run count afterwards, so a failed build or a design cleared by the rank check
    // counts as a failure and the caller steps back.
    if (m_page == nullptr) {
      FinishBuild();
      return m_design != nullptr && m_design->GetRunCount() > 0;
    }
    Layout();
    // The first page says Cancel because Back abandons the build at index 0.
    m_page->SetValue(OoPropertyKey(OoBaseEntry::kBackId, "titl"), OoValue(m_pageIndex > 0 ? "<< Back" : "Cancel"));
    m_page->SetValue(OoPropertyKey(OoBaseEntry::kContinueId, "titl"),
                     OoValue(m_page->IsFinalPage() ? "Finish" : "Continue >>"));
    ShowWnd(*m_page, 1);
    m_page->SetInitialFocus();
    return true;
  } catch (const CancelException&) {
    // Stopped by the user while the page was made: nothing is said, a design
    // built on the way there is dropped, and the step that led here goes
    // back to the page before.
    SetCancelRequested(false);
    // A design that was already built when this step began is kept.
    if (!builtBefore && context.CtxIsDesignBuilt()) {
      if (m_design != nullptr) m_design->DeleteRuns(0, m_design->GetRunCount());
      context.SetDesignBuilt(false);
    }
    return false;
  } catch (const std::exception& error) {
    // An error while the response power page is made goes back without a message.
    if (kind != kBuildPageResponsePower) {
      QueueMessage(kMsgCannotGoToNextPage, std::string(error.what()));
      ShowQueuedError();
    }
    return false;
  }
}

void OoDesignBuildWindow::Continue() {
  OoBuildContext& context = *m_context;
  try {
    // An exception from here to the end of the block is shown as a message, and the page index
    // does not move.
    if (m_page != nullptr) m_page->CanLeave();
    const DesignBuilderInterface::PageIds ids = context.FindBuilder().GetPageIds(m_pageIndex);
    if (!ValidatePage(context, ids.first)) {
      if (QueuedMessageCount() > 0) ShowQueuedError();
      // Validation can leave the context with another design type than the catalogue shows. If
      // they agree, the page gets the focus back; if not, the catalogue is moved to the context's
      // type and the page is made again.
      if (m_catalog != nullptr && context.designType == m_catalog->GetSelectedDesignType()) {
        if (m_page != nullptr) {
          m_page->SetInitialFocus();
          RedrawNow(*m_page);
        }
      } else if (m_catalog != nullptr) {
        m_catalog->SelectEntry(context.designType, context.splitPlotKind);
        CatalogChanged(false);
      }
      return;
    }
    // 0 means no switch. Otherwise another builder of the same study takes over, and
    // DesignKindChanged remakes the current page for it before the index moves on.
    const int switchTo = context.FindBuilder().GetSwitchDesignType(m_pageIndex);
    if (switchTo != 0) {
      const int oldType = context.designType;
      context.designType = switchTo;
      context.SetCurrentBuilder(BuilderRegistry::Find(context, context.studyType, switchTo, context.splitPlotKind));
      DesignKindChanged(context.studyType, oldType);
    }
    if (!context.FindBuilder().HasNextPage(m_pageIndex)) return;
  } catch (const std::exception& error) {
    QueueMessage(kMsgCannotGoToNextPage, std::string(error.what()));
    ShowQueuedError();
    return;
  }
  // The catalogue stays disabled on later pages, so the design cannot change under them; Back
  // enables it again at index 0.
  if (m_catalog != nullptr) m_catalog->Enable(false);
  // ShowPage reads the index, so it is raised first. If page 2 fails, Back(false) returns to page
  // 1; the index is at least 1 here, so this path does not abandon the build.
  ++m_pageIndex;
  if (!ShowPage()) Back(false);
}

void OoDesignBuildWindow::Abandon() {
  // The codings go back to actual because CreateDesignBuildWindow may have set coded and pseudo
  // display for the build.
  if (m_design != nullptr) m_design->Clear();
  SetProcessDisplayCoding(kCodingActual);
  SetMixtureDisplayCoding(kCodingActual);
  PostRebuildFrame();
}

void OoDesignBuildWindow::Back(bool confirm) {
  if (m_pageIndex == 0) {
    if (confirm) {
      QueueMessage(kMsgAbandonNewDesign);
      // An answer of 0 keeps the build open.
      if (AskQueuedMessage(2) == 0) return;
    }
    Abandon();
    return;
  }
  DestroyPage();
  // Kept so that the index can be restored when the previous page cannot be shown.
  const int index = m_pageIndex;
  --m_pageIndex;
  if (!ShowPage()) {
    m_pageIndex = index;
    return;
  }
  if (m_pageIndex == 0 && m_catalog != nullptr) m_catalog->Enable(true);
  Layout();
}

// Compares the rank of the model matrix with its number of columns to see whether the runs can
// estimate the requested model. Needs a design; FinishBuild tests for it before calling.
void OoDesignBuildWindow::CheckModelRank() {
  OoDesign& design = *m_design;
  const OoBuildContext& context = *m_context;
  std::int64_t blocks = 0;
  std::int64_t columns = 0;
  std::int64_t rank = 0;
  RunWithProgress("Checking X matrix rank", true, false, [&] {
    design.PrepareAnalysis(-1);
    // A cancel asked for while the runs were prepared stops before the rank.
    if (IsCancelRequested()) throw CancelException("Checking X matrix rank was cancelled.");
    rank = DesignModelRank(design, design.GetUserModel(), blocks, &columns);
  });
  // A cancel can also show only as the flag, without an exception. It is cleared so that later
  // work is not stopped by it, and the design is kept.
  if (IsCancelRequested()) {
    SetCancelRequested(false);
    return;
  }
  // Both numbers include the blocks, which are no model terms. A rank of 12 with 15 columns and 2
  // blocks leaves 10 valid terms of 13 requested, and the message is shown.
  const std::int64_t valid = rank - blocks;
  const std::int64_t requested = columns - blocks;
  if (valid >= requested || !ChecksModelRank(context.studyType, context.designType)) return;
  const OoAnalysisTraits* traits = design.GetAnalysisTraits();
  const std::string model = traits != nullptr ? design.GetUserModel().GetDescription(*traits) : std::string();
  if (context.designType == kDesignUserDefined) {
    QueueMessage(kMsgUserModelAliased, model);
    if (AskQueuedMessage(2) == 0) design.Clear();
    return;
  }
  QueueMessage(kMsgDesignModelAliased, model, static_cast<int>(valid), static_cast<int>(requested));
  // When no term is left beyond the blocks the design is cleared whatever the answer.
  if (AskQueuedMessage(2) == 0 || valid == 0) design.Clear();
}

void OoDesignBuildWindow::FinishBuild() {
  OoBuildContext& context = *m_context;
  // A failed build goes back one page: the step that led here does it. A
  // historical-data design may have no runs yet: the shell shows it anyway.
  if (!BuildDesign(context) && context.designType != kDesignHistoricalData) return;
  if (m_design == nullptr) return;
  OoDesign& design = *m_design;
  // Design types that are checked post the rebuild after their checks. The others post it only
  // with at least one run and one model term, or for historical data.
  if (ChecksBuiltDesign(design, context.designType)) {
    design.CheckMixtureConstraints();
    // Constraint messages are shown before the rank check, which queues and asks its own.
    if (QueuedMessageCount() > 0) ShowQueuedError();
    if (ChecksModelRank(context.studyType, context.designType)) {
      try {
        CheckModelRank();
      } catch (const CancelException&) {
        // The design stays as built.
        SetCancelRequested(false);
      }
    }
    PostRebuildFrame();
    return;
  }
  const bool built = design.GetRunCount() > 0 && design.GetUserModel().GetTermCount() >= 1;
  if (built || context.designType == kDesignHistoricalData) PostRebuildFrame();
}

// ---------------------------------------------------------------- entry

OoDesignBuildWindow* CreateDesignBuildWindow(wxWindow* parent, OoDesign* design, const OoDesignTypeDescriptor& settings,
                                             bool hasWizardAnswers) {
  if (settings.filledFromDesign != 0 && design != nullptr) {
    // A design without factors gives null here, which counts as U-pseudo.
    const OoFactor* first = settings.designType == kDesignSimpleSample
                                ? design->GetBlockFactor()
                                : (design->GetFactorCount() > 0 ? design->GetFactor(0) : nullptr);
    SetMixtureDisplayCoding(first != nullptr && first->lPseudo ? kCodingLPseudo : kCodingUPseudo);
    SetProcessDisplayCoding(kCodingCoded);
  }
  return new OoDesignBuildWindow(parent, design, settings, hasWizardAnswers);
}
