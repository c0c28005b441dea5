#pragma once
// An expression parser of muParser, reached through the library's C
// interface. The library is opened by so-name when the first parser is made
// (foundation/io/OoSharedLibrary.h), not linked: a script run that evaluates no
// equation never has the loader bind it. Every use of muParser goes through
// this class.
//
// The library catches its own errors; a call that fails here throws
// OoMuParserError with the parser's message and position. The callbacks
// handed in (variable factory, number reader) are called from inside the
// library and must never throw.
//
// One parser must not be used from two threads at once; parsers are
// independent of each other, except for the number separators, which are
// process-wide (SetMuParserSeparators).
#include <stdexcept>
#include <string>
#include <utility>

class OoMuParserError : public std::runtime_error {
 public:
  OoMuParserError(const std::string& message, int position) : std::runtime_error(message), m_position(position) {}
  // The character position in the expression where the parser stopped; -1
  // when the error has none.
  int Position() const { return m_position; }

 private:
  int m_position;
};

class OoMuParser {
 public:
  // The address of the value slot of a name the parser does not know.
  using VariableFactory = double* (*)(const char* name, void* data);
  // Reads a number at text (the expression from the current position on):
  // 1 with *position advanced by the characters read and *value set, or 0.
  using NumberReader = int (*)(const char* text, int* position, double* value);

  // A parser with muParser's own functions, constants and name characters;
  // std::runtime_error "cannot load <library>: <reason>" when the library
  // cannot be opened.
  OoMuParser();
  ~OoMuParser();
  OoMuParser(const OoMuParser&) = delete;
  OoMuParser& operator=(const OoMuParser&) = delete;

  void SetVarFactory(VariableFactory factory, void* data);
  // The characters names are made of.
  void DefineNameChars(const char* characters);
  // The function argument separator.
  void SetArgSep(char separator);
  // A number reader tried before the parser's own ones.
  void AddValIdent(NumberReader reader);
  // Forgets every variable (the factory is asked again at the next parse).
  void ClearVar();
  // The expression, parsed at the next Eval. A text refused at once (too
  // long, an argument separator equal to the decimal point) throws.
  void SetExpr(const std::string& expression);
  // The expression's value; a parse or evaluation error throws.
  double Eval();

  // SetExpr and then SetArgSep(separator), the library's check that the
  // separator is not the decimal point made with another one: the parser
  // is left as one given the separator and then the text at a moment when
  // the two differed (the separator applies from the next parse on).
  void SetExprThenArgSep(const std::string& expression, char separator);

  // SetExpr takes the text at once with this argument separator: it is
  // shorter than the library's limit, shows a visible character, and the
  // separator differs from the decimal point (SetMuParserSeparators). A
  // parser for it may then be made when it is first evaluated. Never opens
  // the library.
  static bool TakesAtOnce(const std::string& expression, char argumentSeparator);

 private:
  // Throws the error the library recorded for the last call, if any.
  void CheckError();
  // Throws the error the library recorded last.
  [[noreturn]] void ThrowError() const;

  void* m_handle = nullptr;
  // The expression last set: the length of the library's message depends
  // on it.
  std::string m_expression;
};

// muParser's decimal point and thousands separator (0: none), process-wide:
// held here and handed to the library when it is opened and whenever they
// change afterwards. Until set, '.' and none.
void SetMuParserSeparators(char decimalPoint, char thousandsSeparator);
// The separators set last (SetMuParserSeparators), as a pair.
std::pair<char, char> GetMuParserSeparators();
// The library is open: a parser made now would not fail for want of it.
bool IsMuParserOpen();

// Reads a number as muParser's own reader does, under the separators above
// (the form of an OoMuParser::NumberReader). Never throws.
int ReadMuParserNumber(const char* text, int* position, double* value);
