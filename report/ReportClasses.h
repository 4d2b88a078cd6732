// Registration of the report forms for lookup by name.
#pragma once

namespace kqxr {

// TfrmBaseRpt and TfrmKQXR52 as form classes (with its form file) and everything below it.
// Idempotent.
void RegisterReportClasses();

} // namespace kqxr
