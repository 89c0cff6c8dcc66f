#pragma once
// The design calculation: one complete description of a buried pipe in, its results out.
// Evaluated in 80-bit long double, every named quantity stored as a 32-bit float.
// Throws EOverflow / EZeroDivide / EInvalidOp (numtext/errors.h) for trapped floating-point
// errors and InvalidDesignInput for inputs outside what the window can supply.

#include "numtext/errors.h"

#include <cstddef>
#include <string>

struct DesignInput {
    int Layers = 3;            // 1..3
    float Level1 = -2.0f;      // m, bottom of layer 1 (negative below ground)
    float Level2 = -4.0f;      // m
    float Level3 = -6.0f;      // m
    float UnitWeight1 = 19.0f; // kN/m3
    float UnitWeight2 = 19.0f;
    float UnitWeight3 = 19.0f;
    float WaterLevel = -8.0f;        // m
    float DiameterMm = 500.0f;       // mm, outside diameter
    float SN = 8.0f;                 // kPa, ring stiffness
    float InstallationFactor = 1.5f; // %, If
    float BeddingFactor = 2.0f;      // %, Bf
    int Compaction = 80;             // %: 75, 80, 85 or 90
    int TrafficClass = 0;            // 0 none, 1 car, 2 lorry
    float SafetyFactor = 2.0f;       // F
    float ShortLimit = 9.0f;         // %
    float LongLimit = 15.0f;         // %
};

struct DesignResult {
    float SoilModulus = 0;        // kPa, E'
    float TrafficLoad = 0;        // kPa, at the pipe crown
    float TotalLoad = 0;          // kPa, q
    float InitialDeflection = 0;  // %, delta1
    float LongTermDeflection = 0; // %, delta2
    float PmaxCohesive = 0;       // kPa
    float PmaxLoose = 0;          // kPa
    bool InitialExceeded = false;
    bool LongTermExceeded = false;
    bool CohesiveExceeded = false;
    bool LooseExceeded = false;
};

// An input the window never supplies in range (cover height of 0 or less, F = 0, a value outside
// its set). Plain arithmetic would end in an invalid operation there (0/0, a table row that does
// not exist), so it is one: what() is "Invalid floating point operation", as the window shows
// it. field() names the DesignInput field and reason() says why, for callers that report both.
class InvalidDesignInput : public EInvalidOp
{
public:
    InvalidDesignInput(std::string field, std::string reason);
    const std::string &field() const { return m_field; }
    const std::string &reason() const { return m_reason; }

private:
    std::string m_field;
    std::string m_reason;
};

// Soil modulus E' in kPa (step 1). pipeBottomLevel in m (negative), diameterMm in mm.
float ComputeSoilModulus(int compaction, float waterLevel, float pipeBottomLevel, float diameterMm);

// Traffic pressure at the pipe crown in kPa (step 2).
float ComputeTrafficLoad(int trafficClass, float pipeBottomLevel, float diameterMm);

// Where the calculation places the pipe, each value rounded to float as the calculation takes it
// (not finite only when an input is not), for callers that prepare or explain its cases:
// D, the outside diameter in m;
float PipeDiameterMetres(float diameterMm);
// H, the cover height from ground to the pipe crown in m, for the pipe bottom level (m, negative
// below ground); the calculation refuses a case whose H is 0 or less;
float CoverHeight(float pipeBottomLevel, float diameterMm);
// the thickness the lowest layer in use takes over the pipe, from its top level down to the crown
// (levels in m, negative below ground; D in m): a layer whose thickness here is 0 or less lies
// wholly at or below the crown.
float LayerAboveCrown(float topLevel, float pipeBottomLevel, float diameterM);

// The row of TrafficFactors the traffic load takes for a cover height H >= 0 in m: one per half
// metre, TrafficFactors.size() for H above 10 m; and the factor k of a row.
std::size_t TrafficFactorRow(float coverHeight);
float TrafficFactorOfRow(std::size_t row);

// The whole calculation, steps 1 to 8.
DesignResult EvaluateDesign(const DesignInput &in);

// The same; while it runs, `computing` names the DesignResult field being worked out, so a
// caller that catches an EMathError can tell which result it arose in.
DesignResult EvaluateDesign(const DesignInput &in, const char *&computing);
