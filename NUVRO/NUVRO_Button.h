#pragma once
// The button of every screen: a touch object with the two-part tap sound, a
// press animation (tint, scale or elastic scale), an optional second picture
// shown while pressed, and a switch mode that toggles on each press, alone
// or as one of a radio group.

#include "NUVRO/NUVRO_TouchObject.h"

#include <vector>

class NUVRO_LabelTTF;

class NUVRO_Button : public NUVRO_TouchObject {
  public:
    enum enumPressEffect {
        PRESS_EFFECT_TINT = 0,
        PRESS_EFFECT_SCALE = 1,
        PRESS_EFFECT_ELASTIC = 2
    };
    /// Tag of the press animation.
    static constexpr int kPressActionTag = 12;
    static constexpr const char* kSoundPress = "tap2_fase1.mp3";
    static constexpr const char* kSoundRelease = "tap2_fase2.mp3";

    /// Returns an autoreleased button of a picture file, or nullptr when it cannot be loaded.
    static NUVRO_Button* create(const std::string& file);
    /// The same with a second picture ("" for none) and a press sound ("" for the standard pair).
    static NUVRO_Button* create(const std::string& file, const std::string& secondFile,
                                const std::string& sound);
    /// A confirming button (save, continue) of a picture file; when that cannot be loaded, of
    /// a drawn green tick of the same size, said once in a line naming the file.
    static NUVRO_Button* createConfirm(const std::string& file);
    /// The same from frames of the sprite-frame cache.
    static NUVRO_Button* createWithSpriteFrameName(const std::string& frame);
    static NUVRO_Button* createWithSpriteFrameName(const std::string& frame,
                                                   const std::string& secondFrame,
                                                   const std::string& sound);

    /// Picture, optional second picture and press sound from files; false when the picture
    /// (or a named second picture) cannot be loaded.
    virtual bool initWithFiles(const std::string& file, const std::string& secondFile,
                               const std::string& sound);
    /// The same from sprite-frame names.
    virtual bool initWithSpritesFrameName(const std::string& frame, const std::string& secondFrame,
                                          const std::string& sound);
    /// The press animation of the effect; tagged kPressActionTag.
    virtual void animPressed();
    /// Back to the rest scale or colour; tagged kPressActionTag.
    virtual void animReleased();

    void onEnter() override;
    void eventPressedInternal(eng::Touch* touch) override;
    void eventReleasedInternal(eng::Touch* touch) override;
    void eventCancelledInternal(eng::Touch* touch) override;

    /// In switch mode shows the pressed look when turning on and the rest look when turning off.
    void setSwitchState(bool on);
    bool getSwitchState() const { return _switchState; }
    /// An optional text on the button, centred, in the game's font.
    void setText(const std::string& text);
    NUVRO_LabelTTF* getLabel() const { return _label; }
    /// The second picture shown while pressed, or nullptr.
    eng::Sprite* getSecondSprite() const { return _second; }
    /// The scale the press animations return to (taken when the button enters the stage).
    eng::Vec2 getRestScale() const { return _restScale; }

    virtual const std::string& getSoundTap() const { return _soundTap; }
    virtual void setSoundTap(const std::string& sound) { _soundTap = sound; }
    virtual int getFontDimension() const { return _fontDimension; }
    virtual void setFontDimension(int size) { _fontDimension = size; }
    virtual eng::Color3B getLabelColor() const { return _labelColor; }
    void setLabelColor(eng::Color3B color);
    virtual int getEffect() const { return _effect; }
    virtual void setEffect(int effect) { _effect = effect; }
    virtual bool getNoSound() const { return _noSound; }
    virtual void setNoSound(bool noSound) { _noSound = noSound; }
    virtual float getPercScale() const { return _percScale; }
    virtual void setPercScale(float factor) { _percScale = factor; }
    virtual bool getSwitchModality() const { return _switchModality; }
    virtual void setSwitchModality(bool on) { _switchModality = on; }
    /// The radio group of a switch button (not owned: the buttons share a parent).
    virtual const std::vector<NUVRO_Button*>& getRadioButtons() const { return _radioButtons; }
    virtual void setRadioButtons(const std::vector<NUVRO_Button*>& group) { _radioButtons = group; }

  protected:
    /// Second picture shown (and the button itself made invisible by opacity 0), or animPressed.
    void showPressedLook();
    /// Second picture hidden and full opacity, or animReleased.
    void showRestLook();
    void playSound(const std::string& file) const;

  private:
    void addSecondPicture(eng::Sprite* second);
    /// The press factor: smaller for buttons wider than a quarter of the window.
    float pressFactor() const;
    void runPressAction(eng::Action* action);

    eng::Vec2 _restScale{1, 1};
    eng::Sprite* _second = nullptr;   // a child of the button
    NUVRO_LabelTTF* _label = nullptr; // a child of the button
    bool _switchState = false;
    std::string _soundTap;
    int _fontDimension = -1;
    eng::Color3B _labelColor = eng::Color3B::black();
    int _effect = PRESS_EFFECT_SCALE;
    bool _noSound = false;
    float _percScale = 1;
    bool _switchModality = false;
    std::vector<NUVRO_Button*> _radioButtons;
};
