/*
 * Keeps a vector of equally sized pictures and reports changes through Change, which calls
 * OnChange unless the component is loading. Add cuts a wide picture into single images, and the
 * other methods work on one image by index. Sizes and indexes are checked before the vector is
 * touched, so a rejected call leaves the list as it was and sends no event.
 */
#include "platform/stdctrls/ImageList.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"

namespace vcl {

const TClassInfo& TImageList::StaticClassInfo() {
    using C = TImageList;
    static const TClassInfo info = TClassBuilder<C>("TImageList")
                                       .Property<&C::AllocBy, &C::SetAllocBy>("AllocBy")
                                       .Property<&C::BkColor, &C::SetBkColor>("BkColor", &TypeInfoColor)
                                       .Property<&C::Height, &C::SetHeight>("Height")
                                       .Property<&C::Masked, &C::SetMasked>("Masked")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Field<&C::OnChange>("OnChange")
                                       .Build();
    return info;
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int value) {
    // A width of at least 1 also keeps the division by FWidth in Add valid.
    if (value < 1) value = 1;
    if (value == FWidth) return;
    FWidth = value;
    // The stored images have the old width and would break the rule of one size. They go before
    // Change runs, so a handler already sees the empty list.
    FImages.clear();
    Change();
}

void TImageList::SetHeight(int value) {
    if (value < 1) value = 1;
    if (value == FHeight) return;
    FHeight = value;
    FImages.clear();
    Change();
}

void TImageList::SetBkColor(TColor value) {
    if (value == FBkColor) return;
    FBkColor = value;
    Change();
}

void TImageList::SetMasked(bool value) {
    if (value == FMasked) return;
    FMasked = value;
    Change();
}

void TImageList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TImageList::SizeError(const render::TPixmap& picture) const {
    throw EInvalidOperation("Invalid image size " + std::to_string(picture.Width()) + "x" +
                            std::to_string(picture.Height()) + " for image list " + Name() + " of " +
                            std::to_string(FWidth) + "x" + std::to_string(FHeight) + " images");
}

int TImageList::Add(const render::TPixmap& picture) {
    // Zero width needs its own test, since 0 is a multiple of any width. SizeError does not
    // return, so the code below can rely on a fitting picture.
    if (picture.Height() != FHeight || picture.Width() == 0 || picture.Width() % FWidth != 0)
        SizeError(picture);
    int first = Count();
    // Cuts from left to right. With a Width of 16 and two images in the list, a picture 48 wide is
    // cut at 0, 16 and 32; Count becomes 5 and the result is 2.
    for (int x = 0; x < picture.Width(); x += FWidth)
        FImages.push_back(picture.Copy(TRect::FromBounds(x, 0, FWidth, FHeight)));
    Change();
    return first;
}

const render::TPixmap& TImageList::Image(int index) const {
    CheckIndex(index);
    // The reference points into the vector, so it must not be kept across a call that adds or
    // removes images.
    return FImages[static_cast<std::size_t>(index)];
}

void TImageList::Replace(int index, const render::TPixmap& image) {
    CheckIndex(index);
    if (image.Width() != FWidth || image.Height() != FHeight) SizeError(image);
    FImages[static_cast<std::size_t>(index)] = image;
    Change();
}

void TImageList::Delete(int index) {
    CheckIndex(index);
    // Later images move down by one, so indexes held elsewhere then mean the next picture.
    FImages.erase(FImages.begin() + index);
    Change();
}

void TImageList::Clear() {
    if (FImages.empty()) return;
    FImages.clear();
    Change();
}

void TImageList::Change() {
    // Changes made while loading are not reported afterwards either.
    if (ComponentState().Contains(csLoading)) return;
    if (OnChange) OnChange(this);
}

} // namespace vcl
