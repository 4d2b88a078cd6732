/*
 * Registers the standard controls, and the parts they are made of, with the class registry in a
 * single call. Each entry is the address of a class's type information, which StaticClassInfo
 * hands out by reference.
 */
#include "platform/stdctrls/StdCtrlsClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/Animate.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/DrawGrid.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TabSet.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/ui/UiClasses.h"

namespace vcl {

// Registration happens only when this function is called, so call it before anything looks up one
// of these classes in the registry.
void RegisterStandardControls() {
    // The classes of the ui layer go in first, ahead of the controls built on them.
    RegisterUiClasses();
    // Asking for the address also builds the information where it is a static inside
    // StaticClassInfo, as in TSpeedButton or TSplitter; such an object lives until the program
    // ends, so its pointer stays good. A new control needs an entry here and a header that
    // declares it. Some entries have no include of their own: TStatusPanel comes in through
    // StatusBar.h. The TStatusPanels collection is not in the list, only its item class.
    RegisterClasses({
        &TLabel::StaticClassInfo(),       &TCustomEdit::StaticClassInfo(),  &TEdit::StaticClassInfo(),
        &TMaskEdit::StaticClassInfo(),    &TMemo::StaticClassInfo(),        &TSpinEdit::StaticClassInfo(),
        &TComboBox::StaticClassInfo(),    &TListBox::StaticClassInfo(),     &TButtonControl::StaticClassInfo(),
        &TCheckBox::StaticClassInfo(),    &TRadioButton::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
        &TRadioGroup::StaticClassInfo(),  &TPanel::StaticClassInfo(),       &TSplitter::StaticClassInfo(),
        &TPageControl::StaticClassInfo(), &TTabSheet::StaticClassInfo(),    &TListView::StaticClassInfo(),
        &TListColumn::StaticClassInfo(),  &TListItem::StaticClassInfo(),    &TSpeedButton::StaticClassInfo(),
        &TBitBtn::StaticClassInfo(),      &TToolBar::StaticClassInfo(),     &TToolButton::StaticClassInfo(),
        &TMenu::StaticClassInfo(),        &TMainMenu::StaticClassInfo(),    &TPopupMenu::StaticClassInfo(),
        &TMenuItem::StaticClassInfo(),    &TImageList::StaticClassInfo(),   &TDrawGrid::StaticClassInfo(),
        &TStringGrid::StaticClassInfo(),  &TAnimate::StaticClassInfo(),     &TTreeView::StaticClassInfo(),
        &TTreeNode::StaticClassInfo(),    &TTabSet::StaticClassInfo(),      &TStatusBar::StaticClassInfo(),
        &TStatusPanel::StaticClassInfo(),
    });
}

} // namespace vcl
