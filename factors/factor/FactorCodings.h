#pragma once
// The units in which a factor value is expressed (codings), the units of a
// point or model evaluation (OoUnitsSpec), the three process-wide display
// settings and the coded-limit check.
//
//   code  name        meaning
//   0     "Actual"    actual units
//   1     "Coded"     the range mapped onto -1 .. +1
//   2     "L_Pseudo"  (x - low) / lPseudoRange: 0 at the component's low
//   3     "Real"      x / mixtureTotal
//   4     "U_Pseudo"  (high - x) / uPseudoRange: 0 at the component's high
//
// Scale codes: 0 the factor's transformed scale (on which run values are
// stored), 1 the original scale.
//
// The display settings (display scale, process display coding for kinds 0
// and 1, mixture display coding for kinds 2 and 3) start at 0 and are read
// and written on the window thread (or by the one job that runs while it
// waits).
#include "foundation/values/OoFloatRange.h"

#include <cstdint>
#include <string>
#include <utility>

enum ECoding : std::int32_t {
  kCodingActual = 0,
  kCodingCoded = 1,
  kCodingLPseudo = 2,
  kCodingReal = 3,
  kCodingUPseudo = 4,
};
inline constexpr int kCodingCount = 5;

enum EScale : std::int32_t {
  kScaleTransformed = 0,
  kScaleOriginal = 1,
};

// A linear map y = first * x + second ({scale, offset}); ApplyLinearMap applies it.
using OoCodingMap = std::pair<double, double>;

// Results this close to 0, -1 or +1 are snapped to them by the conversions.
inline constexpr double kCodingSnapTolerance = 3e-12;

// The name of a coding; "???" for any other code.
std::string CodingName(int coding);

// The units of a point or of a model evaluation.
struct OoUnitsSpec {
  OoUnitsSpec() = default;
  OoUnitsSpec(std::int32_t numeric, std::int32_t mixture, std::int32_t categoric, bool withOffset)
      : numericCoding(numeric), mixtureCoding(mixture), categoricCoding(categoric), offset(withOffset) {}

  void Assign(const OoUnitsSpec& other) { *this = other; }
  bool operator==(const OoUnitsSpec& other) const = default;

  // Coding of kind-1 factors.
  std::int32_t numericCoding = kCodingCoded;
  // Coding of mixture components (kinds 2 and 3).
  std::int32_t mixtureCoding = kCodingLPseudo;
  // Coding of kind-0 factors.
  std::int32_t categoricCoding = kCodingCoded;
  // Normalise the components by their inverse-term corrections.
  bool offset = false;
};

// ---------------------------------------------------------------- display settings
// Each setter stores the new value and returns the previous one.
int SetDisplayScale(int scale);
int GetDisplayScale();
int SetProcessDisplayCoding(int coding);
int GetProcessDisplayCoding();
int SetMixtureDisplayCoding(int coding);
int GetMixtureDisplayCoding();
// The mixture display coding for kinds 2 and 3, the process one otherwise.
int GetDisplayCodingForKind(int kind);
// CodingName of GetDisplayCodingForKind(kind).
std::string GetDisplayCodingName(int kind);

// Restores the three display settings on destruction (for code that changes
// them around one computation).
class OoDisplaySettingsScope {
 public:
  OoDisplaySettingsScope();
  ~OoDisplaySettingsScope();
  OoDisplaySettingsScope(const OoDisplaySettingsScope&) = delete;
  OoDisplaySettingsScope& operator=(const OoDisplaySettingsScope&) = delete;

 private:
  int m_scale;
  int m_process;
  int m_mixture;
};

// ---------------------------------------------------------------- ranges and limits
// high - low.
double RangeWidth(const OoFloatRange& range);

// With M the math preference CodedMaximum: true for a missing x or |x| <= M.
// Otherwise false; with report set, message 81 is queued first with x, -M, M.
bool CheckCodedLimit(double x, bool report);
