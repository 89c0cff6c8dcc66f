/*
 * Supplies a matching pair for the report tests: the filled-in input for one to three soil layers,
 * and the lines a report built from it must hold. Both functions need the same layer count. The
 * expected lines are written out as literals and not derived from the input, so changing a sample
 * value means changing its line in the table too.
 */
#pragma once
// A case with a distinct text in every source, so that a text copied from the wrong control or
// a lost blank shows, and the report lines expected for it.

#include "report/reportdocument.h"

#include <QStringList>

using namespace Qt::StringLiterals;

inline ReportData SampleReport(int layers)
{
    ReportData d;
    // The leading blank is part of the value: the expected line keeps it between the last tab and
    // "PVC-U lite", while "500,0" follows its tab directly.
    d.Crura = u" PVC-U lite"_s;
    d.Esred = u"500,0"_s;
    d.Emod = u"1150"_s;
    d.Esn = u"8,0"_s;
    d.Eshort = u"5,0"_s;
    d.Elong = u"15,0"_s;
    d.Cruch = u" Samochody ciężarowe"_s;
    d.CB1 = u" %1"_s.arg(layers);
    d.CW1 = u" Piasek"_s;
    d.Ecw1 = u"18,5"_s;
    d.CW2 = u" Glina"_s;
    d.Ecw2 = u"20,0"_s;
    d.CW3 = u" Żwir"_s;
    d.Ecw3 = u"21,5"_s;
    d.Cinst = u" Dobra"_s;
    d.Einst = u"2,0"_s;
    d.Cpodl = u" Zagęszczone"_s;
    d.Epodl = u"1,0"_s;
    d.Czmp = u" 85"_s;
    d.ES1 = u"-2,00"_s;
    d.ES2 = u"-4,00"_s;
    d.ES3 = u"-6,00"_s;
    d.ESWoda = u"-8,00"_s;
    d.EWyn_Gsum = u"123,45"_s;
    d.EWyn_E1 = u"2,34"_s;
    d.EWyn_E2 = u"4,56"_s;
    d.EWyn_F1 = u"2,5"_s;
    d.EWyn_P1 = u"345,6"_s;
    d.EWyn_P2 = u"234,5"_s;
    // The texts of layers 2 and 3 are filled in for every count; with one layer " Glina" is
    // therefore in the data, with its flag false, and must not reach the report.
    d.CW2Shown = layers >= 2;
    d.CW3Shown = layers >= 3;
    d.LayerCount = layers;
    return d;
}

// The lines of the report of SampleReport(layers), in order.
inline QStringList ExpectedLines(int layers)
{
    // One bit per layer count, not per layer, so that a row can belong to several reports: L2 | L3
    // is 6 and All is 7.
    enum : unsigned { L1 = 1, L2 = 2, L3 = 4, All = L1 | L2 | L3 };
    struct Row {
        unsigned layers;
        QString text;
    };
    // Row order is report order. The last layer's depth is labelled "Zagłębienie" and those before
    // it by layer number, so -4,00 is "Zagłębienie" with two layers but "Warstwa 2" with three.
    const Row rows[] = {
        {All, {}},
        {All, {}},
        {All, {}},
        {All, {}},
        {All, {}},
        {All, {}},
        {All, u"\t\t\t\t\t\tMorvanit Polska S.A."_s},
        {All, {}},
        {All, u"\t\t\t\t\tObliczenia statyczno-wytrzymałościowe"_s},
        {All, {}},
        {All, {}},
        {All, u"\t\t\tParametry rury:"_s},
        {All, u"\t\t\tTyp rury:\t\t\t PVC-U lite"_s},
        {All, u"\t\t\tŚrednica rury:\t\t\t500,0 [mm]"_s},
        {All, u"\t\t\tModuł Younga rury:\t\t1150 [MPa]"_s},
        {All, u"\t\t\tSztywność obwodowa rury SN:\t8,0 [kPa]"_s},
        {All, u"\t\t\tLimit ugięcia krótkotrwałego:\t5,0 [%]"_s},
        {All, u"\t\t\tLimit ugięcia długotrwałego:\t15,0 [%]"_s},
        {All, u"\t\t\tRuch kołowy:\t\t\t Samochody ciężarowe"_s},
        {All, {}},
        {All, u"\t\t\tParametry gruntu i otoczenia:"_s},
        {L1, u"\t\t\tIlość warstw:  1"_s},
        {L2, u"\t\t\tIlość warstw:  2"_s},
        {L3, u"\t\t\tIlość warstw:  3"_s},
        {All, u"\t\t\tWarstwa 1:  Piasek,   ciężar właściwy: 18,5 [kN/m3]"_s},
        {L2 | L3, u"\t\t\tWarstwa 2:  Glina,   ciężar właściwy: 20,0 [kN/m3]"_s},
        {L3, u"\t\t\tWarstwa 3:  Żwir,   ciężar właściwy: 21,5 [kN/m3]"_s},
        {All, u"\t\t\tInstalacja:  Dobra  ( współczynnik If = 2,0 [%] )"_s},
        {All, u"\t\t\tPodłoże:  Zagęszczone  ( współczynnik Bf = 1,0 [%] )"_s},
        {All, u"\t\t\tZagęszczenie gruntu wokół rury w/g ZMP:  85 [%]"_s},
        {All, {}},
        {All, u"\t\t\tParametry wykopu:"_s},
        {L1, u"\t\t\tZagłębienie: \t-2,00 [m]"_s},
        {L2 | L3, u"\t\t\tWarstwa 1: \t-2,00 [m]"_s},
        {L2, u"\t\t\tZagłębienie: \t-4,00 [m]"_s},
        {L3, u"\t\t\tWarstwa 2: \t-4,00 [m]"_s},
        {L3, u"\t\t\tZagłębienie: \t-6,00 [m]"_s},
        {All, u"\t\t\tPoziom wody: \t-8,00 [m]"_s},
        {All, {}},
        {All, {}},
        {All, u"\t\t\tWyniki obliczeniowe ugięć:"_s},
        {All, u"\t\t\tObciążenie sumaryczne: \t123,45 [kPa]"_s},
        {All, u"\t\t\tUgięcie początkowe: \t\t2,34 [%]"_s},
        {All, u"\t\t\tUgięcie długotrwałe: \t\t4,56 [%]"_s},
        {All, {}},
        {All, u"\t\t\tMaksymalne obciążenie ze względu na wyboczenia:"_s},
        {All, u"\t\t\tWspółczynnik bezpieczeństwa: \t2,5"_s},
        {All, u"\t\t\tPmax - dla gruntów zwięzłych: \t345,6 [kPa]"_s},
        {All, u"\t\t\tPmax - dla gruntów luźnych: \t234,5 [kPa]"_s},
    };
    // The count must be 1 to 3: 3 gives 1 << 2 = 4, which is L3, while 4 would give 8 and match no
    // row.
    const unsigned mask = 1u << (layers - 1);
    QStringList lines;
    for (const Row &row : rows)
        if (row.layers & mask)
            lines << row.text;
    return lines;
}
