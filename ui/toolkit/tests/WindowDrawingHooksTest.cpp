// Run under a display: CTest runs them in xvfb-run -a; the main starts the toolkit.
#include "ui/toolkit/desktop/WindowDrawingHooks.h"

#include "drawing/export/Clipboard.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/dc/OoPictureDC.h"
#include "drawing/dc/ScreenQueries.h"
#include "drawing/dc/TextMeasurement.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/runtime/WindowThread.h"
#include "testsupport/ScopedClipboard.h"
#include "ui/toolkit/controls/EditFieldCommands.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/debug.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/settings.h>

#include <gdk/gdk.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

class WindowDrawingHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallWindowDrawingHooks(); }
  void TearDown() override { RemoveWindowDrawingHooks(); }
};

TEST_F(WindowDrawingHooksTest, ClientDCDrawsOnTheWindow) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "drawing", wxDefaultPosition, wxSize(240, 160));
  frame->Show();
  wxYield();
  {
    OoClientDC dc(static_cast<void*>(frame));
    const OoSize client{frame->GetClientSize().GetWidth(), frame->GetClientSize().GetHeight()};
    EXPECT_EQ(dc.GetDeviceContext().GetDeviceSize(), client);
    EXPECT_EQ(dc.BackEnd().GetKind(), kDrawingClient);
    dc.BackEnd().FillRect({0, 0, 20, 20}, OoColor(255, 0, 0));
    dc.BackEnd().SetPenColor(OoColor(0, 0, 0));
    dc.BackEnd().MoveTo(0, 0);
    dc.BackEnd().LineTo(50, 50);
    EXPECT_EQ(cairo_status(dc.GetDeviceContext().GetContext()), CAIRO_STATUS_SUCCESS);
  }
  frame->Destroy();
  wxYield();
}

TEST_F(WindowDrawingHooksTest, DisplayMetricsAreTheDisplays) {
  const wxRect work = wxGetClientDisplayRect();
  EXPECT_EQ(GetDesktopWorkAreaSize(), (OoSize{work.GetWidth(), work.GetHeight()}));
  EXPECT_EQ(GetScreenColorDepth(), wxDisplayDepth());
  const wxRect first = wxDisplay(0u).GetGeometry();
  EXPECT_GE(GetVirtualScreenRect().right, first.GetRight() + 1);
}

TEST_F(WindowDrawingHooksTest, SystemColoursAndTheTextBoxAreTheToolkits) {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_EQ(GetButtonFaceBrush(), OoColor(face.Red(), face.Green(), face.Blue()));
  const OoSize extent = MeasureTextInFont("Average Width", GetSheetFont());
  const OoTextBoxSize box = GetTextBoxSize(3);
  EXPECT_EQ(box.width, extent.width);
  EXPECT_EQ(box.height, 3 * extent.height + 8);
}

TEST_F(WindowDrawingHooksTest, ClipboardTextReachesTheDesktop) {
  testsupport::ScopedClipboard clipboard;
  ClipboardState state;
  PutTextOnClipboard(state, "A\r\nB");
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject text;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
  EXPECT_TRUE(wxTheClipboard->GetData(text));
  wxTheClipboard->Close();
  EXPECT_EQ(text.GetText().ToStdString(), "A\r\nB");
}

TEST_F(WindowDrawingHooksTest, ClipboardPictureReachesTheDesktopAsABitmap) {
  testsupport::ScopedClipboard clipboard;
  OoPictureDC picture(40, 20);
  picture.BackEnd().FillRect({0, 0, 10000, 10000}, OoColor(255, 0, 0));
  ClipboardState state;
  PutMetafileOnClipboard(state, picture.ClosePicture());
  ASSERT_TRUE(wxTheClipboard->Open());
  wxBitmapDataObject bitmap;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  EXPECT_TRUE(wxTheClipboard->GetData(bitmap));
  // Beside the bitmap: PNG and an SVG document of the picture's 40 x 20 bounds.
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/png")));
  ASSERT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/svg+xml")));
  wxCustomDataObject svg{wxDataFormat("image/svg+xml")};
  EXPECT_TRUE(wxTheClipboard->GetData(svg));
  const std::string document(static_cast<const char*>(svg.GetData()), svg.GetSize());
  wxTheClipboard->Close();
  ASSERT_TRUE(bitmap.GetBitmap().IsOk());
  EXPECT_EQ(document.rfind("<?xml", 0), 0u) << document.substr(0, 80);
  EXPECT_NE(document.find("width=\"40pt\" height=\"20pt\""), std::string::npos) << document.substr(0, 300);
  EXPECT_EQ(bitmap.GetBitmap().GetWidth(), 40);
  EXPECT_EQ(bitmap.GetBitmap().GetHeight(), 20);
  const wxImage image = bitmap.GetBitmap().ConvertToImage();
  EXPECT_EQ(image.GetRed(20, 10), 255);
  EXPECT_EQ(image.GetGreen(20, 10), 0);
}

// The SVG copy lets go of the picture it wrote: the recording goes with the
// last of the caller's and the clipboard's copies.
TEST_F(WindowDrawingHooksTest, APictureCopiedToTheDesktopGoesWithItsLastOwner) {
  testsupport::ScopedClipboard clipboard;
  static cairo_user_data_key_t key;
  bool freed = false;
  {
    OoPictureDC dc(40, 20);
    dc.BackEnd().FillRect({0, 0, 10000, 10000}, OoColor(0, 0, 255));
    const OoMetafilePicture picture = dc.ClosePicture();
    ASSERT_EQ(cairo_surface_set_user_data(picture.GetHandle(), &key, &freed,
                                          [](void* flag) { *static_cast<bool*>(flag) = true; }),
              CAIRO_STATUS_SUCCESS);
    ClipboardState state;
    PutMetafileOnClipboard(state, picture);
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/svg+xml")));
    wxTheClipboard->Close();
    // A text copied next takes the picture's place in the store.
    PutTextOnClipboard(state, "next");
  }
  EXPECT_TRUE(freed);
}

// HTML another program copied, as a browser copies a table: the store reads
// the desktop's document (what the Office exports take), and a paste gets
// its first table as tab-separated text, a spanned cell's columns empty.
TEST_F(WindowDrawingHooksTest, HtmlCopiedInAnotherProgramReachesTheStore) {
  testsupport::ScopedClipboard clipboard;
  const std::string html =
      "<html><head><title>t</title></head><body><table><tr><th>A</th><th>Y</th></tr>"
      "<tr><td>-1</td><td>76.5</td></tr><tr><td colspan=\"2\">two<br>lines</td></tr></table></body></html>";
  ClipboardState state;
  PutTextOnClipboard(state, "own");
  const ClipboardOwnerProcess other(html, "text/html");
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
  EXPECT_TRUE(DesktopClipboardOffersTable());
  EXPECT_EQ(GetClipboardHtml(), html);
  ASSERT_TRUE(OpenClipboardStore());
  EXPECT_EQ(GetClipboardText().value_or("none"), "A\tY\r\n-1\t76.5\r\ntwo lines\t\r\n");
  CloseClipboardStore();
  // Reading it hands nothing back: the desktop's clipboard stays the other program's.
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD), nullptr);
}

// The sources the main loop watches now (timers, idle calls, the display's
// events).
int LiveMainLoopSources() {
  const guint probe = g_idle_add([](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
  int live = 0;
  for (guint id = 1; id < probe; ++id)
    if (g_main_context_find_source_by_id(nullptr, id) != nullptr) ++live;
  g_source_remove(probe);
  return live;
}

// The paste commands' states ask whether the desktop's clipboard offers a
// table (or an edit field's, whether it holds text) at every update: the
// answer follows another program's copy and its
// end, and asked again and again of a clipboard nobody owns, the question
// leaves no timer behind in the main loop.
TEST_F(WindowDrawingHooksTest, AskingAnEmptyDesktopClipboardAgainAndAgainLeavesNoTimersBehind) {
  constexpr int kAsked = 40;
  testsupport::ScopedClipboard clipboard;
  ClipboardState state;
  PutTextOnClipboard(state, "own");
  {
    const ClipboardOwnerProcess other("76.5");
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
    EXPECT_TRUE(PumpUntil([] { return DesktopClipboardOffersTable(); }));
    EXPECT_TRUE(ClipboardHoldsText());
  }
  // The other program gone, its copy went with it.
  ASSERT_TRUE(PumpUntil([] { return !DesktopClipboardOffersTable(); }));
  const int before = LiveMainLoopSources();
  for (int asked = 0; asked < kAsked; ++asked) {
    EXPECT_FALSE(DesktopClipboardOffersTable());
    EXPECT_FALSE(ClipboardHoldsText());
  }
  EXPECT_LE(LiveMainLoopSources(), before + 2);
}

// A worker's post runs on the window thread once the event loop runs.
TEST_F(WindowDrawingHooksTest, WorkPostedFromAWorkerRunsOnTheWindowThread) {
  const std::thread::id windowThread = std::this_thread::get_id();
  std::atomic<bool> posted{false};
  std::thread::id ranOn;
  std::thread worker([&] { posted = PostToWindowThread([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(PumpUntil([&] { return ranOn != std::thread::id(); }));
  EXPECT_EQ(ranOn, windowThread);
}

}  // namespace

// The graph UI hook of the window layer: installed over the defaults and
// removed again; no key is held under the test display; a menu without a
// window or items is dismissed without showing.
TEST_F(WindowDrawingHooksTest, GraphUiHookOverTheDefaults) {
  GraphUiHook* before = SetGraphUiHook(nullptr);
  SetGraphUiHook(before);
  InstallWindowGraphUiHook();
  EXPECT_NE(&GetGraphUiHook(), before);
  EXPECT_FALSE(IsKeyDown(kKeyControl));
  EXPECT_FALSE(IsKeyDown(0x7F));
  EXPECT_EQ(ShowGraphPopupMenu(nullptr, {{"Copy", 57634, {}}}, {0, 0}), 0);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "graph", wxDefaultPosition, wxSize(120, 80));
  EXPECT_EQ(ShowGraphPopupMenu(frame, {}, {0, 0}), 0);
  SetGraphCursor(1);
  SetGraphCursor(9);
  SetGraphCursor(0);
  ReleaseMouseCapture();
  frame->Destroy();
  wxYield();
  RemoveWindowGraphUiHook();
  GraphUiHook* after = SetGraphUiHook(nullptr);
  SetGraphUiHook(after);
  EXPECT_EQ(after, before);
}
