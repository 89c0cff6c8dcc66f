#pragma once
// How the program's own widgets present themselves to assistive tools (AT-SPI on Linux, through
// Qt's accessibility): a panel shows its painted caption as its name and may act as a button or
// stand for one picture; a track bar is a slider whose value reads as the program formats it.

class QWidget;

// Installs the accessible interfaces of BevelPanel and TrackBar; the widgets call it themselves.
void InstallAccessibleInterfaces();

// Leaves a purely decorative widget (a scale number, a logo) out of what assistive tools see.
// Its parent must be a BevelPanel, whose interface lists the children.
void SetDecorative(QWidget *widget);
bool IsDecorative(const QWidget *widget);
