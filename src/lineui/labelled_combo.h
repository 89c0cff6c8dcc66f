#pragma once
// A drop-down list that assistive tools name after its label. Qt names a combo box on Linux by
// its current item, so a screen reader would read " Piaski grube i średnie" where a sighted user
// reads "Grunt warstwy 1"; the current item stays its value.

class QComboBox;
class QString;

// Names `combo` after `label` for assistive tools. Call it before anything asks for the combo's
// accessible interface, which is made once per widget.
void NameByLabel(QComboBox *combo, const QString &label);
