// The form's client data sets shown in the user interface's code page:
// field labels converted once, texts of string and memo fields converted
// as they are read and written.
#include "framework/BaseGene.h"

#include "framework/ClientDataSet.h"
#include "localization/CodeConverter.h"
#include "platform/rtl/Exception.h"
#include "services/ReleaseLine.h"

namespace kqxr {

using namespace vcl;

namespace {

// The handlers given to the text fields. They hold nothing: the converter
// is the one of the form that owns the field's data set, looked up at each
// call, so one object serves every form.
class TFieldTextConversion : public TObject {
public:
    void FieldGetText(TClientField* Sender, std::string& Text, bool DisplayText) {
        Text = VarToStr(Converter(Sender)->DesignToUI(Variant(Sender->AsString())));
    }
    void FieldSetText(TClientField* Sender, const std::string& Text) {
        Sender->SetAsString(VarToStr(Converter(Sender)->UIToDesign(Variant(Text))));
    }

private:
    static TCodeConverter* Converter(TClientField* field) {
        auto* form = dynamic_cast<TVKForm*>(field->DataSet()->Owner());
        if (form == nullptr || form->VkConverter == nullptr)
            throw EInvalidOperation(field->DataSet()->Name() + "." + field->FieldName() +
                                    ": no code converter for the field's text");
        return form->VkConverter;
    }
};

TFieldTextConversion& TextConversion() {
    static TFieldTextConversion conversion;
    return conversion;
}

void PrepareDataSet(TwwClientDataSet* dataSet, const TCodeConverter& converter) {
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TClientField* field = dataSet->Fields(i);
        field->SetDisplayLabel(VarToStr(converter.DesignToUI(Variant(field->DisplayLabel()))));
        if (!field->IsTextField()) continue;
        // A handler the form set itself stays.
        if (!field->OnGetText) field->OnGetText = MakeEvent<&TFieldTextConversion::FieldGetText>(&TextConversion());
        if (!field->OnSetText) field->OnSetText = MakeEvent<&TFieldTextConversion::FieldSetText>(&TextConversion());
    }
}

} // namespace

void TfrmBaseGene::PrepareDataSets() {
    // The earlier release line shows the data sets' texts as they come.
    if (!ReleaseLine().ConvertDataSets) return;
    if (VkConverter == nullptr) throw EInvalidOperation(Name() + ": no code converter");
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* dataSet = dynamic_cast<TwwClientDataSet*>(Components(i));
        if (dataSet == nullptr) continue;
        dataSet->DisableControls();
        try {
            PrepareDataSet(dataSet, *VkConverter);
        } catch (...) {
            dataSet->EnableControls();
            throw;
        }
        dataSet->EnableControls();
    }
}

} // namespace kqxr
