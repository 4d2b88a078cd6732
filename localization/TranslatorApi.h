// The C interface of the language library (Vklanguage.so) as the
// translator binds it by name.
//
// "GBtoBIG5" and "BIG5toGB" convert a text given as the bytes of one code
// page into the bytes of the other: GB (code page 936, GBK bytes) to Big5
// (code page 950) and back, simplified to traditional Chinese and back.
//
//     int GBtoBIG5(const char* text, int length, char* out, int capacity);
//
// `text` holds `length` bytes (no terminating zero needed). The result is
// the length of the converted text; when it is at most `capacity` the
// bytes are in `out` (no terminating zero is written), otherwise the caller
// asks again with a buffer that large. A negative result is a failure, one
// of TLanguageResult below. After a result longer than `capacity` or a
// failure the first `capacity` bytes of `out` hold nothing of use (a long
// text is converted in pieces straight into `out`); nothing past `capacity`
// is ever written.
//
// "GetBIG5Data", "GetGBData" and "SaveOrder" are bound when present and
// never called.
#pragma once

extern "C" {
typedef int (*TLanguageConvertFn)(const char* text, int length, char* out, int capacity);
}

namespace kqxr {

enum TLanguageResult : int {
    lrBadArguments = -1,   // a null pointer or a negative length
    lrUndecodable = -2,    // the input is not text of its code page
    lrUnmappable = -3,     // a converted character has no code in the target code page
    lrTablesMissing = -4,  // the conversion tables could not be opened
    lrFailed = -5          // the conversion failed otherwise
};

} // namespace kqxr
