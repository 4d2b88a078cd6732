// The tokens of a form file, with their line and column (1-based; columns
// count characters, not bytes, so they match what an editor shows for
// Chinese text).
//
// Tokens: identifiers (ASCII letters, digits, "_"), integers (decimal or
// $hex), floats (1.5, 2e3), texts in double quotes (escapes \" \\ \n \r \t
// and \u{hex}), characters #13 / #$0D, and the punctuation { } [ ] = , . : -.
// Blanks and line breaks separate tokens; "//" starts a comment to the end
// of the line. The text must be UTF-8 (a leading byte-order mark is skipped).
#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

enum class TFormTokenKind { Ident, Integer, Float, Text, Char, Punct, End };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::End;
    int Line = 1;
    int Column = 1;
    std::string Text;           // Ident: the name; Text: the decoded UTF-8; Punct: the character
    std::uint64_t Integer = 0;  // Integer: the magnitude; Char: the code point
    bool Hex = false;           // Integer written as $hex
    double Float = 0;

    bool Is(char punct) const { return Kind == TFormTokenKind::Punct && Text[0] == punct; }
    bool IsWord(std::string_view word) const { return Kind == TFormTokenKind::Ident && Text == word; }
    // For messages: `identifier "foo"`, `a text`, `"{"`, `the end of the file`.
    std::string Describe() const;
};

class TFormLexer {
public:
    // fileName is only for messages; text must outlive the lexer.
    TFormLexer(std::string fileName, std::string_view text);

    // The next token; at the end, End tokens for ever. A malformed token
    // raises EFormReadError (a syntax error with its column).
    TFormToken Next();

    // Raises the syntax error "syntax error at column C: detail" at that place;
    // where names the enclosing object (may be empty).
    [[noreturn]] void Fail(int line, int column, const std::string& where,
                           const std::string& detail) const;
    // The same in the object the parser is in, for the lexer's own faults.
    void SetWhere(std::string where) { FWhere = std::move(where); }

private:
    char32_t Peek(std::size_t ahead = 0) const;
    char32_t Advance();
    void SkipBlanks();
    TFormToken Number(TFormToken t);
    TFormToken Quoted(TFormToken t);
    TFormToken Character(TFormToken t);
    void CheckUtf8() const;

    std::string FFileName;
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;
    std::string FWhere;
};

} // namespace vcl
