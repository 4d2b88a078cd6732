// Registration of the localization classes for lookup by name.
#pragma once

namespace kqxr {

// TCodeConverter, TVkLangController, TVKForm (a form class, with its form
// file) and the standard controls they stand on. Idempotent.
void RegisterLocalizationClasses();

} // namespace kqxr
