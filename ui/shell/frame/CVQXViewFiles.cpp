// The main view's file exchange (export, export special, import) and its
// print job: the file names, the streams, the file errors, the page layout
// and the footer.
#include "design/object/OoDesign.h"
#include "document/files/ExportStreamFactory.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/study/OoNodeTree.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/io/OoStream.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoExportStream.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/MainViewPageLayout.h"
#include "ui/shell/frame/ViewPrintSteps.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/desktop/PrinterJobs.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The nodes whose windows may export a picture.
constexpr std::array<int, 10> kGraphExportKinds = {4, 7, 8, 12, 15, 16, 21, 30, 38, 39};
constexpr const char* kPictureFilterTexts =
    "PNG image,Encapsulated PostScript,Scalable Vector Graphics,Portable Document Format,"
    "TIFF image,GIF image,Windows BMP image,JPEG image";
// The kinds the picture export writes (an enhanced metafile has no form here).
constexpr const char* kPictureFilterPatterns = "*.png,*.eps,*.svg,*.pdf,*.tif,*.gif,*.bmp,*.jpg";
// The graph's data files, offered after the pictures by the windows that write them.
constexpr const char* kPictureDataFilterTexts = ",Comma Separated Values File,XML Document";
constexpr const char* kPictureDataFilterPatterns = ",*.csv,*.xml";
constexpr const char* kTextFilterTexts = "Text File,Comma Separated Values File,XML Document";
constexpr const char* kTextFilterPatterns = "*.txt,*.csv,*.xml";
constexpr const char* kPwbFilterText = "PWB Text File";
constexpr const char* kPwbFilterPattern = "*.txt";
// The device mapping of printing: 88 logical units across, 90 down, per inch.
constexpr int kPrintUnitsAcross = 88;
constexpr int kPrintUnitsDown = 90;

bool IsGraphExportKind(int kind) {
  for (int graphKind : kGraphExportKinds)
    if (graphKind == kind) return true;
  return false;
}

void ShowFileError(int messageId, const std::string& path, const std::string& reason) {
  QueueMessage(messageId, path, reason);
  ShowQueuedError();
}

// Writes the target through a disk stream on a temporary file beside it,
// renamed over it only when write and the close went well; any failure is
// reported once with message 168 and leaves the target as it was.
void WriteThroughTemporary(const std::string& target, const std::function<void(OoDiskStream& disk)>& write) {
  bool reported = false;
  try {
    const bool written = WriteFileReplacing(target, [&](const std::string& temporary) {
      OoDiskStream disk{OoFileName(temporary)};
      if (!disk.OpenForWrite()) throw XFileError(XFileError::kNotOpen);
      write(disk);
      if (!disk.Close()) throw XFileError(XFileError::kCloseError);
      return true;
    });
    if (!written) {
      reported = true;
      ShowFileError(kMsgCannotWrite, target, GetFileErrorText(XFileError::kNotOpen));
    }
  } catch (const std::exception& error) {
    if (!reported) ShowFileError(kMsgCannotWrite, target, error.what());
  }
}

// The page set-up the Page Setup command kept; none before its first OK.
OoPageGeometry CurrentPageGeometry() {
  const OoPageSettings& settings = GetPageSettings();
  OoPageGeometry page;
  if (settings.accepted) {
    page.paper = settings.paper;
    page.margins = settings.margins;
    page.minimumMargins = settings.minimumMargins;
  }
  return page;
}

}  // namespace

// ---------------------------------------------------------------- names

std::string CVQXView::GetNodeCaption() const {
  const std::shared_ptr<OoNode>& node = GetDocument().GetNodeTree().GetCurrentNode();
  if (node == nullptr) return {};
  const int mode = m_currentView != nullptr ? m_currentView->GetMode() : 0;
  return MakeNodeCaption(*node, mode);
}

std::string CVQXView::GetDocumentTitle() const { return DocumentTitleOf(m_document); }

std::string CVQXView::GetDefaultExportName() const {
  return MakeDefaultExportName(GetNodeCaption(), GetDocumentTitle());
}

// ---------------------------------------------------------------- files

void CVQXView::OnExportToFile() {
  OoView* view = m_currentView;
  if (view == nullptr) return;
  const std::string name = GetDefaultExportName();
  OoPrintableWindow* window = view->GetWindow();
  if (IsGraphExportKind(m_nodeId.GetKind()) && window != nullptr && window->ExportsAsPicture()) {
    const bool data = window->ExportsPictureData();
    const std::string texts = std::string(kPictureFilterTexts) + (data ? kPictureDataFilterTexts : "");
    const std::string patterns = std::string(kPictureFilterPatterns) + (data ? kPictureDataFilterPatterns : "");
    OoFileName chosen;
    if (!AskSaveFileName(chosen, name, texts, patterns)) return;
    try {
      OoCommandArgument argument;
      argument.path = chosen.GetPath();
      view->OnCommandWithArgument(kCmdExportToFile, argument);
    } catch (const std::exception& error) {
      ShowFileError(kMsgCannotWrite, chosen.GetPath(), error.what());
    }
    return;
  }
  OoFileName chosen;
  if (!AskSaveFileName(chosen, name, kTextFilterTexts, kTextFilterPatterns)) return;
  // The stream of the target's extension, though the bytes go to a
  // temporary name first.
  const std::string extension = chosen.GetExtension(true);
  WriteThroughTemporary(chosen.GetPath(), [&](OoDiskStream& disk) {
    std::unique_ptr<OoExportStream> stream = CreateExportStream(disk, extension, false);
    OoCommandArgument argument;
    argument.exportStream = stream.get();
    view->OnCommandWithArgument(kCmdExportToFile, argument);
  });
}

void CVQXView::OnExportSpecialToFile() {
  OoView* view = m_currentView;
  if (view == nullptr) return;
  OoFileName chosen;
  if (!AskSaveFileName(chosen, GetDefaultExportName(), kPwbFilterText, kPwbFilterPattern)) return;
  WriteThroughTemporary(chosen.GetPath(), [&](OoDiskStream& disk) {
    disk.SetSeparator(OoStream::kSeparatorTab);
    OoDelimitedStream delimited(&disk);
    OoCommandArgument argument;
    argument.exportStream = &delimited;
    view->OnCommandWithArgument(kCmdExportSpecial, argument);
  });
}

void CVQXView::OnImportFromFile() {
  OoView* view = m_currentView;
  if (view == nullptr) return;
  OoFileName chosen;
  if (!ShowFileDialog(chosen, std::string(), {"Text File", "Comma Separated Values File"}, {"*.txt", "*.csv"},
                      "All Files", std::string()))
    return;
  const std::string path = chosen.GetPath();
  try {
    // A file that cannot be opened is reported before the view reads.
    {
      OoDiskStream probe(chosen);
      if (!probe.OpenForRead()) throw XFileError(XFileError::kNotOpen);
      probe.Close();
    }
    OoDiskStream disk(chosen);
    disk.SetSeparator(chosen.GetExtension(true) == "csv" ? OoStream::kSeparatorList : OoStream::kSeparatorTab);
    OoCommandArgument argument;
    argument.fileStream = &disk;
    view->OnCommandWithArgument(kCmdImportFromFile, argument);
  } catch (const XFileError& error) {
    ShowFileError(kMsgCannotRead, path, error.what());
  }
}

// ---------------------------------------------------------------- printing

class CVQXView::MainViewPrintSteps : public ViewPrintSteps<CVQXView> {
 public:
  using ViewPrintSteps::ViewPrintSteps;
};

void CVQXView::InstallPrintSteps() {
  if (!m_printSteps) m_printSteps = std::make_shared<MainViewPrintSteps>(*this);
  SetPrintSteps(m_printSteps.get());
}

void CVQXView::ReleasePrintSteps() {
  if (!m_printSteps) return;
  // Only this view's steps are taken out; others installed since stay.
  OoPrintSteps* installed = SetPrintSteps(nullptr);
  if (installed != m_printSteps.get()) SetPrintSteps(installed);
  m_printSteps.reset();
}

std::unique_ptr<OoPrintout> CVQXView::OnPreparePrinting(OoPrintInfo& info) {
  if (m_currentView == nullptr || m_currentView->GetWindow() == nullptr)
    throw std::runtime_error(kUnknownPrintErrorText);
  std::unique_ptr<OoPrintout> printout(m_currentView->GetWindow()->CreatePrintout(&info));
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

OoPrintedPage LayOutPrintedPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) {
  // The printer's mapping: 88 by 90 logical units to the inch.
  if (dc.HasBackEnd())
    if (OoDeviceContext* context = dc.BackEnd().GetHandle()) {
      context->SetMapMode(kMapAnisotropic);
      context->SetWindowExtent(OoSize{kPrintUnitsAcross, kPrintUnitsDown});
      context->SetViewportExtent(device.pixelsPerInch);
    }
  // The draw rectangle inside the printable area, in the printout's own
  // units; the band under the page.
  const OoRect& area = device.printable;
  OoRect draw = ComputeDrawRect(OoSize{area.Width(), area.Height()}, CurrentPageGeometry());
  draw = OoRect{draw.left + area.left, draw.top + area.top, draw.right + area.left, draw.bottom + area.top};
  printout.ToLogical(dc, draw);
  OoPrintedPage page;
  page.drawRect = draw;
  page.band = FooterBandHeight(draw);
  page.pageRect = OoRect{draw.left, draw.top, draw.right, draw.bottom - page.band};
  return page;
}

std::string DocumentTitleOf(const OoShellDocument& document) {
  if (const auto* adapter = dynamic_cast<const CVQXDoc*>(&document)) {
    if (!adapter->GetTitle().empty()) return adapter->GetTitle();
  }
  return document.GetPathName();
}

void CVQXView::PreparePrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) {
  const OoPrintedPage page = LayOutPrintedPage(printout, dc, device);
  m_drawRect = page.drawRect;
  m_footerBand = page.band;
  m_printPageRect = page.pageRect;
}

int CVQXView::OnBeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) {
  PreparePrintPage(printout, dc, device);
  printout.SetSelectionOnly(0);
  const OoPrintInfo& info = device.info;
  m_rangeChosen = !info.selectionOnly && (info.fromPage != 0 || info.toPage != 0);
  if (info.selectionOnly) printout.SetSelectionOnly(1);
  printout.Paginate(dc, m_printPageRect);
  printout.pageCount = printout.GetPageCount(m_printPageRect);
  const int last = printout.extraPageCount + printout.pageCount;
  if (m_rangeChosen) return std::min(info.toPage, last);
  return std::max(0, last);
}

void CVQXView::OnPrint(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage) {
  PreparePrintPage(printout, dc, device);
  if (lastPage == 0) {
    page = 1;
    lastPage = 1;
  }
  const std::string footer =
      FormatPageFooter(m_rangeChosen, page, lastPage, printout.extraPageCount + printout.pageCount, GetNodeCaption(),
                       GetDocumentTitle(), FormatFooterDateTime());
  // The printout's own page rectangle: in preview a 400 square less the
  // margins beyond the printer's minimum, in the same shares as the draw
  // rectangle; when printing the page rectangle.
  printout.pageRect = device.preview ? ComputeDrawRect(OoSize{400, 400}, CurrentPageGeometry()) : m_printPageRect;
  printout.footerText = footer;
  printout.PrintPage(dc, page, m_printPageRect, device.preview);
}

void CVQXView::OnEndPrinting(OoPrintout& printout) { printout.OnPrintEnd(); }

bool CVQXView::UpdatePrintCommand(OoCommandUpdate& state) {
  if (state.id < kCmdPageSetupPrint || state.id > kCmdPrintPreview) return false;
  OoPrintableWindow* window = m_currentView != nullptr ? m_currentView->GetWindow() : nullptr;
  // The preview shows whatever the window prints, pages or one picture.
  state.enabled = window != nullptr && window->CanPrint();
  return true;
}

void CVQXView::RunPrintCommand(int commandId) {
  OoPrintInfo info;
  info.preview = commandId == kCmdPrintPreview;
  std::unique_ptr<OoPrintout> printout;
  try {
    printout = OnPreparePrinting(info);
  } catch (const std::runtime_error& error) {
    OoMessageBoxRequest request;
    request.id = kMsgPlainText;
    request.text = error.what();
    request.isError = true;
    DisplayMessageBox(request);
    return;
  }
  if (!printout) return;
  InstallPrintSteps();
  OoPrintableWindow* window = m_currentView->GetWindow();
  const bool pages = window->PrintsPages();
  const bool selection = pages && printout->HasSelection();
  const EPrintRun run = commandId == kCmdPrintPreview  ? EPrintRun::kPreview
                        : commandId == kCmdPrintDirect ? EPrintRun::kDirect
                                                       : EPrintRun::kWithDialog;
  ShowPrintJobFailure(RunPrinterJob(std::move(printout), GetNodeCaption(), run, GetWindow(), pages, selection));
}
