/*
 * Passes changes of one list item on to the view it reaches through its owning list. Property
 * setters skip an unchanged value, store the new one and let the view repaint, re-sort or report
 * as that value requires. The selection and focus marks go the other way: with a view, they are
 * handed to its SetItemState, which stores them, because marking one item can unmark another.
 * Without a list there is no view, and the item is a plain record that stores values and tells
 * nobody.
 */
#include "platform/stdctrls/ListItem.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

namespace {
// The sub-items repaint their view when they change.
class TSubItems : public TStringList {
public:
    explicit TSubItems(TListItem& item) : FItem(item) {}

protected:
    void Changed() override {
        TStringList::Changed();
        if (UpdateCount() == 0)
            if (TListView* view = FItem.ListView()) view->Invalidate();
    }

private:
    // The item owns this list through FSubItems, so the reference cannot outlive its target.
    TListItem& FItem;
};
} // namespace

const TClassInfo& TListItem::StaticClassInfo() {
    using C = TListItem;
    static const TClassInfo info = TClassBuilder<C>("TListItem")
                                       .Property<&C::Caption, &C::SetCaption>("Caption")
                                       .Property<&C::Checked, &C::SetChecked>("Checked")
                                       .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
                                       .Property<&C::StateIndex, &C::SetStateIndex>("StateIndex")
                                       .Property<&C::SubItems, &C::SetSubItems>("SubItems")
                                       .Build();
    return info;
}

TListItem::TListItem(TListItems* owner) : FOwner(owner), FSubItems(std::make_unique<TSubItems>(*this)) {}

TListItem::~TListItem() {
    // An item already detached from its list has no owner and is freed without a second removal.
    if (FOwner != nullptr) FOwner->Unlink(this);
}

TListView* TListItem::ListView() const { return FOwner != nullptr ? FOwner->Owner() : nullptr; }

int TListItem::Index() const { return FOwner != nullptr ? FOwner->IndexOf(this) : -1; }

TPersistent* TListItem::GetOwner() const { return FOwner; }

void TListItem::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    TListView* view = ListView();
    // Asked before the store, so a handler still reads the old caption and a refusal has nothing
    // to undo.
    if (view != nullptr && !view->CanChange(this, ctText)) return;
    FCaption = caption;
    if (view == nullptr) return;
    view->Invalidate();
    view->Change(this, ctText);
    // Comes last because it may re-sort the list, after which the item can stand at another index.
    view->ItemCaptionChanged(this);
}

TStrings* TListItem::SubItems() const { return FSubItems.get(); }

void TListItem::SetSubItems(TStrings* items) { FSubItems->Assign(items); }

void TListItem::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    TListView* view = ListView();
    if (view != nullptr && !view->CanChange(this, ctImage)) return;
    FImageIndex = value;
    if (view == nullptr) return;
    view->Invalidate();
    view->Change(this, ctImage);
}

void TListItem::SetStateIndex(int value) {
    if (value == FStateIndex) return;
    FStateIndex = value;
    if (TListView* view = ListView()) view->Invalidate();
}

void TListItem::SetData(void* data) {
    if (data == FData) return;
    FData = data;
    // The data pointer is not drawn, so the view is told only for the sake of its order.
    if (TListView* view = ListView()) view->ItemDataChanged(this);
}

void TListItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    if (TListView* view = ListView()) view->Invalidate();
}

void TListItem::SetSelected(bool value) {
    if (TListView* view = ListView()) view->SetItemState(this, value, FFocused);
    else FSelected = value;
}

void TListItem::SetFocused(bool value) {
    if (TListView* view = ListView()) view->SetItemState(this, FSelected, value);
    else FFocused = value;
}

bool TListItem::EditCaption() {
    TListView* view = ListView();
    return view != nullptr && view->EditCaption(this);
}

void TListItem::MakeVisible() {
    if (TListView* view = ListView()) view->MakeVisible(Index());
}

TRect TListItem::DisplayRect() const {
    TListView* view = ListView();
    return view != nullptr ? view->ItemRect(Index()) : TRect{};
}

// The destructor unlinks the item; the caller's pointer is dead afterwards.
void TListItem::Delete() { delete this; }

void TListItem::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TListItem*>(source)) {
        // Going through the setters lets OnChanging refuse the caption or the image singly while
        // the rest is still copied. Selection and focus stay as they are.
        SetCaption(other->FCaption);
        FSubItems->Assign(other->FSubItems.get());
        SetImageIndex(other->FImageIndex);
        SetStateIndex(other->FStateIndex);
        SetData(other->FData);
        SetChecked(other->FChecked);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace vcl
