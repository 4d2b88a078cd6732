// The parsed form of a form file (FormParser.h makes it, FormLoader.h
// applies it). Every node keeps the line and column where it starts, so
// that the loader's errors point at the text.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <vector>

namespace vcl {

struct TFormProperty;

enum class TFormValueKind {
    Integer, // 12, -13, $FF
    Float,   // 1.5, -2e3
    Text,    // "abc" #13#10 "def"
    Ident,   // alClient, clBtnFace, True, btnOkClick, mnList
    Nil,     // nil
    List,    // [akLeft, akTop], ["a", "b"], [{ ... }, { ... }]
    Block    // { Name = value ... } (nested properties, collection items)
};

struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Nil;
    int Line = 0;
    int Column = 0;
    Int64 Integer = 0;
    bool Hex = false;       // an Integer written as $hex
    double Float = 0;
    std::string Text;       // Text: UTF-8; Ident: the identifier
    // A Text made of exactly one #N character: N (so that #200 can be the
    // byte 200 of a Char property); otherwise -1.
    long CharCode = -1;
    std::vector<TFormValue> Items;       // List
    std::vector<TFormProperty> Block;    // Block
};

// `Font.Name = "宋体"`: the dotted path and the value. A nested block
// `Font { Height = -13 }` is a property whose value is a Block.
struct TFormProperty {
    std::vector<std::string> Path;
    TFormValue Value;
    int Line = 0;
    int Column = 0;

    std::string PathText() const; // "Font.Name"
};

// `object btnOk: TBitBtn { ... }`, `inherited btnOk { ... }`, or the root.
struct TFormObject {
    bool Inherited = false;
    std::string Name;
    std::string ClassName; // may be empty for an inherited object
    int Line = 0;
    int Column = 0;
    std::vector<TFormProperty> Properties; // in file order
    std::vector<TFormObject> Children;     // in file order, after the properties
};

struct TFormFile {
    std::string FileName;      // as given to the parser, for messages
    std::string AncestorClass; // the class named after "extends"
    TFormObject Root;          // Root.Name and Root.ClassName from the first line
};

} // namespace vcl
