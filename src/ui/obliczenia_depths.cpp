// Track bars, depth fields, the layer count and the diameter follow-up.
#include "obliczenia.h"

void TForm1::TB1Change() {}
void TForm1::TB2Change() {}
void TForm1::TB3Change() {}
void TForm1::TBWodaChange() {}
void TForm1::ES1Exit() {}
void TForm1::ES2Exit() {}
void TForm1::ES3Exit() {}
void TForm1::ESWodaExit() {}
void TForm1::ES1KeyDown(int) {}
void TForm1::ES2KeyDown(int) {}
void TForm1::ES3KeyDown(int) {}
void TForm1::ESWodaKeyDown(int) {}
void TForm1::ApplyDepthEdit(EditField *, TrackBar *) {}
void TForm1::CB1Change() {}
void TForm1::ApplyDiameterFollowUp() {}
QString TForm1::DepthText(int) const { return {}; }
