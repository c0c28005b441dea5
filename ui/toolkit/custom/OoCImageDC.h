#pragma once
// OoCImageDC: a drawing context over the bitmap of an OoImageHolder (a
// memory context); every OoDC operation draws into the picture, and DrawTo
// copies the whole picture onto another context. The bitmap stays with its
// holder.
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoSize.h"

#include <memory>

class OoDeviceContext;
class OoImageHolder;

class OoCImageDC : public OoDC {
 public:
  explicit OoCImageDC(const OoImageHolder& holder);
  ~OoCImageDC() override;

  // The picture with its top-left corner at the point of target.
  void DrawTo(OoDC& target, const OoPoint& point);
  const OoSize& GetSize() const { return m_size; }

 private:
  std::unique_ptr<OoDeviceContext> m_device;
  OoSize m_size;
};
