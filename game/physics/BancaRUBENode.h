#pragma once
// The bank's physics scene: "Banca.json" with its twelve pieces of loot
// (four money bags, four bombs, four sticks of dynamite, all waiting
// switched off and transparent), a wall at the lowest fifth of the right
// edge that holds the train back, and a floor along the bottom. The game
// adds belts and wagons. The world is stepped fps times per simulated second,
// one step per frame; fingers grab nothing and nothing zooms.

#include "game/physics/RefurtivaRube.h"
#include "game/physics/RulloRube.h"
#include "game/physics/VagoneRube.h"
#include "game/physics/b2dRUBENode.h"

#include <string>
#include <vector>

namespace capecrew {

class BancaRUBENode : public b2dRUBENode {
  public:
    static constexpr const char* kSceneFile = "Banca.json";
    static constexpr const char* kBelt = "banca_nastroTrasportatore.png";
    static constexpr const char* kThiefOverlay = "banca_carrello_ladro_2.png";
    static constexpr float kBeltSpeed = 0.8f;
    static constexpr float kLootGravityScale = 4.5f;
    static constexpr float kLootDamping = 9.0f;

    /// Returns an autoreleased node without a world, or nullptr.
    static BancaRUBENode* create();
    BancaRUBENode();

    /// "Banca.json".
    std::string getFilename() override;
    /// Makes the pictures, picks the loot out of the scene and adds the wall and the floor.
    void afterLoadProcessing(eng::RubeScene& scene) override;
    /// Forgets loot, walls, belts and wagons along with the world.
    void clear() override;
    /// One world step of 1/fps s, whatever the frame took; then the pictures follow.
    void update(float dt) override;
    /// Fingers grab nothing here.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    /// No pinch zoom.
    bool allowPinchZoom() override;

    /// A belt centred at the page point (x, y) with half size (w, h) in world units, a
    /// child of the node; nullptr without a world or its picture.
    RulloRube* createRullo(float x, float y, float w, float h);
    /// A wagon of kind tipo at the page point (x, y), percent % of the window wide, with
    /// its back picture behind the loot; nullptr without a world or its pictures.
    VagoneRube* createVagone(VagoneRube::EnTipoVagone tipo, const std::string& frontFile,
                             const std::string& backFile, float x, float y, float percent);

    /// Draws every piece of loot height points tall on screen, its body grown or shrunk
    /// with its picture so that it still rests, rides and falls as it is drawn.
    void sizeLoot(float height);

    virtual float getFps() const { return _fps; }
    virtual void setFps(float fps) { _fps = fps; }
    /// The loot in scene order (bags, bombs, dynamite); children, not retained here.
    const std::vector<RefurtivaRube*>& getRefurtive() const { return _refurtive; }
    const std::vector<RulloRube*>& getRulli() const { return _rulli; }
    const std::vector<VagoneRube*>& getVagoni() const { return _vagoni; }
    b2Body* getMuroDestro() const { return _muroDestro; }
    b2Body* getPavimento() const { return _pavimento; }

    /// The body and image names of loot kind tipo, number n (1 ... 4).
    static std::string lootBodyName(RefurtivaRube::EnTipoRefurtiva tipo, int n);
    static std::string lootImageName(RefurtivaRube::EnTipoRefurtiva tipo, int n);

  private:
    void addLoot(eng::RubeScene& scene);
    /// A static box of half extents (hx, hy) world units at the view point at.
    b2Body* addWall(eng::Vec2 at, float hx, float hy);

    eng::Size _windowSize;
    std::vector<RefurtivaRube*> _refurtive;
    b2Body* _muroDestro = nullptr;
    b2Body* _pavimento = nullptr;
    std::vector<RulloRube*> _rulli;
    std::vector<VagoneRube*> _vagoni;
    float _fps = 60;
};

} // namespace capecrew
