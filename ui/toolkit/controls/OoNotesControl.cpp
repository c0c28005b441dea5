/*
 * Turns runs of text into a small HTML page and shows it in a wxHtmlWindow. SetRuns stores the
 * runs, ShowRuns collects their addresses and sets the page built by PageText. Links in the page
 * carry only a number, which a click brings back through LinkClicked to look up the address and
 * call the handler.
 */
#include "ui/toolkit/controls/OoNotesControl.h"

#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/html/htmlwin.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The page's font sizes 1 to 7 around the base size: 3 is the base, 4 and 5
// five and ten points larger.
std::array<int, 7> FontSizes(int base) { return {base - 2, base - 1, base, base + 5, base + 10, base + 14, base + 18}; }

// Picks the nearest of the seven sizes. With base 9 they are 7, 8, 9, 14, 19, 23 and 27, so 12
// points gives size 4. On a tie such as 21 points the strict comparison keeps the smaller, size 5.
int SizeIndexOf(int points, int base) {
  const std::array<int, 7> sizes = FontSizes(base);
  if (points <= 0) return 3;
  int best = 3;
  for (int i = 0; i < 7; ++i)
    if (std::abs(sizes[i] - points) < std::abs(sizes[best - 1] - points)) best = i + 1;
  return best;
}

// Escapes what HTML would read as markup. "\r" is dropped so that "\r\n" gives one line break, and
// the bytes of UTF-8 characters pass through unchanged.
void AppendEscaped(std::string& page, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        page += "&amp;";
        break;
      case '<':
        page += "&lt;";
        break;
      case '>':
        page += "&gt;";
        break;
      case '"':
        page += "&quot;";
        break;
      case '\n':
        page += "<br>";
        break;
      case '\r':
        break;
      default:
        page += c;
    }
  }
}

class WxNotesWindow : public wxHtmlWindow {
 public:
  WxNotesWindow(wxWindow* parent, const wxPoint& at, const wxSize& size)
      : wxHtmlWindow(parent, wxID_ANY, at, size, wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN) {}

  void OnLinkClicked(const wxHtmlLinkInfo& link) override {
    // Links are numbered "#n": the address itself never enters the page.
    const std::string href = link.GetHref().utf8_string();
    // The base handler isn't called, as it would load the link as a new page.
    auto* control = dynamic_cast<OoNotesControl*>(OoWnd::FromPeer(this));
    if (control == nullptr || href.size() < 2 || href[0] != '#') return;
    // stoul throws when no number follows the "#" or it is too large; such a click is ignored.
    try {
      control->LinkClicked(std::stoul(href.substr(1)));
    } catch (const std::exception&) {
    }
  }
};

}  // namespace

OoNotesControl::OoNotesControl(wxWindow* parent, int controlId) : OoWnd(parent) {
  Spec().id = controlId;
  Spec().className = "NOTES";
}

wxWindow* OoNotesControl::MakePeer(wxWindow* parent) {
  const OoRect& r = GetSpec().rect;
  auto* window = new WxNativePeer<WxNotesWindow>(GetSpec(), parent, wxPoint(r.left, r.top),
                                                 wxSize(std::max(0, r.Width()), std::max(0, r.Height())));
  window->TakeOwnership(this);
  const wxFont& font = ToWxFont(GetControlFont());
  // PageText picks sizes from this base, so it has to match the table given to SetFonts.
  m_basePoints = font.IsOk() && font.GetPointSize() > 0 ? font.GetPointSize() : 9;
  const std::array<int, 7> sizes = FontSizes(m_basePoints);
  window->SetFonts(font.IsOk() ? font.GetFaceName() : wxString(), wxString(), sizes.data());
  window->SetBorders(4);
  return window;
}

void OoNotesControl::SetRuns(std::vector<OoNotesRun> runs) {
  m_runs = std::move(runs);
  ShowRuns();
}

std::string OoNotesControl::PageText() const {
  std::string page = "<html><body>";
  std::size_t link = 0;
  for (const OoNotesRun& run : m_runs) {
    std::string open;
    std::string close;
    const int size = SizeIndexOf(run.points, m_basePoints);
    if (size != 3) {
      open += "<font size=\"" + std::to_string(size) + "\">";
      // Each closing tag goes in front of the earlier ones, so the tags close in reverse order:
      // font, b, a, then a, b, font.
      close = "</font>" + close;
    }
    if (run.bold) {
      open += "<b>";
      close = "</b>" + close;
    }
    if (!run.link.empty()) {
      // Counts linked runs only, in run order. ShowRuns fills m_links in the same order, so number
      // n is m_links[n].
      open += "<a href=\"#" + std::to_string(link++) + "\">";
      close = "</a>" + close;
    }
    page += open;
    AppendEscaped(page, run.text);
    page += close;
  }
  return page + "</body></html>";
}

void OoNotesControl::ShowRuns() {
  m_links.clear();
  for (const OoNotesRun& run : m_runs)
    if (!run.link.empty()) m_links.push_back(run.link);
  if (auto* window = dynamic_cast<wxHtmlWindow*>(GetPeer())) window->SetPage(wxString::FromUTF8(PageText()));
}

void OoNotesControl::LinkClicked(std::size_t link) {
  // A number without an address, or a control without a handler, does nothing.
  if (link < m_links.size() && m_onLink) m_onLink(m_links[link]);
}
