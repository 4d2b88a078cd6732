// Pictures of every page of a form: for each page control that is showing,
// each page, in page order, is brought to the front (from code, so no
// OnChanging or OnChange runs and no field check is triggered; a page whose
// tab is hidden, one that a button of the form shows, is pictured too) and
// the form is written as a PNG; the pages that were in front come back
// afterwards.
// A form without a showing page control gives one picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TCustomForm;
}

namespace kqxr::shell {

struct TPagePicture {
    std::string File;        // the PNG written
    std::string PageControl; // its page control's name ("" for a form without one)
    std::string Page;        // the page's name
};

// Brings every page of the form's showing page controls to the front in
// turn, as above, and calls visit(page control name, page name) for each
// ("", "" once for a form without one); the front pages come back after.
void ForEveryPage(vcl::TCustomForm& form,
                  const std::function<void(const std::string& pageControl, const std::string& page)>& visit);

// Files are named FORM-PAGE.png (FORM.png) in folder, which is made when
// missing. EScriptError when the folder cannot be made; EInOutError from
// the snapshot when a file cannot be written.
std::vector<TPagePicture> SnapshotEveryPage(vcl::TCustomForm& form, const std::string& folder);

} // namespace kqxr::shell
