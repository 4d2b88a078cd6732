// Arbitrary bytes as the portal's answers and the notice's recipient list,
// read the way the notice form reads them: bytes to text, the header put
// right, the status, the records and their fields, the recipients R1..Rn.
#include "fuzz/FuzzSupport.h"

#include "scheduling/NotifyXml.h"

using namespace kqxr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = XmlTextFromBytes(std::string(fuzz::Text(data, size)));
    try {
        const TXmlDocument answer = LoadXmlText(text);
        fuzz::Check(answer.HasRoot() || !answer.ErrorText().empty());
        (void)XmlGetAttr(XmlChild(answer.Node(), "//Status[@code]", false), "code");
        (void)XmlGetAttr(XmlChild(answer.Node(), "//Status[@Description]", false), "Description");
        for (const pugi::xpath_node& found : answer.Node().select_nodes("//Record")) {
            (void)XmlGetAttr(XmlChild(found.node(), "Field[@name='Id']", false), "value");
            (void)XmlGetAttr(XmlChild(found.node(), "Field[@name='Name']", false), "value");
        }
        const TXmlDocument recipients = NewXmlDocument(text);
        int count = 0;
        for (TXmlNode child = recipients.Root().first_child(); child && count < 64;
             child = child.next_sibling())
            ++count;
        for (int i = 1; i <= count; ++i) {
            const TXmlNode node = XmlChild(recipients.Root(), "R" + std::to_string(i), false);
            (void)XmlGetAttr(node, "ID");
            (void)XmlGetAttr(node, "Msg");
        }
        if (recipients.HasRoot())
            (void)XmlNodeText(recipients.Root());
    } catch (const EXmlError&) {
    }
    return 0;
}
