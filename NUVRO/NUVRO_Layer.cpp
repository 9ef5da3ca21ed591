/*
 * Connects a layer to the event dispatcher and keeps the one message box it may show. Listeners
 * are built here with callbacks that capture the layer and call its virtual handlers, so a page
 * reacts by overriding those; the destructor takes the listeners out again. A box made by
 * showMessageBox is both a child of the layer and held in _mbox, and its close event comes back
 * through eventCloseMessageBox, which may remove the layer as well. Set the pass-through flag
 * before enabling single touch, since it is read only at that moment.
 */
#include "NUVRO/NUVRO_Layer.h"

#include "NUVRO/NUVRO_MessageBox.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Sprite.h"

namespace {
constexpr int kMessageBoxZOrder = 103;
constexpr const char* kMessageBoxPicture = "popupmessage.png";
constexpr const char* kMessageBoxOk = "btnok.png";
constexpr float kMessageBoxWidthPercent = 60;
constexpr const char* kBackdropPicture = "ui_bckgrayalpha.png";

eng::EventDispatcher& dispatcher() {
    return *eng::Director::getInstance()->getEventDispatcher();
}
} // namespace

// The middle is derived once, e.g. 960 x 540 for a 1920 x 1080 screen. A later setScreenSize does
// not recompute it, so setscreenMiddle has to be called along with it.
NUVRO_Layer::NUVRO_Layer() {
    _screenSize = eng::Director::getInstance()->getWinSize();
    _screenMiddle = {_screenSize.width * 0.5f, _screenSize.height * 0.5f};
}

// The callbacks hold a bare this, so the dispatcher must drop the listeners before the layer is
// gone.
NUVRO_Layer::~NUVRO_Layer() {
    if (_touchListener) dispatcher().removeEventListener(_touchListener);
    if (_keyListener) dispatcher().removeEventListener(_keyListener);
}

bool NUVRO_Layer::init() {
    if (!Layer::init()) return false;
    setnotPassThrough(true);
    setKeyBackButtonEnabled(true);
    setmbox(nullptr);
    return true;
}

void NUVRO_Layer::registerListener(eng::EventListener* listener, int mode) {
    if (mode == PRIORITY_SCENE_GRAPH)
        dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    else
        dispatcher().addEventListenerWithFixedPriority(listener, -1);
}

// Both touch modes share _touchListener, so the first enable call wins and a later one, of either
// kind or mode, does nothing.
void NUVRO_Layer::enableSingleTouch(int mode) {
    if (_touchListener) return;
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    // Copied into the listener here; changing the flag afterwards leaves an installed listener as
    // it was.
    listener->setSwallowTouches(_notPassThrough);
    registerListener(listener, mode);
    _touchListener = listener;
}

void NUVRO_Layer::enableMultiTouches(int mode) {
    if (_touchListener) return;
    eng::EventListenerTouchAllAtOnce* listener = eng::EventListenerTouchAllAtOnce::create();
    using Touches = const std::vector<eng::Touch*>&;
    listener->onTouchesBegan = [this](Touches t, eng::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](Touches t, eng::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](Touches t, eng::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [this](Touches t, eng::Event* e) { onTouchesCancelled(t, e); };
    registerListener(listener, mode);
    _touchListener = listener;
}

void NUVRO_Layer::setKeyBackButtonEnabled(bool enabled) {
    // Without this test, enabling twice would register a second listener and lose the pointer to
    // the first.
    if (enabled == _keyBackEnabled) return;
    _keyBackEnabled = enabled;
    if (_keyListener) {
        dispatcher().removeEventListener(_keyListener);
        _keyListener = nullptr;
    }
    if (!enabled) return;
    eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](eng::KeyCode key, eng::Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](eng::KeyCode key, eng::Event* e) { onKeyReleased(key, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    _keyListener = listener;
}

eng::Sprite* NUVRO_Layer::addBackdrop(uint8_t opacity) {
    eng::Sprite* backdrop = eng::Sprite::create(kBackdropPicture);
    if (!backdrop) return nullptr;
    const eng::Size picture = backdrop->getContentSize();
    // Each axis is scaled alone, so proportions may change: a 100 x 50 picture on an 800 x 600
    // screen gets factors 8 and 12. An empty picture is left unscaled to avoid dividing by zero.
    if (picture.width > 0 && picture.height > 0) {
        backdrop->setScaleX(_screenSize.width / picture.width);
        backdrop->setScaleY(_screenSize.height / picture.height);
    }
    backdrop->setPosition(_screenMiddle);
    backdrop->setOpacity(opacity);
    addChild(backdrop);
    return backdrop;
}

void NUVRO_Layer::setParentKeyBackEnabled(bool enabled) {
    // The cast gives null for a missing parent as well as for one of another type; both are
    // ignored.
    if (auto* parent = dynamic_cast<NUVRO_Layer*>(getParent()))
        parent->setKeyBackButtonEnabled(enabled);
}

// --- Message boxes ----------------------------------------------------------------

NUVRO_MessageBox* NUVRO_Layer::getmbox() const {
    return _mbox.get();
}

void NUVRO_Layer::setmbox(NUVRO_MessageBox* box) {
    _mbox = box;
}

NUVRO_MessageBox* NUVRO_Layer::showMessageBox(const std::string& text, int seconds,
                                              const std::string& timeoutText, bool closeLayerToo,
                                              bool timeoutFlag, int tag) {
    // The old box goes first, so it is gone even when the new one cannot be built.
    removeMessageBox();
    NUVRO_MessageBox* box = nullptr;
    if (seconds >= 1) {
        box = NUVRO_MessageBox::create(text, kMessageBoxPicture, kMessageBoxWidthPercent);
        if (!box) return nullptr;
        box->setAutoCloseDelay(seconds, timeoutText, timeoutFlag);
        box->setTimeoutSelector(this, &NUVRO_Layer::eventTimeoutMessageBox);
    } else {
        box = NUVRO_MessageBox::create(text, kMessageBoxPicture, kMessageBoxWidthPercent,
                                       kMessageBoxOk, "");
        if (!box) return nullptr;
    }
    box->setClosePanelNeeded(closeLayerToo);
    // The selector points to a virtual method, so a page's override is what gets called.
    box->setClosePanelSelector(this, &NUVRO_Layer::eventCloseMessageBox);
    box->setTag(tag);
    addChild(box, kMessageBoxZOrder);
    setmbox(box);
    return box;
}

void NUVRO_Layer::removeMessageBox() {
    // The local reference keeps the box alive after _mbox lets go, until it has left the node
    // tree.
    eng::RefPtr<NUVRO_MessageBox> box = _mbox;
    if (!box) return;
    setmbox(nullptr);
    box->removeFromParent();
}

void NUVRO_Layer::eventCloseMessageBox(eng::Ref* sender) {
    auto* box = dynamic_cast<NUVRO_MessageBox*>(sender);
    if (!box) box = getmbox();
    // Read before setmbox(nullptr), which may release the last reference to the box.
    const bool closeLayer = box && box->getClosePanelNeeded();
    eng::RefPtr<NUVRO_Layer> keep(this); // removing the layer must not free it mid-call
    setmbox(nullptr);
    if (closeLayer) removeFromParentAndCleanup(false);
}
