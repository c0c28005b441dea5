#pragma once
// A window message recorded now and posted later to a window of ours.
#include "foundation/values/OoLink.h"

#include <cstdint>
#include <string>

class wxWindow;

class OoWindowMessage {
 public:
  OoWindowMessage(wxWindow* target, wxWindow* second) : m_target(target), m_second(second) {}
  explicit OoWindowMessage(wxWindow* target) : m_target(target) {}
  OoWindowMessage(wxWindow* target, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam)
      : m_target(target), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

  // A control-changed message for the key: the tag's low 16 bits in the high
  // word of wParam, the id's low 16 bits in the low word.
  void SetControlNotify(const OoPropertyKey& key);
  // A command message for the id.
  void SetCommand(int id);
  // Posts the message to the target; false without one.
  bool Post() const;

  wxWindow* GetTarget() const { return m_target; }
  wxWindow* GetSecond() const { return m_second; }
  std::uint32_t GetMessage() const { return m_message; }
  std::uint64_t GetWParam() const { return m_wParam; }
  std::int64_t GetLParam() const { return m_lParam; }
  std::string& Text() { return m_text; }

 private:
  wxWindow* m_target = nullptr;
  wxWindow* m_second = nullptr;
  std::uint32_t m_message = 0;
  std::uint64_t m_wParam = 0;
  std::int64_t m_lParam = 0;
  std::string m_text;
};
