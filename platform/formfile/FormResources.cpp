/*
 * Keeps form file texts in one table keyed by lower-cased class name and feeds them to the form
 * loader. Loading walks the root's class chain, looks each class up and parses the texts it finds
 * on demand. The table and each resource have separate locks, so parsing one text does not block
 * lookups. Registration has to come before loading, because a class missing from the table is
 * simply passed over.
 */
#include "platform/formfile/FormResources.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormParser.h"
#include "platform/formfile/FormReadError.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vcl {

namespace {

// Lowers only the letters A to Z, so "TfrmMain" becomes "tfrmmain" and the bytes of other UTF-8
// characters stay as they are.
std::string Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return key;
}

struct TResourceTable {
    std::mutex Lock;
    // Resources are never removed, so the pointers handed out stay valid.
    std::map<std::string, std::unique_ptr<TFormResource>> Resources;
};

TResourceTable& Table() {
    // Built on first use, so a registration made from another file's static initializer finds a
    // ready table.
    static TResourceTable table;
    return table;
}

} // namespace

TFormResource::TFormResource(std::string className, std::string fileName, std::string text)
    : FClassName(std::move(className)), FFileName(std::move(fileName)), FText(std::move(text)) {}

const TFormFile& TFormResource::Parsed() const {
    std::lock_guard lock(FLock);
    if (FParsed == nullptr) {
        auto file = std::make_unique<TFormFile>(ParseFormFile(FFileName, FText));
        if (!SameText(file->Root.ClassName, FClassName))
            throw EFormReadError(FFileName, file->Root.Line, file->Root.Column, file->Root.Name,
                                 "the file describes " + file->Root.ClassName +
                                     ", but it is registered for " + FClassName);
        // Stored only after the class check: a throw above leaves FParsed null, and the next call
        // parses again.
        FParsed = std::move(file);
    }
    return *FParsed;
}

void RegisterFormResource(std::string className, std::string fileName, std::string text) {
    TResourceTable& t = Table();
    std::lock_guard lock(t.Lock);
    // operator[] adds an empty slot for a new class, so null here means not yet registered.
    auto& slot = t.Resources[Key(className)];
    if (slot != nullptr) {
        if (slot->FileName() == fileName && slot->Text() == text) return;
        throw EInvalidOperation("A form file for " + className + " is already registered (" +
                                slot->FileName() + ")");
    }
    slot = std::make_unique<TFormResource>(std::move(className), std::move(fileName), std::move(text));
}

const TFormResource* FindFormResource(std::string_view className) {
    TResourceTable& t = Table();
    std::lock_guard lock(t.Lock);
    auto it = t.Resources.find(Key(className));
    return it != t.Resources.end() ? it->second.get() : nullptr;
}

int LoadFormFromResources(TComponent* root) {
    if (root == nullptr) throw EReadError("Cannot load a form file into nil");
    std::vector<const TFormFile*> files;
    for (const TClassInfo* c = &root->ClassInfo(); c != nullptr; c = c->Parent())
        if (const TFormResource* r = FindFormResource(c->Name())) files.push_back(&r->Parsed());
    if (files.empty()) return 0;
    // The walk collected the most derived class first; the loader is given the ancestors first.
    std::reverse(files.begin(), files.end());
    LoadFormFiles(root, files);
    return static_cast<int>(files.size());
}

} // namespace vcl
