/*
 * Wraps the string list's editing methods so that the listener hears of each edit. Insertions and
 * deletions are reported after the base call, while reorderings are framed by a call before and
 * one after. The general ItemsChanged is held back during an update block and sent when the block
 * ends.
 */
#include "platform/stdctrls/ItemStrings.h"

namespace vcl {

int TItemStrings::AddObject(const std::string& s, TObject* object) {
    int before = Count();
    int index = TStringList::AddObject(s, object);
    // A sorted list that ignores a duplicate returns the existing index.
    if (Count() > before) FListener.ItemInserted(index);
    return index;
}

void TItemStrings::Insert(int index, const std::string& s) {
    // If the base call throws, the listener is not told of an item that does not exist.
    TStringList::Insert(index, s);
    FListener.ItemInserted(index);
}

void TItemStrings::Delete(int index) {
    TStringList::Delete(index);
    FListener.ItemDeleted(index);
}

void TItemStrings::Clear() {
    // Must be read before clearing; an already empty list sends no ItemsCleared.
    bool had = Count() > 0;
    TStringList::Clear();
    if (had) FListener.ItemsCleared();
}

void TItemStrings::Exchange(int index1, int index2) {
    // The listener has to record its items while the old indexes still hold.
    FListener.ItemsReordering();
    TStringList::Exchange(index1, index2);
    FListener.ItemsReordered();
}

void TItemStrings::Sort() {
    FListener.ItemsReordering();
    TStringList::Sort();
    FListener.ItemsReordered();
}

void TItemStrings::CustomSort(TStringListSortCompare compare) {
    FListener.ItemsReordering();
    TStringList::CustomSort(compare);
    FListener.ItemsReordered();
}

void TItemStrings::Changed() {
    TStringList::Changed();
    if (UpdateCount() == 0) FListener.ItemsChanged();
}

void TItemStrings::SetUpdateState(bool updating) {
    TStringList::SetUpdateState(updating);
    if (!updating) FListener.ItemsChanged();
}

} // namespace vcl
