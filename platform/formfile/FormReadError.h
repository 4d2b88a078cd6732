// EFormReadError: a fault in a form file, with where it is.
//
// The message reads
//     TfrmBaseGene.form:42: btnOk: unknown property "Captoin" of TBitBtn
// that is: the file, the line, where in the form (the component, and for a
// nested object or a collection item the path to it: "btnOk.Font",
// "lvList.Columns[2]"), then what is wrong. Syntax errors add the column:
//     TfrmBaseGene.form:7: btnOk: syntax error at column 13: expected "=" ...
// It is an EReadError (and reports that class name), so callers that catch
// the platform's reading error catch it; the parts are kept as fields too.
#pragma once

#include "platform/rtl/Exception.h"

#include <string>

namespace vcl {

class EFormReadError : public EReadError {
public:
    EFormReadError(std::string fileName, int line, int column, std::string where,
                   std::string detail);

    const std::string& FileName() const { return FFileName; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    // The component (and path inside it) the fault belongs to; empty when
    // the fault is outside any object, e.g. in the file's first line.
    const std::string& Where() const { return FWhere; }
    // The message without file, line and place.
    const std::string& Detail() const { return FDetail; }

private:
    std::string FFileName;
    int FLine;
    int FColumn;
    std::string FWhere;
    std::string FDetail;
};

} // namespace vcl
