// Registration of the report forms for lookup by name.
#pragma once

namespace kqxr {

// TfrmKQXR52 as a form class (with its form file) and everything below it.
// Idempotent.
void RegisterReportClasses();

} // namespace kqxr
