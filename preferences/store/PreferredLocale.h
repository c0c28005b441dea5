#pragma once
// The chosen locale of the user's numbers and the start-up question that
// chooses it. The choice is kept in the customer-data preferences:
// UsePreferredLocale (the user's own locale instead of "C") and CheckLocale
// (ask at the next start).
#include <locale>

// The user's locale (the one the environment names); "C" when the
// environment names a locale that is not installed.
std::locale GetUserLocale();

// Chooses the user's locale when UsePreferredLocale is set, else "C", makes
// it the chosen locale and installs it as the global locale.
void ApplyPreferredLocale();
void ApplyPreferredLocale(const std::locale& userLocale);

// Run once at start-up. When CheckLocale is set and the user's locale writes
// numbers differently from "C", asks (message 378, Yes/No) whether to use it,
// stores the answer in UsePreferredLocale, clears CheckLocale and saves the
// customer-data table. Then ApplyPreferredLocale. The second form takes the
// user's locale instead of asking the environment.
void CheckLocale();
void CheckLocale(const std::locale& userLocale);
