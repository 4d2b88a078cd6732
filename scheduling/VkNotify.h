// TfrmNotify ("被通知人"): the recipients of a job's completion notice in a
// grid of eight columns: id, name, mobile, e-mail, type, and the three
// ways (on-screen message, SMS, e-mail) as Y/N check boxes. Recipients are
// the system's users (the shell's lookup "VKRMA"/"04") or, when the portal
// is in use, the portal's users (its web service, then TfrmPortalUser).
//
// The recipient XML: a GB2312 declaration, a root Root, one empty element
// R1, R2, ... per filled row in grid order with the attributes ID, Name,
// Mob and Mail (when not empty), Type (when the type cell is not empty:
// its first character) and Msg (the three flags). "N" stands for no
// recipients at all.
#pragma once

#include "localization/VKForm.h"

#include <string>

namespace vcl {
class TBitBtn;
class TMemo;
class TControl;
} // namespace vcl

namespace kqxr {

class TfrmBaseGene;
class TfrmBaseOpt;
class TStringAlignGrid;

class TfrmNotify : public TVKForm {
    VCL_CLASS(TfrmNotify, TVKForm)

public:
    // The portal settings are needed by FormCreate (the type list).
    explicit TfrmNotify(vcl::TComponent* owner, const std::string& PortalStartup = "",
                        const std::string& PortalAddress = "");
    ~TfrmNotify() override;

    static constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

    TStringAlignGrid* grReceive = nullptr;
    vcl::TMemo* me04 = nullptr;
    vcl::TMemo* me01 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TBitBtn* BitBtn2 = nullptr;

    std::string FPortalStartup;
    std::string FPortalAddress;
    std::string FResultXml;

    // "Y" with an address.
    bool PortalInUse() const;

    void LoadRecipientXml(const std::string& Xml);
    std::string BuildRecipientXml();
    // The portal's raw answer to the user list; "" on any failure (shown).
    std::string GetPortalUsers();

    // --- published methods named by the form file
    void FormCreate(vcl::TObject* Sender) override;
    virtual void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void BitBtn1Click(vcl::TObject* Sender);
    virtual void grReceiveKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void grReceiveShowHintCell(vcl::TObject* Sender, int ACol, int ARow, std::string& Hint);
    virtual void grReceiveEditButtonClick(vcl::TObject* Sender);

    void Loaded() override;

protected:
    void Dispatch(vcl::TMessage& message) override;

private:
    // The owner condition form (user, company, lookups); null without one.
    TfrmBaseGene* OwnerForm() const;
    std::string TypeLine() const;
    void ClearRow(int Row);
    void PickSystemUser(int Row);
    void PickPortalUserInto(int Row);
};

// Runs the dialog over Xml: the new XML on OK, Xml unchanged on Cancel.
std::string EditRecipients(TfrmBaseOpt* Owner, const std::string& Xml,
                           const std::string& PortalStartup, const std::string& PortalAddress);

// Registers the dialogs' classes and form files (idempotent).
void RegisterNotifyClasses();

} // namespace kqxr
