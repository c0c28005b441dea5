#pragma once
// LBroadcaster and LListener: the observer pair through which a changing
// object tells interested objects about the change. A message is a 16-bit id
// and an untyped pointer whose meaning belongs to the id. Links are kept on
// both sides, so either side may be destroyed first. Delivery is synchronous,
// on the calling thread, in the order in which the listeners were added.
#include <cstdint>
#include <vector>

class LListener;

// Sent by a broadcaster that is being destroyed; the parameter is its address.
inline constexpr std::uint16_t kMsgBroadcasterDying = 1;

class LBroadcaster {
 public:
  LBroadcaster() = default;
  // A copy takes over the broadcasting flag only; it starts without listeners.
  LBroadcaster(const LBroadcaster& other);
  // Assignment likewise copies the flag and keeps this broadcaster's own links.
  LBroadcaster& operator=(const LBroadcaster& other);
  // Sends kMsgBroadcasterDying (when broadcasting) and unlinks every listener.
  virtual ~LBroadcaster();

  // Links both ways; a null listener or one already linked is ignored.
  void AddListener(LListener* listener);
  // Unlinks both ways. The listener forgets this broadcaster even when it was
  // never in this broadcaster's list.
  void RemoveListener(LListener* listener);
  // Delivers the message to every listening listener, in the order of adding.
  // The walk goes over the list as it stood when the broadcast began and skips
  // listeners that a handler unlinked meanwhile.
  void Broadcast(std::uint16_t id, void* parameter);

  bool IsBroadcasting() const { return m_broadcasting; }
  void StartBroadcasting() { m_broadcasting = true; }
  void StopBroadcasting() { m_broadcasting = false; }

  bool HasListener(const LListener* listener) const;
  std::size_t ListenerCount() const { return m_listeners.size(); }

 private:
  void Deliver(std::uint16_t id, void* parameter);

  bool m_broadcasting = true;
  std::vector<LListener*> m_listeners;
};

class LListener {
 public:
  LListener() = default;
  // A copy starts unlinked and listening: links belong to the original.
  LListener(const LListener& other);
  LListener& operator=(const LListener& other);
  // Unlinks from every broadcaster.
  virtual ~LListener();

  // Called by LBroadcaster::Broadcast; each listening class implements it.
  virtual void OnMessage(std::uint16_t id, void* parameter) = 0;

  // Removes the broadcaster from this listener's own list only.
  void RemoveBroadcaster(LBroadcaster* broadcaster);

  void EnableListening() { m_listening = true; }
  void DisableListening() { m_listening = false; }
  bool IsListening() const { return m_listening; }

  bool IsLinkedTo(const LBroadcaster* broadcaster) const;
  std::size_t BroadcasterCount() const { return m_broadcasters.size(); }

 private:
  friend class LBroadcaster;

  bool m_listening = true;
  std::vector<LBroadcaster*> m_broadcasters;
};
