/*
 * Keeps strings and their attached object pointers together in one vector, in insertion order or
 * sorted. Find is the binary search behind sorted adds and lookups; it needs the entries in
 * CompareStrings order, so turning sorting on, or changing the case sensitivity of a sorted list,
 * sorts again. Additions and insertions meet in InsertItem. Editing methods check their arguments
 * first, then call Changing, edit and call Changed, so a refused call raises no events.
 */
#include "platform/classes/StringList.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"

#include <utility>

namespace vcl {

const TClassInfo& TStringList::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TStringList>("TStringList").Build();
    return info;
}

TStringList::~TStringList() {
    // No events from a list that is going away.
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(FList.size())) IndexError(index);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    // Called with the count at 0 on both edges of the outermost update.
    if (updating) {
        if (OnChanging) OnChanging(this);
    } else if (OnChange) {
        OnChange(this);
    }
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

// Picks the position and leaves the storing to InsertItem. In a sorted list Find sets index even
// when it finds nothing, so a new string lands in order: with a and c stored, b gets index 1.
int TStringList::AddObject(const std::string& s, TObject* object) {
    int index;
    if (!FSorted) {
        index = static_cast<int>(FList.size());
    } else if (Find(s, index)) {
        switch (FDuplicates) {
        // The existing entry keeps its own object; the one passed in is not stored, and no events
        // fire.
        case dupIgnore: return index;
        case dupError: throw EStringListError("String list does not allow duplicates");
        case dupAccept: break;
        }
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::Insert(int index, const std::string& s) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    // The count itself is a legal index here and appends, which is why CheckIndex does not serve.
    if (index < 0 || index > static_cast<int>(FList.size())) IndexError(index);
    InsertItem(index, s, nullptr);
}

void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
    Changing();
    FList.insert(FList.begin() + index, TItem{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    FList.erase(FList.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(FList[static_cast<std::size_t>(index1)], FList[static_cast<std::size_t>(index2)]);
    Changed();
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    return FList[static_cast<std::size_t>(index)].String;
}

int TStringList::GetCount() const { return static_cast<int>(FList.size()); }

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FList[static_cast<std::size_t>(index)].Object;
}

void TStringList::Put(int index, const std::string& s) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    Changing();
    FList[static_cast<std::size_t>(index)].String = s;
    Changed();
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    FList[static_cast<std::size_t>(index)].Object = object;
    Changed();
}

int TStringList::CompareStrings(std::string_view s1, std::string_view s2) const {
    return FCaseSensitive ? CompareStr(s1, s2) : CompareText(s1, s2);
}

// Narrows lo..hi until it is empty; lo is then the position or the insertion place. In a, b, b, c
// with dupAccept, b is first met at mid 1, hi becomes 0, a proves smaller, and lo ends at 1.
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = static_cast<int>(FList.size()) - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = CompareStrings(FList[static_cast<std::size_t>(mid)].String, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Equal strings: go on left to the first of them.
                if (FDuplicates != dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::IndexOf(std::string_view s) const {
    if (!FSorted) return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::QuickSort(int left, int right, TStringListSortCompare compare) {
    // Hoare partition on indices, because the comparison is by index.
    while (left < right) {
        int i = left, j = right, pivot = left + (right - left) / 2;
        while (i <= j) {
            while (compare(this, i, pivot) < 0) ++i;
            while (compare(this, j, pivot) > 0) --j;
            if (i <= j) {
                if (i != j) {
                    std::swap(FList[static_cast<std::size_t>(i)], FList[static_cast<std::size_t>(j)]);
                    // The pivot is known by index, so when its entry is swapped away the index has
                    // to follow it; otherwise later comparisons would use another string.
                    if (pivot == i) pivot = j;
                    else if (pivot == j) pivot = i;
                }
                ++i;
                --j;
            }
        }
        // Recursing into the smaller part and looping on the larger keeps the depth of calls near
        // log2 of the count, even for bad pivots.
        if (j - left < right - i) {
            QuickSort(left, j, compare);
            left = i;
        } else {
            QuickSort(i, right, compare);
            right = j;
        }
    }
}

void TStringList::CustomSort(TStringListSortCompare compare) {
    if (FSorted || FList.size() < 2 || compare == nullptr) return;
    Changing();
    QuickSort(0, static_cast<int>(FList.size()) - 1, compare);
    Changed();
}

void TStringList::Sort() {
    if (FList.size() < 2) return;
    Changing();
    QuickSort(0, static_cast<int>(FList.size()) - 1, [](TStringList* list, int a, int b) {
        return list->CompareStrings(list->FList[static_cast<std::size_t>(a)].String,
                                    list->FList[static_cast<std::size_t>(b)].String);
    });
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (FSorted == sorted) return;
    // Sorting comes before the flag is set, so Find is not used on entries still out of order.
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (FCaseSensitive == caseSensitive) return;
    FCaseSensitive = caseSensitive;
    // The comparison has changed, so the old order may no longer hold: B, a is right byte-wise, a,
    // B with case folded.
    if (FSorted) Sort();
}

} // namespace vcl
