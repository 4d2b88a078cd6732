/*
 * Turns the pages of a form one after another and can write a PNG of the form at each stop.
 * ForEveryPage does the turning and calls a visitor while a page is in front; SnapshotEveryPage
 * passes it a visitor that draws the whole form and notes the file. Whatever page was in front is
 * put back, also when the visitor throws.
 */
#include "standins/shell/app/PagePictures.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/Snapshot.h"

namespace kqxr::shell {

namespace {

// A form without a Name lends its class name. Form "frmA" with page "tsOne" gives
// "frmA-tsOne.png"; an empty page gives "frmA.png".
std::string PictureName(const vcl::TCustomForm& form, const std::string& page) {
    const std::string base = form.Name().empty() ? std::string(form.ClassName()) : form.Name();
    return page.empty() ? base + ".png" : base + "-" + page + ".png";
}

} // namespace

void ForEveryPage(vcl::TCustomForm& form,
                  const std::function<void(const std::string& pageControl, const std::string& page)>& visit) {
    // The page controls showing now; pages of a page control on a page
    // behind are visited when that page is in front.
    std::vector<vcl::TPageControl*> controls;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* pages = dynamic_cast<vcl::TPageControl*>(form.Components(i)); pages != nullptr && pages->Showing())
            controls.push_back(pages);
    // The single visit with empty names lets a visitor treat a plain form like a page.
    if (controls.empty()) {
        visit("", "");
        return;
    }
    for (vcl::TPageControl* pages : controls) {
        vcl::TTabSheet* front = pages->ActivePage();
        try {
            for (int i = 0; i < pages->PageCount(); ++i) {
                vcl::TTabSheet* page = pages->Pages(i);
                pages->SetActivePage(page);
                visit(pages->Name(), page->Name());
            }
        } catch (...) {
            // A visitor may throw, as a failing snapshot does. The page goes back before the
            // exception leaves, and the remaining page controls are not visited.
            pages->SetActivePage(front);
            throw;
        }
        pages->SetActivePage(front);
    }
}

std::vector<TPagePicture> SnapshotEveryPage(vcl::TCustomForm& form, const std::string& folder) {
    if (folder.empty()) throw EScriptError("no folder for the pictures");
    if (!vcl::DirectoryExists(folder) && !vcl::ForceDirectories(folder))
        throw EScriptError("cannot make the folder " + folder);
    // The full path goes into each TPagePicture, so the names stay good if the current directory
    // changes later.
    const std::string dir = vcl::IncludeTrailingPathDelimiter(vcl::ExpandFileName(folder));
    std::vector<TPagePicture> pictures;
    ForEveryPage(form, [&](const std::string& pageControl, const std::string& page) {
        const std::string file = dir + PictureName(form, page);
        vcl::SnapshotPNG(form, file);
        pictures.push_back({file, pageControl, page});
    });
    return pictures;
}

} // namespace kqxr::shell
