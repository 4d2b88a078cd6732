// TListItem: one item of a list view: a caption, the texts of the other
// columns (SubItems), pictures by index, the selection and focus marks and
// a pointer of the caller's (Data). Changing the caption, the image or the
// marks asks the view's OnChanging first and tells OnChange after.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/classes/Strings.h"
#include "platform/render/Geometry.h"

#include <memory>
#include <string>

namespace vcl {

class TListItems;
class TListView;

class TListItem : public TPersistent {
    VCL_CLASS(TListItem, TPersistent)

public:
    explicit TListItem(TListItems* owner);
    // Takes the item out of its list.
    ~TListItem() override;

    TListItems* Owner() const { return FOwner; }
    TListView* ListView() const;
    int Index() const;

    const std::string& Caption() const { return FCaption; }
    // Refused (left unchanged) when OnChanging says no.
    void SetCaption(const std::string& caption);
    TStrings* SubItems() const;
    void SetSubItems(TStrings* items);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int StateIndex() const { return FStateIndex; }
    void SetStateIndex(int value);
    void* Data() const { return FData; }
    void SetData(void* data);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    bool Selected() const { return FSelected; }
    void SetSelected(bool value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);

    // Starts editing the caption in place (see TListView::EditCaption).
    bool EditCaption();
    // Scrolls its view so that it is shown whole.
    void MakeVisible();
    // The item's rectangle in the view's client area.
    TRect DisplayRect() const;
    // Removes and frees the item.
    void Delete();

    void Assign(const TPersistent* source) override;

protected:
    TPersistent* GetOwner() const override;

private:
    friend class TListItems;
    friend class TListView;
    TListItems* FOwner;
    std::string FCaption;
    std::unique_ptr<TStrings> FSubItems;
    int FImageIndex = -1;
    int FStateIndex = -1;
    void* FData = nullptr;
    bool FChecked = false;
    bool FSelected = false;
    bool FFocused = false;
    // Where the item stood when its list last looked; the list checks it
    // before trusting it (see TListItems::IndexOf).
    int FIndex = -1;
};

} // namespace vcl
