/*
 * Builds the behaviour of a string list on a few primitives that descendants supply, chiefly Get,
 * GetCount, Insert, Delete and Clear. Text, delimited text, name=value lookups and files are
 * turned into those calls, so a descendant's ordering and checks apply to them too. Exchange,
 * Move, AddStrings, Assign and the text setters run between BeginUpdate and EndUpdate and close
 * the update on an exception as well, so the count stays balanced and SetUpdateState hears of the
 * batch as a whole.
 */
#include "platform/classes/Strings.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vcl {

const TClassInfo& TStrings::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TStrings>("TStrings").Build();
    return info;
}

TStrings::~TStrings() = default;

void TStrings::IndexError(int index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::Put(int index, const std::string& s) {
    // The object is read first, because Delete removes the entry it belongs to; it is attached
    // again on insertion.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(std::string_view s1, std::string_view s2) const {
    return CompareText(s1, s2);
}

int TStrings::Add(const std::string& s) {
    int index = GetCount();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings* strings) {
    if (strings == nullptr) return;
    // Opened outside the try block: if SetUpdateState throws, the count has not been raised, so
    // there is nothing to close.
    BeginUpdate();
    try {
        for (int i = 0; i < strings->Count(); ++i) AddObject(strings->Get(i), strings->GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

void TStrings::Exchange(int index1, int index2) {
    BeginUpdate();
    try {
        std::string s = Get(index1);
        TObject* o = GetObject(index1);
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, s);
        PutObject(index2, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    BeginUpdate();
    try {
        std::string s = Get(curIndex);
        TObject* o = GetObject(curIndex);
        Delete(curIndex);
        // newIndex counts positions after the removal: moving 0 to 2 in a, b, c, d deletes a,
        // leaving b, c, d, and inserts it to give b, c, a, d.
        InsertObject(newIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < GetCount(); ++i) {
        std::string s = Get(i);
        std::size_t eq = s.find('=');
        // A string with no = has no name and is passed over, so even an empty name does not find
        // it.
        if (eq != std::string::npos && CompareStrings(std::string_view(s).substr(0, eq), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

// Compares strings exactly, whatever CompareStrings would fold, and leaves attached objects out.
bool TStrings::Equals(const TStrings* strings) const {
    if (strings == nullptr || strings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != strings->Get(i)) return false;
    return true;
}

std::string TStrings::Names(int index) const {
    std::string s = Get(index);
    std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : std::string();
}

void TStrings::SetValues(std::string_view name, const std::string& value) {
    int i = IndexOfName(name);
    if (!value.empty()) {
        if (i < 0) i = Add("");
        // The whole string is rewritten, so the name takes the caller's spelling: setting COLOR to
        // blue turns Color=red into COLOR=blue when case is ignored.
        Put(i, std::string(name) + "=" + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStrings::ValueFromIndex(int index) const {
    std::string s = Get(index);
    std::size_t eq = s.find('=');
    // Cut at the first =, so a=b=c has the name a and the value b=c.
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

std::string TStrings::Text() const {
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        out += Get(i);
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    try {
        Clear();
        std::size_t p = 0;
        while (p < text.size()) {
            std::size_t e = text.find_first_of("\r\n", p);
            if (e == std::string_view::npos) e = text.size();
            Add(std::string(text.substr(p, e - p)));
            p = e;
            // CR LF is eaten as one break, as is a lone CR or LF, so a CR LF LF b gives a, an
            // empty string and b.
            if (p < text.size() && text[p] == '\r') ++p;
            if (p < text.size() && text[p] == '\n') ++p;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::JoinDelimited(char delimiter, char quote) const {
    int count = GetCount();
    // An empty result would read back as a list with no strings, so a single empty string is
    // written as a pair of quotes.
    if (count == 1 && Get(0).empty()) return std::string(2, quote);
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string s = Get(i);
        bool needsQuotes = false;
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter) {
                needsQuotes = true;
                break;
            }
        if (needsQuotes) {
            std::string q(1, quote);
            for (char c : s) {
                q += c;
                // With a double quote as the quote character, a"b comes out as "a""b".
                if (c == quote) q += c;
            }
            q += quote;
            s = std::move(q);
        }
        if (i > 0) out += delimiter;
        out += s;
    }
    return out;
}

// Cuts text into items in one pass, unquoted ones up to a blank or delimiter, quoted ones up to a
// quote that is not doubled. With comma and double quote, x, "a ""b""" y gives x, then a "b", then
// y.
void TStrings::SplitDelimited(std::string_view text, char delimiter, char quote) {
    // Every control character counts as a blank, so each step consumes text.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    BeginUpdate();
    try {
        Clear();
        std::size_t p = 0, n = text.size();
        while (p < n && blank(text[p])) ++p;
        while (p < n) {
            std::string s;
            if (text[p] == quote) {
                ++p;
                while (p < n) {
                    if (text[p] == quote) {
                        if (p + 1 < n && text[p + 1] == quote) {
                            s += quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += text[p++];
                }
            } else {
                std::size_t b = p;
                while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter) ++p;
                s.assign(text.substr(b, p - b));
            }
            Add(s);
            while (p < n && blank(text[p])) ++p;
            // At most one delimiter is taken after an item, so in a,,b the second comma starts an
            // empty item and the result is a, an empty string, b.
            if (p < n && text[p] == delimiter) {
                do ++p;
                while (p < n && blank(text[p]));
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const { return JoinDelimited(',', '"'); }

void TStrings::SetCommaText(std::string_view text) { SplitDelimited(text, ',', '"'); }

std::string TStrings::DelimitedText() const { return JoinDelimited(FDelimiter, FQuoteChar); }

void TStrings::SetDelimitedText(std::string_view text) { SplitDelimited(text, FDelimiter, FQuoteChar); }

void TStrings::BeginUpdate() {
    // The count is still 0 during this call, so a descendant that tests UpdateCount is not
    // silenced; nested calls find it above 0 and do not notify again.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
    if (auto* strings = dynamic_cast<const TStrings*>(source)) {
        // Clearing the list would empty the source as well if they were the same object.
        if (strings == this) return;
        BeginUpdate();
        try {
            Clear();
            AddStrings(strings);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::LoadFromFile(const std::string& fileName) {
    // Binary mode hands the line breaks over unchanged for SetText to split. The file is read
    // completely before that, so a failed open or read leaves the list as it was.
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw EInOutError("Cannot open file \"" + fileName + "\": " + std::strerror(errno), errno);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EInOutError("Cannot read file \"" + fileName + "\"", EIO);
    std::string_view text = data;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    SetText(text);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out)
        throw EInOutError("Cannot create file \"" + fileName + "\": " + std::strerror(errno), errno);
    std::string text = Text();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the test after it also catches errors that come up when the
    // last data is written.
    out.close();
    if (!out) throw EInOutError("Cannot write file \"" + fileName + "\"", EIO);
}

} // namespace vcl
