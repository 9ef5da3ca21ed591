#pragma once
// A conveyor belt of the bank: a kinematic body that never moves itself but
// carries what lies on it by giving its contacts a tangent speed, a picture,
// and a gear at each end. Tapping a gear runs the belt one way (the left gear
// one way, the right gear the other) until the game stops it.
// The belt is a child of the bank node: its coordinates are world units.

#include "NUVRO/NUVRO_Selector.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

class b2Body;
class b2World;
class NUVRO_TouchObject;
namespace eng {
class Sprite;
}

namespace capecrew {

class RulloRube : public eng::Node {
  public:
    /// Belt states.
    enum EnRulloState : int32_t {
        RULLO_DX = 0,  // started by the right gear: tangent speed +speed, loot goes right
        RULLO_SX = 1,  // started by the left gear: tangent speed -speed, loot goes left
        RULLO_STOP = 2 // still
    };
    static constexpr const char* kGear = "banca_ingranaggio.png";
    static constexpr const char* kGearArea = "banca_ingranaggio_back.png";
    static constexpr const char* kIconOnRightGear = "banca_ingranaggio_playsx.png";
    static constexpr const char* kIconOnLeftGear = "banca_ingranaggio_playdx.png";

    /// A belt of picture fileName centred at (x, y) with half size (w, h), world units,
    /// with its body in world; autoreleased, or nullptr when the picture is missing.
    static RulloRube* create(const std::string& fileName, float x, float y, float w, float h,
                             b2World* world);
    /// Makes the body, the picture, the gears, their touch areas and icons.
    bool init() override;

    /// Stores the state, gives every contact of the body its tangent speed and turns the
    /// gears for ever (+720 degrees for RULLO_DX, -720 for RULLO_SX) every 2 / speed s.
    void setRulloState(EnRulloState state);
    EnRulloState getRulloState() const { return _rulloState; }
    /// The left gear: RULLO_SX and the left-gear callback, unless switched off.
    void ingSxClick(eng::Ref* sender);
    /// The right gear: RULLO_DX and the right-gear callback, unless switched off.
    void ingDxClick(eng::Ref* sender);

    /// Called with the belt after its left or right gear set the state.
    virtual void setSelectorIngSxPressed(NUVRO_Selector selector) {
        _onIngSx = std::move(selector);
    }
    virtual void setSelectorIngDxPressed(NUVRO_Selector selector) {
        _onIngDx = std::move(selector);
    }

    virtual eng::Sprite* getSprite() const { return _sprite; }
    virtual void setSprite(eng::Sprite* sprite) { _sprite = sprite; }
    virtual b2Body* getCorpo() const { return _corpo; }
    virtual void setCorpo(b2Body* body) { _corpo = body; }
    /// Tangent speed in world units per second, also the gears' pace.
    virtual float getSpeed() const { return _speed; }
    virtual void setSpeed(float speed) { _speed = speed; }
    /// Pieces of loot on the belt, as the game counts them.
    virtual int getNumContact() const { return _numContact; }
    virtual void setNumContact(int count) { _numContact = count; }
    virtual bool getEnableIngSx() const { return _enableIngSx; }
    virtual void setEnableIngSx(bool enabled) { _enableIngSx = enabled; }
    virtual bool getEnableIngDx() const { return _enableIngDx; }
    virtual void setEnableIngDx(bool enabled) { _enableIngDx = enabled; }
    /// Half width and half height, world units.
    virtual b2Vec2 getSize() const { return _size; }
    /// Centre, world coordinates.
    virtual b2Vec2 getRubePosition() const { return _rubePosition; }
    virtual eng::Sprite* getSprIngSx() const { return _sprIngSx; }
    virtual eng::Sprite* getSprIngDx() const { return _sprIngDx; }
    /// The invisible touch areas beside the gears.
    NUVRO_TouchObject* getAreaIngSx() const { return _areaIngSx; }
    NUVRO_TouchObject* getAreaIngDx() const { return _areaIngDx; }

  private:
    /// A gear with its touch area (shifted outwards by side x 0.4 of its width) and icon.
    eng::Sprite* addGear(float x, float side, const char* icon, NUVRO_TouchObject*& area,
                         void (RulloRube::*click)(eng::Ref*));

    b2World* _world = nullptr;
    std::string _fileName;
    EnRulloState _rulloState = RULLO_STOP;
    NUVRO_Selector _onIngSx;
    NUVRO_Selector _onIngDx;
    eng::Sprite* _sprite = nullptr; // children of the belt
    b2Body* _corpo = nullptr;
    float _speed = 0;
    int _numContact = 0;
    bool _enableIngSx = true;
    bool _enableIngDx = true;
    b2Vec2 _size{0, 0};
    b2Vec2 _rubePosition{0, 0};
    eng::Sprite* _sprIngSx = nullptr;
    eng::Sprite* _sprIngDx = nullptr;
    NUVRO_TouchObject* _areaIngSx = nullptr;
    NUVRO_TouchObject* _areaIngDx = nullptr;
};

} // namespace capecrew
