/*
 * Builds the family pop-up from a table. The panel comes first, because the size of its picture
 * turns the table's fractions into button positions; the buttons then join it with their character
 * type as tag.
 */
#include "game/gallery/FamilyChoicePanel.h"

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/render/Sprite.h"

namespace capecrew {

namespace {

struct FamilyButton {
    const char* file;
    // On a panel 600 wide and 800 high, the first entry's 0.26 and 0.45 put its button at (156,
    // 360).
    float x, y; // fractions of the panel picture
    int characterType;
};

constexpr FamilyButton kFamilyButtons[] = {
    {"01_PopUp_DressUpCharacter_Btn_Bimbo.png", 0.26f, 0.45f, 1},
    {"01_PopUp_DressUpCharacter_Btn_Bimba.png", 0.49f, 0.19f, 2},
    {"01_PopUp_DressUpCharacter_Btn_Madre.png", 0.49f, 0.71f, 3},
    {"01_PopUp_DressUpCharacter_Btn_Padre.png", 0.72f, 0.45f, 4},
};

} // namespace

CustomPopupPanel* createFamilyChoicePanel(const std::string& background, NUVRO_Selector onChoice) {
    CustomPopupPanel* panel = CustomPopupPanel::create(background, 80);
    if (!panel || !panel->getPanel()) return nullptr;
    const eng::Size size = panel->getPanel()->getContentSize();
    for (const FamilyButton& entry : kFamilyButtons) {
        NUVRO_Button* button = NUVRO_Button::create(entry.file);
        // A button that cannot be created is left out; the others still appear, so the panel may
        // offer fewer choices.
        if (!button) continue;
        button->setPosition(entry.x * size.width, entry.y * size.height);
        button->setTag(entry.characterType);
        button->setSelectorRelease(onChoice);
        panel->addObject(button);
    }
    if (NUVRO_Button* close = NUVRO_Button::create("X_chiusura.png")) {
        close->setPosition(0.95f * size.width, 0.93f * size.height);
        close->setSelectorRelease(panel, &CustomPopupPanel::onBtnCloseClick);
        panel->addObject(close);
    }
    return panel;
}

} // namespace capecrew
