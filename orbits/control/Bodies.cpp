/*
 * Fills each body's calculation component with its fixed size, spin and orbit numbers, then lists
 * all the bodies in one table. No position is computed here: the constructors only store
 * constants, a few of them by way of InitAxialMatrix or SetPerihelion. Control enters through
 * BodyTable, whose rows each pair a name with a function that adds the matching component to a
 * scene object, and that is when the constructor runs. The constructors share no state, but many
 * numbers are tied to another body's: a moon's relative sizes and tilt repeat or divide by its
 * planet's values, so a change to a planet often means a change to its moons.
 */
#include "orbits/control/Bodies.h"

#include "orbits/Kepler.h"
#include "platform/core/SceneObject.h"

// Radii are given in kilometres and divided by Kepler::AU; so are the moons'
// semi-major axes. Angles in degrees, rates per day, periods in years (orbit)
// and days (spin).
namespace CaelixControl {

// smAxis and orbitalPeriod are the same two numbers as in CalcEarth, so the Sun carries the
// Earth–Sun distance and the length of the year rather than an orbit of its own. The fields ending
// in 0 and 1 are not touched and keep their defaults. radiusRelative is 1 because the Sun is the
// unit that many of the relative radii below divide by.
CalcSun::CalcSun()
{
    radius = 696342.0f / Kepler::AU;
    radiusRelative = 1.0f;
    smAxis = 1.0000026f;
    orbitalPeriod = 1.0000174f;
    rotationPeriod = 25.05f;
    axialTilt = 7.25f;
}

CalcMercury::CalcMercury()
{
    eclipticOfDate = true;
    radius = 2439.7f / Kepler::AU;
    // Own radius over the Sun's: 2439.7 / 696342 = 0.0035036. It does not follow radius by itself,
    // so edit the two together.
    radiusRelative = 0.0035035943f;
    smAxis = 0.387098f;
    orbitalPeriod = 0.2408467f;
    rotationPeriod = 58.6462f;
    axialTilt = 0.027f;
    N0 = 48.3313f;
    i0 = 7.0047f;
    w0 = 29.1241f;
    a0 = 0.387098f;
    e0 = 0.205635f;
    M0 = 168.6562f;
    // M1 and orbitalPeriod state the same motion twice: 4.0923343 degrees a day over 0.2408467 *
    // 365.25 = 87.97 days gives 360. Changing one without the other makes them disagree about
    // where a full turn ends.
    M1 = 4.0923343f;
    N1 = 3.24587e-5f;
    i1 = 5e-8f;
    w1 = 1.01444e-5f;
    e1 = 5.59e-10f;
}

CalcVenus::CalcVenus()
{
    eclipticOfDate = true;
    radius = 6051.8f / Kepler::AU;
    radiusRelative = 0.105586566f;
    smAxis = 0.723327f;
    orbitalPeriod = 0.61519724f;
    rotationPeriod = 243.018f;
    // A tilt above 90 degrees turns the spin axis over, so Venus's backward rotation is carried by
    // this angle and rotationPeriod stays positive.
    axialTilt = 177.3f;
    N0 = 76.6799f;
    i0 = 3.3946f;
    w0 = 54.891f;
    a0 = 0.72333f;
    e0 = 0.006773f;
    M0 = 48.0052f;
    M1 = 1.6021302f;
    N1 = 2.4659e-5f;
    i1 = 2.75e-8f;
    w1 = 1.38374e-5f;
    e1 = -1.302e-9f;
}

// N0, i0 and a0 are not assigned here, so they keep their defaults, unlike for the neighbouring
// planets. The remaining angles match the Sun's path as seen from Earth: 282.9404 is half a turn
// from 102.9404, the direction of Earth's own perihelion. Whoever reuses these numbers for Earth's
// motion round the Sun has to allow for those 180 degrees.
CalcEarth::CalcEarth()
{
    eclipticOfDate = true;
    radius = 6371.008f / Kepler::AU;
    radiusRelative = 0.0091492515f;
    // The scales turn the mean radius into two axes: 1.001119 * 6371.008 is about 6378.1 km at the
    // equator and 0.9977624 * 6371.008 is about 6356.8 km at the poles. They multiply radius, so a
    // new radius needs new scales to keep the same axes.
    radiusScaleX = 1.001119f;
    radiusScaleY = 0.9977624f;
    smAxis = 1.0000026f;
    orbitalPeriod = 1.0000174f;
    rotationPeriod = 0.9972697f;
    axialTilt = 23.4393f;
    w0 = 282.9404f;
    e0 = 0.016709f;
    M0 = 356.047f;
    M1 = 0.98560023f;
    w1 = 4.70935e-5f;
    e1 = -1.151e-9f;
}

// Unlike the other moons in this file, this one sets eclipticOfDate, has drift rates besides M1,
// and calls neither InitAxialMatrix nor sets jdPlus. Its angles are therefore not laid out against
// its planet's tilt, and a change made to the other moons as a group does not carry over here.
CalcMoon::CalcMoon()
{
    eclipticOfDate = true;
    radius = 1737.4f / Kepler::AU;
    radiusRelative = 0.27270412f;
    radiusScaleX = 1.0004029f;
    radiusScaleY = 0.9991942f;
    smAxis = 379700.0f / Kepler::AU;
    orbitalPeriod = 0.07480241f;
    // Equal to orbitalPeriod in days, 0.07480241 * 365.25 = 27.3216, which keeps one face towards
    // Earth. If the two drift apart, the Moon slowly turns its far side round.
    rotationPeriod = 27.321583f;
    axialTilt = 1.5424f;
    N0 = 125.1228f;
    i0 = 5.1454f;
    w0 = 318.0634f;
    // Counted in Earth radii, not AU as for the planets: 60.2666 * 6371.008 km is about 384000 km.
    // smAxis is in AU, so the two fields cannot stand in for each other.
    a0 = 60.2666f;
    e0 = 0.0549f;
    M0 = 115.3654f;
    // M1 alone does not close a turn in orbitalPeriod, because the other angles move too. The sum
    // M1 + N1 + w1 = 13.064993 - 0.05295381 + 0.16435732 = 13.1763965 degrees a day does: over
    // 27.3216 days it gives 360.
    M1 = 13.064993f;
    // Negative, so this angle runs backwards, taking 360 / 0.05295381 = 6798 days, about 18.6
    // years, for a full turn.
    N1 = -0.05295381f;
    w1 = 0.16435732f;
}

// The tilt of 25.19 degrees and the axis (0, 0, -1) are repeated as literals in CalcPhobos and
// CalcDeimos. Nothing links them, so a new tilt has to be entered in all three constructors or the
// moons' orbits no longer lean with the planet.
CalcMars::CalcMars()
{
    eclipticOfDate = true;
    radius = 3389.5f / Kepler::AU;
    radiusRelative = 0.0048675793f;
    radiusScaleX = 1.0019767f;
    radiusScaleY = 0.9960761f;
    smAxis = 1.523679f;
    orbitalPeriod = 1.8808476f;
    rotationPeriod = 1.0259567f;
    axialTilt = 25.19f;
    // Mars is the one body here that sets a starting rotation; the others keep the default.
    rotationStart = -120.0f;
    axialTiltAxis = Plat::Vector3(0.0f, 0.0f, -1.0f);
    N0 = 49.5574f;
    i0 = 1.8497f;
    w0 = 286.5016f;
    a0 = 1.523688f;
    e0 = 0.093405f;
    M0 = 18.6021f;
    M1 = 0.5240208f;
    N1 = 2.11081e-5f;
    i1 = -1.78e-8f;
    w1 = 2.92961e-5f;
    e1 = 2.516e-9f;
}

CalcPhobos::CalcPhobos()
{
    radius = 11.0f / Kepler::AU;
    radiusRelative = 0.0032484792f;
    smAxis = 9377.2f / Kepler::AU;
    orbitalPeriod = 0.0008731006f;
    rotationPeriod = 0.3189f;
    axialTilt = 0.0f;
    N0 = 207.784f;
    i0 = 1.075f;
    w0 = 150.057f;
    // The unit is a Mars radius of about 3386 km, the average of the two axes that CalcMars gives
    // (3396.2 and 3376.2 km): 2.7688856 * 3386.2 is about 9376 km. radiusRelative uses the same
    // unit, 11 / 3386.2 = 0.0032485.
    a0 = 2.7688856f;
    e0 = 0.0151f;
    M0 = 91.059f;
    M1 = 1128.8447f;
    // Belongs with the angles above it: a mean position holds for one moment only, so angles taken
    // from another epoch need another offset. It is in days.
    jdPlus = 18262.0;
    InitAxialMatrix(25.19f, Plat::Vector3(0.0f, 0.0f, -1.0f));
}

CalcDeimos::CalcDeimos()
{
    radius = 6.2f / Kepler::AU;
    radiusRelative = 0.001830961f;
    smAxis = 23463.2f / Kepler::AU;
    orbitalPeriod = 0.0034562629f;
    rotationPeriod = 1.2624f;
    axialTilt = 0.0f;
    N0 = 24.525f;
    i0 = 1.788f;
    w0 = 260.729f;
    a0 = 6.9275293f;
    e0 = 0.0002f;
    M0 = 85.32901f;
    M1 = 285.16187f;
    jdPlus = 18262.0;
    InitAxialMatrix(25.19f, Plat::Vector3(0.0f, 0.0f, -1.0f));
}

// The tilt of 3.13 degrees is written out again in the four moons that follow; change them
// together.
CalcJupiter::CalcJupiter()
{
    eclipticOfDate = true;
    radius = 69911.0f / Kepler::AU;
    radiusRelative = 0.100397505f;
    radiusScaleX = 1.0226145f;
    radiusScaleY = 0.95627296f;
    smAxis = 5.204267f;
    orbitalPeriod = 11.862615f;
    rotationPeriod = 0.41354f;
    axialTilt = 3.13f;
    N0 = 100.4542f;
    i0 = 1.303f;
    w0 = 273.8777f;
    a0 = 5.20256f;
    e0 = 0.048498f;
    M0 = 19.895f;
    M1 = 0.0830853f;
    N1 = 2.76854e-5f;
    i1 = -1.557e-7f;
    w1 = 1.64505e-5f;
    e1 = 4.469e-9f;
}

// The pattern for Jupiter's moons: lengths relative to the planet divide by the 69911 km of
// CalcJupiter, jdPlus is 1080 throughout, and the tilt arguments are the same, so the moons share
// one plane of reference and one time offset.
CalcIo::CalcIo()
{
    radius = 1821.5f / Kepler::AU;
    radiusRelative = 0.026054556f;
    smAxis = 421800.0f / Kepler::AU;
    orbitalPeriod = 0.0048435316f;
    rotationPeriod = 1.7691f;
    axialTilt = 0.0f;
    N0 = 43.977f;
    i0 = 0.036f;
    w0 = 84.129f;
    // 421800 km / 69911 km = 6.0333853, the same distance as smAxis but in Jupiter radii. The
    // 1821.5 km radius divided the same way gives radiusRelative, 0.0260546.
    a0 = 6.0333853f;
    e0 = 0.0041f;
    M0 = 132.021f;
    M1 = 203.48895f;
    jdPlus = 1080.0;
    InitAxialMatrix(3.13f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcEuropa::CalcEuropa()
{
    radius = 1560.8f / Kepler::AU;
    radiusRelative = 0.022325529f;
    smAxis = 671100.0f / Kepler::AU;
    orbitalPeriod = 0.009722656f;
    rotationPeriod = 3.5512f;
    axialTilt = 0.0f;
    N0 = 219.106f;
    i0 = 0.466f;
    w0 = 88.97f;
    a0 = 9.599348f;
    e0 = 0.0094f;
    M0 = 81.01601f;
    M1 = 101.374725f;
    jdPlus = 1080.0;
    InitAxialMatrix(3.13f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

// orbitalPeriod is in years and rotationPeriod in days, yet both describe one length of time:
// 0.019588228 * 365.25 = 7.1546. The other moons of Jupiter here are locked in the same way.
CalcGanymede::CalcGanymede()
{
    radius = 2631.2f / Kepler::AU;
    radiusRelative = 0.03763642f;
    smAxis = 1070400.0f / Kepler::AU;
    orbitalPeriod = 0.019588228f;
    rotationPeriod = 7.1546f;
    axialTilt = 0.0f;
    N0 = 63.552f;
    i0 = 0.177f;
    w0 = 192.417f;
    a0 = 15.310895f;
    e0 = 0.0013f;
    M0 = 274.54f;
    M1 = 50.317608f;
    jdPlus = 1080.0;
    InitAxialMatrix(3.13f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcCallisto::CalcCallisto()
{
    radius = 2410.3f / Kepler::AU;
    radiusRelative = 0.034476694f;
    smAxis = 1882700.0f / Kepler::AU;
    orbitalPeriod = 0.04569199f;
    rotationPeriod = 16.689f;
    axialTilt = 0.0f;
    N0 = 298.848f;
    i0 = 0.192f;
    w0 = 52.643f;
    a0 = 26.929955f;
    e0 = 0.0074f;
    M0 = 161.408f;
    M1 = 21.571074f;
    jdPlus = 1080.0;
    InitAxialMatrix(3.13f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

// Saturn's moons depend on three values here: they divide their radii by 58232 km, their distances
// by the average of the two scaled axes, and they repeat the tilt of 26.73 degrees.
CalcSaturn::CalcSaturn()
{
    eclipticOfDate = true;
    radius = 58232.0f / Kepler::AU;
    radiusRelative = 0.08362558f;
    radiusScaleX = 1.0349636f;
    radiusScaleY = 0.93357605f;
    smAxis = 9.582017f;
    orbitalPeriod = 29.447498f;
    rotationPeriod = 0.44401f;
    axialTilt = 26.73f;
    N0 = 113.6634f;
    i0 = 2.4886f;
    w0 = 339.3939f;
    a0 = 9.55475f;
    e0 = 0.055546f;
    M0 = 316.967f;
    M1 = 0.03344423f;
    N1 = 2.3898e-5f;
    i1 = -1.081e-7f;
    w1 = 2.97661e-5f;
    e1 = -9.499e-9f;
}

// The first of Saturn's moons, which all use a jdPlus of -0.5 and the same InitAxialMatrix
// arguments.
CalcMimas::CalcMimas()
{
    radius = 198.66667f / Kepler::AU;
    radiusRelative = 0.0034116409f;
    // The radius is the mean of three axes, two of them X, so 2 * X + Y stays at 3: 2 * 1.0192953
    // + 0.9614094 = 3.0000. Here that means 202.5 km and 191 km round a mean of 198.67 km.
    radiusScaleX = 1.0192953f;
    radiusScaleY = 0.9614094f;
    smAxis = 185539.0f / Kepler::AU;
    orbitalPeriod = 0.0025790553f;
    rotationPeriod = 0.942f;
    axialTilt = 0.0f;
    N0 = 173.027f;
    i0 = 1.574f;
    w0 = 332.499f;
    // The unit differs from the one in radiusRelative. CalcSaturn's scaled axes are 1.0349636 *
    // 58232 = 60268 km and 0.93357605 * 58232 = 54364 km, their average is 57316 km, and 185539 /
    // 57316 = 3.237124. radiusRelative divides by the mean radius instead: 198.66667 / 58232 =
    // 0.0034116.
    a0 = 3.237124f;
    e0 = 0.0196f;
    M0 = 104.848f;
    M1 = 381.9945f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcEnceladus::CalcEnceladus()
{
    radius = 252.0f / Kepler::AU;
    radiusRelative = 0.0043275175f;
    radiusScaleX = 1.0079365f;
    radiusScaleY = 0.984127f;
    smAxis = 238042.0f / Kepler::AU;
    orbitalPeriod = 0.0037508556f;
    rotationPeriod = 1.37f;
    axialTilt = 0.0f;
    N0 = 342.507f;
    i0 = 0.003f;
    w0 = 0.076f;
    a0 = 4.153151f;
    // Zero is this moon's value, so code cannot take a zero in this field to mean that a body has
    // no elements.
    e0 = 0.0f;
    M0 = 69.686005f;
    M1 = 262.7319f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcTethys::CalcTethys()
{
    radius = 530.6667f / Kepler::AU;
    radiusRelative = 0.009112974f;
    radiusScaleX = 1.0043969f;
    radiusScaleY = 0.991206f;
    smAxis = 294672.0f / Kepler::AU;
    orbitalPeriod = 0.0051690624f;
    rotationPeriod = 1.888f;
    axialTilt = 0.0f;
    N0 = 259.842f;
    i0 = 1.091f;
    w0 = 45.202f;
    a0 = 5.1411824f;
    e0 = 0.0001f;
    M0 = 198.367f;
    M1 = 190.6979f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcDione::CalcDione()
{
    radius = 561.3333f / Kepler::AU;
    radiusRelative = 0.009639602f;
    radiusScaleX = 1.0011877f;
    radiusScaleY = 0.99762475f;
    smAxis = 377415.0f / Kepler::AU;
    orbitalPeriod = 0.007493498f;
    rotationPeriod = 2.737f;
    axialTilt = 0.0f;
    N0 = 290.415f;
    i0 = 0.028f;
    w0 = 284.315f;
    a0 = 6.5848107f;
    e0 = 0.0022f;
    M0 = 322.232f;
    M1 = 131.53493f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcRhea::CalcRhea()
{
    radius = 763.3333f / Kepler::AU;
    radiusRelative = 0.013108485f;
    radiusScaleX = 1.0008734f;
    radiusScaleY = 0.9982533f;
    smAxis = 527068.0f / Kepler::AU;
    orbitalPeriod = 0.01236961f;
    rotationPeriod = 4.518f;
    axialTilt = 0.0f;
    N0 = 351.042f;
    i0 = 0.333f;
    w0 = 241.619f;
    a0 = 9.195827f;
    e0 = 0.0002f;
    M0 = 234.781f;
    M1 = 79.69005f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcTitan::CalcTitan()
{
    radius = 2575.0f / Kepler::AU;
    radiusRelative = 0.044219673f;
    smAxis = 1221865.0f / Kepler::AU;
    orbitalPeriod = 0.04366872f;
    rotationPeriod = 15.95f;
    axialTilt = 0.0f;
    N0 = 28.06f;
    i0 = 0.306f;
    w0 = 180.532f;
    a0 = 21.318045f;
    e0 = 0.0288f;
    M0 = 258.31f;
    M1 = 22.576975f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

// The moon is drawn out along Y instead of flattened: 0.87296295 * 135 = 117.85 km across against
// 1.3340741 * 135 = 180.1 km. Code that expects radiusScaleY to be below 1 fails on this body.
CalcHyperion::CalcHyperion()
{
    radius = 135.0f / Kepler::AU;
    radiusRelative = 0.0023183129f;
    radiusScaleX = 0.87296295f;
    radiusScaleY = 1.3340741f;
    smAxis = 1500933.0f / Kepler::AU;
    orbitalPeriod = 0.058261465f;
    rotationPeriod = 21.28f;
    axialTilt = 0.0f;
    N0 = 263.847f;
    i0 = 0.615f;
    w0 = 303.178f;
    a0 = 26.186981f;
    e0 = 0.0232f;
    M0 = 206.34201f;
    M1 = 16.91995f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

// The i0 of 8.298 degrees is added to the shared Saturn frame, not to the ecliptic, so it must not
// be combined with the 26.73 degrees beforehand.
CalcIapetus::CalcIapetus()
{
    radius = 734.6667f / Kepler::AU;
    radiusRelative = 0.012616202f;
    radiusScaleX = 1.0154265f;
    radiusScaleY = 0.96914697f;
    smAxis = 3560854.0f / Kepler::AU;
    orbitalPeriod = 0.21719371f;
    rotationPeriod = 79.33f;
    axialTilt = 0.0f;
    N0 = 81.105f;
    i0 = 8.298f;
    w0 = 271.606f;
    a0 = 62.1267f;
    e0 = 0.0293f;
    M0 = 221.789f;
    M1 = 4.5379415f;
    jdPlus = -0.5;
    InitAxialMatrix(26.73f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcUranus::CalcUranus()
{
    eclipticOfDate = true;
    radius = 25362.0f / Kepler::AU;
    radiusRelative = 0.44249424f;
    radiusScaleX = 1.0077676f;
    radiusScaleY = 0.9846621f;
    smAxis = 19.229412f;
    orbitalPeriod = 84.016846f;
    rotationPeriod = -0.71833f;
    axialTilt = 97.77f;
    N0 = 74.0005f;
    i0 = 0.7733f;
    w0 = 96.6612f;
    a0 = 19.18171f;
    e0 = 0.047318f;
    M0 = 142.5905f;
    M1 = 0.011725806f;
    N1 = 1.3978e-5f;
    i1 = 1.9e-8f;
    w1 = 3.0565e-5f;
    // Uranus and Neptune are the two bodies that set this slow change. At -1.55e-8 a day it
    // amounts to about -0.00057 over a century of 36525 days, against an a0 of 19.18171.
    a1 = -1.55e-8f;
    e1 = 7.45e-9f;
}

CalcMiranda::CalcMiranda()
{
    radius = 235.7f / Kepler::AU;
    radiusRelative = 0.009293431f;
    radiusScaleX = 1.0059398f;
    radiusScaleY = 0.9881205f;
    smAxis = 129900.0f / Kepler::AU;
    orbitalPeriod = 0.0038685831f;
    rotationPeriod = 1.413f;
    axialTilt = 0.0f;
    N0 = 326.438f;
    i0 = 4.338f;
    w0 = 68.312f;
    // Measured as for Saturn's moons, in the average of the planet's scaled axes: (25559 + 24973)
    // / 2 = 25266 km, and 129900 / 25266 = 5.1413. radiusRelative divides by the mean radius of
    // 25362 km.
    a0 = 5.1412964f;
    e0 = 0.0013f;
    M0 = 56.329987f;
    M1 = 254.69066f;
    jdPlus = 7305.0;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcAriel::CalcAriel()
{
    radius = 578.89996f / Kepler::AU;
    radiusRelative = 0.022825485f;
    radiusScaleX = 1.0010365f;
    radiusScaleY = 0.9979272f;
    smAxis = 190900.0f / Kepler::AU;
    orbitalPeriod = 0.006899384f;
    rotationPeriod = 2.52f;
    axialTilt = 0.0f;
    N0 = 22.394f;
    i0 = 0.041f;
    w0 = 115.349f;
    a0 = 7.5556083f;
    e0 = 0.0012f;
    M0 = 254.481f;
    M1 = 142.83566f;
    jdPlus = 7305.0;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcUmbriel::CalcUmbriel()
{
    radius = 584.7f / Kepler::AU;
    radiusRelative = 0.023054177f;
    smAxis = 266000.0f / Kepler::AU;
    orbitalPeriod = 0.011345654f;
    rotationPeriod = 4.144f;
    axialTilt = 0.0f;
    N0 = 33.485f;
    i0 = 0.128f;
    w0 = 84.709f;
    a0 = 10.527983f;
    e0 = 0.0039f;
    M0 = 277.469f;
    M1 = 86.86889f;
    jdPlus = 7305.0;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcTitania::CalcTitania()
{
    radius = 788.9f / Kepler::AU;
    radiusRelative = 0.031105593f;
    smAxis = 436300.0f / Kepler::AU;
    orbitalPeriod = 0.02383573f;
    rotationPeriod = 8.706f;
    axialTilt = 0.0f;
    N0 = 99.771f;
    i0 = 0.079f;
    w0 = 284.4f;
    a0 = 17.268265f;
    e0 = 0.0011f;
    M0 = 344.614f;
    M1 = 41.351425f;
    jdPlus = 7305.0;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcOberon::CalcOberon()
{
    radius = 761.4f / Kepler::AU;
    radiusRelative = 0.030021293f;
    smAxis = 583500.0f / Kepler::AU;
    orbitalPeriod = 0.036851473f;
    rotationPeriod = 13.46f;
    axialTilt = 0.0f;
    N0 = 279.771f;
    i0 = 0.068f;
    w0 = 104.4f;
    a0 = 23.094276f;
    e0 = 0.0014f;
    M0 = 253.08801f;
    M1 = 26.739489f;
    jdPlus = 7305.0;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

// Puck's angles go with a different day offset, 5094.5, where the other moons of Uranus use 7305.
// Giving it their value would shift it by 2210.5 days, and at 472.5446 degrees a day it would land
// somewhere else on its orbit.
CalcPuck::CalcPuck()
{
    radius = 81.0f / Kepler::AU;
    radiusRelative = 0.0031937545f;
    smAxis = 86000.0f / Kepler::AU;
    orbitalPeriod = 0.0020862424f;
    rotationPeriod = 0.762f;
    axialTilt = 0.0f;
    N0 = 268.734f;
    i0 = 0.319f;
    w0 = 177.094f;
    a0 = 3.4037838f;
    e0 = 0.0001f;
    M0 = 305.79602f;
    M1 = 472.5446f;
    jdPlus = 5094.5;
    InitAxialMatrix(97.77f, Plat::Vector3(1.0f, 0.0f, 0.0f));
}

CalcNeptune::CalcNeptune()
{
    eclipticOfDate = true;
    radius = 24622.0f / Kepler::AU;
    radiusRelative = 0.035359062f;
    radiusScaleX = 0.9764214f;
    radiusScaleY = 0.9597429f;
    smAxis = 30.10366f;
    orbitalPeriod = 164.79132f;
    rotationPeriod = 0.67125f;
    axialTilt = 28.32f;
    // The vector (-1, -1, 0) has length 1.414, so normalized() brings it to about (-0.7071,
    // -0.7071, 0), a unit axis like the one CalcMars sets.
    axialTiltAxis = Plat::Vector3(-1.0f, -1.0f, 0.0f).normalized();
    N0 = 131.7806f;
    i0 = 1.77f;
    w0 = 272.8461f;
    a0 = 30.05826f;
    e0 = 0.008606f;
    M0 = 260.2471f;
    M1 = 0.005995147f;
    N1 = 3.0173e-5f;
    i1 = -2.55e-7f;
    w1 = -6.027e-6f;
    a1 = 3.313e-8f;
    e1 = 2.15e-9f;
}

// Triton goes round Neptune backwards. That is carried by the angle of 156.865 degrees, which is
// past 90, while orbitalPeriod and M1 stay positive; folding the angle into 0 to 90 or flipping a
// sign would reverse the motion.
CalcTriton::CalcTriton()
{
    radius = 1353.4f / Kepler::AU;
    radiusRelative = 0.054967105f;
    smAxis = 354759.0f / Kepler::AU;
    orbitalPeriod = 0.016090348f;
    rotationPeriod = 5.877f;
    axialTilt = 0.0f;
    N0 = 177.608f;
    i0 = 156.865f;
    w0 = 66.142f;
    a0 = 14.449291f;
    e0 = 0.0f;
    M0 = 292.257f;
    M1 = 61.257263f;
    jdPlus = -0.5;
    // This axis is passed with length 1.414, not 1, so its scaling is left to InitAxialMatrix.
    // CalcProteus passes the same arguments.
    InitAxialMatrix(28.32f, Plat::Vector3(-1.0f, 0.0f, -1.0f));
}

CalcProteus::CalcProteus()
{
    radius = 210.0f / Kepler::AU;
    radiusRelative = 0.008528958f;
    radiusScaleX = 1.0190476f;
    radiusScaleY = 0.96190476f;
    smAxis = 117646.0f / Kepler::AU;
    orbitalPeriod = 0.0030718686f;
    rotationPeriod = 1.122f;
    axialTilt = 0.0f;
    N0 = 315.131f;
    i0 = 0.075f;
    w0 = 67.968f;
    a0 = 4.7917075f;
    e0 = 0.0005f;
    M0 = 320.938f;
    M1 = 320.76563f;
    jdPlus = -0.5;
    InitAxialMatrix(28.32f, Plat::Vector3(-1.0f, 0.0f, -1.0f));
}

// Circles the Sun directly, so a0 is in AU and equals smAxis. eclipticOfDate and jdPlus are left
// at their defaults, unlike for the major planets and the moons respectively.
CalcCeres::CalcCeres()
{
    radius = 487.0f / Kepler::AU;
    radiusRelative = 0.000699369f;
    smAxis = 2.7664943f;
    orbitalPeriod = 4.60397f;
    rotationPeriod = 0.3781f;
    axialTilt = 3.0f;
    N0 = 80.49437f;
    i0 = 10.583359f;
    w0 = 73.92277f;
    a0 = 2.7664943f;
    e0 = 0.0783751f;
    M0 = 6.0696406f;
    M1 = 0.21419503f;
}

// Sets size, spin and orbit length but none of the fields ending in 0 or 1, so these constants
// alone do not place Pluto; those fields hold only their defaults.
CalcPluto::CalcPluto()
{
    eclipticOfDate = true;
    radius = 1187.0f / Kepler::AU;
    radiusRelative = 0.0017046222f;
    smAxis = 39.264f;
    orbitalPeriod = 247.68f;
    rotationPeriod = 6.3872f;
    axialTilt = 119.591f;
}

CalcEris::CalcEris()
{
    radius = 1163.0f / Kepler::AU;
    radiusRelative = 0.0016701564f;
    smAxis = 67.738106f;
    orbitalPeriod = 560.23f;
    rotationPeriod = 1.0791667f;
    axialTilt = 0.0f;
    N0 = 35.887035f;
    i0 = 44.154915f;
    w0 = 151.55875f;
    a0 = 67.738106f;
    e0 = 0.43980214f;
    M0 = 198.01932f;
    M1 = 0.001767887f;
}

// Strongly flattened: 1.1660706 * 745.6667 = 869.5 km against 0.6678587 * 745.6667 = 498 km, with
// 2 * X + Y again equal to 3.
CalcHaumea::CalcHaumea()
{
    radius = 745.6667f / Kepler::AU;
    radiusRelative = 0.0008903671f;
    radiusScaleX = 1.1660706f;
    radiusScaleY = 0.6678587f;
    smAxis = 43.20978f;
    orbitalPeriod = 283.28f;
    rotationPeriod = 0.163f;
    axialTilt = 0.0f;
    N0 = 122.08037f;
    i0 = 28.221334f;
    w0 = 239.0239f;
    a0 = 43.20978f;
    e0 = 0.19297756f;
    M0 = 201.87665f;
    M1 = 0.003470012f;
}

// orbitalPeriod and M1 agree only roughly here: 0.003203377 * 309.88 * 365.25 is about 362.6, not
// 360. Do not derive one from the other where the position matters.
CalcMakemake::CalcMakemake()
{
    radius = 715.0f / Kepler::AU;
    radiusRelative = 0.0010267943f;
    smAxis = 45.575424f;
    orbitalPeriod = 309.88f;
    rotationPeriod = 0.32379165f;
    axialTilt = 0.0f;
    N0 = 79.607666f;
    i0 = 28.997688f;
    w0 = 295.57147f;
    a0 = 45.575424f;
    e0 = 0.15756534f;
    M0 = 149.55511f;
    M1 = 0.003203377f;
}

// The comets leave radiusRelative and the scales at their defaults. Like Triton, Halley moves
// backwards, shown by an angle above 90 degrees (162.2627).
CalcHalley::CalcHalley()
{
    // Far larger than a comet's solid nucleus, which is some kilometres across, so this field is
    // no measure of the nucleus. CalcEncke, with 4.8 km, is on that smaller scale.
    radius = 100000.0f / Kepler::AU;
    smAxis = 15.834145f;
    orbitalPeriod = 75.315895f;
    // Zero for the comets in this file. Code that divides by rotationPeriod to get a spin angle
    // has to test for it first.
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    N0 = 58.420082f;
    i0 = 162.2627f;
    w0 = 111.33248f;
    a0 = 17.834145f;
    e0 = 0.967143f;
    M0 = 38.384266f;
    M1 = 0.013086564f;
    jdPlus = 2144.0;
}

CalcEncke::CalcEncke()
{
    radius = 4.8f / Kepler::AU;
    smAxis = 2.2147298f;
    orbitalPeriod = 3.2960162f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    N0 = 334.57346f;
    i0 = 11.778945f;
    w0 = 186.53535f;
    a0 = 2.2147298f;
    e0 = 0.84823155f;
    M0 = 348.728f;
    M1 = 0.29903564f;
    jdPlus = -5036.0;
}

Calc67P::Calc67P()
{
    radius = 2.0f / Kepler::AU;
    smAxis = 3.4634063f;
    orbitalPeriod = 6.448f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    N0 = 50.160065f;
    i0 = 7.0418324f;
    w0 = 12.7635355f;
    a0 = 3.4634063f;
    e0 = 0.64113164f;
    M0 = 268.10385f;
    M1 = 0.15291457f;
    jdPlus = -5102.0;
}

CalcLinear209p::CalcLinear209p()
{
    radius = 0.5f / Kepler::AU;
    smAxis = 2.9379148f;
    orbitalPeriod = 5.0870357f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    N0 = 62.8246f;
    i0 = 21.243406f;
    w0 = 152.39346f;
    a0 = 2.9611235f;
    e0 = 0.6726046f;
    M0 = 3.4189696f;
    M1 = 0.19342798f;
    jdPlus = -5258.0;
}

// This comet and the four after it fill q, e, i, N and w instead of the fields ending in 0 and 1,
// and take their time from SetPerihelion. smAxis and orbitalPeriod are 0, so there is no period to
// divide by or to wrap a date with.
CalcISON::CalcISON()
{
    radius = 173710.0f / Kepler::AU;
    smAxis = 0.0f;
    orbitalPeriod = 0.0f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    q = 0.012452592f;
    e = 1.000201f;
    i = 62.403976f;
    N = 295.65204f;
    w = 345.53125f;
    // A float near 2.4 million moves in steps of 0.25, so 2456625.3f holds 2456625.25. The
    // subtraction is done in double and narrowed afterwards, when the smaller result leaves a
    // float more room for the fraction.
    tp = static_cast<float>(static_cast<double>(2456625.3f) - TPM);
    // Copies tp, so it has to come after the line that sets it. None of the other comets here sets
    // this limit.
    jd_max = tp;
    SetPerihelion(2456625.3f);
}

// Time comes through SetPerihelion alone; neither tp nor jd_max is assigned directly. The day
// 2455911.5 fits a float exactly.
CalcLovejoy2011::CalcLovejoy2011()
{
    radius = 100000.0f / Kepler::AU;
    smAxis = 0.0f;
    orbitalPeriod = 0.0f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    q = 0.005553814f;
    e = 0.9999294f;
    i = 134.3558f;
    N = 326.36914f;
    w = 53.509212f;
    SetPerihelion(2455911.5f);
}

CalcLovejoy2013::CalcLovejoy2013()
{
    radius = 100000.0f / Kepler::AU;
    smAxis = 0.0f;
    orbitalPeriod = 0.0f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    q = 0.81180596f;
    e = 0.99832195f;
    i = 64.03972f;
    N = 70.71032f;
    w = 67.16942f;
    // Held as 2456649.25, the nearest quarter day a float can store at this size.
    SetPerihelion(2456649.3f);
}

CalcPanStarrs::CalcPanStarrs()
{
    radius = 100000.0f / Kepler::AU;
    smAxis = 0.0f;
    orbitalPeriod = 0.0f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    q = 0.30154485f;
    e = 1.0000312f;
    i = 84.208244f;
    N = 65.6659f;
    w = 333.6516f;
    // Stored as 2456361.75, for the same reason of float spacing.
    SetPerihelion(2456361.8f);
}

CalcSidingSpring::CalcSidingSpring()
{
    radius = 100000.0f / Kepler::AU;
    smAxis = 0.0f;
    orbitalPeriod = 0.0f;
    rotationPeriod = 0.0f;
    axialTilt = 0.0f;
    q = 1.3992445f;
    e = 1.0005496f;
    i = 129.025f;
    N = 300.9703f;
    w = 2.4309845f;
    SetPerihelion(2456956.0f);
}

// Returns a view of the body list. A new body needs a constructor above and a row here; a body
// without a row is not reachable through this table. Row names are not always the class names:
// CalcHalley is listed as "CometHalley".
std::span<const BodyDef> BodyTable()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the view. Where the second string names a body, that body's row comes earlier (Earth before
    // Moon, Mars before Phobos), so one pass from the top meets a planet before its moons; keep
    // that order when inserting. Each lambda spells out its return type so that all rows have the
    // same signature although every one adds a different class.
    static const BodyDef table[] = {
        {"Sun", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcSun>(); }},
        {"Mercury", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMercury>(); }},
        {"Venus", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcVenus>(); }},
        {"Earth", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcEarth>(); }},
        {"Moon", "Earth", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMoon>(); }},
        {"Mars", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMars>(); }},
        {"Phobos", "Mars", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcPhobos>(); }},
        {"Deimos", "Mars", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcDeimos>(); }},
        {"Jupiter", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcJupiter>(); }},
        {"Io", "Jupiter", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcIo>(); }},
        {"Europa", "Jupiter", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcEuropa>(); }},
        {"Ganymede", "Jupiter", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcGanymede>(); }},
        {"Callisto", "Jupiter", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcCallisto>(); }},
        {"Saturn", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcSaturn>(); }},
        {"Mimas", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMimas>(); }},
        {"Enceladus", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcEnceladus>(); }},
        {"Tethys", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcTethys>(); }},
        {"Dione", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcDione>(); }},
        {"Rhea", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcRhea>(); }},
        {"Titan", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcTitan>(); }},
        {"Hyperion", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcHyperion>(); }},
        {"Iapetus", "Saturn", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcIapetus>(); }},
        {"Uranus", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcUranus>(); }},
        {"Miranda", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMiranda>(); }},
        {"Ariel", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcAriel>(); }},
        {"Umbriel", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcUmbriel>(); }},
        {"Titania", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcTitania>(); }},
        {"Oberon", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcOberon>(); }},
        {"Puck", "Uranus", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcPuck>(); }},
        {"Neptune", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcNeptune>(); }},
        {"Triton", "Neptune", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcTriton>(); }},
        {"Proteus", "Neptune", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcProteus>(); }},
        {"Ceres", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcCeres>(); }},
        {"Pluto", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcPluto>(); }},
        {"Eris", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcEris>(); }},
        {"Haumea", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcHaumea>(); }},
        {"Makemake", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcMakemake>(); }},
        {"CometHalley", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcHalley>(); }},
        {"CometEncke", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcEncke>(); }},
        {"Comet67P", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<Calc67P>(); }},
        {"CometLinear209p", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcLinear209p>(); }},
        {"CometISON", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcISON>(); }},
        {"CometLovejoy2011", "",
         [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcLovejoy2011>(); }},
        {"CometLovejoy2013", "",
         [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcLovejoy2013>(); }},
        {"CometPanStarrs", "", [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcPanStarrs>(); }},
        {"CometSidingSpring", "",
         [](Plat::SceneObject& o) -> CalcOrbital* { return o.AddComponent<CalcSidingSpring>(); }},
    };
    // The array converts to a span that carries its length, so added rows are counted without a
    // separate number to update.
    return table;
}

}  // namespace CaelixControl
