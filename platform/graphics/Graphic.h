// TGraphic: the base of pictures a canvas can draw (bitmaps here).
//
// A graphic has a size, may be drawn transparently, reads and writes files,
// and tells its owner of every change through OnChange (a glyph that changes
// makes its button repaint).
#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/render/Geometry.h"

#include <string>

namespace vcl {

class TCanvas;

class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)

public:
    TGraphic() = default;
    ~TGraphic() override;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int height) = 0;
    // Drawn with its transparent colour left out (TBitmap says which colour).
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    // Set by every change; the owner may clear it.
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // Failures raise EInOutError naming the file.
    virtual void LoadFromFile(const std::string& path) = 0;
    virtual void SaveToFile(const std::string& path) const = 0;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    // Draws the picture into rect of canvas (stretched when the sizes differ).
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
    // Marks the graphic modified and fires OnChange.
    virtual void Changed();
    // Sets Transparent without a notification (Assign fires one for all).
    void StoreTransparent(bool value) { FTransparent = value; }

private:
    bool FTransparent = false;
    bool FModified = false;
};

} // namespace vcl
