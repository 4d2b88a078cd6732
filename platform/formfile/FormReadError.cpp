/*
 * Builds the message of a form file error and keeps its parts as separate fields.
 */
#include "platform/formfile/FormReadError.h"

namespace vcl {

namespace {
std::string Compose(const std::string& fileName, int line, const std::string& where,
                    const std::string& detail) {
    std::string s = fileName + ":" + std::to_string(line) + ": ";
    if (!where.empty()) s += where + ": ";
    return s + detail;
}
} // namespace

// The base class is initialized first, so Compose reads the strings before the moves into the
// fields take them.
EFormReadError::EFormReadError(std::string fileName, int line, int column, std::string where,
                               std::string detail)
    : EReadError(Compose(fileName, line, where, detail)), FFileName(std::move(fileName)),
      FLine(line), FColumn(column), FWhere(std::move(where)), FDetail(std::move(detail)) {}

} // namespace vcl
