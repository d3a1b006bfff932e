#pragma once

#include "programs/PatientModeText.h"

#include "training/TrainingDriver.h"

#include <random>

// The patient of `mode`, drawing its choices from `random`, which must
// outlive it. A wrong answer points at another picture on the screen; the
// aborting patient answers like the default random one until Esc.
ScriptedPatient MakePatient(const PatientMode& mode, std::mt19937& random);
