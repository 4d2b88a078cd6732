// TwwClientDataSet: a client data set filled from a provider of the
// application server (RemoteServer's AppServer, member "AS_GetRecords" with
// ProviderName). Records are rows of named fields; an index by field names
// (IndexFieldNames, ";"-separated) serves FindKey. Edits are local. The
// fields are TClientField objects (ClientDataSetField.h).
#pragma once

#include "framework/ClientDataSetField.h"
#include "platform/classes/Component.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace kqxr {

class TDispatchConnection;

class TwwClientDataSet : public vcl::TComponent {
    VCL_CLASS(TwwClientDataSet, vcl::TComponent)

public:
    explicit TwwClientDataSet(vcl::TComponent* owner);
    ~TwwClientDataSet() override;

    const std::string& ProviderName() const { return FProviderName; }
    void SetProviderName(const std::string& value);
    TDispatchConnection* RemoteServer() const { return FRemoteServer; }
    void SetRemoteServer(TDispatchConnection* value);
    const std::string& IndexName() const { return FIndexName; }
    void SetIndexName(const std::string& value) { FIndexName = value; }
    const std::string& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const std::string& value) { FIndexFieldNames = value; }
    bool ControlsDisabled() const { return FDisableCount > 0; }
    void DisableControls() { ++FDisableCount; }
    void EnableControls() { if (FDisableCount > 0) --FDisableCount; }

    bool Active() const { return FActive; }
    void SetActive(bool value);
    // Fetches the provider's rows (EInvalidOperation without a server or
    // provider, or when the packet lacks a persistent field; the server's
    // exception passes).
    void Open();
    void Close();

    int RecordCount() const { return static_cast<int>(FRows.size()); }
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    const std::string& FieldName(int index) const;
    // A persistent field, added while closed; EInvalidOperation while open
    // or for a name already there (compared without case).
    TClientField* AddField(const std::string& name, TFieldType dataType);
    // EListError outside 0..FieldCount()-1.
    TClientField* Fields(int index) const;
    // Compared without case; nullptr when none.
    TClientField* FindField(const std::string& name) const;
    void First() { FRecNo = 0; }
    void Next() { if (FRecNo < RecordCount()) ++FRecNo; }
    bool Eof() const { return FRecNo >= RecordCount(); }
    // The current record's field; EInvalidOperation for an unknown field or
    // when there is no current record.
    vcl::Variant FieldValue(const std::string& name) const;
    void SetFieldValue(const std::string& name, const vcl::Variant& value);
    // Moves to the first record whose index fields equal Keys (an array in
    // index order); false (and no move) when none.
    bool FindKey(const vcl::Variant& Keys);
    void Edit() {}
    void Post() {}

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    int FieldIndex(const std::string& name) const;
    std::vector<std::unique_ptr<TClientField>> MatchFields(const std::vector<std::string>& names,
                                                           const std::vector<std::vector<vcl::Variant>>& records);

    std::string FProviderName;
    TDispatchConnection* FRemoteServer = nullptr;
    std::string FIndexName;
    std::string FIndexFieldNames;
    int FDisableCount = 0;
    bool FActive = false;
    std::vector<std::unique_ptr<TClientField>> FFields;
    std::vector<std::vector<vcl::Variant>> FRows;
    int FRecNo = 0;
};

} // namespace kqxr
