#pragma once
// The Ramps mode of the optimization results: one read-only desirability
// ramp per reported criterion at the current solution, and a closing cell
// with the combined desirability, laid out in the grid of cells whose shape
// comes nearest to twice as wide as high. The window copies its picture to
// the clipboard (and on to Word or PowerPoint) and prints it with a footer.
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <memory>
#include <string>

class OoDC;
class OoOptimization;

inline constexpr int kOptiRampHelpId = 11502;
inline constexpr const char* kNoSolutionsText = "No Solutions!";
inline constexpr const char* kNoCriteriaText = "No criteria specified.";

// Columns and rows of the ramp cells.
struct OoRampGrid {
  int columns = 1;
  int rows = 1;
};

// For each column count c from 1 to cells, rows r = ceil(cells / c) and the
// cells' shape a = 2c / r against the area's g = width / height: the score
// is g / a or a / g, whichever is at least 1 (1 when a cell is exactly twice
// as wide as high). The lowest score wins; on a tie the fewer columns.
OoRampGrid ChooseRampGrid(int cells, int width, int height);

// Where cell i (row by row) of the grid is drawn in the area: the area cut
// into equal cells (integer division), each less a tenth of its width and
// height on every side.
OoRect RampCellRect(const OoRect& area, const OoRampGrid& grid, int i);

// The ramps of the optimization's current solution into the area: "No
// Solutions!" alone without solutions, a single "No criteria specified."
// cell without criteria, nothing for an area without width or height.
void DrawOptiRamps(OoDC& dc, const OoRect& area, OoOptimization& optimization);

class OoOptiRampWindow : public OoPrintableWindow, public LBroadcaster {
 public:
  // The solution window's interface and the option block are kept, not
  // used for drawing.
  OoOptiRampWindow(wxWindow* parent, OoInterface* solutionWindow, std::shared_ptr<OoOptimization> optimization,
                   void* options);

  void DrawRamps(OoDC& dc, const OoRect& rect);
  void Draw(OoDC& dc) override;
  bool OnSize(const OoRect& clientRect) override;
  // A right press in the client area: Copy, "Export Graph to Word" and
  // "Export Graph to Powerpoint". Every event is taken.
  int OnMouse(const OoMouseEvent& event) override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return true; }
  bool ExportsAsPicture() override { return true; }
  // The picture of PictureSize as the path's extension says: PDF, EPS, SVG
  // and PNG drawn by cairo, BMP and JPEG played from a recording. Any other
  // extension (the graphs' data files among them) throws with the reason.
  void ExportToFile(int commandId, const std::string& path) override;
  // Copy (57634), 7021 and 7004: the picture onto the clipboard, then for
  // the two exports the Office export. When the clipboard cannot be opened
  // nothing is copied and no export starts.
  void OnViewCommand(int commandId) override;
  // Copy enabled, every other command disabled.
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  // A new choice of the strip: the ramps are drawn again.
  void Notify(const OoPropertyKey& key) override;

  // The size of the copied picture: the graph preferences' custom screen
  // size when it is set, else the client size.
  OoSize PictureSize() const;
  OoOptimization* GetOptimization() const { return m_optimization.get(); }

 private:
  std::shared_ptr<OoOptimization> m_optimization;
  OoInterface* m_solutionWindow;
  void* m_options;
};

class OoOptiRampPrintout : public OoPrintout {
 public:
  explicit OoOptiRampPrintout(OoOptiRampWindow* ramps);

  void PrintPage(OoDC& dc, int page, const OoRect& pageRect, bool preview) override;
  void ToLogical(OoDC& dc, OoRect& rect) override;
  // On a printer only: the footer text centred at the bottom of the band
  // below the page, in Arial two thirds of the band high, smaller in steps
  // of a twentieth while it is wider than the page less 2.
  void DrawFooter(OoDC& dc, const OoRect& pageRect);

 private:
  OoOptiRampWindow* m_ramps;
};
