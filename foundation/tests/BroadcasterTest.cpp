/*
 * Checks how broadcasters and listeners link to each other and how messages travel along those
 * links. Both sides know of a link, so the tests count it from the listener as well as from the
 * broadcaster, and the end of either object has to cut both halves. The recording listener writes
 * each delivery into a log owned by the test, and the order of the log is the order of delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "foundation/tables/LBroadcaster.h"

namespace {

struct Received {
  const void* listener;
  std::uint16_t id;
  void* parameter;
};

// Holds a pointer to a log it does not own. Several listeners share one log, so it has to outlive
// them; the tests declare it first for that reason.
class RecordingListener : public LListener {
 public:
  explicit RecordingListener(std::vector<Received>* log) : m_log(log) {}
  void OnMessage(std::uint16_t id, void* parameter) override {
    m_log->push_back({this, id, parameter});
    // Runs after the entry is written, so a handler that changes the links still leaves its own
    // delivery in the log.
    if (onMessage) onMessage(id);
  }
  std::function<void(std::uint16_t)> onMessage;

 private:
  std::vector<Received>* m_log;
};

TEST(BroadcasterTest, DeliversInOrderOfAddingAndOnceForADoubleAdd) {
  std::vector<Received> log;
  LBroadcaster broadcaster;
  RecordingListener a(&log), b(&log);
  // b is added before a, so the expected order cannot come from the order of declaration. The
  // second add of b neither moves it nor links it twice, and the null pointer is ignored.
  broadcaster.AddListener(&b);
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  broadcaster.AddListener(nullptr);
  EXPECT_EQ(broadcaster.ListenerCount(), 2u);
  EXPECT_EQ(b.BroadcasterCount(), 1u);

  int payload = 7;
  broadcaster.Broadcast(1000, &payload);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].listener, &b);
  EXPECT_EQ(log[1].listener, &a);
  EXPECT_EQ(log[0].id, 1000);
  EXPECT_EQ(log[0].parameter, &payload);
}

TEST(BroadcasterTest, ListeningFlagAndBroadcastingFlag) {
  std::vector<Received> log;
  LBroadcaster broadcaster;
  RecordingListener a(&log), b(&log);
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  // This flag silences one listener and keeps its link, while StopBroadcasting below silences the
  // broadcaster for all its listeners.
  a.DisableListening();
  broadcaster.Broadcast(5, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].listener, &b);

  log.clear();
  a.EnableListening();
  broadcaster.StopBroadcasting();
  broadcaster.Broadcast(5, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST(BroadcasterTest, FarewellIsSentOnlyWhileBroadcastingAndLinksAreCutEitherWay) {
  for (const bool broadcasting : {true, false}) {
    std::vector<Received> log;
    RecordingListener listening(&log), deaf(&log);
    deaf.DisableListening();
    // Kept outside the block because the broadcaster is gone when the log is read; only the
    // pointer value is compared, it is not followed.
    void* address = nullptr;
    {
      LBroadcaster broadcaster;
      address = &broadcaster;
      broadcaster.AddListener(&listening);
      broadcaster.AddListener(&deaf);
      if (!broadcasting) broadcaster.StopBroadcasting();
    }
    if (broadcasting) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].listener, &listening);
      EXPECT_EQ(log[0].id, kMsgBroadcasterDying);
      EXPECT_EQ(log[0].parameter, address);
    } else {
      EXPECT_TRUE(log.empty());
    }
    // The links are gone for the deaf listener and for the silent broadcaster too, so cutting them
    // does not depend on the farewell being received.
    EXPECT_EQ(listening.BroadcasterCount(), 0u);
    EXPECT_EQ(deaf.BroadcasterCount(), 0u);
  }
}

TEST(BroadcasterTest, DestroyedListenerLeavesEveryBroadcaster) {
  std::vector<Received> log;
  LBroadcaster first, second;
  RecordingListener stays(&log);
  {
    RecordingListener goes(&log);
    first.AddListener(&goes);
    second.AddListener(&goes);
    first.AddListener(&stays);
    EXPECT_EQ(goes.BroadcasterCount(), 2u);
  }
  // The listener's destructor has to leave both lists, or the broadcasts below would call a
  // destroyed object.
  EXPECT_EQ(first.ListenerCount(), 1u);
  EXPECT_EQ(second.ListenerCount(), 0u);
  first.Broadcast(3, nullptr);
  second.Broadcast(3, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].listener, &stays);
}

TEST(BroadcasterTest, RemovingANeverAddedListenerStillClearsItsLink) {
  std::vector<Received> log;
  LBroadcaster broadcaster;
  RecordingListener listener(&log);
  broadcaster.AddListener(&listener);
  LBroadcaster other;
  // A link known only to the listener's side.
  other.AddListener(&listener);
  other.RemoveListener(&listener);
  EXPECT_FALSE(listener.IsLinkedTo(&other));
  EXPECT_TRUE(listener.IsLinkedTo(&broadcaster));

  LBroadcaster never;
  // Here neither side knows of a link, so the call has to leave the listener's link to the other
  // broadcaster alone.
  never.RemoveListener(&listener);
  EXPECT_EQ(listener.BroadcasterCount(), 1u);
  broadcaster.RemoveListener(&listener);
  EXPECT_EQ(listener.BroadcasterCount(), 0u);
  EXPECT_EQ(broadcaster.ListenerCount(), 0u);
}

TEST(BroadcasterTest, HandlerThatUnlinksALaterListenerSkipsIt) {
  std::vector<Received> log;
  LBroadcaster broadcaster;
  RecordingListener a(&log), b(&log), c(&log);
  for (auto* l : {&a, &b, &c}) broadcaster.AddListener(l);
  // The list changes while Broadcast is walking through it. b must not be called after its
  // removal, and c must not be skipped because the list got shorter.
  a.onMessage = [&](std::uint16_t) { broadcaster.RemoveListener(&b); };
  broadcaster.Broadcast(9, nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].listener, &a);
  EXPECT_EQ(log[1].listener, &c);
}

TEST(BroadcasterTest, RelayingThroughACycleHandlesEachMessageOnce) {
  // Both a listener and a broadcaster: it passes messages on with listening off.
  struct Relay : LBroadcaster, LListener {
    int handled = 0;
    void OnMessage(std::uint16_t id, void* parameter) override {
      ++handled;
      // Listening goes off before the message is passed on; without that, x and y would call each
      // other without end.
      DisableListening();
      Broadcast(id, parameter);
      EnableListening();
    }
  };
  Relay x, y;
  x.AddListener(&y);
  y.AddListener(&x);
  // x -> y (relays) -> x (relays) -> y is not listening: the cycle ends.
  x.Broadcast(42, nullptr);
  EXPECT_EQ(y.handled, 1);
  // x started the broadcast directly, so its one handled message is the one that came back from y.
  EXPECT_EQ(x.handled, 1);
}

TEST(BroadcasterTest, CopyTakesTheFlagButNoListeners) {
  std::vector<Received> log;
  LBroadcaster original;
  RecordingListener listener(&log);
  original.AddListener(&listener);
  original.StopBroadcasting();
  LBroadcaster copy(original);
  EXPECT_FALSE(copy.IsBroadcasting());
  EXPECT_EQ(copy.ListenerCount(), 0u);
  // The listener still counts one broadcaster, so copying made no link on either side.
  EXPECT_EQ(listener.BroadcasterCount(), 1u);
}

}  // namespace
