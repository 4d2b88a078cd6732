/*
 * Recursive-descent parser that keeps one token of lookahead in FTok: a parsing method starts with
 * FTok on its first token and returns with FTok just past its last one. The header is read first,
 * then Body, Object, Property, Value, Block and List call one another and build the tree from the
 * returned nodes. The stack of open object names gives faults their place, and a shared depth
 * count bounds the recursion. The first fault raises through the lexer and ends the parse, so no
 * partial tree is returned.
 */
#include "platform/formfile/FormParser.h"

#include "platform/formfile/FormLexer.h"
#include "platform/rtl/Unicode.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace vcl {

namespace {

// Kept unsigned so that a token's magnitude is compared before any conversion to a signed value.
constexpr std::uint64_t Int64Max = static_cast<std::uint64_t>(std::numeric_limits<Int64>::max());

// Objects, blocks and lists nested deeper than this are refused: the parser
// and everything that walks the tree recurse once per level.
constexpr int kMaxFormNesting = 200;

// These words are refused as names and as values. The comparison is exact, so "Object" is an
// ordinary identifier; "nil" is not listed and is recognised only where a value is read.
bool IsKeyword(const TFormToken& t) {
    return t.IsWord("object") || t.IsWord("inherited") || t.IsWord("form") || t.IsWord("extends");
}

class TFormParser {
public:
    // FFileName takes its copy before fileName is moved into the lexer, which holds only while
    // FFileName is declared ahead of FLexer. Reading the first token here means a malformed one
    // raises from the constructor.
    TFormParser(std::string fileName, std::string_view text)
        : FFileName(fileName), FLexer(std::move(fileName), text) {
        FTok = FLexer.Next();
    }

    TFormFile Parse() {
        TFormFile file;
        file.FileName = FFileName;
        TFormObject& root = file.Root;
        root.Line = FTok.Line;
        root.Column = FTok.Column;
        if (!FTok.IsWord("form")) Fail("a form file starts with \"form Name: TClass extends TAncestor {\", found " + FTok.Describe());
        Take();
        root.Name = ExpectIdent("the form's name after \"form\"");
        ExpectPunct(':', "after the form's name");
        root.ClassName = ExpectIdent("the form's class after \":\"");
        if (!FTok.IsWord("extends"))
            Fail("expected \"extends\" and the ancestor class after " + root.ClassName + ", found " +
                 FTok.Describe());
        Take();
        file.AncestorClass = ExpectIdent("the ancestor class after \"extends\"");
        Body(root);
        if (FTok.Kind != TFormTokenKind::End)
            Fail("expected the end of the file after the form, found " + FTok.Describe());
        return file;
    }

private:
    void Take() { FTok = FLexer.Next(); }

    [[noreturn]] void Fail(const std::string& detail) const { FailAt(FTok, detail); }
    [[noreturn]] void FailAt(const TFormToken& t, const std::string& detail) const {
        FLexer.Fail(t.Line, t.Column, Where(), detail);
    }
    std::string Where() const { return FObjects.empty() ? std::string() : FObjects.back(); }
    // The lexer gets the name too, because Take can raise a fault of the lexer's own, which must
    // name the same object as the parser's faults.
    void Enter(const std::string& name) {
        FObjects.push_back(name);
        FLexer.SetWhere(name);
    }
    void Leave() {
        FObjects.pop_back();
        FLexer.SetWhere(Where());
    }

    std::string ExpectIdent(const std::string& what) {
        if (FTok.Kind != TFormTokenKind::Ident || IsKeyword(FTok))
            Fail("expected " + what + ", found " + FTok.Describe());
        // Copied before Take, which overwrites FTok.
        std::string s = FTok.Text;
        Take();
        return s;
    }
    void ExpectPunct(char c, const std::string& context) {
        if (!FTok.Is(c)) Fail("expected \"" + std::string(1, c) + "\" " + context + ", found " + FTok.Describe());
        Take();
    }

    // One level of nesting while it lives.
    class TNesting {
    public:
        // The root's body is level 1, so level 200 is accepted and level 201 fails. Every method
        // that can recurse into itself must hold one of these, or deep input could exhaust the
        // stack.
        explicit TNesting(TFormParser& parser) : FParser(parser) {
            if (++FParser.FDepth > kMaxFormNesting)
                FParser.Fail("objects, blocks and lists nested deeper than " +
                             std::to_string(kMaxFormNesting) + " levels");
        }
        ~TNesting() { --FParser.FDepth; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TFormParser& FParser;
    };

    // "{" properties objects "}" of the root or of an object.
    void Body(TFormObject& obj) {
        // Counted before Enter, so a body that is too deep is reported in the enclosing object.
        const TNesting nesting(*this);
        Enter(obj.Name);
        ExpectPunct('{', "to open " + obj.Name);
        while (!FTok.Is('}')) {
            if (FTok.Kind == TFormTokenKind::End)
                Fail("expected \"}\" to close " + obj.Name + " (opened at line " +
                     std::to_string(obj.Line) + ")");
            if (FTok.IsWord("object") || FTok.IsWord("inherited")) {
                obj.Children.push_back(Object());
            } else if (FTok.Kind == TFormTokenKind::Ident && !IsKeyword(FTok)) {
                // The first nested object closes the property section for good; properties and
                // children go to separate lists, so their relative order would otherwise be lost.
                if (!obj.Children.empty())
                    Fail("property " + FTok.Text + " after the nested objects of " + obj.Name +
                         " (properties come first)");
                obj.Properties.push_back(Property());
            } else {
                Fail("expected a property, an object or \"}\", found " + FTok.Describe());
            }
        }
        // The token after "}" is read while this object is still entered, so a lexer fault in it
        // names this object; parser faults on it come after Leave and name the enclosing one.
        Take();
        Leave();
    }

    TFormObject Object() {
        TFormObject obj;
        obj.Line = FTok.Line;
        obj.Column = FTok.Column;
        obj.Inherited = FTok.IsWord("inherited");
        Take();
        obj.Name = ExpectIdent(std::string("a component name after \"") +
                               (obj.Inherited ? "inherited" : "object") + "\"");
        // The class may be left out here: "inherited btnOk { }" leaves ClassName empty, whereas
        // "object" requires it.
        if (obj.Inherited) {
            if (FTok.Is(':')) {
                Take();
                obj.ClassName = ExpectIdent("a class name after \":\"");
            }
        } else {
            ExpectPunct(':', "and the class after " + obj.Name);
            obj.ClassName = ExpectIdent("a class name after \":\"");
        }
        Body(obj);
        return obj;
    }

    // The caller has checked that FTok is a non-keyword identifier. Font.Name = "x" gives the path
    // Font, Name with a Text value; Font { Name = "x" } gives the path Font with a Block holding
    // Name.
    TFormProperty Property() {
        TFormProperty p;
        p.Line = FTok.Line;
        p.Column = FTok.Column;
        p.Path.push_back(FTok.Text);
        Take();
        while (FTok.Is('.')) {
            Take();
            p.Path.push_back(ExpectIdent("a property name after \".\""));
        }
        if (FTok.Is('{')) {
            p.Value = Block();
        } else if (FTok.Is('=')) {
            Take();
            // Value would refuse "{" as well; the test is here to give a message that shows the
            // right spelling.
            if (FTok.Is('{'))
                Fail("a nested block is written without \"=\": " + p.PathText() + " { ... }");
            p.Value = Value("after \"=\"");
        } else {
            Fail("expected \"=\" or \"{\" after " + p.PathText() + ", found " + FTok.Describe());
        }
        return p;
    }

    // Blocks do not call Enter, so syntax faults inside one are reported under the enclosing
    // object. An unclosed block ends at the identifier test, which the End token fails.
    TFormValue Block() {
        const TNesting nesting(*this);
        TFormValue v;
        v.Kind = TFormValueKind::Block;
        v.Line = FTok.Line;
        v.Column = FTok.Column;
        Take(); // '{'
        while (!FTok.Is('}')) {
            if (FTok.IsWord("object") || FTok.IsWord("inherited"))
                Fail("objects cannot be declared inside a property block");
            if (FTok.Kind != TFormTokenKind::Ident || IsKeyword(FTok))
                Fail("expected a property or \"}\" in the block opened at line " +
                     std::to_string(v.Line) + ", found " + FTok.Describe());
            v.Block.push_back(Property());
        }
        Take();
        return v;
    }

    // The position is taken before anything is consumed, so a negative number is located at its
    // minus sign. Cases that break out of the switch share the failure at the end.
    TFormValue Value(const std::string& context) {
        TFormValue v;
        v.Line = FTok.Line;
        v.Column = FTok.Column;
        switch (FTok.Kind) {
        case TFormTokenKind::Text:
        case TFormTokenKind::Char: return Text(std::move(v));
        case TFormTokenKind::Integer:
        case TFormTokenKind::Float: return Number(std::move(v), false);
        case TFormTokenKind::Ident:
            if (IsKeyword(FTok)) break;
            v.Kind = FTok.Text == "nil" ? TFormValueKind::Nil : TFormValueKind::Ident;
            if (v.Kind == TFormValueKind::Ident) v.Text = FTok.Text;
            Take();
            return v;
        case TFormTokenKind::Punct:
            // The sign is a token of its own, so "- 13" reads the same as "-13".
            if (FTok.Is('-')) {
                Take();
                if (FTok.Kind != TFormTokenKind::Integer && FTok.Kind != TFormTokenKind::Float)
                    Fail("expected a number after \"-\", found " + FTok.Describe());
                return Number(std::move(v), true);
            }
            if (FTok.Is('[')) return List(std::move(v));
            break;
        case TFormTokenKind::End: break;
        }
        Fail("expected a value " + context + ", found " + FTok.Describe());
    }

    // One or more pieces side by side, line breaks allowed between them:
    // "first line" #13#10 "second line".
    TFormValue Text(TFormValue v) {
        // No comma is needed to join pieces, so ["a" "b"] is a list of one item, "ab".
        v.Kind = TFormValueKind::Text;
        int pieces = 0;
        bool onlyChar = false;
        while (FTok.Kind == TFormTokenKind::Text || FTok.Kind == TFormTokenKind::Char) {
            if (FTok.Kind == TFormTokenKind::Text) {
                v.Text += FTok.Text;
                onlyChar = false;
            } else {
                AppendUtf8(v.Text, static_cast<char32_t>(FTok.Integer));
                // True only when the character is the first piece. #200 alone keeps CharCode 200
                // while Text holds its UTF-8 form; in #13#10 the second piece clears the flag, and
                // in #13 "a" the text does, so both end with -1.
                onlyChar = pieces == 0;
                if (onlyChar) v.CharCode = static_cast<long>(FTok.Integer);
            }
            ++pieces;
            Take();
        }
        if (!onlyChar || pieces != 1) v.CharCode = -1;
        return v;
    }

    TFormValue Number(TFormValue v, bool negative) {
        if (FTok.Kind == TFormTokenKind::Float) {
            v.Kind = TFormValueKind::Float;
            v.Float = negative ? -FTok.Float : FTok.Float;
        } else {
            v.Kind = TFormValueKind::Integer;
            v.Hex = FTok.Hex;
            std::uint64_t m = FTok.Integer;
            // A negative number may be one larger in magnitude: 9223372036854775808 is accepted
            // after "-" and refused without it. Hex has the same limit, so $FFFFFFFFFFFFFFFF is
            // refused.
            if (m > Int64Max + (negative ? 1 : 0)) Fail("the number is too large");
            // Negated while unsigned, where wrapping is defined: 13 becomes 2^64 - 13, which
            // converts to -13. Negating after the conversion would overflow for the smallest
            // Int64.
            v.Integer = negative ? static_cast<Int64>(0 - m) : static_cast<Int64>(m);
        }
        Take();
        return v;
    }

    // "[" items "]", comma-separated, a trailing comma allowed; items are
    // values or { } blocks (collection items).
    TFormValue List(TFormValue v) {
        const TNesting nesting(*this);
        v.Kind = TFormValueKind::List;
        Take(); // '['
        // [] gives no items and [a, ] gives one, but [,] fails because Value finds a comma. At the
        // end of the file Value or the separator test fails, so an unclosed list cannot loop.
        while (!FTok.Is(']')) {
            if (FTok.Is('{')) v.Items.push_back(Block());
            else v.Items.push_back(Value("in the list"));
            if (FTok.Is(',')) {
                Take();
            } else if (!FTok.Is(']')) {
                Fail("expected \",\" or \"]\" in the list opened at line " + std::to_string(v.Line) +
                     ", found " + FTok.Describe());
            }
        }
        Take();
        return v;
    }

    std::string FFileName;
    TFormLexer FLexer;
    TFormToken FTok;
    // Names of the objects whose bodies are open, outermost first; empty while the header and
    // anything after the form are read.
    std::vector<std::string> FObjects;
    int FDepth = 0;
};

} // namespace

// The text is only viewed during the call; the returned tree holds its own strings, so the caller
// may release the text afterwards.
TFormFile ParseFormFile(std::string fileName, std::string_view text) {
    return TFormParser(std::move(fileName), text).Parse();
}

} // namespace vcl
