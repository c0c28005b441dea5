/*
 * Wraps the loader's open and lookup calls, turning each null result into an exception that
 * carries the loader's own text.
 */
#include "foundation/io/OoSharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace {

std::string LoaderReason() {
  // Reading dlerror also clears it, so the text is fetched once and kept.
  const char* reason = ::dlerror();
  return reason != nullptr ? std::string(reason) : std::string("unknown reason");
}

}  // namespace

OoSharedLibrary::OoSharedLibrary(std::string name) : m_name(std::move(name)) {
  m_handle = ::dlopen(m_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_handle == nullptr) throw std::runtime_error("cannot load " + m_name + ": " + LoaderReason());
}

void* OoSharedLibrary::Symbol(const char* symbol) const {
  ::dlerror();
  // The error was cleared just before, so a reason reported below belongs to this lookup.
  void* address = ::dlsym(m_handle, symbol);
  if (address == nullptr) throw std::runtime_error(m_name + " has no " + symbol + ": " + LoaderReason());
  return address;
}
