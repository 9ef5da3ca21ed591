/*
 * Loads one picture, scales it to a percentage of the largest size that fits the screen, and hands
 * it to the base layer as its panel.
 */
#include "NUVRO/CustomPopupPanel.h"

#include "engine/render/Sprite.h"

CustomPopupPanel* CustomPopupPanel::create(const std::string& file, float percent) {
    auto* panel = new CustomPopupPanel();
    panel->_file = file;
    panel->_percent = static_cast<int>(percent);
    // init reads _file and _percent, so both are set first. A panel that fails has not been
    // autoreleased yet, so it is deleted directly.
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool CustomPopupPanel::init() {
    if (!NUVRO_PanelLayer::init()) return false;
    addBackdrop(255);
    _picture = eng::Sprite::create(_file);
    if (!_picture) return false;
    const eng::Size box = _picture->getBoundingBox().size;
    const eng::Size screen = getScreenSize();
    // Fit the picture's longer side (relative to the screen's shape) to the screen.
    const float fit = box.width / box.height > screen.width / screen.height
                          ? screen.width / box.width
                          : screen.height / box.height;
    // A 1000 x 500 picture on an 800 x 600 screen has the wider shape (2 against 1.33), so fit is
    // 800 / 1000 = 0.8, and at 50 percent the scale is 0.4.
    _picture->setScale(fit * static_cast<float>(_percent) / 100.0f);
    addChild(_picture);
    setPanel(_picture);
    return true;
}

void CustomPopupPanel::onBtnCloseClick(eng::Ref* sender) {
    NUVRO_PanelLayer::onBtnCloseClick(sender);
}

void CustomPopupPanel::addObject(eng::Node* node) {
    if (_picture && node) _picture->addChild(node);
}
