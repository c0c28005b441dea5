#pragma once
// A decimal-comma global locale for the length of a test, built from the
// classic locale so that it does not depend on the locales installed.
#include <locale>
#include <string>

class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class GroupingNumpunct : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// Installs a locale with the given punctuation as the global C++ locale and
// restores the previous one on destruction.
class ScopedGlobalNumpunct {
 public:
  explicit ScopedGlobalNumpunct(std::numpunct<char>* punct)
      : m_previous(std::locale::global(std::locale(std::locale::classic(), punct))) {}
  ~ScopedGlobalNumpunct() { std::locale::global(m_previous); }
  ScopedGlobalNumpunct(const ScopedGlobalNumpunct&) = delete;
  ScopedGlobalNumpunct& operator=(const ScopedGlobalNumpunct&) = delete;

 private:
  std::locale m_previous;
};
