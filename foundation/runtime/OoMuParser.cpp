/*
 * Opens the muParser shared library on first use, keeps its C functions in one table and wraps a
 * parser handle whose errors become OoMuParserError exceptions. A typical method calls one library
 * function on its handle and then CheckError, which throws when the error flag is set. The number
 * separators belong to the process, not to a parser: they are remembered under a mutex before the
 * library is opened and handed over through a separate parser afterwards. ReadMuParserNumber reads
 * numbers with the same separators but does not call the library.
 */
#include "foundation/runtime/OoMuParser.h"

#include "foundation/io/OoSharedLibrary.h"

#include <muParserDLL.h>
#include <muParserDef.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <locale>
#include <mutex>
#include <sstream>

namespace {

// The C interface's functions, taken once from the library.
struct MuParserFunctions {
  // decltype takes only the types from the library's header, so nothing here needs the library at
  // link time; Resolve fills in the addresses.
  decltype(&::mupCreate) create = nullptr;
  decltype(&::mupRelease) release = nullptr;
  decltype(&::mupSetVarFactory) setVarFactory = nullptr;
  decltype(&::mupDefineNameChars) defineNameChars = nullptr;
  decltype(&::mupSetArgSep) setArgSep = nullptr;
  decltype(&::mupSetDecSep) setDecSep = nullptr;
  decltype(&::mupSetThousandsSep) setThousandsSep = nullptr;
  decltype(&::mupAddValIdent) addValIdent = nullptr;
  decltype(&::mupClearVar) clearVar = nullptr;
  decltype(&::mupSetExpr) setExpr = nullptr;
  decltype(&::mupEval) eval = nullptr;
  decltype(&::mupError) error = nullptr;
  decltype(&::mupGetErrorMsg) getErrorMsg = nullptr;
  decltype(&::mupGetErrorPos) getErrorPos = nullptr;
};

// The separators the parsers read numbers with, and whether the library
// has them yet. The library keeps them in one process-wide locale.
struct Separators {
  std::mutex mutex;
  char decimalPoint = '.';
  char thousandsSeparator = 0;
  // The library's functions and a parser of its own through which the
  // separators are set, once it is opened; null until then.
  const MuParserFunctions* functions = nullptr;
  muParserHandle_t setter = nullptr;
};

Separators& TheSeparators() {
  static Separators separators;
  return separators;
}

// Hands the separators to the library; the caller holds the mutex.
void ApplySeparators(const Separators& separators) {
  separators.functions->setDecSep(separators.setter, separators.decimalPoint);
  separators.functions->setThousandsSep(separators.setter, separators.thousandsSeparator);
  // mupError clears the handle's error flag as it reads it, so a failure does not linger on the
  // setter. The answer itself is dropped.
  separators.functions->error(separators.setter);
}

class MuParserLibrary {
 public:
  MuParserLibrary() : m_library(VQ10_MUPARSER_SONAME) {
    m_library.Resolve("mupCreate", functions.create);
    m_library.Resolve("mupRelease", functions.release);
    m_library.Resolve("mupSetVarFactory", functions.setVarFactory);
    m_library.Resolve("mupDefineNameChars", functions.defineNameChars);
    m_library.Resolve("mupSetArgSep", functions.setArgSep);
    m_library.Resolve("mupSetDecSep", functions.setDecSep);
    m_library.Resolve("mupSetThousandsSep", functions.setThousandsSep);
    m_library.Resolve("mupAddValIdent", functions.addValIdent);
    m_library.Resolve("mupClearVar", functions.clearVar);
    m_library.Resolve("mupSetExpr", functions.setExpr);
    m_library.Resolve("mupEval", functions.eval);
    m_library.Resolve("mupError", functions.error);
    m_library.Resolve("mupGetErrorMsg", functions.getErrorMsg);
    m_library.Resolve("mupGetErrorPos", functions.getErrorPos);
    Separators& separators = TheSeparators();
    // Held to the end of the constructor: separators set earlier by another thread are applied
    // below, and a later SetMuParserSeparators waits and then finds the setter.
    std::lock_guard lock(separators.mutex);
    separators.setter = functions.create(muBASETYPE_FLOAT);
    // Thrown before anything is published, so IsMuParserOpen stays false and the next MuParser()
    // call tries again.
    if (separators.setter == nullptr) throw std::runtime_error("cannot make an expression parser");
    // The pointer stays good because the only instance is the static in MuParser().
    separators.functions = &functions;
    ApplySeparators(separators);
  }

  MuParserFunctions functions;

 private:
  OoSharedLibrary m_library;
};

const MuParserFunctions& MuParser() {
  // A local static is made once even when several threads arrive together; the others wait for the
  // constructor.
  static const MuParserLibrary library;
  return library.functions;
}

// The library writes a message into one buffer of its own, of this many
// characters, for the whole process: messages are read one at a time, and
// only when the longest message (its longest wording with the whole
// expression as its token and a position) fits.
constexpr std::size_t kMessageBuffer = 2048;
// Room left for everything but the expression: 1791 characters still pass the test in ThrowError
// (1791 + 256 = 2047), 1792 do not.
constexpr std::size_t kLongestWording = 256;

std::mutex& MessageMutex() {
  static std::mutex mutex;
  return mutex;
}

// The number punctuation of the library's reader: its grouping is by three
// when a thousands separator is set, none otherwise.
class ParserPunctuation : public std::numpunct<char> {
 public:
  ParserPunctuation(char decimalPoint, char thousandsSeparator)
      : m_decimalPoint(decimalPoint), m_thousandsSeparator(thousandsSeparator) {}

 protected:
  char do_decimal_point() const override { return m_decimalPoint; }
  char do_thousands_sep() const override { return m_thousandsSeparator; }
  std::string do_grouping() const override {
    // The characters are numeric values, not digits: 3 means groups of three, CHAR_MAX means no
    // grouping.
    return std::string(1, m_thousandsSeparator > 0 ? static_cast<char>(3) : static_cast<char>(CHAR_MAX));
  }

 private:
  char m_decimalPoint;
  char m_thousandsSeparator;
};

}  // namespace

OoMuParser::OoMuParser() {
  // The first parser made opens the library here, so this constructor also passes on a failure to
  // open it.
  m_handle = MuParser().create(muBASETYPE_FLOAT);
  if (m_handle == nullptr) throw std::runtime_error("cannot make an expression parser");
}

// The handle is not null here, since a constructor that throws leaves no object to destroy. The
// library outlives even a static parser, because its own static was complete before the parser's
// constructor ended.
OoMuParser::~OoMuParser() { MuParser().release(m_handle); }

void OoMuParser::CheckError() {
  if (MuParser().error(m_handle)) ThrowError();
}

void OoMuParser::ThrowError() const {
  const MuParserFunctions& functions = MuParser();
  const int position = functions.getErrorPos(m_handle);
  std::string message;
  if (m_expression.size() + kLongestWording < kMessageBuffer) {
    std::lock_guard lock(MessageMutex());
    message = functions.getErrorMsg(m_handle);
  } else {
    // For a long expression the library's message is not requested at all, so its buffer is not
    // written; the position is still reported.
    message = "Parser error at position " + std::to_string(position) + ".";
  }
  throw OoMuParserError(message, position);
}

void OoMuParser::SetVarFactory(VariableFactory factory, void* data) {
  MuParser().setVarFactory(m_handle, factory, data);
  CheckError();
}

void OoMuParser::DefineNameChars(const char* characters) {
  MuParser().defineNameChars(m_handle, characters);
  CheckError();
}

void OoMuParser::SetArgSep(char separator) {
  MuParser().setArgSep(m_handle, separator);
  CheckError();
}

void OoMuParser::AddValIdent(NumberReader reader) {
  MuParser().addValIdent(m_handle, reader);
  CheckError();
}

void OoMuParser::ClearVar() {
  MuParser().clearVar(m_handle);
  CheckError();
}

void OoMuParser::SetExpr(const std::string& expression) {
  // Kept before the library call, because ThrowError measures this expression to decide whether
  // the message fits.
  m_expression = expression;
  MuParser().setExpr(m_handle, expression.c_str());
  CheckError();
}

// muParser refuses an expression while the argument separator equals the decimal point, but does
// not test this when the separator is set. The expression is therefore set under a separator that
// differs, and the wanted one follows. With a decimal comma, ';' is in force during SetExpr, after
// which even ',' can be set.
void OoMuParser::SetExprThenArgSep(const std::string& expression, char separator) {
  char decimalPoint = '.';
  {
    Separators& separators = TheSeparators();
    std::lock_guard lock(separators.mutex);
    decimalPoint = separators.decimalPoint;
  }
  SetArgSep(decimalPoint != ',' ? ',' : ';');
  SetExpr(expression);
  SetArgSep(separator);
}

double OoMuParser::Eval() {
  const MuParserFunctions& functions = MuParser();
  const double value = functions.eval(m_handle);
  // Read after the evaluation, because only the flag tells whether the value means anything.
  if (functions.error(m_handle)) ThrowError();
  return value;
}

// Foretells whether SetExpr would take the expression without calling the library: it must be
// short enough, hold a visible character and use a separator other than the decimal point. The
// syntax is not tested.
bool OoMuParser::TakesAtOnce(const std::string& expression, char argumentSeparator) {
  if (expression.size() >= static_cast<std::size_t>(mu::MaxLenExpression)) return false;
  // Also true for an empty string. The cast is needed because isgraph is undefined for negative
  // char values.
  if (std::none_of(expression.begin(), expression.end(),
                   [](char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; }))
    return false;
  Separators& separators = TheSeparators();
  std::lock_guard lock(separators.mutex);
  return argumentSeparator != separators.decimalPoint;
}

void SetMuParserSeparators(char decimalPoint, char thousandsSeparator) {
  Separators& separators = TheSeparators();
  std::lock_guard lock(separators.mutex);
  separators.decimalPoint = decimalPoint;
  separators.thousandsSeparator = thousandsSeparator;
  // Before the library is opened the values are only remembered; its constructor applies them.
  if (separators.setter != nullptr) ApplySeparators(separators);
}

std::pair<char, char> GetMuParserSeparators() {
  Separators& separators = TheSeparators();
  std::lock_guard lock(separators.mutex);
  return {separators.decimalPoint, separators.thousandsSeparator};
}

bool IsMuParserOpen() {
  Separators& separators = TheSeparators();
  std::lock_guard lock(separators.mutex);
  return separators.setter != nullptr;
}

// Answers 1 when a number was read, else 0 with position and value untouched. Position is advanced
// by the characters read, not set to them.
int ReadMuParserNumber(const char* text, int* position, double* value) {
  try {
    char decimalPoint = '.';
    char thousandsSeparator = 0;
    {
      Separators& separators = TheSeparators();
      std::lock_guard lock(separators.mutex);
      decimalPoint = separators.decimalPoint;
      thousandsSeparator = separators.thousandsSeparator;
    }
    double read = 0;
    std::stringstream stream(text);
    stream.seekg(0);
    // The locale owns the new facet and deletes it. Building on the classic locale keeps the
    // program's global locale out of the reading.
    stream.imbue(std::locale(std::locale::classic(), new ParserPunctuation(decimalPoint, thousandsSeparator)));
    stream >> read;
    const std::stringstream::pos_type end = stream.tellg();
    // tellg gives -1 after a failed read, and also when the number ran to the very end of the
    // text. So "2.5*x" advances the position by 3, while a bare "2.5" answers 0.
    if (end == std::stringstream::pos_type(-1)) return 0;
    *position += static_cast<int>(end);
    *value = read;
    return 1;
  } catch (...) {
    // Exceptions stop here, because this function has the form of a callback for the library's C
    // interface.
    return 0;
  }
}
