#pragma once
// Inputs no buried pipe can have, and inputs a pipe can have but the main window does not accept.
// EvaluateDesign computes both as they are (the window never supplies either); the callers that
// read inputs from files refuse the first kind and mark the second, so that neither passes as an
// ordinary case.

#include "engine/design.h"

#include <optional>
#include <string_view>
#include <vector>

// What is wrong with an input, as a code that each edge words in its language.
enum class InputProblem {
    None,               // nothing the tables word: a text from elsewhere stands for it
    NotFinite,          // not a finite number
    NotPositive,        // must be greater than 0
    Negative,           // must be 0 or more
    LayerCount,         // must be 1, 2 or 3
    CompactionSet,      // must be 75, 80, 85 or 90
    TrafficSet,         // must be 0, 1 or 2
    AboveGround,        // a layer bottom above ground
    AboveLayerOver,     // a layer bottom above the one over it (the field names which)
    NoCatalogueRow,     // a catalogue row that does not exist
    NotBelowLayer1,     // the bottom of layer 2 not deeper than that of layer 1
    BeyondReach,        // a position more than 100 km from 0
    OutsideDepths,      // outside the window's 0 to 10 m below ground
    CoverBelowWindow,   // less soil over the pipe than the window's 0.1 m
    OutsideUnitWeights, // outside the window's 2 to 40 kN/m3
    OutsideDiameters,   // outside the window's 32 to 1900 mm
    SnNotDerived,       // SN 0, not yet derived
    OutsideSn,          // outside the window's 0.1 to 100 kPa
    OutsideShortLimits, // outside the window's 0.5 to 30 %
    OutsideLongLimits,  // outside the window's 0.5 to 50 %
};

// The English wording, as the batch tool writes it; `field` is the input it is about.
std::string_view ReasonEnglish(InputProblem problem, std::string_view field);

struct InputRemark {
    const char *Field;       // the DesignInput field, as it is named in files
    InputProblem Problem;    // what is wrong
    std::string_view Reason; // its English wording, e.g. "must be greater than 0"
};

// The first input of `in`, in DesignInput's order, that no pipe can have: a layer count,
// compaction or traffic class outside its set, a value that is not finite, a layer bottom above
// ground or above the bottom of the layer over it, a unit weight, diameter, safety factor or
// deflection limit of 0 or less, a negative ring stiffness, installation or bedding addition. A
// ring stiffness of 0 is a pipe type whose SN is not yet derived, which the window computes. Values
// of layers not in use are not looked at, as the calculation does not read them. A pipe crown at
// or above ground is left to EvaluateDesign, which refuses it.
std::optional<InputRemark> FindImpossibleInput(const DesignInput &in);

// The part of FindImpossibleInput about where the case lies: the layer count, the levels and
// unit weights of the layers in use and the water level. Of a case whose other inputs
// FindImpossibleInput has accepted (another spot of the same design), it names the same input.
std::optional<InputRemark> FindImpossiblePlacement(const DesignInput &in);
// The rest of FindImpossibleInput: the pipe, the additions, compaction, traffic class, safety
// factor and limits, which are the same wherever a design's case lies. FindImpossibleInput is
// FindImpossiblePlacement, and where that finds nothing this.
std::optional<InputRemark> FindImpossiblePipeOrLimit(const DesignInput &in);

// The inputs of a possible `in` that lie outside what the main window accepts, in DesignInput's
// order: layer bottoms and the water level outside its depth scale (0 to 10 m below ground), less
// than 0.1 m of soil over the pipe, unit weights outside 2 to 40 kN/m3, a diameter outside 32 to
// 1900 mm, a ring stiffness outside 0.1 to 100 kPa (0 with its own reason: no buckling strength
// in cohesive soil), limits outside 0.5 to 30 % (initial) and 0.5 to 50 % (long-term).
std::vector<InputRemark> FindInputsOutsideWindowRanges(const DesignInput &in);
// The same appended to `remarks`, for a caller that reuses one list for many cases, in parts for
// a caller that lists a design's own inputs once for all its cases: RangeScope::Soil gives the
// layer bottoms, the soil over the pipe, the unit weights and the water level, RangeScope::Pipe
// the rest (diameter, ring stiffness, limits), which is the same wherever a design's case lies;
// the two in turn are WholeCase. RangeScope::Placement is Soil without the unit weights, for
// another spot of a design whose own inputs were listed already.
enum class RangeScope { WholeCase, Placement, Soil, Pipe };
void AddInputsOutsideWindowRanges(const DesignInput &in, std::vector<InputRemark> &remarks,
                                  RangeScope scope = RangeScope::WholeCase);

// Why a level, depth or chainage in m is one no pipe can have (not finite, or further than
// 100 km from 0: beyond any place a pipe is laid, and beyond what single precision, in which the
// calculation takes depths, holds to the millimetre), or None.
InputProblem FindImpossiblePosition(double metres);
