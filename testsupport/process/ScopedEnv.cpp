#include "testsupport/process/ScopedEnv.h"

#include <dlfcn.h>

#include <cstdlib>

namespace testsupport {

namespace {

// Pango reads fontconfig's set-up on a thread of its own, started with the
// first font map, and fontconfig reads the environment there: changing the
// environment meanwhile can crash that read. Where the drawing libraries are
// loaded already, wait until that set-up is done (asking pango for the
// font map's configuration waits for it); a test that drew nothing yet has
// no such thread.
void WaitForTheFontSetUp() {
  void* pangocairo = dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (pangocairo == nullptr) return;
  void* pangoft2 = dlopen("libpangoft2-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  using DefaultFontMap = void* (*)();
  using FontMapConfig = void* (*)(void*);
  auto defaultFontMap = reinterpret_cast<DefaultFontMap>(dlsym(pangocairo, "pango_cairo_font_map_get_default"));
  auto fontMapConfig =
      pangoft2 != nullptr ? reinterpret_cast<FontMapConfig>(dlsym(pangoft2, "pango_fc_font_map_get_config")) : nullptr;
  if (defaultFontMap != nullptr && fontMapConfig != nullptr) fontMapConfig(defaultFontMap());
  if (pangoft2 != nullptr) dlclose(pangoft2);
  dlclose(pangocairo);
}

void Set(const char* name, const char* value) {
  WaitForTheFontSetUp();
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
  if (const char* old = std::getenv(name)) m_old = old;
  Set(name, value);
}

ScopedEnv::~ScopedEnv() { Set(m_name.c_str(), m_old ? m_old->c_str() : nullptr); }

}  // namespace testsupport
