#pragma once
// A shared library opened when a command first needs it rather than when
// the program starts: the loader then binds its symbols (and those of the
// libraries it brings) only in the runs that use it. The library is opened
// with its own symbols kept to itself (RTLD_LOCAL) and stays loaded until
// the process ends, so the functions taken from it never dangle.
#include <string>

class OoSharedLibrary {
 public:
  // Opens the library by its file or so-name (the loader's search rules);
  // throws std::runtime_error "cannot load <name>: <reason>" when it cannot.
  explicit OoSharedLibrary(std::string name);
  OoSharedLibrary(const OoSharedLibrary&) = delete;
  OoSharedLibrary& operator=(const OoSharedLibrary&) = delete;

  const std::string& Name() const { return m_name; }

  // The address of a function or variable of the library; throws
  // std::runtime_error "<name> has no <symbol>: <reason>" when it has none.
  void* Symbol(const char* symbol) const;

  // Sets a function pointer to the library's function of that name.
  template <class Function>
  void Resolve(const char* symbol, Function*& function) const {
    function = reinterpret_cast<Function*>(Symbol(symbol));
  }

 private:
  std::string m_name;
  void* m_handle = nullptr;
};
