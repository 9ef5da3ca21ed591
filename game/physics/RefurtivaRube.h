#pragma once
// One piece of loot of the bank: a money bag, a bomb or a stick of dynamite.
// A plain node without a picture of its own; the scene's body and image show
// it. The bank game fills its points and switches it on and off.

#include "engine/core/Node.h"

#include <cstdint>
#include <string>

class b2Body;
namespace eng {
class Sprite;
}

namespace capecrew {

class RefurtivaRube : public eng::Node {
  public:
    /// Kinds of loot.
    enum EnTipoRefurtiva : int32_t {
        REFURTIVA_SACCO = 0,
        REFURTIVA_BOMBA = 1,
        REFURTIVA_DINAMITE = 2
    };

    /// Returns an autoreleased piece without body or sprite.
    static RefurtivaRube* create();
    /// Remembers the window height as the last landing height.
    bool init() override;

    virtual b2Body* getCorpo() const { return _corpo; }
    virtual void setCorpo(b2Body* body) { _corpo = body; }
    /// The scene image that shows the piece (a child of the bank node), or nullptr.
    virtual eng::Sprite* getSprite() const { return _sprite; }
    virtual void setSprite(eng::Sprite* sprite) { _sprite = sprite; }
    virtual int getPuntiEsperienza() const { return _puntiEsperienza; }
    virtual void setPuntiEsperienza(int points) { _puntiEsperienza = points; }
    virtual int getPuntiEnergia() const { return _puntiEnergia; }
    virtual void setPuntiEnergia(int energy) { _puntiEnergia = energy; }
    virtual std::string getSound() const { return _sound; }
    virtual void setSound(std::string sound) { _sound = std::move(sound); }
    virtual EnTipoRefurtiva getTipoRefurtiva() const { return _tipoRefurtiva; }
    virtual void setTipoRefurtiva(EnTipoRefurtiva kind) { _tipoRefurtiva = kind; }
    /// True once delivered into a wagon: its contacts mean nothing any more.
    virtual bool getLocked() const { return _locked; }
    virtual void setLocked(bool locked) { _locked = locked; }
    /// Page height (points) of its last landing; the window height before the first.
    virtual float getLastPosY() const { return _lastPosY; }
    virtual void setLastPosY(float y) { _lastPosY = y; }

  private:
    b2Body* _corpo = nullptr;       // in the bank node's world
    eng::Sprite* _sprite = nullptr; // a child of the bank node
    int _puntiEsperienza = 0;
    int _puntiEnergia = 0;
    std::string _sound;
    EnTipoRefurtiva _tipoRefurtiva = REFURTIVA_SACCO;
    bool _locked = false;
    float _lastPosY = 0;
};

} // namespace capecrew
