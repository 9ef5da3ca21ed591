"""The space game's two particle effects and their spark picture:
ExplodingRing, the ring of light that bursts round the ship when it is hit,
and SpaceExplosion, the fiery puff of a destroyed alien, bomb or missile.

The game scales both by the ship's scale (about 0.3 to 0.6 on a phone or
tablet), so sizes and speeds here are in the ship picture's pixels. Both
burst for a tenth of a second and end by themselves, so the game can let
them remove themselves when they are done. Keys and units: the engine's
PARTICLES.md."""

from toolkit.style import radial_gradient

SPARK = "Spazio_scintilla.png"
SPARK_SIZE = 64


def spark():
    """A soft round white spark; the effects colour it."""
    s = SPARK_SIZE
    defs = radial_gradient("spark", [(0, "#ffffff", 1), (0.4, "#ffffff", 0.8),
                                     (1, "#ffffff", 0)])
    return s, s, f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2}" fill="url(#spark)"/>', defs


def _burst(**keys):
    document = {
        "duration": 0.1,
        "emitterType": 0,
        "positionType": 0,  # free: the burst stays where it happened
        "angle": 90.0,
        "angleVariance": 180.0,
        "blendAdditive": True,
        "textureFileName": SPARK,
    }
    document.update(keys)
    return document


def exploding_ring():
    """Every spark leaves at the same speed, so they fly out as one ring
    that fades from white through sky blue."""
    return _burst(
        maxParticles=90, emissionRate=900.0, particleLifespan=0.7, particleLifespanVariance=0.05,
        speed=420.0, speedVariance=8.0, radialAcceleration=-220.0,
        startParticleSize=54.0, startParticleSizeVariance=8.0, finishParticleSize=16.0,
        startColorRed=0.85, startColorGreen=0.95, startColorBlue=1.0, startColorAlpha=1.0,
        finishColorRed=0.3, finishColorGreen=0.7, finishColorBlue=1.0, finishColorAlpha=0.0)


def space_explosion():
    """A ball of fire: yellow sparks of many speeds that turn orange and red
    and fade while they slow down."""
    return _burst(
        maxParticles=120, emissionRate=1200.0, particleLifespan=0.8,
        particleLifespanVariance=0.3, speed=170.0, speedVariance=120.0,
        radialAcceleration=-120.0, gravityy=-40.0,
        startParticleSize=90.0, startParticleSizeVariance=30.0, finishParticleSize=30.0,
        rotationStart=0.0, rotationStartVariance=180.0,
        startColorRed=1.0, startColorGreen=0.85, startColorBlue=0.3, startColorAlpha=1.0,
        startColorVarianceGreen=0.1,
        finishColorRed=0.9, finishColorGreen=0.2, finishColorBlue=0.1, finishColorAlpha=0.0)
