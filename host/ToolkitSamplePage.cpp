/*
 * Builds a page of toolkit controls and reports events in one status line. init lays the controls
 * out by fractions of the window, through addButton and addCaption, and connects them to the
 * handlers. A handler either rewrites the status line through say, opens a box or panel, starts
 * the page anew behind the curtain, or ends the application. The panel and the quit box become
 * children of the page, whose pointer their callbacks hold.
 */
#include "host/ToolkitSamplePage.h"

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "NUVRO/NUVRO_PopButtons.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"

#include <algorithm>

namespace capecrew {

namespace {

constexpr float kCaptionSize = 22;
// Shared by the plain and the timed message box.
constexpr int kMessageTag = 77;
const char* const kColours[] = {"Stanza_btnDX_colore00.png", "Stanza_btnDX_colore01.png",
                                "Stanza_btnDX_colore02.png", "Stanza_btnDX_colore03.png",
                                "Stanza_btnDX_colore04.png"};
const char* const kFamily[] = {
    "01_PopUp_DressUpCharacter_Btn_Padre.png", "01_PopUp_DressUpCharacter_Btn_Madre.png",
    "01_PopUp_DressUpCharacter_Btn_Bimbo.png", "01_PopUp_DressUpCharacter_Btn_Bimba.png"};

/// The size unit: the window's width, or on squarer screens the width of a 9:16 one as tall,
/// so that the rows never run into each other.
float unitOf(eng::Size window) {
    // A 540x960 window gives 540 from both terms. 768x1024 gives min(768, 576) = 576, so buttons
    // keep the size of a narrower window while their positions still spread over the full width.
    return std::min(window.width, window.height * 9.0f / 16.0f);
}

// Gives ? for a null sender, for one that is not a node and for a node without a name.
std::string nameOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node && !node->getName().empty() ? node->getName() : "?";
}

} // namespace

ToolkitSamplePage* ToolkitSamplePage::create() {
    return eng::createAutoreleased<ToolkitSamplePage>();
}

bool ToolkitSamplePage::init() {
    // The base page has to be ready before children are added; if it fails, nothing of this page
    // is built.
    if (!NUVRO_PageLayer::init()) return false;
    const eng::Size w = getScreenSize();
    // Order -10 keeps the background behind the controls, captions and menu added below.
    addChild(eng::LayerColor::create({38, 70, 120, 255}), -10);
    addCaption("Cape Crew toolkit", {0.5f, 0.95f});

    addButton("Salvataggio_btn_Save.png", "", 0.2f, 0.83f, 0.22f, "scale")
        ->setSelectorRelease(this, &ToolkitSamplePage::onPlainButton);
    NUVRO_Button* tint = addButton("Salvataggio_btn_Photo.png", "", 0.5f, 0.83f, 0.22f, "tint");
    // The first button keeps the effect it was created with; this one and the elastic one replace
    // theirs.
    tint->setEffect(NUVRO_Button::PRESS_EFFECT_TINT);
    tint->setSelectorRelease(this, &ToolkitSamplePage::onPlainButton);
    NUVRO_Button* elastic = addButton("Gallery_Btn_New.png", "", 0.8f, 0.83f, 0.22f, "elastic");
    elastic->setEffect(NUVRO_Button::PRESS_EFFECT_ELASTIC);
    elastic->setSelectorRelease(this, &ToolkitSamplePage::onPlainButton);

    NUVRO_Button* toggle = addButton("Laboratorio_btn_restart.png", "Laboratorio_btn_restart2.png",
                                     0.2f, 0.66f, 0.2f, "switch");
    toggle->setSwitchModality(true);
    toggle->setSelectorRelease(this, &ToolkitSamplePage::onSwitchButton);
    // A radio pair, shown by a darker tint while on.
    NUVRO_Button* left = addButton("Gallery_Btn_Sx.png", "", 0.43f, 0.66f, 0.14f, "radio");
    NUVRO_Button* right = addButton("Gallery_Btn_Dx.png", "", 0.6f, 0.66f, 0.14f, "");
    for (NUVRO_Button* radio : {left, right}) {
        radio->setEffect(NUVRO_Button::PRESS_EFFECT_TINT);
        radio->setSwitchModality(true);
        // Each button gets the whole group, itself included, so one list serves both.
        radio->setRadioButtons({left, right});
        radio->setSelectorRelease(this, &ToolkitSamplePage::onSwitchButton);
    }
    // Done after the loop, when both buttons are already switches and have their group.
    left->setSwitchState(true);

    auto* confirm = NUVRO_ButtonDoubleConfirm::create("btn_backward.png");
    if (confirm) {
        // The same sizing as in addButton, repeated because this is another class: with a unit of
        // 540 the button is 86.4 points wide, whatever the picture's width.
        confirm->setScale(0.16f * unitOf(w) / confirm->getContentSize().width);
        confirm->setPosition({0.83f * w.width, 0.66f * w.height});
        confirm->setName("double confirm");
        confirm->setSelectorDoubleConfirm(this, &ToolkitSamplePage::onConfirmed);
        addChild(confirm);
        addCaption("tap twice", {0.83f, 0.59f});
    }

    _menu = NUVRO_PopButtons::create();
    // The limit must match the length of kColours.
    for (int i = 0; i < 5; ++i)
        _menu->addButton(kColours[i], "", "", i);
    _menu->setDirection(NUVRO_PopButtons::DIRECTION_RIGHT);
    _menu->setSelectorChangeActiveButton(this, &ToolkitSamplePage::onColourChosen);
    // The active button's width sets the menu's scale, and half the scaled size is taken off the
    // position to centre the menu on (0.16, 0.46) of the window. On 540x960, a 100x100 menu with a
    // 100 wide button gets the scale 0.702 and goes to (86.4 - 35.1, 441.6 - 35.1) = (51.3,
    // 406.5).
    if (NUVRO_Button* current = _menu->getActiveButton()) {
        const float scale = 0.13f * unitOf(w) / current->getContentSize().width;
        _menu->setScale(scale);
        const eng::Size size = _menu->getContentSize();
        _menu->setPosition({0.16f * w.width - 0.5f * size.width * scale,
                            0.46f * w.height - 0.5f * size.height * scale});
    }
    // Above the captions, which are at order 4.
    addChild(_menu, 5);
    addCaption("pop-button menu", {0.2f, 0.39f});

    addButton("MainPage2_Btn_Clone.png", "", 0.2f, 0.22f, 0.24f, "message")
        ->setSelectorRelease(this, &ToolkitSamplePage::onMessageButton);
    addButton("MainPage_Btn_MoreGames.png", "", 0.5f, 0.22f, 0.24f, "timed message")
        ->setSelectorRelease(this, &ToolkitSamplePage::onTimedMessageButton);
    addButton("MainPage2_Btn_Hero.png", "", 0.8f, 0.22f, 0.24f, "panel")
        ->setSelectorRelease(this, &ToolkitSamplePage::onPanelButton);
    addButton("Gallery_Btn_Back.png", "", 0.5f, 0.08f, 0.14f, "")
        ->setSelectorRelease(this, &ToolkitSamplePage::onCurtainButton);
    addCaption("curtain", {0.68f, 0.08f});

    // Until this label exists, and if it cannot be made, say drops its text.
    _status = NUVRO_LabelTTF::create("ready", standardFont(), kCaptionSize, true);
    if (_status) {
        _status->setPosition({0.5f * w.width, 0.31f * w.height});
        _status->setColor({255, 230, 120});
        addChild(_status, 5);
    }
    return true;
}

NUVRO_Button* ToolkitSamplePage::addButton(const std::string& picture, const std::string& second,
                                           float x, float y, float width,
                                           const std::string& caption) {
    const eng::Size w = getScreenSize();
    NUVRO_Button* button = NUVRO_Button::create(picture, second, "");
    if (!button) button = NUVRO_Button::create("btnok.png"); // the tour goes on without one picture
    if (!button) return nullptr;
    // Pictures differ in size, so the scale follows from the wanted width: 0.22 of a 540 unit is
    // 118.8 points, which gives a 200 wide picture the scale 0.594.
    button->setScale(width * unitOf(w) / button->getContentSize().width);
    button->setPosition({x * w.width, y * w.height});
    // Handlers name their sender by this, so a button without a caption is known by its picture.
    button->setName(caption.empty() ? picture : caption);
    addChild(button);
    // The caption goes just under the scaled button, so the scale has to be set before the
    // bounding box is read. A button 96 points high at y 0.83 of a 960 high window gets its
    // caption at 0.83 - 0.05 - 0.02 = 0.76.
    if (!caption.empty())
        addCaption(caption,
                   {x, y - 0.5f * button->getBoundingBox().size.height / w.height - 0.02f});
    return button;
}

void ToolkitSamplePage::addCaption(const std::string& text, eng::Vec2 at) {
    NUVRO_LabelTTF* label = NUVRO_LabelTTF::create(text, standardFont(), kCaptionSize, true);
    if (!label) return;
    const eng::Size w = getScreenSize();
    // The position is a fraction of the window, but the label's offset is in points and is added
    // after the conversion: {0.5, 0.95} on 540x960 becomes (270, 912 + offset).
    label->setPosition({at.x * w.width, at.y * w.height + label->getVOffset()});
    addChild(label, 4);
}

void ToolkitSamplePage::say(const std::string& what) {
    if (_status) _status->setString(what);
}

void ToolkitSamplePage::onPlainButton(eng::Ref* sender) {
    say("released: " + nameOf(sender));
}

void ToolkitSamplePage::onSwitchButton(eng::Ref* sender) {
    auto* button = dynamic_cast<NUVRO_Button*>(sender);
    // A sender that is not a NUVRO_Button reads as off.
    say(nameOf(sender) + (button && button->getSwitchState() ? " on" : " off"));
}

void ToolkitSamplePage::onConfirmed(eng::Ref*) {
    say("confirmed!");
}

void ToolkitSamplePage::onColourChosen(eng::Ref* sender) {
    auto* button = dynamic_cast<NUVRO_Button*>(sender);
    say("colour " + std::to_string(button ? button->getTag() : -1));
}

void ToolkitSamplePage::onMessageButton(eng::Ref*) {
    showMessageBox("A message box with an OK button", 0, "", false, false, kMessageTag);
}

void ToolkitSamplePage::onTimedMessageButton(eng::Ref*) {
    showMessageBox("This box closes by itself...", 2, "...after a second message", false, false,
                   kMessageTag);
}

// Overrides the page layer's handler, so onTimedMessageButton connects no selector for it.
void ToolkitSamplePage::eventTimeoutMessageBox(eng::Ref*) {
    say("the box timed out");
}

void ToolkitSamplePage::onPanelButton(eng::Ref*) {
    CustomPopupPanel* panel = CustomPopupPanel::create("PopUp_DressUp_Back.png", 80);
    if (!panel) return;
    eng::Sprite* picture = panel->getPanel();
    // Positions in the panel are fractions of its picture, not of the window.
    const eng::Size size = picture->getContentSize();
    for (int i = 0; i < 4; ++i) {
        NUVRO_Button* member = NUVRO_Button::create(kFamily[i]);
        // A missing picture leaves a gap; the other buttons keep their places.
        if (!member) continue;
        member->setScale(0.2f * size.width / member->getContentSize().width);
        // Centres at 0.2, 0.4, 0.6 and 0.8 with a width of 0.2 set the four side by side: in a 500
        // wide picture they are 100 wide, at x 100, 200, 300 and 400.
        member->setPosition({size.width * (0.2f + 0.2f * i), size.height * 0.45f});
        member->setName(kFamily[i]);
        member->setSelectorRelease(this, &ToolkitSamplePage::onPlainButton);
        panel->addObject(member);
    }
    if (NUVRO_Button* close = NUVRO_Button::create("btncancel.png")) {
        close->setPosition({size.width * 0.9f, size.height * 0.88f});
        // The target is the panel itself, not the page; the page hears of the closing through the
        // selector set below.
        close->setSelectorRelease(panel, &CustomPopupPanel::onBtnCloseClick);
        panel->addObject(close);
    }
    panel->setClosePanelSelector([this](eng::Ref*) { say("panel closed"); });
    addChild(panel, 50);
}

void ToolkitSamplePage::onCurtainButton(eng::Ref*) {
    // Asks for this page's own scene type, for which the sample's manager creates a new page
    // instead of reusing this one.
    runScene(kSceneType, true, TRANSITION_CURTAIN);
}

void ToolkitSamplePage::onBtnBackClick(eng::Ref*) {
    NUVRO_MessageBox* box = NUVRO_MessageBox::create(
        "Leave the toolkit sample?", "popupmessage.png", 70, "btnok.png", "btncancel.png");
    if (!box) return;
    box->setManageKeyBack(true);
    box->setYesButtonPressedSelector(this, &ToolkitSamplePage::onQuitAnswer);
    // No only changes the status line; Yes goes to onQuitAnswer, which ends the director.
    box->setNoButtonPressedSelector([this](eng::Ref*) { say("staying"); });
    // Order 103 puts the question above an open panel, which is at 50.
    addChild(box, 103);
}

void ToolkitSamplePage::onQuitAnswer(eng::Ref*) {
    eng::Director::getInstance()->end();
}

} // namespace capecrew
