// The current release line: linked into KQXR52C.so and, as the default of
// kqxr_services, into every program that does not choose.
#include "services/ReleaseLine.h"

namespace kqxr {

const TReleaseLine& ReleaseLine() { return CurrentReleaseLine; }

} // namespace kqxr
