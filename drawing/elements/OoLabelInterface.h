#pragma once
// OoLabelInterface: what every label graphic offers, flat or in a 3D graph:
// its text record.
class OoLabelText;

class OoLabelInterface {
 public:
  OoLabelInterface() = default;
  OoLabelInterface(const OoLabelInterface&) = default;
  OoLabelInterface& operator=(const OoLabelInterface&) = default;
  virtual ~OoLabelInterface() = default;

  virtual OoLabelText& GetLabelText() = 0;
  virtual const OoLabelText& GetLabelText() const = 0;
};
