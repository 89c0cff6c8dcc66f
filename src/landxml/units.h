#pragma once
// The units of a LandXML file: which length, level and pipe-size units its values are written in,
// and those values read into metres or millimetres. Pure standard C++: no Qt.

#include <optional>
#include <string>
#include <string_view>

namespace pugi
{
class xml_node;
}

namespace sewer::landxml
{

// A length unit: a power of ten of a metre (the metric units, converted exactly on the decimal
// text) or a factor to metres (the imperial ones, exact by definition: 1 ft = 0.3048 m).
struct Scale {
    int Exponent = 0;          // metres = value * 10^Exponent, when Factor is nothing
    long double Factor = 1.0L; // metres = value * Factor, for the imperial units
    bool Decimal = true;
    bool operator==(const Scale &) const = default;
};

// The units of the three kinds of value the import reads.
struct Units {
    Scale Linear;    // lengths and plan coordinates (linearUnit)
    Scale Elevation; // levels (elevationUnit, else linearUnit)
    Scale Diameter;  // pipe diameters and wall thicknesses (diameterUnit, else linearUnit)
};

// A Units element's Metric or Imperial child read, or why not (English and Polish).
struct UnitsRead {
    std::optional<Units> Read;
    std::string Error;
    std::string ErrorPl;
};
UnitsRead ReadUnits(const pugi::xml_node &units);

// An xsd:double text (blanks around it allowed) in `scale` as metres times 10^-shift: shift 0
// gives metres, 3 millimetres. Nothing for a text that is not a finite number.
std::optional<double> ReadQuantity(std::string_view text, const Scale &scale, int shift = 0);

} // namespace sewer::landxml
