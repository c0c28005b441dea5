/*
 * Fills in a recorded window message and hands it to PostWindowMessage, so that it can be prepared
 * now and run later on the window thread.
 */
#include "ui/toolkit/windows/OoWindowMessage.h"

#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

void OoWindowMessage::SetControlNotify(const OoPropertyKey& key) {
  m_message = MsgControlChanged;
  const auto tagBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.tag) & 0xFFFFu);
  // The mask keeps a negative id out of the tag's half: tag 2 with id -1 gives 0x2FFFF.
  const auto idBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.id) & 0xFFFFu);
  m_wParam = tagBits << 16 | idBits;
  m_lParam = 0;
}

void OoWindowMessage::SetCommand(int id) {
  m_message = MsgCommand;
  m_wParam = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id));
  m_lParam = 0;
}

bool OoWindowMessage::Post() const {
  if (m_target == nullptr) return false;
  PostWindowMessage(m_target, static_cast<int>(m_message), static_cast<long>(m_wParam), static_cast<long>(m_lParam));
  return true;
}
