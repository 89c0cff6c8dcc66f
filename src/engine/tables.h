#pragma once
// The catalogue tables built into the program. Row index = item index of the matching picker;
// every name is UTF-8 and begins with one blank.

#include <array>

struct SoilType {
    const char *Name;
    float UnitWeight; // kN/m3
};

struct InstallationType {
    const char *Name;
    float If; // %
};

struct BeddingType {
    const char *Name;
    float Bf; // %
};

struct PipeType {
    const char *Name;
    float SN;         // kPa; 0 = no catalogue stiffness, derive it in the ring stiffness dialog
    float E;          // MPa
    float ShortLimit; // %
    float LongLimit;  // %
};

struct CompactionModulus {
    int Compaction;   // %
    float DryA, DryB; // kPa/m, kPa: water at or below the pipe axis
    float WetA, WetB; // kPa/m, kPa: water strictly above the axis
};

extern const std::array<SoilType, 16> SoilTypes;
extern const std::array<InstallationType, 4> InstallationTypes;
extern const std::array<BeddingType, 8> BeddingTypes;
extern const std::array<PipeType, 8> PipeTypes;
extern const std::array<float, 21> TrafficFactors; // k per half metre of cover H
inline constexpr float TrafficFactorAbove10m = 4.5f;
extern const std::array<float, 3> WheelLoads; // kN by traffic class
extern const std::array<const char *, 3> TrafficClassNames;
extern const std::array<CompactionModulus, 4> CompactionModuli;

// Start values of the shared design values, before any window event.
struct InitialDesignValues {
    static constexpr float LongTermLimit = 15.0f;
    static constexpr float YoungModulus = 1150.0f;
    static constexpr float RingStiffness = 8.0f;
};
