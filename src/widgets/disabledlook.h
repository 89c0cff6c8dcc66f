#pragma once
// A disabled container takes no input, but some (the result panels) must still look enabled.

class QWidget;

// Gives widget the normal colours also when it is disabled. Children that do not set a colour of
// their own inherit this, so one call on a panel covers its labels, fields and captions.
void KeepLookWhenDisabled(QWidget *widget);
