/*
 * Keeps the two lists of each link in step and delivers messages along them. Linking and unlinking
 * go through the broadcaster, which edits its own list and then the listener's; RemoveBroadcaster
 * edits one side only, which ends the mutual calls. Both destructors walk a copy of their list.
 */
#include "foundation/tables/LBroadcaster.h"

#include <algorithm>

LBroadcaster::LBroadcaster(const LBroadcaster& other) : m_broadcasting(other.m_broadcasting) {}

LBroadcaster& LBroadcaster::operator=(const LBroadcaster& other) {
  m_broadcasting = other.m_broadcasting;
  return *this;
}

LBroadcaster::~LBroadcaster() {
  // The links are still whole here, but derived parts of the broadcaster are already destroyed, so
  // a handler may use the parameter only as an LBroadcaster pointer.
  if (m_broadcasting) Deliver(kMsgBroadcasterDying, this);
  const std::vector<LListener*> listeners = m_listeners;
  for (LListener* listener : listeners) listener->RemoveBroadcaster(this);
  m_listeners.clear();
}

void LBroadcaster::AddListener(LListener* listener) {
  if (listener == nullptr || HasListener(listener)) return;
  m_listeners.push_back(listener);
  listener->m_broadcasters.push_back(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
  if (listener == nullptr) return;
  std::erase(m_listeners, listener);
  listener->RemoveBroadcaster(this);
}

void LBroadcaster::Broadcast(std::uint16_t id, void* parameter) {
  if (m_broadcasting) Deliver(id, parameter);
}

bool LBroadcaster::HasListener(const LListener* listener) const {
  return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void LBroadcaster::Deliver(std::uint16_t id, void* parameter) {
  // A handler may unlink listeners (its own or others'); walk a snapshot and
  // check each listener is still linked before calling it.
  const std::vector<LListener*> snapshot = m_listeners;
  for (LListener* listener : snapshot) {
    // Compares addresses only, so a listener that an earlier handler destroyed is skipped without
    // being touched.
    if (!HasListener(listener)) continue;
    if (listener->IsListening()) listener->OnMessage(id, parameter);
  }
}

LListener::LListener(const LListener&) {}

LListener& LListener::operator=(const LListener&) { return *this; }

LListener::~LListener() {
  const std::vector<LBroadcaster*> broadcasters = m_broadcasters;
  // RemoveListener calls back into RemoveBroadcaster, which erases from m_broadcasters during this
  // loop; hence the copy.
  for (LBroadcaster* broadcaster : broadcasters) broadcaster->RemoveListener(this);
  m_broadcasters.clear();
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster) { std::erase(m_broadcasters, broadcaster); }

bool LListener::IsLinkedTo(const LBroadcaster* broadcaster) const {
  return std::find(m_broadcasters.begin(), m_broadcasters.end(), broadcaster) != m_broadcasters.end();
}
