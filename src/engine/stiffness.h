#pragma once
// Ring stiffness for a pipe type without a catalogue SN, from its wall thickness or its SDR:
// SN = E × 1000 / 12 × (1 / (SDR − 1))³. Both windows' stiffness dialogs derive it here, so they
// agree to the bit.

// SDR of a pipe of `diameterMm` outside diameter and `thicknessMm` wall, stored in single
// precision. Throws EZeroDivide for a zero thickness.
float SdrFromWall(float diameterMm, float thicknessMm);

// SN in kPa for an SDR (the dialogs accept above 2 up to 800) and E in MPa, stored in single
// precision. Throws EZeroDivide for an SDR of 1.
float RingStiffnessFromSdr(float sdr, float youngModulusMpa);
