#pragma once
// Ready-made effects that any page can put on any node: a delayed call of one
// of the node's methods, a confetti burst over the whole screen, a gentle
// endless sway, a drop-in from above, and a sound. Every effect is a set of
// engine actions on the node it is given, so it lives and dies with that node.

#include "engine/actions/Actions.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Sprite;
class SpriteBatchNode;
} // namespace eng

class NUVRO_FactoryAnimation : public eng::Ref {
  public:
    /// Where a panel move starts or ends; the drop-in ignores it.
    enum enAnimDirection { ANIM_TOP = 0, ANIM_BOTTOM = 1, ANIM_RIGHT = 2, ANIM_LEFT = 3 };
    /// Tag of the sway action and of each confetto's flutter.
    static constexpr int kTagSway = 556;
    static constexpr int kTagFlutter = 123;
    /// The confetti burst: picture, count and the batch's z-order on its node.
    static constexpr const char* kConfettiPicture = "coriandoli2.png";
    static constexpr int kConfettiCount = 200;
    static constexpr int kConfettiZOrder = 103;

    /// The one instance, made on first use and never destroyed.
    static NUVRO_FactoryAnimation* sharedInstance();

    /// After delay seconds, calls method on node; never called if the node's actions stop first.
    template <class T> void runFunctionAfter(float delay, void (T::*method)(), T* node) {
        if (!node || !method) return;
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                              eng::CallFunc::create(node, method)));
    }

    /// Lets 200 confetti fall from above the screen, drawn above node's content.
    void runGlitter(eng::Node* node);
    /// Ends one confetto: its flutter stops and it leaves its batch.
    void stopGlitter(eng::Node* confetto);

    /// Bobs node by lift points and rocks it by angle degrees over duration seconds,
    /// once or for ever (tag kTagSway); one cycle ends where it started.
    void runLittleRotationAnimation(eng::Node* node, float angle, float lift, float duration,
                                    bool forever);
    /// The same with a random duration from 4.60 to 4.90 s.
    void runLittleRotationAnimation(eng::Node* node, float angle, float lift, bool forever);

    /// Places node above the top edge and drops it to destination in 0.9 s (a 0.2 s
    /// wait, then 0.7 s eased back-in); direction has no effect on it.
    void runAnimIn(eng::Node* node, int direction, eng::Vec2 destination);

    /// Plays a sound effect through the game's audio door.
    void funcPlayEffect(const std::string& name);

    /// The cell of the confetti picture that confetto i shows, and its base size.
    struct ConfettoBand {
        float cellLeft;   // pixels
        float baseSize;   // size for r = 0
        float sizeSpread; // subtracted times r
    };
    static ConfettoBand confettoBand(int index);
    static constexpr float kConfettoCellWidth = 32;
    static constexpr float kConfettoCellHeight = 27;

  private:
    NUVRO_FactoryAnimation() = default;
    /// A uniform number in [0, 1) from a 31-bit draw of the engine's generator.
    static float unitRandom();
    eng::Sprite* makeConfetto(eng::SpriteBatchNode* batch, int index);
};
