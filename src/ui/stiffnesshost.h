#pragma once
// What the ring stiffness dialog needs from the window that opens it, and no more.

#include <QString>

class StiffnessHost
{
public:
    // The pipe diameter as its field shows it, and as last read (mm).
    virtual QString DiameterText() const = 0;
    virtual float Diameter() const = 0;
    // Young's modulus of the pipe as its field shows it, and as last read (MPa).
    virtual QString ModulusText() const = 0;
    virtual float Modulus() const = 0;
    // Writes the text into the modulus field, then reads it as the modulus (EConvertError after
    // the write when it is no number).
    virtual void WriteModulus(const QString &text) = 0;
    // Takes a derived ring stiffness (kPa): stores it, shows it, recalculates.
    virtual void AcceptStiffness(float ringStiffness) = 0;

protected:
    ~StiffnessHost() = default;
};
