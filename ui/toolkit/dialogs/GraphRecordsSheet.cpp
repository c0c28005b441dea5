/*
 * Builds a modal notebook sheet from axis records and an optional levels record, and writes the
 * entries back when they all read. The constructor makes the axis pages first and the contour page
 * last, and Refuse relies on that order to find a page by number. On OK, ReadAxes and ReadLevels
 * fill copies and stop at the first bad entry, leaving the sheet open. Only after both succeed
 * does OnOk change the shared filters and the caller's records and end the dialog.
 */
#include "ui/toolkit/dialogs/GraphRecordsSheet.h"

#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMinTicks = 2;
constexpr int kMaxTicks = 50;
// Bounds both the typed list and the count entry, so a list generated from start and step stays
// within it as well.
constexpr int kMaxLevels = 20;

// Positions of the level modes in the radio box.
constexpr std::int32_t kModeOfChoice[3] = {kContourLevelsAuto, kContourLevelsManual, kContourLevelsIncremental};

int ChoiceOfMode(std::int32_t mode) {
  for (int i = 0; i < 3; ++i)
    if (kModeOfChoice[i] == mode) return i;
  // A mode that is not in the table is shown as the first choice, automatic.
  return 0;
}

std::string Text(const wxTextCtrl* edit) { return Trim(edit->GetValue().utf8_string()); }

std::optional<int> ReadInt(const wxTextCtrl* edit, int low, int high) {
  const std::string text = Text(edit);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up and the value must lie within both limits, ends included.
  // "12a" stops early, an empty text or one too large for an int sets the error, and each gives no
  // value.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// A text that reads as a whole as a finite number, through the filter.
std::optional<double> ReadNumberText(const std::string& text, const OoFilter& filter) {
  double plain = 0.0;
  // This strict check comes first because the value itself is taken from the filter's own parser;
  // the text must be a plain finite number before that parser sees it.
  if (!TryReadDouble(text, plain) || !std::isfinite(plain)) return std::nullopt;
  const double value = filter.ParseText(text);
  if (IsMissing(value)) return std::nullopt;
  return value;
}

// A number through the filter; a blank entry is missing when allowed.
std::optional<double> ReadNumber(const wxTextCtrl* edit, const OoFilter& filter, bool blankIsMissing) {
  const std::string text = Text(edit);
  // Keeps two outcomes apart: an optional holding the missing value means an accepted blank, an
  // empty optional means a refusal.
  if (text.empty()) return blankIsMissing ? std::optional<double>(kMissingValue) : std::nullopt;
  return ReadNumberText(text, filter);
}

// Missing values show as blank, which ReadNumber turns back into missing where blanks are allowed.
std::string Shown(const OoFilter& filter, double value) { return IsMissing(value) ? "" : filter.FormatValue(value); }

std::vector<std::string> SplitLevels(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  // The added ";" closes the last part, so no extra step is needed after the loop. "10; 20 30"
  // gives three parts, and runs of separators give no empty ones.
  for (const char c : text + ";") {
    if (c == ';' || c == ' ' || c == '\t' || c == '\n') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  return parts;
}

// A labelled text entry in a two-column grid.
wxTextCtrl* AddEntry(wxWindow* page, wxSizer* grid, const std::string& label, const std::string& name,
                     const std::string& value) {
  // The grid fills row by row, so the label must be added before its entry to land in the left
  // column.
  grid->Add(new wxStaticText(page, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(page, wxID_ANY, wxString::FromUTF8(value));
  edit->SetName(wxString::FromUTF8(name));
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

// The pointers only refer to the controls; the wxWidgets page that is their parent owns and
// deletes them.
struct AxisPage {
  wxTextCtrl* label = nullptr;
  wxTextCtrl* low = nullptr;
  wxTextCtrl* high = nullptr;
  wxTextCtrl* ticks = nullptr;
  wxTextCtrl* format = nullptr;
};

struct LevelsPage {
  wxRadioBox* mode = nullptr;
  wxTextCtrl* list = nullptr;
  wxTextCtrl* start = nullptr;
  wxTextCtrl* step = nullptr;
  wxTextCtrl* count = nullptr;
};

class Sheet {
 public:
  Sheet(wxWindow* parent, OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) : m_levels(levels), m_axes(axes) {
    // The sheet style decides which book control Create makes, so it has to be set first. The
    // pages need that book control, and LayoutDialog needs the finished pages to size the window.
    m_box.SetSheetStyle(wxPROPSHEET_NOTEBOOK);
    m_box.Create(parent, wxID_ANY, "Graph Preferences", wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_box.CreateButtons(wxOK | wxCANCEL);
    for (std::size_t k = 0; k < m_axes.size(); ++k) AddAxisPage(k);
    if (m_levels) AddLevelsPage();
    // OnOk does not skip the event, so the dialog's own OK handling does not run and the sheet
    // closes only through EndModal.
    m_box.Bind(wxEVT_BUTTON, &Sheet::OnOk, this, wxID_OK);
    m_box.LayoutDialog();
  }

  bool Run() { return m_box.ShowModal() == wxID_OK; }

 private:
  OoRef<OoFilter> FilterOf(const OoAxisSettings& axis) const {
    // An axis without a filter gets a temporary one made from its format. Filling and reading a
    // page both come through here, so a number is read by the same rules it was shown with.
    return axis.filter ? axis.filter : MakeFormatFilter(axis.GetFilterFormat());
  }

  void AddAxisPage(std::size_t k) {
    const OoAxisSettings& axis = m_axes[k];
    const OoRef<OoFilter> filter = FilterOf(axis);
    auto* page = new wxPanel(m_box.GetBookCtrl());
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    const std::string key = "axis" + std::to_string(k) + ".";
    AxisPage controls;
    controls.label = AddEntry(page, grid, "Title", key + "label", axis.label);
    controls.low = AddEntry(page, grid, "Low", key + "low", Shown(*filter, axis.range.low));
    controls.high = AddEntry(page, grid, "High", key + "high", Shown(*filter, axis.range.high));
    controls.ticks = AddEntry(page, grid, "Ticks", key + "ticks", std::to_string(axis.tickCount));
    controls.format = AddEntry(page, grid, "Format", key + "format", axis.GetFilterFormat().ToText());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 10);
    page->SetSizer(column);
    m_box.GetBookCtrl()->AddPage(page, wxString::FromUTF8(axis.title.empty() ? std::string("Axis") : axis.title));
    m_axisPages.push_back(controls);
  }

  void AddLevelsPage() {
    const OoRef<OoFilter> filter = MakeFormatFilter(m_levels->format);
    auto* page = new wxPanel(m_box.GetBookCtrl());
    // The order must match kModeOfChoice, as the selected position is used as an index into that
    // table.
    const wxString modes[3] = {"Automatic", "List", "Start and step"};
    m_levelsPage.mode = new wxRadioBox(page, wxID_ANY, "Levels", wxDefaultPosition, wxDefaultSize, 3, modes, 1);
    m_levelsPage.mode->SetName("levels.mode");
    m_levelsPage.mode->SetSelection(ChoiceOfMode(m_levels->mode));
    std::string list;
    for (const double v : m_levels->levels) {
      if (IsMissing(v)) continue;
      // SplitLevels separates at both ";" and the blank, so the list shown here reads back as the
      // same entries.
      if (!list.empty()) list += "; ";
      list += filter->FormatValue(v);
    }
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_levelsPage.list = AddEntry(page, grid, "Levels", "levels.list", list);
    m_levelsPage.start = AddEntry(page, grid, "Start", "levels.start", Shown(*filter, m_levels->start));
    m_levelsPage.step = AddEntry(page, grid, "Step", "levels.step", Shown(*filter, m_levels->step));
    m_levelsPage.count = AddEntry(page, grid, "Count", "levels.count", std::to_string(m_levels->count));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_levelsPage.mode, 0, wxEXPAND | wxALL, 10);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    page->SetSizer(column);
    m_box.GetBookCtrl()->AddPage(page, "Contours");
  }

  // Shows the page of an entry that does not read and puts the focus there.
  void Refuse(wxTextCtrl* edit, std::size_t page) {
    // The page has to be in front before its entry can take the focus. ChangeSelection switches
    // without sending page-change events, and selecting the text lets the user type over it.
    m_box.GetBookCtrl()->ChangeSelection(page);
    edit->SetFocus();
    edit->SelectAll();
    wxBell();
  }

  // Every axis page into a copy of its record; false after a refusal.
  bool ReadAxes(std::vector<OoAxisSettings>& out) {
    // Starting from full copies carries over the fields that have no entry on the page, such as
    // the title and the filter.
    out = m_axes;
    for (std::size_t k = 0; k < m_axisPages.size(); ++k) {
      const AxisPage& page = m_axisPages[k];
      OoAxisSettings& axis = out[k];
      const OoRef<OoFilter> filter = FilterOf(axis);
      const std::optional<double> low = ReadNumber(page.low, *filter, false);
      if (!low) {
        Refuse(page.low, k);
        return false;
      }
      const std::optional<double> high = ReadNumber(page.high, *filter, false);
      // With low 10, a high of 5 passes only when the axis allows descending ends; a high of 10 is
      // refused either way. A high that did not read fails here too.
      const bool ordered = high && (axis.allowDescending ? *high != *low : *high > *low);
      if (!ordered) {
        Refuse(page.high, k);
        return false;
      }
      const std::optional<int> ticks = ReadInt(page.ticks, kMinTicks, kMaxTicks);
      if (!ticks) {
        Refuse(page.ticks, k);
        return false;
      }
      const std::string pattern = Text(page.format);
      if (!OoFormat::IsValidText(pattern)) {
        Refuse(page.format, k);
        return false;
      }
      // Taken without trimming, unlike the other entries, so blanks around a title are kept.
      axis.label = page.label->GetValue().utf8_string();
      axis.range = OoFloatRange(*low, *high);
      axis.tickCount = *ticks;
      axis.format.Parse(pattern);
      axis.formatSet = true;
    }
    return true;
  }

  bool ReadLevels(OoLevelSettings& out) {
    out = *m_levels;
    // The contour page follows the axis pages, so the number of axis pages is its index.
    const std::size_t page = m_axisPages.size();
    const OoRef<OoFilter> filter = MakeFormatFilter(m_levels->format);
    OoFloatArray list;
    const std::vector<std::string> parts = SplitLevels(Text(m_levelsPage.list));
    for (const std::string& part : parts) {
      const std::optional<double> value = ReadNumberText(part, *filter);
      // The size is tested before adding, so twenty levels pass and a twenty-first is refused.
      if (!value || list.size() == kMaxLevels) {
        Refuse(m_levelsPage.list, page);
        return false;
      }
      list.push_back(*value);
    }
    const std::optional<double> start = ReadNumber(m_levelsPage.start, *filter, true);
    if (!start) {
      Refuse(m_levelsPage.start, page);
      return false;
    }
    const std::optional<double> step = ReadNumber(m_levelsPage.step, *filter, true);
    if (!step) {
      Refuse(m_levelsPage.step, page);
      return false;
    }
    const std::optional<int> count = ReadInt(m_levelsPage.count, 1, kMaxLevels);
    if (!count) {
      Refuse(m_levelsPage.count, page);
      return false;
    }
    const int choice = m_levelsPage.mode->GetSelection();
    // A radio box without a selection reports a negative position, which falls back to the first
    // mode.
    out.mode = kModeOfChoice[choice >= 0 && choice < 3 ? choice : 0];
    out.start = *start;
    out.step = *step;
    out.count = *count;
    // Start 10, step 5 and count 3 give 10, 15 and 20, replacing whatever was typed in the list.
    // If start or step is blank, the typed list is kept.
    if (out.mode == kContourLevelsIncremental && !IsMissing(*start) && !IsMissing(*step)) {
      // The levels the start and step give.
      list.clear();
      for (int j = 0; j < *count; ++j) list.push_back(*start + j * *step);
    }
    // Outside automatic mode the count follows the list actually stored; in automatic mode the
    // entered count stays.
    if (out.mode != kContourLevelsAuto) out.count = static_cast<std::int32_t>(list.size());
    out.levels = list;
    return true;
  }

  void OnOk(wxCommandEvent&) {
    std::vector<OoAxisSettings> axes;
    OoLevelSettings levels;
    // Nothing the caller owns may change before both reads succeed. Setting a shared filter's
    // format earlier would leave it changed after a refusal or a cancel.
    if (!ReadAxes(axes)) return;
    if (m_levels && !ReadLevels(levels)) return;
    // The accepted formats reach the axes' filters, which the records share.
    for (OoAxisSettings& axis : axes)
      if (axis.filter) axis.filter->SetFormat(axis.format);
    m_axes = axes;
    if (m_levels) *m_levels = levels;
    m_box.EndModal(wxID_OK);
  }

  OoLevelSettings* m_levels;
  // A reference to the caller's records, which must outlive the sheet and keep their number while
  // it is open, as the pages are matched to them by index.
  std::vector<OoAxisSettings>& m_axes;
  wxPropertySheetDialog m_box;
  std::vector<AxisPage> m_axisPages;
  LevelsPage m_levelsPage;
};

}  // namespace

bool RunGraphRecordsSheet(wxWindow* parent, OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) {
  Sheet sheet(parent, levels, axes);
  return sheet.Run();
}
