// The soil profile picture: scale, grid, shapes, labels and the track bar bands.
#include "obliczenia.h"

int TForm1::BoundaryTop(int) const { return 0; }
void TForm1::UpdateLayerSelection() {}
void TForm1::FormPaint() {}
void TForm1::DrawProfile() {}
void TForm1::DrawGrid() {}
void TForm1::DrawScale() {}
void TForm1::SizePipe(float) {}
void TForm1::PlaceInitialProfile() {}
void TForm1::RestPipeOn(const Shape *) {}
void TForm1::PlaceLayerLabel(QLabel *, const QWidget *, const QWidget *) {}
void TForm1::SetTicks() {}
