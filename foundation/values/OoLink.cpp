/*
 * Moves values between program variables and a target interface. A link pairs a kind with an
 * untyped pointer and reads or writes the variable as an OoValue; the manager keeps keys and links
 * in two parallel vectors, pushes linked values into its target and pulls them back. A set acts as
 * one interface by passing a key to the first member that has it. Links point at variables held
 * elsewhere, which must still exist whenever a value moves.
 */
#include "foundation/values/OoLink.h"

#include <algorithm>

#include "foundation/values/OoValue.h"

namespace {
// Where default links point: reading gives 0, writing harms nothing.
short g_dummyShort = 0;
}  // namespace

OoLink::OoLink() : kind_(kShort), target_(&g_dummyShort) {}

// The kind must match the variable's real type, as the casts are unchecked. A kind not named here
// is read as a std::string.
OoValue OoLink::GetValue() const {
  switch (kind_) {
    case kShort:
      return OoValue(*static_cast<const short*>(target_));
    case kInt:
      return OoValue(*static_cast<const int*>(target_));
    case kDouble:
      return OoValue(*static_cast<const double*>(target_));
    default:
      return OoValue(std::string(*static_cast<const std::string*>(target_)));
  }
}

void OoLink::Store(const OoValue& value) const {
  switch (kind_) {
    case kShort:
      *static_cast<short*>(target_) = value.ToShort();
      break;
    case kInt:
      *static_cast<int*>(target_) = value.ToInt();
      break;
    case kDouble:
      *static_cast<double*>(target_) = value.ToDouble();
      break;
    default:
      *static_cast<std::string*>(target_) = value.ToString();
      break;
  }
}

void OoNotify::Notify(const OoPropertyKey& key) {
  if (listener_) listener_->Notify(key);
}

bool OoInterface::MapKey(const OoPropertyKey& source, OoPropertyKey& mapped) {
  // The key is copied although the answer is false, so the caller finds a filled key either way.
  mapped = source;
  return false;
}

// Where members share a key, the one added first wins. Null entries are skipped.
OoInterface* OoInterfaceSet::FindMember(const OoPropertyKey& key) {
  for (OoInterface* member : members_)
    if (member && member->HasKey(key)) return member;
  return nullptr;
}

bool OoInterfaceSet::SetValue(const OoPropertyKey& key, const OoValue& value) {
  OoInterface* member = FindMember(key);
  return member ? member->SetValue(key, value) : false;
}

bool OoInterfaceSet::GetValue(const OoPropertyKey& key, OoValue& value) {
  OoInterface* member = FindMember(key);
  return member ? member->GetValue(key, value) : false;
}

bool OoInterfaceSet::HasKey(const OoPropertyKey& key) { return FindMember(key) != nullptr; }

void OoInterfaceSet::AddMember(OoInterface* member, bool attach) {
  members_.push_back(member);
  if (attach && member) member->SetListener(this);
}

void OoInterfaceSet::RemoveMember(OoInterface* member) {
  const auto found = std::find(members_.begin(), members_.end(), member);
  // One entry goes per call, so a member added twice is still in the set once.
  if (found != members_.end()) members_.erase(found);
}

void OoUIManager::LinkValue(const OoPropertyKey& key, const OoLink& link) {
  keys_.push_back(key);
  links_.push_back(link);
}

void OoUIManager::ClearLinks() {
  keys_.clear();
  links_.clear();
}

void OoUIManager::PushAll() {
  if (!target_) return;
  // Copies: a target may change the links while it takes a value.
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const OoPropertyKey linkKey = keys_[i];
    target_->SetValue(linkKey, links_[i].GetValue());
  }
}

void OoUIManager::PushValue(const OoPropertyKey& key) {
  if (!target_) return;
  // There is no early exit, as LinkValue accepts the same key more than once.
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) target_->SetValue(key, links_[i].GetValue());
}

void OoUIManager::PullValue(const OoPropertyKey& key) {
  if (!target_) return;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (!(keys_[i] == key)) continue;
    // Copied because GetValue runs the target's code, which may change the links and leave a
    // reference dangling.
    const OoLink link = links_[i];
    OoValue value;
    target_->GetValue(key, value);
    link.Store(value);
  }
}

OoValue::OoValue(const OoLink& link) : OoValue(link.GetValue()) {}

bool OoInterface::GetKeys(std::vector<OoPropertyKey>& keys) {
  // Cleared so that no keys from an earlier call remain in the caller's list.
  keys.clear();
  return false;
}
