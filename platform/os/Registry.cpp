/*
 * Answers registry queries from an INI file. A key is first turned into a case-folded full section
 * name; ScanRegistry then walks the file and passes each header and entry, with its section's
 * canonical name, to a visitor that can stop the walk. Opening a key copies its values into the
 * object, and the value readers use only that copy, while KeyExists and GetKeyNames scan the file
 * again.
 */
#include "platform/os/Registry.h"

#include "platform/os/Files.h"
#include "platform/os/IniLines.h"

#include <charconv>
#include <cstdlib>
#include <unordered_set>

namespace vcl {

namespace {

struct TRootName {
    HKEY Key;
    const char* Name;
    const char* Short; // also accepted in the file's section names
};

constexpr TRootName RootNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
};

// Appends the parts of `path` (split at "\" and "/", empty parts dropped)
// to `out`, each after a "\" unless `out` is empty.
void AppendParts(std::string_view path, std::string& out) {
    std::size_t pos = 0;
    while (pos < path.size()) {
        auto end = path.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = path.size();
        // Leading, doubled and trailing separators produce empty parts, so "\A//B\" is appended as
        // "A\B".
        if (end > pos) {
            if (!out.empty())
                out += '\\';
            out.append(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
}

// A section name in its canonical spelling: parts joined by "\", a short
// root name spelt out. Reuses `out` to keep scanning cheap.
void CanonicalSection(std::string_view name, std::string& out) {
    out.clear();
    AppendParts(name, out);
    // Only the whole first part is compared, so "HKLM\Software" is expanded but "HKLMX" is not.
    // With no separator, find gives npos and the entire name is taken.
    const std::string_view first = std::string_view(out).substr(0, out.find('\\'));
    for (const TRootName& root : RootNames)
        if (SameName(first, root.Short)) {
            out.replace(0, first.size(), root.Name);
            // The loop must end here: `first` is a view into `out`, which the replacement has just
            // changed.
            break;
        }
}

// Visits the canonical name of every section of the registry file; false
// when the file cannot be read.
template <class Visit>
bool ScanRegistry(const std::string& fileName, Visit&& visit) {
    // Each `line` holds views into this buffer, so a visitor must copy whatever it keeps beyond
    // the scan.
    std::string text;
    if (!ReadFileText(fileName, text))
        return false;
    TIniLineReader reader(text);
    TIniLine line;
    // Still empty for entries that come before the first header.
    std::string section;
    while (reader.Next(line)) {
        if (line.Kind == TIniLine::TKind::Section) {
            CanonicalSection(line.Name, section);
            // A null line marks the start of a section. When the visitor answers false the scan
            // stops, but the function still returns true because the file was read.
            if (!visit(section, nullptr))
                break;
        } else if (!visit(section, &line)) {
            break;
        }
    }
    return true;
}

} // namespace

std::string RootKeyName(HKEY rootKey) {
    for (const TRootName& root : RootNames)
        if (root.Key == rootKey)
            return root.Name;
    return {};
}

std::string RegistryFileName() {
    const char* env = std::getenv("VKR_REGISTRY");
    return (env && *env) ? env : "/etc/vkr/registry.ini";
}

void TRegistry::SetRootKey(HKEY rootKey) {
    // Setting the same root again keeps the open key and its values.
    if (rootKey == FRootKey)
        return;
    CloseKey();
    FRootKey = rootKey;
}

std::string TRegistry::FoldedPath(const std::string& key, std::string* callerPath) const {
    std::string root = RootKeyName(FRootKey);
    if (root.empty())
        return {};
    const bool absolute = !FOpen || (!key.empty() && (key[0] == '\\' || key[0] == '/'));
    std::string path = absolute ? std::string() : FCurrentPath;
    // A relative key extends the open path: with "Software" open, "VKR" gives "Software\VKR", and
    // an empty key gives "Software" again.
    AppendParts(key, path);
    // An empty path stands for the root key itself, whose section name has no separator.
    std::string full = path.empty() ? root : root + '\\' + path;
    // The path is moved out only after `full` was built from it. It keeps the caller's spelling,
    // while the returned name is folded.
    if (callerPath)
        *callerPath = std::move(path);
    return FoldCase(full);
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    std::string callerPath;
    const std::string target = FoldedPath(key, &callerPath);
    if (target.empty())
        return false;
    const std::string fileName = RegistryFileName();
    bool found = false;
    // Values are gathered in locals and moved into the object only after the section was found;
    // this is what leaves the open key intact on failure.
    std::vector<TValue> values;
    std::unordered_set<std::string> names;
    ScanRegistry(fileName, [&](const std::string& section, const TIniLine* line) {
        // After a match the next header ends the scan, whatever its name, so a repeated section
        // adds no values.
        if (!line) {
            if (found)
                return false; // the first section of a name wins
            found = SameName(section, target);
            return true;
        }
        if (found) {
            std::string name(line->Name == "@" ? std::string_view() : line->Name);
            // The first of several equal names wins: "Port=1" followed by "port=2" keeps 1. The
            // set holds folded names, while the stored value keeps the file's spelling.
            if (names.insert(FoldCase(name)).second)
                values.push_back({std::move(name), std::string(UnquoteValue(line->Value)), line->Line});
        }
        return true;
    });
    if (!found)
        return false;
    FOpen = true;
    FCurrentPath = std::move(callerPath);
    FFileName = fileName;
    FValues = std::move(values);
    return true;
}

bool TRegistry::KeyExists(const std::string& key) const {
    const std::string target = FoldedPath(key, nullptr);
    if (target.empty())
        return false;
    bool found = false;
    // An unreadable file causes no visits, so the answer is then false, the same as for a missing
    // section.
    ScanRegistry(RegistryFileName(), [&](const std::string& section, const TIniLine* line) {
        if (!line && SameName(section, target))
            found = true;
        return !found;
    });
    return found;
}

// The root key stays set, so the next open starts from the same root.
void TRegistry::CloseKey() {
    FOpen = false;
    FCurrentPath.clear();
    FFileName.clear();
    FValues.clear();
}

// The pointer leads into FValues, so it holds only until a key is opened successfully or closed.
const TRegistry::TValue* TRegistry::Find(const std::string& name) const {
    for (const TValue& v : FValues)
        if (SameName(v.Name, name))
            return &v;
    return nullptr;
}

bool TRegistry::ValueExists(const std::string& name) const { return Find(name) != nullptr; }

std::string TRegistry::ReadString(const std::string& name) const {
    // An absent value and an empty one give the same result here; ValueExists tells them apart.
    const TValue* v = Find(name);
    return v ? v->Value : std::string();
}

int TRegistry::ReadInteger(const std::string& name) const {
    if (!FOpen)
        throw ERegistryException("Cannot read '" + name + "': no registry key is open");
    // The bracket stays open so that each message can close it, the last one after adding the line
    // number.
    const std::string where = RootKeyName(FRootKey) + (FCurrentPath.empty() ? "" : "\\") +
                              FCurrentPath + " (" + FFileName;
    const TValue* v = Find(name);
    if (!v)
        throw ERegistryException("Value '" + name + "' not found in " + where + ")");
    std::string_view text = TrimBlanks(v->Value);
    // std::from_chars accepts a leading "-" but no "+", so the plus is taken off first.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the comparison with the end is
    // what rejects "12x". A number outside the range of int is reported through `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ERegistryException("Invalid integer '" + v->Value + "' for value '" + v->Name +
                                 "' in " + where + ":" + std::to_string(v->Line) + ")");
    return value;
}

std::vector<std::string> TRegistry::GetValueNames() const {
    std::vector<std::string> names;
    for (const TValue& v : FValues)
        names.push_back(v.Name);
    return names;
}

std::vector<std::string> TRegistry::GetKeyNames() const {
    std::string base = RootKeyName(FRootKey);
    if (base.empty())
        return {};
    if (FOpen && !FCurrentPath.empty())
        base += '\\' + FCurrentPath;
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // An open key is listed from the file it was read from, even if VKR_REGISTRY has changed
    // since.
    ScanRegistry(FOpen ? FFileName : RegistryFileName(),
                 [&](const std::string& section, const TIniLine* line) {
                     // The length test comes first because it keeps the index below in range. The
                     // separator test keeps "Software\VKR2" from passing as a child of
                     // "Software\VKR".
                     if (line || section.size() <= base.size() + 1 ||
                         section[base.size()] != '\\' ||
                         !SameName(std::string_view(section).substr(0, base.size()), base))
                         return true;
                     const std::string child = section.substr(base.size() + 1);
                     // Deeper sections are skipped and do not imply their parent: if the file has
                     // a section for "A\B" but none for "A", "A" is not listed, just as it could
                     // not be opened. Names differing only in case appear once, in their first
                     // spelling.
                     if (child.find('\\') == std::string::npos && seen.insert(FoldCase(child)).second)
                         names.push_back(child);
                     return true;
                 });
    return names;
}

} // namespace vcl
