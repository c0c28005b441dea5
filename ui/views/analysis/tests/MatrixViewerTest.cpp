// The matrix toolboxes: the colour scale, the table over the three matrix
// kinds, the legend, the commands of the page menu and the palette on the
// screen.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoGraphColumnMatrixPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/WindowNotificationKeys.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/analysis/matrices/MatrixCellColor.h"
#include "ui/views/analysis/matrices/MatrixGrid.h"
#include "ui/views/analysis/matrices/MatrixGridMenu.h"
#include "ui/views/analysis/matrices/MatrixTable.h"
#include "ui/views/analysis/matrices/MatrixToolbox.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <armadillo>
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/minifram.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::KeepPicture;

// The two ends of the scale, and black for plain text and impossible values. No table below is
// handed these colours, so a test expecting red or blue from a table also pins the colours it uses
// by itself.
constexpr OoColor kRed{255, 0, 0};
constexpr OoColor kBlue{0, 0, 255};
constexpr OoColor kBlack{0, 0, 0};

// Ids run on from firstId in the order of the texts: three texts with firstId 10 get 10, 11 and
// 12. An empty list of texts gives an empty label list.
OoChoiceList Labels(const std::vector<std::string>& texts, int firstId = 0) {
  OoChoiceList labels;
  for (std::size_t i = 0; i < texts.size(); ++i) labels.Add(texts[i], firstId + static_cast<int>(i));
  return labels;
}

// The text and text colour of every cell written.
class ColorRecordingStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  // The format is read at the moment of the call, because the table changes it between cells and a
  // later reading would give the last cell's colours.
  void WriteText(const std::string& text, int, int) override {
    cells.push_back({text, GetFormat().GetTextColor(), GetFormat().GetBackColor()});
  }
  struct Cell {
    std::string text;
    OoColor text_color;
    OoColor back;
  };
  std::vector<Cell> cells;
};

TEST(MatrixCellColorTest, ScaleRunsFromBlueThroughNeutralToRed) {
  // By hand: channel c moves to 254 by c + trunc((254 - c) x f), f = 1 - v
  // above 0 and v + 1 below.
  struct Case {
    OoColor positive;
    double value;
    OoColor expected;
  };
  // The cases keep three outcomes apart: a value a hair beyond 1 still counts as 1, one clearly
  // outside -1 to 1 turns black, and a missing one gets the neutral colour. Zero is neutral too,
  // so the colour alone doesn't tell it from a missing value.
  const Case cases[] = {
      {kRed, 0.5, OoColor(255, 127, 127)},    // 0 + trunc(254 x 0.5) = 127; 255 + trunc(-0.5) = 255
      {kRed, -0.25, OoColor(190, 190, 255)},  // f = 0.75: trunc(190.5) = 190
      {kRed, 1.0, kRed},
      {kRed, -1.0, kBlue},
      {kRed, 0.0, kMatrixNeutralColor},
      {kRed, 1.0 + 1e-13, kRed},  // within 3e-12 of 1
      {kRed, 1.5, kBlack},
      {kRed, -1.5, kBlack},
      {OoColor(255, 255, 255), 0.5, kMatrixNeutralColor},  // a white end is the neutral colour
      {kRed, kMissingValue, kMatrixNeutralColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(MatrixCellColor(c.positive, kBlue, OoValue(c.value)), c.expected);
  }
  // A value holding nothing at all is treated like a missing number.
  EXPECT_EQ(MatrixCellColor(kRed, kBlue, OoValue()), kMatrixNeutralColor);
}

TEST(MatrixTableTest, GridShapesOfTheThreeMatrixKinds) {
  // OoMatrix(3, 5) has 3 columns (model terms) and 5 rows (runs): the grid
  // shows the runs as rows, cell (row r, column c) = Get(c, r).
  auto model = std::make_shared<OoMatrix>(3, 5);
  // The tens give the column and the ones the row, so swapped indices can't go unnoticed: column
  // 2, row 4 holds 24, never 42.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 5; ++r) model->Set(c, r, 10 * c + r);
  MatrixTable<OoMatrix> x(model, {}, {}, true, false);
  EXPECT_EQ(x.GetExtent().columns, 3);
  EXPECT_EQ(x.GetExtent().rows, 5);
  OoValue value;
  x.GetCell(2, 4, value);
  EXPECT_DOUBLE_EQ(value.ToDouble(), 24.0);
  // Column 3 is one past the last, and the table answers with a missing value.
  x.GetCell(3, 0, value);
  EXPECT_TRUE(IsMissing(value.ToDouble()));

  // arma 3 x 5: 3 grid rows, 5 grid columns, cell (r, c) = m(r, c).
  auto arma = std::make_shared<arma::Mat<double>>(3, 5, arma::fill::zeros);
  (*arma)(2, 4) = 7.5;
  // Armadillo takes the row first and GetCell the column first, so the element stored at (2, 4) is
  // read back as (4, 2).
  MatrixTable<arma::Mat<double>> z(arma, {}, {}, true, true);
  EXPECT_EQ(z.GetExtent().columns, 5);
  EXPECT_EQ(z.GetExtent().rows, 3);
  z.GetCell(4, 2, value);
  EXPECT_DOUBLE_EQ(value.ToDouble(), 7.5);

  // A table without a matrix is a valid empty one: no rows or columns, missing values on reading,
  // and a write that is still answered with true.
  MatrixTable<arma::Mat<float>> none(nullptr, {}, {}, true, true);
  EXPECT_EQ(none.GetExtent().columns, 0);
  EXPECT_EQ(none.GetExtent().rows, 0);
  none.GetCell(0, 0, value);
  EXPECT_TRUE(IsMissing(value.ToDouble()));
  EXPECT_TRUE(none.SetCell(0, 0, OoValue(3.0)));
}

TEST(MatrixTableTest, LabelsAreCutAndUntitledAndWideRowLabelsCountForNothing) {
  auto m = std::make_shared<arma::Mat<double>>(3, 2, arma::fill::zeros);
  // Three rows get two labels and two columns get one, so the last row and the last column have
  // none. The column label has 16 characters, of which 14 are kept.
  MatrixTable<arma::Mat<double>> table(m, Labels({"A", "BB"}), Labels({"ABCDEFGHIJKLMNOP"}), true, true);
  OoStringArray lines;
  table.GetColumnHeader(0, lines);
  EXPECT_EQ(lines.at(0), "ABCDEFGHIJKLMN");
  table.GetColumnHeader(1, lines);
  EXPECT_EQ(lines.at(0), "Untitled");
  table.GetRowHeader(2, lines);
  EXPECT_EQ(lines.at(0), "Untitled");

  // Ten units a character: the widest row label under 400 is "Untitled" (80).
  const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  const OoSize plain = table.GetHeaderExtent(measure);
  EXPECT_EQ(plain.width, 80);
  // The height comes from the length of the longest column heading after the cut: 14 characters at
  // 10 units make 140, not 160.
  EXPECT_EQ(plain.height, 140);
  // All three rows are labelled here, so no "Untitled" widens the header. The label of 45
  // characters measures 450 and is left out altogether, not trimmed to the limit, so "BB" with 20
  // decides.
  MatrixTable<arma::Mat<double>> wide(m, Labels({"A", "BB", std::string(45, 'W')}), Labels({"ABCDEFGHIJKLMNOP"}), true,
                                      true);
  EXPECT_EQ(wide.GetHeaderExtent(measure).width, 20);  // the 450-unit label counts for nothing
  MatrixTable<arma::Mat<double>> narrow(m, Labels({"A", "BB", "C"}), Labels({"ABCDEFGHIJKLMNOP"}), true, true);
  EXPECT_EQ(narrow.GetHeaderExtent(measure).width, 20);
}

TEST(MatrixTableTest, ThresholdColoursTheNumbersAndHeadingsOnlyInExportMode) {
  auto m = std::make_shared<arma::Mat<double>>(1, 3);
  (*m)(0, 0) = 0.7;
  (*m)(0, 1) = -0.7;
  (*m)(0, 2) = 0.3;
  MatrixTable<arma::Mat<double>> table(m, Labels({"r"}), Labels({"a", "b", "c"}), true, true);
  // Right and bottom are exclusive: three columns of one row.
  const OoRect all{0, 0, 3, 1};
  {
    // Without a threshold the numbers stay black, whatever their size.
    ColorRecordingStream stream;
    table.Write(stream, all);
    ASSERT_EQ(stream.cells.size(), 3u);
    for (const auto& cell : stream.cells) EXPECT_EQ(cell.text_color, kBlack);
    EXPECT_EQ(stream.cells[0].text, "0.700");
  }
  // The magnitude is compared and the sign picks the colour: 0.7 turns red, -0.7 blue, and 0.3
  // stays black.
  table.SetThreshold(0.5);
  ColorRecordingStream stream;
  table.Write(stream, all);
  ASSERT_EQ(stream.cells.size(), 3u);
  EXPECT_EQ(stream.cells[0].text_color, kRed);
  EXPECT_EQ(stream.cells[1].text_color, kBlue);
  EXPECT_EQ(stream.cells[2].text_color, kBlack);

  // Headings are written only with the export mode ("Copy With Headings"
  // and exports), never for "Copy" or painting.
  EXPECT_EQ(testsupport::SplitReportLines(testsupport::WriteTabText(table)).size(), 1u);
  // The mode is kept in the table and would add headings to later writes as well, so it is
  // switched off right after the text is taken.
  table.SetExportMode(true);
  const auto lines = testsupport::SplitReportLines(testsupport::WriteTabText(table));
  table.SetExportMode(false);
  ASSERT_EQ(lines.size(), 2u);
  // The leading tab is the empty corner above the row labels.
  EXPECT_EQ(lines[0], "\ta\tb\tc");
  EXPECT_EQ(lines[1], "r\t0.7\t-0.7\t0.3");  // text copies keep the numbers whole
}

TEST(MatrixTableTest, ColoursModeWritesColoursAndMissingCellsPale) {
  auto m = std::make_shared<arma::Mat<double>>(1, 2);
  (*m)(0, 0) = 0.5;
  (*m)(0, 1) = kMissingValue;
  // The first flag, false here, selects colours instead of values; both label lists may be empty.
  MatrixTable<arma::Mat<double>> table(m, {}, {}, false, true);
  ColorRecordingStream stream;
  table.Write(stream, {0, 0, 2, 1});
  ASSERT_EQ(stream.cells.size(), 2u);
  EXPECT_EQ(stream.cells[0].back, OoColor(255, 127, 127));
  // Text and background share one colour, so a number written into the cell would not be visible.
  EXPECT_EQ(stream.cells[0].text_color, OoColor(255, 127, 127));
  EXPECT_EQ(stream.cells[1].back, kMatrixNeutralColor);
  EXPECT_EQ(stream.cells[1].text, "");  // "X" only on the screen
}

TEST(MatrixLegendTest, MarkerAndText) {
  // Bar 5..45, centre 25: right half 20, left half 20, 2 in from each end.
  const OoMatrixLegendBar bar = MatrixLegendBarIn(OoRect{0, 0, 300, 40});
  EXPECT_EQ(bar.left, 5);
  EXPECT_EQ(bar.right, 45);
  EXPECT_EQ(bar.top, 5);
  EXPECT_EQ(bar.bottom, 20);
  struct Case {
    double v;
    int x;
  };
  // The marker sits at 25 + 18v, as the half width of 20 loses 2 at the end: 0.5 gives 25 + 9 = 34
  // and -1 gives 7. A value as small as 1e-13 stays on the centre.
  for (const Case c : {Case{1, 43}, Case{0, 25}, Case{-1, 7}, Case{0.5, 34}, Case{1e-13, 25}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(MatrixLegendMarkerX(bar, c.v), c.x);
  }
  EXPECT_EQ(MatrixLegendText(kMissingValue), "Correlation: Undefined");
  EXPECT_EQ(MatrixLegendText(0.5), "Correlation: 0.50");
}

TEST(MatrixGridMenuTest, ItemsByGridAndColours) {
  struct Case {
    int grid;
    bool colors;
    std::vector<int> keys;
  };
  // Key 7023 is in all four menus, 7022 is added only where colours are on, and 7005 leads only in
  // the graph columns menu. The comparison covers the order as well.
  const Case cases[] = {
      {2177, false, {7023}},             // X
      {2200, false, {7023}},             // VarCov
      {2173, true, {7023, 7022}},        // correlation
      {2167, true, {7005, 7023, 7022}},  // graph columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const auto menu = BuildMatrixGridMenu(c.grid, c.colors, nullptr);
    std::vector<int> keys;
    for (const auto& item : menu->GetItems()) keys.push_back(item.key);
    EXPECT_EQ(keys, c.keys);
  }
  // The doubled ampersand is menu notation for one that is shown, where a single one would mark
  // the next letter as the shortcut.
  EXPECT_EQ(BuildMatrixGridMenu(2167, true, nullptr)->GetItems().front().text, "Select Rows && Columns...");
}

// ---------------------------------------------------------------- on the screen

class MatrixWindowTest : public ::testing::Test {
 protected:
  // Tests here read pixels from the screen, so the frame has to be really visible before a toolbox
  // is opened over it.
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "matrix", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(300, 200);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  // The frame goes away only while events are processed, so the pump lets that happen before the
  // next test puts its window in the same place.
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return false; }, 30);
  }

  // Shows the toolbox clear of the 300 by 200 frame at the screen's origin, so that neither covers
  // the other when pixels are read. The first pump waits for the window to appear; the second
  // gives it time to paint, since being shown doesn't mean being drawn.
  template <class M>
  void ShowClear(MatrixToolbox<M>& toolbox) {
    toolbox.Place();
    toolbox.Show();
    toolbox.MoveTo(OoPoint{500, 300});
    PumpUntil([&toolbox] { return toolbox.GetFrame() != nullptr && toolbox.GetFrame()->IsShownOnScreen(); });
    PumpUntil([] { return false; }, 200);
  }

  // Copies what the screen shows at the window's place, including anything lying over it. Callers
  // therefore have to move the window clear and let it paint first.
  static wxImage ClientImage(wxWindow& window) {
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    const wxSize size = window.GetClientSize();
    wxScreenDC screen;
    wxBitmap bitmap(size.x, size.y, 24);
    {
      // The memory DC lives in a block of its own so that it releases the bitmap before the
      // conversion; wxWidgets doesn't allow a bitmap to be used elsewhere while a DC holds it.
      wxMemoryDC memory(bitmap);
      memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
  }

  // The position is in client coordinates, since the images start at the client area's corner.
  static OoColor PixelAt(const wxImage& image, const wxPoint& at) {
    return OoColor(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
  }

  static std::string KeepPng(const wxImage& image, const std::string& name) {
    // wxImage can't write PNG until a handler is registered. It owns the handlers it is given, so
    // one is added only if none is there.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    KeepPicture(path);
    return path;
  }

  // The grid drawn as it paints, kept as a PNG: a palette shown after
  // another at the same place does not always read back from the screen.
  static std::string KeepDrawn(OoWindow& window, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    cairo_surface_t* drawn = DrawWindowToImage(window, window.GetClientSize());
    // An empty path tells the caller that there was no drawing.
    if (drawn == nullptr) return {};
    cairo_surface_write_to_png(drawn, path.c_str());
    // The surface belongs to the caller and is released once it has been written.
    cairo_surface_destroy(drawn);
    KeepPicture(path);
    return path;
  }

  wxFrame* m_frame = nullptr;
};

// Makes a new matrix on each call, because the toolbox that asks for one takes ownership of it.
// The 0.5 off the diagonal gives the colour (255, 127, 127), and the ones on it pure red.
std::unique_ptr<arma::Mat<double>> Correlation() {
  auto m = std::make_unique<arma::Mat<double>>(2, 2);
  *m = {{1.0, 0.5}, {0.5, 1.0}};
  return m;
}

TEST_F(MatrixWindowTest, CorrelationPageInColoursThenValues) {
  int made = 0;
  // The maker counts its calls, which shows when the toolbox asks for its matrix and whether it
  // keeps the one it got.
  MatrixToolbox<arma::Mat<double>> toolbox(m_frame, 32008, " Correlation Matrix of Regression Coefficients", false,
                                           [&made] {
                                             ++made;
                                             return Correlation();
                                           });
  MatrixDialog<arma::Mat<double>>* page =
      toolbox.AddMatrixPage(Labels({"A", "B"}), Labels({"A", "B"}), 32685, 2173, true, false, "Correlation");
  ShowClear(toolbox);
  ASSERT_NE(page->GetGrid(), nullptr);
  EXPECT_EQ(made, 1);
  MatrixGrid<arma::Mat<double>>& grid = *page->GetGrid();
  wxWindow* peer = grid.GetPeer();
  ASSERT_NE(peer, nullptr);
  // Off the current cell (0, 0), whose colour box lies over it: to (1, 1).
  grid.Controller().MoveCursorTo({1, 1});
  // The repaint after the cursor move must be done before the screen is copied, or the box would
  // still hide the colour of cell (0, 0).
  PumpUntil([] { return false; }, 100);

  const wxImage colours = ClientImage(*peer);
  KeepPng(colours, "matrix-correlation-colours");
  const OoGridLayout& layout = grid.Controller().GetLayout();
  auto centre = [&layout](int column, int row) {
    const OoRect r = layout.GetCellRect(column, row);
    return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  EXPECT_EQ(PixelAt(colours, centre(1, 0)), OoColor(255, 127, 127));
  EXPECT_EQ(PixelAt(colours, centre(0, 1)), OoColor(255, 127, 127));
  EXPECT_EQ(PixelAt(colours, centre(0, 0)), OoColor(255, 0, 0));
  // The legend strip: its bar's left half runs from blue.
  const OoMatrixLegendBar bar = MatrixLegendBarIn(OoRect{0, layout.bounds.bottom, 100, layout.bounds.bottom + 40});
  // The point is 17 pixels left of the bar's centre, out of a half width of 20, so it stands for
  // about -0.85. By the scale of the cells that gives a red of trunc(254 x 0.15) = 38; the loose
  // limits leave room for drawing differences.
  const OoColor legendLeft = PixelAt(colours, wxPoint(bar.left + 3, bar.top + 7));
  EXPECT_LT(legendLeft.Red(), 80);
  EXPECT_GT(legendLeft.Blue(), 200);

  // "Toggle Values/Colors" chosen from the page menu.
  ASSERT_NE(toolbox.GetFrame(), nullptr);
  const std::shared_ptr<OoMenu> menu = page->GetPageMenu();
  // Command ids are handed out by the menu, so the item is looked up by its key. If it isn't
  // there, the -1 stops the test below.
  int toggleId = -1;
  for (const auto& item : menu->GetItems())
    if (item.key == kCommandToggleMatrixColors) toggleId = item.commandId;
  ASSERT_GT(toggleId, 0);
  // The event goes in through the toolbox frame, as a real choice would, so the way from the frame
  // to the page is tested along with the command.
  wxCommandEvent choose(wxEVT_MENU, ToMenuItemId(toggleId));
  toolbox.GetFrame()->GetEventHandler()->ProcessEvent(choose);
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(page->GetMatrixTable()->ShowsValues());
  // The legend explains colours only, so its strip disappears with them.
  EXPECT_EQ(grid.Controller().GetFooterHeight(), 0);
  // The resized palette does not read back from the screen under Xvfb: the
  // grid is drawn as it paints.
  const std::string valuesPng = KeepDrawn(grid, "matrix-correlation-values");
  ASSERT_FALSE(valuesPng.empty());
  // Reading a PNG needs the handler as much as writing one. KeepDrawn writes through cairo and
  // doesn't register it.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  const wxImage values(wxString::FromUTF8(valuesPng), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(values.IsOk());
  // The number is drawn in the cell: dark pixels on its white.
  const OoRect cell = grid.Controller().GetLayout().GetCellRect(1, 0);
  // Counts pixels with a red part below 100. More than ten of them mean that digits were drawn,
  // without depending on the font's exact shapes.
  int dark = 0;
  for (int x = cell.left; x < cell.right; ++x)
    for (int y = cell.top; y < cell.bottom; ++y)
      if (PixelAt(values, wxPoint(x, y)).Red() < 100) ++dark;
  EXPECT_GT(dark, 10);
  OoValue shown;
  page->GetMatrixTable()->GetCell(1, 0, shown);
  EXPECT_EQ(page->GetMatrixTable()->GetNumberFormat().Format(shown.ToDouble()), "0.500");

  // The maker ran once over two showings.
  toolbox.Hide();
  toolbox.Show();
  EXPECT_EQ(made, 1);
}

TEST_F(MatrixWindowTest, AMakerGivingNothingIsAskedAgain) {
  int asked = 0;
  // The first call returns nothing and the second a matrix. A null result isn't remembered as the
  // answer, so the next Show asks again, whereas a matrix once received is kept.
  MatrixToolbox<OoMatrix> toolbox(m_frame, 32004, "X matrix", false, [&asked] {
    ++asked;
    return asked < 2 ? nullptr : std::make_unique<OoMatrix>(2, 3);
  });
  toolbox.AddMatrixPage({}, Labels({"Intercept", "A"}), 2176, 2177, false, true, "X");
  // No pixels are read in this test, so a plain Show is enough.
  toolbox.Show();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(toolbox.GetMatrix(), nullptr);
  toolbox.Hide();
  toolbox.Show();
  EXPECT_EQ(asked, 2);
  ASSERT_NE(toolbox.GetMatrix(), nullptr);
  // The second dimension of OoMatrix(2, 3) is the number of runs, which become the grid's rows.
  EXPECT_EQ(toolbox.GetMatrixPage()->GetMatrixTable()->GetExtent().rows, 3);
  OoStringArray corner;
  toolbox.GetMatrixPage()->GetMatrixTable()->GetCornerHeader(corner);
  EXPECT_EQ(corner, OoStringArray{"Run order"});
}

TEST_F(MatrixWindowTest, XPageInValuesAndZShowsWholeNumbers) {
  MatrixToolbox<OoMatrix> x(m_frame, 32004, "X matrix", false, [] {
    auto m = std::make_unique<OoMatrix>(2, 3);
    for (int r = 0; r < 3; ++r) {
      m->Set(0, r, 1.0);
      // Gives the second column the levels -1, 0 and 1, beside an intercept column of ones.
      m->Set(1, r, r - 1.0);
    }
    return m;
  });
  MatrixDialog<OoMatrix>* page =
      x.AddMatrixPage(Labels({"1", "2", "3"}), Labels({"Intercept", "A"}), 2176, 2177, false, true, "X");
  ShowClear(x);
  ASSERT_NE(page->GetGrid(), nullptr);
  // The page was added in values mode, so there is no legend from the start.
  EXPECT_EQ(page->GetGrid()->Controller().GetFooterHeight(), 0);
  KeepDrawn(*page->GetGrid(), "matrix-x-values");

  MatrixToolbox<arma::Mat<float>> z(m_frame, 32005, "Z matrix", false, [] {
    auto m = std::make_unique<arma::Mat<float>>(2, 2, arma::fill::ones);
    return m;
  });
  MatrixDialog<arma::Mat<float>>* zPage = z.AddMatrixPage({}, {}, 2197, 2198, true, true, "Z");
  z.Show();
  OoValue one;
  zPage->GetMatrixTable()->GetCell(0, 0, one);
  // The Z page formats without decimals, unlike the correlation page, where 0.5 reads "0.500".
  EXPECT_EQ(zPage->GetMatrixTable()->GetNumberFormat().Format(one.ToDouble()), "1");
}

TEST_F(MatrixWindowTest, ThresholdInColoursSwitchesToValuesAndCancelChangesNothing) {
  MatrixToolbox<arma::Mat<double>> toolbox(m_frame, 32008, "Correlation", false, Correlation);
  MatrixDialog<arma::Mat<double>>* page = toolbox.AddMatrixPage({}, {}, 32685, 2173, true, false, "Correlation");
  ShowClear(toolbox);
  auto& table = *page->GetMatrixTable();

  // Notify opens a modal dialog and doesn't return until it is closed, so the answer has to be
  // queued beforehand; it then runs inside the dialog's own event loop.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    Click(FindButton(box, "Cancel"));
  });
  page->Notify(OoPropertyKey(kCommandMatrixThreshold, 0));
  // Cancel leaves both the display mode and the missing threshold as they were.
  EXPECT_FALSE(table.ShowsValues());
  EXPECT_TRUE(IsMissing(table.GetThreshold()));

  std::string title;
  wxTheApp->CallAfter([&title] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    // Copied while the dialog is still open, because it is checked only after Notify has returned.
    title = box->GetTitle().utf8_string();
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, 994));
    ASSERT_NE(edit, nullptr);
    edit->SetValue("0.6");
    Click(FindButton(box, "OK"));
  });
  page->Notify(OoPropertyKey(kCommandMatrixThreshold, 0));
  EXPECT_EQ(title, "Highlight Threshold");
  EXPECT_DOUBLE_EQ(table.GetThreshold(), 0.6);
  // The threshold colours numbers, which can't be seen in colours mode, so setting one also
  // switches the page to values.
  EXPECT_TRUE(table.ShowsValues());

  // Any other text removes it.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    // Text that isn't a number clears the threshold instead of leaving the 0.6 in force.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, 994))) edit->SetValue("none");
    Click(FindButton(box, "OK"));
  });
  page->Notify(OoPropertyKey(kCommandMatrixThreshold, 0));
  EXPECT_TRUE(IsMissing(table.GetThreshold()));
}

// A graph-columns grid whose heading popup answers a chosen command.
class ChoosingGrid : public MatrixGrid<OoMatrix> {
 public:
  using MatrixGrid<OoMatrix>::MatrixGrid;
  int answer = kCommandRemoveMatrixElement;
  int tracked = 0;

 protected:
  // Answers at once with the stored command in place of a popup that would wait for the user. The
  // counter proves that the mouse press got as far as the menu.
  int TrackHeaderMenu(OoPopupMenu&, const OoPoint&) override {
    ++tracked;
    return answer;
  }
};

TEST_F(MatrixWindowTest, RemovingAnElementOfASymmetricMatrixRemovesItsRowAndColumn) {
  testsupport::TempConfigFolder config;
  auto matrix = std::make_shared<OoMatrix>(3, 3);
  for (int i = 0; i < 3; ++i) matrix->Set(i, i, 1.0);
  // The number list gives the kind of each element: two of kind 0 and one of kind 1. Rows and
  // columns carry the same labels and ids, as they stand for the same elements.
  auto table = std::make_shared<MatrixTable<OoMatrix>>(
      matrix, Labels({"A", "B", "R1"}, 10), Labels({"A", "B", "R1"}, 10), std::vector<int>{0, 0, 1}, false, true);
  // The grid is created with new and not deleted here; the test ends it by destroying its window.
  auto* grid = new ChoosingGrid(m_frame, table, kGraphColumnMatrixGridId, false, true);
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(table->GetExtent().columns, 3);
  // A right press on the second column's heading.
  const OoRect heading = grid->Controller().GetLayout().RangeRect(OoCellRange{OoCellRange::RangeColumnHeader, 1, 0});
  SendMouse(grid->GetPeer(), wxEVT_RIGHT_DOWN, (heading.left + heading.right) / 2, (heading.top + heading.bottom) / 2);
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(grid->tracked, 1);
  // The extent counts what is shown, not what the matrix holds. Removing B from the column side
  // takes its row too, so 3 by 3 becomes 2 by 2 and R1 moves up to position 1.
  EXPECT_EQ(table->GetExtent().columns, 2);
  EXPECT_EQ(table->GetExtent().rows, 2);
  OoStringArray lines;
  table->GetColumnHeader(1, lines);
  EXPECT_EQ(lines.at(0), "R1");
  table->GetRowHeader(1, lines);
  EXPECT_EQ(lines.at(0), "R1");
  // One element is left after this. The last one can't be removed, whether asked for by row or by
  // column.
  grid->RemoveElement(true, 0);
  EXPECT_FALSE(grid->CanRemoveElement(true));
  EXPECT_FALSE(grid->CanRemoveElement(false));

  // Every kind switched off in the preferences: everything is shown.
  using P = OoGraphColumnMatrixPrefs;
  testsupport::ScopedPreference factors(GetGraphColumnMatrixPrefs(), P::kFactors, OoValue(0));
  testsupport::ScopedPreference responses(GetGraphColumnMatrixPrefs(), P::kResponses, OoValue(0));
  grid->ApplyElementPreferences();
  // Hiding both kinds would leave an empty grid, so nothing is hidden instead. This also brings
  // back the elements removed by hand above.
  EXPECT_EQ(table->GetExtent().columns, 3);
  EXPECT_TRUE(grid->GetHiddenElements().empty());
  grid->GetPeer()->Destroy();
}

TEST_F(MatrixWindowTest, ElementPreferencesHideKindsAndMakeDefaultStoresThem) {
  // Declared first and so destroyed last: the preferences below are put back while the temporary
  // folder still exists.
  testsupport::TempConfigFolder config;
  using P = OoGraphColumnMatrixPrefs;
  testsupport::ScopedPreference factors(GetGraphColumnMatrixPrefs(), P::kFactors, OoValue(1));
  testsupport::ScopedPreference responses(GetGraphColumnMatrixPrefs(), P::kResponses, OoValue(0));
  auto matrix = std::make_shared<OoMatrix>(3, 3);
  auto table = std::make_shared<MatrixTable<OoMatrix>>(matrix, Labels({"A", "B", "R1"}), Labels({"A", "B", "R1"}),
                                                       std::vector<int>{0, 0, 1}, false, true);
  auto* grid = new ChoosingGrid(m_frame, table, kGraphColumnMatrixGridId, false, true);
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  // R1 is already hidden once the window exists, without a call to apply the preferences. Kind 1
  // follows the responses preference, which is off, and kind 0 the factors preference.
  EXPECT_EQ(table->GetExtent().columns, 2);
  EXPECT_EQ(grid->GetHiddenElements(), std::vector<int>{2});

  // The user shows R1 and B and makes it the default: factors stay on (B is
  // shown), responses go on.
  OoMatrixElementChoice choice;
  // A is hidden, B and R1 are shown. The lists go by position in the full matrix, including
  // elements hidden at the moment.
  choice.rows = {false, true, true};
  choice.columns = {false, true, true};
  choice.rowsChosen = choice.columnsChosen = true;
  choice.makeDefault = true;
  grid->ApplyElementChoice(choice);
  EXPECT_EQ(table->GetExtent().columns, 2);
  // Hidden elements are also given by their place in the full matrix. The count stays at two, but
  // the hidden one is now A at 0 instead of R1 at 2.
  EXPECT_EQ(grid->GetHiddenElements(), std::vector<int>{0});
  EXPECT_TRUE(GetGraphColumnMatrixPrefs().GetFlag(P::kFactors));
  EXPECT_TRUE(GetGraphColumnMatrixPrefs().GetFlag(P::kResponses));
  grid->GetPeer()->Destroy();
}

}  // namespace
