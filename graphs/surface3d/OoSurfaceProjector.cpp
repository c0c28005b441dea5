/*
 * Gives the projection interface's virtual destructor its one out-of-line definition.
 */
#include "graphs/surface3d/OoSurfaceProjector.h"

OoSurfaceProjector::~OoSurfaceProjector() = default;
