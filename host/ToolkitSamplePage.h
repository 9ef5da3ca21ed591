#pragma once
// The developers' tour of the toolkit (--toolkit-sample): one page with a
// button of each kind, a pop-button menu, a message box, a panel and the
// curtain, each captioned, and a line that names the last thing that
// happened. Not shown to players.

#include "NUVRO/NUVRO_PageLayer.h"

#include <string>

class NUVRO_Button;
class NUVRO_LabelTTF;
class NUVRO_PopButtons;

namespace capecrew {

class ToolkitSamplePage : public NUVRO_PageLayer {
  public:
    /// The scene type the sample's own manager builds this page for.
    static constexpr int kSceneType = 1;

    static ToolkitSamplePage* create();
    bool init() override;
    /// The back key asks before leaving, in a box that also answers the back key.
    void onBtnBackClick(eng::Ref* sender) override;
    void eventTimeoutMessageBox(eng::Ref* sender) override;

    /// The line that names the last event.
    NUVRO_LabelTTF* getStatus() const { return _status; }
    NUVRO_PopButtons* getMenu() const { return _menu; }

  private:
    /// A button of picture at (x, y) fractions of the window, width fraction of the size unit
    /// wide, captioned.
    NUVRO_Button* addButton(const std::string& picture, const std::string& second, float x, float y,
                            float width, const std::string& caption);
    void addCaption(const std::string& text, eng::Vec2 at);
    void say(const std::string& what);

    void onPlainButton(eng::Ref* sender);
    void onSwitchButton(eng::Ref* sender);
    void onConfirmed(eng::Ref* sender);
    void onColourChosen(eng::Ref* sender);
    void onMessageButton(eng::Ref* sender);
    void onTimedMessageButton(eng::Ref* sender);
    void onPanelButton(eng::Ref* sender);
    void onCurtainButton(eng::Ref* sender);
    void onQuitAnswer(eng::Ref* sender);

    NUVRO_LabelTTF* _status = nullptr; // children of the page
    NUVRO_PopButtons* _menu = nullptr;
};

} // namespace capecrew
