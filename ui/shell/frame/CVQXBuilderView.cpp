/*
 * Hosts a design-build window: the maker supplies it, the constructor gives it a platform window,
 * and two subscriptions keep it fitted to the host and clear m_window when its peer goes. Since
 * m_window can turn null at a later time, the methods that need the window test it first. Commands
 * arrive in OnCommand and item states in OnUpdateCommandState, where the order of tests matters
 * because id ranges overlap. A print command makes the printout, installs this view's print steps
 * and then starts the printer job; the begin and page steps both store the page layout through
 * PreparePrintPage.
 */
#include "ui/shell/frame/CVQXBuilderView.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/MainViewPageLayout.h"
#include "ui/shell/frame/ViewPrintSteps.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/PaneWindows.h"
#include "ui/toolkit/desktop/PrinterJobs.h"
#include "ui/views/build/window/BuildDisplayFlags.h"

#include <algorithm>
#include <stdexcept>

namespace {

// WS_CLIPCHILDREN: the build window paints around its pages.
constexpr std::uint32_t kStyleClipChildren = 0x02000000u;

// The commands a build leaves alone: New, Open, Close, Save, Save As, the
// recent files, Close Design, the Design Wizard and the display options.
bool IsBlockedWhileBuilding(int id) {
  // Both ranges include their ends. The print commands 57607 and 57608 fall in the gap between
  // them and so stay available during a build.
  return (id >= 57600 && id <= 57604) || (id >= 57616 && id <= 57631) || id == kCmdCloseDesign || id == 32851 ||
         (id >= kCmdFirstViewOption && id <= kCmdLastViewOption);
}

bool IsViewMenuRange(int id) { return id >= 1000 && id <= 1041; }

bool IsPrintCommand(int id) { return id >= kCmdPageSetupPrint && id <= kCmdPrintPreview; }

}  // namespace

class CVQXBuilderView::PrintSteps : public ViewPrintSteps<CVQXBuilderView> {
 public:
  using ViewPrintSteps::ViewPrintSteps;
};

CVQXBuilderView::CVQXBuilderView(const OoDesignBuildRequest& request, const DesignBuildWindowMaker& maker)
    : m_host(request.host), m_menu(-1) {
  // The display switches are read before the maker runs, so that the window is built with the
  // stored settings already in force.
  ReadBuildDisplayFlags();
  if (maker) m_window = maker(request);
  if (m_window != nullptr) {
    // The window's own spec is the starting point: id and bounds are replaced by the request's,
    // while the style bits are added to those it already has.
    OoWindowSpec spec = m_window->GetSpec();
    spec.id = request.windowId;
    spec.rect = request.bounds;
    spec.style |= kStyleChild | kStyleVisible | kStyleClipChildren;
    if (m_window->CreateWnd(&spec) == 0) {
      // Without a peer nothing else owns the window, so it is deleted here. The view stays usable
      // with m_window null.
      delete m_window;
      m_window = nullptr;
    }
  }
  if (m_window != nullptr) m_windowGone = OnWindowDestroyed(m_window->GetPeer(), [this] { m_window = nullptr; });
  m_resizing = OnWindowResized(m_host, [this](const OoSize&) { FitBuilderWindow(); });
}

CVQXBuilderView::~CVQXBuilderView() {
  // The print steps refer to this view and are taken out first. Both subscriptions end before
  // Destroy, so neither callback can run on a view that is half gone.
  ReleasePrintSteps();
  m_resizing.reset();
  m_windowGone.reset();
  if (m_window != nullptr) m_window->Destroy();
}

wxWindow* CVQXBuilderView::GetWindow() const { return m_window != nullptr ? m_window->GetPeer() : nullptr; }

void CVQXBuilderView::FitBuilderWindow() {
  if (m_window == nullptr || m_host == nullptr) return;
  const OoSize client = GetWindowClientSize(m_host);
  m_window->SetBounds(OoRect{0, 0, client.width, client.height}, true);
}

void CVQXBuilderView::FitAndShow() {
  FitBuilderWindow();
  if (m_window != nullptr) m_window->SetValue(OoPropertyKey("show"), OoValue(1));
}

OoMenu CVQXBuilderView::BuildViewMenu() {
  // The menu is a member that is filled anew on each call; without Clear a second call would
  // append the items again.
  m_menu.Clear();
  m_menu.AddCheckItem(kCmdShowDesignDescription, kShowDesignDescriptionText, kCmdShowDesignDescription);
  m_menu.AddCheckItem(kCmdHorizontalFactorEntry, kHorizontalFactorEntryText, kCmdHorizontalFactorEntry);
  m_menu.AddSeparator();
  m_menu.AddCommand(kCmdViewToolBar, "&Toolbar");
  m_menu.AddCommand(kCmdViewStatusBar, "&Status Bar");
  return m_menu;
}

std::string CVQXBuilderView::GetCommandHelp(int commandId) {
  if (commandId == kCmdShowDesignDescription) return kShowDesignDescriptionHelp;
  if (commandId == kCmdHorizontalFactorEntry) return kHorizontalFactorEntryHelp;
  return kMissingHelpMessage;
}

// ---------------------------------------------------------------- commands

bool CVQXBuilderView::OnCommand(int commandId) {
  // True means the command is dealt with, even where nothing happened: an edit command without a
  // window is swallowed, and so is a blocked document command.
  if (commandId == kCmdShowDesignDescription) {
    ToggleDesignDescription();
    return true;
  }
  if (commandId == kCmdHorizontalFactorEntry) {
    ToggleFactorOrientation();
    return true;
  }
  if (IsEditCommand(commandId)) {
    SendToWindow(commandId);
    return true;
  }
  if (commandId == kCmdPreferences || commandId == kCmdManagePreferences) {
    OoShellServices* services = GetShellServices();
    const bool applied =
        services != nullptr && (commandId == kCmdPreferences ? services->ShowPreferencesSheet(m_host)
                                                             : services->ShowManagePreferencesSheet(m_host));
    // The sheet's answer decides: a sheet that was not applied, or a missing shell service, leaves
    // the layout alone.
    if (applied) RelayoutFrame();
    return true;
  }
  if (commandId == kCmdPrint || commandId == kCmdPrintDirect) {
    RunPrintCommand(commandId);
    return true;
  }
  // The document commands do nothing while a design is built.
  return IsBlockedWhileBuilding(commandId);
}

bool CVQXBuilderView::OnUpdateCommandState(OoCommandUpdate& state) {
  const int id = state.id;
  // These two ids, 1000 and 1001, also lie in the view menu range tested next, which would disable
  // them; they must be decided first.
  if (id == kCmdShowDesignDescription || id == kCmdHorizontalFactorEntry) {
    state.enabled = true;
    state.checked = id == kCmdShowDesignDescription ? ShowDesignDescription() : HorizontalFactorEntry();
    return true;
  }
  if (IsViewMenuRange(id) || IsBlockedWhileBuilding(id)) {
    state.enabled = false;
    return true;
  }
  if (id == kCmdPreferences || id == kCmdManagePreferences) {
    state.enabled = true;
    return true;
  }
  if (IsEditCommand(id)) {
    // False leaves the item undecided for the caller, unlike the print commands below, which are
    // decided as disabled when there is no window.
    if (m_window == nullptr) return false;
    AskWindowCommandUpdate(*m_window, state);
    return true;
  }
  if (IsPrintCommand(id)) {
    // Print preview stays disabled whatever the window can do; the other ids of the range follow
    // CanPrint.
    state.enabled = id != kCmdPrintPreview && m_window != nullptr && m_window->CanPrint();
    return true;
  }
  return false;
}

bool CVQXBuilderView::OnUpdateCommand(int commandId, bool& enabled) {
  // The caller's value seeds the state and is overwritten just when the command was decided, so an
  // undecided command keeps the state it came with.
  OoCommandUpdate state{commandId, enabled, {}, {}};
  if (!OnUpdateCommandState(state)) return false;
  enabled = state.enabled;
  return true;
}

void CVQXBuilderView::SendToWindow(int commandId) {
  if (m_window != nullptr) m_window->OnViewCommand(commandId);
}

void CVQXBuilderView::ToggleDesignDescription() {
  // The preference keeps the omission: the new omit value is the old show one.
  const bool shown = ShowDesignDescription();
  // With the description shown, the switch goes to false and the stored omit value to 1; with it
  // hidden, to true and 0.
  SetShowDesignDescription(!shown);
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  prefs.SetValue(OoGeneralPrefs::kOmitDesignDescription, OoValue(shown ? 1 : 0));
  SaveRememberedOptions(prefs);
  RelayoutFrame();
}

void CVQXBuilderView::ToggleFactorOrientation() {
  // The cursor command goes out while the old orientation still holds, and the layout command
  // after the switch has changed. Swapping them would have the grid rebuild itself from the old
  // value.
  SendToWindow(kCmdFactorGridHideCursor);
  const bool rows = !HorizontalFactorEntry();
  SetHorizontalFactorEntry(rows);
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  prefs.SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(rows ? 1 : 0));
  SaveRememberedOptions(prefs);
  SendToWindow(kCmdFactorGridOrientation);
}

void CVQXBuilderView::RelayoutFrame() {
  // The frame goes first because its layout can change the host's size, which FitBuilderWindow
  // then reads.
  if (CMainFrame* frame = GetMainFrame()) frame->GetWindow().Relayout();
  FitBuilderWindow();
  if (m_window != nullptr) RelayoutWindow(*m_window);
}

// ---------------------------------------------------------------- printing

std::unique_ptr<OoPrintout> CVQXBuilderView::OnPreparePrinting(OoPrintInfo& info) {
  // The two failures differ for the caller: a missing window throws, whereas a window that makes
  // no printout has its message shown here and yields null.
  if (m_window == nullptr) throw std::runtime_error(kUnknownPrintErrorText);
  std::unique_ptr<OoPrintout> printout(m_window->CreatePrintout(&info));
  if (!printout) {
    OoMessageBoxRequest request;
    request.id = kMsgPlainText;
    request.text = kCannotPrintText;
    request.buttonKind = -1;
    DisplayMessageBox(request);
    return nullptr;
  }
  return printout;
}

void CVQXBuilderView::PreparePrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) {
  const OoPrintedPage page = LayOutPrintedPage(printout, dc, device);
  m_drawRect = page.drawRect;
  m_headerHeight = page.band;
  m_printPageRect = page.pageRect;
}

int CVQXBuilderView::OnBeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) {
  PreparePrintPage(printout, dc, device);
  printout.SetSelectionOnly(0);
  // PreparePrintPage has to run before this, since pagination and the page count both use the
  // m_printPageRect it stores.
  printout.Paginate(dc, m_printPageRect);
  printout.pageCount = printout.GetPageCount(m_printPageRect);
  // The extra pages count as pages of the job: 3 pages and 1 extra make 4. A negative sum is
  // answered as 0, which OnPrint takes as the sign of no pages.
  return std::max(0, printout.extraPageCount + printout.pageCount);
}

void CVQXBuilderView::OnPrint(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage) {
  // The layout is worked out again for each page, from the device context passed in with that
  // page.
  PreparePrintPage(printout, dc, device);
  if (lastPage == 0) {
    page = 1;
    lastPage = 1;
  }
  std::string title;
  if (const OoShellDocument* document = GetActiveFrameDocument()) title = DocumentTitleOf(*document);
  printout.pageRect = m_printPageRect;
  printout.footerText = FormatPageFooter(false, page, lastPage, lastPage, std::string(), title, FormatFooterDateTime());
  printout.PrintPage(dc, page, m_printPageRect, device.preview);
}

void CVQXBuilderView::OnEndPrinting(OoPrintout& printout) { printout.OnPrintEnd(); }

void CVQXBuilderView::InstallPrintSteps() {
  // One steps object serves all jobs of this view. The installed pointer is a raw one, so the view
  // must take it out before the object goes.
  if (!m_printSteps) m_printSteps = std::make_shared<PrintSteps>(*this);
  SetPrintSteps(m_printSteps.get());
}

void CVQXBuilderView::ReleasePrintSteps() {
  if (!m_printSteps) return;
  // Only this view's steps are taken out; others installed since stay.
  OoPrintSteps* installed = SetPrintSteps(nullptr);
  // SetPrintSteps answers the steps it replaces, so the installed ones are found by taking them
  // out, and put back if they belong to someone else.
  if (installed != m_printSteps.get()) SetPrintSteps(installed);
  m_printSteps.reset();
}

void CVQXBuilderView::RunPrintCommand(int commandId) {
  OoPrintInfo info;
  std::unique_ptr<OoPrintout> printout;
  try {
    printout = OnPreparePrinting(info);
  } catch (const std::runtime_error& error) {
    OoMessageBoxRequest request;
    request.id = kMsgPlainText;
    request.text = error.what();
    request.isError = true;
    DisplayMessageBox(request);
    // After a failure no steps are installed and no job starts; exceptions other than
    // runtime_error pass on to the caller.
    return;
  }
  if (!printout) return;
  InstallPrintSteps();
  const EPrintRun run = commandId == kCmdPrintDirect ? EPrintRun::kDirect : EPrintRun::kWithDialog;
  // m_window can be used without a test here because OnPreparePrinting throws when it is null. The
  // job takes the printout over.
  ShowPrintJobFailure(RunPrinterJob(std::move(printout), std::string(), run, m_host, m_window->PrintsPages(), false));
}

void InstallBuilderView(DesignBuildWindowMaker maker) {
  if (!maker) {
    SetBuilderHostFactory(nullptr);
    return;
  }
  // The factory keeps the maker and calls it for each request, so whatever the maker captured must
  // live as long as the factory is installed.
  SetBuilderHostFactory([maker = std::move(maker)](const OoDesignBuildRequest& request) {
    return std::make_unique<CVQXBuilderView>(request, maker);
  });
}
