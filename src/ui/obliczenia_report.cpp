// The printed report.
#include "obliczenia.h"

void TForm1::DrukujClick() {}
