// TStringList: the string list kept in memory, optionally sorted.
//
// Sorted lists keep their order on Add (binary search, Find) and refuse
// Insert and SetStrings (EStringListError "Operation not allowed on sorted
// list"); Duplicates decides what Add does with a string already there:
// dupIgnore returns the existing index, dupAccept adds it, dupError raises
// EStringListError "String list does not allow duplicates". Strings compare
// byte-wise when CaseSensitive, else with ASCII letters folded.
// Every change fires OnChanging before and OnChange after, except inside
// BeginUpdate/EndUpdate, which fire each once.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

VCL_DECLARE_ENUM(TDuplicates, dupIgnore, dupAccept, dupError)

class TStringList;
// <0, 0, >0 for the strings at index1 and index2 of list.
using TStringListSortCompare = int (*)(TStringList* list, int index1, int index2);

class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)

public:
    TStringList() = default;
    ~TStringList() override;

    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* object) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    int IndexOf(std::string_view s) const override;

    // Binary search of a sorted list: true when s is there; index is its
    // position (the first of equal strings) or where it would go.
    virtual bool Find(std::string_view s, int& index) const;
    virtual void Sort();
    virtual void CustomSort(TStringListSortCompare compare);

    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    std::string Get(int index) const override;
    int GetCount() const override;
    TObject* GetObject(int index) const override;
    void Put(int index, const std::string& s) override;
    void PutObject(int index, TObject* object) override;
    void SetUpdateState(bool updating) override;
    int CompareStrings(std::string_view s1, std::string_view s2) const override;
    virtual void Changed();
    virtual void Changing();

private:
    struct TItem {
        std::string String;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const std::string& s, TObject* object);
    void QuickSort(int left, int right, TStringListSortCompare compare);

    std::vector<TItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
};

} // namespace vcl
