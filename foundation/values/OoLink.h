#pragma once
// Value exchange between controls and program variables. A control's value or
// property is named by a small key; a program variable is named by a typed
// pointer (OoLink); values travel as OoValue. The window toolkit builds its
// controls and views on these interfaces; nothing here opens a window.
#include <cstdint>
#include <string>
#include <vector>

class OoValue;

// A four-letter property tag ("enab", "show", "titl" ...) packed into 32 bits
// with the first character in the lowest byte.
constexpr std::int32_t PropertyTag(const char (&tag)[5]) {
  const std::uint32_t packed = static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24;
  return static_cast<std::int32_t>(packed);
}

// Names a control's value {id, 0}, a property of a control {id, tag}, or an own
// property of an object {tag, 0}. The default key {-1, -1} names nothing.
struct OoPropertyKey {
  std::int32_t id = -1;
  std::int32_t tag = -1;

  constexpr OoPropertyKey() = default;
  // The value of control id.
  constexpr OoPropertyKey(std::int32_t controlId) : id(controlId), tag(0) {}
  // Property tag of control id.
  constexpr OoPropertyKey(std::int32_t controlId, std::int32_t propertyTag) : id(controlId), tag(propertyTag) {}
  constexpr OoPropertyKey(std::int32_t controlId, const char (&propertyTag)[5])
      : id(controlId), tag(PropertyTag(propertyTag)) {}
  // An own property of the object: {tag, 0}.
  constexpr explicit OoPropertyKey(const char (&ownTag)[5]) : id(PropertyTag(ownTag)), tag(0) {}

  constexpr bool operator==(const OoPropertyKey&) const = default;
};

// A typed pointer to a program variable (not owned). A default link points at
// one shared dummy short, so reading or writing through it is harmless.
class OoLink {
 public:
  // The variable's kind: the kinds of OoValue.
  enum Kind : std::int32_t { kShort = 0, kInt = 1, kDouble = 2, kText = 3 };

  OoLink();
  OoLink(short* variable) : kind_(kShort), target_(variable) {}
  OoLink(int* variable) : kind_(kInt), target_(variable) {}
  OoLink(double* variable) : kind_(kDouble), target_(variable) {}
  OoLink(std::string* variable) : kind_(kText), target_(variable) {}
  OoLink(const OoLink&) = default;
  OoLink& operator=(const OoLink&) = default;
  virtual ~OoLink() = default;

  std::int32_t GetKind() const { return kind_; }
  void* GetTarget() const { return target_; }

  // The variable's current content as a value of the link's kind.
  OoValue GetValue() const;
  // Converts value to the link's kind and writes it into the variable. The
  // conversion-error flag tells whether the value read.
  void Store(const OoValue& value) const;

 private:
  std::int32_t kind_;
  void* target_;
};

// Notification mixin: Notify passes the key on to the listener, so
// notifications climb from a control to the object that contains it. A plain
// code travels as the key {code, 0}; a window passes {control id, tag}.
class OoNotify {
 public:
  virtual ~OoNotify() = default;
  virtual void Notify(const OoPropertyKey& key);

  OoNotify* GetListener() const { return listener_; }
  void SetListener(OoNotify* listener) { listener_ = listener; }

 private:
  OoNotify* listener_ = nullptr;
};

// Something that takes and gives values by key.
class OoTransfer {
 public:
  virtual ~OoTransfer() = default;
  virtual bool SetValue(const OoPropertyKey& key, const OoValue& value) = 0;
  virtual bool GetValue(const OoPropertyKey& key, OoValue& value) = 0;
};

// A transfer target that knows which keys it answers.
class OoInterface : public OoTransfer, public OoNotify {
 public:
  virtual bool HasKey(const OoPropertyKey& key) = 0;
  // Lists the keys the object answers, where it can; the default empties the
  // list and answers false.
  virtual bool GetKeys(std::vector<OoPropertyKey>& keys);
  // Maps a key onto one of this object's own; the default copies the source key
  // and answers false.
  virtual bool MapKey(const OoPropertyKey& source, OoPropertyKey& mapped);
};

// Several interfaces behind one: each call goes to the first member that has the
// key. Members are not owned.
class OoInterfaceSet : public OoInterface {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  // Appends the member; with attach its notifications reach this set.
  void AddMember(OoInterface* member, bool attach);
  // Removes the first entry equal to member; nothing when absent.
  void RemoveMember(OoInterface* member);
  const std::vector<OoInterface*>& GetMembers() const { return members_; }

 private:
  OoInterface* FindMember(const OoPropertyKey& key);

  std::vector<OoInterface*> members_;
};

// A view's list of (key, variable) pairs, pushed to and pulled from the view's
// controls through the target. A key may drive several variables. Without a
// target, pushing and pulling do nothing.
class OoUIManager : public OoNotify {
 public:
  void LinkValue(const OoPropertyKey& key, const OoLink& link);
  void ClearLinks();
  void SetTarget(OoTransfer* target) { target_ = target; }
  OoTransfer* GetTarget() const { return target_; }
  std::size_t GetLinkCount() const { return keys_.size(); }

  // Sends every linked variable to the target, in link order.
  void PushAll();
  // Sends the variables linked to key.
  void PushValue(const OoPropertyKey& key);
  // Asks the target for key and stores what it leaves in every variable linked
  // to key; the target's answer is not consulted, so a target that gives
  // nothing stores the short 0.
  void PullValue(const OoPropertyKey& key);

 private:
  std::vector<OoPropertyKey> keys_;
  std::vector<OoLink> links_;
  OoTransfer* target_ = nullptr;
};
