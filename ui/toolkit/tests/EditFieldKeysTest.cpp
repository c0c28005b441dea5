// Ctrl+A, Ctrl+Z, Ctrl+C, Ctrl+V and Ctrl+X typed into an edit field act on
// the field, in a frame whose accelerators hold the same keys for its own
// commands, in a palette and in a dialog.
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/GlobalKeyFilter.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

namespace {

enum class Host { kFrame, kPalette, kDialog };

constexpr int kSelectAllCommand = 57642;

std::string ClipboardText() {
  wxClipboardLocker locker;
  if (!locker) return {};
  wxTextDataObject data;
  return wxTheClipboard->GetData(data) ? data.GetText().utf8_string() : std::string();
}

class EditFieldKeysTest : public ::testing::TestWithParam<Host> {
 protected:
  void SetUp() override {
    InstallGlobalKeyFilter();
    m_frame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(50, 50), wxSize(500, 300));
    // The frame's own Edit commands under the same keys.
    wxAcceleratorEntry entries[] = {{wxACCEL_CTRL, 'A', kSelectAllCommand},
                                    {wxACCEL_CTRL, 'Z', 57643},
                                    {wxACCEL_CTRL, 'C', 57634},
                                    {wxACCEL_CTRL, 'V', 57637},
                                    {wxACCEL_CTRL, 'X', 57635}};
    m_frame->SetAcceleratorTable(wxAcceleratorTable(5, entries));
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++m_commands; });
    m_frame->Show();
    wxWindow* parent = m_frame;
    if (GetParam() == Host::kPalette) {
      m_top = new wxMiniFrame(m_frame, wxID_ANY, "palette", wxPoint(600, 50), wxSize(300, 150));
      parent = m_top;
    } else if (GetParam() == Host::kDialog) {
      m_top = new wxDialog(m_frame, wxID_ANY, "dialog", wxPoint(600, 50), wxSize(300, 150));
      parent = m_top;
    }
    if (m_top != nullptr) m_top->Show();
    m_field = new wxTextCtrl(parent, wxID_ANY, "78", wxPoint(10, 10), wxSize(200, 30));
    wxWindow* top = m_top != nullptr ? m_top : m_frame;
    ASSERT_TRUE(PumpUntil([top] { return top->IsShownOnScreen(); }));
    top->Raise();
    m_field->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return m_field->HasFocus(); }, 2000));
  }
  void TearDown() override {
    if (m_top != nullptr) m_top->Destroy();
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    RemoveGlobalKeyFilter();
  }
  void Ctrl(int key) {
    m_input.Char(key, wxMOD_CONTROL);
    PumpUntil([] { return false; }, 60);
  }
  void Type(const char* text) {
    m_input.Text(text);
    PumpUntil([] { return false; }, 60);
  }
  std::string Field() const { return m_field->GetValue().utf8_string(); }

  wxUIActionSimulator m_input;
  wxFrame* m_frame = nullptr;
  wxTopLevelWindow* m_top = nullptr;
  wxTextCtrl* m_field = nullptr;
  int m_commands = 0;
};

TEST_P(EditFieldKeysTest, TheEditKeysActOnTheField) {
  // End, Ctrl+A and 79 replace the text.
  m_input.Char(WXK_END);
  Ctrl('A');
  Type("79");
  EXPECT_EQ(Field(), "79");
  // Copied whole, pasted at the end, the paste undone and done again.
  Ctrl('A');
  Ctrl('C');
  EXPECT_EQ(ClipboardText(), "79");
  m_input.Char(WXK_END);
  Ctrl('V');
  EXPECT_EQ(Field(), "7979");
  Ctrl('Z');
  EXPECT_EQ(Field(), "79");
  Ctrl('Z');
  EXPECT_EQ(Field(), "7979");
  // Typing undone as one run.
  Type("12");
  EXPECT_EQ(Field(), "797912");
  Ctrl('Z');
  EXPECT_EQ(Field(), "7979");
  // Cut whole.
  Ctrl('A');
  Ctrl('X');
  EXPECT_EQ(Field(), "");
  EXPECT_EQ(ClipboardText(), "7979");
  // None of the keys reached the frame's commands.
  EXPECT_EQ(m_commands, 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, EditFieldKeysTest, ::testing::Values(Host::kFrame, Host::kPalette, Host::kDialog));

}  // namespace
