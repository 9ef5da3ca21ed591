#pragma once
// One person of the burning building: a body of the physics scene, the
// scene picture that shows it in flight, and the values the game keeps
// about it (window picture, cry when lost, points, saved or not). The node
// itself draws nothing.

#include "engine/core/Node.h"

#include <string>

class b2Body;

namespace eng {
class Sprite;
}

namespace capecrew {

class PersonaggioRube : public eng::Node {
  public:
    /// Returns an autoreleased person with every field at its start value.
    static PersonaggioRube* create();

    /// The body (owned by the world), or nullptr.
    virtual b2Body* getCorpo() const { return _corpo; }
    virtual void setCorpo(b2Body* body) { _corpo = body; }
    /// The scene picture of the person in flight (a child of the scene node), or nullptr.
    virtual eng::Sprite* getSprite() const { return _sprite; }
    virtual void setSprite(eng::Sprite* sprite) { _sprite = sprite; }
    /// The picture's scale at the first start; 0 before it.
    virtual float getStartScale() const { return _startScale; }
    virtual void setStartScale(float scale) { _startScale = scale; }
    /// The picture shown at the window before the jump.
    virtual std::string getFileNameAnimation() const { return _fileNameAnimation; }
    virtual void setFileNameAnimation(std::string file) { _fileNameAnimation = std::move(file); }
    /// Points for saving the person.
    virtual int getPuntiEsperienza() const { return _puntiEsperienza; }
    virtual void setPuntiEsperienza(int points) { _puntiEsperienza = points; }
    virtual int getPuntiEnergia() const { return _puntiEnergia; }
    virtual void setPuntiEnergia(int points) { _puntiEnergia = points; }
    /// The cry played when the person is lost.
    virtual std::string getSound() const { return _sound; }
    virtual void setSound(std::string file) { _sound = std::move(file); }
    /// Whether the person bounced off the trampoline since the last start.
    virtual bool getSaved() const { return _saved; }
    virtual void setSaved(bool saved) { _saved = saved; }

  private:
    b2Body* _corpo = nullptr;
    eng::Sprite* _sprite = nullptr;
    float _startScale = 0;
    std::string _fileNameAnimation;
    int _puntiEsperienza = 0;
    int _puntiEnergia = 0;
    std::string _sound;
    bool _saved = false;
};

} // namespace capecrew
