#pragma once
// Shared pieces of the analysis views' window tests.
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/views/analysis/AnalysisViews.h"

#include <map>
#include <utility>

// The analysis views entered into the view factory for the length of a test,
// as the program's window main enters them; the creators before come back.
class RegisteredAnalysisViews {
 public:
  RegisteredAnalysisViews() {
    RegisterAnalysisViews([this](int kind, OoDesignViewCreator creator) {
      OoDesignViewCreator previous = RegisterViewCreator(kind, std::move(creator));
      m_previous.emplace(kind, previous);
      return previous;
    });
  }
  ~RegisteredAnalysisViews() {
    for (auto& [kind, creator] : m_previous) RegisterViewCreator(kind, creator);
  }
  RegisteredAnalysisViews(const RegisteredAnalysisViews&) = delete;
  RegisteredAnalysisViews& operator=(const RegisteredAnalysisViews&) = delete;

 private:
  std::map<int, OoDesignViewCreator> m_previous;
};
