#pragma once
// OoScaleController: whether a response function model reports on the
// original scale of a transformed response, and the bias corrector it uses
// to get there. A model reports on the original scale when its back-transform
// switch is on, the response scale mode is 1 (original) and its
// transformation is not None.
#include "factors/response/OoTransform.h"
#include "optimization/OoTransformBiasCorrector.h"

class OoScaleController {
 public:
  // Both switches on; the corrector is the model's own, a member of the model
  // (may be null). Correctors hold no state, so a copy of a model keeps its own
  // and has nothing of the source's corrector to take.
  explicit OoScaleController(const OoTransformBiasCorrector* corrector) : m_corrector(corrector) {}
  OoScaleController(const OoScaleController&) = delete;
  OoScaleController& operator=(const OoScaleController&) = delete;
  virtual ~OoScaleController() = default;

  void SetBackTransform(bool on) { m_backTransform = on; }
  bool GetBackTransform() const { return m_backTransform; }
  void SetBiasCorrection(bool on) { m_biasCorrection = on; }
  bool GetBiasCorrection() const { return m_biasCorrection; }
  bool ReportsOnOriginalScale(const OoTransform& transform) const {
    return m_backTransform && GetResponseScaleMode() == 1 && transform.kind != kTransformNone;
  }
  const OoTransformBiasCorrector* GetCorrector() const { return m_corrector; }

 protected:
  // Both switches copied; the corrector stays this model's own.
  void CopyScaleSwitches(const OoScaleController& other) {
    m_backTransform = other.m_backTransform;
    m_biasCorrection = other.m_biasCorrection;
  }
  // The corrector's Correct; missing without a corrector.
  double CorrectValue(double t, const OoTransform& transform, double variance) const;

  const OoTransformBiasCorrector* m_corrector;
  bool m_backTransform = true;
  bool m_biasCorrection = true;
};
