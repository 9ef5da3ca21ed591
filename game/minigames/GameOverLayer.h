#pragma once
// The score panel that closes every mini-game: it counts the score up from
// 0, then celebrates with applause, a pulsing score and either the new-record
// badge with a fanfare or the previous best. Without the count (objectives
// mode) it shows the "perfect" banner. Its back and repeat buttons wake up
// 1.5 s after it is made.

#include "NUVRO/NUVRO_PanelLayer.h"
#include "NUVRO/NUVRO_Selector.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace eng {
class Label;
class Sprite;
} // namespace eng
class NUVRO_Button;

namespace capecrew {

class GameOverLayer : public NUVRO_PanelLayer {
  public:
    static constexpr const char* kBackButton = "PopUp_Score_btn_back_blu.png";
    static constexpr const char* kRepeatButton = "PopUp_Score_btn_repeat.png";
    static constexpr const char* kNewRecordBadge = "PopUp_Score_NewRecord.png";
    /// The badge's size once grown, so that it fits between the score box and the banner.
    static constexpr float kNewRecordBadgeScale = 0.7f;
    /// Seconds before the count starts and before the buttons wake up.
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kButtonsDelay = 1.5f;
    /// Seconds between two steps of the count.
    static constexpr float kCountStep = 0.01f;
    static constexpr const char* kCountTimer = "startPunteggioAnim";

    /// Returns an autoreleased panel of a picture sizePercent of the window wide that counts
    /// the score when animate is set, or nullptr when the picture is missing.
    static GameOverLayer* create(const std::string& backgroundFile, float sizePercent,
                                 bool animate);
    bool init() override;
    /// The back key works as the back button (once the buttons are awake): closing the panel
    /// alone would leave the child on a paused game with nothing to press.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// Called (with no sender) by the back and repeat buttons.
    void setSelectorReleaseBackButton(NUVRO_Selector selector) { _onBack = std::move(selector); }
    void setSelectorReleaseRestartButton(NUVRO_Selector selector) {
        _onRestart = std::move(selector);
    }
    template <class T, class U>
    void setSelectorReleaseBackButton(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorReleaseBackButton(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setSelectorReleaseRestartButton(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorReleaseRestartButton(NUVRO_Selector(target, method));
    }

    /// Back: the back selector; the panel stays.
    void backButtonClick(eng::Ref* sender);
    /// Repeat: the repeat selector, then the panel closes and goes.
    void restartButtonClick(eng::Ref* sender);
    /// One step of the count; the last one ends it.
    void startPunteggioAnim();
    /// The celebration after the count.
    void endPunteggioAnim();
    /// Both buttons take presses.
    void enableButtons();

    /// Points the tracked "Record" event needs for a mini-game id.
    static int trackingThreshold(int miniGameId);
    /// The next shown value of a count from counted towards total.
    static int nextCount(int counted, int total);

    virtual int getPunteggioTotale() const { return _punteggioTotale; }
    virtual void setPunteggioTotale(int score) { _punteggioTotale = score; }
    virtual bool getIsRecord() const { return _isRecord; }
    virtual void setIsRecord(bool record) { _isRecord = record; }
    virtual int getRecordValue() const { return _recordValue; }
    virtual void setRecordValue(int value) { _recordValue = value; }
    virtual int getIdMiniGame() const { return _idMiniGame; }
    virtual void setIdMiniGame(int id) { _idMiniGame = id; }

    eng::Sprite* getPanelImage() const { return _panelImage; }
    NUVRO_Button* getBackButton() const { return _backButton; }
    NUVRO_Button* getRepeatButton() const { return _repeatButton; }
    eng::Label* getScoreLabel() const { return _scoreLabel; }
    eng::Label* getRecordLabel() const { return _recordLabel; }
    eng::Sprite* getNewRecordBadge() const { return _newRecordBadge; }
    eng::Sprite* getPerfectPicture() const { return _perfect; }
    int getCountedScore() const { return _countedScore; }

  private:
    GameOverLayer(std::string backgroundFile, float sizePercent, bool animate);
    /// A disabled button of the panel picture at a point of it, or nullptr.
    NUVRO_Button* addButton(const char* file, eng::Vec2 place,
                            void (GameOverLayer::*onRelease)(eng::Ref*));
    /// A label of the panel picture at a point of it, scaled to 0 when hidden, or nullptr.
    eng::Label* addLabel(float size, eng::TextHAlignment align, eng::Color3B colour,
                         eng::Vec2 place, bool hidden);
    void trackRecord();
    void waitForNextStep();

    std::string _backgroundFile;
    eng::Sprite* _panelImage = nullptr; // children of the layer or of the picture
    NUVRO_Button* _backButton = nullptr;
    NUVRO_Button* _repeatButton = nullptr;
    eng::Label* _scoreLabel = nullptr;
    eng::Label* _recordLabel = nullptr;
    eng::Sprite* _newRecordBadge = nullptr;
    eng::Sprite* _perfect = nullptr;
    int _countedScore = 0;
    unsigned _lastStepFrame = 0;
    bool _buttonsAwake = false;
    float _sinceStep = 0;
    bool _animate = true;
    float _sizePercent = 90;
    eng::Vec2 _centre, _outside;
    NUVRO_Selector _onBack, _onRestart;
    int _punteggioTotale = 0;
    bool _isRecord = false;
    int _recordValue = 0;
    int _idMiniGame = 0;
};

} // namespace capecrew
