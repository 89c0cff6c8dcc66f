#pragma once
// The design calculation in a chosen extended type. The program calculates in Extended
// (EvaluateDesign); the tests hold the portable type against the hardware one with this.

#include "engine/design.h"
#include "numtext/extended.h"

template <class Ext> DesignResult EvaluateDesignWith(const DesignInput &in, const char *&computing);

extern template DesignResult EvaluateDesignWith<SoftExtended>(const DesignInput &, const char *&);
#ifdef OBL_X87_LONG_DOUBLE
extern template DesignResult EvaluateDesignWith<long double>(const DesignInput &, const char *&);
#endif
