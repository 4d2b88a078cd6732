/*
 * Implements the form behind a message dialog: it reads its text back from the component named
 * Message and hands a Help click to the application with the stored context number.
 */
#include "platform/ui/MessageForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace vcl {

const TClassInfo& TMessageForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMessageForm>("TMessageForm")
                                       .Method<&TMessageForm::HelpButtonClick>("HelpButtonClick")
                                       .Build();
    return info;
}

TMessageForm::TMessageForm(TComponent* owner) : TForm(owner) {}

TMessageForm::~TMessageForm() = default;

std::string TMessageForm::Message() const {
    // Without a component of that name, or when it is no TControl, the text is empty.
    auto* text = dynamic_cast<TControl*>(FindComponent("Message"));
    return text != nullptr ? text->Caption() : std::string();
}

void TMessageForm::HelpButtonClick(TObject*) { Application->HelpContext(FHelpContext); }

} // namespace vcl
