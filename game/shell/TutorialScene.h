#pragma once
// The tutorial shown once before the first identikit challenge: a hand taps
// through pre-drawn pictures of the lab, drags five costume pieces onto the
// hero and ends on the finished hero with fanfare and a "next" arrow. A tap
// starts it, the skip button leaves at any time, the end leads to the lab.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"

#include <string>

namespace eng {
class Animation;
class FiniteTimeAction;
class Sprite;
} // namespace eng

class NUVRO_Button;

namespace capecrew {

/// The parameters of one scripted step, carried by value to its delayed call.
struct dataTutorial {
    eng::Vec2 puntoInizio; // start point (world)
    eng::Vec2 puntoFine;   // end point (world)
    std::string file;      // costume picture or sound
    float scala = 100;     // scale, percent
    int pagina = 0;        // screenshot number
    bool fade = false;     // the screenshot fades in over the previous one
    bool fadeMano = false; // the hand fades out meanwhile
};

class TutorialScene : public NUVRO_PageLayer {
  public:
    /// Tag of the screenshot shown (replaced by the next one).
    static constexpr int kTagPage = 987;
    static constexpr int kZOrderFront = 90;
    /// Screenshots are this many pixels high; script points count y from their top.
    static constexpr float kPageHeight = 683;
    static constexpr int kLastPage = 14;
    static constexpr const char* kHandSheet = "tutorial_hand_click.plist";
    static constexpr const char* kHandAnimations = "click_animation.plist";

    /// A new engine scene (autoreleased) holding a new tutorial page, or nullptr.
    static eng::Scene* scene();
    /// Returns an autoreleased page, or nullptr when it cannot start.
    static TutorialScene* create();
    ~TutorialScene() override;
    bool init() override;

    /// Start button, next arrow and taps: starts the demonstration, or leaves for the lab.
    void nextScene(eng::Ref* sender);
    /// Skip button: to the lab at once.
    void skipScene(eng::Ref* sender);
    /// Back key: the tutorial shows again before the next challenge; then back to the hub.
    void onBtnBackClick(eng::Ref* sender) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    /// Shows screenshot n in place of the current one.
    void loadPage(int n);
    /// Shows screenshot n fading in over the current one.
    void loadPageFade(int n);

    /// Where a script point (pixels of a screenshot, y down from its top) lies on the page.
    eng::Vec2 scriptPoint(float x, float y) const;

    // What tests and screenshots look at.
    bool getTutorialIniziato() const { return tutorialIniziato; }
    bool getTutorialFinito() const { return tutorialFinito; }
    float getPercentualePagina() const { return percentualePagina; }
    float getRotazionePagina() const { return rotazionePagina; }
    eng::Vec2 getPosizionePagina() const { return posizionePagina; }
    eng::Sprite* getPagina() const { return pagina; }
    /// The screenshot number last shown.
    int getPaginaCorrente() const { return paginaCorrente; }
    eng::Sprite* getMano() const { return mano; }
    NUVRO_Button* getBtnNext() const { return btnNext; }
    NUVRO_Button* getBtnTutorial() const { return btnTutorial; }
    NUVRO_Button* getBtnSkip() const { return btnSkip; }

    /// Width of a screenshot (percent of the window width) and its tilt (degrees) for a window.
    static void pageLayout(eng::Size window, float& percent, float& degrees);

  private:
    void addBackground();
    void addShadow();
    void addButtons();
    bool addHand();
    /// A screenshot sprite at its place, or nullptr (logged) when its picture is missing.
    eng::Sprite* makePage(int n);
    void startDemonstration();
    void runPageStep(const dataTutorial& step);
    eng::FiniteTimeAction* openPage(int n, eng::Vec2 point, float seconds);
    eng::FiniteTimeAction* putOnPiece(const std::string& picture, int n, eng::Vec2 from,
                                      eng::Vec2 to);
    eng::FiniteTimeAction* finalScene();
    eng::FiniteTimeAction* handTap(eng::Animation* animation);
    void showPiece(const dataTutorial& step);
    void heroFliesIn();
    void showBadge();
    void endDemonstration();

    float percentualePagina = 82;
    eng::Vec2 posizionePagina;
    eng::Size dimensionePagina;
    eng::Vec2 centroPagina;
    eng::Sprite* pagina = nullptr; // a child while shown
    NUVRO_Button* btnNext = nullptr;
    NUVRO_Button* btnTutorial = nullptr;
    bool tutorialIniziato = false;
    bool tutorialFinito = false;
    float rotazionePagina = -3.5f;
    eng::Sprite* mano = nullptr;
    eng::RefPtr<eng::Animation> animClick;
    eng::RefPtr<eng::Animation> animClickDown;
    eng::RefPtr<eng::Animation> animClickUp;
    NUVRO_Button* btnSkip = nullptr;
    int paginaCorrente = -1;
};

} // namespace capecrew
