#pragma once
// The game's pop-up panel: a picture fitted to the screen that drops in over
// a dimmed page; the scenes put their buttons on it (the family-member
// choices of the hub, the lab and the gallery).

#include "NUVRO/NUVRO_PanelLayer.h"

#include <string>

class CustomPopupPanel : public NUVRO_PanelLayer {
  public:
    /// Returns an autoreleased panel of a picture shown at percent (truncated to a whole
    /// number) of the largest size that fits the screen, or nullptr when it cannot be loaded.
    static CustomPopupPanel* create(const std::string& file, float percent);

    bool init() override;
    void onBtnCloseClick(eng::Ref* sender) override;

    /// The panel picture; callers place their buttons at fractions of its content size.
    eng::Sprite* getPanel() const { return _picture; }
    /// Adds a node to the panel picture.
    void addObject(eng::Node* node);
    int getSizePercent() const { return _percent; }

  private:
    std::string _file;
    int _percent = 100;
    eng::Sprite* _picture = nullptr; // a child of the layer
};
