#pragma once
// A modal message: a text on a stretchable picture with no button, one
// ("yes") or two ("yes" and "no"), dropping in from below with a bounce. It
// takes every touch and the back key while it is up, and can close itself
// after a delay, optionally showing a second message first. The box keeps
// copies of the texts and file names it is given.

#include "NUVRO/NUVRO_Layer.h"
#include "NUVRO/NUVRO_Selector.h"

#include <string>

namespace eng {
class NineSliceSprite;
}
class NUVRO_Button;
class NUVRO_LabelTTF;

class NUVRO_MessageBox : public NUVRO_Layer {
  public:
    /// The box's tag after initialisation.
    static constexpr int kTag = 8416;
    /// Tag of the auto-close timer (an action on the box).
    static constexpr int kAutoCloseActionTag = 8417;

    /// The full form: text centred at (textXPercent, textYPercent) of the box, a box
    /// sizePercent of the window wide, buttons from yesFile and noFile ("" for none; a no
    /// button only comes with a yes button). The last flag has no effect. Returns an
    /// autoreleased box or nullptr when a picture or the font cannot be loaded.
    static NUVRO_MessageBox* create(const std::string& text, const std::string& backgroundFile,
                                    float sizePercent, const std::string& yesFile,
                                    const std::string& noFile, float textXPercent,
                                    float textYPercent, bool flag);
    static NUVRO_MessageBox* create(const std::string& text, const std::string& backgroundFile,
                                    float sizePercent, const std::string& yesFile,
                                    const std::string& noFile);
    /// Without buttons.
    static NUVRO_MessageBox* create(const std::string& text, const std::string& backgroundFile,
                                    float sizePercent);
    static NUVRO_MessageBox* create(const std::string& text, const std::string& backgroundFile,
                                    float sizePercent, float textXPercent, float textYPercent);

    NUVRO_MessageBox();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Claims every touch: nothing below the box is touched while it is up.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// The back key is "no" once the box has settled, when ManageKeyBack is set.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// The yes button: the yes callback, then the close.
    virtual void onBtnYesClick(eng::Ref* sender);
    /// The no button and the managed back key: the no callback, then the close.
    virtual void onBtnNoClick(eng::Ref* sender);
    /// Disables the buttons, calls the close callback at once and slides the box away
    /// (it then removes itself). A second call does nothing.
    void runCloseAnimationAndRemove();

    /// Closes the box after seconds; with a message ("" for none) the box first shows it,
    /// then closes 4 s later, or waits for an OK button when okButton is set.
    void setAutoCloseDelay(int seconds, const std::string& message, bool okButton);
    /// Replaces the text shown.
    void setMessage(const std::string& text);

    // Callbacks, each called with the box as sender; the targets are not retained.
    void setYesButtonPressedSelector(NUVRO_Selector selector) { _onYes = std::move(selector); }
    void setNoButtonPressedSelector(NUVRO_Selector selector) { _onNo = std::move(selector); }
    void setTimeoutSelector(NUVRO_Selector selector) { _onTimeout = std::move(selector); }
    void setClosePanelSelector(NUVRO_Selector selector) { _onClose = std::move(selector); }
    template <class T, class U>
    void setYesButtonPressedSelector(T* target, void (U::*method)(eng::Ref*)) {
        setYesButtonPressedSelector(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setNoButtonPressedSelector(T* target, void (U::*method)(eng::Ref*)) {
        setNoButtonPressedSelector(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setTimeoutSelector(T* target, void (U::*method)(eng::Ref*)) {
        setTimeoutSelector(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setClosePanelSelector(T* target, void (U::*method)(eng::Ref*)) {
        setClosePanelSelector(NUVRO_Selector(target, method));
    }

    virtual bool getClosePanelNeeded() const { return _closePanelNeeded; }
    virtual void setClosePanelNeeded(bool needed) { _closePanelNeeded = needed; }
    virtual bool getManageKeyBack() const { return _manageKeyBack; }
    virtual void setManageKeyBack(bool manage) { _manageKeyBack = manage; }

    eng::NineSliceSprite* getPanel() const { return _panel; }
    NUVRO_LabelTTF* getLabel() const { return _label; }
    NUVRO_Button* getYesButton() const { return _yesButton; }
    NUVRO_Button* getNoButton() const { return _noButton; }
    const std::string& getText() const { return _text; }
    eng::Vec2 getInsidePoint() const { return _insidePoint; }
    eng::Vec2 getOutsidePoint() const { return _outsidePoint; }
    bool isClosing() const { return _closing; }

  private:
    void placeLabel();
    /// Adds the yes button (and the no button) under the text and grows the box.
    bool layOutButtons(const std::string& yesFile, const std::string& noFile);
    void timeoutStep();

    std::string _text;
    std::string _backgroundFile;
    std::string _yesFile, _noFile;
    float _sizePercent = 0;
    float _textXPercent = 50, _textYPercent = 50;
    eng::NineSliceSprite* _panel = nullptr; // children of the box
    NUVRO_LabelTTF* _label = nullptr;
    NUVRO_Button* _yesButton = nullptr;
    NUVRO_Button* _noButton = nullptr;
    eng::Size _boxSize;
    eng::Vec2 _insidePoint, _outsidePoint;
    NUVRO_Selector _onYes, _onNo, _onTimeout, _onClose;
    std::string _timeoutMessage;
    bool _okAfterTimeout = false;
    bool _closePanelNeeded = false;
    bool _manageKeyBack = false;
    bool _closing = false;
};
