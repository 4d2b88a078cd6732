/*
 * Fetches rows from a server's provider into memory and serves them through a record cursor. Open
 * asks the server object for a packet, copies its rows into FRows and has MatchFields rebuild
 * FFields in packet order, so a field's position in FFields is also its column in each row.
 * Reading, writing and FindKey depend on that shared position, and FRecNo marks the current row.
 * Close empties the rows but keeps persistent fields, and changing the provider or server closes
 * the set first.
 */
#include "framework/ClientDataSet.h"

#include "framework/DispatchConnection.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <sstream>

namespace kqxr {

using namespace vcl;

const TClassInfo& TwwClientDataSet::StaticClassInfo() {
    using C = TwwClientDataSet;
    static const TClassInfo info = TClassBuilder<C>("TwwClientDataSet")
        .Property<&C::Active, &C::SetActive>("Active")
        .Property<&C::IndexFieldNames, &C::SetIndexFieldNames>("IndexFieldNames")
        .Property<&C::IndexName, &C::SetIndexName>("IndexName")
        .Property<&C::ProviderName, &C::SetProviderName>("ProviderName")
        .Property<&C::RemoteServer, &C::SetRemoteServer>("RemoteServer")
        .Build();
    return info;
}

TwwClientDataSet::TwwClientDataSet(TComponent* owner) : TComponent(owner) {}

TwwClientDataSet::~TwwClientDataSet() = default;

// Rows of the old provider must not outlive the change, so the set closes first and stays closed
// until reopened. Assigning the same name returns early and leaves an open set open.
void TwwClientDataSet::SetProviderName(const std::string& value) {
    if (value == FProviderName) return;
    Close();
    FProviderName = value;
}

void TwwClientDataSet::SetRemoteServer(TDispatchConnection* value) {
    if (value == FRemoteServer) return;
    Close();
    // Free notification must follow the pointer: the old server is released from it and the new
    // one registered, so that Notification can clear FRemoteServer before it dangles.
    if (FRemoteServer != nullptr) RemoveFreeNotification(FRemoteServer);
    FRemoteServer = value;
    if (FRemoteServer != nullptr) FreeNotification(FRemoteServer);
}

void TwwClientDataSet::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == FRemoteServer) {
        // The server is going away, so the pointer is dropped and the fetched rows with it; a
        // later Open then raises the missing-server error instead of using a dead object.
        FRemoteServer = nullptr;
        Close();
    }
    TComponent::Notification(component, operation);
}

void TwwClientDataSet::SetActive(bool value) {
    if (value == FActive) return;
    // A form file records the design state only; the form opens it.
    if (ComponentState().Contains(csLoading)) return;
    if (value) Open();
    else Close();
}

// The provider answers a data packet [field names, rows], rows being arrays
// of the field values in field order.
void TwwClientDataSet::Open() {
    if (FActive) return;
    if (FRemoteServer == nullptr)
        throw EInvalidOperation(Name() + ": Missing remote server");
    if (FProviderName.empty()) throw EInvalidOperation(Name() + ": Missing provider name");
    Variant server = FRemoteServer->AppServer();
    if (server.AsDispatch() == nullptr)
        throw EInvalidOperation(Name() + ": the remote server is not connected");
    Variant packet = server.Call("AS_GetRecords", FProviderName);
    // Exactly two elements are required: bounds 0..1 give a difference of 1. The array test comes
    // first so that bounds are not asked of a non-array value.
    if (!VarIsArray(packet) || VarArrayHighBound(packet, 1) - VarArrayLowBound(packet, 1) != 1)
        throw EInvalidOperation(Name() + ": the provider " + FProviderName +
                                " did not answer a data packet");
    int low = VarArrayLowBound(packet, 1);
    const Variant& names = packet[low];
    const Variant& rows = packet[low + 1];
    std::vector<std::string> fields;
    std::vector<std::vector<Variant>> records;
    if (VarIsArray(names))
        for (int i = VarArrayLowBound(names, 1); i <= VarArrayHighBound(names, 1); ++i)
            fields.push_back(VarToStr(names[i]));
    if (VarIsArray(rows))
        for (int r = VarArrayLowBound(rows, 1); r <= VarArrayHighBound(rows, 1); ++r) {
            const Variant& row = rows[r];
            // Each row gets one slot per field: cells beyond the field count are ignored and cells
            // the row lacks stay Empty. With three fields, a row of two values leaves the third
            // Empty. Later code can therefore index a row by field position without a size check.
            std::vector<Variant> values(fields.size());
            if (VarIsArray(row)) {
                int lo = VarArrayLowBound(row, 1);
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    int index = lo + static_cast<int>(f);
                    if (index <= VarArrayHighBound(row, 1)) values[f] = row[index];
                }
            }
            records.push_back(std::move(values));
        }
    // MatchFields may raise, so it runs before any member changes, and a refused packet leaves the
    // set closed with its persistent fields intact. It also reads records, which can therefore be
    // moved only afterwards.
    FFields = MatchFields(fields, records);
    FRows = std::move(records);
    FRecNo = 0;
    FActive = true;
}

// The packet's fields in packet order: the persistent ones with their
// settings, the others new, typed by the first record's value.
std::vector<std::unique_ptr<TClientField>> TwwClientDataSet::MatchFields(
    const std::vector<std::string>& names, const std::vector<std::vector<Variant>>& records) {
    // The persistent fields are all checked before the first one is moved below; raising later
    // would leave emptied slots in FFields.
    for (const auto& field : FFields) {
        bool delivered = false;
        for (const std::string& name : names) delivered = delivered || CompareText(name, field->FieldName()) == 0;
        if (!delivered)
            throw EInvalidOperation(Name() + ": Field '" + field->FieldName() + "' not found");
    }
    std::vector<std::unique_ptr<TClientField>> fields;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Slots already moved from are null and must be skipped. If the packet repeats a name, the
        // first occurrence takes the persistent field and the second gets a new one.
        auto persistent = std::find_if(FFields.begin(), FFields.end(), [&](const auto& field) {
            return field != nullptr && CompareText(field->FieldName(), names[i]) == 0;
        });
        if (persistent != FFields.end()) {
            fields.push_back(std::move(*persistent));
            continue;
        }
        TFieldType type = records.empty() ? ftUnknown : FieldTypeOfValue(records.front()[i]);
        fields.push_back(std::make_unique<TClientField>(this, names[i], type, false));
    }
    return fields;
}

TClientField* TwwClientDataSet::AddField(const std::string& name, TFieldType dataType) {
    if (FActive) throw EInvalidOperation(Name() + ": cannot add field '" + name + "' to an open data set");
    if (FindField(name) != nullptr) throw EInvalidOperation(Name() + ": Duplicate field name '" + name + "'");
    FFields.push_back(std::make_unique<TClientField>(this, name, dataType, true));
    return FFields.back().get();
}

TClientField* TwwClientDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FFields[static_cast<std::size_t>(index)].get();
}

TClientField* TwwClientDataSet::FindField(const std::string& name) const {
    for (const auto& field : FFields)
        if (CompareText(field->FieldName(), name) == 0) return field.get();
    return nullptr;
}

void TwwClientDataSet::Close() {
    FActive = false;
    // Pointers to fields that Open created become invalid here; persistent fields remain, in the
    // order of the last packet.
    std::erase_if(FFields, [](const auto& field) { return !field->Persistent(); });
    FRows.clear();
    FRecNo = 0;
}

const std::string& TwwClientDataSet::FieldName(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FFields[static_cast<std::size_t>(index)]->FieldName();
}

int TwwClientDataSet::FieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < FFields.size(); ++i)
        if (CompareText(FFields[i]->FieldName(), name) == 0) return static_cast<int>(i);
    throw EInvalidOperation(Name() + ": Field '" + name + "' not found");
}

Variant TwwClientDataSet::FieldValue(const std::string& name) const {
    int f = FieldIndex(name);
    if (Eof()) throw EInvalidOperation(Name() + ": no current record");
    return FRows[static_cast<std::size_t>(FRecNo)][static_cast<std::size_t>(f)];
}

void TwwClientDataSet::SetFieldValue(const std::string& name, const Variant& value) {
    int f = FieldIndex(name);
    if (Eof()) throw EInvalidOperation(Name() + ": no current record");
    FRows[static_cast<std::size_t>(FRecNo)][static_cast<std::size_t>(f)] = value;
}

// Scans the rows from the start, whatever the current one, and compares values as text, so a
// number 5 matches a string "5". Fewer keys than index fields compare just the leading ones: with
// index "A;B" and one key, only A counts. An unknown index field raises, even when there are no
// rows.
bool TwwClientDataSet::FindKey(const Variant& Keys) {
    std::vector<int> keyFields;
    std::stringstream names(FIndexFieldNames);
    std::string part;
    while (std::getline(names, part, ';'))
        if (!part.empty()) keyFields.push_back(FieldIndex(part));
    std::vector<Variant> keys;
    if (VarIsArray(Keys))
        for (int i = VarArrayLowBound(Keys, 1); i <= VarArrayHighBound(Keys, 1); ++i)
            keys.push_back(Keys[i]);
    else
        keys.push_back(Keys);
    if (keys.size() > keyFields.size())
        throw EInvalidOperation(Name() + ": more key values than index fields");
    for (std::size_t r = 0; r < FRows.size(); ++r) {
        bool match = true;
        for (std::size_t k = 0; k < keys.size() && match; ++k)
            match = VarToStr(FRows[r][static_cast<std::size_t>(keyFields[k])]) == VarToStr(keys[k]);
        if (match) {
            FRecNo = static_cast<int>(r);
            return true;
        }
    }
    return false;
}

} // namespace kqxr
