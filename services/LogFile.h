// Appending one line to a file of the installation's Log folder, the way
// every alert log is written: open, append, close, never raise.
#pragma once

#include <string>

namespace kqxr {

// Appends `line` and CR LF to rootFolder + "Log/" + fileName, creating the
// Log folder (and every missing folder above it) and the file when missing.
// The line is written with a single append, so lines of several writers
// interleave whole. False, with nothing raised, when the folder cannot be
// made, the file cannot be opened or written, the file name is not a plain
// name (empty, or holding a separator or a control character), or the file
// is a symbolic link (the Log folder may lie below a shared temporary
// folder, where a planted link could redirect the log).
bool AppendLogLine(const std::string& rootFolder, const std::string& fileName,
                   const std::string& line) noexcept;

// The folder of the running program's file, ending in "/"; "" when unknown.
std::string HostProgramFolder() noexcept;

} // namespace kqxr
