#pragma once
// A menu of buttons: one shows the current choice; pressing it pops every
// choice out in a row (up, down, left or right), and picking one makes it
// the current choice.

#include "NUVRO/NUVRO_Button.h"
#include "engine/core/Node.h"

#include <vector>

class NUVRO_PopButtons : public eng::Node {
  public:
    enum NUVRO_CardinalDirection {
        DIRECTION_UP = 0,
        DIRECTION_DOWN = 1,
        DIRECTION_LEFT = 2,
        DIRECTION_RIGHT = 3
    };
    /// Tag of the pop-out and pop-in animations.
    static constexpr int kPopActionTag = 1345123;
    static constexpr const char* kSoundPop = "pop.mp3";

    /// Returns an autoreleased empty menu.
    static NUVRO_PopButtons* create();

    /// A choice whose current and popped-out buttons share pictures; returns the pop button
    /// or nullptr when a picture cannot be loaded.
    NUVRO_Button* addButton(const std::string& file, const std::string& secondFile,
                            const std::string& sound, int tag);
    /// A choice: the active button shown as current choice, the pop button in the row.
    NUVRO_Button* addButton(const std::string& activeFile, const std::string& activeSecond,
                            const std::string& popFile, const std::string& popSecond,
                            const std::string& sound, int tag);
    /// The pop button with that tag, or nullptr.
    NUVRO_Button* getButton(int tag) const;
    /// Makes the choice of this pop button the current one, without fades or callback.
    void setActiveButton(NUVRO_Button* popButton);
    /// Removes the choice with that tag and lays the menu out again.
    void removeButton(int tag);
    /// The button showing the current choice, or nullptr for an empty menu.
    NUVRO_Button* getActiveButton() const { return _current; }
    const std::vector<eng::RefPtr<NUVRO_Button>>& getPopButtons() const { return _popButtons; }
    const std::vector<eng::RefPtr<NUVRO_Button>>& getActiveButtons() const {
        return _activeButtons;
    }

    void setDirection(int direction) { _direction = direction; }
    int getDirection() const { return _direction; }
    /// Gap between buttons, in percent of the current button's size.
    void setPadding(float percent) { _spacing = percent; }
    float getPadding() const { return _spacing; }
    bool getMenuVisible() const { return _menuVisible; }
    bool getEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// Callbacks, each called with the current active button.
    void setSelectorChangeActiveButton(NUVRO_Selector selector) { _onChange = std::move(selector); }
    void setSelectorMenuDisplayed(NUVRO_Selector selector) { _onDisplayed = std::move(selector); }
    void setSelectorMenuHidden(NUVRO_Selector selector) { _onHidden = std::move(selector); }
    template <class T, class U>
    void setSelectorChangeActiveButton(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorChangeActiveButton(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setSelectorMenuDisplayed(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorMenuDisplayed(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setSelectorMenuHidden(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorMenuHidden(NUVRO_Selector(target, method));
    }

    /// Pops the choices out one after another (ignored while they move).
    void showPopButtons();
    /// Pulls the choices back in (ignored while they move).
    void hidePopButtons();
    /// True while a pop button runs its pop animation.
    bool isAnimating() const;

    void onEnter() override;

  private:
    void layout();
    void onActivePressed(eng::Ref* sender);
    void onPopPicked(eng::Ref* sender);
    /// Index of the choice of a pop or active button, or -1.
    int indexOf(const std::vector<eng::RefPtr<NUVRO_Button>>& list, eng::Ref* button) const;
    /// Shows the active button of choice index as current and hands it the old one's priority;
    /// answers the previous current button (nullptr when unchanged).
    NUVRO_Button* makeCurrent(int index);

    std::vector<eng::RefPtr<NUVRO_Button>> _popButtons;
    std::vector<eng::RefPtr<NUVRO_Button>> _activeButtons;
    NUVRO_Button* _current = nullptr; // one of _activeButtons
    int _direction = DIRECTION_UP;
    float _spacing = 2.0f;
    NUVRO_Selector _onChange, _onDisplayed, _onHidden;
    bool _menuVisible = false;
    bool _enabled = true;
};
