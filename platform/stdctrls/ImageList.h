// TImageList: a list of pictures of one size (Width x Height) that tool
// bars, list views, page controls and menus refer to by index. The
// pictures themselves are added by the rendering layer or by code; a
// picture wider than Width is split into as many images as it holds.
// Changing the size clears the list. OnChange follows every change.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/render/Pixmap.h"

#include <vector>

namespace vcl {

class TImageList : public TComponent {
    VCL_CLASS(TImageList, TComponent)

public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Count() const { return static_cast<int>(FImages.size()); }
    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int value) { FAllocBy = value < 1 ? 1 : value; }
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor value);
    bool Masked() const { return FMasked; }
    void SetMasked(bool value);

    // Appends the images in picture (its width a multiple of Width, its
    // height Height; otherwise EInvalidOperation "Invalid image size 20x18
    // for image list ImageList1 of 18x18 images");
    // returns the index of the first.
    int Add(const render::TPixmap& picture);
    // EListError outside 0..Count()-1.
    const render::TPixmap& Image(int index) const;
    void Replace(int index, const render::TPixmap& image);
    void Delete(int index);
    void Clear();

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    void CheckIndex(int index) const;
    [[noreturn]] void SizeError(const render::TPixmap& picture) const;

    int FWidth = 16;
    int FHeight = 16;
    int FAllocBy = 4;
    TColor FBkColor = clNone;
    bool FMasked = true;
    std::vector<render::TPixmap> FImages;
};

} // namespace vcl
