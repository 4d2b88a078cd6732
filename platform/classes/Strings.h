// TStrings: the abstract list of texts with attached objects, and all that
// is built on Get/Put/Insert/Delete: Text, CommaText, DelimitedText, Names
// and Values, Assign, files. TStringList (StringList.h) is the concrete one.
//
// Texts are UTF-8. Objects are not owned by the list.
// Text: each string followed by CR LF; setting it splits at CR LF, LF or CR
// (a last line break adds no empty string).
// CommaText / DelimitedText: strings separated by the delimiter; a string
// that is empty in a one-string list, or that contains a character up to
// space, the quote character or the delimiter, is quoted with QuoteChar
// (quotes inside doubled). Reading splits at the delimiter and at blanks
// outside quotes, skips blanks around items, takes a quoted part with doubled
// quotes as one quote; an unterminated quote runs to the end of the text.
// Names / Values: "name=value" strings; names compare as CompareStrings does
// (case-insensitive here, TStringList: by CaseSensitive). Setting a value to
// "" removes the string.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exception.h"

#include <string>
#include <string_view>

namespace vcl {

// Index and sort errors of string lists: "List index out of bounds (5)".
VCL_DECLARE_EXCEPTION(EStringListError, EListError);

class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)

public:
    TStrings() = default;
    ~TStrings() override;

    int Count() const { return GetCount(); }
    std::string Strings(int index) const { return Get(index); }
    void SetStrings(int index, const std::string& s) { Put(index, s); }
    std::string operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* object) { PutObject(index, object); }

    // Adds at the end (TStringList: at the sorted place); the new index.
    virtual int Add(const std::string& s);
    virtual int AddObject(const std::string& s, TObject* object);
    void Append(const std::string& s) { Add(s); }
    virtual void AddStrings(const TStrings* strings);
    virtual void Insert(int index, const std::string& s) = 0;
    void InsertObject(int index, const std::string& s, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);

    virtual int IndexOf(std::string_view s) const;
    int IndexOfName(std::string_view name) const;
    int IndexOfObject(const TObject* object) const;
    bool Equals(const TStrings* strings) const;

    // The part before the first "=" (empty when there is none).
    std::string Names(int index) const;
    // The part after the first "=" of the string named name; empty when none.
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, const std::string& value);
    // The part after the first "="; empty when the string has none.
    std::string ValueFromIndex(int index) const;

    std::string Text() const;
    virtual void SetText(std::string_view text);
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char delimiter) { FDelimiter = delimiter; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char quote) { FQuoteChar = quote; }

    // Nested calls; the outermost pair tells SetUpdateState (TStringList:
    // OnChanging once at the start, OnChange once at the end).
    void BeginUpdate();
    void EndUpdate();

    // Copies strings and objects from another TStrings; other sources go to
    // TPersistent::Assign (EConvertError).
    void Assign(const TPersistent* source) override;

    // UTF-8 files (a leading byte-order mark is skipped); failures raise
    // EInOutError "Cannot open file \"x\": reason" / "Cannot write file ...".
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

protected:
    virtual std::string Get(int index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int index) const;
    virtual void Put(int index, const std::string& s);
    virtual void PutObject(int index, TObject* object);
    virtual void SetUpdateState(bool updating);
    // <0, 0, >0; case-insensitive (ASCII letters) here.
    virtual int CompareStrings(std::string_view s1, std::string_view s2) const;
    int UpdateCount() const { return FUpdateCount; }
    [[noreturn]] static void IndexError(int index);

private:
    std::string JoinDelimited(char delimiter, char quote) const;
    void SplitDelimited(std::string_view text, char delimiter, char quote);

    int FUpdateCount = 0;
    char FDelimiter = ',';
    char FQuoteChar = '"';
};

} // namespace vcl
