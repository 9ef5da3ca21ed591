#pragma once
// The pop-up panel on which the player picks a family member (the gallery's
// new hero, the identikit's new challenge): four buttons tagged with the
// character types 1 boy, 2 girl, 3 mother, 4 father, and a close button.

#include "NUVRO/NUVRO_Selector.h"

#include <string>

class CustomPopupPanel;

namespace capecrew {

/// Z-order at which the pages add the family panel.
constexpr int kFamilyPanelZOrder = 93;

/// Returns an autoreleased panel of a background picture at 80 % with the four family
/// buttons calling onChoice (with the button, whose tag is the character type), or nullptr.
CustomPopupPanel* createFamilyChoicePanel(const std::string& background, NUVRO_Selector onChoice);

} // namespace capecrew
