#pragma once
// A handler installed for one row of the command table for the length of a
// test; the row's previous handler comes back afterwards.
#include "script/OoScriptCommands.h"

#include <cstdint>
#include <utility>

class ScopedCommandHandler {
 public:
  ScopedCommandHandler(std::uint32_t message, ScriptCommandFunction handler)
      : m_row(static_cast<int>(message - kFirstScriptCommandMessage)),
        m_previous(GetScriptCommands().SetCommandHandler(m_row, std::move(handler))) {}
  ~ScopedCommandHandler() { GetScriptCommands().SetCommandHandler(m_row, m_previous); }
  ScopedCommandHandler(const ScopedCommandHandler&) = delete;
  ScopedCommandHandler& operator=(const ScopedCommandHandler&) = delete;

 private:
  int m_row;
  ScriptCommandFunction m_previous;
};
