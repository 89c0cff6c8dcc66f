// Checks of the typed pipe and soil values.
#include "obliczenia.h"

void TForm1::ApplyDiameter() {}
void TForm1::ApplyStiffness() {}
void TForm1::ApplyLimit(EditField *) {}
void TForm1::ApplyUnitWeight(EditField *) {}
void TForm1::ApplyModulus() {}
void TForm1::Ecw_Exit(EditField *) {}
void TForm1::Ecw_Return(EditField *, int) {}
void TForm1::EsredExit() {}
void TForm1::EsredKeyDown(int) {}
void TForm1::EmodExit() {}
void TForm1::EmodKeyDown(int) {}
void TForm1::EsnExit() {}
void TForm1::EsnKeyDown(int) {}
void TForm1::ELimitExit(EditField *) {}
void TForm1::ELimitKeyDown(EditField *, int) {}
