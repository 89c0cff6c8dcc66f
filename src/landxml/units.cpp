// LandXML units and the values written in them.
#include "landxml/units.h"
#include "landxml/xml_node.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace sewer::landxml
{
namespace
{

struct UnitName {
    const char *Name;
    Scale Value;
};

constexpr Scale Metric(int exponent)
{
    return {exponent, 1.0L, true};
}
constexpr Scale Imperial(long double factor)
{
    return {0, factor, false};
}

// The enumerations of the attributes read, each unit with its size in metres.
constexpr std::array kMetricLinear{UnitName{"millimeter", Metric(-3)},
                                   UnitName{"centimeter", Metric(-2)}, UnitName{"meter", Metric(0)},
                                   UnitName{"kilometer", Metric(3)}};
constexpr std::array kImperialLinear{
    UnitName{"foot", Imperial(0.3048L)}, UnitName{"USSurveyFoot", Imperial(1200.0L / 3937.0L)},
    UnitName{"inch", Imperial(0.0254L)}, UnitName{"mile", Imperial(1609.344L)}};
constexpr std::array kImperialDiameter{UnitName{"foot", Imperial(0.3048L)},
                                       UnitName{"USSurveyFoot", Imperial(1200.0L / 3937.0L)},
                                       UnitName{"inch", Imperial(0.0254L)}};
constexpr std::array kElevation{UnitName{"meter", Metric(0)}, UnitName{"kilometer", Metric(3)},
                                UnitName{"feet", Imperial(0.3048L)},
                                UnitName{"miles", Imperial(1609.344L)}};

template <std::size_t N>
std::optional<Scale> Find(const std::array<UnitName, N> &names, std::string_view name)
{
    for (const UnitName &unit : names)
        if (name == unit.Name)
            return unit.Value;
    return std::nullopt;
}

UnitsRead Refused(std::string en, std::string pl)
{
    return {std::nullopt, en, pl};
}

// One unit attribute: nothing when absent, an error when not in its enumeration.
template <std::size_t N>
bool ReadAttribute(const pugi::xml_node &system, const char *attribute,
                   const std::array<UnitName, N> &names, std::optional<Scale> &scale,
                   UnitsRead &error)
{
    const pugi::xml_attribute found = system.attribute(attribute);
    if (!found)
        return true;
    scale = Find(names, found.value());
    if (scale)
        return true;
    const std::string quoted = std::string(" \"") + found.value() + "\"";
    error = Refused(
        std::string("Units: ") + attribute + quoted + " is not a unit of " + system.name(),
        std::string("Units: ") + attribute + quoted + " nie jest jednostką " + system.name());
    return false;
}

} // namespace

UnitsRead ReadUnits(const pugi::xml_node &units)
{
    pugi::xml_node system;
    for (const pugi::xml_node child : units.children())
        if (LocalName(child) == "Metric" || LocalName(child) == "Imperial")
            system = child;
    if (!system)
        return Refused("Units: neither Metric nor Imperial", "Units: ani Metric, ani Imperial");
    const bool metric = LocalName(system) == "Metric";
    UnitsRead read;
    std::optional<Scale> linear, elevation, diameter;
    const bool known =
        (metric ? ReadAttribute(system, "linearUnit", kMetricLinear, linear, read)
                : ReadAttribute(system, "linearUnit", kImperialLinear, linear, read)) &&
        ReadAttribute(system, "elevationUnit", kElevation, elevation, read) &&
        (metric ? ReadAttribute(system, "diameterUnit", kMetricLinear, diameter, read)
                : ReadAttribute(system, "diameterUnit", kImperialDiameter, diameter, read));
    if (!known)
        return read;
    if (!linear)
        return Refused(std::string("Units: ") + system.name() + " has no linearUnit",
                       std::string("Units: ") + system.name() + " nie ma linearUnit");
    read.Read = Units{*linear, elevation.value_or(*linear), diameter.value_or(*linear)};
    return read;
}

std::optional<double> ReadQuantity(std::string_view text, const Scale &scale, int shift)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' &&
        (text[1] == '.' || (text[1] >= '0' && text[1] <= '9')))
        text.remove_prefix(1);
    // Digits, a full stop and an exponent only: from_chars would also take "inf" and "nan".
    if (text.empty() || text.size() > 400 || !std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' ||
                   c == 'E';
        }))
        return std::nullopt;
    if (!scale.Decimal) {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size())
            return std::nullopt;
        const long double scaled =
            static_cast<long double>(value) * scale.Factor * std::pow(10.0L, shift);
        if (!std::isfinite(scaled) || std::fabs(scaled) > std::numeric_limits<double>::max())
            return std::nullopt;
        return static_cast<double>(scaled);
    }
    // A metric unit moves the decimal exponent, so that 1250 mm reads as exactly what 1.25 m
    // reads as: the same double, not 1250 times a rounded 0.001.
    const std::size_t e = text.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        if (digits.size() > 1 && digits.front() == '+')
            digits.remove_prefix(1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (error != std::errc{} || end != digits.data() + digits.size() ||
            std::llabs(exponent) > 100000)
            return std::nullopt;
    }
    std::string shifted(text.substr(0, e));
    shifted += 'e';
    shifted += std::to_string(exponent + scale.Exponent + shift);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(shifted.data(), shifted.data() + shifted.size(), value);
    if (error != std::errc{} || end != shifted.data() + shifted.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace sewer::landxml
