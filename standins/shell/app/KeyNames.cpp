/*
 * Translates between key names in scripts and key codes with shift states. ParseKeyName strips
 * modifiers from the left and gives what remains to KeyOf; KeyStrokeName goes the other way. Both
 * read the same two tables, so a name added there works in both directions.
 */
#include "standins/shell/app/KeyNames.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/rtl/Text.h"
#include "platform/ui/Keyboard.h"

namespace kqxr::shell {

namespace {

constexpr TKeyName kKeyNames[] = {
    {"Enter", vcl::VK_RETURN},     {"Escape", vcl::VK_ESCAPE},    {"Tab", vcl::VK_TAB},
    {"Space", vcl::VK_SPACE},      {"Backspace", vcl::VK_BACK},   {"Insert", vcl::VK_INSERT},
    {"Delete", vcl::VK_DELETE},    {"Home", vcl::VK_HOME},        {"End", vcl::VK_END},
    {"PageUp", vcl::VK_PRIOR},     {"PageDown", vcl::VK_NEXT},    {"Left", vcl::VK_LEFT},
    {"Up", vcl::VK_UP},            {"Right", vcl::VK_RIGHT},      {"Down", vcl::VK_DOWN},
    {"F1", vcl::VK_F1},            {"F2", vcl::VK_F2},            {"F3", vcl::VK_F3},
    {"F4", vcl::VK_F4},            {"F5", vcl::VK_F5},            {"F6", vcl::VK_F6},
    {"F7", vcl::VK_F7},            {"F8", vcl::VK_F8},            {"F9", vcl::VK_F9},
    {"F10", vcl::VK_F10},          {"F11", vcl::VK_F11},          {"F12", vcl::VK_F12},
    {"Apps", vcl::VK_APPS},        {"Pause", vcl::VK_PAUSE},
};

struct TModifier {
    const char* Name;
    vcl::TShiftStateItem Item;
};

// The order here is the order in which KeyStrokeName writes the modifiers, whatever order was
// parsed.
constexpr TModifier kModifiers[] = {{"Ctrl", vcl::ssCtrl}, {"Alt", vcl::ssAlt}, {"Shift", vcl::ssShift}};

// Table names go first, then a single letter or digit: "v" becomes 'V', code 86. The answer 0
// means unknown, so no table entry may have key code 0.
vcl::Word KeyOf(std::string_view part) {
    for (const TKeyName& k : kKeyNames)
        if (vcl::SameText(part, k.Name)) return k.Key;
    if (part.size() == 1) {
        const char c = part[0];
        if (c >= '0' && c <= '9') return vcl::Word(c);
        if (c >= 'a' && c <= 'z') return vcl::Word(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return vcl::Word(c);
    }
    return 0;
}

} // namespace

// The span stays valid for the whole run, as the table is static.
std::span<const TKeyName> KeyNameTable() { return kKeyNames; }

TKeyStroke ParseKeyName(std::string_view text) {
    TKeyStroke stroke;
    std::string_view rest = text;
    for (;;) {
        const std::size_t plus = rest.find('+');
        // A plus at the very end does not separate: "Ctrl+" stays whole, reaches KeyOf and is
        // reported as an unknown key.
        if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
        const std::string_view part = rest.substr(0, plus);
        bool known = false;
        for (const TModifier& m : kModifiers) {
            if (!vcl::SameText(part, m.Name)) continue;
            if (stroke.Shift.Contains(m.Item))
                throw EScriptError("key \"" + std::string(text) + "\": " + m.Name + " given twice");
            stroke.Shift.Include(m.Item);
            known = true;
        }
        if (!known)
            throw EScriptError("key \"" + std::string(text) + "\": unknown modifier \"" +
                               std::string(part) + "\" (Ctrl, Alt, Shift)");
        // For "Ctrl+PageDown" plus is 4, so five characters go and "PageDown" is left.
        rest.remove_prefix(plus + 1);
    }
    stroke.Key = KeyOf(rest);
    if (stroke.Key == 0)
        throw EScriptError("key \"" + std::string(text) + "\": unknown key \"" + std::string(rest) + "\"");
    return stroke;
}

std::string KeyStrokeName(const TKeyStroke& stroke) {
    std::string name;
    for (const TModifier& m : kModifiers)
        if (stroke.Shift.Contains(m.Item)) name += std::string(m.Name) + "+";
    for (const TKeyName& k : kKeyNames)
        if (k.Key == stroke.Key) return name + k.Name;
    // Relies on the key being a letter or digit, whose code is its own character.
    return name + std::string(1, static_cast<char>(stroke.Key));
}

} // namespace kqxr::shell
