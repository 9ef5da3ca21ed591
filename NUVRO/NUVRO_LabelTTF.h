#pragma once
// A text label in the game's own font, or in the device's system font for
// the languages whose script that font cannot show. When that face is missing
// or damaged it falls back to the game's second face, then to any face the
// machine has (one line says so). It carries the vertical offset its font
// needs to sit on the same line as the other fonts.

#include "NUVRO/NUVRO_Localization.h"
#include "engine/ui/Label.h"

#include <string>

class NUVRO_LabelTTF : public eng::Label {
  public:
    /// Returns an autoreleased label with no box and centred lines, or
    /// nullptr when no face at all can be loaded.
    static NUVRO_LabelTTF* create(const std::string& text, const _csFont& font, float size,
                                  bool shadow);
    /// The same in a box, lines aligned by hAlign, text at the top of the box.
    static NUVRO_LabelTTF* create(const std::string& text, const _csFont& font, float size,
                                  bool shadow, eng::Size dimensions, eng::TextHAlignment hAlign);
    /// The full form; dimensions 0 on an axis fit the text.
    static NUVRO_LabelTTF* create(const std::string& text, const _csFont& font, float size,
                                  bool shadow, eng::Size dimensions, eng::TextHAlignment hAlign,
                                  eng::TextVAlignment vAlign);

    /// Points to move the label by vertically: the drawn face's factor times
    /// the size (0 in the system font).
    float getVOffset() const { return _vOffset; }

  private:
    float _vOffset = 0;
};
