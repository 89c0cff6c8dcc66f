#pragma once
// A wall thickness or an SDR typed into a ring-stiffness dialog and the SN it hands on, as a
// float, bit for bit. Both windows' dialogs are held to this one table, so that a typed value
// gives the line window the very SN the single-section window takes. The expected values are the
// formula's exact results rounded to single precision (the first six are the single-section
// window's worked examples).
struct TypedStiffness {
    float diameterMm;
    float modulusMpa;
    bool sdrTyped;     // typed into the SDR field, else into the wall thickness
    const char *typed; // with a decimal comma
    float stiffness;   // kPa
};

inline constexpr TypedStiffness kTypedStiffnesses[] = {
    {500, 700, true, "17", 14.241536f},     {500, 700, false, "29,4", 14.223385f},
    {500, 3200, false, "30", 69.3488f},     {500, 700, false, "249,9", 58193.492f},
    {500, 700, true, "2,01", 56617.76f},    {500, 700, true, "800", 0.000114360606f},
    {400, 1150, false, "12,5", 3.2168553f}, {400, 1000, false, "18,2", 9.02662f},
    {250, 1000, true, "17,6", 18.21774f},
};
