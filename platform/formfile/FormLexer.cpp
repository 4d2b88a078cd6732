/*
 * Splits the text of a form file into tokens, one for each call of Next. The constructor first
 * checks the whole text as UTF-8, so the later steps can decode without handling bad bytes. Next
 * skips blanks and comments, records where the token starts and picks a reader by the first
 * character; Number, Quoted and Character then complete the token they are given. They share one
 * read position with its line and column, which Advance moves together. The first error ends the
 * reading with an exception.
 */
#include "platform/formfile/FormLexer.h"

#include "platform/formfile/FormReadError.h"
#include "platform/rtl/Unicode.h"

#include <cmath>
#include <limits>

namespace vcl {

namespace {
bool IsIdentStart(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char32_t c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a hex digit. Setting bit 0x20 turns an upper-case letter into lower case: 'F' (0x46)
// becomes 'f' (0x66), which gives 15.
int HexValue(char32_t c) {
    if (IsDigit(c)) return static_cast<int>(c - '0');
    return static_cast<int>((c | 0x20) - 'a' + 10);
}
// Surrogates are excluded because they are no characters on their own. The 64-bit parameter lets
// callers pass an oversized number without cutting it down first.
bool IsScalar(std::uint64_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }
} // namespace

std::string TFormToken::Describe() const {
    switch (Kind) {
    case TFormTokenKind::Ident: return "identifier " + Text;
    case TFormTokenKind::Integer:
    case TFormTokenKind::Float: return "a number";
    case TFormTokenKind::Text: return "a text";
    case TFormTokenKind::Char: return "a character";
    case TFormTokenKind::Punct: return "\"" + Text + "\"";
    case TFormTokenKind::End: break;
    }
    return "the end of the file";
}

TFormLexer::TFormLexer(std::string fileName, std::string_view text)
    : FFileName(std::move(fileName)), FText(text) {
    // The byte order mark is skipped without touching the column; counted as a character, it would
    // shift the columns reported for the first line.
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    CheckUtf8();
}

// Always throws, and callers rely on that: Next ends with this call and has no return after it.
void TFormLexer::Fail(int line, int column, const std::string& where,
                      const std::string& detail) const {
    throw EFormReadError(FFileName, line, column, where,
                         "syntax error at column " + std::to_string(column) + ": " + detail);
}

// Malformed bytes anywhere (comments included) are reported at their place
// before anything is read, so no later step sees a broken text.
void TFormLexer::CheckUtf8() const {
    // Counts lines and columns by the same rule as Advance, one column per code point, so both
    // kinds of error give matching positions.
    int line = 1, column = 1;
    std::size_t pos = FPos;
    while (pos < FText.size()) {
        char32_t cp = static_cast<unsigned char>(FText[pos]);
        if (cp < 0x80) ++pos;
        else if (!DecodeUtf8Char(FText, pos, cp)) Fail(line, column, "", "the text is not valid UTF-8");
        if (cp == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Returns a single byte, not a decoded character, and 0 past the end. Since 0 fails every digit
// and letter test, the scanning loops stop at the end without a bounds check.
char32_t TFormLexer::Peek(std::size_t ahead) const {
    std::size_t p = FPos + ahead;
    return p < FText.size() ? static_cast<unsigned char>(FText[p]) : 0;
}

// Needs at least one unread byte. Only '\n' starts a new line, so a CR LF pair counts as one line
// break.
char32_t TFormLexer::Advance() {
    char32_t cp = static_cast<unsigned char>(FText[FPos]);
    if (cp < 0x80) ++FPos;
    else DecodeUtf8Char(FText, FPos, cp); // valid: checked in the constructor
    if (cp == '\n') {
        ++FLine;
        FColumn = 1;
    } else {
        ++FColumn;
    }
    return cp;
}

void TFormLexer::SkipBlanks() {
    while (FPos < FText.size()) {
        char32_t c = Peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A comment stops before its '\n', which the next round takes as a blank. A single '/'
            // is left for Next, which refuses it.
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            while (FPos < FText.size() && Peek() != '\n') Advance();
        } else {
            break;
        }
    }
}

TFormToken TFormLexer::Next() {
    SkipBlanks();
    TFormToken t;
    t.Line = FLine;
    t.Column = FColumn;
    if (FPos >= FText.size()) return t;
    char32_t c = Peek();
    if (IsIdentStart(c)) {
        t.Kind = TFormTokenKind::Ident;
        std::size_t start = FPos;
        while (IsIdentStart(Peek()) || IsDigit(Peek())) Advance();
        t.Text = std::string(FText.substr(start, FPos - start));
        return t;
    }
    if (IsDigit(c) || c == '$') return Number(std::move(t));
    if (c == '"') return Quoted(std::move(t));
    if (c == '#') return Character(std::move(t));
    switch (c) {
    // A minus sign is a token of its own, so numbers are always read without a sign.
    case '{': case '}': case '[': case ']': case '=': case ',': case '.': case ':': case '-':
        t.Kind = TFormTokenKind::Punct;
        t.Text = std::string(1, static_cast<char>(c));
        Advance();
        return t;
    default: break;
    }
    // Advance takes the whole code point, so the message quotes a multi-byte character complete
    // and not just its first byte.
    std::size_t start = FPos;
    Advance();
    Fail(t.Line, t.Column, FWhere,
         "unexpected character \"" + std::string(FText.substr(start, FPos - start)) + "\"");
}

TFormToken TFormLexer::Number(TFormToken t) {
    t.Kind = TFormTokenKind::Integer;
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    if (Peek() == '$') {
        Advance();
        t.Hex = true;
        if (!IsHexDigit(Peek())) Fail(t.Line, t.Column, FWhere, "expected hex digits after \"$\"");
        while (IsHexDigit(Peek())) {
            // If any of the top four bits is already used, the shift would lose them. Leading
            // zeros cost nothing, and sixteen significant digits still fit.
            if (t.Integer > (max >> 4)) Fail(t.Line, t.Column, FWhere, "the number is too large");
            t.Integer = (t.Integer << 4) | static_cast<std::uint64_t>(HexValue(Advance()));
        }
    } else {
        std::size_t start = FPos;
        while (IsDigit(Peek())) {
            auto digit = static_cast<std::uint64_t>(Advance() - '0');
            // Tests before multiplying, so the product cannot wrap. Once set to max the value
            // stays there, because max exceeds any (max - digit) / 10. The error must wait: the
            // digits may turn out to belong to a float, which is converted from the text instead.
            if (t.Integer > (max - digit) / 10) t.Integer = max; // flagged below
            else t.Integer = t.Integer * 10 + digit;
        }
        bool isFloat = false;
        // The point belongs to the number only when a digit follows; "12." gives the integer 12
        // and then a "." token.
        if (Peek() == '.' && IsDigit(Peek(1))) {
            isFloat = true;
            Advance();
            while (IsDigit(Peek())) Advance();
        }
        // The exponent is taken only if it has a digit. In "1e" the number ends after 1, and the
        // check at the end then refuses the "e".
        if ((Peek() == 'e' || Peek() == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
            isFloat = true;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            while (IsDigit(Peek())) Advance();
        }
        if (isFloat) {
            t.Kind = TFormTokenKind::Float;
            std::string digits(FText.substr(start, FPos - start));
            t.Float = std::strtod(digits.c_str(), nullptr);
            // A value beyond the range of double, such as 1e999, comes back from strtod as
            // infinity.
            if (!std::isfinite(t.Float)) Fail(t.Line, t.Column, FWhere, "the number is too large");
        } else if (t.Integer == max) {
            Fail(t.Line, t.Column, FWhere, "the number is too large");
        }
    }
    // Refuses "12abc" at the "a", not at the start of the number; otherwise it would split
    // silently into a number and an identifier.
    if (IsIdentStart(Peek()) || IsDigit(Peek()))
        Fail(FLine, FColumn, FWhere, "unexpected character \"" + std::string(1, static_cast<char>(Peek())) +
                                         "\" after a number");
    return t;
}

TFormToken TFormLexer::Quoted(TFormToken t) {
    t.Kind = TFormTokenKind::Text;
    Advance(); // the opening quote
    for (;;) {
        if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r')
            Fail(t.Line, t.Column, FWhere, "unterminated text (a text ends on its line)");
        // Remembers where this character starts, so a bad escape is reported at its backslash,
        // while an unterminated text is reported at its opening quote.
        int line = FLine, column = FColumn;
        std::size_t start = FPos;
        char32_t c = Advance();
        if (c == '"') return t;
        if (c != '\\') {
            t.Text.append(FText.substr(start, FPos - start));
            continue;
        }
        // A backslash as the last byte of the file gives 0, which ends in the unknown-escape
        // error.
        char32_t e = FPos < FText.size() ? Advance() : 0;
        switch (e) {
        case '"': t.Text += '"'; break;
        case '\\': t.Text += '\\'; break;
        case 'n': t.Text += '\n'; break;
        case 'r': t.Text += '\r'; break;
        case 't': t.Text += '\t'; break;
        case 'u': {
            std::uint64_t cp = 0;
            int digits = 0;
            if (Peek() == '{') {
                Advance();
                // Eight digits keep cp within 32 bits. A ninth stays unread, so the test for "}"
                // below fails. With no "{" at all, digits stays 0 and the same error is raised.
                while (IsHexDigit(Peek()) && digits < 8) {
                    cp = (cp << 4) | static_cast<std::uint64_t>(HexValue(Advance()));
                    ++digits;
                }
            }
            if (digits == 0 || Peek() != '}' || !IsScalar(cp))
                Fail(line, column, FWhere, "malformed escape (write \\u{4E2D})");
            Advance();
            AppendUtf8(t.Text, static_cast<char32_t>(cp));
            break;
        }
        default:
            Fail(line, column, FWhere, "unknown escape in a text (known: \\\" \\\\ \\n \\r \\t \\u{...})");
        }
    }
}

// Reads a code in decimal or, after "$", in hex: #65 gives 65 and #$41 gives the same.
TFormToken TFormLexer::Character(TFormToken t) {
    t.Kind = TFormTokenKind::Char;
    Advance(); // '#'
    bool hex = Peek() == '$';
    if (hex) Advance();
    bool any = false;
    while (hex ? IsHexDigit(Peek()) : IsDigit(Peek())) {
        any = true;
        auto digit = static_cast<std::uint64_t>(hex ? HexValue(Advance()) : static_cast<int>(Advance() - '0'));
        // Stops accumulating once the value is out of range, so a long run of digits cannot wrap
        // round to a valid code. The remaining digits are still consumed, and IsScalar then
        // refuses the value.
        if (t.Integer <= 0x10FFFF) t.Integer = t.Integer * (hex ? 16 : 10) + digit;
    }
    if (!any) Fail(t.Line, t.Column, FWhere, "expected a character code after \"#\"");
    if (!IsScalar(t.Integer)) Fail(t.Line, t.Column, FWhere, "character code out of range");
    if (IsIdentStart(Peek()) || IsDigit(Peek()))
        Fail(FLine, FColumn, FWhere, "unexpected character \"" + std::string(1, static_cast<char>(Peek())) +
                                         "\" after a character code");
    return t;
}

} // namespace vcl
