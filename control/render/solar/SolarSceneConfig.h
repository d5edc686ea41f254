#pragma once
// The values of the Control solar-system scene that come with the scene
// rather than with the code, each with its reason. One place to review them.

namespace CaelixControl::SolarScene {

// Texture package shown by a body whose own package does not exist (a
// neutral grey, cratered surface that reads as "some small body").
inline constexpr const char* kFallbackPackage = "hyperion";
// How much of an irregular moon's outline its faces show: all of it (the
// shape files hold true radii).
inline constexpr float kShapeHeightRatio = 1.0f;

// Schematic ("large") body radii of the heliocentric picture, in AU: true
// radii would be far below a pixel at solar-system distances. A planet's
// radius grows with the square root of its true radius so that Jupiter
// still reads larger than the Earth, capped so the Sun never swallows
// Mercury's orbit (0.31 AU at perihelion).
inline constexpr float kSchematicEarthRadiusAU = 0.09f;
inline constexpr float kSchematicSunRadiusAU = 0.22f;
inline constexpr float kSchematicMinRadiusAU = 0.035f;
// Comets: a nucleus this large in the schematic picture, so that its tail
// (below) reaches a visible length.
inline constexpr float kSchematicCometRadiusAU = 0.012f;

// The comet's tail length and coma size in nucleus radii (model units).
inline constexpr float kCometTailLength = 40.0f;
inline constexpr float kCometTailWidth = 5.0f;
inline constexpr float kCometComaSize = 6.0f;

// The comet's particle systems, in nucleus radii (model units) and seconds:
// the gas tail, narrow and fast, as long as the tail; the dust tail, wider
// and slower, shorter; the coma, a slow cloud round the nucleus drifting
// away from the Sun. Each particle's share of full light is small: many
// soft particles add up to a smooth glow, and a particle that would cover
// much of the view (half size over 0.4 of its distance) fades.
struct CometParticles {
    float rate, lifetime, length, spread, speedSpread, startSize, endSize, light, alpha;
};
inline constexpr CometParticles kCometGas{150.0f, 3.0f, 40.0f, 0.05f, 0.5f, 1.0f, 4.0f, 0.12f, 0.9f};
inline constexpr CometParticles kCometDust{80.0f, 4.0f, 26.0f, 0.2f, 0.6f, 1.5f, 8.0f, 0.18f, 0.7f};
inline constexpr CometParticles kCometComa{60.0f, 1.5f, 3.0f, 1.0f, 0.8f, 2.5f, 6.0f, 0.15f, 0.6f};
inline constexpr float kCometParticleMaxCover = 0.4f;

// The Sun's light: white, reaching past the Kuiper belt.
inline constexpr float kSunLightRange = 1.0e4f;
// Ambient light of the planets' night sides (0..1): just enough to show the
// dark side's outline against space.
inline constexpr float kPlanetAmbient = 0.04f;

// Atmosphere shell and clouds of the Earth, in planet radii (the main
// scene's values).
inline constexpr float kEarthAtmosphereRadius = 1.025f;
inline constexpr float kEarthCloudRadius = 1.008f;
// Saturn's and Uranus's rings, in planet radii.
inline constexpr float kSaturnRingInner = 1.24f;
inline constexpr float kSaturnRingOuter = 2.27f;
inline constexpr float kUranusRingInner = 1.64f;
inline constexpr float kUranusRingOuter = 2.0f;
// The Sun's corona in Sun radii.
inline constexpr float kSunCoronaRadius = 2.2f;

// The Sun's lens flare. Its scale (the views' flare size x the Sun's
// apparent size, at most 1, x the occlusion fade) is the glow's width on
// the screen: a scale of 100 spans the screen's height. The glow fades
// steeply from its centre, so the glare seen reaches about half as far.
// The heliocentric view's size, 150, with the Sun a quarter of the view
// tall, gives a glare to some 0.4 of the view's height around the Sun (out
// to the inner planets); the night sky's 600 with a half-degree Sun gives a
// glow some 25 Sun widths across. The default size is the heliocentric
// view's.
inline constexpr float kFlareScaleScreenHeight = 100.0f;
inline constexpr float kSunFlareDefaultSize = 150.0f;
// Drawn on a layer of its own that only the flare camera sees.
inline constexpr int kFlareLayer = 29;  // 30 is the body pictures' "Selection"

// The views in which the scene's bodies can be dragged along their orbits
// (moving the date): the heliocentric view, whose orbits lie open to the
// camera. The sky and planet views keep a drag for turning the camera.
inline constexpr const char* kDragViews[] = {"heliocentric"};

// The asteroid belt between Mars and Jupiter and the Kuiper belt beyond
// Neptune (AU). Speeds in radians per year of the belt's age: Kepler's
// third law at the inner and outer radius (2 pi / a^1.5).
// Asteroid radii (AU): specks of dust beside the bodies, a pixel or two in
// the heliocentric picture and well below the drawn size of the smallest
// body (kSchematicMinRadiusAU, Ceres's), most near the small end (the
// radius grows with the cube of a uniform draw). The Kuiper belt's, seen
// from ten times as far, are ten times as large. The belts'
// asteroids are lit by the Sun plus this much light of their own (0..1),
// so that the sides the camera sees from outside the ring are not black.
inline constexpr float kBeltAmbient = 0.45f;
struct BeltSettings {
    int seed;
    int count;
    float inner, outer, thickness;
    float innerSpeed, outerSpeed;
    float radiusMin, radiusMax;
};
inline constexpr BeltSettings kAsteroidBelt{11, 2500, 2.1f, 3.3f, 0.08f, 2.07f, 1.05f, 0.006f, 0.014f};
inline constexpr BeltSettings kKuiperBelt{23, 3000, 30.0f, 50.0f, 2.0f, 0.038f, 0.018f, 0.06f, 0.14f};

}  // namespace CaelixControl::SolarScene
