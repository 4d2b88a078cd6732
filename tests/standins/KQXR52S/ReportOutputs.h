// Reading the report's three outputs back as a person's tools would: the
// PDF's text per page through poppler's pdftotext, the XLSX sheets by
// unzipping their XML, the HTML as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kqxr52s_test {

// The standard output of a command of fixed words and test-made paths.
inline std::string CommandOutput(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    return out;
}

// One text per page, the page's lines as pdftotext lays them out.
inline std::vector<std::string> PdfPages(const std::string& file) {
    const std::string text = CommandOutput("pdftotext -layout '" + file + "' -");
    std::vector<std::string> pages;
    std::size_t start = 0, ff;
    while ((ff = text.find('\f', start)) != std::string::npos) {
        pages.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

struct TSheetCell {
    std::string Text;  // the shown text of a string cell, the value of a number
    bool Number = false;
    int Style = 0;
};
// Rows by number (1-based), cells by column letters.
using TSheet = std::map<int, std::map<std::string, TSheetCell>>;

inline std::string XmlText(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

// Sheet Index (1-based, in workbook order) of an XLSX file.
inline TSheet XlsxSheet(const std::string& file, int index) {
    const std::string xml = CommandOutput("unzip -p '" + file + "' xl/worksheets/sheet" +
                                          std::to_string(index) + ".xml");
    TSheet sheet;
    static const std::regex cell(R"re(<c r="([A-Z]+)([0-9]+)"([^>]*?)(/>|>(.*?)</c>))re");
    static const std::regex style(R"re( s="([0-9]+)")re");
    static const std::regex value("<v>(.*?)</v>"), inlineText("<t[^>]*>(.*?)</t>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[3], body = (*it)[5];
        TSheetCell c;
        std::smatch m;
        if (std::regex_search(attributes, m, style)) c.Style = std::stoi(m[1]);
        if (attributes.find("t=\"inlineStr\"") != std::string::npos ||
            attributes.find("t=\"str\"") != std::string::npos) {
            if (std::regex_search(body, m, inlineText)) c.Text = XmlText(m[1]);
        } else if (attributes.find("t=\"") == std::string::npos) {
            c.Number = true;
            if (std::regex_search(body, m, value)) c.Text = m[1];
        }
        sheet[std::stoi((*it)[2])][(*it)[1]] = c;
    }
    return sheet;
}

// The number formats of the workbook's cell styles, by style index.
inline std::vector<std::string> XlsxStyleFormats(const std::string& file) {
    const std::string xml = CommandOutput("unzip -p '" + file + "' xl/styles.xml");
    std::map<std::string, std::string> formats{{"0", "General"}, {"14", "builtin date"}};
    static const std::regex numFmt(R"re(<numFmt numFmtId="([0-9]+)" formatCode="([^"]*)")re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), numFmt); it != std::sregex_iterator(); ++it)
        formats[(*it)[1]] = XmlText((*it)[2]);
    std::vector<std::string> styles;
    const std::size_t xfs = xml.find("<cellXfs");
    static const std::regex xf(R"re(<xf numFmtId="([0-9]+)")re");
    const std::string rest = xml.substr(xfs, xml.find("</cellXfs>", xfs) - xfs);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), xf); it != std::sregex_iterator(); ++it)
        styles.push_back(formats.count((*it)[1]) ? formats[(*it)[1]] : "id " + (*it)[1].str());
    return styles;
}

// "第 3 页 / 共 9 页" as Text shows it, whatever spaces pdftotext puts between
// the glyphs.
inline bool HasPageNumber(std::string text, int page, int pages) {
    std::erase(text, ' ');
    return text.find("第" + std::to_string(page) + "页/共" + std::to_string(pages) + "页") !=
           std::string::npos;
}

// Every first group of Pattern in Text, in order.
inline std::vector<std::string> AllOf(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

} // namespace kqxr52s_test
