"""The smoke over the burning building: one soft grey puff picture
("Brush_1.png") and the particle description "HouseSmoke.plist".

The game starts three emitters from the description, each with its own
gravity and place, and sets their life to 8 s and their mode to gravity
itself; the description gives the rest: slow, wide, grey puffs that grow
as they rise and fade out. The rate is fixed when the file is read
(maxParticles / particleLifespan), so the life here is the game's 8 s."""

BRUSH = "Brush_1.png"
BRUSH_SIZE = 64


def brush():
    """A soft round puff, white (the particles' colour tints it)."""
    s = BRUSH_SIZE
    defs = ('<radialGradient id="puff" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return s, s, f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2}" fill="url(#puff)"/>', defs


def house_smoke():
    return {
        "maxParticles": 40,
        "duration": -1.0,
        "particleLifespan": 8.0,
        "particleLifespanVariance": 1.0,
        "emitterType": 0,
        "positionType": 0,
        "gravityx": 0.0,
        "gravityy": 36.0,
        "speed": 14.0,
        "speedVariance": 6.0,
        "angle": 90.0,
        "angleVariance": 18.0,
        "sourcePositionVariancex": 40.0,
        "sourcePositionVariancey": 10.0,
        "startParticleSize": 70.0,
        "startParticleSizeVariance": 20.0,
        "finishParticleSize": 220.0,
        "finishParticleSizeVariance": 40.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 180.0,
        "rotationEnd": 90.0,
        "rotationEndVariance": 90.0,
        "startColorRed": 0.45,
        "startColorGreen": 0.42,
        "startColorBlue": 0.5,
        "startColorAlpha": 0.55,
        "startColorVarianceAlpha": 0.1,
        "finishColorRed": 0.7,
        "finishColorGreen": 0.68,
        "finishColorBlue": 0.75,
        "finishColorAlpha": 0.0,
        "textureFileName": BRUSH,
    }
