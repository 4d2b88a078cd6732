// Reads the text of a form file into its parsed form (FormSyntax.h).
//
//     form frmBaseGene: TfrmBaseGene extends TVKForm {
//         Caption = "条件"
//         Font.Name = "宋体"
//         object btnOk: TBitBtn {
//             Left = 8
//             OnClick = btnOkClick
//         }
//     }
//
// docs/form-files.md has the whole syntax. Only the syntax is checked here
// (names of classes, properties and methods are the loader's business); a
// fault raises EFormReadError "File:line: where: syntax error at column C: ...".
#pragma once

#include "platform/formfile/FormSyntax.h"

#include <string>
#include <string_view>

namespace vcl {

TFormFile ParseFormFile(std::string fileName, std::string_view text);

} // namespace vcl
