// TSelectPanel: a group box that takes one report condition either as a
// range (begin and end edit, each with a lookup button) or as a list of
// chosen rows (list view with lookup, delete and clear buttons). Style picks
// the part: sp_Range, sp_Discrete, or sp_UserChoice where a check box lets
// the user switch. The lookup buttons send WM_LOOKUPREQUEST (child in
// LParam) to the owner form, which fills the edit or calls AddRow.
//
// Value shapes for the form: RangeValue() (code-4 marker, begin, end, or
// code-5 marker and rows) and SavedText()/SetSavedText() (parts separated
// by code 3, rows ended by code 4, cells separated by code 1).
#pragma once

#include "controls/SelectPnlListView.h"
#include "controls/SelectPnlParts.h"
#include "platform/stdctrls/GroupBox.h"
#include "services/DatePresets.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {
class TLabel;
class TPanel;
class TPopupMenu;
class TStringList;
class TListColumns;
class TListItems;
class Variant;
} // namespace vcl

namespace kqxr {

class TF2Button;
class TGSpeedButton;

VCL_DECLARE_ENUM(TSelectStyle, sp_Range, sp_Discrete, sp_UserChoice)
VCL_DECLARE_ENUM(TValueType, vt_String, vt_Number, vt_Date, vt_Time, vt_Float, vt_OtherMask)
VCL_DECLARE_ENUM(TDateType, dt_NoneCare, dt_YYYYMMDD, dt_MMDDYYYY, dt_DDMMYYYY, dt_YYMMDD, dt_YYYMMDD)

using TOpenWinClickEvent = vcl::TEvent<"TOpenWinClickEvent", vcl::TObject*, vcl::TObject*>;
using TDeleteClickEvent = vcl::TEvent<"TDeleteClickEvent", vcl::TObject*, bool&>;
using TStyleChangingEvent =
    vcl::TEvent<"TStyleChangingEvent", vcl::TObject*, TSelectStyle, TSelectStyle&, bool&>;
using TStyleChangeEvent = vcl::TEvent<"TStyleChangeEvent", vcl::TObject*, TSelectStyle, TSelectStyle>;
using TListViewSelectItemEvent =
    vcl::TEvent<"TListViewSelectItemEvent", vcl::TObject*, vcl::TListItem*, int, bool>;
using TListViewDataChangeEvent =
    vcl::TEvent<"TListViewDataChangeEvent", vcl::TObject*, vcl::TListItem*, vcl::TItemChange>;
using TListViewDataChangingEvent =
    vcl::TEvent<"TListViewDataChangingEvent", vcl::TObject*, vcl::TListItem*, vcl::TItemChange, bool&>;

class TSelectPanel : public vcl::TGroupBox {
    VCL_CLASS(TSelectPanel, vcl::TGroupBox)

public:
    explicit TSelectPanel(vcl::TComponent* owner);
    ~TSelectPanel() override;

    // --- published, in declaration order
    bool AutoChangeDateSite() const { return FAutoChangeDateSite; }
    void SetAutoChangeDateSite(bool value) { FAutoChangeDateSite = value; }
    vcl::TStringList* BeginWords() const { return FBeginWords.get(); }
    void SetBeginWords(vcl::TStringList* value);
    bool ColumnsAutoSize() const;
    void SetColumnsAutoSize(bool value);
    bool CanOpenWin() const { return FCanOpenWin; }
    void SetCanOpenWin(bool value);
    TCheckDuplicate CheckDuplicate() const;
    void SetCheckDuplicate(TCheckDuplicate value);
    vcl::TStringList* ChildHints() const { return FChildHints.get(); }
    void SetChildHints(vcl::TStringList* value);
    // Reads the columns' captions into a scratch list.
    vcl::TStringList* ColumnCaptions() const;
    void SetColumnCaptions(vcl::TStringList* value);
    vcl::TListColumns* Columns() const;
    void SetColumns(vcl::TListColumns* value);
    TDateType DateType() const { return FDateType; }
    void SetDateType(TDateType value) { FDateType = value; }
    const std::string& DateSign() const { return FDateSign; }
    void SetDateSign(const std::string& value) { FDateSign = value; }
    const std::string& Discard() const { return FDiscard; }
    void SetDiscard(const std::string& value) { FDiscard = value; }
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& value);
    vcl::TStringList* FinalWords() const { return FFinalWords.get(); }
    void SetFinalWords(vcl::TStringList* value);
    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int value);
    const std::string& HintWord() const { return FHintWord; }
    void SetHintWord(const std::string& value);
    bool HideSelection() const;
    void SetHideSelection(bool value);
    vcl::TListItems* Items() const;
    void SetItems(vcl::TListItems* value);
    int OtherHeight() const { return FOtherHeight; }
    void SetOtherHeight(int value) { FOtherHeight = value; }
    int OtherWidth() const { return FOtherWidth; }
    void SetOtherWidth(int value) { FOtherWidth = value; }
    bool ShowColumnHeader() const;
    void SetShowColumnHeader(bool value);
    bool SortListBox() const;
    void SetSortListBox(bool value);
    TSelectStyle Style() const { return FStyle; }
    void SetStyle(TSelectStyle value);
    bool UseDiscard() const { return FUseDiscard; }
    void SetUseDiscard(bool value) { FUseDiscard = value; }
    bool UserChoice() const { return FUserChoice; }
    void SetUserChoice(bool value);
    bool UseVertical() const { return FUseVertical; }
    void SetUseVertical(bool value);
    TValueType ValueType() const { return FValueType; }
    // A date value type gives the two bounds the period-preset menu.
    void SetValueType(TValueType value);

    TOpenWinClickEvent OnOpenWinClick;
    vcl::TNotifyEvent OnClearClick;
    TDeleteClickEvent OnDeleteClick;
    vcl::TNotifyEvent OnTypeClick;
    TStyleChangingEvent OnStyleChanging;
    TStyleChangeEvent OnStyleChange;
    TListViewSelectItemEvent OnItemSelect;
    TListViewDataChangeEvent OnItemChange;
    TListViewDataChangingEvent OnItemChanging;

    // --- children the form works with
    TSelectMaskEdit* BeginEdit() const { return FBeginEdit; }
    TSelectMaskEdit* EndEdit() const { return FEndEdit; }
    TSelectListView* ListView() const { return FListView; }
    bool IsRangeMode() const;
    // What the begin edit shows under EditMask with nothing typed.
    const std::string& BlankText() const { return FBlankText; }

    // The rest of the children, for the form and for tests.
    TSelectCheckBox* CheckBox() const { return FCheckBox; }
    vcl::TPanel* RangePart() const { return FRangePart; }
    vcl::TPanel* ListPart() const { return FListPart; }
    vcl::TLabel* BeginLabel() const { return FBeginLabel; }
    vcl::TLabel* EndLabel() const { return FEndLabel; }
    TF2Button* BeginButton() const { return FBeginButton; }
    TF2Button* EndButton() const { return FEndButton; }
    TF2Button* ListButton() const { return FListButton; }
    TGSpeedButton* DeleteButton() const { return FDeleteButton; }
    TGSpeedButton* ClearButton() const { return FClearButton; }

    // The user's actions on the children.
    void LookupClick(vcl::TObject* button);
    void DeleteClick(vcl::TObject* sender);
    void ClearClick(vcl::TObject* sender);
    void CheckBoxClick(vcl::TObject* sender);

    // Trims and orders the bounds (run when the focus leaves the panel).
    void OrderBounds();
    // A bound read as a date under DateType and DateSign; 0 when unreadable.
    vcl::TDateTime ReadDateBound(const std::string& text) const;

    // The value handed to the report, and the saved condition text.
    vcl::Variant RangeValue() const;
    std::string SavedText() const;
    void SetSavedText(const std::string& text);
    // The chosen rows as text, the one form the saved texts and the
    // condition schemes share: each row ended by code 4, its cells separated
    // by code 1, every cell escaped (services/ConditionText.h) so that no
    // text in it can end a cell, a row or a line.
    std::string RowsText() const;
    // Replaces the rows by those of a rows text, in one update block; empty
    // rows are skipped.
    void ReadRows(const std::string& text);

    void SetFocus() override;
    void SetEnabled(bool enabled) override;
    // Runs the current style's layout.
    void Relayout();

protected:
    void Resize() override;
    void CMFontChanged(vcl::TMessage& message) override;
    void DoExit() override;

private:
    void ApplyVisibility();
    void ApplyHints();
    void SizeCheckBox();
    void LayoutVertical();
    void LayoutHorizontal();
    void LayoutList();
    void SwapSize();
    bool Designing() const;
    std::string WordAt(const vcl::TStringList* words, int index) const;
    void WordsChanged(vcl::TObject* sender);
    void HintsChanged(vcl::TObject* sender);
    void ListSelect(vcl::TObject* sender, vcl::TListItem* item, bool selected);
    void ListChange(vcl::TObject* sender, vcl::TListItem* item, vcl::TItemChange change);
    void ListChanging(vcl::TObject* sender, vcl::TListItem* item, vcl::TItemChange change, bool& allow);
    void ListColumnClick(vcl::TObject* sender, vcl::TListColumn* column);
    void ChildClick(vcl::TObject* sender);
    void ChildDblClick(vcl::TObject* sender);
    void ChildMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void ChildMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void ChildMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
    void ChildKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);

public:
    // Period presets of a date range (SelectPnlPresets.cpp): the bounds'
    // right-click menu and Ctrl+D fill both dates with a common period
    // counted from today, written in the panel's date type and sign.
    bool IsDateRange() const;
    void ApplyDatePreset(TDatePreset preset);
    vcl::TPopupMenu* DatePresetMenu();

private:
    void DatePresetClick(vcl::TObject* sender);
    // Ctrl+D on a bound of a date range opens the preset menu under it.
    bool DatePresetKey(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
    vcl::TPopupMenu* FDatePresetMenu = nullptr;
    void ChildKeyUp(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
    void ChildKeyPress(vcl::TObject* sender, char16_t& key);

    bool FAutoChangeDateSite = true;
    std::unique_ptr<vcl::TStringList> FBeginWords;
    bool FCanOpenWin = true;
    std::unique_ptr<vcl::TStringList> FChildHints;
    std::unique_ptr<vcl::TStringList> FColumnCaptions;
    TDateType FDateType = dt_NoneCare;
    std::string FDateSign = "/";
    std::string FDiscard;
    std::string FEditMask;
    std::unique_ptr<vcl::TStringList> FFinalWords;
    int FGlyphIndex = 8;
    std::string FHintWord = "区间选择";
    int FOtherHeight = 105;
    int FOtherWidth = 200;
    TSelectStyle FStyle = sp_Range;
    bool FUseDiscard = false;
    bool FUserChoice = true;
    bool FUseVertical = false;
    TValueType FValueType = vt_String;
    std::string FBlankText;
    bool FLastEnabled = true;
    bool FBuilding = true;

    TSelectCheckBox* FCheckBox = nullptr;
    vcl::TPanel* FRangePart = nullptr;
    vcl::TLabel* FBeginLabel = nullptr;
    TSelectMaskEdit* FBeginEdit = nullptr;
    TF2Button* FBeginButton = nullptr;
    vcl::TLabel* FEndLabel = nullptr;
    TSelectMaskEdit* FEndEdit = nullptr;
    TF2Button* FEndButton = nullptr;
    vcl::TPanel* FListPart = nullptr;
    TF2Button* FListButton = nullptr;
    TGSpeedButton* FDeleteButton = nullptr;
    TGSpeedButton* FClearButton = nullptr;
    TSelectListView* FListView = nullptr;
};

// Registers TSelectPanel and its child classes. Idempotent.
void RegisterSelectPanelClasses();

} // namespace kqxr
