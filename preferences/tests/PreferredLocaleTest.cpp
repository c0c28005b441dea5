/*
 * Checks how the program settles on a locale for numbers from two stored flags and, where needed,
 * one question to the user. A test sets the check flag and the choice flag in the shared
 * customer-data table, calls CheckLocale or ApplyPreferredLocale with a locale or with none, and
 * then looks at the recorded boxes, the chosen locale and the file. The table and the locales
 * outlive a single test, so the fixture resets the table at both ends and the locales at the end.
 */
#include "preferences/store/PreferredLocale.h"

#include "document/files/ProductIdentity.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/ScopedEnv.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using C = OoCustDataPrefs;

// A user locale with a decimal comma, built without any installed locale.
std::locale CommaLocale() { return std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.', 3)); }

// One character tells the test locales apart: ',' for CommaLocale() and '.' for the classic
// locale. The name would say less, because a locale built from a facet has no name of its own and
// reports "*".
char DecimalPoint(const std::locale& locale) { return std::use_facet<std::numpunct<char>>(locale).decimal_point(); }

// The customer-data table on a file of the test's own; every question is
// recorded and answered with the given answer; the locales go back to "C".
class PreferredLocaleTest : public preftest::PreferenceFolderTest {
 protected:
  // Nothing creates cust.conf here. It first exists once something is saved, and tests rely on
  // that to show that a call wrote nothing.
  PreferredLocaleTest() {
    ClearMessageQueue();
    ResetMessageModes();
    GetCustDataPrefs().ResetToDefaults();
    GetCustDataPrefs().SetStore(std::make_unique<OoXMLPreferences>(FilePath()));
  }
  // The store is detached because its file belongs to this test while the table lives on. Both
  // locales are put back, as CheckLocale sets the chosen one and the global one.
  ~PreferredLocaleTest() override {
    ClearMessageQueue();
    ResetMessageModes();
    GetCustDataPrefs().ResetToDefaults();
    GetCustDataPrefs().SetStore(nullptr);
    SetChosenLocale(std::locale::classic());
    InstallGlobalLocale(std::locale::classic());
  }
  std::string FilePath() const { return (Root() / "cust.conf").string(); }
  std::optional<std::string> Stored(const std::string& key) const {
    return preftest::StoredText(FilePath(), "customerData", key);
  }
  // Changes the value in memory only, so a test may still expect that no file exists afterwards.
  static void SetPref(std::size_t index, int value) { GetCustDataPrefs().SetValue(index, OoValue(value)); }

  MessageBoxRecorder m_messages;
};

TEST_F(PreferredLocaleTest, SwitchedOffAsksNothingAndAppliesThePreference) {
  // With the check off, the choice alone decides. Going from 1 to 0 also shows that the second
  // pass replaces the locale which the first one installed.
  for (const int usePreferred : {1, 0}) {
    SetPref(C::kCheckLocale, 0);
    SetPref(C::kUsePreferredLocale, usePreferred);
    CheckLocale(CommaLocale());
    EXPECT_TRUE(m_messages.boxes.empty());
    EXPECT_EQ(DecimalPoint(GetChosenLocale()), usePreferred ? ',' : '.');
    // A default-constructed std::locale is a copy of the global one, so this line covers the
    // global locale and the line above the chosen one.
    EXPECT_EQ(DecimalPoint(std::locale()), usePreferred ? ',' : '.');
    EXPECT_FALSE(preftest::fs::exists(FilePath()));  // nothing saved
  }
}

TEST_F(PreferredLocaleTest, UserLocaleWritingNumbersLikeCAsksNothing) {
  // Grouping and a different thousands separator do not show in the sample.
  const std::locale sameNumbers(std::locale::classic(), new vqx::LocalePunctuation('.', ' ', 3));
  SetPref(C::kUsePreferredLocale, 1);
  CheckLocale(sameNumbers);
  EXPECT_TRUE(m_messages.boxes.empty());
  // No question was asked, so the check is not used up and a later start with another locale can
  // still ask.
  EXPECT_EQ(GetCustDataPrefs().GetInt(C::kCheckLocale), 1);
  EXPECT_FALSE(preftest::fs::exists(FilePath()));
  // The decimal point is '.' in both locales, so only the thousands separator can show that the
  // user's locale was applied.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(GetChosenLocale()).thousands_sep(), ' ');
}

TEST_F(PreferredLocaleTest, AnswerDecidesTheLocaleAndIsStored) {
  for (const int answer : {1, 0}) {
    m_messages.Clear();
    m_messages.answer = answer;
    SetPref(C::kCheckLocale, 1);
    // Starts from the opposite of the answer. For answer 1 the preference is 0, so a 1 afterwards
    // can only come from the answer.
    SetPref(C::kUsePreferredLocale, 1 - answer);
    CheckLocale(CommaLocale());
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    const OoMessageBoxRequest& request = m_messages.boxes.front();
    EXPECT_EQ(request.id, 378);
    EXPECT_EQ(request.buttonKind, 2);
    EXPECT_NE(request.text.find(GetProductNameWithVersion() + " has detected"), std::string::npos);
    // Yes shows the sample in the user's form and No in the plain form. Neither has grouping,
    // although CommaLocale() groups by three.
    EXPECT_NE(request.text.find("Yes = \"1234567,89\""), std::string::npos) << request.text;
    EXPECT_NE(request.text.find("No = \"1234567.89\""), std::string::npos) << request.text;

    EXPECT_EQ(GetCustDataPrefs().GetInt(C::kUsePreferredLocale), answer);
    // Either answer turns the check off, and both values reach the file without a Save call from
    // the test.
    EXPECT_EQ(GetCustDataPrefs().GetInt(C::kCheckLocale), 0);
    EXPECT_EQ(Stored("UsePreferredLocale"), std::to_string(answer));
    EXPECT_EQ(Stored("CheckLocale"), "0");
    EXPECT_EQ(DecimalPoint(GetChosenLocale()), answer ? ',' : '.');
  }
  // Asked once: the next start only applies the stored choice.
  m_messages.Clear();
  CheckLocale(CommaLocale());
  EXPECT_TRUE(m_messages.boxes.empty());
}

TEST_F(PreferredLocaleTest, ApplyPreferredLocaleFollowsThePreference) {
  SetPref(C::kUsePreferredLocale, 1);
  ApplyPreferredLocale(CommaLocale());
  EXPECT_EQ(DecimalPoint(GetChosenLocale()), ',');
  SetPref(C::kUsePreferredLocale, 0);
  ApplyPreferredLocale(CommaLocale());
  EXPECT_EQ(DecimalPoint(GetChosenLocale()), '.');
  // The global locale goes back as well; with the comma locale still installed the name would be
  // "*".
  EXPECT_EQ(std::locale().name(), "C");
}

}  // namespace

TEST_F(PreferredLocaleTest, WithTheCheckAndTheChoiceOffTheEnvironmentsLocaleIsNotUsed) {
  SetPref(C::kCheckLocale, 0);
  SetPref(C::kUsePreferredLocale, 0);
  // Starting from the comma locale means that the "C" below must come from the call and not from
  // the state before it. The same is done again ahead of ApplyPreferredLocale.
  SetChosenLocale(CommaLocale());
  CheckLocale();
  EXPECT_TRUE(m_messages.boxes.empty());
  EXPECT_EQ(GetChosenLocale().name(), "C");
  EXPECT_EQ(DecimalPoint(GetChosenLocale()), '.');
  SetChosenLocale(CommaLocale());
  ApplyPreferredLocale();
  EXPECT_EQ(GetChosenLocale().name(), "C");
  EXPECT_EQ(GetCustDataPrefs().GetInt(C::kCheckLocale), 0);
}

TEST_F(PreferredLocaleTest, TheCheckReadsTheNumberLocaleTheEnvironmentNames) {
  // de_DE writes 1234567.89 as "1234567,89": asked. The number locale is
  // LC_ALL, else LC_NUMERIC, else LANG; "C", "POSIX", a "C." form or none
  // write numbers as "C" does: not asked.
  try {
    // The constructor throws std::runtime_error for a name the system does not have. The rows that
    // expect a question need this locale, so the test is skipped then.
    std::locale german("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  struct Case {
    const char* all;
    const char* numeric;
    const char* lang;
    bool asked;
  };
  // Row two asks because a German LC_NUMERIC comes before LANG. Row three does not, because LC_ALL
  // comes before the German LC_NUMERIC, and in row five POSIX in LC_NUMERIC hides the German LANG.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", true},    {nullptr, "de_DE.UTF-8", "C.UTF-8", true},
      {"C.UTF-8", "de_DE.UTF-8", nullptr, false}, {nullptr, nullptr, "C.UTF-8", false},
      {nullptr, "POSIX", "de_DE.UTF-8", false},   {"", "", "", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    testsupport::ScopedEnv all("LC_ALL", c.all);
    testsupport::ScopedEnv numeric("LC_NUMERIC", c.numeric);
    testsupport::ScopedEnv lang("LANG", c.lang);
    m_messages.Clear();
    m_messages.answer = 0;
    SetPref(C::kCheckLocale, 1);
    SetPref(C::kUsePreferredLocale, 0);
    CheckLocale();
    EXPECT_EQ(m_messages.boxes.size(), c.asked ? 1u : 0u) << (c.lang != nullptr ? c.lang : "-");
    // A question uses up the check and leaves 0; without one it stays 1. The decimal point is '.'
    // either way, since the answer and the stored choice are both 0.
    EXPECT_EQ(GetCustDataPrefs().GetInt(C::kCheckLocale), c.asked ? 0 : 1);
    EXPECT_EQ(DecimalPoint(GetChosenLocale()), '.');
  }
}
