#pragma once
// OoControlLinks: the bindings of a dialog, page or view from control keys
// to program variables. Values are read from and written to the controls
// through a transfer target (the host's property interface); an optional
// validator judges the variables after a change. A refused change puts the
// previous value back into the control and the variable and shows the
// validator's queued message. One control id may be bound several times
// (its value, its "enab" state, its "list" ...).
//
// Validation reasons: 0 before the controls are filled (WriteAll), 1 when
// every control was read (ReadControls), else the id of the changed control.
// The target and the validator are not owned and must outlive the record.
#include "foundation/values/OoLink.h"

#include <vector>

class OoSmartValidator;
class OoValue;

struct OoControlLink {
  OoPropertyKey key;
  OoLink link;
};

class OoControlLinks {
 public:
  void Add(const OoControlLink& entry);
  void SetTarget(OoTransfer* target) { m_target = target; }
  void SetValidator(OoSmartValidator* validator) { m_validator = validator; }
  OoTransfer* GetTarget() const { return m_target; }
  OoSmartValidator* GetValidator() const { return m_validator; }

  // The target's answer; false without a target.
  bool GetControlValue(const OoPropertyKey& key, OoValue& value);
  // Nothing without a target.
  void SetControlValue(const OoPropertyKey& key, const OoValue& value);

  // Every binding of control id (every binding for -1), in order, takes the
  // control's value where the target answers one. Answers true.
  bool ReadControl(int id);
  // Reads every binding, then the validator's answer for reason 1 (true
  // without a validator).
  bool ReadControls();
  // Every binding of control id (every binding for -1) is written from its
  // variable, in order.
  void WriteControls(int id);
  // Tells the validator reason 0 (its answer is not used), then writes every
  // binding.
  void WriteAll();
  // A control reported a change: read it, let the validator judge it (a
  // refusal restores the previous value and shows the queued message), then
  // write back: a "focu" key only its own control, any other every binding.
  void OnControlChanged(const OoPropertyKey& key);

  std::size_t Count() const { return m_links.size(); }
  const std::vector<OoPropertyKey>& Keys() const { return m_keys; }
  const std::vector<OoLink>& Links() const { return m_links; }

 private:
  std::vector<OoLink> m_links;
  std::vector<OoPropertyKey> m_keys;
  OoTransfer* m_target = nullptr;
  OoSmartValidator* m_validator = nullptr;
};

// Range checks for validators. A value outside [min, max] is clamped (the
// missing value becomes min), the controls are rewritten and the message is
// shown; the answer is false. A value inside answers true and stays.
// CheckIntInRange: 35 for the missing int, else 58 (value, min, max).
bool CheckIntInRange(OoControlLinks& links, int& value, int min, int max);
// CheckRealInRange: the bounds 8.43e-37 and 3.37e38 mean "greater than 0"
// and "no upper limit": a value outside an open bound becomes 1.0 and is
// reported with 275 (value, 0) or 276 (value, max); the missing double with
// 35; any other with 59 (value, min, max).
bool CheckRealInRange(OoControlLinks& links, double& value, double min, double max);

// The single-precision bounds that stand for "greater than 0" and "no upper limit".
inline constexpr double kOpenLowerBound = static_cast<double>(8.43e-37f);
inline constexpr double kOpenUpperBound = static_cast<double>(3.37e38f);
