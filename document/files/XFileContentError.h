#pragma once
// A file whose content the program refuses, with the reason in words: a file
// error of code -11 ("File numeric range error.") whose text is the reason,
// so that the reader's caller shows "Can't read <path>. <reason>" as for
// every other file error.
#include "foundation/io/DeviceIO.h"

#include <string>
#include <utility>

class XFileContentError : public XFileError {
 public:
  explicit XFileContentError(std::string reason) : XFileError(kRangeError), m_reason(std::move(reason)) {}
  const char* what() const noexcept override { return m_reason.c_str(); }

 private:
  std::string m_reason;
};
