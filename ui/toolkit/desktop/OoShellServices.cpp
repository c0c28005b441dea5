/*
 * Keeps one process-wide pointer to the shell's services, null until installed; a swap returns the
 * old.
 */
#include "ui/toolkit/desktop/OoShellServices.h"

#include <utility>

namespace {
OoShellServices* g_services = nullptr;
}  // namespace

OoShellServices* SetShellServices(OoShellServices* services) { return std::exchange(g_services, services); }

OoShellServices* GetShellServices() { return g_services; }
