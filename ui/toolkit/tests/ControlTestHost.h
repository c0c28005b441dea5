/*
 * Runs control tests against real wx windows: SetUp builds the frame, creates the host's window in
 * it and waits until the frame is on screen, and TearDown takes both down again. The host and the
 * listener write into one HostSeen owned by the fixture, which a test reads after sending its
 * input. Native makes the control under test as a child of the host's window.
 */
#pragma once
// What the control tests share: a shown frame holding one host window of
// ours, which records the keys, notifications and notification records it
// gets, and native children made from a class name, id, style and text.
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

struct HostSeen {
  std::vector<int> keys;
  std::vector<OoPropertyKey> notified;
  std::vector<int> wheel;
};

class HostListener : public OoNotify {
 public:
  explicit HostListener(HostSeen& seen) : m_seen(seen) {}
  void Notify(const OoPropertyKey& key) override { m_seen.notified.push_back(key); }

 private:
  HostSeen& m_seen;
};

class RecordingHost : public OoWindow {
 public:
  RecordingHost(wxWindow* parent, HostSeen& seen) : OoWindow(parent, Spec()), m_seen(seen) {}
  bool OnKey(const OoKeyEvent& event) override {
    if (event.kind == OoKeyEvent::kKeyDown) m_seen.keys.push_back(event.key);
    return true;
  }
  // Refused until a test sets takesNotify, and code 0 even then.
  bool HandlesNotify(int code, int) override { return takesNotify && code != 0; }
  bool OnMouseWheel(int, int delta, const OoPoint&, int) override {
    m_seen.wheel.push_back(delta);
    return true;
  }
  bool takesNotify = false;

 private:
  static const OoWindowSpec* Spec() {
    static OoWindowSpec spec;
    spec.rect = OoRect{0, 0, 600, 400};
    return &spec;
  }
  HostSeen& m_seen;
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(600, 400);
    m_host = new RecordingHost(m_frame, m_seen);
    // CreateWnd must answer 1; otherwise the ASSERT leaves SetUp before a listener is set.
    ASSERT_EQ(m_host->CreateWnd(nullptr), 1);
    m_host->SetListener(&m_listener);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    // The listener is a member of the fixture, so it is detached before the windows go.
    m_host->SetListener(nullptr);
    m_frame->Destroy();
    // Destroying a top-level window is deferred, so events are pumped until wx's list of them is
    // empty and the frame cannot linger into the next test.
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxWindow* Host() const { return m_host->GetPeer(); }
  wxWindow* Native(const std::string& className, int id, std::uint32_t style = 0, const std::string& text = {},
                   const OoRect& rect = OoRect{10, 10, 160, 40}) {
    OoWindowSpec spec;
    spec.className = className;
    spec.id = id;
    spec.style = kStyleChild | kStyleVisible | style;
    spec.text = text;
    spec.rect = rect;
    return MakeNativeWindow(Host(), spec);
  }

  HostSeen m_seen;
  HostListener m_listener{m_seen};
  wxFrame* m_frame = nullptr;
  RecordingHost* m_host = nullptr;
};
