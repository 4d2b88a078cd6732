// The texts of a form as a language file names them: for the form itself
// and every component it owns, each non-empty caption, hint, list line and
// list-view column caption, keyed by the attribute path a language file
// uses ("Caption", "Items_2", "ChildHints_0", "Columns_1.Caption").
#pragma once

#include "platform/classes/Component.h"

#include <map>
#include <string>
#include <vector>

namespace forms_test {

struct TFormText {
    std::string Component; // empty: the form itself
    std::string Attribute;
    std::string Text;
    bool operator==(const TFormText&) const = default;
};

std::vector<TFormText> CollectFormTexts(vcl::TComponent* form);

// The texts of `derived` that `base` (a form of the parent class) does not
// have with the same text: what the derived class's own file must hold.
std::vector<TFormText> OwnTexts(const std::vector<TFormText>& derived,
                                const std::vector<TFormText>& base);

// A language file's controls and messages (root attributes under "").
struct TLanguageFile {
    std::vector<TFormText> Controls;
    std::map<std::string, std::string> Messages;
};
TLanguageFile ReadLanguageFile(const std::string& fileName);
// The file's text: the given header comment, controls by component, messages.
std::string FormatLanguageFile(const std::string& root, const std::string& comment,
                               const TLanguageFile& file);

} // namespace forms_test
