#pragma once
// A wagon of the bank's train: a dynamic body open at the top (two slanted
// sides and a floor) on two wheels, rolling steadily to the right. Its front
// picture and wheels are children of the wagon node; its back picture sits
// behind the loot in the bank node. The wagon tells whether it is standing
// still by watching its front wheel turn.

#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

class b2Body;
class b2World;
namespace eng {
class Sprite;
}

namespace capecrew {

class VagoneRube : public eng::Node {
  public:
    /// Kinds of wagon.
    enum EnTipoVagone : int32_t { VAGONE_SUPEREROE = 0, VAGONE_LADRO = 1 };
    static constexpr const char* kWheel = "banca_ruotacarrello.png";
    /// The speed every wagon rolls at, world units per second.
    static constexpr float kSpeed = 0.5f;

    /// A wagon of front picture fileName centred at position (world units), percent % of
    /// the window wide on a bank node of scale nodeScale; autoreleased, or nullptr.
    static VagoneRube* create(const std::string& fileName, b2Vec2 position, float percent,
                              float nodeScale, b2World* world);
    /// Makes the front picture, the body with its wheels and the wheel pictures.
    bool init() override;
    /// Shows or hides the front, back and wheel pictures; the node keeps its own visibility.
    void setVisible(bool visible) override;
    /// Rolls the body on, moves the pictures after the bodies, and updates stopped.
    void update(float dt) override;
    /// Active: every fixture in group 1 (stopped by the bank's walls, meets the other
    /// wagons); inactive: group 0 (passes through the walls).
    void setActive(bool active);

    virtual eng::Sprite* getSpriteFront() const { return _spriteFront; }
    virtual void setSpriteFront(eng::Sprite* sprite) { _spriteFront = sprite; }
    /// The back picture, a child of the bank node (behind the loot), or nullptr.
    virtual eng::Sprite* getSpriteBack() const { return _spriteBack; }
    virtual void setSpriteBack(eng::Sprite* sprite) { _spriteBack = sprite; }
    virtual b2Body* getCorpo() const { return _corpo; }
    virtual void setCorpo(b2Body* body) { _corpo = body; }
    virtual b2Body* getRuotaAnteriore() const { return _ruotaAnteriore; }
    virtual void setRuotaAnteriore(b2Body* body) { _ruotaAnteriore = body; }
    virtual b2Body* getRuotaPosteriore() const { return _ruotaPosteriore; }
    virtual void setRuotaPosteriore(b2Body* body) { _ruotaPosteriore = body; }
    virtual EnTipoVagone getTipoVagone() const { return _tipoVagone; }
    virtual void setTipoVagone(EnTipoVagone kind) { _tipoVagone = kind; }
    /// Half width and half height of the front picture, world units.
    virtual b2Vec2 getRubeSize() const { return _rubeSize; }
    /// Width and height of the front picture on the screen, points.
    virtual eng::Size getRealSize() const { return _realSize; }
    /// Whether the wagon counts as standing still.
    virtual bool getStopped() const { return _stopped; }
    /// Set by the game while the wagon is out of play.
    virtual bool getLocked() const { return _locked; }
    virtual void setLocked(bool locked) { _locked = locked; }
    eng::Sprite* getSpriteRuotaAnteriore() const { return _spriteRuotaAnteriore; }
    eng::Sprite* getSpriteRuotaPosteriore() const { return _spriteRuotaPosteriore; }

  private:
    /// A wheel body joined to the wagon at anchor (wagon frame), with its picture.
    b2Body* addWheel(b2Vec2 anchor);
    void watchWheel();

    b2World* _world = nullptr;
    std::string _fileName;
    float _percent = 0;
    b2Vec2 _position{0, 0};
    float _lastWheelRotation = 0;
    float _nodeScale = 1;
    float _checkpointRotation = 0;
    eng::Sprite* _spriteRuotaAnteriore = nullptr; // children of the wagon
    eng::Sprite* _spriteRuotaPosteriore = nullptr;
    eng::Sprite* _spriteFront = nullptr;
    eng::Sprite* _spriteBack = nullptr; // a child of the bank node
    b2Body* _corpo = nullptr;
    b2Body* _ruotaAnteriore = nullptr;
    b2Body* _ruotaPosteriore = nullptr;
    EnTipoVagone _tipoVagone = VAGONE_SUPEREROE;
    b2Vec2 _rubeSize{0, 0};
    eng::Size _realSize;
    bool _stopped = false;
    bool _locked = false;
};

} // namespace capecrew
