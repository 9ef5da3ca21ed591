/*
 * Builds the box once in init, then drives it with actions: onEnter slides the panel in, a timer
 * on the box leads to timeoutStep, and runCloseAnimationAndRemove slides the panel out and removes
 * the box. The buttons, the managed back key and the timer share that one close, which _closing
 * lets through a single time. _boxSize holds the panel's unscaled size; code that changes it must
 * also resize the panel and place the label again. Callbacks may drop the box in the middle of a
 * step, so the methods that call them hold a reference first.
 */
#include "NUVRO/NUVRO_MessageBox.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/NineSliceSprite.h"

namespace {
// Also stands for the height of one text line when init grows the panel.
constexpr float kFontSize = 36;
constexpr float kLabelWidthShare = 0.85f;
constexpr float kButtonGap = 36;
constexpr float kEntranceSeconds = 1.0f;
constexpr float kEntrancePeriod = 0.4f;
constexpr float kCloseSeconds = 0.3f;
// With so long a period the elastic curve covers only a small part of one wave, so the panel
// speeds away without bouncing.
constexpr float kClosePeriod = 10.0f;
constexpr float kShakeDrop = 48;
constexpr float kShakeDownSeconds = 0.1f;
constexpr float kShakeBackSeconds = 0.8f;
constexpr int kSecondMessageSeconds = 4;
constexpr const char* kOkButton = "btnok.png";
constexpr const char* kSoundIn = "in.mp3";
constexpr const char* kSoundOut = "out.mp3";

void playEffect(const char* file) {
    NUVRO_AudioEngine::sharedInstance()->playEffect(file);
}
} // namespace

NUVRO_MessageBox* NUVRO_MessageBox::create(const std::string& text,
                                           const std::string& backgroundFile, float sizePercent,
                                           const std::string& yesFile, const std::string& noFile,
                                           float textXPercent, float textYPercent, bool /*flag*/) {
    // The fields are filled before init, which reads them to load the pictures and lay out the
    // text. A box whose init fails is not yet autoreleased, so it is deleted here.
    auto* box = new NUVRO_MessageBox();
    box->_text = text;
    box->_backgroundFile = backgroundFile;
    box->_sizePercent = sizePercent;
    box->_yesFile = yesFile;
    box->_noFile = noFile;
    box->_textXPercent = textXPercent;
    box->_textYPercent = textYPercent;
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

NUVRO_MessageBox* NUVRO_MessageBox::create(const std::string& text,
                                           const std::string& backgroundFile, float sizePercent,
                                           const std::string& yesFile, const std::string& noFile) {
    return create(text, backgroundFile, sizePercent, yesFile, noFile, 50, 50, false);
}

NUVRO_MessageBox* NUVRO_MessageBox::create(const std::string& text,
                                           const std::string& backgroundFile, float sizePercent) {
    // The empty file names make init skip layOutButtons.
    return create(text, backgroundFile, sizePercent, "", "", 50, 50, false);
}

NUVRO_MessageBox* NUVRO_MessageBox::create(const std::string& text,
                                           const std::string& backgroundFile, float sizePercent,
                                           float textXPercent, float textYPercent) {
    return create(text, backgroundFile, sizePercent, "", "", textXPercent, textYPercent, false);
}

NUVRO_MessageBox::NUVRO_MessageBox() = default;

// --- Building ---------------------------------------------------------------------

bool NUVRO_MessageBox::init() {
    if (!NUVRO_Layer::init()) return false;
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    setTag(kTag);
    setManageKeyBack(false);
    setClosePanelNeeded(false);
    _timeoutMessage.clear();
    setContentSize(getScreenSize());
    addBackdrop(255);

    _panel = eng::NineSliceSprite::create(_backgroundFile);
    if (!_panel) return false;
    _panel->setPosition(eng::Vec2{0, 0});
    // Measured before the panel is scaled. The label and buttons are laid out in these unscaled
    // units and, as children of the panel, scale with it.
    _boxSize = _panel->getContentSize();
    // A panel 400 wide gives the text 340.
    const float labelWidth = kLabelWidthShare * _panel->getBoundingBox().size.width;
    _label = NUVRO_LabelTTF::create(_text, standardFont(), kFontSize, true, {labelWidth, 0},
                                    eng::TextHAlignment::Center);
    if (!_label) {
        ENG_LOGE("message box: no label for \"%s\"", _text.c_str());
        return false;
    }
    _label->setColor(eng::Color3B::white());
    // The picture's own height already counts one line of kFontSize, so only the excess is added:
    // a panel 300 high with a label 108 high becomes 372.
    _boxSize.height += _label->getContentSize().height - kFontSize;
    _panel->setContentSize(_boxSize);
    placeLabel();
    _panel->addChild(_label);
    // Has to follow the label, because the button row is placed from the label's height and
    // offset.
    if (!_yesFile.empty() && !layOutButtons(_yesFile, _noFile)) return false;

    const eng::Vec2 middle = getscreenMiddle();
    // On a 640 x 960 screen the panel travels from (320, -960) to (320, 480), straight up.
    _outsidePoint = {middle.x, -getScreenSize().height};
    _insidePoint = middle;
    // The layout above changes only the height, so the width ratio still holds: 80 percent of a
    // 640 wide screen and a 400 wide panel give 512 / 400 = 1.28.
    _panel->setScale(_sizePercent / 100.0f * getScreenSize().width /
                     _panel->getContentSize().width);
    addChild(_panel);
    return true;
}

// Turns the text percentages into a point of the current _boxSize, so it must run again after a
// change of size. At 50 percent a 400 high box puts the label at 200 plus the font's vertical
// offset.
void NUVRO_MessageBox::placeLabel() {
    _label->setPosition(eng::Vec2{_textXPercent / 100.0f * _boxSize.width,
                                  _textYPercent / 100.0f * _boxSize.height + _label->getVOffset()});
}

// Grows the panel by one button height, lifts the text and hangs the row below it. A 300 high box
// with a 100 high button becomes 400; at 50 percent, without font offset, the label goes to 200 +
// 50 + 18 = 268. If the label is 72 high, the row lies at 268 - 36 - 50 - 36 = 146, which leaves
// kButtonGap between text and button.
bool NUVRO_MessageBox::layOutButtons(const std::string& yesFile, const std::string& noFile) {
    _yesButton = NUVRO_Button::create(yesFile);
    if (!_yesButton) return false;
    const float yesHeight = _yesButton->getContentSize().height;
    _boxSize.height += yesHeight;
    _panel->setContentSize(_boxSize);
    const float labelY = _textYPercent / 100.0f * _boxSize.height + 0.5f * yesHeight +
                         kButtonGap * 0.5f + _label->getVOffset();
    _label->setPositionY(labelY);
    const float rowY =
        labelY - 0.5f * _label->getContentSize().height - 0.5f * yesHeight - kButtonGap;
    _yesButton->setPosition(eng::Vec2{0.5f * _boxSize.width, rowY});
    _yesButton->setSelectorRelease(this, &NUVRO_MessageBox::onBtnYesClick);
    _panel->addChild(_yesButton);
    if (noFile.empty()) return true;
    _noButton = NUVRO_Button::create(noFile);
    if (!_noButton) return false;
    _noButton->setPosition(eng::Vec2{0.28f * _boxSize.width, rowY});
    _noButton->setSelectorRelease(this, &NUVRO_MessageBox::onBtnNoClick);
    _panel->addChild(_noButton);
    // With two buttons, yes leaves the centre to mirror no: both stand 0.22 of the width from the
    // middle.
    _yesButton->setPositionX(0.72f * _boxSize.width);
    return true;
}

// Changes the text only. A caller whose new text has another height must resize the panel and
// place the label itself, as timeoutStep does.
void NUVRO_MessageBox::setMessage(const std::string& text) {
    _text = text;
    if (_label) _label->setString(text);
}

// --- Stage ------------------------------------------------------------------------

void NUVRO_MessageBox::onEnter() {
    NUVRO_Layer::onEnter();
    // Set on every entry, so a box that is put on stage again also slides in from below.
    _panel->setPosition(_outsidePoint);
    playEffect(kSoundIn);
    _panel->runAction(eng::EaseElasticOut::create(
        eng::MoveTo::create(kEntranceSeconds, _insidePoint), kEntrancePeriod));
    // Back belongs to the box alone while it is up. onExit reverses both calls, so the two methods
    // must stay matched.
    setKeyBackButtonEnabled(true);
    setParentKeyBackEnabled(false);
    eng::NotificationCenter::getInstance().postNotification(kNotifyDisablePropagateEvent, this);
}

void NUVRO_MessageBox::onExit() {
    setKeyBackButtonEnabled(false);
    setParentKeyBackEnabled(true);
    NUVRO_Layer::onExit();
}

bool NUVRO_MessageBox::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}

void NUVRO_MessageBox::onKeyReleased(eng::KeyCode key, eng::Event*) {
    // init turns _manageKeyBack off, so back does nothing here until a caller turns it on.
    if (key != eng::KeyCode::Back || !_manageKeyBack) return;
    if (_panel->getNumberOfRunningActions() > 0) return; // still arriving or leaving
    onBtnNoClick(nullptr);
}

// --- Answers and closing ----------------------------------------------------------

void NUVRO_MessageBox::onBtnYesClick(eng::Ref*) {
    // The callback may release the last other reference to the box, and the close still needs it.
    // If the callback closes the box itself, the second close returns at once.
    eng::RefPtr<NUVRO_MessageBox> keep(this);
    _onYes(this);
    runCloseAnimationAndRemove();
}

void NUVRO_MessageBox::onBtnNoClick(eng::Ref*) {
    eng::RefPtr<NUVRO_MessageBox> keep(this);
    _onNo(this);
    runCloseAnimationAndRemove();
}

void NUVRO_MessageBox::runCloseAnimationAndRemove() {
    // One close only: a button, the back key and the timer may all ask for it.
    if (_closing) return;
    // Set before the callbacks below, so that a close callback which asks for the close again does
    // not recurse.
    _closing = true;
    eng::RefPtr<NUVRO_MessageBox> keep(this);
    stopActionByTag(kAutoCloseActionTag);
    // The slide takes 0.3 s, and a tap during it would otherwise give a second answer.
    for (const auto& child : _panel->getChildren())
        if (auto* button = dynamic_cast<NUVRO_Button*>(child.get())) button->setEnabled(false);
    playEffect(kSoundOut);
    _onClose(this);
    // The callback may have taken the box (or its layer) off the stage: then there is
    // nothing left to slide away.
    if (!isRunning()) return;
    // Ends an entrance or shake that is still running, since it would move the panel against the
    // slide.
    _panel->stopAllActions();
    _panel->runAction(eng::Sequence::create(
        eng::EaseElasticIn::create(eng::MoveTo::create(kCloseSeconds, _outsidePoint), kClosePeriod),
        eng::CallFunc::create([this] { removeFromParent(); })));
}

// --- Auto-close -------------------------------------------------------------------

void NUVRO_MessageBox::setAutoCloseDelay(int seconds, const std::string& message, bool okButton) {
    // okButton matters only with a message: timeoutStep closes at once when the message is empty.
    // The new yes file is not shown now, but is read when timeoutStep lays out the second message.
    _timeoutMessage = message;
    _okAfterTimeout = okButton;
    if (okButton) _yesFile = kOkButton;
    // A new delay replaces the pending one; two timers would run timeoutStep twice.
    stopActionByTag(kAutoCloseActionTag);
    eng::Action* timer =
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(seconds)),
                              eng::CallFunc::create(this, &NUVRO_MessageBox::timeoutStep));
    timer->setTag(kAutoCloseActionTag);
    // The timer runs on the box, not on the panel, so stopping the panel's actions for a shake
    // leaves it alone.
    runAction(timer);
}

void NUVRO_MessageBox::timeoutStep() {
    if (_closing) return;
    if (_timeoutMessage.empty()) {
        runCloseAnimationAndRemove();
        return;
    }
    eng::RefPtr<NUVRO_MessageBox> keep(this);
    // Called while the first message is still shown. A setMessage from this callback is
    // overwritten below.
    _onTimeout(this);
    if (_closing) return; // the time-out callback closed the box
    playEffect(kSoundIn);
    _panel->stopAllActions();
    _panel->runAction(eng::Sequence::create(
        eng::MoveTo::create(kShakeDownSeconds, _insidePoint + eng::Vec2{0, -kShakeDrop}),
        eng::EaseElasticOut::create(eng::MoveTo::create(kShakeBackSeconds, _insidePoint),
                                    kEntrancePeriod)));
    // The text changes first, because the new height is computed from the new label.
    setMessage(_timeoutMessage);
    _timeoutMessage.clear();
    // Half of the old panel height stays as a frame: a 300 high panel and a label 80 high give 150
    // + 80 = 230.
    _boxSize = {_boxSize.width,
                0.5f * _panel->getContentSize().height + _label->getContentSize().height};
    _panel->setContentSize(_boxSize);
    placeLabel();
    if (!_okAfterTimeout) {
        // The empty message makes the next timeoutStep close the box.
        setAutoCloseDelay(kSecondMessageSeconds, "", false);
        return;
    }
    // The second message waits for its OK button instead of a second timer.
    for (NUVRO_Button* old : {_yesButton, _noButton})
        if (old) old->removeFromParent();
    // These pointers do not own the buttons, so they are cleared once the buttons have left the
    // panel.
    _yesButton = _noButton = nullptr;
    // If the OK picture cannot be loaded there is no button to press, so the timer closes the box
    // after all.
    if (!layOutButtons(_yesFile, "")) setAutoCloseDelay(kSecondMessageSeconds, "", false);
}
