#pragma once
// A touchable character of a mini-game: a body picture with a second picture
// over it for its states (hit, exploding), the numbers the games keep on it
// and the spawn point it was last given.

#include "NUVRO/NUVRO_TouchObject.h"

#include <string>

namespace eng {
class Sprite;
}

namespace capecrew {

class Personaggio : public NUVRO_TouchObject {
  public:
    /// Tag of the animation picture among the character's children.
    static constexpr int kAnimationTag = 1;

    /// Returns an autoreleased character taking touches, or nullptr when the body picture is
    /// missing.
    static Personaggio* create(const std::string& imageFile, const std::string& animationFile);
    /// The same; with events false the character never hears touches.
    static Personaggio* create(const std::string& imageFile, const std::string& animationFile,
                               bool events);

    /// Body from imageFile, the animation picture (transparent, tag 1) over it, numbers at 0.
    virtual bool initWithFile(const std::string& imageFile, const std::string& animationFile);

    /// Moves the character and remembers the point as its spawn point. Deliberately not an
    /// override of the engine's setter: moves run by actions leave the spawn point alone.
    virtual void setPosition(const eng::Vec2& point);
    void setPosition(float x, float y) { setPosition(eng::Vec2{x, y}); }

    /// A character inside a clipping node takes touches only within its mask: the parts the
    /// mask hides (a robber waiting below its hole) must not catch taps meant for others.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// True when a world point lies within the box of the mask the character is shown through
    /// (always true outside a clipping node).
    bool isInsideMask(eng::Vec2 worldPoint) const;

    const std::string& getImageFile() const { return _imageFile; }
    const std::string& getAnimationFile() const { return _animationFile; }

    bool getLocked() const override { return _locked; }
    void setLocked(bool locked) override { _locked = locked; }
    virtual eng::Vec2 getStartPosition() const { return _startPosition; }
    virtual void setStartPosition(eng::Vec2 point) { _startPosition = point; }
    /// The picture shown over the body for hits and other states (a child), or nullptr.
    virtual eng::Sprite* getSpriteAnimation() const { return _spriteAnimation; }
    virtual void setSpriteAnimation(eng::Sprite* sprite) { _spriteAnimation = sprite; }
    virtual int getPuntiEsperienza() const { return _puntiEsperienza; }
    virtual void setPuntiEsperienza(int points) { _puntiEsperienza = points; }
    virtual int getPuntiEnergia() const { return _puntiEnergia; }
    virtual void setPuntiEnergia(int points) { _puntiEnergia = points; }
    virtual int getCountUscite() const { return _countUscite; }
    virtual void setCountUscite(int count) { _countUscite = count; }
    virtual int getMaxUscite() const { return _maxUscite; }
    virtual void setMaxUscite(int count) { _maxUscite = count; }
    virtual int getNumRiga() const { return _numRiga; }
    virtual void setNumRiga(int row) { _numRiga = row; }
    virtual bool getClicked() const { return _clicked; }
    virtual void setClicked(bool clicked) { _clicked = clicked; }
    virtual int getPersonaggioType() const { return _personaggioType; }
    virtual void setPersonaggioType(int type) { _personaggioType = type; }
    virtual int getResistenza() const { return _resistenza; }
    virtual void setResistenza(int hits) { _resistenza = hits; }

  private:
    std::string _imageFile;
    std::string _animationFile;
    eng::Vec2 _startPosition{0, 0};
    eng::Sprite* _spriteAnimation = nullptr; // a child
    int _puntiEsperienza = 0;
    int _puntiEnergia = 0;
    int _countUscite = 0;
    int _maxUscite = 0;
    int _numRiga = 0;
    bool _locked = false;
    bool _clicked = false;
    int _personaggioType = 0;
    int _resistenza = 0;
};

} // namespace capecrew
