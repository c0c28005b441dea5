/*
 * Draws the start page and turns pointer moves and clicks on it into commands. Each Draw first
 * calls Layout, which fetches the recent files, measures their texts and stores the places in
 * m_layout; PaintPage then draws from these. The pointer methods test against the same stored
 * places, so they answer for the page as last laid out. Links are painted text found by LinkAt,
 * while the buttons are real child windows that report through OnControlChanged. Both end in a
 * command posted to the main frame.
 */
#include "ui/shell/start/OoStartWindow.h"

#include "drawing/dc/DCImp.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/export/OoDibBitmap.h"
#include "drawing/dc/OoMemoryDC.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StatusText.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/toolkit/custom/OoBitmapButton.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/custom/OoImageHolder.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace {

// Three picture ids, set on the button as "bmid", "abid" and "fbid", and the command a click
// posts. An entry's position in kButtons is also its index in m_buttons and m_layout.buttons, so
// the three must keep the same order.
struct ButtonResource {
  int id;
  int normal;
  int active;
  int alternate;
  int command;
};

// In drawing order: Design Wizard, New Design, Open Design.
constexpr ButtonResource kButtons[3] = {
    {kStartDesignWizardId, 3531, 3532, 3533, kCmdStartDesignWizard},
    {kStartNewDesignId, 3525, 3526, 3527, kCmdStartNewDesign},
    {kStartOpenDesignId, 3528, 3529, 3530, kCmdStartOpenDesign},
};

// The right and bottom edges lie outside: a rectangle from 0 to 10 holds 9 but not 10, so
// neighbours that share an edge do not both match.
bool Contains(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The size follows the control font and is cut to a whole number: a factor of 1.4 on a height of
// 13 gives 18.
OoFontSpec ScaledArial(double factor, bool italic) {
  OoFontSpec font("Arial", static_cast<int>(factor * GetControlFont().GetCharHeight()), false);
  if (italic) font.SetStyle(kRichItalic, true);
  return font;
}

// Layout and PaintPage both take the heading from here, so the text measured is the text drawn.
std::string UnderlinedHeading() {
  return MakeRichCode(kRichUnderline, true) + kRecentFilesHeading + MakeRichCode(kRichUnderline, false);
}

// The picture stretched over the rectangle (device units of the context).
void PaintStretched(cairo_t* context, cairo_surface_t* picture, const OoSize& size, const OoRect& rect) {
  // An empty picture size would make the scale below divide by zero.
  if (context == nullptr || picture == nullptr || size.width <= 0 || size.height <= 0 || rect.IsEmpty()) return;
  cairo_save(context);
  cairo_rectangle(context, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_clip(context);
  cairo_translate(context, rect.left, rect.top);
  // The origin is already at the rectangle's corner, so only the size is left to match: a picture
  // 200 wide over a rectangle 800 wide is scaled by 4.
  cairo_scale(context, static_cast<double>(rect.Width()) / size.width,
              static_cast<double>(rect.Height()) / size.height);
  cairo_set_source_surface(context, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
  cairo_paint(context);
  cairo_restore(context);
}

// A copy of the picture in which white pixels are transparent.
cairo_surface_t* WhiteKeyedCopy(cairo_surface_t* source) {
  // The caller owns the copy and has to destroy it.
  if (source == nullptr) return nullptr;
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* context = cairo_create(copy);
  cairo_set_source_surface(context, source, 0, 0);
  // The source operator copies the pixels with their alpha; the default one would blend them onto
  // the empty surface.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
  cairo_destroy(context);
  // Cairo needs a flush before the pixels are touched directly, and the mark_dirty call after the
  // loop to notice the changes.
  cairo_surface_flush(copy);
  unsigned char* data = cairo_image_surface_get_data(copy);
  const int stride = cairo_image_surface_get_stride(copy);
  for (int y = 0; y < height && data != nullptr; ++y) {
    // The stride counts bytes and may exceed width * 4, so each row is found from it.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Just the opaque pure white 0xFFFFFFFF becomes clear; a near white such as 0xFFFEFEFE stays,
    // so soft edges can keep a light rim.
    for (int x = 0; x < width; ++x)
      if (row[x] == 0xFFFFFFFFu) row[x] = 0;
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

cairo_t* ContextOf(OoDC& dc) {
  if (!dc.HasBackEnd()) return nullptr;
  OoDeviceContext* device = dc.BackEnd().GetHandle();
  return device != nullptr ? device->GetContext() : nullptr;
}

}  // namespace

OoStartWindow::OoStartWindow(wxWindow* parent, RecentFileSource source)
    : OoPrintableWindow(parent, "OoStartWindow"),
      m_source(std::move(source)),
      m_background(std::make_unique<OoImageHolder>()),
      m_logo(std::make_unique<OoImageHolder>()) {}

OoStartWindow::~OoStartWindow() = default;

// The buttons start at (0, 0) with their final size, and PaintPage moves them to their places. One
// that cannot be made is passed over, and the page goes on with the others.
void OoStartWindow::OnAttached() {
  m_background->LoadFromResource(kStartBackgroundImage);
  m_logo->LoadFromResource(kStartLogoImage);
  OoControlFactory& factory = OoControlFactory::Instance();
  for (int i = 0; i < 3; ++i) {
    const ButtonResource& resource = kButtons[i];
    auto* button = dynamic_cast<OoBitmapButton*>(factory.CreateBitmapButton(GetPeer(), resource.id));
    if (button == nullptr) continue;
    OoWindowSpec spec = button->GetSpec();
    spec.id = resource.id;
    spec.rect = OoRect{0, 0, kStartButtonWidth, kStartButtonHeight};
    if (button->CreateWnd(&spec) == 0) {
      delete button;
      continue;
    }
    button->SetValue(OoPropertyKey("bmid"), OoValue(resource.normal));
    button->SetValue(OoPropertyKey("abid"), OoValue(resource.active));
    button->SetValue(OoPropertyKey("fbid"), OoValue(resource.alternate));
    m_buttons[i] = button;
  }
}

// Needs a DC with a back end, which Draw checks. Texts are measured in the fonts PaintPage draws
// them with, 1.4 for the links and 1.6 for the heading, so a factor changed here must change there
// too.
void OoStartWindow::Layout(OoDC& dc) {
  // A source given by the creator takes precedence over the application's list.
  m_recentFiles = m_source ? m_source() : GetRecentFileNames();
  DCImp& imp = dc.BackEnd();
  dc.SetFont(ScaledArial(1.4, false));
  const auto measure = [&imp](const std::string& text) { return imp.GetTextExtent(text).width; };
  OoStartPageInput input;
  const OoSize client = GetClientSize();
  input.width = client.width;
  input.height = client.height;
  input.logo = m_logo->GetLoadedSize();
  m_linkTexts.clear();
  for (const std::string& name : m_recentFiles) {
    // Entry i of m_linkTexts belongs to entry i of m_recentFiles; LinkAt and the commands depend
    // on this order.
    m_linkTexts.push_back(FitLinkText(name, measure));
    const OoSize size = imp.GetTextExtent(m_linkTexts.back());
    // Each link gets 10 units more than its text, which also widens the area that reacts to the
    // pointer.
    input.links.push_back(OoSize{size.width + 10, size.height});
    input.widest = std::max(input.widest, size.width + 10);
  }
  dc.SetFont(ScaledArial(1.6, false));
  // The heading can be wider than every link, so it counts towards the widest entry too.
  input.widest = std::max(input.widest, imp.GetRichTextExtent(UnderlinedHeading()).width + 10);
  m_layout = ComputeStartPageLayout(input);
}

void OoStartWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  const OoSize client = GetClientSize();
  const OoRect area{0, 0, client.width, client.height};
  // Measuring is done on the target DC, before the memory DC is made, and PaintPage needs the
  // result.
  Layout(dc);
  OoMemoryDC memory(dc, area);
  if (!memory.HasBackEnd()) return;
  PaintPage(memory);
}

void OoStartWindow::PaintPage(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  const OoSize client = GetClientSize();
  const OoRect area{0, 0, client.width, client.height};
  // The plain fill comes first, so the page has a ground even when the background picture did not
  // load.
  imp.FillRect(area, UiElementColor(1));
  cairo_t* context = ContextOf(dc);
  PaintStretched(context, m_background->GetBitmap(), m_background->GetLoadedSize(), area);
  // The keyed copy is made anew for every paint and freed right after use; without a logo the step
  // is skipped.
  if (cairo_surface_t* keyed = WhiteKeyedCopy(m_logo->GetBitmap())) {
    PaintStretched(context, keyed, m_logo->GetLoadedSize(), m_layout.logo);
    cairo_surface_destroy(keyed);
  }
  // The heading, the separator.
  dc.SetFont(ScaledArial(1.6, false));
  imp.SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  imp.DrawRichText(UnderlinedHeading(), m_layout.heading);
  imp.SetPenColor(StandardColor(1));
  // Text runs are drawn without their underline: it is a line of its own,
  // just above the heading's descent.
  const OoSize heading = imp.GetRichTextExtent(UnderlinedHeading());
  const int underline = m_layout.heading.top + heading.height * 9 / 10;
  imp.MoveTo(m_layout.heading.left + 2, underline);
  imp.LineTo(m_layout.heading.left + 2 + heading.width, underline);
  imp.MoveTo(m_layout.separatorX, m_layout.separatorTop);
  imp.LineTo(m_layout.separatorX, m_layout.separatorBottom);
  // The links, or the note.
  if (m_linkTexts.empty()) {
    dc.SetFont(ScaledArial(1.4, true));
    imp.SetTextColor(StandardColor(2));
    dc.SetTextAlign(kAlignLeft, kAlignTop);
    imp.DrawText(kNoRecentFilesText, m_layout.note, false);
  } else {
    dc.SetFont(ScaledArial(1.4, false));
    // Stops at the shorter of the two lists, since the layout may hold fewer places than there are
    // texts.
    for (std::size_t i = 0; i < m_linkTexts.size() && i < m_layout.links.size(); ++i) {
      imp.SetTextColor(StandardColor(static_cast<int>(i) == m_hotLink ? 5 : 9));
      dc.SetTextAlign(kAlignLeft, kAlignTop);
      imp.DrawText(m_linkTexts[i], m_layout.links[i], false);
    }
  }
  // The buttons at their places, their faces drawn into the page too.
  for (int i = 0; i < 3; ++i) {
    OoBitmapButton* button = m_buttons[i];
    if (button == nullptr) continue;
    const OoRect& place = m_layout.buttons[i];
    // The button is moved only if its place has changed, so a repaint with the same layout leaves
    // the window alone.
    if (button->GetPeer() != nullptr && WindowRectInParent(*button) != place) button->SetBounds(place, false);
    const OoDibBitmap face = LoadDibResource(button->ShownBitmapId(false));
    if (!face.IsEmpty()) dc.BlitBitmap(face, OoPoint{place.left, place.top});
  }
}

// Gives the index in m_recentFiles, or -1 when the point is on no link. If places overlapped, the
// last one would win.
int OoStartWindow::LinkAt(const OoPoint& point) const {
  int found = -1;
  for (std::size_t i = 0; i < m_layout.links.size() && i < m_recentFiles.size(); ++i)
    if (Contains(m_layout.links[i], point)) found = static_cast<int>(i);
  return found;
}

// Keeps m_hotLink and m_hotButton in step with the pointer and redraws when one of them changes,
// not on every move. The result tells whether the pointer is on a link; buttons do not count.
bool OoStartWindow::TrackPointer(const OoPoint& point) {
  const int link = LinkAt(point);
  if (link != m_hotLink) {
    m_hotLink = link;
    if (link < 0) {
      SetStatusText(kIdleStatusTextId);
      SetGraphCursor(kCursorArrow);
    } else {
      // The status line shows the name from the list itself, not the text fitted for the page.
      SetStatusText(kOpenFileStatusText + m_recentFiles[static_cast<std::size_t>(link)]);
      SetGraphCursor(kCursorHand);
    }
    if (GetPeer() != nullptr) RedrawNow(*this);
  }
  int button = -1;
  for (int i = 0; i < 3; ++i)
    if (Contains(m_layout.buttons[i], point)) button = i;
  if (button != m_hotButton) {
    // The button left behind loses its mark before the new one gets it, so two are not marked at
    // once.
    if (m_hotButton >= 0 && m_buttons[m_hotButton] != nullptr)
      m_buttons[m_hotButton]->SetValue(OoPropertyKey("focu"), OoValue(0));
    m_hotButton = button;
    if (button >= 0 && m_buttons[button] != nullptr) m_buttons[button]->SetValue(OoPropertyKey("focu"), OoValue(1));
    if (GetPeer() != nullptr) RedrawNow(*this);
  }
  return m_hotLink >= 0;
}

bool OoStartWindow::OnSetCursor(const OoPoint& clientPoint) { return TrackPointer(clientPoint); }

int OoStartWindow::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseLeftRelease) return 0;
  const int link = LinkAt(event.point);
  // Returning 0 leaves a click beside the links unhandled.
  if (link < 0) return 0;
  SetStatusText(kIdleStatusTextId);
  // The link's index is added to the first file's command: the third link, index 2, posts
  // kCmdStartFirstRecentFile + 2. The commands after the first must therefore stay consecutive.
  PostToMainFrame(static_cast<std::uint32_t>(kCmdStartFirstRecentFile + link));
  return 1;
}

// Clicks on the three buttons end here; other notifications and ids go on to the base class.
void OoStartWindow::OnControlChanged(int id, int code, wxWindow* control) {
  if (code == kNotifyClicked)
    for (const ButtonResource& resource : kButtons)
      if (resource.id == id) {
        PostToMainFrame(static_cast<std::uint32_t>(resource.command));
        return;
      }
  OoPrintableWindow::OnControlChanged(id, code, control);
}
