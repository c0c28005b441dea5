#pragma once
// GeneralFormatScope: switches a display filter to the General format for the
// life of the object and puts the filter's own format back afterwards,
// whatever happens between (a null filter is left alone). Values written into
// an edit field keep every digit this way.
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRef.h"

class GeneralFormatScope {
 public:
  explicit GeneralFormatScope(const OoRef<OoFilter>& filter) : m_filter(filter) {
    if (m_filter) {
      m_saved = m_filter->GetFormat();
      m_filter->SetFormat(OoFormat::General());
    }
  }
  ~GeneralFormatScope() {
    if (m_filter) m_filter->SetFormat(m_saved);
  }
  GeneralFormatScope(const GeneralFormatScope&) = delete;
  GeneralFormatScope& operator=(const GeneralFormatScope&) = delete;

 private:
  OoRef<OoFilter> m_filter;
  OoFormat m_saved;
};
