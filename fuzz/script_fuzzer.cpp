// Scripted play-throughs: a script that reads gives only waits of zero or
// more frames and touches at finite points; a refused one names its line.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "host/Script.h"

#include <cmath>

CAPECREW_FUZZ_TARGET(script) {
    using namespace capecrew::fuzz;
    using Kind = capecrew::ScriptOp::Kind;
    setUp();
    std::string error;
    auto script = capecrew::parseScript(std::string(reinterpret_cast<const char*>(data), size),
                                        {540, 960}, 1.0 / 60.0, error);
    if (!script) {
        check(error.rfind("line ", 0) == 0, "a refused script does not name the line");
        return 0;
    }
    for (const capecrew::ScriptOp& op : script->ops) {
        if (op.kind == Kind::WaitFrames) check(op.frames >= 0, "a wait of negative frames");
        if (op.kind == Kind::Down || op.kind == Kind::Move || op.kind == Kind::Up) {
            check(op.touchId >= 0, "a touch with a negative id");
            check(std::isfinite(op.point.x) && std::isfinite(op.point.y),
                  "a touch at a point that is not finite");
        }
        if (op.kind == Kind::Screenshot) check(!op.file.empty(), "a screenshot without a file");
    }
    return 0;
}
