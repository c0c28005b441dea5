#pragma once
// OoSmartValidator: judges linked variables after the user changed a control.
// what is the control id of the one control that changed, 1 when every
// control has just been read (OK pressed), 0 before the controls are filled.
// A validator that refuses queues a message, may correct the variable and
// answers false; the control links then show the message and rewrite the
// controls.
class OoControlLinks;

class OoSmartValidator {
 public:
  virtual ~OoSmartValidator() = default;
  virtual bool Validate(OoControlLinks& links, int what);
};
