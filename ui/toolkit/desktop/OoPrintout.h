#pragma once
// OoPrintout: one print job of a printable window. The print driver makes it
// through the window's CreatePrintout, calls SetSelectionOnly (0), Paginate
// and GetPageCount, and then, for every page from 1 to pageCount +
// extraPageCount, sets pageRect and footerText and calls PrintPage. The
// driver deletes the printout through this base.
//
// Two drivers exist: the printer's (a wxPrintout adapter,
// ui/toolkit/wx/WxPrintoutAdapter.h) and PrintToPdfFile, which runs the same
// calls on the pages of a PDF file. Both go through the installed print
// steps (SetPrintSteps: the program's main view lays out the page and writes
// the footer), else through the plain steps below.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class OoDC;
class OoPrintableWindow;

// What the driver knows of the job when it asks for a printout.
struct OoPrintInfo {
  bool preview = false;
  // The pages asked for; 0 and 0: all of them.
  int fromPage = 0;
  int toPage = 0;
  bool selectionOnly = false;
};

// The cells a selection-only printout prints (columns and rows, exclusive
// right and bottom).
struct OoPrintSelection {
  OoRect cells;
};

class OoPrintout {
 public:
  // The name is not kept.
  OoPrintout(OoPrintableWindow* window, const std::string& name);
  virtual ~OoPrintout() = default;
  OoPrintout(const OoPrintout&) = delete;
  OoPrintout& operator=(const OoPrintout&) = delete;

  // True for graph printouts.
  virtual bool IsGraphPrintout() { return false; }
  // Text printouts lay their content out as lines per page.
  virtual std::vector<OoStringArray> BuildPageTexts(OoDC& dc, const OoRect& rect);
  // Called before the pages are counted.
  virtual void Paginate(OoDC& dc, const OoRect& rect);
  virtual int GetPageCount(const OoRect& rect);
  // Draws page (from 1) into pageRect.
  virtual void PrintPage(OoDC& dc, int page, const OoRect& pageRect, bool preview) = 0;
  // Converts the printable rectangle from device to logical units.
  virtual void ToLogical(OoDC& dc, OoRect& rect);
  virtual void DrawTitle(OoDC& dc, const OoRect& rect);
  virtual bool HasSelection() { return false; }
  virtual OoPrintSelection* GetSelection() { return &selectionRect; }
  // The base has no selection to print: it clears selectionOnly.
  virtual void SetSelectionOnly(int on);
  virtual void OnPrintEnd() {}

  std::uint8_t selectionOnly = 0;
  std::vector<OoStringArray> pageTexts;
  int userInts[3] = {0, 0, 0};
  int extraPageCount = 0;
  int pageCount = 0;
  std::int64_t userValues[5] = {0, 0, 0, 0, 0};
  OoRect pageRect;
  std::string footerText;
  OoPrintableWindow* window = nullptr;
  OoPrintSelection selectionRect;
};

// The footer of a page: "page N of M", and "  for VIEW of DOCUMENT" when a
// view is named, then two blanks and the date when one is given.
std::string FormatPrintFooter(int page, int total, const std::string& view = {}, const std::string& document = {},
                              const std::string& date = {});

// The driver's first steps on a printout: SetSelectionOnly (0), Paginate on
// the printable rectangle, pageCount from GetPageCount. Answers the pages to
// print: pageCount + extraPageCount, never below 0.
int PreparePrintout(OoPrintout& printout, OoDC& dc, const OoRect& printable);
// Sets pageRect and footerText of one page, then PrintPage.
void PrintPrintoutPage(OoPrintout& printout, OoDC& dc, int page, int total, const OoRect& rect, bool preview,
                       const std::string& footer);

// The page a driver prints on: its printable area in device units, the
// device's resolution and what the job was asked for.
struct OoPrintDevice {
  OoRect printable;
  OoSize pixelsPerInch{72, 72};
  bool preview = false;
  OoPrintInfo info;
};

// The steps of a print job that the program installs; the drivers call
// BeginPrinting once before the pages are counted and PrintPage for every
// page from 1 to the page BeginPrinting answered, then EndPrinting.
class OoPrintSteps {
 public:
  virtual ~OoPrintSteps() = default;
  // Lays the printout out on the device; answers the last page to print
  // (0: nothing).
  virtual int BeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) = 0;
  virtual void PrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage) = 0;
  virtual void EndPrinting(OoPrintout& printout) { printout.OnPrintEnd(); }
};

// Installs the steps (null: the plain ones) and answers those before; the
// caller keeps them alive while installed.
OoPrintSteps* SetPrintSteps(OoPrintSteps* steps);
// The installed steps, else the plain ones: PreparePrintout on the printable
// area, and every page printed there with the footer FormatPrintFooter (page,
// last page).
OoPrintSteps& GetPrintSteps();

// Margins of a PDF page on every side, in points.
inline constexpr int kPdfPageMargin = 36;

// Prints every page of the printout into a PDF file of pages of the size
// (points); each page's rectangle is the page inside kPdfPageMargin, its
// footer FormatPrintFooter (page, total). The file is written to a temporary
// file beside the target and renamed over it only when every page was
// drawn: any failure leaves no file (or the old one), answers false and says
// what failed in error. A printout's exception passes on, with no file left.
bool PrintToPdfFile(OoPrintout& printout, const std::string& path, const OoSize& pageSize,
                    std::string* error = nullptr);
// The same for a window's own printout (CreatePrintout, deleted after); a
// window without one answers false with "Cannot print from this view!".
bool PrintWindowToPdfFile(OoPrintableWindow& window, const std::string& path, const OoSize& pageSize,
                          std::string* error = nullptr);
