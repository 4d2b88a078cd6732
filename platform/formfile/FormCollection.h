// The hook through which a class-kind property accepts a list of items from
// a form file (list-view columns, status-bar panels):
//
//     Columns = [
//         { Caption = "客户"  Width = 80 },
//         { Caption = "名称"  Width = 120 },
//     ]
//
// The object held by the property implements IFormCollection besides its
// own base class; the reader clears it, then adds one item per block and
// sets the block's properties on that item through the property system.
// A derived form's file that sets the property replaces the whole list.
#pragma once

namespace vcl {

class TPersistent;

class IFormCollection {
public:
    virtual ~IFormCollection() = default;
    // Removes every item.
    virtual void FormClearItems() = 0;
    // Appends a new item with its default values and returns it (owned by
    // the collection); its published properties are then set by name.
    virtual TPersistent* FormAddItem() = 0;
    // For writing the items back.
    virtual int FormItemCount() const = 0;
    virtual TPersistent* FormItem(int index) const = 0;

protected:
    IFormCollection() = default;
    IFormCollection(const IFormCollection&) = default;
    IFormCollection& operator=(const IFormCollection&) = default;
};

} // namespace vcl
