// The earlier release line: an object linked before the folder libraries,
// so the default choice in kqxr_line_current is never taken.
#include "services/ReleaseLine.h"

namespace kqxr {

const TReleaseLine& ReleaseLine() { return EarlierReleaseLine; }

} // namespace kqxr
