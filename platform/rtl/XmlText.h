// Text written into XML (element text or an attribute value in either
// quote): markup characters and the blanks an attribute would fold become
// references, other control characters, which XML 1.0 cannot carry, are
// dropped.
#pragma once

#include <string>

namespace vcl {

std::string XmlEscaped(const std::string& Text);

} // namespace vcl
