// Registration of the framework's classes for lookup by name.
#pragma once

namespace kqxr {

// The connection components, the client data set, TfrmBaseGene (a form
// class, with its form file) and everything below (controls, localization,
// standard controls). Idempotent.
void RegisterFrameworkClasses();

} // namespace kqxr
