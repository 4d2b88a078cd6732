// TfrmBaseGene: the job record built from the form, and run parameters from the shell.
#include "framework/BaseGene.h"

namespace kqxr {

using namespace vcl;

bool TfrmBaseGene::CollectResult() { return false; }
bool TfrmBaseGene::GetEnvironment(Variant& Env) { return false; }
bool TfrmBaseGene::GetConditionTexts(Variant& Texts, int Count) { return false; }
bool TfrmBaseGene::GetConditionValues(Variant& Values, int Count) { return false; }
bool TfrmBaseGene::SetConditionValues(const Variant& Values) { return false; }
bool TfrmBaseGene::ExecuteMode(int Mode) { return true; }
// Run parameters come with their own work; the call is accepted meanwhile.
void TfrmBaseGene::ApplyRunParams(const Variant& Params) {}

} // namespace kqxr
