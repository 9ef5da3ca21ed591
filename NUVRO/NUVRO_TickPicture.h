#pragma once
// A button face drawn in code: a green rounded square with a white tick. It
// stands in for a confirming button's picture (save, continue) when that
// file is missing or damaged, so the child can still go on.

namespace eng {
class Texture2D;
}

/// Returns an autoreleased texture side x side pixels of the drawn tick face, or nullptr.
eng::Texture2D* drawTickPicture(int side);
