#pragma once
// OoGraphColumnsDialog: a page of the "Graph Columns" palette, built in code
// on the empty tool template: "&Clear Points" (2115), "Pop-Out View"
// (32684, not on a pop-out copy), "Color By:" with its list (103), and then
// either the correlation grid of the plottable columns (the "Grid" page,
// grid 2167: a click on a cell plots its column against its row) or the
// "&X axis:" (101) and "&Y axis:" (102) lists (the "Menu" page). The Grid
// page's menu is the matrix grid menu; after one of its commands the page
// and the palette fit the grid again and the plotted pair's cell is chosen
// again. Keys from the view: 107 rewrites the colour-by list, 5234 the axis
// lists, 2201 chooses the plotted pair's cell.
#include "foundation/values/OoRect.h"
#include "ui/toolkit/palettes/OoToolbox.h"

#include <memory>
#include <string>
#include <vector>

class OoMatrix;
class XYScatterGraphData;
template <class M>
class MatrixGrid;
template <class M>
class MatrixTable;

inline constexpr int kGraphColumnsXList = 101;
inline constexpr int kGraphColumnsYList = 102;
inline constexpr int kGraphColumnsColorList = 103;
inline constexpr int kGraphColumnsShowLoess = 104;
inline constexpr int kGraphColumnsRewriteColor = 107;
inline constexpr int kGraphColumnsXLabel = 993;
inline constexpr int kGraphColumnsYLabel = 1099;
inline constexpr int kGraphColumnsClearPoints = 2115;
inline constexpr int kGraphColumnsGrid = 2167;
inline constexpr int kGraphColumnsGridRelayout = 2195;
inline constexpr int kGraphColumnsSelectCell = 2201;
inline constexpr int kGraphColumnsRewriteAxes = 5234;

class OoGraphColumnsDialog : public OoToolDialog {
 public:
  struct Control {
    int id = 0;
    enum Kind : int { kButton, kLabel, kList } kind = kButton;
    std::string text;
    OoRect rect;
  };

  // With a matrix the Grid page, without one the Menu page.
  OoGraphColumnsDialog(OoToolbox* toolbox, wxWindow* parent, std::shared_ptr<XYScatterGraphData> data,
                       std::shared_ptr<OoMatrix> correlations, bool popOut);
  ~OoGraphColumnsDialog() override;

  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;
  std::shared_ptr<OoMenu> GetPageMenu() override;

  // The grid's current cell as (X, Y): its column's and its row's element.
  bool CellToColumns(int& x, int& y) const;
  // The cell of the plotted pair becomes the grid's current cell; without
  // one shown the cell cursor is hidden.
  void SelectGridCell();

  bool HasGrid() const { return m_hasGrid; }
  MatrixGrid<OoMatrix>* GetGrid() const { return m_grid; }
  const std::shared_ptr<MatrixTable<OoMatrix>>& GetTable() const { return m_table; }
  const std::vector<Control>& GetLayout() const { return m_layout; }

 private:
  void Add(int id, Control::Kind kind, std::string text, const OoRect& rect);
  void WriteList(int id, bool withNone, int selected);
  // The page takes the size of its controls and the grid.
  void FitPage();

  std::shared_ptr<XYScatterGraphData> m_data;
  std::shared_ptr<MatrixTable<OoMatrix>> m_table;
  MatrixGrid<OoMatrix>* m_grid = nullptr;
  OoToolbox* m_toolbox;
  bool m_hasGrid;
  OoPoint m_gridCorner{12, 57};
  std::vector<Control> m_layout;
  int m_right = 0;
  int m_bottom = 0;
  std::shared_ptr<OoMenu> m_menu;
};
