/*
 * Supplies the base destructor and a do-nothing antialiasing default.
 */
#include "drawing/dc/DCImp.h"

DCImp::~DCImp() = default;

// Not pure, so back ends may omit it.
void DCImp::SetAntialias(bool /*on*/) {}
