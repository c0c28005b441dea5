/*
 * Checks that each helper packs its arguments into the right message and hands it to the main
 * frame hook, marked as posted or sent. Sent messages can bring back the frame's answer, posted
 * ones do not. The frame hook and the node tree rebuild hook are process-wide, so the fixture
 * starts without either and restores the rebuild hook at the end. Tests that need a frame install
 * a recorder first and then compare its list.
 */
#include "foundation/runtime/MainFramePosting.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

using testsupport::MainFrameRecorder;
using testsupport::NoMainFrame;

namespace {

// No main frame at the start of a test; InstallRecorder makes a recorder the
// main frame, answering `answer` (7) to every sent message.
class MainFramePostingTest : public testing::Test {
 protected:
  MainFramePostingTest() { m_previousRebuild = SetNodeTreeRebuildHook(nullptr); }
  ~MainFramePostingTest() override { SetNodeTreeRebuildHook(m_previousRebuild); }

  void InstallRecorder() { m_recorder.emplace(7); }
  // Valid only after InstallRecorder, because the optional is empty until then.
  const std::vector<OoFrameMessage>& Messages() const { return m_recorder->messages; }

 private:
  NoMainFrame m_noFrame;
  // Declared after m_noFrame, so it is created later and destroyed first.
  std::optional<MainFrameRecorder> m_recorder;
  NodeTreeRebuildHook m_previousRebuild;
};

}  // namespace

TEST_F(MainFramePostingTest, WithoutAFrameNothingHappens) {
  EXPECT_FALSE(HasMainFrame());
  PostSetModified(true);
  PostDocumentAction(10, 3);
  EXPECT_EQ(ReplaceCurrentView(nullptr), 0);
  EXPECT_EQ(SendDocumentNodeChange(14, 25), 0);
  bool rebuilt = false;
  // The hook refers to a local variable, so it must not run after the test body; the fixture's
  // destructor replaces it.
  SetNodeTreeRebuildHook([&](bool) { rebuilt = true; });
  // Without a frame the result only mirrors the first argument, and the rebuild is not run even
  // when asked for.
  EXPECT_EQ(RefreshNodeTree(true, true), 1);
  EXPECT_EQ(RefreshNodeTree(false, true), 0);
  EXPECT_FALSE(rebuilt);
  EXPECT_FALSE(PostToMainFrame(kMsgSetModified, 1, 0));
}

TEST_F(MainFramePostingTest, EachSenderDeliversItsMessage) {
  InstallRecorder();
  ASSERT_TRUE(HasMainFrame());
  PostDocumentAction(11, 42);
  // The pair shares lParam: the first value fills the low 32 bits and the second the high ones, so
  // 1 and 2 give 2 * 2^32 + 1 = 8589934593.
  PostDocumentActionPair(12, 1, 2);
  // The largest 32-bit value shows that wParam is widened without a sign, while -5 must keep its
  // sign in lParam.
  PostToCurrentView(0xFFFFFFFFu, -5);
  EXPECT_EQ(ReplaceCurrentView(nullptr), 7);
  PostSetModified(true);
  PostSetModified(false);
  DiscardCachedView(27);
  DiscardOptimizationViews(true);
  EXPECT_EQ(SendDocumentNodeChange(14, -1), 7);
  EXPECT_EQ(RefreshNodeTree(false, false), 7);
  SendNodeMessage1042(3);
  SendNodeMessage1043(4);
  PostRunScriptQueue();
  PostExitCommand();

  struct Expected {
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
    bool posted;
  } const expected[] = {
      {1034, 11, 42, true},
      {1034, 12, (std::int64_t{2} << 32) | 1, true},
      {1035, 0xFFFFFFFFu, -5, true},
      {1036, 0, 0, false},
      {1037, 1, 0, true},
      {1037, 0, 0, true},
      {1038, 27, 0, false},
      {1039, 1, 0, false},
      {1040, 14, -1, false},
      {1041, 0, 0, false},
      {1042, 3, 0, true},
      {1043, 4, 0, true},
      {10107, 0, 0, true},
      {32802, 0, 0, true},
  };
  // A differing count ends the test here, before the loop could index past the expected table.
  ASSERT_EQ(Messages().size(), std::size(expected));
  for (std::size_t i = 0; i < Messages().size(); ++i) {
    EXPECT_EQ(Messages()[i].message, expected[i].message) << i;
    EXPECT_EQ(Messages()[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(Messages()[i].lParam, expected[i].lParam) << i;
    EXPECT_EQ(Messages()[i].posted, expected[i].posted) << i;
  }
}

TEST_F(MainFramePostingTest, RefreshNodeTreeRebuildsBeforeItSends) {
  InstallRecorder();
  std::vector<int> order;
  // The hook notes 2 when the state is kept and 1 when not, so these entries cannot be confused
  // with message numbers.
  SetNodeTreeRebuildHook([&](bool keepState) { order.push_back(keepState ? 2 : 1); });
  SetMainFrameHook([&](const OoFrameMessage& m) {
    order.push_back(static_cast<int>(m.message));
    return std::intptr_t{1};
  });
  EXPECT_EQ(RefreshNodeTree(true, true), 1);
  EXPECT_EQ(RefreshNodeTree(true, false), 1);
  EXPECT_EQ(RefreshNodeTree(false, true), 1);
  // The first call gives 2 and 1041, the second 1 and 1041, and the third, without a rebuild, only
  // 1041.
  EXPECT_EQ(order, (std::vector<int>{2, 1041, 1, 1041, 1041}));
}

TEST_F(MainFramePostingTest, SetHookAnswersThePreviousOne) {
  InstallRecorder();
  const MainFrameHook recorder = SetMainFrameHook(nullptr);
  EXPECT_TRUE(static_cast<bool>(recorder));
  EXPECT_FALSE(HasMainFrame());
  // The recorder object still exists, but it is no longer the hook, so this message must not reach
  // its list.
  PostSetModified(true);
  EXPECT_TRUE(Messages().empty());
}
