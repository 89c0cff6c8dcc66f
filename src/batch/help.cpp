#include "batch/help.h"

namespace
{

constexpr const char *kUsage =
    "usage: obliczenia-batch [--help] [FILE.csv | -]\n"
    "       obliczenia-batch [--dialect comma|pl] --line PROJECT.json [--only NAME]\n";

constexpr const char *kHelp =
    R"(usage: obliczenia-batch [--help] [FILE.csv | -]

Checks buried plastic sewer pipes, one design case per CSV row. Reads FILE.csv, or standard
input when FILE is '-' or missing, and writes the rows with their results to standard output.

Input: a header row, then one row per case. The header must name these columns, in any order:
  Layers              number of soil layers above the pipe: 1, 2 or 3
  Level1              bottom of layer 1, m below ground as a negative number (e.g. -2.0);
                      the pipe bottom when Layers is 1
  Level2, Level3      bottoms of layers 2 and 3, m; the last one in use is the pipe bottom
  UnitWeight1, UnitWeight2, UnitWeight3
                      unit weights of layers 1 to 3, kN/m3
  WaterLevel          ground-water level, m (negative below ground)
  DiameterMm          outside diameter of the pipe, mm
  SN                  ring stiffness, kPa; 0 for a pipe type whose SN is not yet derived
                      (no buckling strength in cohesive soil: PmaxCohesive 0)
  InstallationFactor  installation addition If to the deflection, %
  BeddingFactor       bedding addition Bf to the deflection, %
  Compaction          compaction of the soil round the pipe, %: 75, 80, 85 or 90
  TrafficClass        wheel traffic: 0 none, 1 car, 2 lorry
  SafetyFactor        safety factor F against buckling
  ShortLimit          admissible initial deflection, %
  LongLimit           admissible long-term deflection, %
Other columns (a section name, for example) are passed through unchanged, except that a text
beginning with =, +, -, @, a tab or a carriage return that is not a number is written as
"'=..." so that a spreadsheet shows it as text; none may be named like a result column. Empty
cells after the last named column, as a spreadsheet writes them, are left out.

Two dialects are read, told apart by the header row:
  comma      fields separated by commas, numbers with a full stop (1.5)
  semicolon  fields separated by semicolons, numbers with a decimal comma (1,5), as a
             Polish spreadsheet saves CSV
The output is written in the input's dialect, with its UTF-8 byte-order mark if it had one.
Lines may end with LF, CRLF or CR. A field in double quotes may hold separators and line
breaks ("" is a quote in it); a quote anywhere else in a field is an ordinary character.
Text is read as UTF-8; text that is not, but is Windows-1250 (as a Polish spreadsheet on
Windows saves CSV), is read as that and written as UTF-8, with a note on standard error. A row
in neither is left out and reported.

Output: the input columns as given, then
  SoilModulus (kPa), TrafficLoad (kPa), TotalLoad (kPa), InitialDeflection (%),
  LongTermDeflection (%), PmaxCohesive (kPa), PmaxLoose (kPa), each as the shortest text
    that reads back as the single-precision value computed,
  InitialExceeded, LongTermExceeded, CohesiveExceeded, LooseExceeded (0 or 1),
  OutsideWindowRange: the input columns, separated by blanks, whose values the program's
    window would not accept (depths beyond 0 to 10 m, water above ground, less than 0.1 m
    of soil over the pipe, DiameterMm 32 to 1900, SN 0.1 to 100, so SN 0 too, UnitWeight
    2 to 40, ShortLimit 0.5 to 30, LongLimit 0.5 to 50); empty when there are none. Such rows
    are computed all the same.

A row that cannot be computed is left out and reported on standard error as
"line N: <field>: <reason>", N being the line on which the row starts ("lines N-M: ..." for a
row that a quoted field runs over). So is a row no pipe can have: a diameter, unit weight,
safety factor or limit of 0 or less, a negative SN, InstallationFactor or BeddingFactor, a
layer bottom above ground or above the bottom of the layer over it.

Exit status: 0 every row computed, 1 some row left out, 2 usage error, unreadable input,
unwritable output or a header without the required columns.
)";

} // namespace

const char *BatchUsage()
{
    return kUsage;
}

const char *BatchHelp()
{
    return kHelp;
}
