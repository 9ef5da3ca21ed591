#pragma once
// A bare mini-game for tests of the framework: it takes its mode and lives
// from the test, fills its bag with two kinds of robber and counts the
// framework's calls into it.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/Scene.h"
#include "game/minigames/MiniGameLayer.h"
#include "game/shell/GameManager.h"

#include <memory>

namespace capecrew::test {

class ProbeGame : public MiniGameLayer {
  public:
    int refills = 0;
    int restarts = 0;

    /// A page in mode with lives (and the prison's pictures for its strip); nullptr on failure.
    static ProbeGame* make(int mode, int lives, bool difficulty = false) {
        GameManager::sharedInstance()->setModalitaMiniGioco(mode);
        GameManager::sharedInstance()->setIDMiniGioco(ID_PRIGIONE);
        auto* game = new ProbeGame();
        game->setVite(lives);
        game->setIncrementalDifficulty(difficulty);
        game->setFileBackButton("Prigione_btn.png");
        game->setFileBar("Prigione_barra_vuota.png");
        game->setFileBarBase("Prigione_barra_base.png");
        game->setFileBarInternal("Prigione_barra_piena.png");
        if (!game->init()) {
            delete game;
            return nullptr;
        }
        game->autorelease();
        return game;
    }
    /// The page alone in a new scene, without an entrance.
    eng::Scene* scene() { return NUVRO_PageLayer::sceneWithPage(this, false); }

    void initPersonaggiData() override {
        ++refills;
        personaggiData.push_back(std::make_unique<PersonaggioData>(
            0, "Prigione_char_01_smile.png", "Prigione_char_01_hit.png", 5.9f, -2.5f, 3));
        personaggiData.push_back(
            std::make_unique<PersonaggioData>(6, "Prigione_bomba.png", "esplosione.png", 0, 0, 1));
    }
    void restartButtonGameOverPanel(eng::Ref*) override { ++restarts; }

    using MiniGameLayer::personaggi;
    using MiniGameLayer::personaggiData;
    using MiniGameLayer::posizioni;
    using MiniGameLayer::sfondo;
    void loseLife() { countLostLife(); }
};

} // namespace capecrew::test
