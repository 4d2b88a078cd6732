// A message string as ShowMsg takes it: "<type>;<number>[;arg0[;arg1
// ...]]", for instance "E;000038" or "I;-000004;JOB123". A number that does
// not convert to a value above 0 (a leading "-") marks a message that is
// recorded only; its first character is dropped to name the catalogue text.
//
// Header only: the fuzz build links only the lower libraries, and the
// parser needs nothing above the run-time layer.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace kqxr {

struct TMessageParts {
    static constexpr int ArgumentSlots = 10;

    std::string Type;
    // The catalogue number, its "-" already removed when not Positive.
    std::string Number;
    // Shown (number above 0) rather than only recorded.
    bool Positive = false;
    // Slots without an argument are empty.
    std::array<std::string, ArgumentSlots> Args;

    // Splits a message string. When the arguments do not fit into the ten
    // slots (an argument text such as a server answer holds ";" itself),
    // the whole text after the number becomes the first argument and the
    // other slots stay empty, so that such a text is shown whole rather
    // than cut at its ";".
    static TMessageParts Parse(const std::string& spec) {
        TMessageParts result;
        std::string rest = spec;
        result.Type = CutItem(rest);
        result.Number = CutItem(rest);
        result.Positive = vcl::StrToIntDef(result.Number, 0) > 0;
        if (!result.Positive && !result.Number.empty()) result.Number.erase(0, 1);

        std::vector<std::string> parts;
        const std::string arguments = rest;
        parts.push_back(CutItem(rest));
        while (!rest.empty()) parts.push_back(CutItem(rest));
        // A trailing ";" leaves an empty last part; it is no argument.
        if (parts.size() > 1 && parts.back().empty() && arguments.back() == ';') parts.pop_back();
        if (parts.size() > static_cast<std::size_t>(ArgumentSlots)) {
            std::string whole = arguments;
            if (!whole.empty() && whole.back() == ';') whole.pop_back();
            result.Args[0] = whole;
        } else {
            for (std::size_t i = 0; i < parts.size(); ++i) result.Args[i] = parts[i];
        }
        return result;
    }

    // The catalogue text formatted with the ten slots; when it does not
    // format, the unformatted text, "\r" and every slot followed by ";".
    std::string FormatText(const std::string& pattern) const {
        std::vector<vcl::TVarRec> slots(Args.begin(), Args.end());
        try {
            return vcl::Format(pattern, std::span<const vcl::TVarRec>(slots));
        } catch (const vcl::EConvertError&) {
            std::string text = pattern + "\r";
            for (const std::string& arg : Args) text += arg + ";";
            return text;
        }
    }

private:
    // Cuts the text before the first ";" (and the ";") off rest.
    static std::string CutItem(std::string& rest) {
        std::size_t p = rest.find(';');
        std::string item = rest.substr(0, p);
        rest = p == std::string::npos ? std::string() : rest.substr(p + 1);
        return item;
    }
};

} // namespace kqxr
