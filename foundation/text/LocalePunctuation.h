#pragma once
// Number punctuation and the process-wide locale.
//
// Files are read and written in the "C" number format whatever the user's
// settings; what the user sees and types follows the chosen locale.  File code
// switches the global locale to "C" around its whole work:
//
//     OoGlobalLocaleScope cLocale("C");   // or PushGlobalLocale/PopGlobalLocale
//
// The switch also sets the expression parser's (muParser's) separators, which
// are process-wide.  A push changes the locale for every thread until the
// matching pop.

#include <cstddef>
#include <locale>
#include <string>
#include <utility>

namespace vqx {

// A numpunct facet with a chosen decimal point and thousands separator.
// groupingSize 0 writes no thousands separators; otherwise digits are grouped
// by that many.  Deleted by the locale that holds it.
class LocalePunctuation : public std::numpunct<char> {
 public:
  LocalePunctuation(char decimalPoint, char thousandsSeparator, char groupingSize = 0, std::size_t refs = 0);

  char decimalPoint;
  char thousandsSeparator;
  char groupingSize;

 protected:
  char do_decimal_point() const override;
  char do_thousands_sep() const override;
  std::string do_grouping() const override;
};

}  // namespace vqx

// The global locale that was current before a push.
class OoLocaleHolder {
 public:
  explicit OoLocaleHolder(std::locale saved) : m_saved(std::move(saved)) {}
  const std::locale& Saved() const { return m_saved; }

 private:
  std::locale m_saved;
};

// Makes the locale the global one, imbues the six standard streams with it and
// sets muParser's decimal and thousands separators from its numpunct.
void InstallGlobalLocale(const std::locale& locale);

// Installs the named locale (all categories) unless it equals the current
// global locale, in which case nothing changes and the result is null.
// Otherwise returns a holder of the previous global locale, owned by the
// caller and given back to PopGlobalLocale.  An unknown name throws
// std::runtime_error.
OoLocaleHolder* PushGlobalLocale(const std::string& name);
OoLocaleHolder* PushGlobalLocale(const std::locale& locale);
// Puts the saved locale back and deletes the holder; null does nothing.
void PopGlobalLocale(OoLocaleHolder* holder);

// Push on construction, pop on destruction.
class OoGlobalLocaleScope {
 public:
  explicit OoGlobalLocaleScope(const std::string& name) : m_holder(PushGlobalLocale(name)) {}
  explicit OoGlobalLocaleScope(const std::locale& locale) : m_holder(PushGlobalLocale(locale)) {}
  ~OoGlobalLocaleScope() { PopGlobalLocale(m_holder); }
  OoGlobalLocaleScope(const OoGlobalLocaleScope&) = delete;
  OoGlobalLocaleScope& operator=(const OoGlobalLocaleScope&) = delete;

 private:
  OoLocaleHolder* m_holder;
};

// A copy of the locale whose numpunct is a vqx::LocalePunctuation with the
// locale's decimal point and thousands separator and no grouping.
std::locale MakePunctuationLocale(const std::locale& locale);

// 1234567.89 written with two fixed decimals under MakePunctuationLocale
// (locale): "1234567.89" under "C", "1234567,89" under a decimal comma.
std::string FormatNumberSample(const std::locale& locale);

// The user's locale writes numbers differently from "C".
bool CheckSystemLocale();

// The locale in which the user sees and types numbers; "C" until set.
std::locale GetChosenLocale();
void SetChosenLocale(const std::locale& locale);

// Rewrites the numbers of a formula from the locale's number format into the
// chosen locale's, and back.  Under a decimal-comma target the argument
// separator ',' becomes ';'; under a decimal-comma source ';' becomes ','.
std::string ConvertExpressionFromLocale(const std::string& text, const std::locale& locale);
std::string ConvertExpressionToLocale(const std::string& text, const std::locale& locale);
