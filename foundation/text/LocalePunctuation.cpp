#include "foundation/text/LocalePunctuation.h"

#include "foundation/runtime/OoMuParser.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <exception>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- facet

vqx::LocalePunctuation::LocalePunctuation(char decimalPoint_, char thousandsSeparator_, char groupingSize_,
                                          std::size_t refs)
    : std::numpunct<char>(refs),
      decimalPoint(decimalPoint_),
      thousandsSeparator(thousandsSeparator_),
      groupingSize(groupingSize_) {}

char vqx::LocalePunctuation::do_decimal_point() const { return decimalPoint; }

char vqx::LocalePunctuation::do_thousands_sep() const { return thousandsSeparator; }

std::string vqx::LocalePunctuation::do_grouping() const {
  return groupingSize == 0 ? std::string() : std::string(1, groupingSize);
}

namespace {

// The thousands separator muParser may accept inside numbers: only one the
// locale really groups with, and never one that would swallow an argument
// separator (',' or ';') or the decimal point.
char ParserThousandsSeparator(const std::numpunct<char>& punctuation) {
  const char separator = punctuation.thousands_sep();
  const std::string grouping = punctuation.grouping();
  if (grouping.empty() || grouping[0] <= 0) return 0;
  if (separator == ',' || separator == ';' || separator == punctuation.decimal_point()) return 0;
  return separator;
}

std::mutex& ChosenMutex() {
  static std::mutex mutex;
  return mutex;
}

std::locale& ChosenLocale() {
  static std::locale chosen = std::locale::classic();
  return chosen;
}

char DecimalPoint(const std::locale& locale) { return std::use_facet<std::numpunct<char>>(locale).decimal_point(); }

// ---------------------------------------------------------------- formula rewriting
//
// muParser's value recognisers are plain function pointers, so the state of a
// rewriting is process-wide and one rewriting runs at a time.

struct Replacement {
  std::int32_t position;
  std::int32_t length;
  std::string text;
};

struct Rewriting {
  std::mutex mutex;  // held for a whole rewriting
  char sourcePoint = '.';
  std::locale target;  // number punctuation of the target
  std::vector<Replacement> replacements;
  double variable = 0;  // every variable the parser meets
  // What a number's recording threw: the parser calls the reader from
  // inside itself, where nothing may be thrown.
  std::exception_ptr failure;
};

Rewriting& TheRewriting() {
  static Rewriting rewriting;
  return rewriting;
}

double* AcceptAnyVariable(const char*, void*) { return &TheRewriting().variable; }

std::string RewriteNumber(const std::string& number, double value, const Rewriting& state) {
  const char targetPoint = DecimalPoint(state.target);
  if (number.find_first_of("eE") != std::string::npos) {
    // Keep the digits and the exponent; only the decimal point changes.
    std::string result = number;
    std::replace(result.begin(), result.end(), state.sourcePoint, targetPoint);
    return result;
  }
  const std::size_t point = number.find(state.sourcePoint);
  const std::size_t decimals = point == std::string::npos ? 0 : number.size() - point - 1;
  std::ostringstream out;
  out.imbue(state.target);
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(static_cast<std::streamsize>(decimals));
  out << value;
  std::string result = out.str();
  if (decimals > 0) {
    const std::size_t last = result.find_last_not_of('0');
    result.erase(last == std::string::npos ? 0 : last + 1);
  }
  return result;
}

// Reads a number where the parser expects a value, and records how it is
// written under the target locale.
int RecordNumber(const char* text, int* position, double* value) {
  Rewriting& state = TheRewriting();
  const int start = *position;
  if (ReadMuParserNumber(text, position, value) != 1) return 0;
  const int length = *position - start;
  if (length <= 0) return 1;
  try {
    const std::string number(text, static_cast<std::size_t>(length));
    state.replacements.push_back({start, length, RewriteNumber(number, *value, state)});
  } catch (...) {
    if (!state.failure) state.failure = std::current_exception();
  }
  return 1;
}

std::string RewriteNumbers(const std::string& text, const std::locale& source, const std::locale& target) {
  if (source == target) return text;
  Rewriting& state = TheRewriting();
  std::lock_guard lock(state.mutex);
  OoGlobalLocaleScope sourceLocale(source);

  const char sourcePoint = DecimalPoint(source);
  const char targetPoint = DecimalPoint(target);
  state.sourcePoint = sourcePoint;
  state.target = MakePunctuationLocale(target);
  state.replacements.clear();
  state.failure = nullptr;
  try {
    OoMuParser parser;
    parser.DefineNameChars("0123456789_[]'\"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    parser.SetArgSep(sourcePoint == ',' ? ';' : ',');
    parser.SetVarFactory(AcceptAnyVariable, nullptr);
    parser.AddValIdent(RecordNumber);
    parser.SetExpr(text);
    parser.Eval();
  } catch (const OoMuParserError& error) {
    // The scan ends here; numbers from this point on stay as they are,
    // including a number the parser read and then refused.
    const int at = error.Position();
    if (at >= 0) {
      std::erase_if(state.replacements, [at](const Replacement& replacement) { return replacement.position >= at; });
    }
  }
  if (state.failure) {
    state.replacements.clear();
    std::rethrow_exception(std::exchange(state.failure, nullptr));
  }

  std::string scanned = text;
  if (targetPoint == ',' && sourcePoint != ',') std::replace(scanned.begin(), scanned.end(), ',', ';');

  std::string result;
  result.reserve(scanned.size());
  std::size_t from = 0;
  for (const Replacement& replacement : state.replacements) {
    const auto at = static_cast<std::size_t>(replacement.position);
    if (at < from || at + static_cast<std::size_t>(replacement.length) > scanned.size()) continue;
    result.append(scanned, from, at - from);
    result += replacement.text;
    from = at + static_cast<std::size_t>(replacement.length);
  }
  result.append(scanned, from, std::string::npos);

  if (sourcePoint == ',' && targetPoint != ',') std::replace(result.begin(), result.end(), ';', ',');
  state.replacements.clear();
  return result;
}

}  // namespace

// ---------------------------------------------------------------- global locale

void InstallGlobalLocale(const std::locale& locale) {
  std::locale::global(locale);
  // A named global locale sets the C library's locale too. Its number format
  // stays "C": printf and strtod write and read the machine-readable numbers
  // (XML, design files), and the program's own formatting puts the user's
  // decimal point into the numbers a person reads.
  std::setlocale(LC_NUMERIC, "C");
  RefreshNumberPunctuation();
  std::cin.imbue(locale);
  std::cout.imbue(locale);
  std::cerr.imbue(locale);
  std::wcin.imbue(locale);
  std::wcout.imbue(locale);
  std::wcerr.imbue(locale);
  const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
  SetMuParserSeparators(punctuation.decimal_point(), ParserThousandsSeparator(punctuation));
}

OoLocaleHolder* PushGlobalLocale(const std::string& name) {
  std::locale named;
  try {
    named = std::locale(name);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("The locale \"" + name + "\" is not available.");
  }
  return PushGlobalLocale(named);
}

OoLocaleHolder* PushGlobalLocale(const std::locale& locale) {
  std::locale current;
  if (locale == current) return nullptr;
  auto* holder = new OoLocaleHolder(current);
  InstallGlobalLocale(locale);
  return holder;
}

void PopGlobalLocale(OoLocaleHolder* holder) {
  if (holder == nullptr) return;
  InstallGlobalLocale(holder->Saved());
  delete holder;
}

// ---------------------------------------------------------------- punctuation

std::locale MakePunctuationLocale(const std::locale& locale) {
  const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
  return std::locale(locale, new vqx::LocalePunctuation(punctuation.decimal_point(), punctuation.thousands_sep(), 0));
}

std::string FormatNumberSample(const std::locale& locale) {
  std::ostringstream out;
  out.imbue(MakePunctuationLocale(locale));
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(2);
  out << 1234567.89;
  return out.str();
}

bool CheckSystemLocale() {
  std::locale user;
  try {
    user = std::locale("");
  } catch (const std::runtime_error&) {
    return false;  // the environment names a locale that is not installed
  }
  return FormatNumberSample(user) != FormatNumberSample(std::locale::classic());
}

std::locale GetChosenLocale() {
  std::lock_guard lock(ChosenMutex());
  return ChosenLocale();
}

void SetChosenLocale(const std::locale& locale) {
  std::lock_guard lock(ChosenMutex());
  ChosenLocale() = locale;
}

std::string ConvertExpressionFromLocale(const std::string& text, const std::locale& locale) {
  return RewriteNumbers(text, locale, GetChosenLocale());
}

std::string ConvertExpressionToLocale(const std::string& text, const std::locale& locale) {
  return RewriteNumbers(text, GetChosenLocale(), locale);
}
