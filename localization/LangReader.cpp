#include "localization/LangReader.h"

namespace kqxr {

void TLangReader::Translate(vcl::TComponent* Component) {}

} // namespace kqxr
