#pragma once
// Scale and rotation actions. Angles are degrees, clockwise positive.

#include "engine/actions/ActionInterval.h"

namespace eng {

/// Scales from the start scale to the given x and y scale.
class ScaleTo : public ActionInterval {
  public:
    /// Returns an autoreleased uniform scale to scale over seconds.
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

/// Multiplies the start scale by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    bool init(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  private:
    float _factorX = 1, _factorY = 1;
};

/// Turns to an angle. The start angle is the node's rotation reduced to one
/// turn (sign kept); the turn is target − start, taken the short way round
/// (one turn less or more) when it is more than half a turn. So "to 30°, then
/// to −20°" rocks by 50°, and "to 720° in 2 s, repeated" turns one full turn
/// per round for ever (it ends each round on a whole-turn multiple of the target).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

  private:
    float _targetAngle = 0;
    float _start = 0;
    float _end = 0;
};

/// Turns by an angle from the start rotation.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float _angle = 0;
    float _start = 0;
};

/// The end angle of a rotate-to from start to target, by the rule above.
float rotateToEndAngle(float start, float target, float* reducedStart);

} // namespace eng
