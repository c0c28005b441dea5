#pragma once
// Installs the readers through which the prediction evaluator (model/) reads
// a REML fit's record: the sum of its variance components, its residual
// degrees of freedom and the Kenward-Roger degrees of freedom of a prediction.
// The mixed-model analysis calls it before it binds a fit; calling it again
// changes nothing.
void InstallMixedModelReaders();
