// The Lines of a TMemo: a TStrings whose strings are the memo's lines, read
// from and written to the memo's text on each access.
#pragma once

#include "platform/classes/Strings.h"

namespace vcl {

class TMemo;

class TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : FMemo(memo) {}

    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    // The whole text at once (one change of the memo).
    void SetText(std::string_view text) override;

protected:
    std::string Get(int index) const override;
    int GetCount() const override;
    void Put(int index, const std::string& s) override;

private:
    TMemo& FMemo;
};

} // namespace vcl
