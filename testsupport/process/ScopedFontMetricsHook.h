#pragma once
// One font-metrics hook for one test: installed on construction, the one
// before put back on destruction. A null hook leaves a font record's unset
// height 0, as in a program whose drawing layer is not loaded (the shared
// libraries of the sanitizer build always load it and its pango hook).
#include "foundation/values/OoFontSpec.h"

#include <utility>

class ScopedFontMetricsHook {
 public:
  explicit ScopedFontMetricsHook(FontMetricsHook hook) : m_previous(SetFontMetricsHook(std::move(hook))) {}
  ~ScopedFontMetricsHook() { SetFontMetricsHook(std::move(m_previous)); }
  ScopedFontMetricsHook(const ScopedFontMetricsHook&) = delete;
  ScopedFontMetricsHook& operator=(const ScopedFontMetricsHook&) = delete;

 private:
  FontMetricsHook m_previous;
};
