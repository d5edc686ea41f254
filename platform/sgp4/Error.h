#pragma once

namespace Plat::Sgp4 {

// Outcome of building an orbit or propagating it. Codes 1 to 6 keep the
// classic numbering of the propagator; the codes from 10 on are ours.
enum class Error : int {
    None = 0,
    Eccentricity = 1,           // mean eccentricity outside [-0.001, 1); from Init also a set eccentricity
                                // outside [0, 1) or an angle, drag term or epoch that is NaN or infinite
    MeanMotion = 2,             // mean motion not positive (or not a finite number)
    PerturbedEccentricity = 3,  // eccentricity after lunar-solar periodics outside [0, 1]
    SemiLatusRectum = 4,        // semi-latus rectum negative
    Decayed = 6,                // radius below one Earth radius: the satellite has decayed
    NotInitialised = 10,        // the orbit has no element set
    InvalidTime = 11,           // time NaN, infinite or more than MaxMinutesFromEpoch away
    NotFinite = 12,             // the model gave a position or velocity that is not finite
};

// Short English description of an error code, for log lines.
const char* ErrorText(Error error);

}  // namespace Plat::Sgp4
