#!/usr/bin/env python3
"""Builds content/scenes/main.json, the main scene of the program.

The bodies and their orbit components come from content/bodies/*.json
(solar_system.json: the Sun with the planets, dwarf planets, moons and
comets; spacecraft.json: the spacecraft with ephemeris tables). This script
puts a Caelix.Body next to each orbit component (id, body type, parent
target) and adds the engine objects around them:

  Main/Elements      the elements holder: the Sun and everything below it,
                     the satellite maker under the Earth
  Main/Protoforms    the templates bodies copy: orbit path and particles
                     (the Sun, planets, dwarf planets and moons also carry
                     a sphere model each, as child "Model")
  Main/Engine        the application engine with its clock and location,
                     the view with its pointer, background camera and
                     add-on list (orbit interaction focused on the Earth;
                     the label add-on draws the body names with its own
                     text renderer)
  Main/Proxy         the proxy edition's engine (off until chosen)
  Main/Switch        the engine choice by edition
  Main/Start         switches the add-ons and the orbit interaction on once
                     the engine has prepared them
  Main/Settings      the view settings the engine applies each frame, with
                     the device-orientation input they choose

Three persistent templates go with the scene: the edition (SKV3), the
desktop version check (with the project's version) and the
element-set service (no download address: the sets packed with the program
in content/satellites/default.tle are used).

Run from anywhere: python3 tools/scenes/make_main_scene.py [--check]
With --check nothing is written; the exit code is 1 when main.json differs
from what would be written. Standard library only.
"""

import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
BODIES = os.path.join(ROOT, 'content', 'bodies')
OUT = os.path.join(ROOT, 'content', 'scenes', 'main.json')

PLANETS = ['mercury', 'venus', 'earth', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune']
DWARFS = ['ceres', 'pluto', 'eris', 'haumea', 'makemake']
# Kinds of body drawn as a sphere when near, and the model type they carry;
# the comets carry a comet model (nucleus, head glows and tail), the others
# (spacecraft, satellites) show as particles only.
MODEL_KINDS = {'Star': 'Caelix.ModelStar', 'Planet': 'Caelix.ModelPlanet', 'Moon': 'Caelix.ModelPlanet',
               'Dwarf': 'Caelix.ModelPlanet'}
# The comet model's template values: the circle at least 1.5 percent of the
# view high, the particles playing.
COMET_MODEL = {'type': 'Caelix.ModelComet', 'fields': {'quadScreenSizePer': 0.015, 'particlesPlayback': True}}
# Whether the comets carry their models (False: they stay particles).
COMETS_WITH_MODELS = True

ELEMENTS = 'Main/Elements'
ENGINE = 'Main/Engine'
VIEW = ENGINE + '/View'
ADDONS = VIEW + '/Addons'
CANVAS = 'Main/Canvas'
PROTOFORMS = 'Main/Protoforms'

# The camera's start: above the ecliptic (y up), looking at the Earth from
# 3 AU away at 50 degrees elevation, so the inner planets and the Sun with
# their orbit paths are in view. Sphere form: angle, elevation (degrees),
# radius in metres x 10^11.
VIEW_POSITION = {'_sphere': [200.0, 50.0, 4.5], '_space': 11}

# The add-on list: member field, object name, component type, and for the
# kinds the program does not have yet the name a pending stand-in takes.
ADDON_MEMBERS = [
    ('interactLook', 'Look', 'Caelix.ViewAddons.ViewInteractLook', None),
    ('interactOrbit', 'Orbit', 'Caelix.ViewAddons.ViewInteractOrbit', None),
    ('interactFirstPerson', 'FirstPerson', 'Caelix.ViewAddons.ViewInteractFirstPerson', None),
    ('interactMove', 'Move', 'Caelix.ViewAddons.ViewInteractMove', None),
    ('bodiesEnabler', 'BodiesEnabler', 'Caelix.ViewAddons.BodiesEnabler', None),
    ('dsoEnabler', 'DSOEnabler', 'Caelix.ViewAddons.DSOEnabler', None),
    ('schematizer', 'Schematizer', 'Caelix.ViewAddons.Schematizer', None),
    ('sphereGrid', 'SphereGrid', 'Caelix.ViewAddons.SphereGrid.SphereGridAddon', None),
    ('groundGrid', 'GroundGrid', 'Caelix.ViewAddons.GroundGrid.GroundGridAddon', None),
    ('positionLines', 'PositionLines', 'Caelix.ViewAddons.PositionLines.PositionLinesAddon', None),
    ('screenTopics', 'ScreenTopics', 'Caelix.ViewAddons.ScreenTopics.ScreenTopicsAddon', None),
    ('selectionBox', 'SelectionBox', 'Caelix.ViewAddons.SelectionBox.SelectionBoxAddon', None),
    ('searchPointer', 'SearchPointer', 'Caelix.ViewAddons.SearchPointer.SearchPointerAddon', None),
    ('lensFlares', 'LensFlares', 'Caelix.ViewAddons.LensFlares.LensFlaresAddon', None),
    ('autoAmbient', 'AutoAmbient', 'Caelix.ViewAddons.AutoAmbient', None),
    ('fastOptions', 'FastOptions', 'Caelix.ViewAddons.FastOptions', None),
    ('pathLineVisibility', 'PathLineVisibility', 'Caelix.ViewAddons.PathLineVisibility', None),
    ('bodyTopicsVisibility', 'BodyTopicsVisibility', 'Caelix.ViewAddons.BodyTopicsVisibility', None),
    ('planetStructure', 'PlanetStructure', 'Caelix.ViewAddons.PlanetStructure.PlanetStructureAddon', None),
    ('bodyDrag', 'BodyDrag', 'Caelix.ViewAddons.BodyDrag', None),
]

# Switched on at start (the fast options stay off: they hide the comets).
ADDONS_ON = ['BodiesEnabler', 'DSOEnabler', 'AutoAmbient', 'PathLineVisibility', 'ScreenTopics', 'SelectionBox',
             'LensFlares', 'SearchPointer', 'SphereGrid']

# The layer the flare camera draws alone (above the space layers).
FLARE_LAYER = 21
# The layer of the body pictures' copies (named "Selection" by the stage).
SELECTION_LAYER = 30

SCREEN_TOPICS = ADDONS + '/ScreenTopics'


def load(name):
    with open(os.path.join(BODIES, name), encoding='utf-8') as f:
        return json.load(f)['objects']


def calc_of(obj):
    for c in obj.get('components', []):
        if c['type'].startswith('Caelix.Calc'):
            return c
    raise SystemExit('no orbit component on ' + obj['name'])


def body_type(name, calc, depth):
    if name == 'sun':
        return 'Star'
    if name in PLANETS:
        return 'Planet'
    if name in DWARFS:
        return 'Dwarf'
    if calc['type'] == 'Caelix.CalcEphemeris':
        return 'Spacecraft'
    if calc['type'] == 'Caelix.CalcParabolic':
        return 'Comet'
    if depth >= 2:
        return 'Moon'
    # The remaining children of the Sun on elliptic orbits are the periodic
    # comets.
    return 'Comet'


# Bodies with a model kind and space effects of their own.
MODEL_OF_BODY = {'earth': 'Caelix.ModelEarth', 'saturn': 'Caelix.ModelSaturn', 'uranus': 'Caelix.ModelUranus',
                 'venus': 'Caelix.ModelVenus'}
EFFECTS_OF_BODY = {
    'sun': [
        {'type': 'Caelix.SpaceCorona', 'fields': {'outerRadius': 2.2, 'intensity': 1.0}},
        {'type': 'Caelix.NebraProminence_SKV3', 'fields': {'size': 2.6}},
    ],
    'earth': [
        {'type': 'Caelix.SpaceAtmosphere', 'fields': {'outerRadius': 1.025, 'groundScattering': True,
                                                      'color': [0.35, 0.6, 1.0, 1.0], 'intensity': 1.3}},
        {'type': 'Caelix.SpaceCloudsphere', 'fields': {'radius': 1.008}},
    ],
    'venus': [
        {'type': 'Caelix.SpaceAtmosphere', 'fields': {'outerRadius': 1.03, 'color': [1.0, 0.85, 0.55, 1.0],
                                                      'intensity': 0.8}},
    ],
    'mars': [
        {'type': 'Caelix.SpaceAtmosphere', 'fields': {'outerRadius': 1.015, 'color': [0.9, 0.6, 0.45, 1.0],
                                                      'intensity': 0.6}},
    ],
    'saturn': [
        {'type': 'Caelix.SpaceRing', 'fields': {'innerRadius': 1.24, 'outerRadius': 2.27}},
        {'type': 'Caelix.SpaceRingShadow'},
        {'type': 'Caelix.SpaceSphereShadow'},
        {'type': 'Caelix.SpaceShadowLayer'},
    ],
    'uranus': [
        {'type': 'Caelix.SpaceRing', 'fields': {'innerRadius': 1.64, 'outerRadius': 2.0}},
    ],
}


# The Sun's five-colour gradient map (its point, 1/3, of the star colour
# scale): a star keeps its template's gradient until it is recoloured.
SUN_GRADIENT = {'colorKeys': [{'color': [r / 255.0, g / 255.0, b / 255.0], 'time': t} for (r, g, b), t in [
    ((150, 10, 10), 0.0), ((255, 105, 0), 0.25), ((255, 190, 70), 0.5), ((255, 245, 120), 0.75),
    ((255, 255, 255), 1.0)]], 'alphaKeys': [{'alpha': 1.0, 'time': 0.0}]}


def model_components(name, kind):
    """The model's component and the space effects it drives."""
    model = {'type': MODEL_OF_BODY.get(name, MODEL_KINDS[kind])}
    if name in ('earth', 'venus'):
        model['fields'] = {'shader': 'Space/Earth' if name == 'earth' else 'Space/Planet'}
    if name == 'sun':
        model['fields'] = {'gradient': SUN_GRADIENT}
    return [model] + EFFECTS_OF_BODY.get(name, [])


def with_body(obj, parent_path, depth):
    """The object with a Body beside its orbit component, children done too."""
    path = parent_path + '/' + obj['name']
    calc = calc_of(obj)
    fields = {'id': obj['name'], 'type': body_type(obj['name'], calc, depth)}
    if depth > 0:
        fields['_parentTarget'] = {'dataType': 'Element', 'element': parent_path}
    out = {'name': obj['name']}
    for key in ('active', 'layer', 'transform'):
        if key in obj:
            out[key] = obj[key]
    children = []
    if fields['type'] in MODEL_KINDS:
        # The drawn sphere, switched on by the body while it shows its model.
        model = path + '/Model'
        fields['model'] = model
        fields['modelPlanet'] = model
        children.append({'name': 'Model', 'active': False,
                         'components': model_components(obj['name'], fields['type'])})
    elif fields['type'] == 'Comet' and COMETS_WITH_MODELS:
        model = path + '/Model'
        fields['model'] = model
        fields['modelComet'] = model
        children.append({'name': 'Model', 'active': False, 'components': [COMET_MODEL]})
    out['components'] = list(obj.get('components', [])) + [{'type': 'Caelix.Body', 'fields': fields}]
    out['children'] = children + [with_body(c, path, depth + 1) for c in obj.get('children', [])]
    return out


def satellites_maker():
    return {
        'name': 'Satellites',
        'components': [{
            'type': 'Caelix.SatellitesMaker',
            'fields': {
                'parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun/earth'},
                'view': VIEW,
                'elementsHolder': ELEMENTS,
            },
        }],
    }


# The landscape at the Moon's north pole: a terrain element of 3 km radius
# whose ground (drawn by tools/landscape/make_landscape.py) is laid out in
# metres, 6 x 6 km and up to 300 m high, lit by the terrain's own light
# under the Moon's grey ambient light.
MOON_LANDSCAPE = ELEMENTS + '/sun/earth/moon/MoonLandscape'


def moon_landscape():
    return {
        'name': 'MoonLandscape',
        'components': [{'type': 'Caelix.TerrainAdvanced', 'fields': {
            'id': 'moonLandscape',
            '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun/earth/moon'},
            'includeParentRotation': True,
            '_position': {'_vector': [0.0, 1.7374, 0.0], '_space': 6},
            '_radius': {'_size': 3.0, '_space': 3},
            'originalTransformRadius': 3000.0,
            '_useLight': True,
            # The craters cast shadows under the low polar Sun.
            '_lightShadows': 'Hard',
            # Drawn over the Moon's sphere, on which it lies.
            '_zIndex': 1,
            'nativeTerrainsFlushOnLightDirectionChange': [MOON_LANDSCAPE + '/Ground'],
            'ambientType': 'Single',
            'ambientColor': [0.22, 0.22, 0.24, 1.0],
            'enableFog': False,
            'fogColor': [0.55, 0.58, 0.62, 1.0],
            'fogEndDistance': 9000.0,
        }}],
        'children': [{
            'name': 'Ground',
            'transform': {'position': [-3000.0, 20.0, -3000.0]},
            'components': [{'type': 'Caelix.HeightMapTerrain', 'fields': {
                'heightsFile': 'Landscapes/moon_landscape.pgm',
                'size': [6000.0, 300.0, 6000.0],
                'color': [0.62, 0.6, 0.57, 1.0],
            }}],
        }],
    }


def elements():
    system = load('solar_system.json')
    craft = load('spacecraft.json')
    suns = [o for o in system if o['name'] == 'sun']
    if len(suns) != 1:
        raise SystemExit('solar_system.json must hold one "sun" at its top')
    sun = dict(suns[0])
    sun['children'] = list(sun.get('children', [])) + craft
    root = with_body(sun, ELEMENTS, 0)
    for child in root['children']:
        if child['name'] == 'earth':
            child['children'].append(satellites_maker())
            child['children'].append(sky_observer())
            for moon in child['children']:
                if moon['name'] == 'moon':
                    moon['children'].append(moon_landscape())
    return {'name': 'Elements', 'children': [root, stars_group(), deep_sky(), milky_way(), skybox()] + schematic_belts()
            + sky_lines()}


# The editions that offer the Milky Way sky box (ProjectSwitcher values: 1 VR,
# 2 VRRingfall). While it stands in, the star field draws no stars, and the
# panorama holds the Milky Way's glow only, so the main edition keeps its
# star field.
SKYBOX_PROJECTS = [1, 2]
SKYBOX_PACKAGE = 'Skybox/skyboxmilkywaynasa_android.bundle'


def skybox():
    """The sky sphere around the Sun (radius 1e15 m): its model comes in the
    sky box package that tools/skybox makes from the Milky Way panorama."""
    return {
        'name': 'Skybox',
        'components': [{
            'type': 'Caelix.Stars.Skybox',
            'fields': {
                'id': 'skybox',
                '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
                'includeParentRotation': False,
                '_radius': {'_size': 1.0, '_space': 15},
            },
        }],
        'children': [{
            'name': 'Package', 'active': False,
            'components': [{'type': 'Caelix.CaelixBundleExternal', 'fields': {
                'protoform': SKYBOX_PACKAGE, 'availableProjects': SKYBOX_PROJECTS}}],
        }],
    }


# The obliquity of the ecliptic (J2000, degrees): equatorial directions are
# turned into the ecliptic frame of the elements (x, y up, z), as the sky
# catalogue does.
OBLIQUITY = 23.4393


def ecliptic_direction(ra_hours, de_degrees):
    a = math.radians(-(ra_hours / 24.0 * 360.0 - 90.0))
    d = math.radians(de_degrees)
    ob = math.radians(OBLIQUITY)
    return (math.sin(a) * math.cos(d),
            math.sin(d) * math.cos(ob) - math.cos(a) * math.cos(d) * math.sin(ob),
            math.sin(d) * math.sin(ob) + math.cos(a) * math.cos(d) * math.cos(ob))


def deep_sky():
    """The Messier holder and the maker that puts the deep-sky elements
    (from the catalogue the build makes) beside the Sun."""
    return {
        'name': 'DeepSky',
        'components': [
            {'type': 'Caelix.DeepSpace.MessierData', 'fields': {'enableFindingPointerObject': 'Major'}},
            {'type': 'Caelix.DeepSpace.DSOMaker', 'fields': {
                'parent': ELEMENTS + '/sun', 'messierData': ELEMENTS + '/DeepSky'}},
        ],
        # The Messier pictures (tools/dso packs them), one mesh beside the Sun,
        # and the rest of the catalogue, one points mesh beside it.
        'children': [{
            'name': 'Pictures',
            'components': [{'type': 'Caelix.DeepSpace.DSOPictures', 'fields': {
                'id': 'dsoPictures',
                '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
                'includeParentRotation': False,
                'messierData': ELEMENTS + '/DeepSky',
                'package': 'DSO/messier_pictures.bundle'}}],
        }, {
            'name': 'Field',
            'components': [{'type': 'Caelix.DeepSpace.DSOField', 'fields': {
                'id': 'dsoField',
                '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
                'includeParentRotation': False}}],
        }],
    }


def quaternion_rotate(q, v):
    """v turned by the unit quaternion q = (x, y, z, w)."""
    u = q[:3]
    w = q[3]
    t = [2.0 * c for c in cross(u, v)]
    c = cross(u, t)
    return tuple(v[i] + w * t[i] + c[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


# The Galaxy's face-on picture (tools/dso/make_milky_way.py) lies on the
# image quad in the Galaxy's plane, the Sun at the picture's bottom (the
# quad's -z side). The element's turn only raises its up axis to the north
# galactic pole, so the quad is turned about that axis until its -z side
# points from the centre toward the Sun.
MILKY_WAY_PICTURE = 'DSO/milky_way.bundle'


def quad_turn_toward_sun(rotation, position):
    """The quad's local turn (x, y, z, w) about the Galaxy's up axis that
    points its -z side at the Sun (the origin of the Galaxy's parent)."""
    inverse = (-rotation[0], -rotation[1], -rotation[2], rotation[3])
    sun = quaternion_rotate(inverse, tuple(-c for c in position))
    angle = math.atan2(-sun[0], -sun[2])
    return [0.0, round(math.sin(angle / 2.0), 7), 0.0, round(math.cos(angle / 2.0), 7)]


# The Galaxy: centred on Sagittarius A* (RA 17h 45m 40.04s, Dec -29 00' 28.2",
# J2000; Reid & Brunthaler 2004) at 8.178 kpc (GRAVITY Collaboration 2019,
# A&A 625, L10), the disc's up axis toward the north galactic pole (RA 12h
# 51m 26.3s, Dec +27 07' 42", J2000), radius 15 kpc (the stellar disc).
PARSEC16 = 3.0856776


def milky_way():
    centre = ecliptic_direction(17.761122, -29.007833)
    dist = 8178.0 * PARSEC16 / 10.0  # metres x 10^17
    pole = ecliptic_direction(12.857306, 27.128333)
    half = math.acos(max(-1.0, min(1.0, pole[1]))) / 2.0
    axis = (pole[2], 0.0, -pole[0])
    n = math.sqrt(axis[0] ** 2 + axis[2] ** 2)
    k = math.sin(half) / n
    rotation = [round(axis[0] * k, 7), 0.0, round(axis[2] * k, 7), round(math.cos(half), 7)]
    position = [round(c * dist, 5) for c in centre]
    return {
        'name': 'MilkyWay',
        'components': [{
            'type': 'Caelix.DeepSpace.Galaxy',
            'fields': {
                'id': 'milkyWay',
                '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
                'includeParentRotation': False,
                '_position': {'_vector': position, '_space': 17},
                '_radius': {'_size': round(15000.0 * PARSEC16 / 10000.0, 5), '_space': 20},
                '_rotation': rotation,
                '_galaxyType': 'BarredSpiral',
                'ra': 17.761122, 'de': -29.007833,
                'quad': ELEMENTS + '/MilkyWay/Quad',
            },
        }],
        # Off until the camera leaves the Galaxy's plane; its picture is
        # read when it is first switched on.
        'children': [{
            'name': 'Quad', 'active': False,
            'transform': {'rotation': quad_turn_toward_sun(rotation, position)},
            'components': [{'type': 'Caelix.DeepSpace.GalaxyPicture', 'fields': {'package': MILKY_WAY_PICTURE}}],
        }],
    }


# The schematic mode's two rings of asteroids: realistic extents (inner,
# outer radius in AU) of the main asteroid belt and the classical Kuiper
# belt, asteroid count. The mode parents them to the Sun and switches them
# on while the planets are drawn at schematic sizes.
BELTS = [('asteroidBelt', 2.2, 3.2, 2000), ('kuiperBelt', 30.0, 50.0, 3000)]
AU_M = 1.495978707e11


def au_distance(au):
    """An AU count as a distance field: mantissa and power of ten of metres."""
    m = au * AU_M
    space = 0
    while m >= 10.0:
        m /= 10.0
        space += 1
    return {'_size': round(m, 6), '_space': space}


def schematic_belts():
    out = []
    for seed, (name, inner, outer, count) in enumerate(BELTS, start=1):
        path = ELEMENTS + '/' + name
        out.append({'name': name, 'components': [
            {'type': 'Caelix.SchematicAsteroidField', 'fields': {
                'id': name, 'enableElement': False, 'nebraBelt': path,
                'radiusRealisticInner': au_distance(inner), 'radiusRealisticOuter': au_distance(outer)}},
            {'type': 'NebraSimpleBelt_SKV3', 'fields': {
                'innerRadius': inner / outer, 'outerRadius': 1.0, 'thickness': 0.02,
                'asteroidCount': count, 'seed': seed}}]})
    return out


def stars_group():
    """The catalogue stars beside the Sun: a child element of the Sun in the
    ecliptic frame (the Sun's own turn left out); the program reads the
    catalogue the build makes. The spectral reference rows
    (content/stars/spectral_tables.json) sit on the same object, where the
    catalogue finds them."""
    with open(os.path.join(ROOT, 'content', 'stars', 'spectral_tables.json'), encoding='utf-8') as f:
        tables = json.load(f)
    return {
        'name': 'Stars',
        'components': [{
            'type': 'Caelix.Stars.StarsGroup',
            'fields': {
                'id': 'stars',
                'includeParentRotation': False,
                'skybox': ELEMENTS + '/Skybox',
                '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
                # The scene's Sun stands as the catalogue's star 0.
                'sun': ELEMENTS + '/sun',
                'protoformStar': PROTOFORMS + '/Star',
                'linesAsterisSwitch2DTo3DDistance': CONSTELLATION_SWITCH_DISTANCE,
            },
        }, {
            'type': 'Caelix.Stars.StarSpectralClassHelperTable',
            'fields': {
                'tableBasic': tables['basic'],
                'tableWolfRayet': tables['wolfRayet'],
                'tableCarbon': tables['carbon'],
            },
        }],
    }


def protoforms():
    return {
        'name': 'Protoforms',
        'components': [{
            'type': 'Caelix.Protoforms',
            'fields': {
                'pathLine': PROTOFORMS + '/PathLine',
                'particle': PROTOFORMS + '/Particle',
                'particleComet': PROTOFORMS + '/ParticleComet',
            },
        }],
        'children': [
            {'name': 'PathLine', 'active': False,
             'components': [{'type': 'Caelix.PathLine', 'fields': {'width': 2.5, 'opacity': 1.0}}]},
            {'name': 'Particle', 'active': False,
             'components': [{'type': 'Caelix.ModelParticle', 'fields': {'minSizePX': 2.0}}]},
            {'name': 'ParticleComet', 'active': False,
             'components': [{'type': 'Caelix.ModelParticle', 'fields': {'minSizePX': 2.0}}]},
            star_protoform(),
        ],
    }


def star_protoform():
    """The template of the catalogue stars made as bodies near the camera:
    a star body with its model, sized and coloured per star by the group."""
    path = PROTOFORMS + '/Star'
    return {
        'name': 'Star', 'active': False,
        'components': [
            {'type': 'Caelix.Calc', 'fields': {'radius': {'km': 696342.0}, 'radiusEqatorial': {'km': 696342.0},
                                               'radiusPolar': {'km': 696342.0}}},
            {'type': 'Caelix.Body', 'fields': {'id': 'star', 'type': 'Star', 'model': path + '/Model',
                                               'modelPlanet': path + '/Model'}},
        ],
        'children': [{'name': 'Model', 'active': False, 'components': [
            {'type': 'Caelix.ModelStar'},
            {'type': 'Caelix.SpaceCorona', 'fields': {'outerRadius': 2.2, 'intensity': 1.0}},
        ]}],
    }


def screen_topics():
    """The label add-on: the body, star, constellation and deep-sky label
    families with their label templates (the settings switch the star and
    constellation names), and the text drawing of every label below the
    add-on's object."""
    return {
        'name': 'ScreenTopics',
        'components': [
            {'type': 'Caelix.ViewAddons.ScreenTopics.ScreenTopicsAddon', 'fields': {
                'bodyTopics': SCREEN_TOPICS + '/Bodies', 'starTopics': SCREEN_TOPICS + '/Stars',
                'constellationTopics': SCREEN_TOPICS + '/Constellations', 'dsoTopics': SCREEN_TOPICS + '/DSOs'}},
            {'type': 'Plat.TextRenderer', 'fields': {'space': 'World', 'hideUnderInterface': True}},
        ],
        'children': [
            # Bodies and deep-sky objects: of two names closer than the
            # crowding angle one gives way.
            {'name': 'Bodies', 'components': [{'type': 'Caelix.ViewAddons.ScreenTopics.BodyTopics', 'fields': {
                'protoform': SCREEN_TOPICS + '/Templates/Body', 'poolType': 'Local', 'hideCloseTopics': True}}]},
            {'name': 'Stars', 'components': [{'type': 'Caelix.ViewAddons.ScreenTopics.StarTopics', 'fields': {
                'starsGroup': ELEMENTS + '/Stars',
                'protoform': SCREEN_TOPICS + '/Templates/Star', 'poolType': 'Local'}}]},
            {'name': 'Constellations', 'components': [
                {'type': 'Caelix.ViewAddons.ScreenTopics.ConstellationTopics', 'fields': {
                    'starsGroup': ELEMENTS + '/Stars',
                    'protoform': SCREEN_TOPICS + '/Templates/Constellation', 'poolType': 'Local'}}]},
            {'name': 'DSOs', 'components': [{'type': 'Caelix.ViewAddons.ScreenTopics.DSOTopics', 'fields': {
                'protoform': SCREEN_TOPICS + '/Templates/DSO', 'poolType': 'Local', 'hideCloseTopics': True}}]},
            {'name': 'Templates', 'children': [
                {'name': 'Body', 'active': False, 'components': [
                    {'type': 'Plat.TextComponent'},
                    {'type': 'Caelix.ViewAddons.ScreenTopics.BodyTopic'}]},
                {'name': 'Star', 'active': False, 'components': [
                    {'type': 'Plat.TextComponent'},
                    {'type': 'Caelix.ViewAddons.ScreenTopics.StarTopic'}]},
                {'name': 'Constellation', 'active': False, 'components': [
                    {'type': 'Plat.TextComponent'},
                    {'type': 'Caelix.ViewAddons.ScreenTopics.ConstellationTopic'}]},
                {'name': 'DSO', 'active': False, 'components': [
                    {'type': 'Plat.TextComponent'},
                    {'type': 'Caelix.ViewAddons.ScreenTopics.DSOTopic'}]}]},
        ],
    }


def selection_box():
    """The selection outline add-on with its two box elements."""
    box = ADDONS + '/SelectionBox'
    return {
        'name': 'SelectionBox',
        'components': [{'type': 'Caelix.ViewAddons.SelectionBox.SelectionBoxAddon', 'fields': {
            'elementSel': box + '/Sel', 'elementOver': box + '/Over'}}],
        'children': [{'name': n, 'components': [{'type': 'Caelix.ViewAddons.SelectionBox.SelectionBoxElement',
                                                  'fields': {'id': i}}]}
                     for n, i in (('Sel', 'selectionBoxSel'), ('Over', 'selectionBoxOver'))],
    }


def lens_flares():
    """The lens-flare add-on: its flare template and the flat-screen batch
    with its own camera, drawn over the scene."""
    flares = ADDONS + '/LensFlares'
    return {
        'name': 'LensFlares',
        'components': [{'type': 'Caelix.ViewAddons.LensFlares.LensFlaresAddon', 'fields': {
            'flareProtoform': flares + '/Template', 'flareHolderMain': flares + '/Holder',
            'flareBatchMain': flares + '/Holder/Batch'}}],
        'children': [
            {'name': 'Template', 'active': False, 'layer': FLARE_LAYER, 'components': [
                {'type': 'Plat.LensFlare', 'fields': {'size': 1.0}},
                {'type': 'Caelix.ViewAddons.LensFlares.LensFlare'}]},
            {'name': 'Holder', 'children': [{'name': 'Batch', 'components': [
                {'type': 'Plat.Camera', 'fields': {
                    'fieldOfView': 60.0, 'nearClipPlane': 0.3, 'farClipPlane': 1000.0, 'depth': 50.0,
                    'clearFlags': 'Depth', 'cullingMask': 1 << FLARE_LAYER}},
                {'type': 'Plat.LensFlareBatch', 'fields': {
                    'flareCamera': flares + '/Holder/Batch', 'layer': FLARE_LAYER}}]}]},
        ],
    }


def position_lines():
    """The position-line add-on with the inactive template its line elements
    are copied from (switched on by the settings)."""
    lines = ADDONS + '/PositionLines'
    return {
        'name': 'PositionLines',
        'components': [{'type': 'Caelix.ViewAddons.PositionLines.PositionLinesAddon', 'fields': {
            'lineElementProtoform': lines + '/Template'}}],
        'children': [{'name': 'Template', 'active': False, 'components': [
            {'type': 'Caelix.ViewAddons.PositionLines.PositionLinesElement', 'fields': {'id': 'positionLineTemplate'}}]}],
    }


def overlay_mesh(shape, shader, color, lines='None'):
    """The components of an overlay quad or arrow: its renderer, and its
    mesh, material and (with lines) line texture."""
    return [{'type': 'Plat.MeshRenderer'},
            {'type': 'Caelix.ViewAddons.OverlayMesh', 'fields': {
                'shape': shape, 'shader': shader, 'color': color, 'lines': lines}}]


def search_pointer():
    """The arrow toward a selection outside the free part of the screen."""
    sp = ADDONS + '/SearchPointer'
    return {
        'name': 'SearchPointer',
        'components': [{'type': 'Caelix.ViewAddons.SearchPointer.SearchPointerAddon', 'fields': {
            'pointerArea': sp + '/Area', 'pointerElement': sp + '/Pointer'}}],
        'children': [
            {'name': 'Area', 'components': [{'type': 'Plat.ScreenRect', 'fields': {
                'anchorMin': [0.04, 0.06], 'anchorMax': [0.96, 0.94]}}]},
            {'name': 'Pointer', 'components': [{'type': 'Caelix.ViewAddons.SearchPointer.SearchPointerElement',
                                                'fields': {'id': 'searchPointer', 'arrowMesh': sp + '/Pointer/Arrow'}}],
             'children': [{'name': 'Arrow', 'components': overlay_mesh('Arrow', 'Unlit/Tint', [1.0, 1.0, 1.0, 0.85])}]},
        ],
    }


def ground_grid():
    """The plane under the focus: three tiled grid levels and the meter
    template (a square mark and its label), switched on by the engine."""
    plane = ADDONS + '/GroundGrid/Plane'
    grid_color = [0.45, 0.7, 1.0, 0.8]
    return {
        'name': 'GroundGrid',
        'components': [{'type': 'Caelix.ViewAddons.GroundGrid.GroundGridAddon', 'fields': {'plane': plane}}],
        'children': [{'name': 'Plane', 'components': [
            {'type': 'Caelix.ViewAddons.GroundGrid.PlaneElement', 'fields': {
                'id': 'groundGrid', 'grid': plane + '/Grid', 'meterProtoform': plane + '/Meter'}},
            # Draws the meters' labels, flat on the plane.
            {'type': 'Plat.TextRenderer', 'fields': {'space': 'World', 'hideUnderInterface': True}}],
            'children': [
                # Middle level: one cell per unit of the meter scale.
                {'name': 'Grid', 'components': [{'type': 'Caelix.ViewAddons.GroundGrid.PlaneGrid', 'fields': {
                    'tilesDensity': 1, 'quad0': plane + '/Grid/Quad0', 'quad1': plane + '/Grid/Quad1', 'quad2': plane + '/Grid/Quad2'}}],
                 'children': [{'name': 'Quad%d' % i,
                               'components': overlay_mesh('Plane', 'Unlit/AdditiveTiled', grid_color, 'Corner')}
                              for i in range(3)]},
                {'name': 'Meter', 'active': False, 'components': [
                    {'type': 'Caelix.ViewAddons.GroundGrid.PlaneMeter', 'fields': {
                        'quad': plane + '/Meter/Mark', 'text': plane + '/Meter/Mark/Label'}}],
                 'children': [
                     # The label lies flat along the mark's near edge from its
                     # left corner and grows with it: a line about 1/12 of
                     # the mark's side.
                     {'name': 'Mark', 'components': overlay_mesh('Tile', 'Unlit/AdditiveTiled', grid_color, 'Border'),
                      'children': [{'name': 'Label',
                                    'transform': {'position': [-0.49, 0.0, -0.49], 'rotation': [90.0, 0.0, 0.0],
                                                  'scale': [0.023, 0.023, 0.023]},
                                    'components': [{'type': 'Plat.TextComponent',
                                                    'fields': {'pivot': [0.0, 0.0]}}]}]}]},
            ]}],
    }


def schematizer():
    """The schematic mode with the two belts it shows (off at start)."""
    return {'name': 'Schematizer', 'components': [{'type': 'Caelix.ViewAddons.Schematizer', 'fields': {
        'asteroidBelt': ELEMENTS + '/asteroidBelt', 'kuiperBelt': ELEMENTS + '/kuiperBelt'}}]}


def body_stage():
    """The stage of the body pictures the screens show: far below the
    scene, a camera rendering the copies' layer on request and their light."""
    stage = 'Main/BodyStage'
    mask = 1 << SELECTION_LAYER
    return {'name': 'BodyStage', 'transform': {'position': [0.0, -10000.0, 0.0]},
            'components': [{'type': 'Caelix.UI.RenderBodyStage', 'fields': {
                'camera': stage + '/Camera', 'light': stage + '/Light',
                # Pictures of bodies blend over the panels; a comet's glow
                # (light added onto a transparent background) is added.
                'renderMaterialDefault': {'shader': 'Unlit/Transparent', 'colors': {'_Color': [1.0, 1.0, 1.0, 1.0]}},
                'renderMaterialAdditive': {'shader': 'Unlit/AdditivePicture',
                                           'colors': {'_TintColor': [1.0, 1.0, 1.0, 1.0]}},
                'renderTexture': {'width': 256, 'height': 256, 'depth': 24, 'format': 'RGBA32',
                                  'filterMode': 'Bilinear', 'wrapMode': 'Clamp', 'antiAliasing': 1}}}],
            'children': [
                {'name': 'Camera', 'components': [{'type': 'Plat.Camera', 'enabled': False, 'fields': {
                    'fieldOfView': 30.0, 'nearClipPlane': 0.1, 'farClipPlane': 1000.0,
                    'clearFlags': 'SolidColor', 'backgroundColor': [0.0, 0.0, 0.0, 0.0], 'cullingMask': mask}}]},
                {'name': 'Light', 'components': [{'type': 'Plat.Light', 'fields': {
                    'type': 'Directional', 'cullingMask': mask}}]}]}


def dso_enabler():
    """The deep-sky enabler, which also shows the catalogue's batch."""
    return {'name': 'DSOEnabler', 'components': [{'type': 'Caelix.ViewAddons.DSOEnabler', 'fields': {
        'field': ELEMENTS + '/DeepSky/Field'}}]}


SPECIAL_ADDONS = {'Schematizer': schematizer, 'ScreenTopics': screen_topics, 'SelectionBox': selection_box, 'LensFlares': lens_flares,
                  'PositionLines': position_lines, 'SearchPointer': search_pointer, 'GroundGrid': ground_grid,
                  'SphereGrid': lambda: sphere_grid(), 'DSOEnabler': dso_enabler}


def addon_objects():
    out = []
    for _field, name, kind, pending in ADDON_MEMBERS:
        if name in SPECIAL_ADDONS:
            out.append(SPECIAL_ADDONS[name]())
            continue
        comp = {'type': kind}
        if pending:
            comp['fields'] = {'typeName': pending}
        out.append({'name': name, 'components': [comp]})
    return out


def view():
    list_fields = {'view': VIEW}
    for field, name, _kind, _pending in ADDON_MEMBERS:
        list_fields[field] = ADDONS + '/' + name
    return {
        'name': 'View',
        'components': [
            {'type': 'Caelix.PointerEvents', 'fields': {'enablePointerElements': True}},
            {'type': 'Caelix.View', 'fields': {
                'pointerEvents': VIEW,
                'backgroundCamera': VIEW + '/Camera',
                '_target': {
                    '_focus': {'dataType': 'Element', 'element': ELEMENTS + '/sun/earth'},
                    '_position': VIEW_POSITION,
                    'includeFocusRotation': False,
                },
            }},
        ],
        'children': [
            {'name': 'Camera', 'components': [{'type': 'Plat.Camera', 'fields': {
                'fieldOfView': 60.0, 'nearClipPlane': 0.3, 'farClipPlane': 1000.0, 'depth': -20.0,
                'clearFlags': 'SolidColor', 'backgroundColor': [0.0, 0.0, 0.0, 1.0], 'cullingMask': 0}}]},
            {'name': 'Addons',
             'components': [{'type': 'Caelix.ViewAddons.ViewAddonsList', 'fields': list_fields}],
             'children': addon_objects()},
        ],
    }


def engine():
    return {
        'name': 'Engine',
        'components': [
            {'type': 'Caelix.Date', 'fields': {'playType': 'Actual', 'playSpeed': 1.0}},
            # A fixed place (Greenwich) until the location service answers.
            {'type': 'Caelix.Geo', 'fields': {'_updateType': 'Manual', '_lat': 51.4769, '_lon': 0.0}},
            {'type': 'Caelix.SKV3.SKV3Engine', 'enabled': False, 'fields': {
                'elementsHolder': ELEMENTS,
                'engineSpecials': [CANVAS],
                'canvasUtils': CANVAS,
                'date': ENGINE,
                'geo': ENGINE,
                'view': VIEW,
                'satellitesMaker': ELEMENTS + '/sun/earth/Satellites',
                'autoUpdate': True,
                'viewPresets': ENGINE,
                'ui': CANVAS,
                'intro': ENGINE + '/Intro',
            }},
            {'type': 'Caelix.SKV3.ViewPresets', 'fields': {
                'engine': ENGINE,
                'latLon': ELEMENTS + '/sun/earth/Observer',
            }},
        ],
        'children': [view(), {
            # The attract mode: active only while it plays.
            'name': 'Intro', 'active': False,
            'components': [{'type': 'Caelix.SKV3.SKV3Intro', 'fields': {
                'engine': ENGINE, 'introScreen': CANVAS + '/Intro'}}],
        }],
    }


# The screens the screen manager holds: (manager field, object name, screen
# component). Each screen lays out its own content in code; the object only
# carries its component. Listed in the order they are drawn (later on top).
SCREENS = [
    ('sceneView', 'SceneView', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_SceneView'),
    ('search', 'SearchScreen', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Search'),
    ('options', 'Options', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Options'),
    ('optionsVList', 'OptionsVList', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_OptionsVList'),
    ('audioPlayer', 'AudioPlayer', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_AudioPlayer'),
    ('timePlay', 'TimePlay', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_TimePlay'),
    ('dateTime', 'DateTime', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_DateTime'),
    ('gmtSelect', 'GMTSelect', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_GMTSelect'),
    ('geo', 'Geo', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Geo'),
    ('bodyDates', 'BodyDates', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_BodyDates'),
    ('viewSelectList', 'ViewSelectList', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_ViewSelectList'),
    ('mainMenu', 'MainMenu', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_MainMenu'),
    ('ads', 'Ads', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Ads'),
    ('desktopVersionUpdate', 'DesktopVersionUpdate', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_DesktopVersionUpdate'),
    ('intro', 'Intro', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Intro'),
    ('popup', 'Popup', 'Caelix.SKV3.UI.Screens.SKV3UIScreen_Popup'),
]


def project_version():
    # The version in the top CMakeLists.txt's project() line.
    with open(os.path.join(ROOT, 'CMakeLists.txt'), encoding='utf-8') as f:
        m = re.search(r'project\(\s*Caelix\s+VERSION\s+([0-9.]+)', f.read())
    if not m:
        raise SystemExit('no project version in CMakeLists.txt')
    return m.group(1)


def screen_object(name, component):
    return {'name': name, 'components': [{'type': 'Plat.RectTransform'}, {'type': component}]}


def canvas():
    # The interface canvas the screens are built on, scaled from the screen
    # (reference 1920 x 1080), with the event system that feeds it the
    # pointer, and the screen manager. Switched on with the engine (an
    # engine special).
    manager = {'engine': ENGINE, 'canvasUtils': CANVAS}
    for field, name, _ in SCREENS:
        manager[field] = CANVAS + '/' + name
    return {
        'name': 'Canvas',
        'components': [
            {'type': 'Plat.RectTransform'},
            {'type': 'Plat.Canvas'},
            {'type': 'Plat.CanvasScaler'},
            {'type': 'Caelix.UI.CanvasUtils_Scaler'},
            {'type': 'Caelix.UI.CanvasUtils', 'fields': {'canvasScaler': CANVAS}},
            {'type': 'Plat.EventSystem'},
            {'type': 'Caelix.SKV3.UI.SKV3UIControl', 'fields': manager},
        ],
        # The popup is modal: drawn over every other screen.
        'children': [screen_object(name, component)
                     for _, name, component in sorted(SCREENS, key=lambda row: row[0] == 'popup')],
    }


def scene():
    return {
        'templates': [
            {'name': 'ProjectSwitcher', 'persistent': True,
             'object': {'name': 'ProjectSwitcher',
                        'components': [{'type': 'Caelix.ProjectSwitcher', 'fields': {'project': 'SKV3'}}]}},
            # Screen analytics, kept in a local log of the data folder.
            {'name': 'SKV3Firebase', 'persistent': True,
             'object': {'name': 'SKV3Firebase',
                        'components': [{'type': 'Caelix.SKV3.SKV3Firebase', 'fields': {'traceLogs': False}}]}},
            # The desktop version check, asked only when the user opens the
            # desktop-version screen; the running version is the project's.
            {'name': 'DesktopVersionCheck', 'persistent': True,
             'object': {'name': 'DesktopVersionCheck',
                        'components': [{'type': 'Caelix.DesktopVersionCheck',
                                        'fields': {'currentVersion': project_version()}}]}},
            {'name': 'CalcTLEUpdater', 'persistent': True,
             'object': {'name': 'CalcTLEUpdater',
                        'components': [{'type': 'Caelix.CalcTLEUpdater', 'fields': {
                            'downloadFromUrl': '', 'updateOncePerDays': -1,
                            'defaultDataPath': 'satellites/default.tle'}}]}},
        ],
        'objects': [{
            # The shared cube-sphere meshes every globe draws with; made
            # before the bodies so their models find the store when enabled.
            'name': 'CubeSphereSource',
            'components': [{'type': 'CubeSphereSource', 'fields': {'MaxLOD': 5}}],
        }, {
            'name': 'Main',
            'children': [
                elements(),
                protoforms(),
                # The interior layers of the bodies the cut-away opens.
                {'name': 'PlanetStructure', 'components': [{'type': 'Caelix.PlanetStructure'}]},
                # The bodies' masses, gravities and temperatures (the encyclopedia's parameter table).
                {'name': 'BodyMetricsTable', 'components': [{'type': 'Caelix.BodyMetricsTable',
                                                               'fields': {'recordsFile': 'bodies/metrics.json'}}]},
                body_stage(),
                engine(),
                canvas(),
                # The proxy edition's engine: the Moon's landscape alone,
                # on the same clock, place and view.
                {'name': 'Proxy', 'components': [{'type': 'Caelix.ProxyProject.ProxyProjectEngine', 'enabled': False,
                                                  'fields': {
                    'elementsHolder': ELEMENTS,
                    'date': ENGINE,
                    'geo': ENGINE,
                    'view': ENGINE + '/View',
                    'satellitesMaker': ELEMENTS + '/sun/earth/Satellites',
                    'autoUpdate': True,
                    'baseElement': MOON_LANDSCAPE,
                }}]},
                {'name': 'Switch', 'components': [{'type': 'Caelix.EngineSwitcher',
                                                   'fields': {'skv3': ENGINE, 'proxyEngine': 'Main/Proxy'}}]},
                {'name': 'Start', 'components': [{'type': 'Caelix.Program.MainSceneStart', 'fields': {
                    'addons': ADDONS,
                    'interact': ADDONS + '/Orbit',
                    'enable': [ADDONS + '/' + n for n in ADDONS_ON],
                }}]},
            ],
        }],
    }


# ---- The view settings -------------------------------------------------------
# Kept as one block: the settings object and the engine's link to it are
# added to the finished scene.
SETTINGS = 'Main/Settings'


def settings_object():
    """The settings model (Caelix.SKV3.SKV3Options): it switches on every
    add-on at start and then shows, hides and switches what its thirty-nine
    settings say (their defaults at start), and the device-orientation input
    it chooses for the look mode (off until the settings switch it on)."""
    return {'name': 'Settings', 'components': [
        {'type': 'Caelix.SKV3.SKV3Options', 'fields': {
            'engine': ENGINE, 'cameraDeviceOrientationInput': SETTINGS}},
        {'type': 'Caelix.CameraDeviceOrientation', 'enabled': False},
    ]}


def add_comet_dates(out):
    """Adds the comets' noteworthy dates (content/bodies/comet_dates.json),
    which the body-dates screen lists, under Main."""
    main = next(o for o in out['objects'] if o['name'] == 'Main')
    main['children'].extend(load('comet_dates.json'))
    return out


def add_settings(out):
    """Adds the settings object under Main and links the engine to it."""
    main = next(o for o in out['objects'] if o['name'] == 'Main')
    main['children'].append(settings_object())
    engine_object = next(o for o in main['children'] if o['name'] == 'Engine')
    for c in engine_object['components']:
        if c['type'] == 'Caelix.SKV3.SKV3Engine':
            c['fields']['options'] = SETTINGS
    return out


# ---- The sky's lines: constellation figures and boundaries, sky grids ----
#
# The figures and boundaries are sphere lines on a sky sphere around the Sun
# (radius 1e15 m, so the camera anywhere in the planets' region sits at its
# centre); beyond the switch distance from the Sun (1e14 m, about 670 AU)
# the figures are drawn in space between the stars' true places instead.
# The four sky grids belong to the grid add-on; each turns with a frame
# element: the observer's horizon on the Earth, the celestial equator, the
# ecliptic and the galactic plane. Every set starts in its default state
# (figures and boundaries shown, grids of kind None) until the settings
# switch them.
SKY_LINES = ELEMENTS + '/SkyLines'
SKY_FRAMES = SKY_LINES + '/Frames'
SKY_SPHERE_RADIUS = {'_size': 1.0, '_space': 15}
CONSTELLATION_SWITCH_DISTANCE = {'_size': 1.0, '_space': 14}
SPHERE_GRID = ADDONS + '/SphereGrid'


def frame_quaternion(pole, origin):
    """(x, y, z, w) of the turn taking +y to `pole` and +x to `origin` (made
    orthogonal to the pole), as the grids' frames are defined."""
    dot = sum(a * b for a, b in zip(origin, pole))
    x = [o - dot * p for o, p in zip(origin, pole)]
    n = math.sqrt(sum(c * c for c in x))
    x = [c / n for c in x]
    y = list(pole)
    z = list(cross(x, y))
    m = [[x[0], y[0], z[0]], [x[1], y[1], z[1]], [x[2], y[2], z[2]]]
    trace = m[0][0] + m[1][1] + m[2][2]
    if trace > 0.0:
        s = 2.0 * math.sqrt(trace + 1.0)
        q = [(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s]
    elif m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        s = 2.0 * math.sqrt(1.0 + m[0][0] - m[1][1] - m[2][2])
        q = [0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s]
    elif m[1][1] > m[2][2]:
        s = 2.0 * math.sqrt(1.0 + m[1][1] - m[0][0] - m[2][2])
        q = [(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s]
    else:
        s = 2.0 * math.sqrt(1.0 + m[2][2] - m[0][0] - m[1][1])
        q = [(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s]
    return [round(c, 7) for c in q]


def sky_frame(name, rotation):
    return {'name': name, 'components': [{'type': 'Caelix.Element', 'fields': {
        'id': 'skyFrame' + name,
        '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
        'includeParentRotation': False,
        '_rotation': rotation}}]}


def sky_observer():
    """The observer's standpoint on the Earth (it follows the location): the
    frame of the azimuthal grid."""
    return {'name': 'Observer', 'components': [{'type': 'Caelix.LatLonElement', 'fields': {
        'id': 'observer', '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun/earth'},
        'includeParentRotation': True, 'geo': ENGINE}}]}


def constellation_set(name, kind, extra):
    fields = {'id': name[0].lower() + name[1:],
              '_parentTarget': {'dataType': 'Element', 'element': ELEMENTS + '/sun'},
              'includeParentRotation': False,
              'starsGroup': ELEMENTS + '/Stars'}
    fields.update(extra)
    return {'name': name, 'components': [{'type': kind, 'fields': fields}]}


def sky_lines():
    """The constellation line sets and the frames of the sky grids."""
    # Galactic pole RA 12h 51m 26.28s, Dec +27 07' 41.7"; centre RA 17h 45m
    # 37.2s, Dec -28 56' 10.2" (J2000).
    galactic = frame_quaternion(ecliptic_direction(12.857300, 27.128250), ecliptic_direction(17.760333, -28.936167))
    equatorial = frame_quaternion(ecliptic_direction(0.0, 90.0), ecliptic_direction(0.0, 0.0))
    figure_style = {'lineWidth': 1.0, 'colorMobile': [0.45, 0.6, 0.95, 0.5], 'colorSel': [1.0, 0.85, 0.4, 1.0]}
    return [{
        'name': 'SkyLines',
        'children': [
            constellation_set('ConstellationFigures', 'Caelix.Stars.ConstellationAsterismLinesSphere',
                              dict(figure_style, _radius=SKY_SPHERE_RADIUS)),
            constellation_set('ConstellationFigures3D', 'Caelix.Stars.ConstellationAsterismLines3D', figure_style),
            constellation_set('ConstellationBoundaries', 'Caelix.Stars.ConstellationBoundaryLines',
                              {'_radius': SKY_SPHERE_RADIUS, 'lineWidth': 1.0,
                               'colorMobile': [0.6, 0.35, 0.35, 0.5], 'colorSel': [0.9, 0.6, 0.6, 0.9]}),
            {'name': 'Frames', 'children': [sky_frame('Equatorial', equatorial),
                                            sky_frame('Ecliptic', [0.0, 0.0, 0.0, 1.0]),
                                            sky_frame('Galactic', galactic)]},
        ],
    }]


def sphere_grid():
    """The grid add-on, its grid element (a sky sphere among the view
    target's children while the add-on is registered) and its four grids."""
    grids = [('Azimutal', ELEMENTS + '/sun/earth/Observer', [0.45, 0.8, 0.45, 0.8]),
             ('Equatorial', SKY_FRAMES + '/Equatorial', [0.3, 0.85, 0.85, 0.8]),
             ('Ecliptic', SKY_FRAMES + '/Ecliptic', [1.0, 0.75, 0.35, 0.8]),
             ('Galactic', SKY_FRAMES + '/Galactic', [0.85, 0.5, 1.0, 0.8])]
    element = SPHERE_GRID + '/Grids'
    fields = {'id': 'sphereGrids', '_radius': SKY_SPHERE_RADIUS}
    for name, _frame, _colour in grids:
        fields['lines' + name] = element + '/' + name
    return {
        'name': 'SphereGrid',
        'components': [{'type': 'Caelix.ViewAddons.SphereGrid.SphereGridAddon', 'fields': {'gridElement': element}}],
        'children': [{
            'name': 'Grids',
            'components': [{'type': 'Caelix.ViewAddons.SphereGrid.SphereGridElement', 'fields': fields}],
            'children': [{'name': name, 'components': [{'type': 'Caelix.ViewAddons.SphereGrid.SphereGridLines', 'fields': {
                'rotationElement': frame, 'type': 'None', 'lineWidth': 1.5, 'colorMobile': colour}}]}
                for name, frame, colour in grids],
        }],
    }


def main(argv):
    text = json.dumps(add_settings(add_comet_dates(scene())), indent=1, ensure_ascii=False) + '\n'
    if '--check' in argv:
        with open(OUT, encoding='utf-8') as f:
            same = f.read() == text
        print('main.json is up to date' if same else 'main.json differs: run tools/scenes/make_main_scene.py')
        return 0 if same else 1
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(text)
    print('wrote', os.path.relpath(OUT, ROOT))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
