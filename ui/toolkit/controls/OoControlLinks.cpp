/*
 * Moves values between a target's properties and linked variables, with an optional validator
 * between them. Keys and links sit in two vectors matched by index, so they must grow together. A
 * reported change is read, validated, undone if rejected, and then written back out.
 */
#include "ui/toolkit/controls/OoControlLinks.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "ui/toolkit/dialogs/OoSmartValidator.h"

#include <algorithm>

void OoControlLinks::Add(const OoControlLink& entry) {
  m_keys.push_back(entry.key);
  m_links.push_back(entry.link);
}

bool OoControlLinks::GetControlValue(const OoPropertyKey& key, OoValue& value) {
  return m_target != nullptr && m_target->GetValue(key, value);
}

void OoControlLinks::SetControlValue(const OoPropertyKey& key, const OoValue& value) {
  if (m_target != nullptr) m_target->SetValue(key, value);
}

// An id of -1 reads every entry; otherwise all properties with that id are read, whatever their
// tag. A failed read leaves its link unchanged.
bool OoControlLinks::ReadControl(int id) {
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (id != -1 && m_keys[i].id != id) continue;
    OoValue value;
    if (GetControlValue(m_keys[i], value)) m_links[i].Store(value);
  }
  return true;
}

bool OoControlLinks::ReadControls() {
  ReadControl(-1);
  return m_validator == nullptr || m_validator->Validate(*this, 1);
}

void OoControlLinks::WriteControls(int id) {
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (id != -1 && m_keys[i].id != id) continue;
    SetControlValue(m_keys[i], m_links[i].GetValue());
  }
}

void OoControlLinks::WriteAll() {
  if (m_validator != nullptr) m_validator->Validate(*this, 0);
  WriteControls(-1);
}

// The old value must be taken before ReadControl overwrites the link. After a rejection it goes
// back to the control and is read again, which restores the link too. The closing write covers all
// controls, as others may depend on the change, but a focus change rewrites its own id only.
void OoControlLinks::OnControlChanged(const OoPropertyKey& key) {
  OoValue previous;
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (m_keys[i] == key) previous = m_links[i].GetValue();
  }
  ReadControl(key.id);
  if (m_validator != nullptr && !m_validator->Validate(*this, key.id)) {
    if (m_target != nullptr) {
      m_target->SetValue(key, previous);
      ReadControl(key.id);
    }
    ShowQueuedError();
  }
  WriteControls(key.tag == PropertyTag("focu") ? key.id : -1);
}

// For 12 in the range 1 to 10, value becomes 10, the controls are rewritten before the message
// appears, and the answer is false. A missing value becomes min.
bool CheckIntInRange(OoControlLinks& links, int& value, int min, int max) {
  const bool missing = value == kMissingInt;
  const int clamped = missing ? min : std::clamp(value, min, max);
  if (clamped == value) return true;
  const int old = value;
  value = clamped;
  links.WriteControls(-1);
  if (missing)
    QueueMessage(kMsgValueNotWithinLimits);
  else
    QueueMessage(kMsgValueOutOfRange, old, min, max);
  ShowQueuedError();
  return false;
}

// At an open bound the replacement is 1.0 instead of the bound: with min at kOpenLowerBound, -3
// becomes 1.0 and the message names 0.0 as the limit.
bool CheckRealInRange(OoControlLinks& links, double& value, double min, double max) {
  const bool missing = IsMissing(value);
  double clamped = missing ? min : std::clamp(value, min, max);
  if (clamped == value) return true;
  const bool lowOpen = IsNearlyEqual(min, kOpenLowerBound) && (missing || value < min);
  const bool highOpen = IsNearlyEqual(max, kOpenUpperBound) && !missing && value > max;
  if (lowOpen || highOpen) clamped = 1.0;
  const double old = value;
  value = clamped;
  links.WriteControls(-1);
  if (missing)
    QueueMessage(kMsgValueNotWithinLimits);
  else if (lowOpen)
    QueueMessage(kMsgValueTooSmall, old, 0.0);
  else if (highOpen)
    QueueMessage(kMsgValueTooLarge, old, max);
  else
    QueueMessage(kMsgRealValueOutOfRange, old, min, max);
  ShowQueuedError();
  return false;
}
