// TfrmBaseGene: values looked up through the shell's services.
#include "framework/BaseGene.h"

namespace kqxr {

using namespace vcl;

void TfrmBaseGene::QueryLookup(const std::string& TableCode, const std::string& QueryKind,
                               const Variant& Keys, const std::string& Extra, bool Multi,
                               Variant& Data) {
    Data = Unassigned();
}
void TfrmBaseGene::PickPhrase(TControl* Control) {}
std::string TfrmBaseGene::PickDate(const std::string& Text) { return Text; }

} // namespace kqxr
