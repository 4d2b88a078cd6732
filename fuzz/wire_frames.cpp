// Arbitrary payloads through the frame decoders. Nothing but EProtocolError
// may come out, and whatever decodes must encode to a payload that decodes
// and encodes to the same bytes again.
#include "fuzz/FuzzSupport.h"

#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/rtl/Exception.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view payload = fuzz::Text(data, size);
    try {
        const std::string again = EncodeCall(DecodeCall(payload));
        fuzz::Check(EncodeCall(DecodeCall(again)) == again);
    } catch (const EProtocolError&) {
    } catch (const EVariantError&) {
        // a decoded value that the writer refuses would be a finding
        fuzz::Check(false);
    }
    try {
        const std::string again = EncodeAnswer(DecodeAnswer(payload));
        fuzz::Check(EncodeAnswer(DecodeAnswer(again)) == again);
    } catch (const EProtocolError&) {
    }
    try {
        const std::string name = DecodeOpen(payload);
        fuzz::Check(DecodeOpen(EncodeOpen(name)) == name);
    } catch (const EProtocolError&) {
    }
    return 0;
}
