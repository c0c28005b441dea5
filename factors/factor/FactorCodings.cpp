/*
 * Holds the process-wide display settings, turns codings into names and checks coded values
 * against the permitted maximum. A factor's kind selects the mixture or the process setting, and a
 * scope object puts all three settings back when it ends.
 */
#include "factors/factor/FactorCodings.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"

#include <atomic>
#include <cmath>

namespace {

// Plain process-wide settings; atomics only so that a reader on another
// thread never sees a torn value.
std::atomic<int> gDisplayScale{0};
std::atomic<int> gProcessDisplayCoding{0};
std::atomic<int> gMixtureDisplayCoding{0};

}  // namespace

std::string CodingName(int coding) {
  switch (coding) {
    case kCodingActual:
      return "Actual";
    case kCodingCoded:
      return "Coded";
    case kCodingLPseudo:
      return "L_Pseudo";
    case kCodingReal:
      return "Real";
    case kCodingUPseudo:
      return "U_Pseudo";
    default:
      return "???";
  }
}

// Each setter returns the value it replaced, in one atomic exchange, so a caller can restore it
// later.
int SetDisplayScale(int scale) { return gDisplayScale.exchange(scale); }
int GetDisplayScale() { return gDisplayScale.load(); }
int SetProcessDisplayCoding(int coding) { return gProcessDisplayCoding.exchange(coding); }
int GetProcessDisplayCoding() { return gProcessDisplayCoding.load(); }
int SetMixtureDisplayCoding(int coding) { return gMixtureDisplayCoding.exchange(coding); }
int GetMixtureDisplayCoding() { return gMixtureDisplayCoding.load(); }

int GetDisplayCodingForKind(int kind) {
  return IsMixtureType(kind) ? GetMixtureDisplayCoding() : GetProcessDisplayCoding();
}

std::string GetDisplayCodingName(int kind) { return CodingName(GetDisplayCodingForKind(kind)); }

OoDisplaySettingsScope::OoDisplaySettingsScope()
    : m_scale(GetDisplayScale()), m_process(GetProcessDisplayCoding()), m_mixture(GetMixtureDisplayCoding()) {}

// Restores the values read at construction, overwriting whatever was set in between, by other
// threads too. Nested scopes must therefore end in reverse order of their creation.
OoDisplaySettingsScope::~OoDisplaySettingsScope() {
  SetDisplayScale(m_scale);
  SetProcessDisplayCoding(m_process);
  SetMixtureDisplayCoding(m_mixture);
}

double RangeWidth(const OoFloatRange& range) { return range.high - range.low; }

// The range is symmetric and includes its ends. A missing value passes, since it is tested before
// the comparison. With report false the result is the same but no message is queued.
bool CheckCodedLimit(double x, bool report) {
  const double maximum = GetCodedMaximum();
  if (IsMissing(x) || std::fabs(x) <= maximum) return true;
  if (report) QueueMessage(kMsgCodedValueOutOfRange, x, -maximum, maximum);
  return false;
}
