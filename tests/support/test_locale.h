#pragma once
// The locale a test run asks for, taken as a desktop program takes it: the C library follows the
// environment (as QApplication makes it do at start-up), so a number conversion that depends on
// it fails the run. A run that asks for a decimal comma and does not get one (the locale is not
// installed) stops, rather than passing in the C locale unseen.

// Call once before the tests run; exits with status 2 when the asked-for locale is missing.
void FollowTestLocale();
