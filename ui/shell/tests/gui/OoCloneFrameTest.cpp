// Pop-out frames: the copy shown at 400 x 400 and cached beside its source,
// closing that deletes only the copy, the cache keeping one view, and a copy
// that fails.
#include "ui/shell/app/CVQXDoc.h"
#include "ui/toolkit/windows/OoCloneFrame.h"

#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoViewCache.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "testsupport/ProcessTempFolder.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

int g_alive = 0;

// A view whose copies are counted; a failing one throws from Clone.
class CountedView : public OoEmptyView {
 public:
  explicit CountedView(bool fails = false) : m_fails(fails) { ++g_alive; }
  void AddViewMenuItems(OoMenu& menu) override { menu.AddCommand(-1, "Copy item"); }
  ~CountedView() override { --g_alive; }
  OoView* Clone() override {
    if (m_fails) throw std::runtime_error("The graph cannot be copied.");
    return new CountedView;
  }

 private:
  bool m_fails;
};

// The document adapter's cache over the toolkit's view cache.
class TestCache : public OoViewCopyCache {
 public:
  void CacheViewCopy(OoView* source, OoView* copy) override { views.PutSameNode(source, copy); }
  void RemoveCachedView(OoView* view) override {
    ++removed;
    views.Remove(view);
  }
  OoViewCache views;
  int removed = 0;
};

class CloneFrameTest : public ::testing::Test {
 protected:
  CloneFrameTest() { InstallWindowDrawingHooks(); }
  ~CloneFrameTest() override {
    cache.views.SetCurrent(nullptr);
    wxYield();
    RemoveWindowDrawingHooks();
  }
  OoCloneFrame* PopOut(OoView* source) {
    OoCloneFrame* frame = OoCloneFrame::Create(nullptr, "Pop-Out View 1", cache);
    frame->GetFrame()->Move(40, 30);
    frame->ShowClone(frame->GetHost(), source);
    PumpUntil([&] { return frame->GetFrame()->IsShown(); });
    return frame;
  }

  TestCache cache;
};

}  // namespace

TEST_F(CloneFrameTest, ThePopOutShowsACopyAndClosingDeletesOnlyTheCopy) {
  auto* source = new CountedView;
  const OoNodeId node(6, 0);
  cache.views.Put(node, source);
  OoCloneFrame* frame = PopOut(source);
  wxWeakRef<wxWindow> alive(frame->GetFrame());
  ASSERT_EQ(g_alive, 2);
  OoView* copy = frame->GetCloneView();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_TRUE(copy->IsPopOut());
  EXPECT_EQ(copy->GetHostPane(), frame->GetHost());
  EXPECT_EQ(frame->GetFrame()->GetPosition(), wxPoint(40, 30));
  EXPECT_EQ(frame->GetFrame()->GetSize(), wxSize(400, 400));
  EXPECT_EQ(frame->GetHost()->GetSize(), frame->GetFrame()->GetClientSize());
  ASSERT_NE(frame->GetFrame()->GetMenuBar(), nullptr);
  EXPECT_EQ(frame->GetFrame()->GetMenuBar()->GetMenuCount(), 1u);
  EXPECT_EQ(frame->GetFrame()->GetMenuBar()->GetMenuLabel(0), "&View");
  EXPECT_EQ(frame->GetFrame()->GetMenuBar()->GetMenu(0)->GetMenuItemCount(), 1u);
  // Cached under the source's node, the source still the node's view.
  ASSERT_EQ(cache.views.Count(), 2u);
  EXPECT_EQ(cache.views.GetKey(1), node);
  EXPECT_EQ(cache.views.Find(node), source);

  const std::filesystem::path picture = testsupport::ProcessTempPath("vq10-pop-out.png");
  ASSERT_TRUE(SaveWindowPng(*frame->GetFrame(), picture.string()));

  frame->GetFrame()->Close();
  ASSERT_TRUE(PumpUntil([&] { return alive.get() == nullptr; }));
  EXPECT_EQ(cache.removed, 1);
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(cache.views.Count(), 1u);
  EXPECT_EQ(cache.views.Find(node), source);
}

// A rebuild of the current view keeps it alone in the cache: the copy goes
// and its frame closes.
TEST_F(CloneFrameTest, KeepingOneViewClosesThePopOut) {
  auto* source = new CountedView;
  cache.views.Put(OoNodeId(8, 0), source);
  wxWeakRef<wxWindow> alive(PopOut(source)->GetFrame());
  ASSERT_EQ(g_alive, 2);
  cache.views.SetCurrent(source);
  ASSERT_TRUE(PumpUntil([&] { return alive.get() == nullptr; }));
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(cache.removed, 0);
}

TEST_F(CloneFrameTest, ACopyThatThrowsShowsItsText) {
  auto* source = new CountedView(true);
  cache.views.Put(OoNodeId(7, 0), source);
  OoCloneFrame* frame = PopOut(source);
  auto* error = dynamic_cast<OoErrorMessageView*>(frame->GetCloneView());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetText(), "The graph cannot be copied.");
  EXPECT_TRUE(error->IsPopOut());
  EXPECT_EQ(cache.views.Count(), 2u);
}

// The program's document adapter is the pop-out's cache: the copy is cached
// under the source's node and closing the frame takes only the copy out.
TEST_F(CloneFrameTest, TheDocumentAdapterCachesAndRemovesTheCopy) {
  CVQXDoc doc;
  auto* source = new CountedView;
  const OoNodeId node(5, 0);
  doc.GetViewCache().Put(node, source);
  OoCloneFrame* frame = OoCloneFrame::Create(nullptr, "Pop-Out View 1", doc);
  frame->ShowClone(frame->GetHost(), source);
  ASSERT_TRUE(PumpUntil([&] { return frame->GetFrame()->IsShown(); }));
  wxWeakRef<wxWindow> alive(frame->GetFrame());
  ASSERT_EQ(doc.GetViewCache().Count(), 2u);
  EXPECT_EQ(doc.GetViewCache().GetKey(1), node);
  ASSERT_EQ(g_alive, 2);

  frame->GetFrame()->Close();
  ASSERT_TRUE(PumpUntil([&] { return alive.get() == nullptr; }));
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(doc.GetViewCache().Count(), 1u);
  EXPECT_EQ(doc.FindCachedView(node), source);
  doc.GetViewCache().SetCurrent(nullptr);
  EXPECT_EQ(g_alive, 0);
}
