#pragma once
// Random texts a user may type into a number field: plausible numbers in and around the field's
// range, numbers in every syntax, the edge cases of number reading, and plain junk.

#include <QString>
#include <random>

// What a field holds, which sets the range of its plausible numbers.
enum class FieldKind { Depth, Diameter, Modulus, Stiffness, Limit, UnitWeight, Thickness, Sdr };

// Any text, from plausible numbers to junk; at most `limit` characters, as typing allows.
QString RandomText(std::mt19937 &rng, FieldKind kind, int limit);

// A text that reads as a number fitting single precision, mostly within or near the field's range.
QString NumberText(std::mt19937 &rng, FieldKind kind, int limit);
