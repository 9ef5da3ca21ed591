#pragma once
// The prison hammer game: characters rise out of the holes of a prison wall
// and the child taps them with a hammer. Good characters give points; a good
// one that sinks back unhit, or a bomb or missile that is hit, costs one of
// five lives. Every second the game gets a little faster, more characters
// come out and more bombs join the bag.

#include "engine/core/RefPtr.h"
#include "game/minigames/MiniGameLayer.h"

#include <vector>

namespace eng {
class Action;
class ClippingNode;
class Sprite;
} // namespace eng

namespace capecrew {

class PrigionePageLayer : public MiniGameLayer {
  public:
    /// Kinds of character: three good ones, a bomb and a missile.
    enum Kinds {
        KIND_GOOD_1 = 0,
        KIND_GOOD_2 = 1,
        KIND_GOOD_3 = 2,
        KIND_BOMB = 6,
        KIND_MISSILE = 7
    };
    static constexpr const char* kPositionsFile = "PositionsMartello_9.xml";
    static constexpr const char* kBackground = "Prigione_bkg.jpg";
    static constexpr const char* kHammer = "Prigione_martello.png";
    static constexpr const char* kLifeIcon = "Fiamme_vita.png";
    static constexpr int kHammerZOrder = 3;
    static constexpr int kLives = 5;
    static constexpr int kCharactersAtStart = 3;

    /// Returns an autoreleased, initialised page, or nullptr.
    static PrigionePageLayer* create();
    ~PrigionePageLayer() override;
    bool init() override;

    void initPersonaggiData() override;
    /// A character was tapped: a hit when it is mostly out of its hole.
    void personaggioClick(eng::Ref* sender) override;
    /// Draws a character and sends it up out of a free hole.
    Personaggio* startPersonaggioOutput() override;
    /// A character is back in its hole: an unhit good one costs a life.
    void endPersonaggioOutput(Personaggio* character) override;
    void timerDifficultyTick(float seconds) override;
    /// A new game, with the rotating zoom.
    void restartButtonGameOverPanel(eng::Ref* sender) override;
    /// Every tap below the strip swings the hammer; the characters still get the touch.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// Inverts the character's locked flag.
    void lock_unlockPersonaggio(Personaggio* character);

    /// The hole scale for a window: a share of the width over the first hole's width.
    static float holeShare(eng::Size window);

    eng::Sprite* getMartello() const { return martello; }
    const std::vector<eng::ClippingNode*>& getBuchi() const { return buchi; }
    float getAttesaMax() const { return attesaMax; }
    float getPermanenza() const { return permanenza; }
    float getTempoSalita() const { return tempoSalita; }
    float getTempoDiscesa() const { return tempoDiscesa; }
    int getNumBombe() const { return numBombe; }
    int getNumPersonaggi() const { return numPersonaggi; }
    /// The hole a character is in, or nullptr.
    eng::ClippingNode* holeOf(const Personaggio* character) const;

  private:
    void buildHammer();
    void buildHoles();
    eng::ClippingNode* holeAt(eng::Vec2 screenPoint) const;
    /// The height and width of a hole's mask picture.
    static eng::Size holeSize(const eng::ClippingNode* hole);

    eng::Sprite* martello = nullptr; // a child of the page
    eng::RefPtr<eng::Action> azioneMartello;
    std::vector<eng::ClippingNode*> buchi; // children of the page
    float attesaMax = 4.0f;
    float permanenza = 1.0f;
    float tempoSalita = 1.5f;
    float tempoDiscesa = 1.5f;
    int numBombe = 1;
    int maxBombe = 3;
    int periodoBombe = 25;
    int periodoPersonaggi = 16;
    float decrPermanenza = 0.015f;
    float decrSalita = 0.005f;
    float decrDiscesa = 0.005f;
    float _holeScale = 1;
};

} // namespace capecrew
