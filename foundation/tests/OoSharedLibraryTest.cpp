// Libraries opened on first need: functions taken by name work, and a
// missing library or symbol is an error that names it.
#include "foundation/io/OoSharedLibrary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string ErrorOf(void (*action)()) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(OoSharedLibraryTest, FunctionsTakenByNameAreTheLibrarys) {
  const OoSharedLibrary math("libm.so.6");
  EXPECT_EQ(math.Name(), "libm.so.6");
  double (*squareRoot)(double) = nullptr;
  double (*power)(double, double) = nullptr;
  math.Resolve("sqrt", squareRoot);
  math.Resolve("pow", power);
  ASSERT_NE(squareRoot, nullptr);
  ASSERT_NE(power, nullptr);
  // 1.5 * 1.5 = 2.25; 2^10 = 1024: both exact in binary.
  EXPECT_EQ(squareRoot(2.25), 1.5);
  EXPECT_EQ(power(2.0, 10.0), 1024.0);
}

TEST(OoSharedLibraryTest, AMissingLibraryOrSymbolIsNamedInTheError) {
  const std::string library = ErrorOf([] { OoSharedLibrary missing("libvq10-no-such-library.so.0"); });
  EXPECT_EQ(library.rfind("cannot load libvq10-no-such-library.so.0: ", 0), 0u) << library;
  const std::string symbol = ErrorOf([] { OoSharedLibrary("libm.so.6").Symbol("vq10_no_such_symbol"); });
  EXPECT_EQ(symbol.rfind("libm.so.6 has no vq10_no_such_symbol: ", 0), 0u) << symbol;
}
