#include "controls/SelectPnl.h"

#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/MessageQueue.h"

namespace kqxr {

using namespace vcl;

namespace {

// The order is that of the children array in ApplyHints, which pairs hints and controls by
// position: entry 0 goes to the check box, entry 5 to the list view. Change both together.
const char* const kDefaultHints[] = {
    "用户自定输入方式", "区间选择-起始信息", "区间选择-起始信息开窗", "区间选择-截止信息", "区间选择-截止信息开窗",
    "多选-己选择的信息", "多选-信息开窗", "多选-删除一笔信息", "多选-删除己选信息"};

constexpr int kButtonSize = 23;

} // namespace

const TClassInfo& TSelectPanel::StaticClassInfo() {
    using C = TSelectPanel;
    // Each property names its setter, so a value written through the class info passes the same
    // checks and layout steps as one set from code.
    static const TClassInfo info = TClassBuilder<C>("TSelectPanel")
        .Property<&C::AutoChangeDateSite, &C::SetAutoChangeDateSite>("AutoChangeDateSite")
        .Property<&C::BeginWords, &C::SetBeginWords>("BeginWords")
        .Property<&C::ColumnsAutoSize, &C::SetColumnsAutoSize>("ColumnsAutoSize")
        .Property<&C::CanOpenWin, &C::SetCanOpenWin>("CanOpenWin")
        .Property<&C::CheckDuplicate, &C::SetCheckDuplicate>("CheckDuplicate")
        .Property<&C::ChildHints, &C::SetChildHints>("ChildHints")
        .Property<&C::ColumnCaptions, &C::SetColumnCaptions>("ColumnCaptions")
        .Property<&C::Columns, &C::SetColumns>("Columns")
        .Property<&C::DateType, &C::SetDateType>("DateType")
        .Property<&C::DateSign, &C::SetDateSign>("DateSign")
        .Property<&C::Discard, &C::SetDiscard>("Discard")
        .Property<&C::EditMask, &C::SetEditMask>("EditMask")
        .Property<&C::FinalWords, &C::SetFinalWords>("FinalWords")
        .Property<&C::GlyphIndex, &C::SetGlyphIndex>("GlyphIndex")
        .Property<&C::HintWord, &C::SetHintWord>("HintWord")
        .Property<&C::HideSelection, &C::SetHideSelection>("HideSelection")
        .Property<&C::Items, &C::SetItems>("Items")
        .Property<&C::OtherHeight, &C::SetOtherHeight>("OtherHeight")
        .Property<&C::OtherWidth, &C::SetOtherWidth>("OtherWidth")
        .Property<&C::ShowColumnHeader, &C::SetShowColumnHeader>("ShowColumnHeader")
        .Property<&C::SortListBox, &C::SetSortListBox>("SortListBox")
        .Property<&C::Style, &C::SetStyle>("Style")
        .Property<&C::UseDiscard, &C::SetUseDiscard>("UseDiscard")
        .Property<&C::UserChoice, &C::SetUserChoice>("UserChoice")
        .Property<&C::UseVertical, &C::SetUseVertical>("UseVertical")
        .Property<&C::ValueType, &C::SetValueType>("ValueType")
        .Field<&C::OnOpenWinClick>("OnOpenWinClick")
        .Field<&C::OnClearClick>("OnClearClick")
        .Field<&C::OnDeleteClick>("OnDeleteClick")
        .Field<&C::OnTypeClick>("OnTypeClick")
        .Field<&C::OnStyleChanging>("OnStyleChanging")
        .Field<&C::OnStyleChange>("OnStyleChange")
        .Field<&C::OnItemSelect>("OnItemSelect")
        .Field<&C::OnItemChange>("OnItemChange")
        .Field<&C::OnItemChanging>("OnItemChanging")
        .Build();
    return info;
}

TSelectPanel::TSelectPanel(TComponent* owner)
    : TGroupBox(owner), FBeginWords(std::make_unique<TStringList>()),
      FChildHints(std::make_unique<TStringList>()), FColumnCaptions(std::make_unique<TStringList>()),
      FFinalWords(std::make_unique<TStringList>()) {
    // The resize can reach Relayout before a child exists. Relayout returns at once while
    // FBuilding is set, and the constructor clears that flag only after all children are made.
    SetBounds(Left(), Top(), 353, 45);
    // Word 0 labels the horizontal layout and word 1 the vertical one, which sp_UserChoice uses as
    // well.
    FBeginWords->Add("起");
    FBeginWords->Add("起");
    FFinalWords->Add("止");
    FFinalWords->Add("止");
    for (const char* hint : kDefaultHints) FChildHints->Add(hint);

    auto makeButton = [&](TWinControl* parent, bool autoAlign) {
        // No F2Control is bound here. UpdatePlacement therefore leaves the button where the layout
        // methods put it, and the button's own Click sends no request, so LookupClick sends the
        // only one.
        auto* b = new TF2Button(this);
        b->SetParent(parent);
        b->SetAutoAlign(autoAlign);
        b->SetFlat(true);
        b->SetGlyphIndex(FGlyphIndex);
        b->SetBounds(0, 0, kButtonSize, kButtonSize);
        // Has to follow SetGlyphIndex, which sets the frame count from the width of the picture it
        // loads. The delete and clear buttons below keep the same order.
        b->SetNumGlyphs(1);
        b->OnClick = MakeEvent<&TSelectPanel::LookupClick>(this);
        return b;
    };
    auto makePart = [&] {
        auto* p = new TPanel(this);
        p->SetParent(this);
        p->SetBevelInner(bvNone);
        p->SetBevelOuter(bvNone);
        p->SetCaption(" ");
        return p;
    };

    FCheckBox = new TSelectCheckBox(this);
    FCheckBox->SetParent(this);
    FCheckBox->SetBounds(16, 17, FCheckBox->Width(), FCheckBox->Height());
    FCheckBox->SetCaption(FHintWord);
    FCheckBox->OnClick = MakeEvent<&TSelectPanel::CheckBoxClick>(this);
    if (Designing()) FCheckBox->SetChecked(true);

    FRangePart = makePart();
    FBeginLabel = new TLabel(this);
    FBeginLabel->SetParent(FRangePart);
    FBeginLabel->SetAutoSize(true);
    FBeginLabel->SetCaption(WordAt(FBeginWords.get(), 1));
    FBeginEdit = new TSelectMaskEdit(this);
    FBeginEdit->SetParent(FRangePart);
    FBeginEdit->SetBounds(0, 0, FBeginEdit->Width(), 24);
    FBeginButton = makeButton(FRangePart, true);
    FEndLabel = new TLabel(this);
    FEndLabel->SetParent(FRangePart);
    FEndLabel->SetAutoSize(true);
    FEndLabel->SetCaption(WordAt(FFinalWords.get(), 1));
    FEndEdit = new TSelectMaskEdit(this);
    FEndEdit->SetParent(FRangePart);
    FEndEdit->SetBounds(0, 0, FEndEdit->Width(), FBeginEdit->Height());
    FEndButton = makeButton(FRangePart, true);

    FListPart = makePart();
    FListButton = makeButton(FListPart, false);
    FDeleteButton = new TGSpeedButton(this);
    FDeleteButton->SetParent(FListPart);
    FDeleteButton->SetFlat(true);
    FDeleteButton->SetGlyphIndex(47);
    FDeleteButton->SetBounds(0, 0, kButtonSize, kButtonSize);
    FDeleteButton->SetNumGlyphs(1);
    FDeleteButton->OnClick = MakeEvent<&TSelectPanel::DeleteClick>(this);
    FClearButton = new TGSpeedButton(this);
    FClearButton->SetParent(FListPart);
    FClearButton->SetFlat(true);
    FClearButton->SetGlyphIndex(4);
    FClearButton->SetBounds(0, 0, kButtonSize, kButtonSize);
    FClearButton->SetNumGlyphs(2);
    FClearButton->OnClick = MakeEvent<&TSelectPanel::ClearClick>(this);
    FListView = new TSelectListView(this);
    FListView->SetParent(FListPart);
    FListView->OnSelectItem = MakeEvent<&TSelectPanel::ListSelect>(this);
    FListView->OnChange = MakeEvent<&TSelectPanel::ListChange>(this);
    FListView->OnChanging = MakeEvent<&TSelectPanel::ListChanging>(this);
    FListView->OnColumnClick = MakeEvent<&TSelectPanel::ListColumnClick>(this);

    // Clicks, mouse and keys of the children reach the panel's events.
    for (TControl* c : std::initializer_list<TControl*>{FRangePart, FListPart, FBeginLabel, FEndLabel, FBeginEdit,
                                                        FEndEdit, FListView}) {
        c->OnClick = MakeEvent<&TSelectPanel::ChildClick>(this);
        c->OnDblClick = MakeEvent<&TSelectPanel::ChildDblClick>(this);
    }
    // The check box is left out of the loop above because its OnClick already runs CheckBoxClick,
    // which switches the part shown.
    FCheckBox->OnDblClick = MakeEvent<&TSelectPanel::ChildDblClick>(this);
    for (TControl* c : std::initializer_list<TControl*>{FCheckBox, FRangePart, FListPart, FBeginLabel, FEndLabel,
                                                        FBeginEdit, FEndEdit, FListView, FBeginButton, FEndButton,
                                                        FListButton, FDeleteButton, FClearButton}) {
        c->OnMouseDown = MakeEvent<&TSelectPanel::ChildMouseDown>(this);
        c->OnMouseUp = MakeEvent<&TSelectPanel::ChildMouseUp>(this);
        c->OnMouseMove = MakeEvent<&TSelectPanel::ChildMouseMove>(this);
    }
    for (TWinControl* c : std::initializer_list<TWinControl*>{FCheckBox, FBeginEdit, FEndEdit, FListView}) {
        c->OnKeyDown = MakeEvent<&TSelectPanel::ChildKeyDown>(this);
        c->OnKeyUp = MakeEvent<&TSelectPanel::ChildKeyUp>(this);
        c->OnKeyPress = MakeEvent<&TSelectPanel::ChildKeyPress>(this);
    }

    FBeginWords->OnChange = MakeEvent<&TSelectPanel::WordsChanged>(this);
    FFinalWords->OnChange = MakeEvent<&TSelectPanel::WordsChanged>(this);
    FChildHints->OnChange = MakeEvent<&TSelectPanel::HintsChanged>(this);
    // The change handlers were connected after the default words and hints had been added, so the
    // first transfer to the controls is made by hand.
    ApplyHints();
    FBuilding = false;
    ApplyVisibility();
    Relayout();
}

TSelectPanel::~TSelectPanel() {
    // The lists are detached first, so nothing they do while being torn down can call back into a
    // panel that is already being destroyed.
    FBeginWords->OnChange = {};
    FFinalWords->OnChange = {};
    FChildHints->OnChange = {};
}

bool TSelectPanel::Designing() const { return ComponentState().Contains(csDesigning); }

// Reads the stored choice and not the check box, so FUserChoice has to be up to date before
// anything asks. Every style other than these two counts as list mode.
bool TSelectPanel::IsRangeMode() const { return FStyle == sp_Range || (FStyle == sp_UserChoice && FUserChoice); }

// Fewer than two words: the last one there is stands for both.
std::string TSelectPanel::WordAt(const TStringList* words, int index) const {
    // An empty list has to leave here, as its last index would be -1. With a single word, index 1
    // becomes min(1, 0) = 0.
    if (words->Count() == 0) return {};
    return words->Strings(std::min(index, words->Count() - 1));
}

// ------------------------------------------------------------ properties

namespace {
// Takes at most two words, and a null source leaves the target empty. The update bracket turns the
// clearing and adding into one change, so the labels are laid out once and not for each word.
void AssignWords(TStringList& target, const TStringList* source) {
    target.BeginUpdate();
    target.Clear();
    if (source != nullptr)
        for (int i = 0; i < std::min(source->Count(), 2); ++i) target.Add(source->Strings(i));
    target.EndUpdate();
}
} // namespace

void TSelectPanel::SetBeginWords(TStringList* value) { AssignWords(*FBeginWords, value); }

void TSelectPanel::SetFinalWords(TStringList* value) { AssignWords(*FFinalWords, value); }

void TSelectPanel::WordsChanged(TObject*) {
    // For a vertical sp_Range this sets word 0 first; Relayout then runs LayoutVertical, which
    // puts word 1 in its place.
    int index = FStyle == sp_UserChoice ? 1 : 0;
    FBeginLabel->SetCaption(WordAt(FBeginWords.get(), index));
    FEndLabel->SetCaption(WordAt(FFinalWords.get(), index));
    Relayout();
}

// Assigning fires the list's OnChange, and HintsChanged passes the new texts on to the children.
void TSelectPanel::SetChildHints(TStringList* value) { FChildHints->Assign(value); }

void TSelectPanel::HintsChanged(TObject*) { ApplyHints(); }

void TSelectPanel::ApplyHints() {
    TControl* children[] = {FCheckBox, FBeginEdit, FBeginButton, FEndEdit, FEndButton,
                            FListView, FListButton, FDeleteButton, FClearButton};
    // With fewer than nine hints the remaining children keep the hint they have; entries past the
    // ninth are ignored.
    for (int i = 0; i < 9 && i < FChildHints->Count(); ++i) children[i]->SetHint(FChildHints->Strings(i));
}

bool TSelectPanel::ColumnsAutoSize() const { return FListView->AutoSizeFlag(); }
void TSelectPanel::SetColumnsAutoSize(bool value) { FListView->SetAutoSizeFlag(value); }

void TSelectPanel::SetCanOpenWin(bool value) {
    if (value == FCanOpenWin) return;
    FCanOpenWin = value;
    FBeginButton->SetVisible(value);
    FEndButton->SetVisible(value);
    FListButton->SetVisible(value);
    // The range layouts reserve room for the lookup buttons only while FCanOpenWin is set, so the
    // edits have to be resized with it.
    Relayout();
}

TCheckDuplicate TSelectPanel::CheckDuplicate() const { return FListView->CheckDuplicate(); }

// Only neighbours are compared, so a check turns sorting on.
void TSelectPanel::SetCheckDuplicate(TCheckDuplicate value) {
    FListView->SetCheckDuplicate(value);
    // Turning the check off leaves sorting as it is.
    if (value == cd_None) return;
    SetSortListBox(true);
    // Must come after the sort, which brings equal rows next to each other. In range mode the rows
    // are left alone here.
    if (!IsRangeMode()) FListView->RemoveDuplicates();
}

TStringList* TSelectPanel::ColumnCaptions() const {
    // Rebuilt from the columns on every read. The returned list belongs to the panel and is
    // overwritten by the next read; editing it does not touch the columns, only SetColumnCaptions
    // does.
    FColumnCaptions->Clear();
    for (int i = 0; i < FListView->Columns()->Count(); ++i)
        FColumnCaptions->Add(FListView->Columns()->Items(i)->Caption());
    return FColumnCaptions.get();
}

void TSelectPanel::SetColumnCaptions(TStringList* value) {
    TListColumns* columns = FListView->Columns();
    // The old columns go first, together with their settings, and a null list leaves the view
    // without columns.
    columns->Clear();
    if (value != nullptr)
        for (int i = 0; i < value->Count(); ++i) {
            TListColumn* column = columns->Add();
            column->SetCaption(value->Strings(i));
            column->SetWidth(ColumnTextWidth);
        }
    FListView->RowsChanged();
}

TListColumns* TSelectPanel::Columns() const { return FListView->Columns(); }
void TSelectPanel::SetColumns(TListColumns* value) {
    FListView->SetColumns(value);
    FListView->RowsChanged();
}

TListItems* TSelectPanel::Items() const { return FListView->Items(); }
void TSelectPanel::SetItems(TListItems* value) {
    FListView->SetItems(value);
    FListView->RowsChanged();
}

bool TSelectPanel::HideSelection() const { return FListView->HideSelection(); }
void TSelectPanel::SetHideSelection(bool value) { FListView->SetHideSelection(value); }
bool TSelectPanel::ShowColumnHeader() const { return FListView->ShowColumnHeaders(); }
void TSelectPanel::SetShowColumnHeader(bool value) { FListView->SetShowColumnHeaders(value); }
bool TSelectPanel::SortListBox() const { return FListView->Sorted(); }
void TSelectPanel::SetSortListBox(bool value) { FListView->SetSorted(value); }

void TSelectPanel::SetEditMask(const std::string& value) {
    // The edit is emptied and refilled only to learn what it shows when blank, and SwallowChange
    // marks those two steps as no change by the user.
    FBeginEdit->SwallowChange = true;
    std::string saved = FBeginEdit->Text();
    FBeginEdit->SetText("");
    FBeginEdit->SetEditMask(value);
    FEndEdit->SetEditMask(value);
    // Has to be read between setting the mask and restoring the text: at this moment the edit
    // holds just what the new mask makes of an empty value.
    FBlankText = FBeginEdit->Text();
    FBeginEdit->SetText(saved);
    FBeginEdit->SwallowChange = false;
    FEditMask = value;
}

void TSelectPanel::SetGlyphIndex(int value) {
    // Writing the same number again loads nothing, unlike the buttons' own setter.
    if (value == FGlyphIndex) return;
    FBeginButton->SetGlyphIndex(value);
    FEndButton->SetGlyphIndex(FBeginButton->GlyphIndex());
    FListButton->SetGlyphIndex(FBeginButton->GlyphIndex());
    FGlyphIndex = value;
}

void TSelectPanel::SetHintWord(const std::string& value) {
    // The caption is set before the sizing, which measures the caption the box has at that moment.
    FCheckBox->SetCaption(value);
    SizeCheckBox();
    FHintWord = value;
}

// ------------------------------------------------------------ style

void TSelectPanel::SetStyle(TSelectStyle value) {
    if (value == FStyle) return;
    TSelectStyle newStyle = value;
    bool accept = true;
    // The handler gets newStyle and accept by reference, so it may refuse the change or redirect
    // it to another style.
    if (OnStyleChanging && !Designing()) OnStyleChanging(this, FStyle, newStyle, accept);
    // The second test catches a handler that redirected the change back to the current style.
    if (!accept || newStyle == FStyle) return;
    TSelectStyle old = FStyle;
    // True only when sp_Range is entered or left: from sp_Range to sp_UserChoice swaps, from
    // sp_UserChoice to a list style does not. A vertical range already has the other size, since
    // SetUseVertical swapped it. While a form is being read, the stored bounds already belong to
    // the stored style.
    bool swap = (old == sp_Range) != (newStyle == sp_Range) && !FUseVertical &&
                !ComponentState().Contains(csLoading) &&
                !(Parent() != nullptr && Parent()->ComponentState().Contains(csReading));
    FStyle = newStyle; // the layouts below read it
    if (newStyle == sp_UserChoice) {
        // The box follows the stored choice, so that IsRangeMode and the
        // part shown agree.
        FCheckBox->SetChecked(FUserChoice); // runs nothing
    }
    ApplyVisibility();
    if (swap) SwapSize();
    // Refreshes the captions for the new style and ends in Relayout, so the children are placed
    // even when no swap resized the panel. The sender is not used.
    WordsChanged(nullptr);
    if (OnStyleChange && !Designing()) OnStyleChange(this, old, newStyle);
}

// Exchanges the current size with the stored other one, so a second call restores the first. At
// 353 by 45 with 200 by 150 stored, the panel becomes 200 by 150 and 353 by 45 is kept.
void TSelectPanel::SwapSize() {
    int w = Width(), h = Height();
    SetBounds(Left(), Top(), FOtherWidth, FOtherHeight);
    FOtherWidth = w;
    FOtherHeight = h;
}

void TSelectPanel::SetUseVertical(bool value) {
    // Ignored outside sp_Range, so Style has to be set before this property.
    if (FStyle != sp_Range || value == FUseVertical) return;
    FUseVertical = value;
    if (!ComponentState().Contains(csLoading)) SwapSize();
    Relayout();
}

void TSelectPanel::SetUserChoice(bool value) {
    // Ignored in the other styles, so Style has to be set before this property too.
    if (FStyle != sp_UserChoice) return;
    FCheckBox->SetChecked(value); // runs nothing by itself
    // Code takes the same path as a click, so OnTypeClick fires here as well, even when the value
    // did not change.
    CheckBoxClick(FCheckBox);
}

void TSelectPanel::CheckBoxClick(TObject*) {
    if (FStyle != sp_UserChoice) return;
    // Stored first, because Relayout picks the part to bring to the front from FUserChoice.
    FUserChoice = FCheckBox->Checked();
    Relayout();
    ApplyVisibility();
    if (OnTypeClick && !Designing()) OnTypeClick(this);
}

void TSelectPanel::ApplyVisibility() {
    FCheckBox->SetVisible(FStyle == sp_UserChoice);
    // Depends on the line above: outside sp_UserChoice the check box is hidden, so a leftover
    // check mark cannot bring up the range. Exactly one of the two parts ends up visible.
    bool range = FStyle == sp_Range || (FCheckBox->Visible() && FCheckBox->Checked());
    FRangePart->SetVisible(range);
    FListPart->SetVisible(!range);
}

// ------------------------------------------------------------ layout

void TSelectPanel::SizeCheckBox() {
    // A caption 60 wide and 14 high gives a box of 84 by 16; the extra width is room beside the
    // text.
    FCheckBox->SetBounds(FCheckBox->Left(), FCheckBox->Top(), TextWidth(*FCheckBox->Font(), FCheckBox->Caption()) + 24,
                         TextHeight(*FCheckBox->Font()) + 2);
}

void TSelectPanel::Resize() {
    TGroupBox::Resize();
    Relayout();
}

void TSelectPanel::CMFontChanged(TMessage& message) {
    TGroupBox::CMFontChanged(message);
    Relayout();
}

void TSelectPanel::Relayout() {
    if (FBuilding) return;
    SizeCheckBox();
    int captionHeight = TextHeight(*Font());
    if (FStyle == sp_UserChoice) {
        FCheckBox->SetVisible(true);
        FCheckBox->BringToFront();
        FCheckBox->SetBounds(16, captionHeight + 1, FCheckBox->Width(), FCheckBox->Height());
        // With a caption height of 14 the box sits at 15, and if its own text is also 14 high the
        // parts start at 15 + 14 + 2 = 31. A panel 150 high leaves them 150 - 31 - 2 = 117.
        int top = FCheckBox->Top() + TextHeight(*FCheckBox->Font()) + 2;
        int height = Height() - top - 2, width = Width() - 2 - 2;
        TPanel* front = FUserChoice ? FRangePart : FListPart;
        TPanel* back = FUserChoice ? FListPart : FRangePart;
        front->SetBounds(2, top, width, height);
        back->SetBounds(2, top, width, height);
        front->BringToFront();
        // Both parts are laid out, the hidden one too, so either is ready when the check box
        // switches. This style uses the vertical range layout whatever FUseVertical says.
        LayoutVertical();
        LayoutList();
        return;
    }
    FCheckBox->SetVisible(false);
    TPanel* front = FStyle == sp_Range ? FRangePart : FListPart;
    TPanel* back = FStyle == sp_Range ? FListPart : FRangePart;
    int top = captionHeight + 3;
    // For a panel of 353 by 45, a caption height of 14 and a bevel width of 1, top is 17 and the
    // part gets 45 - 17 - 1 - 2 = 25 by 353 - 2 - 1 - 2 = 348.
    int height = Height() - top - front->BevelWidth() - 2;
    int width = Width() - 2 - front->BevelWidth() - 2;
    front->SetBounds(2, top, width, height);
    back->SetBounds(2, top, width, height);
    front->BringToFront();
    if (FStyle == sp_Range) {
        if (FUseVertical) LayoutVertical();
        else LayoutHorizontal();
    } else {
        LayoutList();
    }
}

void TSelectPanel::LayoutVertical() {
    int pw = FRangePart->Width(), ph = FRangePart->Height();
    FBeginLabel->SetCaption(WordAt(FBeginWords.get(), 1));
    // Two rows in the part's height: a row is the edit's height, or half
    // the part when the font's edits are taller than the design left room for.
    int row = std::max(1, std::min(FBeginEdit->Height(), ph / 2));
    int button = std::min(FBeginButton->Height(), row);
    int g = std::max(0, (ph - 2 * row) / 3);
    FBeginLabel->SetBounds(2, g, FBeginLabel->Width(), std::min(FBeginLabel->Height(), row));
    int editLeft = FBeginLabel->Left() + FBeginLabel->Width() + 2;
    int editWidth;
    if (FCanOpenWin) {
        editWidth = pw - FBeginLabel->Left() - FBeginLabel->Width() - FBeginButton->Width() - 4;
        FBeginEdit->SetBounds(editLeft, g, editWidth, row);
        FBeginButton->SetBounds(editLeft + editWidth + 1, g, FBeginButton->Width(), button);
    } else {
        editWidth = pw - FBeginLabel->Left() - FBeginLabel->Width() - 2;
        FBeginEdit->SetBounds(editLeft, g, editWidth, row);
    }
    FEndLabel->SetCaption(WordAt(FFinalWords.get(), 1));
    int endTop = g + FBeginLabel->Top() + row;
    FEndLabel->SetBounds(FBeginLabel->Left(), endTop, FEndLabel->Width(), std::min(FEndLabel->Height(), row));
    FEndEdit->SetBounds(editLeft, endTop, editWidth, row);
    if (FCanOpenWin) FEndButton->SetBounds(FBeginButton->Left(), endTop, FEndButton->Width(), button);
}

void TSelectPanel::LayoutHorizontal() {
    int pw = FRangePart->Width(), ph = FRangePart->Height();
    FBeginLabel->SetCaption(WordAt(FBeginWords.get(), 0));
    int top = (ph - FBeginEdit->Height()) / 2;
    FBeginLabel->SetBounds(2, top, FBeginLabel->Width(), FBeginLabel->Height());
    int editLeft = FBeginLabel->Left() + FBeginLabel->Width() + 1;
    int endLabelWidth = FEndLabel->Width(); // before its text changes
    int w = FCanOpenWin ? pw - FBeginLabel->Left() - FBeginLabel->Width() - FBeginButton->Width() - endLabelWidth -
                              FEndButton->Width() - 8
                        : pw - FBeginLabel->Left() - FBeginLabel->Width() - endLabelWidth - 4;
    // Both edits share what the labels, buttons and spacing leave over. A part 348 wide with
    // labels of 14 and buttons of 23 leaves 264, so 132 each; an odd remainder loses one pixel.
    int editWidth = w / 2;
    FBeginEdit->SetBounds(editLeft, top, editWidth, FBeginEdit->Height());
    int endLabelLeft;
    if (FCanOpenWin) {
        FBeginButton->SetBounds(editLeft + editWidth + 2, top, FBeginButton->Width(), FBeginButton->Height());
        endLabelLeft = FBeginButton->Left() + FBeginButton->Width() + 2;
    } else {
        endLabelLeft = editLeft + editWidth + 4;
    }
    FEndLabel->SetCaption(WordAt(FFinalWords.get(), 0));
    FEndLabel->SetBounds(endLabelLeft, top, FEndLabel->Width(), FEndLabel->Height());
    int endEditLeft = FEndLabel->Left() + FEndLabel->Width() + 2;
    FEndEdit->SetBounds(endEditLeft, top, editWidth, FEndEdit->Height());
    if (FCanOpenWin) FEndButton->SetBounds(endEditLeft + editWidth + 2, top, FEndButton->Width(), FEndButton->Height());
}

void TSelectPanel::LayoutList() {
    int width = FListPart->Width() - FListView->Left() - FListButton->Width() - 3;
    FListView->SetBounds(FListView->Left(), 0, width, FListPart->Height());
    // The three buttons share the list's height when it is lower than they
    // are high (taller fonts than the design's), so that none is cut off.
    int size = std::max(1, std::min(kButtonSize, FListPart->Height() / 3));
    FListButton->SetBounds(width + 2, FListView->Top(), FListButton->Width(), size);
    FDeleteButton->SetBounds(FListButton->Left(), FListButton->Top() + size, FDeleteButton->Width(), size);
    FClearButton->SetBounds(FListButton->Left(), FDeleteButton->Top() + size, FClearButton->Width(), size);
}

// ------------------------------------------------------------ actions

void TSelectPanel::LookupClick(TObject* button) {
    // Any button other than the two of the range stands for the list. The child chosen here is
    // what the form and OnOpenWinClick receive.
    TWinControl* child = button == FBeginButton ? static_cast<TWinControl*>(FBeginEdit)
                         : button == FEndButton ? static_cast<TWinControl*>(FEndEdit)
                                                : static_cast<TWinControl*>(FListView);
    if (child->CanFocus()) child->SetFocus();
    TWinControl* form = dynamic_cast<TWinControl*>(Owner());
    if (form == nullptr) form = GetParentForm(this);
    if (form != nullptr) SendMessage(form->Handle(), WM_LOOKUPREQUEST, 0, ObjectToLParam(child));
    // SendMessage returns only after the form has handled the request, so this event comes after
    // the form's own lookup. Unlike TF2Button::Click, neither step requires that the child really
    // got the focus.
    if (OnOpenWinClick && !Designing()) OnOpenWinClick(this, child);
}

void TSelectPanel::DeleteClick(TObject*) {
    if (Designing()) return;
    bool accept = true;
    // The handler can keep the rows by clearing accept.
    if (OnDeleteClick) OnDeleteClick(this, accept);
    if (!accept) return;
    TListItems* items = FListView->Items();
    // The index moves on only when nothing was deleted, since the next row slides into the freed
    // place. With A and B selected out of A, B, C, index 0 deletes A, then B, and C stays.
    for (int i = 0; i < items->Count();) {
        if (items->Item(i)->Selected()) items->Delete(i);
        else ++i;
    }
    FListView->RowsChanged();
}

void TSelectPanel::ClearClick(TObject*) {
    if (Designing()) return;
    FListView->ClearRows();
    if (FListView->CanFocus()) FListView->SetFocus();
    // Fired after the rows are gone; unlike OnDeleteClick it cannot stop the action.
    if (OnClearClick) OnClearClick(this);
}

void TSelectPanel::SetFocus() {
    // In list mode the focus goes straight to the list; in range mode, or when the list cannot
    // take it, the base decides.
    if (!IsRangeMode() && FListView->CanFocus()) {
        FListView->SetFocus();
        return;
    }
    TGroupBox::SetFocus();
}

namespace {
// Walks down through the parts to the edits, labels and buttons inside them. Each gets the same
// state, so a child that was disabled on its own is enabled again with the panel.
void EnableTree(TWinControl* parent, bool enabled) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        c->SetEnabled(enabled);
        if (auto* w = dynamic_cast<TWinControl*>(c)) EnableTree(w, enabled);
    }
}
} // namespace

void TSelectPanel::SetEnabled(bool enabled) {
    TGroupBox::SetEnabled(enabled);
    FLastEnabled = enabled;
    EnableTree(this, enabled);
}

void TSelectPanel::DoExit() {
    // Runs before the inherited exit, so an OnExit handler already sees its result.
    OrderBounds();
    TGroupBox::DoExit();
}

// ------------------------------------------------------------ forwarding

void TSelectPanel::ListSelect(TObject*, TListItem* item, bool selected) {
    // The event names the list view as sender, not the panel, and gives index -1 when there is no
    // item.
    if (OnItemSelect) OnItemSelect(FListView, item, item != nullptr ? item->Index() : -1, selected);
}

void TSelectPanel::ListChange(TObject*, TListItem* item, TItemChange change) {
    if (OnItemChange) OnItemChange(FListView, item, change);
}

void TSelectPanel::ListChanging(TObject*, TListItem* item, TItemChange change, bool& allow) {
    // allow is passed on by reference, so the handler's answer reaches the list; without a handler
    // it keeps the value it came with.
    if (OnItemChanging) OnItemChanging(FListView, item, change, allow);
}

void TSelectPanel::ListColumnClick(TObject*, TListColumn* column) {
    if (column != nullptr) FListView->SortByColumn(column->Index());
}

namespace {
bool KeepsSender(const TSelectPanel* panel, TObject* sender) {
    // The list and the two edits are reported as themselves, so a handler can tell which input was
    // used. For clicks and mouse events the parts, labels, buttons and check box pass as the
    // panel.
    return sender == panel->ListView() || sender == panel->BeginEdit() || sender == panel->EndEdit();
}
} // namespace

void TSelectPanel::ChildClick(TObject* sender) {
    if (OnClick) OnClick(KeepsSender(this, sender) ? sender : this);
}

void TSelectPanel::ChildDblClick(TObject* sender) {
    if (OnDblClick) OnDblClick(KeepsSender(this, sender) ? sender : this);
}

namespace {
// Child client coordinates into the panel's.
void ToPanel(TObject* sender, const TSelectPanel* panel, int& x, int& y) {
    // Adds the offset of each level up to the panel. Point 5, 4 in a label at 2, 23 inside a part
    // at 2, 31 becomes 9, 58.
    for (auto* c = dynamic_cast<TControl*>(sender); c != nullptr && c != panel; c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
}
} // namespace

void TSelectPanel::ChildMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (!OnMouseDown) return;
    // The conversion needs the real child, so it runs before sender is replaced. The list and
    // edits keep their own client coordinates; the same holds for the two mouse handlers below.
    if (!KeepsSender(this, sender)) ToPanel(sender, this, x, y), sender = this;
    OnMouseDown(sender, button, shift, x, y);
}

void TSelectPanel::ChildMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (!OnMouseUp) return;
    if (!KeepsSender(this, sender)) ToPanel(sender, this, x, y), sender = this;
    OnMouseUp(sender, button, shift, x, y);
}

void TSelectPanel::ChildMouseMove(TObject* sender, TShiftState shift, int x, int y) {
    if (!OnMouseMove) return;
    if (!KeepsSender(this, sender)) ToPanel(sender, this, x, y), sender = this;
    OnMouseMove(sender, shift, x, y);
}

void TSelectPanel::ChildKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if (DatePresetKey(sender, key, shift)) return;
    if (OnKeyDown) OnKeyDown(sender, key, shift);
}

void TSelectPanel::ChildKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(sender, key, shift);
}

void TSelectPanel::ChildKeyPress(TObject* sender, char16_t& key) {
    if (OnKeyPress) OnKeyPress(sender, key);
}

// ------------------------------------------------------------ registration

void RegisterSelectPanelClasses() {
    // The initialiser of the static runs once, so repeated calls register nothing again.
    static const bool done = [] {
        RegisterStandardControls();
        RegisterClasses({&TSelectPanel::StaticClassInfo(), &TSelectMaskEdit::StaticClassInfo(),
                         &TSelectCheckBox::StaticClassInfo(), &TSelectListView::StaticClassInfo()});
        return true;
    }();
    (void)done;
}

} // namespace kqxr
