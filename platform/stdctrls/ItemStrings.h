// The item list of a list control (combo box, list box, radio group): a
// string list that tells its control about every insertion, removal and
// reordering, so that the control keeps its selection on the same item
// (or drops it when that item goes).
#pragma once

#include "platform/classes/StringList.h"

namespace vcl {

class IItemListener {
public:
    virtual ~IItemListener() = default;
    virtual void ItemInserted(int index) = 0;
    virtual void ItemDeleted(int index) = 0;
    virtual void ItemsCleared() = 0;
    // Around a sort or an exchange: the control remembers its selected
    // items before and finds them again after.
    virtual void ItemsReordering() = 0;
    virtual void ItemsReordered() = 0;
    // Any change at all (texts included), after the specific call.
    virtual void ItemsChanged() = 0;
};

class TItemStrings : public TStringList {
public:
    explicit TItemStrings(IItemListener& listener) : FListener(listener) {}

    int AddObject(const std::string& s, TObject* object) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Sort() override;
    void CustomSort(TStringListSortCompare compare) override;

protected:
    void Changed() override;
    void SetUpdateState(bool updating) override;

private:
    IItemListener& FListener;
};

} // namespace vcl
